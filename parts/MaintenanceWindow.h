#pragma once
// The behaviour every maintenance window shares: a list over a shared dataset, editors bound to
// its current row, browse and edit mode entered through the dataset's edit hook, "new", "save",
// "cancel" and "delete" with their questions, the close question, the optional mark column,
// column widths (and placement) kept under one settings group, and the detail lists reopened
// whenever the current row changes. A window supplies only what differs, through the hooks below.

#include "core/Forms.h"
#include "core/HelpTopics.h"
#include "core/RecordRules.h"
#include "core/SkinnedWindow.h"
#include "parts/BoundEditors.h"
#include "parts/Navigator.h"
#include "platform/fb/DataSetModel.h"

#include <QStringList>
#include <QWidget>

class DataGrid;
class MarkList;
class QLabel;
class QPushButton;

struct MaintenanceSetup {
    FormId id;
    QString objectName;
    QString windowTitle;
    fb::DataSet *dataSet = nullptr;
    QList<fb::ModelColumn> columns;
    // Key, new-key rule, required column and all rows ("alle anzeigen" brings them back).
    RecordRules rules;
    // The key is computed when the new row is saved rather than when it is added, so that a
    // cancelled new row uses none.
    bool keyWhenSaved = false;
    QString newCaption;
    QString deleteCaption;
    QString deleteQuestion;
    // Shown by "delete" on an empty list; when empty, such a click does nothing.
    QString nothingToDelete;
    QString settingsGroup;
    // The columns whose widths are kept (empty: every column).
    QStringList rememberedColumns;
    bool remembersPlacement = false;
    // The page of the manual the window's help icon opens.
    HelpTopic helpTopic;
};

class MaintenanceWindow : public QWidget, public SelectionWindow, public SkinnedWindow {
public:
    MaintenanceWindow(MaintenanceSetup setup, QWidget *parent);
    ~MaintenanceWindow() override;

    void ShowWithSelect(const Selection &selection) override;
    Found ShowFound(const Selection &selection) override;
    void EnterEditMode();
    void LeaveEditMode();
    bool IsEditing() const;
    void ApplySkin() override = 0;
    // Keeps the column widths (and the placement) for the next run: on close and at the end.
    void SaveSettings() const;

    virtual void FormCreate();
    void cmdNewClick();
    void cmdSaveClick();
    void cmdCancelClick();
    void cmdDeleteClick();
    void cmdDelMarkClick();
    void btnEndClick();
    void cxGrid1DBTableView1FocusedRecordChanged();

    fb::DataSet &dataSet() const { return *setup_.dataSet; }
    // The key of the current row; null when there is none.
    QVariant currentKey() const;

    DataGrid *cxGrid1;
    QPushButton *cmdNew;
    QPushButton *cmdSave;
    QPushButton *cmdCancel;
    QPushButton *cmdDelete;
    // "Auswahl: 1 von 257" and "alle anzeigen", shown while the list holds a narrower selection.
    QLabel *lblSelection;
    QPushButton *btnShowAll;

protected:
    // Adds the mark column "M" of a mark table (a dataset over the whole table) to the list.
    void addMarks(fb::DataSet &marks);
    // The editor borders of the mode the window is in, in the skin's colours.
    void applyEditorBorders();
    // The end of a window's constructor: settings restored, browse mode.
    void finishSetup();

    // Reopens the lists that follow the current row (key null: there is none).
    virtual void reopenDetails(const QVariant &) {}
    // Sets what a save stores besides the editors (e.g. a change date).
    virtual void beforePost() {}
    // Deletes the current row; by default the row alone, committed at once.
    virtual void deleteCurrent();
    virtual void editModeEntered() {}
    virtual void browseModeEntered() {}
    virtual void newRowAdded() {}
    virtual void editCancelled() {}
    // While true, changes of the list made by others (e.g. the designer) leave browse mode as it is.
    virtual bool keepsBrowseMode() const { return false; }

    void closeEvent(QCloseEvent *event) override;

    BoundEditors editors_;
    MarkList *marks_ = nullptr;

private:
    void showSelectionSize();

    MaintenanceSetup setup_;
    Selection shown_;
};
