// The version check and the runner: reading and creating T_GLOBAL, the passes over the scripts, the
// progress, the start-up question and the messages of scripts that fail.

#include "UpdateTestSupport.h"
#include "core/schema/Schema.h"
#include "platform/script/Errors.h"
#include "platform/script/Interpreter.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>

using namespace updatetest;

namespace {

const QString kQuestion = QString::fromUtf8(kUpdateQuestion);
const QString kNoStart = QString::fromUtf8(kCannotStart);

class DBUpdate : public UpdateFixture {
protected:
    void setVersion(int version) { exec(QStringLiteral("update T_GLOBAL set DB_VERSION = %1 where ID = 1").arg(version)); }
    int recordedVersion() { return single(QStringLiteral("select DB_VERSION from T_GLOBAL where ID = 1")).toInt(); }
};

TEST_F(DBUpdate, ReadVersionCreatesTheVersionTableWithRowOneAtVersionZero)
{
    open(schema::kBaseVersion);
    ASSERT_FALSE(data.MinDB.tableExists("T_GLOBAL"));
    TDBUpdate update(data);
    EXPECT_EQ(update.ReadVersion(), 0);
    EXPECT_EQ(update.DbVersion, 0);
    EXPECT_FALSE(update.IsCurrent());
    EXPECT_EQ(single("select count(*) from T_GLOBAL").toInt(), 1);
    EXPECT_EQ(single("select ID || ':' || DB_VERSION from T_GLOBAL").toString(), "1:0");
    EXPECT_EQ(single("select count(*) from RDB$RELATION_CONSTRAINTS where RDB$CONSTRAINT_NAME = 'PK_T_GLOBAL' "
                     "and RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'").toInt(), 1);
}

TEST_F(DBUpdate, ReadVersionTakesMissingRowAndNullAsZero)
{
    open(schema::kCurrentVersion);
    TDBUpdate update(data);
    EXPECT_TRUE(update.IsCurrent());
    setVersion(3);
    EXPECT_EQ(update.ReadVersion(), 3);
    exec("update T_GLOBAL set DB_VERSION = null");
    EXPECT_EQ(update.ReadVersion(), 0);
    exec("update T_GLOBAL set ID = 2");
    EXPECT_EQ(update.ReadVersion(), 0);
    EXPECT_EQ(single("select count(*) from T_GLOBAL").toInt(), 1) << "no second row is made";
}

TEST_F(DBUpdate, RunFromTheBaseSchemaCountsSixteenStepsAndEndsAtVersionFive)
{
    open(schema::kBaseVersion);
    auto update = runner();
    update->ReadVersion();
    EXPECT_TRUE(update->RunUpdates());
    EXPECT_EQ(recordedVersion(), 5);
    EXPECT_EQ(progress.maximum, 16);
    // UPDATE_2_3 finds D_FLOAT made already and skips its first step; the step still counts.
    EXPECT_EQ(progress.position, 16) << "the bar ends full";
    EXPECT_FALSE(progress.open) << "the window closes at the end";
    const QStringList expected = {
        "Berechne Dauer...",
        "Erhöhe Version auf 1",
        "Passe Felder in T_SAMMLUNG_ITEM an...", "Erhöhe Version auf 2",
        "Passe Felder in T_SAMMLUNG_ITEM an...", "Erhöhe Version auf 3",
        "Lösche Felder in T_SAMMLUNG_ITEM an...", "Erstelle Felder in T_SAMMLUNG_ITEM an...", "Erhöhe Version auf 4",
        "Erstelle Domain D_DATE...", "Erstelle Felder in TFUNDORT...", "Anpassen von Feld Radioaktivität...",
        "Erstellen von Feld Mutiert_am in THauptmineral..", "Erhöhe Version auf 5",
    };
    EXPECT_EQ(progress.actions, expected);
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
}

TEST_F(DBUpdate, RunFromVersionThreeRunsTheLastTwoScriptsOnly)
{
    open(schema::kBaseVersion);
    // A version-3 database: D_FLOAT exists and the version is recorded.
    TDBUpdate(data).ReadVersion();
    exec("CREATE DOMAIN D_FLOAT AS DOUBLE PRECISION");
    setVersion(3);
    auto update = runner();
    update->ReadVersion();
    EXPECT_TRUE(update->RunUpdates());
    EXPECT_EQ(progress.maximum, 8);
    EXPECT_EQ(progress.position, 8);
    EXPECT_EQ(progress.actions.value(1), "Lösche Felder in T_SAMMLUNG_ITEM an...");
    EXPECT_EQ(recordedVersion(), 5);
}

TEST_F(DBUpdate, WithoutVersionRowEveryStartRunsAllScriptsAgainAndTheFailedStepsSayWhy)
{
    open(schema::kBaseVersion);
    TDBUpdate(data).ReadVersion();
    exec("delete from T_GLOBAL");
    for (int run = 0; run < 2; ++run) {
        progress = {};
        auto update = runner();
        EXPECT_EQ(update->ReadVersion(), 0);
        EXPECT_TRUE(update->RunUpdates());
        EXPECT_EQ(progress.position, progress.maximum) << "skipped and failed steps count too";
    }
    EXPECT_EQ(single("select count(*) from T_GLOBAL").toInt(), 0);
    // The second run finds the columns of UPDATE_4_5 made already; its guarded steps report that
    // (giving RADIOAKTIV its domain again succeeds).
    ASSERT_EQ(messages.shown.size(), 2) << messages.shown.join('\n').toStdString();
    EXPECT_EQ(messages.shown[0], "Fehler beim Erstellen der Felder in TFUNDORT!");
    EXPECT_TRUE(messages.shown[1].startsWith("Fehler beim Erstellen des Feldes MUTIERT_AM in THAUPTMINERAL!\r\n"));
}

TEST_F(DBUpdate, CurrentOrNewerVersionRunsNoScript)
{
    open(schema::kCurrentVersion);
    for (int version : {5, 6}) {
        setVersion(version);
        progress = {};
        auto update = runner();
        update->ReadVersion();
        EXPECT_TRUE(update->RunUpdates());
        EXPECT_EQ(progress.maximum, 0);
        EXPECT_EQ(progress.position, 0);
        EXPECT_EQ(recordedVersion(), version);
    }
}

TEST_F(DBUpdate, StartUpCheckAsksOnlyWhenNotCurrent)
{
    open(schema::kCurrentVersion);
    EXPECT_TRUE(CheckDatabaseSchema(data));
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(DBUpdate, StartUpCheckRefusedLeavesTheDatabaseAsItWas)
{
    open(schema::kBaseVersion);
    messages.answer(false);
    EXPECT_FALSE(CheckDatabaseSchema(data));
    EXPECT_EQ(messages.shown, QStringList({kQuestion, kNoStart}));
    EXPECT_EQ(recordedVersion(), 0);
    EXPECT_EQ(data.MinDB.tableColumns("TFUNDORT").size(), 15u);
}

TEST_F(DBUpdate, StartUpCheckEndsOnANewerVersionWithoutAskingOrChanging)
{
    open(schema::kCurrentVersion);
    setVersion(6);
    messages.answer(true);
    EXPECT_FALSE(CheckDatabaseSchema(data));
    EXPECT_TRUE(messages.questions.isEmpty());
    EXPECT_EQ(messages.shown, QStringList({kNoStart}));
    EXPECT_EQ(recordedVersion(), 6);
}

TEST_F(DBUpdate, StartUpCheckUpdatesOnYes)
{
    open(schema::kBaseVersion);
    messages.answer(true);
    EXPECT_TRUE(CheckDatabaseSchema(data));
    EXPECT_EQ(messages.shown, QStringList({kQuestion}));
    EXPECT_EQ(recordedVersion(), 5);
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_EQ(dynamic_cast<TfrmDBUpdateSplash *>(w), nullptr) << "the update window is gone after the run";
}

TEST_F(DBUpdate, UpdateWindowShowsEachScriptsProgressWhileTheRunLasts)
{
    open(schema::kBaseVersion);
    TDBUpdate update(data);
    update.ReadVersion();
    QStringList seen;
    update.BeforeScriptRun = [&](script::Interpreter &in) {
        auto *window = dynamic_cast<TfrmDBUpdateSplash *>(update.UpdateWindow.get());
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        seen << QStringLiteral("%1 %2/%3 %4").arg(in.scriptName()).arg(window->progBar->value()).arg(window->progBar->maximum())
                    .arg(window->lblActionText->text());
    };
    EXPECT_TRUE(update.RunUpdates());
    EXPECT_EQ(seen, QStringList({"update_0_1 0/16 Berechne Dauer...", "update_1_2 1/16 Erhöhe Version auf 1",
                                 "update_2_3 6/16 Erhöhe Version auf 2", "update_3_4 8/16 Erhöhe Version auf 3",
                                 "update_4_5 11/16 Erhöhe Version auf 4"}));
    EXPECT_EQ(update.UpdateWindow, nullptr);
}

TEST(DBUpdateSplash, ShowsTheActionAndMovesTheBarWithinItsMaximum)
{
    TfrmDBUpdateSplash window;
    window.show();
    EXPECT_EQ(window.size(), QSize(361, 137));
    EXPECT_EQ(window.progBar->value(), 0);
    window.SetActionText("Erhöhe Version auf 1");
    window.SetMaximum(3);
    window.MoveProgBar(2);
    EXPECT_EQ(window.lblActionText->text(), "Erhöhe Version auf 1");
    EXPECT_EQ(window.progBar->value(), 2);
    window.MoveProgBar(5);
    EXPECT_EQ(window.progBar->value(), 3);
    QStringList texts;
    for (QLabel *l : window.findChildren<QLabel *>())
        texts << l->text();
    EXPECT_TRUE(texts.contains("Datenbankupdate wird durchgeführt"));
    EXPECT_TRUE(texts.contains("Bitte warten..."));
}

// Scripts replaced by test scripts, to reach the runner's failure paths.
class DBUpdateScripts : public DBUpdate {
protected:
    void SetUp() override
    {
        open(schema::kCurrentVersion);
        setVersion(3);
    }
    std::unique_ptr<TDBUpdate> runnerWith(const QString &script34, const QString &script45)
    {
        auto update = runner();
        update->ScriptText = [=](const QString &name) { return name == "update_3_4" ? script34 : script45; };
        update->ReadVersion();
        return update;
    }
    static QString versionScript(int version, const QString &extra = {})
    {
        return QStringLiteral("var Q : TpFIBQuery;\n"
                              "function getMaxSteps : Integer; begin Result := 2; end;\n"
                              "begin\n"
                              "  Q := TpFIBQuery.Create(nil); Q.Database := fbDataBase; Q.Transaction := fbTransaction;\n"
                              "%2\n"
                              "  Q.SQL.Text := 'update T_GLOBAL set DB_VERSION = %1 where ID = 1'; Q.ExecQuery;\n"
                              "  fbTransaction.CommitRetaining; MoveProgBar(1);\n"
                              "end.")
            .arg(version)
            .arg(extra);
    }
};

TEST_F(DBUpdateScripts, ScriptThatDoesNotCompileInTheCountingPassStopsBeforeAnyRun)
{
    auto update = runnerWith(versionScript(4), "begin Unbekannt; end.");
    EXPECT_FALSE(update->RunUpdates());
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].startsWith("Fehler in Sctript\r\nupdate_4_5")) << messages.shown[0].toStdString();
    EXPECT_EQ(recordedVersion(), 3) << "UPDATE_3_4 did not run either";
    EXPECT_FALSE(progress.open);
}

TEST_F(DBUpdateScripts, ScriptWithoutGetMaxStepsAddsNoStepsButRuns)
{
    auto update = runnerWith("begin MoveProgBar(1); end.", versionScript(5));
    EXPECT_TRUE(update->RunUpdates());
    EXPECT_EQ(messages.shown, QStringList({"GetMaxSteps Funktion wurde nicht gefunden... (update_3_4)"}));
    EXPECT_EQ(progress.maximum, 2);
    EXPECT_EQ(progress.position, 2);
    EXPECT_EQ(recordedVersion(), 5);
}

TEST_F(DBUpdateScripts, FailingStatementOutsideAHandlerLeavesTheRunAndKeepsWhatWasCommitted)
{
    auto update = runnerWith(versionScript(4), versionScript(5, "  Q.SQL.Text := 'select * from KEINE_TABELLE'; Q.ExecQuery;"));
    try {
        update->RunUpdates();
        FAIL() << "no error";
    } catch (const script::RuntimeError &e) {
        EXPECT_EQ(e.scriptName(), "update_4_5");
        EXPECT_TRUE(e.message().contains("KEINE_TABELLE")) << e.message().toStdString();
    }
    EXPECT_FALSE(progress.open) << "the window closes on the way out";
    EXPECT_EQ(recordedVersion(), 4);
}

TEST_F(DBUpdateScripts, ScriptsSeeTheirOwnDebugAndProceduresBeforeTheSharedOnes)
{
    auto update = runnerWith(versionScript(4, "  if not debug then UpdateActionText('eigene Prozedur');"), versionScript(5, "  Reconnect();"));
    EXPECT_TRUE(update->RunUpdates());
    EXPECT_TRUE(progress.actions.contains("eigene Prozedur"));
    EXPECT_EQ(recordedVersion(), 5);
}

} // namespace
