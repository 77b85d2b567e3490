#pragma once
// "Fundorte verwalten": reads and edits the localities of the data module's shared localities
// dataset in whatever selection its opener gave it, with the map sheet's name, the minerals
// found at the locality, its pictures, the locality mark list and the reports for localities.

#include "catalogue/LocalityData.h"
#include "parts/FramedMaintenanceWindow.h"
#include "parts/PicturesPage.h"

#include <memory>

class DataGrid;
class QComboBox;
class QLabel;

class TfrmFundorte : public FramedMaintenanceWindow {
public:
    explicit TfrmFundorte(QWidget *parent = nullptr);
    ~TfrmFundorte() override;

    void ShowMapSheetName();
    void ApplySkin() override;
    void cxGridDBTableView1CellClick(int row);
    // The mineral links of the current locality.
    void cmdAddMinClick();
    void cmdDeleteMinClick();
    void cmdChangeDescClick();
    void btnLinkClick(int n);
    void cxDBLabel1Click(int n);

    QComboBox *comKanton;
    QLabel *lblKarte;
    QList<QPushButton *> btnLink;
    QList<QLabel *> cxDBLabel;
    QWidget *pnlStufarium;
    DataGrid *cxGridMineral;
    QPushButton *cmdChangeDesc;
    QPushButton *cmdDeleteMin;
    QPushButton *cmdAddMin;

    static constexpr int kStufariumTab = 2;
    static constexpr int kBilderTab = 3;

private:
    LocalityData data_;

public:
    // The window's own queries: the minerals of the current locality, its pictures, its map sheet.
    fb::DataSet &qryMineral;
    fb::DataSet &qryBilder;
    fb::DataSet &qryKarte;

protected:
    void reopenDetails(const QVariant &key) override;
    void beforePost() override;
    void editModeEntered() override;
    void browseModeEntered() override;
    void newRowAdded() override;
    void editCancelled() override;
    void deleteCurrent() override;
    QList<QPushButton *> skinnedButtons() const override;

private:
    void buildGeneralPage(QWidget *page);
    void buildDetailsPage(QWidget *page);
    void buildMineralsPage(QWidget *page);
    // Whether the locality has a mineral link to act on; says so when it has none.
    bool hasLinkedMineral();

    std::unique_ptr<PicturesPage> picturesPage_;
};
