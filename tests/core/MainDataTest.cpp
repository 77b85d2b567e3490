/*
 * Tests the main data module against a newly created database. It checks how NewKey chooses the
 * first and the following keys of each table, and that a commit leaves open cursors where they
 * were. It also checks that the report lists keep only flagged reports, that keyed detail datasets
 * open empty, and that a shared dataset stores empty text as NULL. Fixture tests connect in SetUp
 * to a database at the current schema version inside a temporary folder. The demo database test
 * builds and connects its own database instead.
 */
#include "core/MainData.h"
#include "platform/image/JpegDecoder.h"
#include "platform/image/Thumbnail.h"
#include "core/schema/Schema.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {
class MainDataTest : public ::testing::Test {
protected:
    void SetUp() override { data.Connect(testsupport::freshDatabase(folder, schema::kCurrentVersion).database); }
    // Declared before data, so the folder is built first and destroyed last, after the module has
    // let go of the database inside it.
    testsupport::TempFolder folder;
    TMainDataModule data;
};
}

TEST_F(MainDataTest, FirstKeyIsZeroOrOneByTable)
{
    // One table with its key column and the key NewKey must give while the fresh table is still
    // empty.
    struct Case { const char *table; const char *key; int first; };
    // The first nine tables start their keys at 0 and the last five at 1; for example, an empty
    // TSAMMLUNG gets 1 while an empty TFUNDORT gets 0.
    const Case cases[] = {
        {"THAUPTMINERAL", "MinKey", 0}, {"TFUNDORT", "FO_Key", 0}, {"TPIC", "PICKEY", 0}, {"T_FO_MIN_LINK", "ID", 0},
        {"ADRESSEN", "ADRESSNUMMER", 0}, {"ADRESSTYP", "ADRESSTYPID", 0}, {"ADRESSTYPLINK", "ADRESSTYPLINKID", 0},
        {"ADRESSENFILTER", "FILTERID", 0}, {"TREPORT", "REPORTID", 0},
        {"TSAMMLUNG", "SAMMLUNGKEY", 1}, {"TSAMMLUNG_ITEM", "SAMMLUNG_ITEM_KEY", 1}, {"TBERICHTCAT", "ID", 1},
        {"T_GLOSSAR", "ID", 1}, {"T_HELP", "ID", 1},
    };
    // Streaming the table name into the failure names the table that broke.
    for (const Case &c : cases)
        EXPECT_EQ(data.NewKey(c.table, c.key), c.first) << c.table;
}

TEST_F(MainDataTest, ConsecutiveInsertsGetConsecutiveKeys)
{
    // T_GLOSSAR starts at 1, so three rounds of asking, inserting and committing must give 1, 2
    // and 3 in turn.
    for (int expected : {1, 2, 3}) {
        const int key = data.NewKey("T_GLOSSAR", "ID");
        EXPECT_EQ(key, expected);
        data.qryIB.setSql("insert into T_GLOSSAR (ID, CAPTION) values (:id, :caption)");
        data.qryIB.setParam("id", key);
        data.qryIB.setParam("caption", QStringLiteral("Eintrag %1").arg(key));
        data.qryIB.execute();
        // Each row is committed before the next NewKey call reads the table again.
        data.Commit();
    }
    // After a row with key 41 in an otherwise empty table, the next key is 42, one past the
    // highest key present.
    data.RunQry("insert into THAUPTMINERAL (MINKEY, HMINNAME) values (41, 'Quarz')");
    data.Commit();
    EXPECT_EQ(data.NewKey("THAUPTMINERAL", "MinKey"), 42);
}

TEST_F(MainDataTest, ACommitKeepsOpenDatasetsPositioned)
{
    data.RunQry("insert into TPICCAT (PICCATID, CAPTION) values (1, 'Stufe')");
    data.RunQry("insert into TPICCAT (PICCATID, CAPTION) values (2, 'Kristall')");
    data.Commit();
    // A separate statement on MinDB, opened before the update, holds a cursor that the later
    // Commit must neither close nor rewind.
    fb::Statement list(data.MinDB, "select CAPTION from TPICCAT order by PICCATID");
    list.execute();
    ASSERT_TRUE(list.fetch());
    data.RunQry("update TPICCAT set CAPTION = 'Fundort' where PICCATID = 1");
    data.Commit();
    // The row read before the update still shows its old caption after the commit, and the cursor
    // still reaches the second row.
    EXPECT_EQ(list.value(0).toString(), QStringLiteral("Stufe"));
    ASSERT_TRUE(list.fetch());
    EXPECT_EQ(list.value(0).toString(), QStringLiteral("Kristall"));
}

TEST_F(MainDataTest, NewKeyTakesOnlyNames)
{
    // Text that is not a plain name must be refused with invalid_argument before any SQL is built
    // from it.
    EXPECT_THROW(data.NewKey("TFUNDORT; drop table TFUNDORT", "FO_KEY"), std::invalid_argument);
}

TEST_F(MainDataTest, ReportListsHoldOnlyReportsWhoseFlagIsOne)
{
    // Four reports with the flags 1, 0, NULL and 1, so only ids 0 and 3 carry a flag of one; the
    // same value goes into VIS_IN_FUNDORT and VIS_1.
    for (const auto &[id, flag] : std::vector<std::pair<int, QVariant>>{{0, 1}, {1, 0}, {2, QVariant()}, {3, 1}}) {
        data.qryIB.setSql("insert into TREPORT (REPORTID, REPORTNAME, VIS_IN_FUNDORT, VIS_1) values (:id, :name, :flag, :flag)");
        data.qryIB.setParam("id", id);
        data.qryIB.setParam("name", QStringLiteral("Bericht %1").arg(id));
        data.qryIB.setParam("flag", flag);
        data.qryIB.execute();
    }
    data.Commit();
    // The lookups are reopened before the report lists are opened, so the lists read the newly
    // committed rows.
    data.ReopenLookups();
    data.OpenReportLists();
    for (fb::DataSet *list : {&data.qryRep_Fo, &data.qryRep_SammlungItem}) {
        list->fetchAll();
        ASSERT_EQ(list->rowCount(), 2) << list->name().toStdString();
        // Each filtered list must keep exactly 28 fields.
        EXPECT_EQ(list->fieldCount(), 28);
    }
    data.qryRep_Min.fetchAll();
    // No row set the flag this list filters on, so it stays empty, while tBericht below holds all
    // four reports unfiltered.
    EXPECT_EQ(data.qryRep_Min.rowCount(), 0);
    EXPECT_EQ(data.tBericht.rowCount(), 4);
}

TEST_F(MainDataTest, KeyedDetailDatasetsOpenEmptyForAMissingKey)
{
    // A category and a picture key that match no row must still open the datasets, only empty.
    data.tBilder.setParam("PicCatID", 99);
    data.tBilder.open();
    EXPECT_TRUE(data.tBilder.isEmpty());
    data.tBild.setParam("PicKey", 12345);
    data.tBild.open();
    EXPECT_TRUE(data.tBild.isEmpty());
}

TEST_F(MainDataTest, SharedDatasetsWriteTheirRows)
{
    data.tStufarium.open();
    data.tStufarium.append();
    // THAUPTMINERAL is empty, so the new key is 0, which is why the check below reads MINKEY = 0.
    data.tStufarium.setValue("MINKEY", data.NewKey("THAUPTMINERAL", "MinKey"));
    data.tStufarium.setValue("HMINNAME", QStringLiteral("Anatas"));
    data.tStufarium.setValue("FARBE", QString());
    data.tStufarium.post();
    data.Commit();
    data.RunQry("select HMINNAME, FARBE, MUTIERT_AM from THAUPTMINERAL where MINKEY = 0");
    ASSERT_TRUE(data.qry.fetch());
    EXPECT_EQ(data.qry.value(0).toString(), QStringLiteral("Anatas"));
    // The empty QString given to FARBE must reach the table as NULL; MUTIERT_AM is selected but
    // not checked.
    EXPECT_TRUE(data.qry.value(1).isNull()) << "empty text is stored as NULL";
}

#include "core/DemoDatabase.h"

// Builds the demo database in its own folder and connects a separate module to it, without the
// fixture's schema.
TEST(DemoDatabase, HoldsRealMineralsAndLocalitiesOfEveryCanton)
{
    testsupport::TempFolder folder;
    fb::ConnectParams params;
    params.database = folder.file("demo.fdb");
    params.password = kDatabasePassword;
    CreateDemoDatabase(params);
    TMainDataModule data;
    data.Connect(params.database);
    // Runs a query and returns the first column of its first row as an integer.
    auto count = [&](const char *sql) {
        data.RunQry(sql);
        data.qry.fetch();
        return data.qry.value(0).toInt();
    };
    EXPECT_GE(count("select count(*) from THAUPTMINERAL"), 150);
    EXPECT_GE(count("select count(*) from TFUNDORT"), 60);
    // Exactly 26 distinct values of FO_KANTON must occur among the localities.
    EXPECT_EQ(count("select count(distinct FO_KANTON) from TFUNDORT"), 26);
    EXPECT_GT(count("select count(*) from T_FO_MIN_LINK"), 60);
    // Every link must point to an existing mineral.
    EXPECT_EQ(count("select count(*) from T_FO_MIN_LINK l where not exists (select 1 from THAUPTMINERAL m where m.MINKEY = l.MIN_KEY)"), 0);
    EXPECT_GT(count("select count(*) from TKARTE"), 0);
    EXPECT_GT(count("select count(*) from TPICCAT"), 0);
    data.RunQry("select HMINNAME, FORMEL from THAUPTMINERAL where HMINNAME = 'Quarz'");
    ASSERT_TRUE(data.qry.fetch());
    EXPECT_EQ(data.qry.value(1).toString(), QStringLiteral("SiO2"));
    data.RunQry("select FO_KANTON from TFUNDORT where FO_FUNDORT starting with 'Lengenbach'");
    ASSERT_TRUE(data.qry.fetch());
    EXPECT_EQ(data.qry.value(0).toString(), QStringLiteral("VS"));
    // Optics and solubility of the common minerals, and the links of the localities.
    EXPECT_GE(count("select count(*) from T_OPTIK_MIN"), 30);
    EXPECT_GE(count("select count(*) from T_LOESLICHKEIT_MIN"), 30);
    EXPECT_GE(count("select count(*) from TFUNDORT where LINK1 starting with 'https://' and LINK1CAPTION is not null"), 20);
    data.RunQry("select o.DOPPELBRECHUNG, l.SALZSAEURE1 from T_OPTIK_MIN o join T_LOESLICHKEIT_MIN l on l.MINKEY = o.MINKEY "
                "join THAUPTMINERAL m on m.MINKEY = o.MINKEY where m.HMINNAME = 'Calcit'");
    ASSERT_TRUE(data.qry.fetch());
    // The Calcit row joined across optics and solubility gives 0.172 for DOPPELBRECHUNG and "ja"
    // for SALZSAEURE1.
    EXPECT_DOUBLE_EQ(data.qry.value(0).toDouble(), 0.172);
    EXPECT_EQ(data.qry.value(1).toString(), QStringLiteral("ja"));
    // Drawn pictures: crystal forms of minerals under "Stufarium", places of localities under
    // "Fundorte", large enough to look at, each with the thumbnail made from its own bytes.
    EXPECT_EQ(count("select count(*) from T_MIN_PIC_LINK l join TPIC p on p.PICKEY = l.PIC_KEY join TPICCAT c on "
                    "c.PICCATID = p.PICCATID where c.CAPTION = 'Stufarium'"),
              32);
    EXPECT_EQ(count("select count(*) from T_FO_PIC_LINK l join TPIC p on p.PICKEY = l.PIC_KEY join TPICCAT c on "
                    "c.PICCATID = p.PICCATID where c.CAPTION = 'Fundorte'"),
              20);
    // Takes the first picture named Quarz… or Bergkristall…, then checks that its stored thumbnail
    // equals the one made from its content, that it links to Bergkristall, and that it is at least
    // 1600 by 1200 pixels.
    data.RunQry("select p.PIC_CONTENT, p.PIC_THUMB, m.HMINNAME from TPIC p join T_MIN_PIC_LINK l on l.PIC_KEY = p.PICKEY "
                "join THAUPTMINERAL m on m.MINKEY = l.MIN_KEY where p.PIC_NAME starting with 'Quarz' or p.PIC_NAME starting with 'Bergkristall'");
    ASSERT_TRUE(data.qry.fetch());
    const QByteArray content = data.qry.value(0).toByteArray();
    EXPECT_EQ(data.qry.value(1).toByteArray(), image::makeThumbnail(content));
    EXPECT_EQ(data.qry.value(2).toString(), QStringLiteral("Bergkristall"));
    const QSize size = image::JpegDecoder(content).size();
    EXPECT_GE(size.width(), 1600);
    EXPECT_GE(size.height(), 1200);
}

#include "core/DataSetSource.h"

TEST_F(MainDataTest, ReportsReadEveryRowWithoutMovingTheWindowsRow)
{
    // PSQL variables look like parameters, so the block runs without parameter parsing.
    data.MinDB.executeImmediate("execute block as declare i integer = 0; begin while (i < 250) do begin "
                                "insert into TFUNDORT (FO_KEY, FO_FUNDORT) values (:i, 'Ort ' || lpad(:i, 3, '0')); "
                                "i = i + 1; end end");
    data.Commit();
    data.tFundort.open();
    // The window's row is set to 3 before a report source walks the same dataset.
    data.tFundort.setCurrentRow(3);
    DataSetSource source(data.tFundort);
    const int name = source.fieldNames().indexOf("FO_FUNDORT");
    ASSERT_GE(name, 0);
    int rows = 0;
    QString last;
    // The source is walked from first until eof; all 250 rows must be read.
    for (source.first(); !source.eof(); source.next()) {
        last = source.value(name).toString();
        ++rows;
    }
    EXPECT_EQ(rows, 250);
    // The last row comes from i = 249; lpad pads the number to three digits, so i = 7 becomes "Ort
    // 007".
    EXPECT_EQ(last, QStringLiteral("Ort 249"));
    // Walking the source must leave the dataset's current row at 3.
    EXPECT_EQ(data.tFundort.currentRow(), 3);
}
