#pragma once
// Shared by the update tests: a data module on a fresh database, a progress display that records,
// and a database filled with rows in every table, for checking that an update loses nothing.

#include "core/MainData.h"
#include "core/update/uDBUpdate.h"
#include "platform/ui/MessageBoxes.h"
#include "tests/support/TestDatabase.h"

#include <QMap>
#include <QStringList>
#include <QVariant>
#include <gtest/gtest.h>

namespace updatetest {

// What a run showed: the action texts in order, the maximum and the bar's position.
struct ProgressLog {
    QStringList actions;
    int maximum = -1;
    int position = 0;
    bool open = false;
};

class RecordingProgress : public UpdateProgress {
public:
    explicit RecordingProgress(ProgressLog &log) : log_(log) { log_.open = true; }
    ~RecordingProgress() override { log_.open = false; }
    void SetActionText(const QString &text) override { log_.actions << text; }
    void SetMaximum(int maximum) override { log_.maximum = maximum; }
    void MoveProgBar(int steps) override { log_.position += steps; }

private:
    ProgressLog &log_;
};

// A data module connected to a fresh database of the given version, installed as MainDataModule.
class UpdateFixture : public ::testing::Test {
protected:
    void open(int version)
    {
        params = testsupport::freshDatabase(folder, version);
        data.Connect(params.database);
        MainDataModule = &data;
    }
    void TearDown() override { MainDataModule = nullptr; }

    // A runner that reports to `progress` instead of a window.
    std::unique_ptr<TDBUpdate> runner()
    {
        auto update = std::make_unique<TDBUpdate>(data);
        update->MakeProgressView = [this] { return std::unique_ptr<UpdateProgress>(std::make_unique<RecordingProgress>(progress)); };
        return update;
    }
    void exec(const QString &sql)
    {
        data.RunQry(sql);
        data.Commit();
    }
    QVariant single(const QString &sql)
    {
        data.RunQry(sql);
        const QVariant v = data.qry.fetch() ? data.qry.value(0) : QVariant();
        data.qry.close();
        return v;
    }

    testsupport::TempFolder folder;
    fb::ConnectParams params;
    TMainDataModule data;
    ui::RecordedMessages messages;
    ProgressLog progress;
};

// Every row of every table, by table, each row as column -> value, in key order.
using Rows = QList<QMap<QString, QVariant>>;
using Snapshot = QMap<QString, Rows>;

// Fills every table with a few rows: text with umlauts and Windows-1252 characters, NULLs, text and
// binary blobs, fractional numbers in the columns that change their domain.
void fillEveryTable(fb::Connection &db);
Snapshot snapshot(fb::Connection &db);

// Tables, columns, domains and constraints as the system tables describe them, one line each.
QStringList describeSchema(fb::Connection &db, const QStringList &unorderedTables);

} // namespace updatetest
