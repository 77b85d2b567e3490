/*
 * Tests how the report engine runs a layout's SQL queries through a QueryRunner: a detail query
 * opened again for each master row with parameters read from that row, parameters that are text,
 * script results or a dialog answer, errors that name the query, and queries kept through saving,
 * loading and cloning the layout. FakeRunner answers from a small in-memory table keyed by the KEY
 * parameter and records every SQL text with its parameters. QueryLayout builds a master band over
 * three localities and a detail band over the query, and prepare() runs the engine with FakeRunner
 * attached.
 */
#include "platform/report/DialogHost.h"
#include "platform/report/LayoutFormat.h"
#include "platform/report/PascalScriptHost.h"
#include "platform/report/QueryRunner.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportError.h"
#include "tests/platform/report/LayoutBuilder.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace reporttest;

namespace {

// Name under which the localities are bound, used by the master band and in field expressions.
const QString Master = QStringLiteral("frDBDataSetReportSQL1");

// Answers "minerals of a locality" from a fixed table and remembers every call.
class FakeRunner : public QueryRunner {
public:
    // Records the call before anything else, so failing calls are counted too.
    std::unique_ptr<ReportDataSource> open(const QString &sql, const QVariantMap &params) override
    {
        calls.push_back({sql, params});
        if (sql.contains(QLatin1String("kaputt")))
            throw std::runtime_error("Dynamic SQL Error\nToken unknown - line 1, column 8\nkaputt");
        auto rows = std::make_unique<MemoryDataSource>(QStringList{"MINNAME"});
        // A missing KEY gives an invalid QVariant, which toInt reads as 0.
        const int key = params.value("KEY").toInt();
        for (const auto &[fo, name] : found)
            if (fo == key)
                rows->addRow({name});
        return rows;
    }
    // Key 1 has Anatas and Hämatit, key 3 has Sartorit and Baumhauerit, key 2 has none.
    std::vector<std::pair<int, QString>> found{{1, "Anatas"}, {3, "Sartorit"}, {1, "Hämatit"}, {3, "Baumhauerit"}};
    std::vector<std::pair<QString, QVariantMap>> calls;
};

struct QueryLayout {
    QueryLayout()
    {
        localities.addRow({1, "Binn"});
        localities.addRow({2, "Cavradi"});
        localities.addRow({3, "Lengenbach"});
        sources.bind(Master, &localities);
        layout = newReport();
        // The query takes KEY from the FO_KEY field of the current master row.
        layout->queries.push_back({"qryMinerale", "select MINNAME from TMIN where FO_KEY = :KEY",
                                   {{"KEY", "[frDBDataSetReportSQL1.\"FO_KEY\"]"}}});
        ReportPage &page = firstPage(*layout);
        Band &master = addBand(page, BandKind::MasterData, "MasterData1", 6, Master);
        // So Cavradi, with no minerals, still prints its line.
        master.printIfDetailEmpty = true;
        addText(master, "Ort", "[frDBDataSetReportSQL1.\"ORT\"]", {0, 0, 50, 5});
        addText(addBand(page, BandKind::DetailData, "DetailData1", 5, "qryMinerale"), "Min",
                "- [qryMinerale.\"MINNAME\"]", {10, 0, 50, 5});
    }
    MemoryDataSource localities{QStringList{"FO_KEY", "ORT"}};
    DataSources sources;
    std::unique_ptr<Report> layout;
    FakeRunner runner;

    // Builds a new engine per call; the runner and its recorded calls are shared by every call.
    PreparedReport prepare()
    {
        ReportEngine engine(sources);
        engine.setQueryRunner(&runner);
        return engine.prepare(*layout);
    }
};

} // namespace

TEST(ReportQuery, DetailQueryOpensAgainForEachMasterRowWithItsKey)
{
    QueryLayout f;
    const PreparedReport pages = f.prepare();
    // Cavradi stands alone because its detail query returned no rows.
    EXPECT_EQ(pages.texts(0), (QStringList{"Binn", "- Anatas", "- Hämatit", "Cavradi", "Lengenbach", "- Sartorit",
                                           "- Baumhauerit"}));
    // Opened when first needed (on the first master row), then once per further master row.
    ASSERT_EQ(f.runner.calls.size(), 3u);
    QList<int> keys;
    for (const auto &[sql, params] : f.runner.calls) {
        EXPECT_EQ(sql, "select MINNAME from TMIN where FO_KEY = :KEY");
        EXPECT_EQ(params.keys(), QStringList{"KEY"});
        keys.push_back(params.value("KEY").toInt());
    }
    // Keys come in master row order, one per locality.
    EXPECT_EQ(keys, (QList<int>{1, 2, 3}));
}

TEST(ReportQuery, QueryWithoutParametersOpensOnceAndListsLikeABoundSource)
{
    QueryLayout f;
    f.layout->queries.front().parameters.clear();
    f.layout->queries.front().sql = "select 'kein Parameter' from RDB$DATABASE";
    ReportPage &page = firstPage(*f.layout);
    page.bands.clear();
    // The band names the source in capitals, which must still find qryMinerale.
    addText(addBand(page, BandKind::MasterData, "MasterData1", 5, "QRYMINERALE"), "Min", "[qryMinerale.\"MINNAME\"]",
            {0, 0, 50, 5});
    // Without parameters KEY is missing and reads as 0, so this row is the query's only answer.
    f.runner.found.push_back({0, "Quarz"}); // a missing KEY reads as 0
    EXPECT_EQ(f.prepare().texts(0), QStringList{"Quarz"});
    EXPECT_EQ(f.runner.calls.size(), 1u);
}

TEST(ReportQuery, ParameterWithTextAroundTheExpressionIsPassedAsText)
{
    QueryLayout f;
    // KEY is a bare expression; MUSTER has text around its expression and is built as a string,
    // "%Binn%" for the first row.
    f.layout->queries.front().parameters = {{"KEY", "[frDBDataSetReportSQL1.\"FO_KEY\"]"}, {"MUSTER", "%[frDBDataSetReportSQL1.\"ORT\"]%"}};
    f.prepare();
    ASSERT_FALSE(f.runner.calls.empty());
    EXPECT_EQ(f.runner.calls.front().second.value("MUSTER"), QVariant(QStringLiteral("%Binn%")));
    // A bare expression keeps the field's type, here int.
    EXPECT_EQ(f.runner.calls.front().second.value("KEY").typeId(), QMetaType::Int);
}

TEST(ReportQuery, ParameterComputedByTheScriptGetsItsValueBeforeRowsPrint)
{
    QueryLayout f;
    // The script evaluates [2 + 1] to 3 for every master row, so even Binn lists the minerals of
    // key 3.
    f.layout->queries.front().parameters = {{"KEY", "[2 + 1]"}};
    PascalScriptHost script;
    ReportEngine engine(f.sources, &script);
    engine.setQueryRunner(&f.runner);
    const QStringList texts = engine.prepare(*f.layout).texts(0);
    // Only the first three texts, since the other localities repeat the same minerals.
    EXPECT_EQ(texts.mid(0, 3), (QStringList{"Binn", "- Sartorit", "- Baumhauerit"}));
    ASSERT_FALSE(f.runner.calls.empty());
    EXPECT_EQ(f.runner.calls.back().second.value("KEY").toInt(), 3);
}

TEST(ReportQuery, FaultsNameTheQuery)
{
    // Each case changes a fresh layout and says whether a runner is attached; expected lists parts
    // that the message must contain.
    struct Case {
        const char *what;
        std::function<void(QueryLayout &)> change;
        bool withRunner;
        QStringList expected; // parts of the message
    };
    const std::vector<Case> cases{
        {"failing SQL", [](QueryLayout &f) { f.layout->queries.front().sql = "select kaputt"; }, true,
         {"qryMinerale", "Token unknown"}},
        {"no runner", [](QueryLayout &) {}, false, {"qryMinerale", "keine Datenbankverbindung"}},
        {"parameter reads an unbound source",
         [](QueryLayout &f) { f.layout->queries.front().parameters.front().expression = "[qryFehlt.\"X\"]"; }, true,
         {"qryFehlt"}},
        {"parameter reads the query itself",
         [](QueryLayout &f) { f.layout->queries.front().parameters.front().expression = "[qryMinerale.\"MINNAME\"]"; },
         true, {"qryMinerale", "selbst"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QueryLayout f;
        c.change(f);
        ReportEngine engine(f.sources);
        if (c.withRunner)
            engine.setQueryRunner(&f.runner);
        try {
            // The error must arrive as ReportError; a bare runtime_error from the runner would
            // escape this catch and fail the test.
            engine.prepare(*f.layout);
            ADD_FAILURE() << "no error";
        } catch (const ReportError &e) {
            const QString message = QString::fromUtf8(e.what());
            for (const auto &part : c.expected)
                EXPECT_TRUE(message.contains(part)) << message.toStdString();
        }
    }
}

TEST(ReportQuery, LayoutKeepsItsQueriesThroughSaveLoadAndClone)
{
    QueryLayout f;
    // A name with a space, multi-line SQL with quotes and XML special characters, and one
    // parameter that is plain text.
    f.layout->queries.push_back({"qry Zwei", "select * from T where A = :A and B = :B\n  -- „Bemerkung“ <&>",
                                 {{"A", "[frDBDataSetReportSQL1.\"FO_KEY\"]"}, {"B", "O'Brien"}}});
    f.layout->queries.push_back({"qryLeer", "", {}});
    // Compressed and uncompressed saves must both give back equal queries.
    for (bool compress : {false, true})
        EXPECT_EQ(loadLayout(saveLayout(*f.layout, compress))->queries, f.layout->queries);
    EXPECT_EQ(f.layout->clone()->queries, f.layout->queries);
    // Lookup by name ignores case: "QRY ZWEI" finds the second query.
    EXPECT_EQ(f.layout->query("QRY ZWEI"), &f.layout->queries[1]);
    EXPECT_EQ(f.layout->query("qryFehlt"), nullptr);

    const QByteArray older = "<?xml version=\"1.0\"?><StufariumReport version=\"1\" name=\"Alt\"><Page name=\"Page1\"/>"
                             "</StufariumReport>";
    // A layout with no query elements loads with an empty list.
    EXPECT_TRUE(loadLayout(older)->queries.empty());
    const QByteArray nameless = "<StufariumReport version=\"1\"><Query><Sql>select 1</Sql></Query></StufariumReport>";
    // A query without a name is rejected while loading.
    EXPECT_THROW(loadLayout(nameless), ReportError);
}

TEST(ReportQuery, AParameterCanTakeTheUsersAnswerFromADialog)
{
    // The dialog asks for the locality's key; the query lists that locality's minerals.
    class AnswerThree : public DialogHost {
    public:
        // Answers the dialog by setting Edit1 to "3" and returning true, as if confirmed.
        bool show(DialogPage &page) override
        {
            page.control("Edit1")->text = "3";
            return true;
        }
    } answer;
    QueryLayout f;
    DialogPage ask;
    ask.name = "DialogPage1";
    DialogControl edit;
    edit.kind = DialogControl::Kind::Edit;
    edit.name = "Edit1";
    // The default "1" would list Binn's minerals if the answer were ignored.
    edit.text = "1";
    ask.controls.push_back(edit);
    f.layout->dialogs.push_back(ask);
    f.layout->queries.front().parameters = {{"KEY", "[Edit1.Text]"}};
    Band &list = *firstPage(*f.layout).band("DetailData1");
    // The detail band becomes a master band and the localities band, first in the list, is
    // removed, so only the query's rows print.
    list.kind = BandKind::MasterData;
    firstPage(*f.layout).bands.erase(firstPage(*f.layout).bands.begin()); // only the query's rows

    PascalScriptHost script;
    ReportEngine engine(f.sources, &script, &answer);
    engine.setQueryRunner(&f.runner);
    EXPECT_EQ(engine.prepare(*f.layout).texts(0), (QStringList{"- Sartorit", "- Baumhauerit"}));
    ASSERT_FALSE(f.runner.calls.empty());
    // The edit's text reaches the query as the string "3".
    EXPECT_EQ(f.runner.calls.back().second.value("KEY").toString(), "3");
}
