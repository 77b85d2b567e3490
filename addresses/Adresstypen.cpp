/*
 * A window to maintain the address groups, built on TableEditorWindow with a name editor and a
 * remarks editor. The AddressGroupData it owns holds the group list, and deleting a group goes
 * through it so that its memberships go too. ShowModal reads the list again and runs a local event
 * loop that hiding the window ends, so the caller waits until the window closes.
 */
#include "addresses/Adresstypen.h"

#include "core/MainData.h"
#include "parts/DataGrid.h"
#include "parts/WindowParts.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/WaitCursor.h"

#include <QEventLoop>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Shown both when there is nothing to delete and when edit is pressed with no group.
const QString kNoGroup = QStringLiteral("kein Adresstyp vorhanden.");

MaintenanceSetup groupsSetup(fb::DataSet &groups)
{
    MaintenanceSetup s;
    s.id = FormId::Adresstypen;
    s.objectName = QStringLiteral("frmAdresstypen");
    s.windowTitle = QStringLiteral("Adressgruppen verwalten");
    s.dataSet = &groups;
    s.columns = {{QStringLiteral("ADRESSTYPID"), QStringLiteral("AdresstypID")},
                 {QStringLiteral("CAPTION"), QStringLiteral("Adressgruppe")}};
    s.rules = AddressGroupData::rules();
    // A new group takes its key when it is saved, so a cancelled one uses none.
    s.keyWhenSaved = true;
    s.newCaption = QStringLiteral("neue Adressgruppe");
    s.deleteCaption = QStringLiteral("Adressgruppe  löschen");
    s.deleteQuestion = QStringLiteral("Wollen Sie die aktuelle Adressgruppe wirklich löschen?");
    s.nothingToDelete = kNoGroup;
    s.settingsGroup = QStringLiteral("Adresstypen");
    s.helpTopic = topics::Adressgruppen;
    s.remembersPlacement = true;
    return s;
}

} // namespace

// The public constructor gives the window its own data on the main connection.
TfrmAdresstypen::TfrmAdresstypen(QWidget *parent)
    : TfrmAdresstypen(std::make_unique<AddressGroupData>(MainDataModule->MinDB), parent)
{
}

// groupsSetup receives the data set while the unique_ptr parameter still owns it. data_ takes
// ownership only after the base is built, and keeps the data set alive as long as the window
// exists.
TfrmAdresstypen::TfrmAdresstypen(std::unique_ptr<AddressGroupData> data, QWidget *parent)
    : TableEditorWindow(groupsSetup(data->tAdresstypus), parent), data_(std::move(data))
{
    resize(460, 520);
    cxGrid1->setColumnWidth(0, 90);
    cxGrid1->setColumnWidth(1, 300);
    txtCaption = static_cast<QLineEdit *>(addEditor(QStringLiteral("Name:"), new QLineEdit, QStringLiteral("CAPTION")));
    memBemerkungen = static_cast<QPlainTextEdit *>(
        addEditor(QStringLiteral("Bemerkungen:"), new QPlainTextEdit, QStringLiteral("BEMERKUNGEN")));
    memBemerkungen->setTabChangesFocus(true);
    memBemerkungen->setMaximumHeight(90);

    // "Speichern" and "Abbrechen" stand in the places of "neue Adressgruppe" and "bearbeiten".
    cmdEdit = parts::button(QStringLiteral("Adressgruppe bearbeiten"), QStringLiteral("cmdEdit"), this);
    buttonRow->insertWidget(buttonRow->indexOf(cmdCancel), cmdEdit);
    buttonRow->removeWidget(cmdDelete);
    buttonRow->insertWidget(buttonRow->indexOf(cmdCancel) + 1, cmdDelete);
    parts::onClick(cmdEdit, [this] { cmdEditClick(); });
    finishSetup();
}

TfrmAdresstypen::~TfrmAdresstypen()
{
    // Hidden while its list still exists.
    hide();
}

void TfrmAdresstypen::ReloadList()
{
    ui::WaitCursor wait;
    dataSet().reopen();
}

void TfrmAdresstypen::ShowModal()
{
    // The list is read again on each showing, so groups changed elsewhere appear.
    ReloadList();
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    // The loop runs until hideEvent quits it. modal_ points to the loop only while exec runs, so a
    // later hide never reaches a loop that has ended.
    QEventLoop loop;
    modal_ = &loop;
    loop.exec();
    modal_ = nullptr;
}

void TfrmAdresstypen::hideEvent(QHideEvent *event)
{
    TableEditorWindow::hideEvent(event);
    if (modal_)
        modal_->quit();
}

void TfrmAdresstypen::cmdEditClick()
{
    // Editing needs a current group.
    if (!dataSet().isOpen() || dataSet().currentRow() < 0) {
        ui::showMessage(kNoGroup);
        return;
    }
    dataSet().edit();
}

void TfrmAdresstypen::deleteCurrent()
{
    AddressGroupData::deleteCurrent(dataSet());
}

void TfrmAdresstypen::editModeEntered()
{
    TableEditorWindow::editModeEntered();
    // While editing, the edit button is hidden; browseModeEntered shows it again.
    cmdEdit->hide();
}

void TfrmAdresstypen::browseModeEntered()
{
    TableEditorWindow::browseModeEntered();
    cmdEdit->show();
}
