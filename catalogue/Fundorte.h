#pragma once
// "Fundorte verwalten": reads and edits the localities of the data module's shared localities
// dataset in whatever selection its opener gave it, with the map sheet's name, the minerals
// found at the locality, its pictures, the locality mark list and the reports for localities.

#include "catalogue/BoundEditors.h"
#include "catalogue/MaintenanceFrame.h"
#include "catalogue/PicturesPage.h"

#include "platform/fb/DataSet.h"

#include <QWidget>
#include <memory>

class DataGrid;
class MarkList;
class PictureCards;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TfrmFundorte : public QWidget {
public:
    explicit TfrmFundorte(QWidget *parent = nullptr);
    ~TfrmFundorte() override;

    // Replaces the selection of the shared localities dataset and shows the window. While the
    // window is editing, its pending edit is kept: the window only comes to the front.
    void ShowWithSelect(const QString &selectSql);

    void EnterEditMode();
    void LeaveEditMode();
    bool IsEditing() const;
    void ShowMapSheetName();
    void ApplySkin();

    void FormCreate();
    void cmdNewClick();
    void cmdSaveClick();
    void cmdCancelClick();
    void cmdDeleteClick();
    void cmdDelMarkClick();
    void btnEndClick();
    void tabSetChange(int index);
    void cxGrid1DBTableView1FocusedRecordChanged();
    void cxGridDBTableView1CellClick(int row);

    DataGrid *cxGrid1;
    MaintenanceFrame frame;
    QComboBox *comKanton;
    QLabel *lblKarte;
    QList<QPushButton *> btnLink;
    QList<QLabel *> cxDBLabel;
    QWidget *pnlStufarium;
    DataGrid *cxGridMineral;
    PictureCards *cxGrid1DBCardView2;
    QLabel *lblPicDescr;
    QPushButton *cmdNew;
    QPushButton *cmdSave;
    QPushButton *cmdCancel;
    QPushButton *cmdDelete;
    QPushButton *cmdChangeDesc;
    QPushButton *cmdDeleteMin;
    QPushButton *cmdAddMin;
    QPushButton *cmdChangeDescPic;
    QPushButton *cmdDeletePic;
    QPushButton *cmdAddPic;

    // The window's own queries: the minerals of the current locality, its pictures, its map sheet.
    fb::DataSet qryMineral;
    fb::DataSet qryBilder;
    fb::DataSet qryKarte;

    static constexpr int kStufariumTab = 2;
    static constexpr int kBilderTab = 3;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildGeneralPage(QWidget *page);
    void buildDetailsPage(QWidget *page);
    void buildMineralsPage(QWidget *page);

    std::unique_ptr<PicturesPage> picturesPage_;
    BoundEditors editors_;
    MarkList *marks_;
};

extern TfrmFundorte *frmFundorte;
