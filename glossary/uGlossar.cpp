/*
 * Builds the window for a table of titled rich-text entries. It is a maintenance window whose list
 * shows CAPTION, with a rich-text editor and a term box below for the current row. The constructor
 * lays out the panels, binds the term through editors_ and the explanation through a custom loader
 * whose changer is kept in setContent_, builds the toolbar, and calls finishSetup last. The base
 * window's hooks (reopen, new row, cancel, edit and browse mode) each end in enableEditors, so
 * editors and file actions follow whether a row exists. shownRtf_ remembers the stored bytes last
 * shown, so an unchanged entry is not laid out again.
 */
#include "glossary/uGlossar.h"

#include "core/Engine.h"
#include "core/HelpTopics.h"
#include "core/MainData.h"
#include "glossary/GlossaryData.h"
#include "glossary/RichTextFile.h"
#include "parts/DataGrid.h"
#include "parts/WindowParts.h"
#include "platform/fb/DataSet.h"
#include "platform/richtext/RichTextEditor.h"
#include "platform/ui/DocumentPrinting.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/GuiApplication.h"
#include "platform/ui/MessageBoxes.h"

#include <QAction>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Turns the entry setup into the base window's setup: a single list column (CAPTION shown as
// "Eintrag"), the table's key rules, German captions, and placement remembered under the window's
// object name. That name differs between frmGlossar and frmHelp, so their settings stay apart.
MaintenanceSetup maintenanceSetup(const EntryWindowSetup &entries)
{
    MaintenanceSetup s;
    s.id = entries.id;
    s.objectName = entries.objectName;
    s.windowTitle = entries.windowTitle;
    s.dataSet = entries.dataSet;
    s.columns = {{QStringLiteral("CAPTION"), QStringLiteral("Eintrag")}};
    s.rules = GlossaryData::rules(entries.table);
    s.newCaption = QStringLiteral("neuer Eintrag");
    s.deleteCaption = QStringLiteral("Eintrag löschen");
    s.deleteQuestion = QStringLiteral("Wollen Sie den ausgewählten Eintrag wirklich löschen?");
    s.settingsGroup = entries.objectName;
    s.remembersPlacement = true;
    return s;
}

// The glossary's own table and data set. The help window passes its own through the protected
// constructor.
EntryWindowSetup glossarySetup()
{
    return {FormId::Glossar, QStringLiteral("frmGlossar"), QStringLiteral("Glossar"), &MainDataModule->tGlossar,
            GlossaryData::Glossary};
}

// The action is only parented to the bar here; buildToolBar adds it. QIcon::fromTheme gives an
// empty icon when the theme lacks the name. The tooltip appends the shortcut in the platform's
// notation, for example "Öffnen (Ctrl+O)" where that is the native form.
QAction *toolAction(QToolBar *bar, const QString &name, const QString &text, const char *theme,
                    const QKeySequence &shortcut = {})
{
    auto *action = new QAction(QIcon::fromTheme(QString::fromLatin1(theme)), text, bar);
    action->setObjectName(name);
    action->setToolTip(shortcut.isEmpty() ? text : QStringLiteral("%1 (%2)").arg(text, shortcut.toString(QKeySequence::NativeText)));
    action->setShortcut(shortcut);
    return action;
}

} // namespace

TfrmGlossar::TfrmGlossar(QWidget *parent) : TfrmGlossar(glossarySetup(), parent)
{
}

TfrmGlossar::TfrmGlossar(const EntryWindowSetup &setup, QWidget *parent) : MaintenanceWindow(maintenanceSetup(setup), parent)
{
    resize(820, 683);
    cmdNew->setObjectName(QStringLiteral("cmdNeu"));
    cmdDelete->setObjectName(QStringLiteral("cmdDel"));
    cmdSave->setObjectName(QStringLiteral("cmdOK"));

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    QHBoxLayout *top = parts::strip(this, QStringLiteral("pnlTop"), pnlTop);
    lblTitle = new QLabel(setup.windowTitle, pnlTop);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setFont(parts::titleFont());
    imgHelp = parts::helpIcon(pnlTop, topics::Glossar);
    top->addWidget(lblTitle);
    top->addStretch(1);
    top->addWidget(imgHelp);
    outer->addWidget(pnlTop);

    pnlClient = parts::panel(this, QStringLiteral("pnlClient"));
    auto *client = new QVBoxLayout(pnlClient);
    client->setContentsMargins(8, 8, 8, 8);
    client->setSpacing(6);
    client->addWidget(cxGrid1, 1);

    pnlEditor = parts::panel(pnlClient, QStringLiteral("pnlEditor"));
    auto *editorLayout = new QVBoxLayout(pnlEditor);
    editorLayout->setContentsMargins(0, 0, 0, 0);
    cxRichEdit1 = new richtext::RichTextEditor(pnlEditor);
    cxRichEdit1->setObjectName(QStringLiteral("cxRichEdit1"));
    editorLayout->addWidget(cxRichEdit1);
    client->addWidget(pnlEditor, 1);

    pnlEntry = parts::panel(pnlClient, QStringLiteral("pnlEntry"));
    pnlEntry->setFixedHeight(63);
    auto *entry = new QGridLayout(pnlEntry);
    entry->setContentsMargins(4, 8, 4, 8);
    entry->addWidget(new QLabel(QStringLiteral("Eintrag:"), pnlEntry), 0, 0);
    // The static_cast assumes that add hands back the line edit it was given.
    txtEintrag = static_cast<QLineEdit *>(editors_.add(new QLineEdit(pnlEntry), QStringLiteral("CAPTION"), QStringLiteral("Eintrag")));
    txtEintrag->setObjectName(QStringLiteral("txtEintrag"));
    entry->addWidget(txtEintrag, 0, 1);
    // "neuer Eintrag" takes the place of "Abbrechen", "Eintrag löschen" that of "Speichern".
    for (QPushButton *b : {cmdNew, cmdDelete, cmdSave, cmdCancel})
        b->setMinimumWidth(120);
    entry->addWidget(cmdSave, 0, 2);
    entry->addWidget(cmdDelete, 0, 2);
    entry->addWidget(cmdCancel, 0, 3);
    entry->addWidget(cmdNew, 0, 3);
    entry->setColumnStretch(1, 1);
    client->addWidget(pnlEntry);
    // pnlLeft and pnlRight are passed to framedMiddle. ApplySkin later colours them, with pnlTop
    // and pnlBottom, as border strips.
    outer->addLayout(parts::framedMiddle(this, pnlClient, pnlLeft, pnlRight), 1);

    btnEnd = parts::closeStrip(this, pnlBottom);
    outer->addWidget(pnlBottom);
    parts::onClick(btnEnd, [this] { btnEndClick(); });

    setContent_ = editors_.addCustom(cxRichEdit1, QStringLiteral("CONTENT_RTF"), [this](const QVariant &value) {
        // The entry already shown, unchanged, is not read again (the list announces a reopened
        // row more than once, and a long explanation takes a while to lay out).
        const QByteArray bytes = value.toByteArray();
        // The isModified test also lets editCancelled's refresh discard unsaved formatting when
        // the stored bytes equal those last shown.
        if (bytes == shownRtf_ && value.isNull() == shownRtf_.isNull() && !cxRichEdit1->isModified())
            return;
        // Null is kept as a null array so that the null check above can tell a missing explanation
        // from an empty one.
        shownRtf_ = value.isNull() ? QByteArray() : bytes;
        if (value.isNull())
            cxRichEdit1->clear();
        else
            cxRichEdit1->setRtf(bytes);
    });
    // Typing or formatting in the explanation starts the edit like typing into the term does.
    connect(cxRichEdit1, &richtext::RichTextEditor::edited, this,
            [this] { ui::guarded([this] { setContent_(cxRichEdit1->rtf()); }); });
    // enableEditors, which every hook calls, dereferences the toolbar actions, so they are created
    // before finishSetup.
    buildToolBar();
    finishSetup();
}

void TfrmGlossar::buildToolBar()
{
    // The file and clipboard buttons get a row of their own above the formatting buttons, so
    // that neither row hides buttons behind its overflow arrow at the window's width.
    tbGlossar = new QToolBar(pnlEditor);
    tbGlossar->setObjectName(QStringLiteral("tbGlossar"));
    tbGlossar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Inserted at index 0, so the toolbar sits above the rich-text editor added in the
    // constructor. The cast relies on pnlEditor's layout being the QVBoxLayout created there.
    static_cast<QVBoxLayout *>(pnlEditor->layout())->insertWidget(0, tbGlossar);
    actOpen = toolAction(tbGlossar, QStringLiteral("actOpen"), QStringLiteral("Öffnen"), "document-open", QKeySequence(QStringLiteral("Ctrl+O")));
    actSaveAs = toolAction(tbGlossar, QStringLiteral("actSaveAs"), QStringLiteral("Speichern unter"), "document-save-as");
    actPrint = toolAction(tbGlossar, QStringLiteral("actPrint"), QStringLiteral("Drucken"), "document-print", QKeySequence(QStringLiteral("Ctrl+P")));
    actCut = toolAction(tbGlossar, QStringLiteral("actCut"), QStringLiteral("Ausschneiden"), "edit-cut", QKeySequence(QStringLiteral("Ctrl+X")));
    actCopy = toolAction(tbGlossar, QStringLiteral("actCopy"), QStringLiteral("Kopieren"), "edit-copy");
    actPaste = toolAction(tbGlossar, QStringLiteral("actPaste"), QStringLiteral("Einfügen"), "edit-paste");
    tbGlossar->addActions({actOpen, actSaveAs, actPrint});
    tbGlossar->addSeparator();
    tbGlossar->addActions({actCut, actCopy, actPaste});

    QTextEdit *edit = cxRichEdit1->textEdit();
    // Cut and copy start disabled and then follow copyAvailable, which reports whether text is
    // selected. For that reason enableEditors leaves these two alone.
    for (QAction *action : {actCut, actCopy})
        action->setEnabled(false);
    connect(edit, &QTextEdit::copyAvailable, actCut, &QAction::setEnabled);
    connect(edit, &QTextEdit::copyAvailable, actCopy, &QAction::setEnabled);
    connect(actCut, &QAction::triggered, edit, &QTextEdit::cut);
    connect(actCopy, &QAction::triggered, edit, &QTextEdit::copy);
    connect(actPaste, &QAction::triggered, edit, &QTextEdit::paste);
    // The file handlers can throw, because richtextfile fails with runtime_error, and each handler
    // runs inside ui::guarded.
    connect(actOpen, &QAction::triggered, this, [this] { ui::guarded([this] { actOpenExecute(); }); });
    connect(actSaveAs, &QAction::triggered, this, [this] { ui::guarded([this] { actSaveAsExecute(); }); });
    connect(actPrint, &QAction::triggered, this, [this] { ui::guarded([this] { actPrintExecute(); }); });
}

bool TfrmGlossar::startEdit()
{
    fb::DataSet &rows = dataSet();
    if (rows.isEditing())
        return true;
    // A negative currentRow means the list has no current entry, for example when the table is
    // empty.
    if (!rows.isOpen() || rows.currentRow() < 0)
        return false;
    rows.edit();
    return true;
}

void TfrmGlossar::actOpenExecute()
{
    ui::FileQuestion question;
    question.purpose = ui::FileQuestion::Purpose::Open;
    question.filter = richtextfile::filter();
    question.proposedName = richtextfile::startFolder();
    const QString path = ui::askFileName(this, question);
    if (path.isEmpty())
        return;
    // Read first: a file that cannot be read leaves the entry as it was.
    const QByteArray bytes = richtextfile::read(path);
    // The row is put into edit only after a successful read. With no row to edit, the bytes read
    // are dropped and the editor stays as it was.
    if (!startEdit())
        return;
    cxRichEdit1->setRtf(bytes);
    // The editor's own RTF is handed on rather than the file's bytes, so the value given to the
    // row is what the editor made of the file.
    setContent_(cxRichEdit1->rtf());
    cxRichEdit1->textEdit()->setFocus();
}

void TfrmGlossar::actSaveAsExecute()
{
    ui::FileQuestion question;
    question.purpose = ui::FileQuestion::Purpose::Save;
    question.filter = richtextfile::filter();
    question.proposedName = richtextfile::startFolder();
    question.defaultSuffix = QStringLiteral("rtf");
    question.confirmOverwrite = false; // asked below, with the choice of another name
    // After "No" the dialog asks again and proposes the refused path, so the user can alter that
    // name. "Cancel" or an empty answer ends without writing.
    for (;;) {
        const QString path = ui::askFileName(this, question);
        if (path.isEmpty())
            return;
        if (QFileInfo::exists(path)) {
            const ui::Answer answer = ui::askYesNoCancel(QStringLiteral("Wollen Sie die Datei wirklich überschreiben?"));
            if (answer == ui::Answer::Cancel)
                return;
            if (answer == ui::Answer::No) {
                question.proposedName = path;
                continue;
            }
        }
        // RTF whatever filter was chosen: the formatting is what the entry is.
        richtextfile::write(path, cxRichEdit1->rtf());
        return;
    }
}

void TfrmGlossar::actPrintExecute()
{
    ui::printDocument(this, *cxRichEdit1->textEdit()->document());
}

// Only the case with no row is handled here. Clearing shownRtf_ as well means the next non-null
// stored value always loads, even if it equals the one shown before.
void TfrmGlossar::reopenDetails(const QVariant &)
{
    // An empty list leaves nothing shown in the editor.
    if (!dataSet().isOpen() || dataSet().isEmpty()) {
        cxRichEdit1->clear();
        shownRtf_.clear();
    }
    enableEditors();
}

// The caption is set directly in the data set, and then the binding is refreshed so the term box
// shows it instead of the previous row's term.
void TfrmGlossar::newRowAdded()
{
    dataSet().setValue(QStringLiteral("CAPTION"), QStringLiteral("neuer Eintrag"));
    editors_.binding().refresh();
    enableEditors();
}

void TfrmGlossar::editCancelled()
{
    // Reloaded from what is stored, so that unsaved formatting disappears as well.
    if (!dataSet().isOpen() || dataSet().isEmpty()) {
        cxRichEdit1->clear();
        shownRtf_.clear();
    } else {
        editors_.binding().refresh();
    }
    enableEditors();
}

void TfrmGlossar::editModeEntered()
{
    enableEditors();
}

void TfrmGlossar::browseModeEntered()
{
    enableEditors();
}

void TfrmGlossar::enableEditors()
{
    // Without an entry there is nothing to type into; "neuer Eintrag" makes one.
    const bool hasRow = IsEditing() || (dataSet().isOpen() && dataSet().currentRow() >= 0);
    txtEintrag->setEnabled(hasRow);
    cxRichEdit1->setEnabled(hasRow);
    // Cut and copy are not listed because their state follows the selection through copyAvailable.
    for (QAction *action : {actOpen, actSaveAs, actPrint, actPaste})
        action->setEnabled(hasRow);
}

// Frame strips take the border colour, content panels take the background colour, and every push
// button, including the close button, takes the engine's button colours.
void TfrmGlossar::ApplySkin()
{
    for (QWidget *strip : {static_cast<QWidget *>(pnlTop), static_cast<QWidget *>(pnlLeft),
                           static_cast<QWidget *>(pnlBottom), static_cast<QWidget *>(pnlRight)})
        parts::setPanelColor(strip, Engine->BorderColor);
    for (QWidget *content : {static_cast<QWidget *>(pnlClient), static_cast<QWidget *>(pnlEditor),
                             static_cast<QWidget *>(pnlEntry)})
        parts::setPanelColor(content, Engine->BackgroundColor);
    for (QPushButton *b : {cmdCancel, cmdSave, cmdNew, cmdDelete, btnEnd})
        Engine->ApplyButtonColors(b);
}
