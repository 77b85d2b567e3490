#include "catalogue/MineralSelect.h"

#include "core/MainData.h"

namespace {

PickSetup mineralPick(fb::DataSet &list)
{
    PickSetup setup;
    setup.id = FormId::MineralSelect;
    setup.objectName = QStringLiteral("frmMineralSelect");
    setup.caption = QStringLiteral("Mineral auswählen");
    setup.heading = QStringLiteral("Stufariumauswahl");
    setup.list = &list;
    setup.columns = {{QStringLiteral("HMINNAME"), QStringLiteral("Name")},
                     {QStringLiteral("FARBE"), QStringLiteral("Farbe")},
                     {QStringLiteral("ELEMENTE"), QStringLiteral("Elemente")}};
    setup.keyField = QStringLiteral("MINKEY");
    setup.nothingChosen = QStringLiteral("Kein Mineral ausgewählt.");
    // The minerals window keeps the same three widths under the same names.
    setup.settingsGroup = QStringLiteral("Stufarium_Properties");
    setup.rememberedColumns = {QStringLiteral("HMINNAME"), QStringLiteral("FARBE"), QStringLiteral("ELEMENTE")};
    return setup;
}

} // namespace

TfrmMineralSelect::TfrmMineralSelect(QWidget *parent)
    : MineralPickList(MainDataModule->MinDB), PickDialog(mineralPick(qryMineral), parent)
{
}
