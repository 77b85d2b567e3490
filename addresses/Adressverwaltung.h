#pragma once
// "Adressverwaltung": the collector's dealers, exchange partners and other contacts in the data
// module's shared address list, as its opener selected them (every address, or the origin of a
// collection item), narrowed by a search; each address with its groups and the current user's mark.

#include "addresses/AddressData.h"
#include "parts/FramedMaintenanceWindow.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QStandardItemModel;

class TfrmAdressverwaltung : public FramedMaintenanceWindow {
public:
    explicit TfrmAdressverwaltung(QWidget *parent = nullptr);
    ~TfrmAdressverwaltung() override;

    // The opener's selection becomes the list; the window is shown in front. With a pending
    // edit the window keeps its rows and comes to the front.
    void ShowWithSelect(const Selection &selection) override;
    // Reads the list as the opener selected it, the user's marks, the groups; browse mode.
    void PrepareAddressBook();
    void cmdSuchenClick();
    void chkFilterClick(bool on);
    void cmdFilterClearClick();
    void cmdAssignClick();
    void cmdRemoveClick();
    void cmdManageClick();
    void ApplySkin() override;

    QComboBox *comSuchenNach;
    QLineEdit *txtSuche;
    QPushButton *cmdSuchen;
    QFrame *pnlFilter;
    QCheckBox *chkFilter;
    QLabel *lblFilter;
    QPushButton *cmdFilterClear;
    QComboBox *comAnrede;
    QLineEdit *txtGeburtsdatum;
    QPlainTextEdit *memBemerkungen;
    QCheckBox *chkNP;
    QCheckBox *chkJP;
    DataGrid *cxGridGruppen;
    QComboBox *comAdresstyp;
    QPushButton *cmdAssign;
    QPushButton *cmdRemove;
    QPushButton *cmdManage;

    static constexpr int kAllgemeinTab = 0;
    static constexpr int kGruppenTab = 1;

    // The window's own lists: the current address's groups, the user's marks, every group.
    fb::DataSet &tAdresstypLink;
    fb::DataSet &qryMark;

protected:
    void reopenDetails(const QVariant &key) override;
    void editModeEntered() override;
    void browseModeEntered() override;
    void newRowAdded() override;
    void deleteCurrent() override;
    // The address book decides itself how an edit starts (edit guard, reactivation).
    bool keepsBrowseMode() const override { return true; }
    QList<QPushButton *> skinnedButtons() const override;

private:
    void buildSearchBar(QWidget *list);
    void buildGeneralPage(QWidget *page);
    void buildGroupsPage(QWidget *page);
    void editStarting();
    void fieldChanged();
    // Reads the list: the opener's selection, narrowed by the search while its filter is on.
    void showList();
    void showFilter();
    void fillGroupChoices();
    // Editors read-only while the address is not in use; none without an address.
    void showActiveState();
    void searchIn(AddressField field);

    AddressData data_;
    Selection opened_;
    std::optional<AddressSearch> search_;
    bool filterOn_ = false;
    bool editGuard_ = false;
    bool loading_ = false;
    bool reactivating_ = false;
    QList<QWidget *> generalEditors_;
    QStandardItemModel *groupChoices_;
};
