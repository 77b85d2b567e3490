#pragma once
// A rich-text editor with its toolbar (font, size, bold, italic, underline, colour, alignment,
// bullets, undo, redo) that loads and saves RTF bytes, and in read-only mode a plain viewer.
//
//   auto *editor = new richtext::RichTextEditor(parent);
//   editor->setRtf(bytesFromTheDatabase);          // unmodified afterwards, no undo history
//   connect(editor, &RichTextEditor::edited, ...);  // the user typed or formatted
//   QByteArray bytes = editor->rtf();               // to store
//   editor->setReadOnly(true);                       // viewer: no toolbar, no typing

#include <QByteArray>
#include <QWidget>

class QAction;
class QActionGroup;
class QColor;
class QComboBox;
class QFontComboBox;
class QTextCharFormat;
class QTextDocument;
class QTextEdit;
class QToolBar;

namespace richtext {

class RichTextEditor : public QWidget {
    Q_OBJECT
public:
    explicit RichTextEditor(QWidget *parent = nullptr);

    // Shows bytes: RTF, or plain text when they are not RTF.
    void setRtf(const QByteArray &bytes);
    QByteArray rtf() const;
    void clear();

    bool isModified() const;
    void setModified(bool modified);

    void setReadOnly(bool readOnly);
    bool isReadOnly() const;

    // Sets the colour of the selection (or of what is typed next).
    void setTextColor(const QColor &color);

    QTextEdit *textEdit() const { return edit_; }
    // Callers may add actions of their own (open, save, print).
    QToolBar *toolBar() const { return toolBar_; }

signals:
    // The user changed the text or its formatting; loading and clearing do not count.
    void edited();
    void modificationChanged(bool modified);

private:
    void buildToolBar();
    QAction *addToggle(const QString &name, const QString &text, const QString &iconText, const char *theme);
    void replaceDocument(QTextDocument *document);
    void mergeFormat(const QTextCharFormat &format);
    void chooseColor();
    void setBullets(bool on);
    void showCharFormat(const QTextCharFormat &format);
    void showBlockFormat();

    QTextEdit *edit_;
    QToolBar *toolBar_;
    QFontComboBox *fontBox_ = nullptr;
    QComboBox *sizeBox_ = nullptr;
    QAction *bold_ = nullptr;
    QAction *italic_ = nullptr;
    QAction *underline_ = nullptr;
    QAction *color_ = nullptr;
    QActionGroup *alignment_ = nullptr;
    QAction *bullets_ = nullptr;
    QAction *undo_ = nullptr;
    QAction *redo_ = nullptr;
    bool loading_ = false;
};

} // namespace richtext
