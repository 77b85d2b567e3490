/*
 * Tests of PickDialog set up through PickSetup over a mineral list sorted by name. Confirming
 * without a current row shows the nothingChosen text, keeps the dialog open and leaves no key.
 * With rows present, PrepareSelection makes the first row current, OK confirms the current row's
 * key and closes, and the next PrepareSelection resets DialogResult to -1. The fixture builds a
 * fresh list and dialog for each test.
 */
#include "parts/DataGrid.h"
#include "parts/PickDialog.h"
#include "tests/parts/WindowFixture.h"

#include <QPushButton>

namespace {

class PickDialogTest : public WindowFixture {
protected:
    PickDialogTest()
    {
        // Sorting by name puts Anatas, key 7, before Titanit, key 4.
        list.setSelectSql(QStringLiteral("select MINKEY, HMINNAME from THAUPTMINERAL Order by HMINNAME"));
        PickSetup setup;
        setup.id = FormId::MineralSelect;
        setup.objectName = QStringLiteral("frmMineralSelect");
        setup.caption = QStringLiteral("Mineral auswählen");
        setup.heading = QStringLiteral("Stufariumauswahl");
        setup.list = &list;
        setup.columns = {{QStringLiteral("HMINNAME"), QStringLiteral("Name")}};
        setup.keyField = QStringLiteral("MINKEY");
        setup.nothingChosen = QStringLiteral("Kein Mineral ausgewählt.");
        setup.settingsGroup = QStringLiteral("Stufarium_Properties");
        dialog = std::make_unique<PickDialog>(setup, nullptr);
    }

    fb::DataSet list{data.MinDB, QStringLiteral("qryMineral")};
    std::unique_ptr<PickDialog> dialog;
};

TEST_F(PickDialogTest, RefusesToConfirmWithoutACurrentRow)
{
    dialog->PrepareSelection();
    dialog->show();
    dialog->cmdOK->click();
    // -1 is the result while nothing has been confirmed.
    EXPECT_EQ(dialog->DialogResult, -1);
    EXPECT_TRUE(dialog->isVisible()) << "the dialog stays open";
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Kein Mineral ausgewählt.")});
    EXPECT_TRUE(dialog->chosenKey().isNull());
}

TEST_F(PickDialogTest, ConfirmsTheCurrentRowAndForgetsItOnTheNextPreparation)
{
    exec("insert into THAUPTMINERAL (MINKEY, HMINNAME) values (4, 'Titanit')");
    exec("insert into THAUPTMINERAL (MINKEY, HMINNAME) values (7, 'Anatas')");
    dialog->PrepareSelection();
    EXPECT_EQ(dialog->chosenKey().toInt(), 7) << "the first row is current";
    // Row 1 is Titanit, so the confirmed key must be 4.
    list.setCurrentRow(1);
    dialog->show();
    dialog->cmdOK->click();
    EXPECT_EQ(dialog->DialogResult, 1);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->chosenKey().toInt(), 4);

    dialog->PrepareSelection();
    // A new preparation must drop the result of the earlier confirmation.
    EXPECT_EQ(dialog->DialogResult, -1);
    dialog->show();
    dialog->cmdCancel->click();
    EXPECT_EQ(dialog->DialogResult, -1);
    // Cancel confirms nothing and shows no message.
    EXPECT_TRUE(messages.shown.isEmpty());
}

} // namespace
