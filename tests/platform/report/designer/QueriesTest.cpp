#include "platform/report/QueryRunner.h"
#include "platform/report/ReportError.h"
#include "platform/report/designer/DataTree.h"
#include "platform/report/designer/DesignerActions.h"
#include "platform/report/designer/QueryDialogs.h"
#include "platform/report/designer/QueryEdits.h"
#include "tests/platform/report/designer/DesignerFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QTimer>
#include <QTreeWidget>

using namespace report;
using namespace report::designer;

namespace {

// Gives the fields named in "select A, B from ..." and fails for anything else.
class FieldsRunner : public QueryRunner {
public:
    std::unique_ptr<ReportDataSource> open(const QString &sql, const QVariantMap &) override
    {
        ++opened;
        if (!sql.startsWith(QLatin1String("select ")) || !sql.contains(QLatin1String(" from ")))
            throw std::runtime_error("Token unknown");
        const QString list = sql.mid(7, sql.indexOf(QLatin1String(" from ")) - 7);
        QStringList fields;
        for (const QString &f : list.split(u','))
            fields << f.trimmed();
        return std::make_unique<MemoryDataSource>(fields);
    }
    int opened = 0;
};

QStringList treeEntries(const QTreeWidget &tree)
{
    QStringList entries;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        const QTreeWidgetItem *top = tree.topLevelItem(i);
        QStringList fields;
        for (int c = 0; c < top->childCount(); ++c)
            fields << top->child(c)->text(0);
        entries << top->text(0) + u':' + fields.join(u',');
    }
    return entries;
}

const ReportQuery Minerals{"qryMinerale", "select MINNAME, FO_KEY from T_FO_MIN_LINK",
                           {{"KEY", "[frDBDataSetReportSQL1.\"FO_KEY\"]"}}};

} // namespace

class DesignerQueries : public DesignerTest {
protected:
    void SetUp() override
    {
        DesignerTest::SetUp();
        designer->setQueryRunner(&runner);
    }
    const QTreeWidget &tree() { return *designer->findChild<DataTree *>(); }
    FieldsRunner runner;
    const QStringList bound{"frDBDataSetReportSQL1", "frDBGlossar"};
};

TEST_F(DesignerQueries, AddingAQueryIsUndoableAndListsItsFieldsInTheDataTree)
{
    addQuery(doc(), Minerals, bound);
    EXPECT_EQ(doc().report().queries, std::vector<ReportQuery>{Minerals});
    EXPECT_EQ(treeEntries(tree()), (QStringList{"frDBDataSetReportSQL1:FO_FUNDORT,FO_KEY", "frDBGlossar:",
                                                "qryMinerale:MINNAME,FO_KEY"}));
    // A query field drags like a field of a bound source.
    const QTreeWidgetItem *field = tree().topLevelItem(2)->child(0);
    const std::unique_ptr<QMimeData> mime(fieldMimeData({field->parent()->text(0), field->text(0)}));
    EXPECT_EQ(mime->text(), "[qryMinerale.\"MINNAME\"]");
    // A data band can be bound to it.
    doc().select({0, 1, -1});
    auto *dataSet = designer->findChild<QComboBox *>("prop_dataSet");
    ASSERT_NE(dataSet, nullptr);
    EXPECT_GE(dataSet->findText("qryMinerale"), 0);

    doc().undoStack().undo();
    EXPECT_TRUE(doc().report().queries.empty());
    EXPECT_EQ(tree().topLevelItemCount(), 2);
    doc().undoStack().redo();
    EXPECT_EQ(doc().report().queries, std::vector<ReportQuery>{Minerals});

    ReportQuery changed = Minerals;
    changed.sql = "select kaputt";
    replaceQuery(doc(), 0, changed, bound);
    EXPECT_EQ(treeEntries(tree()).last(), "qryMinerale:") << "a query that does not run shows no fields";
    deleteQuery(doc(), 0);
    EXPECT_TRUE(doc().report().queries.empty());
    doc().undoStack().undo();
    EXPECT_EQ(doc().report().queries.front().sql, "select kaputt");
}

TEST_F(DesignerQueries, RefusesQueriesALayoutCouldNotUse)
{
    addQuery(doc(), Minerals, bound);
    const int steps = doc().undoStack().count();
    const auto with = [](auto change) {
        ReportQuery q{"qryNeu", "select A from T", {{"P", "1"}}};
        change(q);
        return q;
    };
    const std::vector<std::pair<const char *, ReportQuery>> refused{
        {"no name", with([](ReportQuery &q) { q.name = "  "; })},
        {"name of another query", with([](ReportQuery &q) { q.name = "QRYMINERALE"; })},
        {"name of a bound source", with([](ReportQuery &q) { q.name = "frdbglossar"; })},
        {"dot in the name", with([](ReportQuery &q) { q.name = "qry.Neu"; })},
        {"no SQL", with([](ReportQuery &q) { q.sql = "\n"; })},
        {"parameter without a name", with([](ReportQuery &q) { q.parameters.push_back({"", "2"}); })},
        {"parameter twice", with([](ReportQuery &q) { q.parameters.push_back({":p", "2"}); })},
    };
    for (const auto &[what, query] : refused) {
        SCOPED_TRACE(what);
        EXPECT_THROW(addQuery(doc(), query, bound), ReportError);
    }
    EXPECT_EQ(doc().undoStack().count(), steps);
    EXPECT_EQ(doc().report().queries.size(), 1u);
    // Its own name is no conflict when a query is changed; blanks and a leading colon go.
    replaceQuery(doc(), 0, with([](ReportQuery &q) { q.name = " qryMinerale "; q.parameters = {{" :KEY ", "3"}}; }),
                 bound);
    EXPECT_EQ(doc().report().queries.front().name, "qryMinerale");
    EXPECT_EQ(doc().report().queries.front().parameters.front().name, "KEY");
}

TEST_F(DesignerQueries, DialogsAddAQueryAndExplainARefusedEntry)
{
    QueriesDialog list(doc(), bound);
    int shown = 0;
    // Runs once the query dialog is open (twice: the refused entry opens it again).
    std::function<void()> answer = [&] {
        auto *dialog = qobject_cast<QueryDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        ++shown;
        ReportQuery q = Minerals;
        q.name = shown == 1 ? "frDBDataSetReportSQL1" : "qryMinerale";
        if (shown == 1) {
            EXPECT_EQ(dialog->query(), ReportQuery{}) << "a new query starts empty";
            dialog->addParameterRow(); // a blank row is dropped
        } else {
            EXPECT_EQ(dialog->query().name, "frDBDataSetReportSQL1") << "the refused entry is shown again";
        }
        dialog->setQuery(q);
        if (shown == 1)
            QTimer::singleShot(0, answer);
        dialog->accept();
    };
    QTimer::singleShot(0, answer);
    list.editQuery(-1);
    EXPECT_EQ(shown, 2);
    ASSERT_EQ(noDialogs.shown.size(), 1);
    EXPECT_TRUE(noDialogs.shown.front().contains("Datenquelle")) << noDialogs.shown.front().toStdString();
    EXPECT_EQ(doc().report().queries, std::vector<ReportQuery>{Minerals});
    EXPECT_EQ(list.findChild<QListWidget *>("queryList")->count(), 1);
    list.deleteQuery(0);
    EXPECT_EQ(list.findChild<QListWidget *>("queryList")->count(), 0);
}

TEST_F(DesignerQueries, QueriesMenuEntryIsThereAndTheTreeRunsEachQueryOnce)
{
    ASSERT_NE(action("queriesAction"), nullptr);
    addQuery(doc(), Minerals, bound);
    const int opened = runner.opened;
    addBand(doc(), BandKind::ReportSummary); // any further edit
    EXPECT_EQ(runner.opened, opened);
}
