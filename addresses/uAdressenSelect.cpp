#include "addresses/uAdressenSelect.h"

#include "core/MainData.h"

namespace {

PickSetup pickSetup(fb::DataSet &list)
{
    PickSetup s;
    s.id = FormId::AdressenSelect;
    s.objectName = QStringLiteral("frmAdressenSelect");
    s.caption = QStringLiteral("Adresse auswählen");
    s.heading = QStringLiteral("Adressauswahl");
    s.list = &list;
    // The key is read from the row, never shown.
    s.columns = {{QStringLiteral("NACHNAME"), QStringLiteral("Nachname")},
                 {QStringLiteral("VORNAME"), QStringLiteral("Vorname")},
                 {QStringLiteral("STRASSE"), QStringLiteral("Strasse")},
                 {QStringLiteral("PLZ"), QStringLiteral("PLZ")},
                 {QStringLiteral("ORT"), QStringLiteral("Ort")}};
    s.keyField = QStringLiteral("ADRESSNUMMER");
    s.nothingChosen = QStringLiteral("Keine Adresse ausgewählt.");
    s.settingsGroup = QStringLiteral("AdressenSelect");
    return s;
}

} // namespace

TfrmAdressenSelect::TfrmAdressenSelect(QWidget *parent)
    : TfrmAdressenSelect(std::make_unique<AddressPickList>(MainDataModule->MinDB), parent)
{
}

TfrmAdressenSelect::TfrmAdressenSelect(std::unique_ptr<AddressPickList> list, QWidget *parent)
    : PickDialog(pickSetup(list->qryAdressen), parent), list_(std::move(list))
{
    resize(640, 480);
}

TfrmAdressenSelect::~TfrmAdressenSelect()
{
    hide();
}
