#include "platform/richtext/RichTextEditor.h"

#include "platform/richtext/RichText.h"

#include <QAction>
#include <QActionGroup>
#include <QColorDialog>
#include <QComboBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QPainter>
#include <QPixmap>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>
#include <QVBoxLayout>

namespace richtext {

namespace {
QIcon colorIcon(const QColor &color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setFont(QFont(QStringLiteral("Sans"), 9, QFont::Bold));
    painter.drawText(QRect(0, 0, 16, 12), Qt::AlignCenter, QStringLiteral("A"));
    painter.fillRect(QRect(1, 12, 14, 4), color);
    return QIcon(pixmap);
}
} // namespace

RichTextEditor::RichTextEditor(QWidget *parent)
    : QWidget(parent)
    , edit_(new QTextEdit(this))
    , toolBar_(new QToolBar(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar_);
    layout->addWidget(edit_);
    edit_->setAcceptRichText(true);
    edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    buildToolBar();

    connect(edit_, &QTextEdit::textChanged, this, [this] {
        if (!loading_)
            emit edited();
    });
    connect(edit_, &QTextEdit::currentCharFormatChanged, this, &RichTextEditor::showCharFormat);
    connect(edit_, &QTextEdit::cursorPositionChanged, this, &RichTextEditor::showBlockFormat);
    connect(edit_, &QTextEdit::undoAvailable, undo_, &QAction::setEnabled);
    connect(edit_, &QTextEdit::redoAvailable, redo_, &QAction::setEnabled);
    replaceDocument(new QTextDocument(edit_));
}

QAction *RichTextEditor::addToggle(const QString &name, const QString &text, const QString &iconText, const char *theme)
{
    QAction *action = toolBar_->addAction(QIcon::fromTheme(QString::fromLatin1(theme)), text);
    action->setObjectName(name);
    action->setIconText(iconText);
    action->setToolTip(text);
    action->setCheckable(true);
    return action;
}

void RichTextEditor::buildToolBar()
{
    fontBox_ = new QFontComboBox(toolBar_);
    fontBox_->setObjectName(QStringLiteral("fontBox"));
    fontBox_->setToolTip(tr("Schriftart"));
    toolBar_->addWidget(fontBox_);
    connect(fontBox_, &QComboBox::textActivated, this, [this](const QString &family) {
        QTextCharFormat format;
        format.setFontFamilies({family});
        mergeFormat(format);
    });

    sizeBox_ = new QComboBox(toolBar_);
    sizeBox_->setObjectName(QStringLiteral("sizeBox"));
    sizeBox_->setToolTip(tr("Schriftgrösse"));
    sizeBox_->setEditable(true);
    for (int size : QFontDatabase::standardSizes())
        sizeBox_->addItem(QString::number(size));
    toolBar_->addWidget(sizeBox_);
    connect(sizeBox_, &QComboBox::textActivated, this, [this](const QString &text) {
        bool ok = false;
        const double points = text.toDouble(&ok);
        if (!ok || points < 1 || points > 1638)
            return;
        QTextCharFormat format;
        format.setFontPointSize(points);
        mergeFormat(format);
    });
    toolBar_->addSeparator();

    bold_ = addToggle(QStringLiteral("actionBold"), tr("Fett"), tr("F"), "format-text-bold");
    bold_->setShortcut(QKeySequence::Bold);
    connect(bold_, &QAction::triggered, this, [this](bool on) {
        QTextCharFormat format;
        format.setFontWeight(on ? QFont::Bold : QFont::Normal);
        mergeFormat(format);
    });
    italic_ = addToggle(QStringLiteral("actionItalic"), tr("Kursiv"), tr("K"), "format-text-italic");
    italic_->setShortcut(QKeySequence::Italic);
    connect(italic_, &QAction::triggered, this, [this](bool on) {
        QTextCharFormat format;
        format.setFontItalic(on);
        mergeFormat(format);
    });
    underline_ = addToggle(QStringLiteral("actionUnderline"), tr("Unterstrichen"), tr("U"), "format-text-underline");
    underline_->setShortcut(QKeySequence::Underline);
    connect(underline_, &QAction::triggered, this, [this](bool on) {
        QTextCharFormat format;
        format.setFontUnderline(on);
        mergeFormat(format);
    });
    for (QAction *action : {bold_, italic_, underline_})
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    color_ = toolBar_->addAction(colorIcon(Qt::black), tr("Textfarbe"));
    color_->setObjectName(QStringLiteral("actionColor"));
    connect(color_, &QAction::triggered, this, &RichTextEditor::chooseColor);
    toolBar_->addSeparator();

    alignment_ = new QActionGroup(this);
    const struct {
        const char *name;
        QString text;
        QString iconText;
        const char *theme;
        Qt::Alignment alignment;
    } alignments[] = {
        {"actionAlignLeft", tr("Linksbündig"), tr("L"), "format-justify-left", Qt::AlignLeft},
        {"actionAlignCenter", tr("Zentriert"), tr("Z"), "format-justify-center", Qt::AlignHCenter},
        {"actionAlignRight", tr("Rechtsbündig"), tr("R"), "format-justify-right", Qt::AlignRight},
        {"actionAlignJustify", tr("Blocksatz"), tr("B"), "format-justify-fill", Qt::AlignJustify},
    };
    for (const auto &entry : alignments) {
        QAction *action = addToggle(QString::fromLatin1(entry.name), entry.text, entry.iconText, entry.theme);
        action->setData(static_cast<int>(entry.alignment));
        alignment_->addAction(action);
    }
    connect(alignment_, &QActionGroup::triggered, this, [this](QAction *action) {
        edit_->setAlignment(Qt::Alignment(action->data().toInt()));
    });
    bullets_ = addToggle(QStringLiteral("actionBullets"), tr("Aufzählung"), tr("•"), "format-list-unordered");
    connect(bullets_, &QAction::triggered, this, &RichTextEditor::setBullets);
    toolBar_->addSeparator();

    undo_ = toolBar_->addAction(QIcon::fromTheme(QStringLiteral("edit-undo")), tr("Rückgängig"));
    undo_->setObjectName(QStringLiteral("actionUndo"));
    undo_->setEnabled(false);
    connect(undo_, &QAction::triggered, edit_, &QTextEdit::undo);
    redo_ = toolBar_->addAction(QIcon::fromTheme(QStringLiteral("edit-redo")), tr("Wiederholen"));
    redo_->setObjectName(QStringLiteral("actionRedo"));
    redo_->setEnabled(false);
    connect(redo_, &QAction::triggered, edit_, &QTextEdit::redo);
}

void RichTextEditor::setRtf(const QByteArray &bytes)
{
    // A fresh document is filled before the editor shows it, so a long text is laid out once.
    auto *document = new QTextDocument(edit_);
    document->setDefaultFont(edit_->document()->defaultFont());
    loadDocument(*document, bytes);
    replaceDocument(document);
}

QByteArray RichTextEditor::rtf() const
{
    return toRtf(*edit_->document());
}

void RichTextEditor::clear()
{
    auto *document = new QTextDocument(edit_);
    document->setDefaultFont(edit_->document()->defaultFont());
    replaceDocument(document);
}

void RichTextEditor::replaceDocument(QTextDocument *document)
{
    loading_ = true;
    document->setUndoRedoEnabled(true);
    document->clearUndoRedoStacks();
    document->setModified(false);
    edit_->setDocument(document); // the editor deletes the previous document, its child
    // A fresh cursor takes its format from the text, so typing at the start matches it.
    edit_->setTextCursor(QTextCursor(document));
    connect(document, &QTextDocument::modificationChanged, this, &RichTextEditor::modificationChanged);
    loading_ = false;
    undo_->setEnabled(false);
    redo_->setEnabled(false);
    showCharFormat(edit_->currentCharFormat());
    showBlockFormat();
    emit modificationChanged(false);
}

bool RichTextEditor::isModified() const
{
    return edit_->document()->isModified();
}

void RichTextEditor::setModified(bool modified)
{
    edit_->document()->setModified(modified);
}

void RichTextEditor::setReadOnly(bool readOnly)
{
    edit_->setReadOnly(readOnly);
    toolBar_->setVisible(!readOnly);
    if (readOnly)
        edit_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

bool RichTextEditor::isReadOnly() const
{
    return edit_->isReadOnly();
}

void RichTextEditor::setTextColor(const QColor &color)
{
    if (!color.isValid())
        return;
    QTextCharFormat format;
    format.setForeground(color);
    mergeFormat(format);
    color_->setIcon(colorIcon(color));
}

void RichTextEditor::chooseColor()
{
    const QColor color = QColorDialog::getColor(edit_->textColor(), this, tr("Textfarbe"));
    setTextColor(color);
}

void RichTextEditor::mergeFormat(const QTextCharFormat &format)
{
    // Applies to the selection, and without one to what is typed next.
    edit_->mergeCurrentCharFormat(format);
    edit_->setFocus();
}

void RichTextEditor::setBullets(bool on)
{
    QTextCursor cursor = edit_->textCursor();
    cursor.beginEditBlock();
    if (on) {
        QTextListFormat format;
        format.setStyle(QTextListFormat::ListDisc);
        format.setIndent(1);
        cursor.createList(format);
    } else {
        QTextDocument *document = edit_->document();
        const int end = cursor.selectionEnd();
        for (QTextBlock block = document->findBlock(cursor.selectionStart());
             block.isValid() && block.position() <= end; block = block.next()) {
            QTextList *list = block.textList();
            if (!list)
                continue;
            list->remove(block);
            QTextBlockFormat format = block.blockFormat();
            format.setIndent(0); // back to the margin, not to where the list had put the text
            QTextCursor(block).setBlockFormat(format);
        }
    }
    cursor.endEditBlock();
    edit_->setFocus();
}

void RichTextEditor::showCharFormat(const QTextCharFormat &format)
{
    const QFont font = format.font();
    fontBox_->setCurrentFont(font);
    const double points = format.fontPointSize() > 0 ? format.fontPointSize() : edit_->document()->defaultFont().pointSizeF();
    sizeBox_->setEditText(QString::number(points));
    bold_->setChecked(font.bold());
    italic_->setChecked(font.italic());
    underline_->setChecked(font.underline());
    const QColor color = format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color()
                                                                          : edit_->palette().color(QPalette::Text);
    color_->setIcon(colorIcon(color));
}

void RichTextEditor::showBlockFormat()
{
    const Qt::Alignment alignment = edit_->alignment();
    const QString name = (alignment & Qt::AlignHCenter) ? QStringLiteral("actionAlignCenter")
                       : (alignment & Qt::AlignRight)   ? QStringLiteral("actionAlignRight")
                       : (alignment & Qt::AlignJustify) ? QStringLiteral("actionAlignJustify")
                                                        : QStringLiteral("actionAlignLeft");
    for (QAction *action : alignment_->actions())
        action->setChecked(action->objectName() == name);
    bullets_->setChecked(edit_->textCursor().currentList() != nullptr);
}

} // namespace richtext
