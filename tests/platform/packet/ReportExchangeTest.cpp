#include "platform/packet/DataPacketReader.h"
#include "platform/packet/DataPacketWriter.h"
#include "platform/packet/ReportExchange.h"

#include "tests/platform/packet/PacketTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

using namespace packet;
using packettest::Bytes;
using packettest::handBuiltReportFile;
using packettest::knownRecord;

namespace {

QString errorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const PacketError &e) {
        return QString::fromUtf8(e.what());
    }
    return QStringLiteral("(kein Fehler)");
}

ReportExchangeRecord allNullRecord()
{
    return {};
}

} // namespace

TEST(ReportExchange, ReadsAHandBuiltFile)
{
    EXPECT_EQ(readReportExchange(handBuiltReportFile()), knownRecord());
}

TEST(ReportExchange, WritesTheFileByteForByte)
{
    const QByteArray written = writeReportExchange(knownRecord());
    const QByteArray expected = handBuiltReportFile();
    ASSERT_EQ(written.size(), expected.size());
    for (qsizetype i = 0; i < written.size(); ++i)
        ASSERT_EQ(quint8(written[i]), quint8(expected[i])) << "first difference at byte " << i;
}

TEST(ReportExchange, NullVersionAndNullTextsSurviveARoundTrip)
{
    ReportExchangeRecord record = knownRecord();
    record.reportVersion.reset();
    record.reportName.reset();
    record.sql1.reset();
    const ReportExchangeRecord read = readReportExchange(writeReportExchange(record));
    EXPECT_EQ(read, record);
    EXPECT_FALSE(read.reportVersion.has_value());
}

TEST(ReportExchange, RecordWithEveryValueNullIsWrittenWithFlagsZero)
{
    const ReportExchangeRecord read = readReportExchange(writeReportExchange(allNullRecord()));
    ReportExchangeRecord expected;
    expected.flags.fill(0);
    EXPECT_EQ(read, expected);
}

TEST(ReportExchange, EmptyTextIsReadAsNull)
{
    ReportExchangeRecord record = knownRecord();
    record.description = QString();
    record.sql2 = QStringLiteral("");
    const ReportExchangeRecord read = readReportExchange(writeReportExchange(record));
    EXPECT_FALSE(read.description.has_value());
    EXPECT_FALSE(read.sql2.has_value());

    // A file from elsewhere may carry a value of length 0 rather than a null.
    DataPacket content = readDataPacket(writeReportExchange(knownRecord()));
    content.rows[0].cells[2] = PacketCell::value(QByteArray());
    EXPECT_FALSE(readReportExchange(writeDataPacket(content)).description.has_value());
}

TEST(ReportExchange, EmptyLayoutStaysDistinctFromNull)
{
    ReportExchangeRecord record = knownRecord();
    record.report = QByteArray("");
    EXPECT_EQ(readReportExchange(writeReportExchange(record)).report, QByteArray(""));
    record.report.reset();
    EXPECT_EQ(readReportExchange(writeReportExchange(record)).report, std::nullopt);
}

TEST(ReportExchange, KeepsNullFlagsOfAForeignFileAsNull)
{
    DataPacket content = readDataPacket(writeReportExchange(knownRecord()));
    content.rows[0].cells[13] = PacketCell::nullValue();
    content.rows[0].cells[26] = PacketCell{false, true, {}};
    const ReportExchangeRecord read = readReportExchange(writeDataPacket(content));
    EXPECT_EQ(read.flags[0], std::nullopt);
    EXPECT_EQ(read.flags[13], std::nullopt);
    EXPECT_EQ(read.flagOrZero(0), 0);
}

// Files of other writers: state 4 or 0, with or without a CHANGE_LOG, columns in another order and
// names in another case, a deleted row before the report.
TEST(ReportExchange, ReadsFilesOfOtherWritersByColumnName)
{
    const DataPacket ours = readDataPacket(writeReportExchange(knownRecord()));
    for (const quint8 state : {RowState::Unchanged, RowState::Inserted}) {
        for (const bool withChangeLog : {false, true}) {
            SCOPED_TRACE(testing::Message() << "state " << int(state) << ", CHANGE_LOG " << withChangeLog);
            DataPacket other;
            other.attributes = 1;
            for (qsizetype i = ours.columns.size() - 1; i >= 0; --i) {
                PacketColumn column = ours.columns[i];
                column.name = i % 2 ? column.name.toLower() : column.name.toUpper();
                other.columns.append(column);
            }
            if (withChangeLog) {
                const QByteArray log = Bytes().u32(3).u32(1).u32(0).u32(4).bytes();
                other.properties.append({"CHANGE_LOG", {4, FieldType::UnsignedInteger | FieldType::Array}, log});
            }
            PacketRow deleted{RowState::Deleted, QList<PacketCell>(other.columns.size())};
            PacketRow row{state, {}};
            for (qsizetype i = ours.columns.size() - 1; i >= 0; --i)
                row.cells.append(ours.rows[0].cells[i]);
            other.rows = {deleted, row, deleted};
            EXPECT_EQ(readReportExchange(writeDataPacket(other)), knownRecord());
        }
    }
}

TEST(ReportExchange, AcceptsOtherIntegerWidthsAndFixedSizeTexts)
{
    DataPacket content = readDataPacket(writeReportExchange(knownRecord()));
    content.columns[0].layout = {2, FieldType::UnsignedInteger};
    content.rows[0].cells[0] = PacketCell::value(encodeInteger(40000, 2, false));
    content.columns[12].layout = {12, FieldType::Text};
    content.rows[0].cells[12] = PacketCell::value(QByteArray("Fundorte\0\0\0\0", 12));
    const ReportExchangeRecord read = readReportExchange(writeDataPacket(content));
    EXPECT_EQ(read.reportVersion, 40000);
    EXPECT_EQ(read.kategory, QStringLiteral("Fundorte"));
}

TEST(ReportExchange, RefusesFilesThatAreNoReportExport)
{
    const auto withColumn = [](qsizetype index, const PacketColumn &column) {
        DataPacket content = readDataPacket(writeReportExchange(knownRecord()));
        content.columns[index] = column;
        content.rows[0].cells[index] = PacketCell::nullValue();
        return writeDataPacket(content);
    };
    DataPacket noRows = readDataPacket(writeReportExchange(knownRecord()));
    noRows.rows.clear();
    DataPacket onlyDeleted = readDataPacket(writeReportExchange(knownRecord()));
    onlyDeleted.rows[0].state = RowState::Deleted;
    DataPacket hugeVersion = readDataPacket(writeReportExchange(knownRecord()));
    hugeVersion.columns[0].layout = {8, FieldType::SignedInteger};
    hugeVersion.rows[0].cells[0] = PacketCell::value(encodeInteger(qint64(1) << 40, 8, true));

    const struct {
        const char *what;
        QByteArray bytes;
        const char *message;
    } cases[] = {
        {"missing column", withColumn(5, {"SQL_3", {4, 0x4B}, 0, {}}), "die Spalte „SQL3“ fehlt"},
        {"text column of integer type", withColumn(1, {"REPORTNAME", {4, 0x01}, 0, {}}), "unerwarteten Typ 1"},
        {"flag column of text type", withColumn(20, {"VIS_IN_BOERSE", {1, 0x49}, 0, {}}), "„VIS_IN_BOERSE“ hat den"},
        {"layout as an array", withColumn(6, {"REPORT", {4, 0xCB}, 0, {}}), "„REPORT“ hat den unerwarteten Typ"},
        {"no row", writeDataPacket(noRows), "enthält keinen Bericht"},
        {"only a deleted row", writeDataPacket(onlyDeleted), "enthält keinen Bericht"},
        {"version beyond 32 bits", writeDataPacket(hugeVersion), "ausserhalb des gültigen Bereichs"},
        {"truncated", handBuiltReportFile().chopped(1), "unvollständig"},
        {"wrong magic", QByteArray("PK\x03\x04") + handBuiltReportFile().mid(4), "kein Datenpaket"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString message = errorOf([&] { readReportExchange(c.bytes); });
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.message))) << message.toStdString();
    }
}

TEST(ReportExchange, RefusesToWriteWhatTheFileCannotCarry)
{
    const struct {
        const char *what;
        std::function<void(ReportExchangeRecord &)> change;
        const char *message;
    } cases[] = {
        {"character outside Windows-1252", [](auto &r) { r.sql2 = QStringLiteral("-- Quarz → Calcit"); },
         "Die Spalte „SQL2“ enthält das Zeichen „→“"},
        {"name longer than 100", [](auto &r) { r.reportName = QString(101, u'x'); },
         "„REPORTNAME“ ist mit 101 Zeichen länger als die erlaubten 100"},
        {"title longer than 50", [](auto &r) { r.title = QString(51, u'ü'); }, "erlaubten 50"},
        {"2-byte flag out of range", [](auto &r) { r.flags[0] = 40000; }, "„VIS_IN_FUNDORT“ ist zu gross"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ReportExchangeRecord record = knownRecord();
        c.change(record);
        const QString message = errorOf([&] { writeReportExchange(record); });
        EXPECT_TRUE(message.contains(QString::fromUtf8(c.message))) << message.toStdString();
    }
    ReportExchangeRecord longest = knownRecord();
    longest.reportName = QString(100, u'ä');
    longest.description = QString(500, u'€');
    EXPECT_EQ(readReportExchange(writeReportExchange(longest)), longest);
}

TEST(ReportExchange, TwoExportsWriteTwoFilesOfOneRowEach)
{
    testsupport::TempFolder folder;
    ReportExchangeRecord second = knownRecord();
    second.reportName = QStringLiteral("Mineralien nach Klasse");
    second.report = QByteArray("<Report name=\"zwei\"/>");
    writeReportExchangeFile(folder.file("eins.hvrex"), knownRecord());
    writeReportExchangeFile(folder.file("zwei.hvrex"), second);

    EXPECT_EQ(readDataPacket(testsupport::readFile(folder.file("zwei.hvrex"))).rows.size(), 1);
    EXPECT_EQ(readReportExchangeFile(folder.file("zwei.hvrex")), second);
    EXPECT_EQ(readReportExchangeFile(folder.file("eins.hvrex")), knownRecord());
}

TEST(ReportExchange, FileErrorsAreReportedAndAnExistingFileIsReplacedWhole)
{
    testsupport::TempFolder folder;
    const QString missing = folder.file("fehlt.hvrex");
    EXPECT_TRUE(errorOf([&] { readReportExchangeFile(missing); }).contains("kann nicht geöffnet werden"));
    const QString noFolder = folder.file("kein/Ordner/bericht.hvrex");
    EXPECT_TRUE(errorOf([&] { writeReportExchangeFile(noFolder, knownRecord()); }).contains("kann nicht geschrieben"));

    // A failed export leaves the old file as it was; a successful one replaces it.
    folder.write("alt.hvrex", "alter Inhalt");
    ReportExchangeRecord bad = knownRecord();
    bad.author = QStringLiteral("日本");
    EXPECT_THROW(writeReportExchangeFile(folder.file("alt.hvrex"), bad), PacketError);
    EXPECT_EQ(testsupport::readFile(folder.file("alt.hvrex")), "alter Inhalt");
    writeReportExchangeFile(folder.file("alt.hvrex"), knownRecord());
    EXPECT_EQ(testsupport::readFile(folder.file("alt.hvrex")), handBuiltReportFile());
}
