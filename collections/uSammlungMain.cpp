/*
 * Builds the collections window on the shared framed maintenance base. A setup record gives the
 * base its data set, list columns, rules and texts, and the constructor adds one page of editors
 * bound to CAPTION, SDATE and DESCR. The base then calls the protected hooks: newRowAdded fills in
 * a new row, deleteCurrent asks before removing a collection that has items, and the edit and
 * browse hooks hide or show "Sammlung bearbeiten". That button opens the current collection's
 * items in another window and hides this one only if the open succeeds.
 */
#include "collections/uSammlungMain.h"

#include "collections/CollectionData.h"
#include "core/Engine.h"
#include "core/MainData.h"
#include "parts/DataGrid.h"
#include "parts/Navigator.h"
#include "parts/ReportPicker.h"
#include "parts/WindowParts.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/WaitCursor.h"

#include <QDate>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>

namespace {

// Collects what the base window needs to know about collections: the data set, the two list
// columns with their headings, the save rules, the button and question texts, and the settings
// group under which the window's placement is remembered.
MaintenanceSetup collectionsSetup()
{
    MaintenanceSetup setup;
    setup.id = FormId::MainSammlung;
    setup.objectName = QStringLiteral("frmMainSammlung");
    setup.windowTitle = QStringLiteral("Sammlungen verwalten");
    setup.dataSet = &MainDataModule->tSammlung;
    setup.columns = {{QStringLiteral("CAPTION"), QStringLiteral("Sammlungsname")}, {QStringLiteral("SDATE"), QStringLiteral("Erfasst am")}};
    setup.rules = collectiondata::collectionRules();
    // The key is taken when the new collection is saved, so a cancelled one uses none.
    setup.keyWhenSaved = true;
    setup.newCaption = QStringLiteral("neue Sammlung");
    setup.deleteCaption = QStringLiteral("Sammlung löschen");
    setup.deleteQuestion = QStringLiteral("Wollen Sie die Sammlung wirklich löschen?");
    setup.nothingToDelete = QStringLiteral("Keine Sammlung ausgewählt.");
    setup.settingsGroup = QStringLiteral("SammlungMain");
    setup.remembersPlacement = true;
    setup.helpTopic = topics::Sammlung;
    return setup;
}

} // namespace

TfrmMainSammlung::TfrmMainSammlung(QWidget *parent)
    : FramedMaintenanceWindow(collectionsSetup(), QStringLiteral("Sammlungsverwaltung"), MainDataModule->qryRep_SammlungMain, 27,
                              parent)
{
    setMinimumSize(560, 520);
    resize(720, 620);
    // The collections have no tabs and no marks: one page below the list.
    frame.tabSet->hide();
    frame.cmdDelMark->hide();

    QWidget *page = frame.addPage(QStringLiteral("Allgemein"), QStringLiteral("tsAllgemein"));
    QGridLayout *grid = parts::pageGrid(page);
    grid->addWidget(new QLabel(QStringLiteral("Name:"), page), 0, 0);
    txtCaption = static_cast<QLineEdit *>(editors_.add(new QLineEdit(page), QStringLiteral("CAPTION"), QStringLiteral("Name:")));
    txtCaption->setObjectName(QStringLiteral("txtCaption"));
    txtCaption->setMaxLength(255);
    grid->addWidget(txtCaption, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Erfasst am:"), page), 1, 0);
    txtDate = static_cast<QLineEdit *>(editors_.add(new QLineEdit(page), QStringLiteral("SDATE"), QStringLiteral("Erfasst am:")));
    txtDate->setObjectName(QStringLiteral("txtDate"));
    txtDate->setPlaceholderText(QStringLiteral("TT.MM.JJJJ"));
    txtDate->setMaximumWidth(120);
    grid->addWidget(txtDate, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Beschreibung:"), page), 2, 0, Qt::AlignTop);
    txtDescr = static_cast<QPlainTextEdit *>(editors_.add(new QPlainTextEdit(page), QStringLiteral("DESCR"), QStringLiteral("Beschreibung:")));
    txtDescr->setObjectName(QStringLiteral("txtDescr"));
    txtDescr->setTabChangesFocus(true);
    grid->addWidget(txtDescr, 2, 1, 1, 2);
    // Column 2 takes the spare width, so the date field stays narrow while name and description
    // span to the edge. Row 2 takes the spare height, so the description grows with the window.
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);

    cmdEdit = parts::button(QStringLiteral("Sammlung bearbeiten"), QStringLiteral("cmdEdit"), frame.pnlButtons);
    cmdEdit->setDefault(true);
    // "Abbrechen" and "Speichern" stand where "neue Sammlung" and "Sammlung löschen" were.
    for (QPushButton *b : {cmdNew, cmdCancel, cmdDelete, cmdSave})
        frame.buttonRow->removeWidget(b);
    // Reinserting at 0 to 4 in turn puts new, cancel, delete, save and edit at the front of the
    // row, in that order, each at least 130 wide.
    int at = 0;
    for (QPushButton *b : {cmdNew, cmdCancel, cmdDelete, cmdSave, cmdEdit}) {
        b->setMinimumWidth(130);
        frame.buttonRow->insertWidget(at++, b);
    }
    parts::onClick(cmdEdit, [this] { cmdEditClick(); });
    frame.splitter->setSizes({300, 260});
    finishSetup();
}

// The binding is refreshed because the values were set on the data set directly. The caption is
// selected so that typing replaces the default name.
void TfrmMainSammlung::newRowAdded()
{
    dataSet().setValue(QStringLiteral("SDATE"), QDate::currentDate());
    dataSet().setValue(QStringLiteral("CAPTION"), QStringLiteral("neue Sammlung"));
    editors_.binding().refresh();
    txtCaption->setFocus();
    txtCaption->selectAll();
}

void TfrmMainSammlung::deleteCurrent()
{
    // With 3 items the question reads "enthält 3 Sammlungsstücke", and declining keeps the
    // collection. With 0 items the delete goes ahead without this question.
    const int items = collectiondata::itemCount(dataSet().connection(), currentKey());
    // The items would otherwise pass to the next new collection that takes this key.
    if (items > 0
        && !ui::confirm(QStringLiteral("Die Sammlung enthält %1 Sammlungsstücke. Sollen diese mit der Sammlung gelöscht werden?")
                            .arg(items)))
        return;
    collectiondata::deleteCollection(dataSet());
}

void TfrmMainSammlung::cmdEditClick()
{
    const QVariant key = currentKey();
    // Items opened without a collection would belong to none.
    if (key.isNull() || IsEditing()) {
        // An edit in progress blocks the open without a message; only a missing collection gets
        // one.
        if (key.isNull())
            ui::showMessage(QStringLiteral("Keine Sammlung ausgewählt."));
        return;
    }
    // The wait cursor lasts until the method returns and covers loading the items. If the open
    // fails, this window stays visible.
    ui::WaitCursor wait;
    if (navigator::open(FormId::SammlungItem, collectiondata::itemsOf(key)))
        hide();
}

void TfrmMainSammlung::editModeEntered()
{
    // Because the button is hidden here, it cannot be clicked during an edit. keyPressEvent checks
    // the same visibility.
    cmdEdit->hide();
}

void TfrmMainSammlung::browseModeEntered()
{
    cmdEdit->show();
}

// The Enter shortcut only applies while cmdEdit is visible, so during an edit the key goes on to
// the base window.
void TfrmMainSammlung::keyPressEvent(QKeyEvent *event)
{
    // Enter starts the default button, as in a dialog; the description keeps its own line breaks.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && cmdEdit->isVisible()) {
        cmdEdit->click();
        return;
    }
    FramedMaintenanceWindow::keyPressEvent(event);
}

QList<QPushButton *> TfrmMainSammlung::skinnedButtons() const
{
    // These are the buttons the base window recolours when a skin is applied, including the report
    // picker's PDF and show buttons.
    return {cmdDelete, cmdNew, cmdCancel, cmdSave, cmdEdit, frame.reports->pdfButton(), frame.reports->showButton()};
}

void TfrmMainSammlung::ApplySkin()
{
    // The base skin goes first; the close button then gets its own colours.
    FramedMaintenanceWindow::ApplySkin();
    Engine->ApplyCloseButtonColors(frame.btnEnd);
}
