#pragma once
// "Stufarium verwalten": reads and edits the minerals of the data module's shared minerals
// dataset in whatever selection its opener gave it, with the localities and pictures of the
// current mineral, the mineral mark list and the reports offered for minerals.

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
namespace parts {
class ClickLabel;
}

class TfrmStufarium : public QWidget {
public:
    explicit TfrmStufarium(QWidget *parent = nullptr);
    ~TfrmStufarium() override;

    // Replaces the selection of the shared minerals dataset and shows the window. While the window
    // is editing, its pending edit is kept: the window only comes to the front.
    void ShowWithSelect(const QString &selectSql);

    void EnterEditMode();
    void LeaveEditMode();
    bool IsEditing() const;
    void ApplySkin();

    // Handlers (public so that the other windows and the tests can reach them).
    void FormCreate();
    void cmdNewClick();
    void cmdSaveClick();
    void cmdCancelClick();
    void cmdDeleteClick();
    void cmdDelMarkClick();
    void lblSieheClick();
    void btnEndClick();
    void tabSetChange(int index);
    void cxGrid1DBTableView1FocusedRecordChanged();
    void cxGridDBTableView1CellClick(int row);

    DataGrid *cxGrid1;
    MaintenanceFrame frame;
    DataGrid *cxGridFundort;
    PictureCards *cxGrid1DBCardView2;
    QLabel *lblPicDescr;
    parts::ClickLabel *lblSiehe;
    parts::ClickLabel *imgSiehe;
    QPushButton *cmdNew;
    QPushButton *cmdSave;
    QPushButton *cmdCancel;
    QPushButton *cmdDelete;
    QPushButton *cmdOptik;
    QPushButton *cmdLoes;
    QPushButton *cmdAddPic;
    QPushButton *cmdDeletePic;
    QPushButton *cmdChangeDescPic;

    // The window's own queries: the localities of the current mineral and its pictures.
    fb::DataSet qryFundort;
    fb::DataSet qryBilder;

    static constexpr int kFundortTab = 3;
    static constexpr int kBilderTab = 4;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildGeneralPage(QWidget *page);
    void buildDetailsPage(QWidget *page);
    void buildFurtherPage(QWidget *page);
    void buildLocalitiesPage(QWidget *page);
    void showSieheLook();
    void saveSettings() const;

    std::unique_ptr<PicturesPage> picturesPage_;
    BoundEditors editors_;
    MarkList *marks_;
    bool editingNew_ = false;
};

extern TfrmStufarium *frmStufarium;
