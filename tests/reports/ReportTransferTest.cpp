#include "core/MainData.h"
#include "core/schema/Schema.h"
#include "platform/packet/DataPacket.h"
#include "platform/packet/ReportExchange.h"
#include "reports/ReportTransfer.h"
#include "tests/support/TestDatabase.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
class ReportTransfer : public ::testing::Test {
protected:
    void SetUp() override
    {
        data.Connect(testsupport::freshDatabase(folder, schema::kCurrentVersion).database);
        for (int b = 0; b < 256; ++b)
            layout.append(static_cast<char>(b));
        data.qryIB.setSql("insert into TREPORT (REPORTID, REPORTVERSION, REPORTNAME, SQL1, SQL2, REPORT, KATEGORY, "
                          "VIS_IN_FUNDORT, VIS_1) values (7, :v, :name, :sql1, :sql2, :layout, :cat, 1, NULL)");
        data.qryIB.setParam("v", QVariant());
        data.qryIB.setParam("name", QStringLiteral("Fundortblatt – Kanton Wallis"));
        data.qryIB.setParam("sql1", QStringLiteral("select * from TFUNDORT where FO_KEY = :AFO_KEY"));
        data.qryIB.setParam("sql2", QStringLiteral("select * from THAUPTMINERAL"));
        data.qryIB.setParam("layout", layout);
        data.qryIB.setParam("cat", QStringLiteral("Fundorte"));
        data.qryIB.execute();
        data.Commit();
        data.tBericht.open();
        ASSERT_TRUE(data.tBericht.locate("REPORTID", 7));
    }

    int reportCount()
    {
        data.RunQry("select count(*) from TREPORT");
        data.qry.fetch();
        return data.qry.value(0).toInt();
    }

    testsupport::TempFolder folder;
    TMainDataModule data;
    QByteArray layout;
};
}

TEST_F(ReportTransfer, ExportAndImportKeepTheReport)
{
    const QString file = folder.file("bericht.hvrex");
    ExportReport(data.tBericht, file);
    const packet::ReportExchangeRecord record = packet::readReportExchangeFile(file);
    EXPECT_FALSE(record.reportVersion.has_value()) << "a null version stays null";
    EXPECT_EQ(record.report, layout);
    EXPECT_EQ(record.flags[0], 1);
    EXPECT_EQ(record.flags[10], 0) << "a null flag is exported as 0";

    const int first = ImportReport(data, file);
    const int second = ImportReport(data, file);
    EXPECT_EQ(first, 8);
    EXPECT_EQ(second, 9) << "importing twice gives two reports";
    EXPECT_EQ(data.tBericht.value("REPORTID").toInt(), 9) << "the new report is the current row";

    data.RunQry("select REPORTVERSION, REPORTNAME, SQL1, SQL3, REPORT, KATEGORY, VIS_IN_FUNDORT, VIS_1 from TREPORT where REPORTID = 8");
    ASSERT_TRUE(data.qry.fetch());
    EXPECT_TRUE(data.qry.value(0).isNull());
    EXPECT_EQ(data.qry.value(1).toString(), QStringLiteral("Fundortblatt – Kanton Wallis"));
    EXPECT_EQ(data.qry.value(2).toString(), QStringLiteral("select * from TFUNDORT where FO_KEY = :AFO_KEY"));
    EXPECT_TRUE(data.qry.value(3).isNull());
    EXPECT_EQ(data.qry.value(4).toByteArray(), layout) << "the layout byte for byte";
    EXPECT_EQ(data.qry.value(5).toString(), QStringLiteral("Fundorte"));
    EXPECT_EQ(data.qry.value(6).toInt(), 1);
    EXPECT_EQ(data.qry.value(7).toInt(), 0);
}

TEST_F(ReportTransfer, ExportIncludesUnsavedEditsAndTwoExportsAreAlike)
{
    data.tBericht.setValue("REPORTNAME", QStringLiteral("Neu benannt"));
    data.tBericht.setValue("REPORTVERSION", 3);
    ExportReport(data.tBericht, folder.file("a.hvrex"));
    ExportReport(data.tBericht, folder.file("b.hvrex"));
    EXPECT_EQ(testsupport::readFile(folder.file("a.hvrex")), testsupport::readFile(folder.file("b.hvrex")));
    const auto record = packet::readReportExchangeFile(folder.file("a.hvrex"));
    EXPECT_EQ(record.reportName, QStringLiteral("Neu benannt"));
    EXPECT_EQ(record.reportVersion, 3);
}

TEST_F(ReportTransfer, ABrokenFileStoresNothing)
{
    QByteArray good = packet::writeReportExchange(packet::readReportExchangeFile([&] {
        ExportReport(data.tBericht, folder.file("good.hvrex"));
        return folder.file("good.hvrex");
    }()));
    folder.write("cut.hvrex", good.left(good.size() / 2));
    folder.write("text.hvrex", "Dies ist kein Bericht.");
    for (const char *name : {"cut.hvrex", "text.hvrex", "missing.hvrex"}) {
        try {
            ImportReport(data, folder.file(name));
            ADD_FAILURE() << name;
        } catch (const packet::PacketError &e) {
            EXPECT_FALSE(QString::fromUtf8(e.what()).isEmpty());
        }
        EXPECT_EQ(reportCount(), 1) << name;
        EXPECT_EQ(data.tBericht.state(), fb::DataSet::State::Browse);
    }
}
