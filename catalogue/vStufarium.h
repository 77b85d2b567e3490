#pragma once
// "Stufarium verwalten": reads and edits the minerals of the data module's shared minerals
// dataset in whatever selection its opener gave it, with the localities and pictures of the
// current mineral, the mineral mark list and the reports offered for minerals.

#include "catalogue/MineralData.h"
#include "parts/FramedMaintenanceWindow.h"
#include "parts/PicturesPage.h"

#include <memory>

class DataGrid;
class QLabel;
namespace parts {
class ClickLabel;
}

class TfrmStufarium : public FramedMaintenanceWindow {
public:
    // The tabs hidden while a mineral is edited.
    static constexpr int kFundortTab = 3;
    static constexpr int kBilderTab = 4;

    explicit TfrmStufarium(QWidget *parent = nullptr);
    ~TfrmStufarium() override;

    void lblSieheClick();
    void cmdOptikClick();
    void cmdLoesClick();
    void cxGridDBTableView1CellClick(int row);

    DataGrid *cxGridFundort;
    parts::ClickLabel *lblSiehe;
    parts::ClickLabel *imgSiehe;
    QPushButton *cmdOptik;
    QPushButton *cmdLoes;

private:
    MineralData data_;

public:
    // The window's own queries: the localities of the current mineral and its pictures.
    fb::DataSet &qryFundort;
    fb::DataSet &qryBilder;

protected:
    void reopenDetails(const QVariant &key) override;
    void editModeEntered() override;
    void browseModeEntered() override;
    void newRowAdded() override;
    void editCancelled() override;
    void deleteCurrent() override;
    QList<QPushButton *> skinnedButtons() const override;

private:
    void buildGeneralPage(QWidget *page);
    void buildDetailsPage(QWidget *page);
    void buildFurtherPage(QWidget *page);
    void buildLocalitiesPage(QWidget *page);
    void showSieheLook();

    std::unique_ptr<PicturesPage> picturesPage_;
};
