// stufarium-cli upgrade as a separate process: a run killed part-way and started again ends at
// version 5 with every row kept.

#include "UpdateTestSupport.h"
#include "core/schema/Schema.h"

#include <QProcess>

using namespace updatetest;

namespace {

struct Outcome {
    int exitCode = -1;
    QStringList lines;
};

// Runs the command; with killAfterStep > 0 the process is killed as soon as it reports that step.
Outcome upgrade(const QString &database, int killAfterStep = 0)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels); // progress and messages go to stderr
    process.start(QStringLiteral(STUFARIUM_CLI), {QStringLiteral("upgrade"), database});
    EXPECT_TRUE(process.waitForStarted());
    Outcome outcome;
    const QString killLine = QStringLiteral("Schritt %1/").arg(killAfterStep);
    while (process.state() != QProcess::NotRunning || process.canReadLine()) {
        if (!process.canReadLine() && !process.waitForReadyRead(30000) && !process.canReadLine())
            break;
        while (process.canReadLine()) {
            const QString line = QString::fromUtf8(process.readLine()).trimmed();
            outcome.lines << line;
            if (killAfterStep > 0 && line.startsWith(killLine)) {
                process.kill();
                process.waitForFinished();
                return outcome;
            }
        }
    }
    process.waitForFinished();
    outcome.lines << QString::fromUtf8(process.readAll()).split(u'\n', Qt::SkipEmptyParts);
    outcome.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return outcome;
}

class UpgradeCommand : public ::testing::Test {
protected:
    fb::ConnectParams filledBaseDatabase(const QString &name, Snapshot &before)
    {
        const fb::ConnectParams params = testsupport::freshDatabase(folder, schema::kBaseVersion, name);
        fb::Connection db;
        db.open(params);
        fillEveryTable(db);
        before = snapshot(db);
        return params;
    }
    int version(const fb::ConnectParams &params)
    {
        fb::Connection db;
        db.open(params);
        fb::Statement q(db, QStringLiteral("select DB_VERSION from T_GLOBAL where ID = 1"));
        q.execute();
        return q.fetch() ? q.value(0).toInt() : -1;
    }
    testsupport::TempFolder folder;
};

TEST_F(UpgradeCommand, KilledPartWayAndRunAgainEndsAtVersionFiveWithNoRowLost)
{
    for (int killAfter : {1, 8, 12}) {
        SCOPED_TRACE(killAfter);
        Snapshot before;
        const fb::ConnectParams params = filledBaseDatabase(QStringLiteral("kill%1.fdb").arg(killAfter), before);
        const Outcome killed = upgrade(params.database, killAfter);
        ASSERT_FALSE(killed.lines.isEmpty());
        ASSERT_TRUE(killed.lines.last().startsWith(QStringLiteral("Schritt %1/16").arg(killAfter))) << killed.lines.join('\n').toStdString();

        const Outcome again = upgrade(params.database);
        EXPECT_EQ(again.exitCode, 0) << again.lines.join('\n').toStdString();
        EXPECT_EQ(again.lines.value(again.lines.size() - 1), "Die Datenbank hat nun Version 5.");
        EXPECT_EQ(version(params), 5);
        fb::Connection db;
        db.open(params);
        const Snapshot after = snapshot(db);
        for (auto table = before.begin(); table != before.end(); ++table) {
            const Rows now = after.value(table.key());
            ASSERT_EQ(now.size(), table.value().size()) << table.key().toStdString();
            for (qsizetype r = 0; r < now.size(); ++r)
                for (auto column = table.value()[r].begin(); column != table.value()[r].end(); ++column)
                    EXPECT_EQ(now[r].value(column.key()), column.value()) << (table.key() + '.' + column.key()).toStdString();
        }
    }
}

TEST_F(UpgradeCommand, ReportsEveryStepAndLeavesACurrentDatabaseAlone)
{
    const fb::ConnectParams params = testsupport::freshDatabase(folder, schema::kBaseVersion);
    const Outcome first = upgrade(params.database);
    EXPECT_EQ(first.exitCode, 0);
    EXPECT_TRUE(first.lines.contains("Berechne Dauer..."));
    EXPECT_TRUE(first.lines.contains("Schritt 16/16")) << first.lines.join('\n').toStdString();
    const Outcome second = upgrade(params.database);
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_EQ(second.lines.filter("Version").value(0), "Die Datenbank hat bereits Version 5.");
    EXPECT_FALSE(second.lines.contains("Berechne Dauer..."));
}

TEST_F(UpgradeCommand, RefusesANewerDatabaseWithoutChangingIt)
{
    const fb::ConnectParams params = testsupport::freshDatabase(folder, schema::kCurrentVersion);
    {
        fb::Connection db;
        db.open(params);
        db.executeImmediate(QStringLiteral("update T_GLOBAL set DB_VERSION = 6"));
        db.commitRetaining();
    }
    const Outcome outcome = upgrade(params.database);
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.lines.value(outcome.lines.size() - 1), QString::fromUtf8(kCannotStart));
    EXPECT_FALSE(outcome.lines.contains("Berechne Dauer..."));
    EXPECT_EQ(version(params), 6);
}

} // namespace
