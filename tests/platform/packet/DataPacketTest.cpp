#include "platform/packet/DataPacketReader.h"
#include "platform/packet/DataPacketWriter.h"

#include "tests/platform/packet/PacketTestSupport.h"

#include <gtest/gtest.h>

using namespace packet;
using packettest::Bytes;

namespace {

// A packet exercising every kind of value: fixed, varying with 1-, 2- and 4-byte prefixes, an array
// column, column and packet properties, and cells that are null, unchanged or both.
DataPacket mixedPacket()
{
    DataPacket p;
    p.majorVersion = 2;
    p.minorVersion = 3;
    p.columns = {
        {"ID", {4, FieldType::SignedInteger}, 0, {}},
        {"Name", {1, FieldType::Text | FieldType::Varying}, 0, {PacketProperty::unsigned16("WIDTH", 40)}},
        {"Note", {2, FieldType::Text | FieldType::Varying}, 0, {}},
        {"Blob", {4, FieldType::Bytes | FieldType::Varying}, 0, {}},
        {"Codes", {2, FieldType::UnsignedInteger | FieldType::Array}, 0, {}},
    };
    QByteArray changeLog = encodeInteger(3, 4, false) + encodeInteger(1, 4, false) + encodeInteger(0, 4, false) +
                           encodeInteger(4, 4, false);
    p.properties = {{"CHANGE_LOG", {4, FieldType::UnsignedInteger | FieldType::Array}, changeLog},
                    PacketProperty::varying("LABEL", 1, FieldType::Text, "Sammlung")};
    const QByteArray codes = encodeInteger(2, 4, false) + encodeInteger(7, 2, false) + encodeInteger(65535, 2, false);
    p.rows = {
        {RowState::Inserted,
         {PacketCell::value(encodeInteger(-5, 4, true)), PacketCell::value("Quarz"),
          PacketCell::value(QByteArray(300, 'n')),
          PacketCell::value(QByteArray("\0\x01\xFF", 3)), PacketCell::value(codes)}},
        {RowState::Modified,
         {PacketCell::value(encodeInteger(6, 4, true)), PacketCell::nullValue(), PacketCell{false, true, {}},
          PacketCell{true, true, {}}, PacketCell::value(encodeInteger(0, 4, false))}},
    };
    return p;
}

QByteArray validPacketBytes()
{
    return writeDataPacket(mixedPacket());
}

void expectSamePackets(const DataPacket &read, const DataPacket &written)
{
    EXPECT_EQ(read.majorVersion, written.majorVersion);
    EXPECT_EQ(read.minorVersion, written.minorVersion);
    EXPECT_EQ(read.attributes, written.attributes | kDataOffsetFilled);
    ASSERT_EQ(read.columns.size(), written.columns.size());
    for (qsizetype i = 0; i < read.columns.size(); ++i) {
        EXPECT_EQ(read.columns[i].name, written.columns[i].name);
        EXPECT_EQ(read.columns[i].layout.width, written.columns[i].layout.width);
        EXPECT_EQ(read.columns[i].layout.type, written.columns[i].layout.type);
        ASSERT_EQ(read.columns[i].properties.size(), written.columns[i].properties.size());
        for (qsizetype k = 0; k < read.columns[i].properties.size(); ++k)
            EXPECT_EQ(read.columns[i].properties[k].bytes, written.columns[i].properties[k].bytes);
    }
    ASSERT_EQ(read.properties.size(), written.properties.size());
    for (qsizetype k = 0; k < read.properties.size(); ++k) {
        EXPECT_EQ(read.properties[k].name, written.properties[k].name);
        EXPECT_EQ(read.properties[k].bytes, written.properties[k].bytes);
    }
    ASSERT_EQ(read.rows.size(), written.rows.size());
    for (qsizetype r = 0; r < read.rows.size(); ++r) {
        EXPECT_EQ(read.rows[r].state, written.rows[r].state);
        ASSERT_EQ(read.rows[r].cells.size(), written.rows[r].cells.size());
        for (qsizetype j = 0; j < read.rows[r].cells.size(); ++j) {
            const PacketCell &got = read.rows[r].cells[j];
            const PacketCell &want = written.rows[r].cells[j];
            EXPECT_EQ(got.null, want.null) << "row " << r << " column " << j;
            EXPECT_EQ(got.unchanged, want.unchanged) << "row " << r << " column " << j;
            if (want.hasValue()) {
                EXPECT_EQ(got.bytes, want.bytes) << "row " << r << " column " << j;
            }
        }
    }
}

void expectPacketError(const QByteArray &bytes, const char *fragment)
{
    try {
        readDataPacket(bytes);
        ADD_FAILURE() << "no error; expected one containing \"" << fragment << '"';
    } catch (const PacketError &e) {
        EXPECT_NE(QString::fromUtf8(e.what()).indexOf(QString::fromUtf8(fragment)), -1) << e.what();
    }
}

QByteArray patched(QByteArray bytes, qsizetype at, const QByteArray &with)
{
    return bytes.replace(at, with.size(), with);
}

} // namespace

TEST(DataPacket, WritesAndReadsEveryKindOfValue)
{
    expectSamePackets(readDataPacket(validPacketBytes()), mixedPacket());
}

TEST(DataPacket, IntegersAreLittleEndianAndRangeChecked)
{
    EXPECT_EQ(encodeInteger(0x0102, 2, false), QByteArray("\x02\x01", 2));
    EXPECT_EQ(encodeInteger(-2, 4, true), QByteArray("\xFE\xFF\xFF\xFF", 4));
    EXPECT_EQ(decodeSignedInteger(QByteArray("\xFE\xFF", 2)), -2);
    EXPECT_EQ(decodeUnsignedInteger(QByteArray("\xFE\xFF", 2)), 65534u);
    EXPECT_THROW(encodeInteger(32768, 2, true), PacketError);
    EXPECT_THROW(encodeInteger(-1, 4, false), PacketError);
    EXPECT_THROW(encodeInteger(1, 3, true), PacketError);
}

TEST(DataPacket, ReadsRowsAfterThePropertiesWhenTheDataOffsetIsNotFilled)
{
    QByteArray bytes = validPacketBytes();
    bytes = patched(bytes, 18, Bytes().u32(1).u16(0).bytes());
    const DataPacket read = readDataPacket(bytes);
    ASSERT_EQ(read.rows.size(), 2);
    EXPECT_EQ(read.rows[0].cells[1].bytes, "Quarz");
}

TEST(DataPacket, FollowsTheDataOffsetAndTheHeaderSize)
{
    // A header of 28 bytes and 3 spare bytes before the rows: both offsets are taken from the file.
    const QByteArray original = validPacketBytes();
    const quint16 dataOffset = quint16(decodeUnsignedInteger(original.mid(22, 2)));
    QByteArray bytes = original.left(24) + QByteArray(4, 'x') + original.mid(24, dataOffset - 24) +
                       QByteArray(3, 'y') + original.mid(dataOffset);
    bytes = patched(bytes, 8, Bytes().u32(28).bytes());
    bytes = patched(bytes, 22, Bytes().u16(dataOffset + 7).bytes());
    expectSamePackets(readDataPacket(bytes), mixedPacket());
}

TEST(DataPacket, StopsAtTheHeaderRowCount)
{
    QByteArray bytes = validPacketBytes();
    bytes = patched(bytes, 14, Bytes().u32(1).bytes());
    EXPECT_EQ(readDataPacket(bytes).rows.size(), 1);
}

TEST(DataPacket, ReaderHandsOutRowsOneByOneAndIgnoresDamageItDoesNotReach)
{
    const QByteArray bytes = validPacketBytes();
    DataPacketReader reader(bytes.left(bytes.size() - 3));
    EXPECT_TRUE(reader.nextRow().has_value());
    EXPECT_THROW(reader.nextRow(), PacketError);
}

TEST(DataPacket, RefusesWhatIsNotAPacketOfThisForm)
{
    const QByteArray valid = validPacketBytes();
    const struct {
        const char *what;
        QByteArray bytes;
        const char *message;
    } cases[] = {
        {"empty", QByteArray(), "kein Datenpaket"},
        {"wrong magic", patched(valid, 0, "\x97\x19\xE0\xBD"), "kein Datenpaket"},
        {"text file", QByteArray("REPORTNAME=Fundorte\r\nSQL1=select 1\r\n"), "kein Datenpaket"},
        {"major version 4", patched(valid, 4, Bytes().u16(4).bytes()), "Version 4.3"},
        {"minor version 4", patched(valid, 6, Bytes().u16(4).bytes()), "Version 2.4"},
        {"header size below 24", patched(valid, 8, Bytes().u32(12).bytes()), "Dateikopfs"},
        {"header size past the end", patched(valid, 8, Bytes().u32(0x7FFFFFFF).bytes()), "Dateikopf"},
        {"no columns", patched(valid, 12, Bytes().u16(0).bytes()), "keine Spalten"},
        {"60000 columns", patched(valid, 12, Bytes().u16(60000).bytes()), "beschädigt"},
        {"header cut short", valid.left(20), "im Dateikopf vorzeitig"},
        {"data offset inside the columns", patched(valid, 22, Bytes().u16(30).bytes()), "Beginn der Datenzeilen"},
        {"data offset past the end", patched(valid, 22, Bytes().u16(0xFFFF).bytes()), "Beginn der Datenzeilen"},
        {"prefix width 3", patched(valid, 24 + 11 + 1 + 4, Bytes().u16(3).bytes()), "Breite 3"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        expectPacketError(c.bytes, c.message);
    }
}

TEST(DataPacket, AcceptsVersionsUpToThree)
{
    QByteArray bytes = patched(validPacketBytes(), 4, Bytes().u16(3).u16(3).bytes());
    EXPECT_EQ(readDataPacket(bytes).majorVersion, 3);
}

TEST(DataPacket, EveryTruncationIsRefused)
{
    const QByteArray valid = validPacketBytes();
    for (qsizetype size = 0; size < valid.size(); ++size) {
        SCOPED_TRACE(size);
        EXPECT_THROW(readDataPacket(valid.left(size)), PacketError);
    }
}

TEST(DataPacket, LyingLengthsEndInAnErrorWithoutAllocating)
{
    // The Blob value of the first row: find its 4-byte prefix (3 bytes "\0\x01\xFF") and make it huge.
    const QByteArray valid = validPacketBytes();
    const qsizetype blob = valid.indexOf(QByteArray("\x03\0\0\0\0\x01\xFF", 7));
    ASSERT_GT(blob, 0);
    expectPacketError(patched(valid, blob, Bytes().u32(0xFFFFFFF0).bytes()),
                      "im Wert der Spalte „Blob“ in Datenzeile 1");

    // The array count of CHANGE_LOG.
    const qsizetype changeLog = valid.indexOf("CHANGE_LOG");
    ASSERT_GT(changeLog, 0);
    expectPacketError(patched(valid, changeLog + 10 + 4, Bytes().u32(0xFFFFFFFF).bytes()),
                      "in der Paketeigenschaft „CHANGE_LOG“");
}

TEST(DataPacket, WriterRefusesValuesThePacketCannotHold)
{
    const struct {
        const char *what;
        qsizetype column;
        QByteArray bytes;
    } cases[] = {
        {"fixed value of the wrong size", 0, QByteArray(3, '\0')},
        {"text longer than its 1-byte prefix", 1, QByteArray(256, 'a')},
        {"text longer than its 2-byte prefix", 2, QByteArray(65536, 'a')},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        DataPacket p = mixedPacket();
        p.rows[0].cells[c.column] = PacketCell::value(c.bytes);
        EXPECT_THROW(writeDataPacket(p), PacketError);
    }
    DataPacket missingCell = mixedPacket();
    missingCell.rows[1].cells.removeLast();
    EXPECT_THROW(writeDataPacket(missingCell), PacketError);
}
