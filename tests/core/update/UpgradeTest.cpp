// A base-schema database full of data brought to version 5: the schema must equal that of a database
// made at version 5 directly, and no row or blob may change, also when a run stops part-way and the
// update is started again.

#include "UpdateTestSupport.h"
#include "core/schema/Schema.h"
#include "platform/script/Errors.h"
#include "platform/script/Interpreter.h"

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

// Stops the run before the given statement of the scripts, throws away what was not committed, as
// the end of the process would, and runs the update again.
class StoppedUpgrade : public Upgrade {
protected:
    // Statements executed in a whole run, and where each script starts among them.
    void measureFullRun()
    {
        open(schema::kBaseVersion);
        fillEveryTable(data.MinDB);
        TDBUpdate update(data);
        update.MakeProgressView = [this] { return std::unique_ptr<UpdateProgress>(std::make_unique<RecordingProgress>(progress)); };
        update.ReadVersion();
        update.BeforeScriptRun = [this](script::Interpreter &in) {
            scriptStarts << executed;
            in.debugger().setLineHook([this](int) { ++executed; });
        };
        ASSERT_TRUE(update.RunUpdates());
        data.MinDB.close();
        MainDataModule = nullptr;
    }

    void stopAndRerun(int stopAt)
    {
        SCOPED_TRACE(stopAt);
        TMainDataModule module;
        module.Connect(testsupport::freshDatabase(folder, schema::kBaseVersion, QStringLiteral("stop%1.fdb").arg(stopAt)).database);
        MainDataModule = &module;
        fillEveryTable(module.MinDB);
        const Snapshot before = snapshot(module.MinDB);
        const auto recording = [this] { return std::unique_ptr<UpdateProgress>(std::make_unique<RecordingProgress>(progress)); };
        {
            TDBUpdate update(module);
            update.MakeProgressView = recording;
            update.ReadVersion();
            int count = 0;
            update.BeforeScriptRun = [&count, stopAt](script::Interpreter &in) {
                in.debugger().setLineHook([&count, stopAt, &in](int) {
                    if (++count == stopAt)
                        in.stop();
                });
            };
            EXPECT_THROW(update.RunUpdates(), script::ScriptAborted);
        }
        module.MinDB.reconnect();
        TDBUpdate again(module);
        again.MakeProgressView = recording;
        again.ReadVersion();
        EXPECT_TRUE(again.RunUpdates());
        module.MinDB.reconnect();
        EXPECT_EQ(TDBUpdate(module).ReadVersion(), 5);
        expectRowsKept(before, snapshot(module.MinDB));
        EXPECT_FALSE(module.MinDB.tableExists("TSAMMLUNG_ITEM_MASSE")) << "the values' holding table is gone";
        MainDataModule = nullptr;
    }

    int executed = 0;
    QList<int> scriptStarts;
};

TEST_F(StoppedUpgrade, RunStoppedAnywhereEndsAtVersionFiveWithNoValueLostWhenRunAgain)
{
    measureFullRun();
    ASSERT_EQ(scriptStarts.size(), 5);
    // Every statement of UPDATE_3_4, which moves the values of five columns, and a few in the others.
    QList<int> stops;
    for (int s = scriptStarts[3] + 1; s <= scriptStarts[4]; ++s)
        stops << s;
    for (int script = 0; script < 5; ++script)
        if (script != 3) {
            const int end = script + 1 < 5 ? scriptStarts[script + 1] : executed;
            stops << scriptStarts[script] + 1 << (scriptStarts[script] + end) / 2 + 1 << end;
        }
    for (int stopAt : stops)
        stopAndRerun(stopAt);
}

} // namespace
