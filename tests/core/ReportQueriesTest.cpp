/*
 * Tests the queries that a report layout carries in itself. It builds layouts in code, saves them
 * with saveLayout and prepares them through the engine. It checks that a stored report's own query
 * follows the master dataset, that values reach the database as parameters, that writing
 * statements are refused, and that a failing query is named in the error. It also checks the
 * ReportQueries runner on an empty result and on a missing parameter. SetUp adds a locality and
 * two minerals, plus links, to RunnerFixture's rows.
 */
#include "core/Engine.h"
#include "core/MainData.h"
#include "core/ReportQueries.h"
#include "core/schema/Schema.h"
#include "platform/report/LayoutFormat.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/ReportError.h"
#include "tests/core/RunnerFixture.h"
#include "tests/platform/report/LayoutBuilder.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace reporttest;

namespace {
class LayoutQueries : public RunnerFixture {
protected:
    void SetUp() override
    {
        RunnerFixture::SetUp();
        // The doubled quote stores the name O'Brien, which the parameter test below looks up.
        data.RunQry("insert into TFUNDORT (FO_KEY, FO_FUNDORT) values (19, 'O''Brien')");
        data.RunQry("insert into THAUPTMINERAL (MINKEY, HMINNAME) values (6, 'Sartorit')");
        data.RunQry("insert into THAUPTMINERAL (MINKEY, HMINNAME) values (7, 'Adular')");
        // Locality 17 gets minerals 6 and 5, and locality 18 gets mineral 7.
        data.RunQry("insert into T_FO_MIN_LINK (ID, FO_KEY, MIN_KEY) values (1, 17, 6)");
        data.RunQry("insert into T_FO_MIN_LINK (ID, FO_KEY, MIN_KEY) values (2, 17, 5)");
        data.RunQry("insert into T_FO_MIN_LINK (ID, FO_KEY, MIN_KEY) values (3, 18, 7)");
        data.Commit();
    }

    // A layout listing one query's HMINNAME or FO_FUNDORT rows in a master band.
    static std::unique_ptr<Report> queryList(const ReportQuery &query, const QString &field)
    {
        // Builds a layout with a single master band over the query; its memo prints the given
        // field of each row.
        auto layout = newReport();
        layout->queries.push_back(query);
        addText(addBand(firstPage(*layout), BandKind::MasterData, "MasterData1", 5, query.name), "Memo1",
                QStringLiteral("[%1.\"%2\"]").arg(query.name, field), {0, 0, 80, 5});
        return layout;
    }
};
}

TEST_F(LayoutQueries, StoredReportListsTheMineralsOfTheCurrentLocalityThroughItsOwnQuery)
{
    auto layout = newReport();
    // Two conditions apply: :KEY takes the master row's FO_KEY through the parameter "key", whose
    // name differs only in case, and :afo_key takes the key of the window's current locality.
    layout->queries.push_back({"qryMinerale",
                               "select m.HMINNAME from T_FO_MIN_LINK l join THAUPTMINERAL m on m.MINKEY = l.MIN_KEY "
                               "where l.FO_KEY = :KEY and l.FO_KEY = :afo_key order by m.HMINNAME",
                               {{"key", "[frDBDataSetReportSQL1.\"FO_KEY\"]"}}});
    ReportPage &page = firstPage(*layout);
    addText(addBand(page, BandKind::MasterData, "MasterData1", 6, "frDBDataSetReportSQL1"), "Ort",
            "[frDBDataSetReportSQL1.\"FO_FUNDORT\"]", {0, 0, 80, 5});
    addText(addBand(page, BandKind::DetailData, "DetailData1", 5, "qryMinerale"), "Min", "- [qryMinerale.\"HMINNAME\"]",
            {10, 0, 80, 5});
    data.qryIB.setSql("insert into TREPORT (REPORTID, REPORTNAME, SQL1, REPORT, KATEGORY) "
                      "values (1, 'Minerale am Fundort', 'select FO_KEY, FO_FUNDORT from TFUNDORT order by FO_KEY', "
                      ":layout, 'Test')");
    data.qryIB.setParam("layout", report::saveLayout(*layout));
    data.qryIB.execute();
    data.Commit();
    data.tBericht.open();
    data.tFundort.open();
    // Locality 17 is made current, so :afo_key becomes 17 while the master runs over every
    // locality.
    data.tFundort.locate("FO_KEY", 17);
    QStringList shown;
    engine.ShowPreview = [&](const report::PreparedReport &pages) { shown = pages.texts(0); };
    QString error;
    ASSERT_TRUE(engine.ShowReportByName("Minerale am Fundort", error)) << error.toStdString();
    // Gotthard has a mineral too, but the query keeps to the current locality; localities without
    // detail rows are left out.
    EXPECT_EQ(shown, (QStringList{"Lengenbach", "- Quarz", "- Sartorit"}));
}

TEST_F(LayoutQueries, ValuesTravelAsParametersNotAsSqlText)
{
    const auto byName = [](const QString &name) {
        // The name is bound to :NAME, never pasted into the SQL text.
        return ReportQuery{"qryOrt", "select FO_FUNDORT from TFUNDORT where FO_FUNDORT = :NAME", {{"NAME", name}}};
    };
    EXPECT_EQ(engine.PrepareLayout(report::saveLayout(*queryList(byName("O'Brien"), "FO_FUNDORT"))).texts(0),
              QStringList{"O'Brien"});
    // The injection-shaped text is compared as a whole value, matches no locality, and yields no
    // lines.
    EXPECT_TRUE(engine.PrepareLayout(report::saveLayout(*queryList(byName("x' or '1'='1"), "FO_FUNDORT")))
                    .texts(0)
                    .isEmpty());
}

TEST_F(LayoutQueries, RefusesStatementsThatWriteAndNamesFailingQueries)
{
    const auto failure = [&](const QString &sql) {
        try {
            engine.PrepareLayout(report::saveLayout(*queryList({"qryBoese", sql, {}}, "FO_KEY")));
        } catch (const report::ReportError &e) {
            return QString::fromUtf8(e.what());
        }
        return QString();
    };
    // The delete is refused with a message containing "nur Daten lesen".
    EXPECT_TRUE(failure("delete from TFUNDORT").contains("nur Daten lesen"));
    data.tFundort.open();
    data.tFundort.fetchAll();
    // Three localities remain, so the refused delete never ran.
    EXPECT_EQ(data.tFundort.rowCount(), 3) << "nothing deleted";
    const QString message = failure("select * from KEINE_TABELLE");
    // A query over a missing table fails with a message that names both the query and the table.
    EXPECT_TRUE(message.contains("qryBoese")) << message.toStdString();
    EXPECT_TRUE(message.contains("KEINE_TABELLE")) << message.toStdString();
}

TEST_F(LayoutQueries, RunnerGivesFieldsEvenWithoutRowsAndNullForMissingParameters)
{
    ReportQueries runner(data.MinDB, {});
    // No value is given for :KEY, so it is bound as NULL and no row matches, but the field names
    // still come back.
    auto rows = runner.open("select FO_KEY, FO_FUNDORT from TFUNDORT where FO_KEY = :KEY", {});
    EXPECT_EQ(rows->fieldNames(), (QStringList{"FO_KEY", "FO_FUNDORT"}));
    rows->first();
    EXPECT_TRUE(rows->eof());
    EXPECT_EQ(runner.fieldNames("select FO_FUNDORT as ORT from TFUNDORT"), QStringList{"ORT"});
    // fieldNames refuses a writing statement just as open does.
    EXPECT_THROW(runner.fieldNames("delete from TFUNDORT"), std::runtime_error);
}
