#pragma once
// A fresh, empty database in a temporary folder, attached through the embedded engine.

#include "platform/fb/Connection.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

class FbTestDatabase : public ::testing::Test {
protected:
    void SetUp() override
    {
        params.database = folder.file(QStringLiteral("test.fdb"));
        params.password = QStringLiteral("masterkey");
        fb::Connection::createDatabase(params);
        db.open(params);
    }

    testsupport::TempFolder folder;
    fb::ConnectParams params;
    fb::Connection db;
};
