/*
 * Tests the extended search dialog through its widgets. The fixture fills in four localities and
 * shows the dialog. addComparison() adds a condition the way a user does and asserts that the
 * chosen comparison is offered for the column. The tests check the text form built from the tree,
 * the editors offered per column type, negation and removal, that an empty result keeps the dialog
 * and its conditions, and that errors are shown without a search.
 */
#include "main/SucheFundortKomplex.h"
#include "tests/catalogue/CatalogueFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTreeWidget>

namespace {

class ExtendedSearchWindow : public CatalogueFixture {
protected:
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        for (const char *sql : {"insert into TFUNDORT (FO_KEY, FO_FUNDORT, FO_HOEHE, FO_KANTON) values (0, 'Quarzbruch', 1450, 'VS')",
                                "insert into TFUNDORT (FO_KEY, FO_FUNDORT, FO_HOEHE, FO_KANTON) values (1, 'Alter Quarzstollen', 2000, 'VS')",
                                "insert into TFUNDORT (FO_KEY, FO_FUNDORT, FO_HOEHE, FO_KANTON) values (2, 'Göscheneralp', 1780, 'UR')",
                                "insert into TFUNDORT (FO_KEY, FO_FUNDORT, FO_KANTON) values (3, 'Lengenbach', 'VS')"})
            exec(QString::fromUtf8(sql));
        window = std::make_unique<TfrmSucheFundortKomplex>();
        window->show();
    }

    // Adds a comparison to the chosen group as the user does: button, column, comparison, values.
    void addComparison(const QString &column, const QString &op, const QStringList &values = {})
    {
        window->cmdAddCondition->click();
        window->cboColumn->setCurrentText(column);
        window->cboComparison->setCurrentText(op);
        // A failed ASSERT here only leaves this helper; the calling test carries on.
        ASSERT_EQ(window->cboComparison->currentText(), op) << "offered for " << column.toStdString();
        if (!values.isEmpty())
            window->txtValue1->setText(values[0]);
        if (values.size() > 1)
            window->txtValue2->setText(values[1]);
    }
    QStringList shownLocalities()
    {
        QStringList names;
        data.tFundort.fetchAll();
        for (int row = 0; row < data.tFundort.rowCount(); ++row)
            names << data.tFundort.value(row, data.tFundort.fieldIndex(QStringLiteral("FO_FUNDORT"))).toString();
        names.sort();
        return names;
    }

    std::unique_ptr<TfrmSucheFundortKomplex> window;
};

TEST_F(ExtendedSearchWindow, NestedGroupsAreBuiltShownAsTextAndSearched)
{
    addComparison("FO_KANTON", "=", {"VS"});
    // Selecting the top-level group first makes the new group nest inside it, and join index 1 is
    // the OR that appears in the text.
    window->tvConditions->setCurrentItem(window->tvConditions->topLevelItem(0));
    window->cmdAddGroupClick();
    window->cboJoin->setCurrentIndex(1);
    addComparison("FO_HOEHE", "<", {"1500"});
    addComparison("FO_HOEHE", "IS NULL");
    EXPECT_EQ(window->txtCondition->text(), "FO_KANTON = 'VS' AND (FO_HOEHE < 1500 OR FO_HOEHE IS NULL)");

    window->cmdSave->click();
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(localities->isVisible());
    // Height below 1500 or unknown within VS: Quarzbruch (1450) and Lengenbach (no height); Alter
    // Quarzstollen (2000) is left out.
    EXPECT_EQ(shownLocalities(), (QStringList{"Lengenbach", "Quarzbruch"}));
}

TEST_F(ExtendedSearchWindow, ComparisonsAndValueEditorsFollowTheColumnType)
{
    addComparison("FO_HOEHE", "BETWEEN", {"1400", "1800"});
    // The integer column offers no LIKE, and BETWEEN shows the second value editor.
    EXPECT_EQ(window->cboComparison->findText("LIKE"), -1);
    EXPECT_FALSE(window->txtValue2->isHidden());
    window->cboColumn->setCurrentText("FO_FUNDORT");
    EXPECT_NE(window->cboComparison->findText("LIKE"), -1);
    window->cboComparison->setCurrentText("LIKE");
    // LIKE takes one value, so the second editor hides again.
    EXPECT_TRUE(window->txtValue2->isHidden());
    window->txtValue1->setText("*stollen");
    EXPECT_EQ(window->txtCondition->text(), "FO_FUNDORT LIKE '*stollen'");
    window->cmdSave->click();
    EXPECT_EQ(shownLocalities(), QStringList{"Alter Quarzstollen"});
}

TEST_F(ExtendedSearchWindow, NegatedGroupAndRemovedConditionChangeTheSearch)
{
    addComparison("FO_KANTON", "=", {"VS"});
    addComparison("FO_FUNDORT", "LIKE", {"Quarz*"});
    // Removing the current item, the LIKE just added, leaves only the canton comparison, which the
    // NOT then negates.
    window->cmdRemove->click();
    window->tvConditions->setCurrentItem(window->tvConditions->topLevelItem(0));
    window->chkNot->setChecked(true);
    EXPECT_EQ(window->txtCondition->text(), "NOT (FO_KANTON = 'VS')");
    window->cmdSave->click();
    // NOT VS leaves the one UR locality.
    EXPECT_EQ(shownLocalities(), QStringList{"Göscheneralp"});
}

TEST_F(ExtendedSearchWindow, NoResultSaysSoAndTheConditionsStayForTheNextUse)
{
    addComparison("FO_FUNDORT", "=", {"Gibt's nicht"});
    window->cmdSave->click();
    EXPECT_EQ(messages.shown, QStringList{"Keine Suchresultate"});
    EXPECT_EQ(messages.titles, QStringList{QString()}) << "the standard message window";
    EXPECT_TRUE(window->isVisible());
    window->hide();
    window->show();
    // Hiding and showing the dialog keeps the condition, with the apostrophe doubled in the text
    // form.
    EXPECT_EQ(window->txtCondition->text(), "FO_FUNDORT = 'Gibt''s nicht'");
}

TEST_F(ExtendedSearchWindow, FailuresAreShownAndTheDialogStaysOpen)
{
    // No conditions: the database's own error, the localities left closed.
    window->cmdSave->click();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(window->isVisible());
    // With no condition the statement fails in the database, so the locality table is never
    // opened.
    EXPECT_FALSE(data.tFundort.isOpen());

    // A value that is no number of a number column is refused before anything is searched.
    messages.shown.clear();
    addComparison("FO_HOEHE", ">", {"hoch"});
    window->cmdSave->click();
    EXPECT_EQ(messages.shown, QStringList{"Der Wert „hoch“ passt nicht zur Spalte FO_HOEHE (ganze Zahl)."});
    EXPECT_TRUE(window->isVisible());
    // The refused value runs nothing, and all four rows are still there.
    EXPECT_EQ(count("select count(*) from TFUNDORT"), 4);
}

} // namespace
