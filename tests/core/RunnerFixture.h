#pragma once
// A fresh database with the data module and the engine as the report runner finds them: the
// localities Lengenbach (17) and Gotthard (18) and the mineral Quarz (5).

#include "core/Engine.h"
#include "core/MainData.h"
#include "core/schema/Schema.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

class RunnerFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        data.Connect(testsupport::freshDatabase(folder, schema::kCurrentVersion).database);
        MainDataModule = &data;
        data.RunQry("insert into TFUNDORT (FO_KEY, FO_FUNDORT) values (17, 'Lengenbach')");
        data.RunQry("insert into TFUNDORT (FO_KEY, FO_FUNDORT) values (18, 'Gotthard')");
        data.RunQry("insert into THAUPTMINERAL (MINKEY, HMINNAME) values (5, 'Quarz')");
        data.Commit();
    }
    void TearDown() override { MainDataModule = nullptr; }

    testsupport::TempFolder folder;
    TMainDataModule data;
    TEngine engine;
};
