#include "catalogue/FOSelect.h"

#include "core/MainData.h"

namespace {

PickSetup localityPick(fb::DataSet &list)
{
    PickSetup setup;
    setup.id = FormId::FOSelect;
    setup.objectName = QStringLiteral("frmFOSelect");
    setup.caption = QStringLiteral("Fundort auswählen");
    setup.heading = QStringLiteral("Fundortauswahl");
    setup.list = &list;
    setup.columns = {{QStringLiteral("FO_FUNDORT"), QStringLiteral("Fundort")},
                     {QStringLiteral("FO_REGION"), QStringLiteral("Region")},
                     {QStringLiteral("FO_KANTON"), QStringLiteral("Kanton")}};
    setup.keyField = QStringLiteral("FO_KEY");
    setup.nothingChosen = QStringLiteral("Kein Fundort ausgewählt.");
    setup.settingsGroup = QStringLiteral("FOSelect_Properties");
    return setup;
}

} // namespace

TfrmFOSelect::TfrmFOSelect(QWidget *parent)
    : LocalityPickList(MainDataModule->MinDB), PickDialog(localityPick(qryFundort), parent)
{
}
