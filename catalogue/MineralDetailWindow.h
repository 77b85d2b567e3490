#pragma once
// The frame of the modal windows that edit one mineral's row of a per-mineral table (optics,
// solubility): colour strips on all four sides, the editors on a panel with "Abbrechen" and
// "Speichern" below them, "Fenster schliessen" in the bottom strip; browse and edit mode through
// the row's edit hook, and the close question while a change is pending.

#include "core/SkinnedWindow.h"
#include "catalogue/MineralPropertyData.h"
#include "core/Forms.h"
#include "core/SkinColor.h"
#include "parts/Navigator.h"
#include "platform/ui/DataBinding.h"

#include <QDialog>

class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

class MineralDetailWindow : public QDialog, public RowWindow, public SkinnedWindow {
public:
    using MakeData = MineralPropertyData (*)(fb::Connection &);
    MineralDetailWindow(FormId id, const QString &objectName, const QString &caption, MakeData makeData,
                        QWidget *parent);
    ~MineralDetailWindow() override;

    // Opens the row of the mineral (made when missing), in browse mode.
    void OpenForMineral(qint64 mineralKey);
    void ShowModalFor(const QVariant &key) override;
    void EnterEditMode();
    void LeaveEditMode();
    bool IsEditing() const;
    void ApplySkin() override = 0;

    void cmdSaveClick();
    void cmdCancelClick();
    void btnEndClick();

    fb::DataSet &row() { return data_.row; }

    QFrame *pnlTop;
    QFrame *pnlLeft;
    QFrame *pnlRight;
    QFrame *pnlBottom;
    QFrame *pnlEditors;
    QPushButton *cmdCancel;
    QPushButton *cmdSave;
    QPushButton *btnEnd;

    // Every way of closing comes here: the close question while a change is pending; Nein keeps
    // the window open.
    void reject() override;

protected:
    // The editors, each in a grid cell pair (label, editor) of the panel.
    QLineEdit *addText(int gridRow, int gridColumn, const QString &label, const QString &column);
    QLineEdit *addNumber(int gridRow, int gridColumn, const QString &label, const QString &column);
    // A choice of empty, "ja" and "nein"; a stored value outside them is shown and kept.
    QComboBox *addChoice(int gridRow, int gridColumn, const QString &label, const QString &column);
    QLabel *labelAt(int gridRow, int gridColumn) const;
    void applySkin(SkinColor stripColor);

    QGridLayout *editorGrid;

private:
    QWidget *bindEditor(int gridRow, int gridColumn, const QString &label, QWidget *editor, const QString &column);

    FormId id_;
    MineralPropertyData data_;
    ui::DataBinding binding_;
    QList<QWidget *> editors_;
    QHash<QString, QString> labels_;
};
