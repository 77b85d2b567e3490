#pragma once
// "Glossar": the terms of the collector's world, each with a formatted explanation. The list of
// terms above a rich-text editor with its toolbar (open, save as, print, clipboard, formatting),
// and below the term's box with the edit buttons, two to a place since each pair is never shown
// together. The help texts window is the same window over its own table.

#include "core/Forms.h"
#include "parts/MaintenanceWindow.h"
#include "platform/ui/DataBinding.h"

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QToolBar;
class QToolButton;
namespace richtext {
class RichTextEditor;
}

// Which table of titled rich-text entries a window shows.
struct EntryWindowSetup {
    FormId id;
    QString objectName;
    QString windowTitle;
    fb::DataSet *dataSet = nullptr;
    QString table;
};

class TfrmGlossar : public MaintenanceWindow {
public:
    explicit TfrmGlossar(QWidget *parent = nullptr);

    void ApplySkin() override;

    // The editor toolbar's own buttons.
    void actOpenExecute();
    void actSaveAsExecute();
    void actPrintExecute();

    QFrame *pnlTop;
    QLabel *lblTitle;
    QToolButton *imgHelp;
    QFrame *pnlLeft;
    QFrame *pnlRight;
    QFrame *pnlClient;
    QFrame *pnlEditor;
    QFrame *pnlEntry;
    QToolBar *tbGlossar;
    QFrame *pnlBottom;
    QLineEdit *txtEintrag;
    richtext::RichTextEditor *cxRichEdit1;
    QAction *actOpen;
    QAction *actSaveAs;
    QAction *actPrint;
    QAction *actCut;
    QAction *actCopy;
    QAction *actPaste;
    QPushButton *btnEnd;

protected:
    TfrmGlossar(const EntryWindowSetup &setup, QWidget *parent);

    void reopenDetails(const QVariant &key) override;
    void newRowAdded() override;
    void editCancelled() override;
    void editModeEntered() override;
    void browseModeEntered() override;

private:
    void buildToolBar();
    void enableEditors();
    // Puts the current entry into edit state (switching the window to edit mode); false when
    // there is no entry to edit.
    bool startEdit();

    ui::DataBinding::Changer setContent_;
    // The stored explanation the editor shows (null: none).
    QByteArray shownRtf_;
};
