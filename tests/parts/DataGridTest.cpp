/*
 * Tests for DataGrid over a data set with far more rows than the grid fetches at first. They check
 * that typing finds rows not yet fetched without reading the rest, that a reopened list starts a
 * new search, and that Ctrl+End fetches everything. The LongList fixture inserts 3002 rows, opens
 * them sorted by name and shows the grid. Each test then drives the grid and checks the current
 * row of minerals.
 */
#include "parts/DataGrid.h"
#include "tests/parts/WindowFixture.h"

#include <QApplication>
#include <QTest>

namespace {

// A list far longer than the rows a grid fetches at first.
class LongList : public WindowFixture {
protected:
    LongList()
    {
        // One prepared insert is reused for every row, with only its two parameters changed.
        fb::Statement insert(data.MinDB, QStringLiteral("insert into THAUPTMINERAL (MINKEY, HMINNAME) values (:k, :n)"));
        int key = 0;
        const auto add = [&](const QString &name) {
            insert.setParam(QStringLiteral("k"), key++);
            insert.setParam(QStringLiteral("n"), name);
            insert.execute();
        };
        // The zero-padded names A0000 to A1499 sort before Grossular, which therefore sits at row
        // 1500. The M names follow, and Zoisit is last at row 3001.
        for (int i = 0; i < 1500; ++i)
            add(QStringLiteral("A%1").arg(i, 4, 10, QLatin1Char('0')));
        add(QStringLiteral("Grossular"));
        for (int i = 0; i < 1500; ++i)
            add(QStringLiteral("M%1").arg(i, 4, 10, QLatin1Char('0')));
        add(QStringLiteral("Zoisit"));
        data.Commit();
        minerals.setSelectSql(QStringLiteral("select MINKEY, HMINNAME from THAUPTMINERAL order by HMINNAME"));
        minerals.open();
        grid.resize(400, 300);
        grid.show();
    }
    // The tests raise the keyboard input interval, so it is set back here and later tests do not
    // inherit the long interval.
    ~LongList() override { QApplication::setKeyboardInputInterval(400); }
    QString current() { return minerals.value(QStringLiteral("HMINNAME")).toString(); }

    fb::DataSet minerals{data.MinDB, QStringLiteral("tStufarium")};
    DataGrid grid{minerals, {{QStringLiteral("HMINNAME"), QStringLiteral("Name")}}};
};

TEST_F(LongList, TypingFindsRowsNotFetchedYetWithoutReadingTheWholeList)
{
    ASSERT_FALSE(minerals.allFetched());
    // A long interval makes the separate keyboardSearch calls join into one typed prefix, "gR",
    // which the test expects to find Grossular.
    QApplication::setKeyboardInputInterval(60000);
    grid.keyboardSearch(QStringLiteral("g"));
    grid.keyboardSearch(QStringLiteral("R"));
    EXPECT_EQ(current(), QStringLiteral("Grossular"));
    EXPECT_EQ(grid.dataSetRow(grid.currentIndex().row()), minerals.currentRow()) << "the grid shows the row found";
    // The match is at row 1500 of 3002, so the rows after it must stay unfetched.
    EXPECT_FALSE(minerals.allFetched()) << "rows after the match stay unread";

    grid.keyboardSearch(QStringLiteral("x"));
    // The prefix "gRx" matches nothing, and the current row must stay where it is.
    EXPECT_EQ(current(), QStringLiteral("Grossular")) << "no match keeps the row";
}

TEST_F(LongList, TypingFindsTheLastRowAndANewListStartsANewSearch)
{
    QApplication::setKeyboardInputInterval(60000);
    grid.keyboardSearch(QStringLiteral("Gro"));
    // Reopening between the two searches must start a new search, so "Zoi" is matched alone and
    // not appended to "Gro".
    minerals.reopen();
    grid.keyboardSearch(QStringLiteral("Zoi"));
    EXPECT_EQ(current(), QStringLiteral("Zoisit"));
}

TEST_F(LongList, CtrlEndGoesToTheLastRowOfTheWholeList)
{
    grid.setFocus();
    // Zoisit is the very last row, so reaching it requires fetching the whole list.
    QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_TRUE(minerals.allFetched());
    EXPECT_EQ(current(), QStringLiteral("Zoisit"));
}

} // namespace
