#pragma once
// A fresh database with the data module and the engine in place, as the windows find them after
// start-up; messages are recorded and questions answered from a queue.

#include "core/Engine.h"
#include "core/MainData.h"
#include "core/schema/Schema.h"
#include "platform/ui/MessageBoxes.h"
#include "tests/support/TestDatabase.h"

#include <QCoreApplication>
#include <QSettings>
#include <gtest/gtest.h>

class WindowFixture : public ::testing::Test {
protected:
    WindowFixture()
    {
        // Window placement and column widths go to this test's folder, not to the user's settings.
        QCoreApplication::setOrganizationName(QStringLiteral("StufariumTest"));
        QCoreApplication::setApplicationName(QStringLiteral("WindowTest"));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        data.Connect(testsupport::freshDatabase(folder, schema::kCurrentVersion).database);
        MainDataModule = &data;
        Engine = &engine;
        engine.InitCloseQuestion();
    }
    ~WindowFixture() override
    {
        Engine = nullptr;
        MainDataModule = nullptr;
    }

    void exec(const QString &sql)
    {
        data.RunQry(sql);
        data.Commit();
    }
    QVariant scalar(const QString &sql)
    {
        fb::Statement statement(data.MinDB, sql);
        statement.execute();
        return statement.fetch() ? statement.value(0) : QVariant();
    }
    int count(const QString &sql) { return scalar(sql).toInt(); }

    testsupport::TempFolder folder;
    TMainDataModule data;
    TEngine engine{folder.file(QStringLiteral("stufarium.ini"))};
    ui::RecordedMessages messages;
};
