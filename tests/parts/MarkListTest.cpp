/*
 * Tests of the mark column that DataGrid shows through a MarkList. A click in the "M" column
 * toggles the row's entry in a mark table, and the remove-all command empties one mark table
 * without asking. Sorting by a header fetches all rows and keeps the data set's current row in
 * step, while sorting by the mark column is refused. Clicks are ignored while the data set edits
 * or inserts. CatalogueFixture supplies the database, the windows, the count, exec and click
 * helpers and the recorded messages.
 */
#include "parts/MarkList.h"
#include "tests/catalogue/CatalogueFixture.h"

#include <QHeaderView>

namespace {

class MarkColumn : public CatalogueFixture {};

TEST_F(MarkColumn, ClickingMTwiceLeavesTheMarkTableAsItWas)
{
    insertMineral(0, QStringLiteral("Quarz"));
    insertMineral(1, QStringLiteral("Calcit"));
    minerals->ShowWithSelect(kSelectAllMinerals);
    DataGrid *grid = minerals->cxGrid1;
    const int m = grid->markColumn();
    // markColumn reports a negative value when there is no mark column, so the test stops before
    // using it as a column index.
    ASSERT_GE(m, 0);
    EXPECT_EQ(grid->model()->headerData(m, Qt::Horizontal).toString(), QStringLiteral("M"));

    // gridRow maps data-set row 1 to its grid row. The checks below expect that row to be Quarz,
    // key 0, with Calcit in row 0.
    const QModelIndex quarz = grid->model()->index(grid->gridRow(1), m);
    const QPoint where = grid->visualRect(quarz).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, where);
    EXPECT_EQ(count("select count(*) from T_MARK_MIN where MINKEY = 0"), 1);
    EXPECT_TRUE(grid->isMarkedRow(1));
    EXPECT_FALSE(grid->isMarkedRow(0));
    // A second click at the same point removes the mark again and leaves the table empty.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, where);
    EXPECT_EQ(count("select count(*) from T_MARK_MIN"), 0);
    EXPECT_FALSE(grid->isMarkedRow(1));

    // A click on another column only moves the current row.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 0)).center());
    EXPECT_EQ(count("select count(*) from T_MARK_MIN"), 0);
}

TEST_F(MarkColumn, RemoveAllClearsEveryMarkWithoutAQuestion)
{
    insertLocality(0, QStringLiteral("Binntal"));
    insertLocality(1, QStringLiteral("Planggenstock"));
    exec("insert into T_MARK_FO (FO_KEY) values (0)");
    exec("insert into T_MARK_FO (FO_KEY) values (1)");
    // A mineral mark is added so the test can show that removing locality marks leaves T_MARK_MIN
    // alone.
    exec("insert into T_MARK_MIN (MINKEY) values (7)");
    // The marks were inserted directly in the database, so the lookups are reopened for the grid
    // to see them.
    data.ReopenLookups();
    localities->ShowWithSelect(kSelectAllLocalities);
    EXPECT_TRUE(localities->cxGrid1->isMarkedRow(0));
    click(localities.get(), "cmdDelMark");
    EXPECT_TRUE(messages.questions.isEmpty());
    EXPECT_EQ(count("select count(*) from T_MARK_FO"), 0);
    EXPECT_EQ(count("select count(*) from T_MARK_MIN"), 1);
    EXPECT_FALSE(localities->cxGrid1->isMarkedRow(0));
    // Again on the now empty table: nothing to do, no error.
    click(localities.get(), "cmdDelMark");
    // Running the command on an empty table must show no message at all.
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(MarkColumn, SortingByAHeaderLoadsAllRowsAndKeepsTheCurrentRowInStep)
{
    fb::Statement insert(data.MinDB, QStringLiteral("insert into THAUPTMINERAL (MINKEY, HMINNAME) values (:k, :n)"));
    for (int key = 0; key < 250; ++key) {
        insert.setParam(QStringLiteral("k"), key);
        insert.setParam(QStringLiteral("n"), QStringLiteral("Mineral %1").arg(key, 3, 10, QLatin1Char('0')));
        insert.execute();
    }
    data.Commit();
    minerals->ShowWithSelect(kSelectAllMinerals);
    DataGrid *grid = minerals->cxGrid1;
    // Only part of the 250 rows is fetched when the window opens.
    EXPECT_LT(data.tStufarium.rowCount(), 250) << "rows are fetched as needed";
    grid->sortByColumn(0, Qt::DescendingOrder);
    // Sorting needs every row, so it must fetch the rest first.
    EXPECT_TRUE(data.tStufarium.allFetched());
    grid->setCurrentIndex(grid->model()->index(0, 0));
    // Choosing grid row 0 after the descending sort must move the data set to that same row, which
    // is Mineral 249.
    EXPECT_EQ(data.tStufarium.value("HMINNAME").toString(), QStringLiteral("Mineral 249"));
    // Sorting by the mark column is refused.
    grid->sortByColumn(grid->markColumn(), Qt::AscendingOrder);
    // The order from the earlier sort is unchanged, which shows the sort by the mark column was
    // not carried out.
    EXPECT_EQ(grid->model()->index(0, 0).data().toString(), QStringLiteral("Mineral 249"));
}

// The collection items window lets the list be edited in place, so the rule lives in the mark list.
class MarkList : public CatalogueFixture {};

TEST_F(MarkList, AClickWhileTheListEditsOrInsertsARowIsIgnored)
{
    insertMineral(0, QStringLiteral("Quarz"));
    insertMineral(1, QStringLiteral("Calcit"));
    Selection(kSelectAllMinerals).applyTo(data.tStufarium);
    // The second column has no field name. addMarkColumn turns it into the mark column keyed by
    // MINKEY.
    DataGrid grid(data.tStufarium, {{QStringLiteral("HMINNAME"), QStringLiteral("Name")}, {QString(), QStringLiteral("M")}});
    ::MarkList marks(data.qryMarkMin, QStringLiteral("MINKEY"));
    grid.addMarkColumn(&marks, QStringLiteral("MINKEY"));
    grid.resize(400, 200);
    grid.show();
    // The checks below expect grid row 0 to be Calcit, key 1.
    const QPoint calcit = grid.visualRect(grid.model()->index(0, grid.markColumn())).center();

    data.tStufarium.setValue(QStringLiteral("HMINNAME"), QStringLiteral("Calcit, Kanonenspat"));
    // setValue puts the data set into Edit, and the mark click must then be ignored.
    ASSERT_EQ(data.tStufarium.state(), fb::DataSet::State::Edit);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, calcit);
    EXPECT_EQ(count("select count(*) from T_MARK_MIN"), 0) << "editing";
    data.tStufarium.cancel();

    // append puts the data set into the inserting state, where a click must be ignored too.
    data.tStufarium.append();
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, calcit);
    EXPECT_EQ(count("select count(*) from T_MARK_MIN"), 0) << "inserting";
    data.tStufarium.cancel();

    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, calcit);
    // After cancel the data set is browsing again, and the same click now marks key 1.
    EXPECT_EQ(count("select count(*) from T_MARK_MIN where MINKEY = 1"), 1) << "browsing again";
}

} // namespace
