#pragma once
// What every window benchmark starts with: an application that draws offscreen unless told
// otherwise, and a fresh database of the current version in a temporary folder with the data
// module and the engine on it.

#include "core/Engine.h"
#include "core/MainData.h"
#include "core/schema/Schema.h"
#include "platform/fb/Statement.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

class BenchApplication : public QApplication {
public:
    BenchApplication(int &argc, char **argv) : QApplication(offscreen(argc), argv)
    {
        setOrganizationName(QStringLiteral("StufariumBench"));
    }

private:
    static int &offscreen(int &argc)
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return argc;
    }
};

class BenchDatabase {
public:
    BenchDatabase() : engine(folder.filePath(QStringLiteral("stufarium.ini")))
    {
        params.database = folder.filePath(QStringLiteral("bench.fdb"));
        params.user = QString::fromLatin1(kDatabaseUser);
        params.password = QString::fromLatin1(kDatabasePassword);
        schema::createDatabase(params, schema::kCurrentVersion);
        MainDataModule = &data;
        Engine = &engine;
    }
    ~BenchDatabase()
    {
        Engine = nullptr;
        MainDataModule = nullptr;
    }
    // Connects the data module as start-up does (set the engine's user name before, if it matters).
    void connect()
    {
        data.Connect(params.database);
        engine.InitCloseQuestion();
    }

    QTemporaryDir folder;
    fb::ConnectParams params;
    TMainDataModule data;
    TEngine engine;
};

// The floor a window's list is measured against: the first rows of its statement fetched bare,
// every field read; milliseconds. param binds one parameter when named.
inline double bareFirstRows(fb::Connection &db, const QString &sql, int rows = 100, const QString &param = {},
                            const QVariant &value = {})
{
    QElapsedTimer timer;
    timer.start();
    fb::Statement select(db, sql);
    if (!param.isEmpty())
        select.setParam(param, value);
    select.execute();
    QVariant sink;
    for (int row = 0; row < rows && select.fetch(); ++row)
        for (int field = 0; field < select.fieldCount(); ++field)
            sink = select.valueOrBlobRef(field);
    select.close();
    return timer.nsecsElapsed() / 1e6;
}
