#pragma once
// A modal dialog that picks one row of a list: heading strip, a read-only grid with incremental
// search, "Abbrechen" and the confirming button. `DialogResult` is -1 when the user cancelled or
// closed the dialog and 1 when a row was confirmed; the dialog never confirms without a current
// row. Column widths and placement are kept under a settings group.

#include "core/SkinnedWindow.h"
#include "core/Forms.h"
#include "platform/fb/DataSetModel.h"

#include <QDialog>
#include <QStringList>

class DataGrid;
class QFrame;
class QLabel;
class QPushButton;

struct PickSetup {
    FormId id;
    QString objectName;
    QString caption;
    QString heading;
    fb::DataSet *list = nullptr;
    QList<fb::ModelColumn> columns;
    QString keyField;
    // Said when the user confirms without a row, e.g. "Kein Mineral ausgewählt.".
    QString nothingChosen;
    QString confirmCaption = QStringLiteral("Hinzufügen");
    QString settingsGroup;
    QStringList rememberedColumns;
};

class PickDialog : public QDialog, public SkinnedWindow {
public:
    PickDialog(PickSetup setup, QWidget *parent);
    ~PickDialog() override;

    // `DialogResult` := -1; the list is read afresh, its first row current.
    void PrepareSelection();
    void cmdOKClick();
    void cmdCancelClick();
    void ApplySkin() override;

    // The key of the picked row (the list's current row); null when there is none.
    QVariant chosenKey() const;

    int DialogResult = -1;
    DataGrid *cxGrid;
    QFrame *pnlTop;
    QFrame *pnlLeft;
    QFrame *pnlRight;
    QFrame *pnlBottom;
    QLabel *lblTitle;
    QPushButton *cmdCancel;
    QPushButton *cmdOK;

protected:
    void done(int result) override;

private:
    PickSetup setup_;
};
