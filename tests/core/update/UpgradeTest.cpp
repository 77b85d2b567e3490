// A base-schema database full of data brought to version 5: the schema must equal that of a database
// made at version 5 directly, and no row or blob may change, also when a run stops part-way and the
// update is started again.

#include "UpdateTestSupport.h"
#include "core/schema/Schema.h"
#include "platform/script/Errors.h"
#include "platform/script/Interpreter.h"

#include <QFile>

using namespace updatetest;

namespace {

// TSAMMLUNG_ITEM gets five of its columns dropped and added again by UPDATE_3_4, so they stand at
// the end of the table instead of their place in a new database; the program reads columns by name.
const QStringList kReorderedTables = {QStringLiteral("TSAMMLUNG_ITEM")};

// Every row and column that existed before is unchanged; columns added by the update are empty.
void expectRowsKept(const Snapshot &before, const Snapshot &after)
{
    for (auto table = before.begin(); table != before.end(); ++table) {
        const Rows &old = table.value();
        const Rows now = after.value(table.key());
        ASSERT_EQ(now.size(), old.size()) << table.key().toStdString();
        for (qsizetype r = 0; r < old.size(); ++r) {
            for (auto column = now[r].begin(); column != now[r].end(); ++column) {
                const QString where = table.key() + QLatin1Char('.') + column.key() + QStringLiteral(" row %1").arg(r);
                if (old[r].contains(column.key()))
                    EXPECT_EQ(column.value(), old[r].value(column.key())) << where.toStdString();
                else
                    EXPECT_TRUE(column.value().isNull()) << where.toStdString();
            }
        }
    }
}

class Upgrade : public UpdateFixture {
protected:
    int recordedVersion() { return single(QStringLiteral("select DB_VERSION from T_GLOBAL where ID = 1")).toInt(); }
};

TEST_F(Upgrade, BaseDatabaseEndsLikeANewVersionFiveDatabaseWithEveryRowKept)
{
    open(schema::kBaseVersion);
    fillEveryTable(data.MinDB);
    const Snapshot before = snapshot(data.MinDB);
    ASSERT_EQ(before.value("TSAMMLUNG_ITEM").size(), 3);

    auto update = runner();
    update->ReadVersion();
    ASSERT_TRUE(update->RunUpdates());
    data.MinDB.reconnect();

    fb::Connection direct;
    direct.open(testsupport::freshDatabase(folder, schema::kCurrentVersion, QStringLiteral("direct.fdb")));
    EXPECT_EQ(describeSchema(data.MinDB, kReorderedTables), describeSchema(direct, kReorderedTables));
    expectRowsKept(before, snapshot(data.MinDB));
    EXPECT_EQ(recordedVersion(), 5);
}

// UPDATE_3_4 moves the values of five columns through a holding table. A process that ends part-way
// keeps what was committed and loses the rest, so stopping right after each commit of the script
// reaches every state a killed run can leave behind.
class StoppedUpgrade : public Upgrade {
protected:
    std::unique_ptr<TDBUpdate> runnerOn(TMainDataModule &module)
    {
        auto update = std::make_unique<TDBUpdate>(module);
        update->MakeProgressView = [this] { return std::unique_ptr<UpdateProgress>(std::make_unique<RecordingProgress>(progress)); };
        update->ReadVersion();
        return update;
    }

    // A filled base database brought to version 3, and the statements of UPDATE_3_4 (counted from 1)
    // that come right after one of its commits.
    void prepareVersionThree()
    {
        open(schema::kBaseVersion);
        fillEveryTable(data.MinDB);
        before = snapshot(data.MinDB);
        auto update = runnerOn(data);
        update->BeforeScriptRun = [](script::Interpreter &in) {
            if (in.scriptName() == QLatin1String("update_3_4"))
                in.stop();
        };
        EXPECT_THROW(update->RunUpdates(), script::ScriptAborted);
        ASSERT_EQ(TDBUpdate(data).ReadVersion(), 3);
        data.MinDB.close();
        MainDataModule = nullptr;

        TMainDataModule module;
        module.Connect(copyOfVersionThree(QStringLiteral("count.fdb")));
        auto full = runnerOn(module);
        int count = 0;
        bool afterCommit = false;
        full->BeforeScriptRun = [&](script::Interpreter &in) {
            if (in.scriptName() != QLatin1String("update_3_4")) {
                in.debugger().setLineHook({});
                return;
            }
            const QStringList lines = in.source().split(u'\n');
            in.debugger().setLineHook([&, lines](int line) {
                ++count;
                if (afterCommit)
                    stopsAfterCommits << count;
                afterCommit = lines.value(line - 1).contains(QLatin1String("CommitRetaining"));
            });
        };
        ASSERT_TRUE(full->RunUpdates());
    }

    QString copyOfVersionThree(const QString &name)
    {
        const QString copy = folder.file(name);
        EXPECT_TRUE(QFile::copy(params.database, copy));
        return copy;
    }

    void stopAndRerun(int stopAt)
    {
        SCOPED_TRACE(stopAt);
        TMainDataModule module;
        module.Connect(copyOfVersionThree(QStringLiteral("stop%1.fdb").arg(stopAt)));
        MainDataModule = &module;
        {
            auto update = runnerOn(module);
            int count = 0;
            update->BeforeScriptRun = [&count, stopAt](script::Interpreter &in) {
                in.debugger().setLineHook([&count, stopAt, &in](int) {
                    if (++count == stopAt)
                        in.stop();
                });
            };
            EXPECT_THROW(update->RunUpdates(), script::ScriptAborted);
        }
        module.MinDB.reconnect(); // what was not committed is lost, as with a killed process
        EXPECT_TRUE(runnerOn(module)->RunUpdates());
        module.MinDB.reconnect();
        EXPECT_EQ(TDBUpdate(module).ReadVersion(), 5);
        expectRowsKept(before, snapshot(module.MinDB));
        EXPECT_FALSE(module.MinDB.tableExists("TSAMMLUNG_ITEM_MASSE")) << "the holding table is gone";
        MainDataModule = nullptr;
    }

    Snapshot before;
    QList<int> stopsAfterCommits;
};

TEST_F(StoppedUpgrade, RunStoppedAfterAnyCommitOfTheColumnMoveLosesNoValueWhenRunAgain)
{
    prepareVersionThree();
    // Saving the values, dropping, adding, writing back, dropping the holding table, the version.
    ASSERT_EQ(stopsAfterCommits.size(), 7);
    for (int stopAt : stopsAfterCommits)
        stopAndRerun(stopAt);
}

} // namespace
