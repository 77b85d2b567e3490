#include "core/Engine.h"
#include "core/MainData.h"
#include "core/schema/Schema.h"
#include "platform/report/LayoutFormat.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/designer/DataTree.h"
#include "platform/report/designer/DesignerActions.h"
#include "platform/report/designer/DesignerDocument.h"
#include "platform/report/designer/ReportDesigner.h"
#include "platform/ui/MessageBoxes.h"
#include "reports/DesignerSave.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
class DesignerSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        database = testsupport::freshDatabase(folder, schema::kCurrentVersion).database;
        data.Connect(database);
        MainDataModule = &data;
        data.RunQry("insert into TFUNDORT (FO_KEY, FO_FUNDORT) values (17, 'Lengenbach')");
        data.RunQry("insert into TREPORT (REPORTID, REPORTNAME, SQL1, KATEGORY) values "
                    "(4, 'Fundortblatt', 'select FO_KEY, FO_FUNDORT from TFUNDORT where FO_KEY = :AFO_KEY', 'Fundorte')");
        data.Commit();
        data.tFundort.open();
        data.tBericht.open();
        // The report window's edit hook: an edit while designing keeps it in browse mode.
        QObject::connect(&data.tBericht, &fb::DataSet::aboutToEdit, [this] { editsWhileDesigning.push_back(designing); });
    }
    void TearDown() override { MainDataModule = nullptr; }

    // The layout stored for report 4, read through a connection of its own: only committed data.
    QByteArray committedLayout()
    {
        TMainDataModule other;
        other.Connect(database);
        other.RunQry("select REPORT from TREPORT where REPORTID = 4");
        EXPECT_TRUE(other.qry.fetch());
        return other.qry.value(0).toByteArray();
    }

    // Runs `inside` with the designer once it is open, then closes it.
    void design(const std::function<void(report::ReportDesigner &)> &inside)
    {
        QTimer::singleShot(0, [&] {
            auto *designer = qobject_cast<report::ReportDesigner *>(QApplication::activeModalWidget());
            ASSERT_TRUE(designer);
            opened = true;
            inside(*designer);
            designer->reject();
        });
        EditReportLayout(data, engine, designing);
    }

    ui::RecordedMessages noDialogs; // no test waits for a real message box
    testsupport::TempFolder folder;
    QString database;
    TMainDataModule data;
    TEngine engine;
    bool designing = false;
    bool opened = false;
    std::vector<bool> editsWhileDesigning;
};
} // namespace

TEST_F(DesignerSave, WritesTheLayoutIntoTheReportAndCommits)
{
    auto layout = report::newReport();
    layout->name = QStringLiteral("Fundortblatt");
    const QByteArray bytes = report::saveLayout(*layout);
    SaveDesignedLayout(data, 4, bytes);
    EXPECT_EQ(committedLayout(), bytes);
    EXPECT_EQ(data.tBericht.state(), fb::DataSet::State::Browse);
    EXPECT_THROW(SaveDesignedLayout(data, 99, bytes), std::runtime_error) << "a report that is gone";
}

TEST_F(DesignerSave, TheDesignerSeesTheReportDataAndSavesIntoTheReport)
{
    ASSERT_TRUE(data.tFundort.locate("FO_KEY", 17));
    QStringList fields;
    design([&](report::ReportDesigner &designer) {
        EXPECT_TRUE(designing);
        EXPECT_EQ(designer.layout().name, QStringLiteral("Fundortblatt")) << "a new layout takes the report's name";
        fields = designer.findChild<report::designer::DataTree *>()->fieldsOf(QStringLiteral("frDBDataSetReportSQL1"));
        report::designer::addBand(designer.document(), report::BandKind::MasterData);
        EXPECT_TRUE(designer.save());
    });
    EXPECT_TRUE(opened);
    EXPECT_FALSE(designing);
    EXPECT_EQ(fields, (QStringList{QStringLiteral("FO_KEY"), QStringLiteral("FO_FUNDORT")}));
    EXPECT_EQ(editsWhileDesigning, std::vector<bool>{true});
    EXPECT_EQ(data.ReportSQL1.value("FO_FUNDORT").toString(), QStringLiteral("Lengenbach"));

    const auto stored = report::loadLayout(committedLayout());
    ASSERT_EQ(stored->pages.front()->bands.size(), 1u);
    EXPECT_EQ(stored->pages.front()->bands.front()->kind, report::BandKind::MasterData);

    // Opened again, the designer shows what was stored.
    design([&](report::ReportDesigner &designer) {
        EXPECT_EQ(designer.layout().pages.front()->bands.size(), 1u);
    });
}

TEST_F(DesignerSave, ThePreviewShowsTheDesignedLayoutWithTheReportData)
{
    ASSERT_TRUE(data.tFundort.locate("FO_KEY", 17));
    QStringList shown;
    engine.ShowPreview = [&](const report::PreparedReport &pages) { shown = pages.texts(0); };
    design([](report::ReportDesigner &designer) {
        auto &doc = designer.document();
        report::designer::addBand(doc, report::BandKind::MasterData);
        doc.change(QStringLiteral("Datenquelle"), [](report::Report &r, report::designer::Selection &) {
            r.pages.front()->bands.front()->dataSet = QStringLiteral("frDBDataSetReportSQL1");
        });
        report::designer::addFieldText(doc, QStringLiteral("frDBDataSetReportSQL1"), QStringLiteral("FO_FUNDORT"), 0, {0, 0}, 2.5);
        designer.preview();
        EXPECT_TRUE(designer.isModified()) << "a preview stores nothing";
    });
    EXPECT_EQ(shown, QStringList{QStringLiteral("Lengenbach")});
    EXPECT_EQ(noDialogs.questions.size(), 1) << "closing asked whether to save, and No was the answer";
    EXPECT_TRUE(committedLayout().isEmpty());
}

TEST_F(DesignerSave, AFailingReportSqlOpensNoDesigner)
{
    ui::RecordedMessages messages;
    data.RunQry("update TREPORT set SQL1 = 'select * from NO_SUCH_TABLE' where REPORTID = 4");
    data.Commit();
    EditReportLayout(data, engine, designing);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].startsWith(QStringLiteral("Fehler in Bericht-SQL1: \r\n")));
    EXPECT_FALSE(designing);
}

TEST_F(DesignerSave, AnEmptyListHasNoReportToDesign)
{
    ui::RecordedMessages messages;
    data.RunQry("delete from TREPORT");
    data.Commit();
    data.tBericht.reopen();
    EditReportLayout(data, engine, designing);
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Kein Bericht vorhanden")});
}

TEST_F(DesignerSave, AnUnreadableLayoutIsReplacedOnlyWhenTheUserAgrees)
{
    ui::RecordedMessages messages;
    const QByteArray foreign("<?xml version=\"1.0\"?><TfrxReport Version=\"4.9\"/>");
    SaveDesignedLayout(data, 4, foreign);
    EditReportLayout(data, engine, designing); // the question is answered No
    ASSERT_EQ(messages.questions.size(), 1);
    EXPECT_TRUE(messages.questions[0].startsWith(QStringLiteral("Das gespeicherte Berichtlayout kann nicht gelesen werden")));
    EXPECT_FALSE(opened);

    messages.answer(true);
    design([](report::ReportDesigner &designer) { EXPECT_EQ(designer.layout().pages.front()->bands.size(), 0u); });
    EXPECT_TRUE(opened);
    EXPECT_EQ(committedLayout(), foreign) << "nothing is replaced until the designer saves";
}
