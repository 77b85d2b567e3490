/*
 * Implements the browse and edit cycle shared by the maintenance windows, around one dataset and
 * its grid. The mode is held only by the visibility of cmdSave: EnterEditMode shows save and
 * cancel, hides new and delete and disables the grid; LeaveEditMode reverses all of this;
 * IsEditing reads it back. Dataset signals drive the cycle: aboutToEdit enters edit mode, and a
 * row change or a close reopens the details. A derived constructor ends with finishSetup, which
 * restores the settings and runs FormCreate. shown_ remembers the last selection given to the
 * list, so the "Auswahl" label can compare it with all rows.
 */
#include "parts/MaintenanceWindow.h"

#include "core/Engine.h"
#include "core/MainData.h"
#include "parts/DataGrid.h"
#include "parts/MarkList.h"
#include "parts/WindowParts.h"
#include "platform/ui/GuiApplication.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/WaitCursor.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QSettings>

// Members are initialised in declaration order and setup_ comes last, so the initialisers above it
// must read the parameter setup and not setup_, which is still empty then.
MaintenanceWindow::MaintenanceWindow(MaintenanceSetup setup, QWidget *parent)
    : QWidget(parent, Qt::Window),
      cxGrid1(new DataGrid(*setup.dataSet, setup.columns)),
      cmdNew(parts::button(setup.newCaption, QStringLiteral("cmdNew"), this)),
      cmdSave(parts::button(QStringLiteral("Speichern"), QStringLiteral("cmdSave"), this)),
      cmdCancel(parts::button(QStringLiteral("Abbrechen"), QStringLiteral("cmdCancel"), this)),
      cmdDelete(parts::button(setup.deleteCaption, QStringLiteral("cmdDelete"), this)),
      lblSelection(new QLabel(this)),
      btnShowAll(parts::button(QStringLiteral("alle anzeigen"), QStringLiteral("btnShowAll"), this)),
      editors_(*setup.dataSet),
      setup_(std::move(setup))
{
    setObjectName(setup_.objectName);
    setWindowTitle(setup_.windowTitle);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    // Registering under the id lets navigator find this window; the destructor removes it again.
    registerForm(setup_.id, this);

    parts::onClick(cmdNew, [this] { cmdNewClick(); });
    parts::onClick(cmdSave, [this] { cmdSaveClick(); });
    parts::onClick(cmdCancel, [this] { cmdCancelClick(); });
    parts::onClick(cmdDelete, [this] { cmdDeleteClick(); });
    parts::onClick(btnShowAll, [this] { ShowWithSelect(setup_.rules.allRows); });
    lblSelection->setObjectName(QStringLiteral("lblSelection"));
    // Both stay hidden until showSelectionSize finds a narrowed list.
    lblSelection->hide();
    btnShowAll->hide();

    // However the program ends, the placement and widths of the moment are kept.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] { SaveSettings(); });

    fb::DataSet &rows = dataSet();
    // Typing into an editor starts the edit; while a save posts, the window stays as it is.
    connect(&rows, &fb::DataSet::aboutToEdit, this, [this] {
        if (!MainDataModule->Saving && !keepsBrowseMode())
            EnterEditMode();
    });
    // After a close there is no current row, so the details are reopened with a null key and can
    // empty themselves.
    connect(&rows, &fb::DataSet::currentRowChanged, this, [this] { ui::guarded([this] { cxGrid1DBTableView1FocusedRecordChanged(); }); });
    connect(&rows, &fb::DataSet::closed, this, [this] { ui::guarded([this] { cxGrid1DBTableView1FocusedRecordChanged(); }); });
}

MaintenanceWindow::~MaintenanceWindow()
{
    unregisterForm(setup_.id, this);
}

void MaintenanceWindow::addMarks(fb::DataSet &marks)
{
    // Marks are matched on the same key field that identifies the window's rows.
    marks_ = new MarkList(marks, setup_.rules.keyField, this);
    cxGrid1->addMarkColumn(marks_, setup_.rules.keyField);
}

// This must be called at the end of the derived constructor, so the call to FormCreate reaches
// that class's override.
void MaintenanceWindow::finishSetup()
{
    QSettings settings;
    cxGrid1->restoreWidths(settings, setup_.settingsGroup);
    // The placement is stored under "<settingsGroup>/Geometry", the same key SaveSettings writes.
    if (setup_.remembersPlacement)
        restoreGeometry(settings.value(setup_.settingsGroup + QStringLiteral("/Geometry")).toByteArray());
    FormCreate();
}

void MaintenanceWindow::FormCreate()
{
    LeaveEditMode();
}

void MaintenanceWindow::SaveSettings() const
{
    QSettings settings;
    // An empty rememberedColumns keeps the widths of every column.
    cxGrid1->saveWidths(settings, setup_.settingsGroup, setup_.rememberedColumns);
    if (setup_.remembersPlacement)
        settings.setValue(setup_.settingsGroup + QStringLiteral("/Geometry"), saveGeometry());
}

void MaintenanceWindow::ShowWithSelect(const Selection &selection)
{
    // With a pending edit the rows are kept, so shown_ and the selection label stay as they were.
    const bool replaced = !IsEditing();
    parts::showWithSelection(this, dataSet(), selection, IsEditing());
    if (replaced) {
        shown_ = selection;
        showSelectionSize();
    }
}

Found MaintenanceWindow::ShowFound(const Selection &selection)
{
    // Nothing is searched here; the pending edit and the current rows are kept and the window only
    // comes to the front.
    if (IsEditing()) {
        show();
        raise();
        activateWindow();
        return Found::EditPending;
    }
    {
        // The wait cursor covers only the query and ends before the window is shown.
        ui::WaitCursor wait;
        selection.applyTo(dataSet());
    }
    shown_ = selection;
    showSelectionSize();
    // An open window shows the empty result; a hidden one is not brought up for it.
    if (dataSet().isEmpty())
        return Found::NoRows;
    show();
    raise();
    activateWindow();
    return Found::Shown;
}

void MaintenanceWindow::showSelectionSize()
{
    // A list narrowed by a search or a jump says so, or the user takes it for the whole catalogue.
    const bool everything = shown_.whole || (shown_.sql == setup_.rules.allRows.sql && shown_.params.isEmpty());
    // The label needs the SQL of both the selection and allRows. For example, a search showing 12
    // of 257 rows gives "Auswahl: 12 von 257", while allRows itself without parameters counts as
    // everything.
    const bool narrowed = !everything && !shown_.sql.isEmpty() && !setup_.rules.allRows.sql.isEmpty();
    if (narrowed) {
        fb::Connection &db = dataSet().connection();
        lblSelection->setText(QStringLiteral("Auswahl: %1 von %2").arg(shown_.count(db)).arg(setup_.rules.allRows.count(db)));
    }
    // Label and "alle anzeigen" are always shown or hidden together.
    lblSelection->setVisible(narrowed);
    btnShowAll->setVisible(narrowed);
}

bool MaintenanceWindow::IsEditing() const
{
    // isHidden is used instead of isVisible because isVisible would be false for every button
    // while the window itself is hidden.
    return !cmdSave->isHidden();
}

QVariant MaintenanceWindow::currentKey() const
{
    fb::DataSet &rows = dataSet();
    return rows.hasCurrentRow() ? rows.value(setup_.rules.keyField) : QVariant();
}

void MaintenanceWindow::applyEditorBorders()
{
    // Recolours the borders for the current mode, so a new skin does not give browse mode the
    // enabled colour.
    editors_.setBorderColor(IsEditing() ? Engine->EnabledColor : Engine->DisabledColor);
}

void MaintenanceWindow::EnterEditMode()
{
    editors_.setBorderColor(Engine->EnabledColor);
    // A disabled grid keeps the current row from moving away from the pending edit.
    cxGrid1->setEnabled(false);
    cmdSave->show();
    cmdCancel->show();
    cmdNew->hide();
    cmdDelete->hide();
    editModeEntered();
}

void MaintenanceWindow::LeaveEditMode()
{
    editors_.setBorderColor(Engine->DisabledColor);
    cmdSave->hide();
    cmdCancel->hide();
    cmdNew->show();
    cmdDelete->show();
    cxGrid1->setEnabled(true);
    browseModeEntered();
}

void MaintenanceWindow::cxGrid1DBTableView1FocusedRecordChanged()
{
    ui::WaitCursor wait;
    reopenDetails(currentKey());
}

void MaintenanceWindow::cmdNewClick()
{
    // With keyWhenSaved the new row has no key yet and cmdSaveClick draws one; otherwise the key
    // is drawn before append, so a failing NewKey adds no row.
    if (setup_.keyWhenSaved) {
        dataSet().append();
    } else {
        const int key = MainDataModule->NewKey(setup_.rules.newKeyTable, setup_.rules.newKeyColumn);
        dataSet().append();
        dataSet().setValue(setup_.rules.keyField, key);
    }
    EnterEditMode();
    newRowAdded();
}

void MaintenanceWindow::cmdSaveClick()
{
    // A row without a name would stand as a blank line in the list that nobody can find again.
    if (!setup_.rules.requiredField.isEmpty() && dataSet().value(setup_.rules.requiredField).toString().trimmed().isEmpty()) {
        ui::showMessage(setup_.rules.requiredMessage);
        return;
    }
    // Only a null key is filled, so an edited row keeps its key.
    if (setup_.keyWhenSaved && dataSet().value(setup_.rules.keyField).isNull())
        dataSet().setValue(setup_.rules.keyField, MainDataModule->NewKey(setup_.rules.newKeyTable, setup_.rules.newKeyColumn));
    beforePost();
    editors_.postWhileSaving();
    LeaveEditMode();
    // The details are reopened for the saved row and the counts taken again, since a new row
    // changes them.
    cxGrid1DBTableView1FocusedRecordChanged();
    showSelectionSize();
}

void MaintenanceWindow::cmdCancelClick()
{
    // Cancelling discards a pending insert as well as an edit; the hook runs last, in browse mode.
    dataSet().cancel();
    LeaveEditMode();
    editCancelled();
}

void MaintenanceWindow::cmdDeleteClick()
{
    // An empty list shows nothing when nothingToDelete is empty.
    if (!dataSet().hasCurrentRow()) {
        if (!setup_.nothingToDelete.isEmpty())
            ui::showMessage(setup_.nothingToDelete);
        return;
    }
    if (!ui::confirm(setup_.deleteQuestion))
        return;
    ui::WaitCursor wait;
    // Virtual: a derived window can remove dependent rows as well; the default removes the row and
    // commits.
    deleteCurrent();
    showSelectionSize();
}

void MaintenanceWindow::deleteCurrent()
{
    dataSet().remove();
    MainDataModule->Commit();
}

void MaintenanceWindow::cmdDelMarkClick()
{
    ui::WaitCursor wait;
    // addMarks must have run first. The repaint redraws the mark column, whose cache the mark
    // dataset's signals have marked stale.
    marks_->removeAll();
    cxGrid1->viewport()->update();
}

void MaintenanceWindow::btnEndClick()
{
    close();
}

void MaintenanceWindow::closeEvent(QCloseEvent *event)
{
    // After a confirmed close the pending edit is discarded before the settings are saved;
    // declining leaves the window open and editing.
    if (IsEditing()) {
        if (!ui::confirm(Engine->CloseQuestion)) {
            event->ignore();
            return;
        }
        cmdCancelClick();
    }
    SaveSettings();
    event->accept();
}
