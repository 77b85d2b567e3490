#include "tests/platform/packet/PacketTestSupport.h"

#include <QDebug>

void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

void PrintTo(const QByteArray &bytes, std::ostream *os)
{
    *os << bytes.size() << " bytes: " << bytes.left(64).toHex(' ').toStdString() << (bytes.size() > 64 ? " ..." : "");
}

namespace packet {

void PrintTo(const ReportExchangeRecord &record, std::ostream *os)
{
    auto text = [os](const char *label, const std::optional<QString> &value) {
        *os << label << '=' << (value ? '"' + value->toStdString() + '"' : std::string("NULL")) << ' ';
    };
    *os << "REPORTVERSION=" << (record.reportVersion ? std::to_string(*record.reportVersion) : "NULL") << ' ';
    text("REPORTNAME", record.reportName);
    text("DESCRIPTION", record.description);
    text("SQL1", record.sql1);
    text("SQL2", record.sql2);
    text("SQL3", record.sql3);
    *os << "REPORT=";
    if (record.report)
        ::PrintTo(*record.report, os);
    else
        *os << "NULL";
    *os << ' ';
    text("SCRIPT", record.script);
    text("AUTHOR", record.author);
    text("KEYWORDS", record.keywords);
    text("TITLE", record.title);
    text("SUBJECT", record.subject);
    text("KATEGORY", record.kategory);
    *os << "flags=";
    for (const auto &flag : record.flags)
        *os << (flag ? std::to_string(*flag) : "NULL") << ',';
}

} // namespace packet

namespace packettest {

Bytes &Bytes::u8(quint8 value)
{
    bytes_.append(char(value));
    return *this;
}

Bytes &Bytes::u16(quint16 value)
{
    return u8(value & 0xFF).u8(value >> 8);
}

Bytes &Bytes::u32(quint32 value)
{
    return u16(value & 0xFFFF).u16(value >> 16);
}

Bytes &Bytes::raw(const QByteArray &bytes)
{
    bytes_.append(bytes);
    return *this;
}

Bytes &Bytes::name(const QByteArray &text)
{
    return u8(quint8(text.size())).raw(text);
}

QByteArray sampleLayout()
{
    QByteArray layout = "<?xml version=\"1.0\"?><Report>";
    for (int i = 0; i < 256; ++i)
        layout.append(char(i));
    return layout + QByteArray("\0</Report>\0", 12);
}

namespace {

enum class Props { None, Width, Long };

struct SpecColumn {
    const char *name;
    quint16 width;
    quint16 type;
    Props props;
    quint16 declared; // the WIDTH property of a text column
    const char *subtype;
};

// The 27 columns as the file tables list them.
const SpecColumn kSpecColumns[] = {
    {"REPORTVERSION", 4, 0x01, Props::None, 0, nullptr},
    {"REPORTNAME", 1, 0x49, Props::Width, 100, nullptr},
    {"DESCRIPTION", 2, 0x49, Props::Width, 500, nullptr},
    {"SQL1", 4, 0x4B, Props::Long, 0, "Text"},
    {"SQL2", 4, 0x4B, Props::Long, 0, "Text"},
    {"SQL3", 4, 0x4B, Props::Long, 0, "Text"},
    {"REPORT", 4, 0x4B, Props::Long, 0, "Binary"},
    {"SCRIPT", 4, 0x4B, Props::Long, 0, "Text"},
    {"AUTHOR", 1, 0x49, Props::Width, 100, nullptr},
    {"KEYWORDS", 1, 0x49, Props::Width, 100, nullptr},
    {"TITLE", 1, 0x49, Props::Width, 50, nullptr},
    {"SUBJECT", 1, 0x49, Props::Width, 50, nullptr},
    {"KATEGORY", 1, 0x49, Props::Width, 100, nullptr},
    {"VIS_IN_FUNDORT", 2, 0x01, Props::None, 0, nullptr},
    {"VIS_IN_STUFARIUM", 2, 0x01, Props::None, 0, nullptr},
    {"VIS_IN_EIGEN", 2, 0x01, Props::None, 0, nullptr},
    {"VIS_IN_FUNDORT_MAIN", 4, 0x01, Props::None, 0, nullptr},
    {"VIS_IN_STUFARIUM_MAIN", 2, 0x01, Props::None, 0, nullptr},
    {"VIS_IN_PIC", 4, 0x01, Props::None, 0, nullptr},
    {"VIS_IN_SAMMLUNG", 4, 0x01, Props::None, 0, nullptr},
    {"VIS_IN_BOERSE", 4, 0x01, Props::None, 0, nullptr},
    {"VIS_IN_ADRESSEN", 4, 0x01, Props::None, 0, nullptr},
    {"VIS_IN_REPORTS", 4, 0x01, Props::None, 0, nullptr},
    {"VIS_1", 4, 0x01, Props::None, 0, nullptr},
    {"VIS_2", 4, 0x01, Props::None, 0, nullptr},
    {"VIS_3", 4, 0x01, Props::None, 0, nullptr},
    {"vis_4", 4, 0x01, Props::None, 0, nullptr},
};

const char *kSql1 = "select * from TFUNDORT where FO_KEY = :AFO_KEY";
const char *kSql3 = "select * from TSTUFARIUM where MIN_KEY = :AMINKEY";

} // namespace

QByteArray handBuiltReportFile()
{
    Bytes columns;
    for (const SpecColumn &c : kSpecColumns) {
        columns.name(c.name).u16(c.width).u16(c.type).u16(0);
        if (c.props == Props::None) {
            columns.u16(0);
        } else if (c.props == Props::Width) {
            columns.u16(1).name("WIDTH").u16(2).u16(2).u16(c.declared);
        } else {
            const QByteArray subtype = QByteArray(c.subtype) + '\0';
            columns.u16(2).name("SUBTYPE").u16(2).u16(0x49).u16(quint16(subtype.size())).raw(subtype);
            columns.name("WIDTH").u16(2).u16(2).u16(8);
        }
    }
    columns.u16(0); // no packet properties

    const QByteArray layout = sampleLayout();
    Bytes row;
    row.u8(0);
    // Null: DESCRIPTION (column 2), SQL2 (4), SCRIPT (7), KEYWORDS (9), SUBJECT (11).
    row.u8(0x10).u8(0x41).u8(0x44).u8(0).u8(0).u8(0).u8(0);
    row.u32(7);                                                          // REPORTVERSION
    const auto text8 = [&row](const QByteArray &text) { row.u8(quint8(text.size())).raw(text); };
    text8("Fundorte Wallis");                                            // REPORTNAME
    row.u32(quint32(strlen(kSql1))).raw(kSql1);                          // SQL1
    row.u32(quint32(strlen(kSql3))).raw(kSql3);                          // SQL3
    row.u32(quint32(layout.size())).raw(layout);                         // REPORT
    text8("J\xFCrg K\xE4ser");                                           // AUTHOR "Jürg Käser"
    text8("Mineralien \x96 \xDC" "bersicht 2\x80");                      // TITLE "Mineralien – Übersicht 2€"
    text8("Fundorte");                                                   // KATEGORY
    row.u16(1).u16(0).u16(0xFFFF);                                       // VIS_IN_FUNDORT .. VIS_IN_EIGEN (-1)
    row.u32(0).u16(1);                                                   // VIS_IN_FUNDORT_MAIN, VIS_IN_STUFARIUM_MAIN
    row.u32(0).u32(1).u32(0).u32(1).u32(0);                              // VIS_IN_PIC .. VIS_IN_REPORTS
    row.u32(1).u32(0).u32(0).u32(2);                                     // VIS_1 .. vis_4

    Bytes file;
    file.u32(0xBDE01996).u16(1).u16(0).u32(24).u16(27).u32(1).u32(3);
    file.u16(quint16(24 + columns.bytes().size()));
    return file.raw(columns.bytes()).raw(row.bytes()).bytes();
}

packet::ReportExchangeRecord knownRecord()
{
    packet::ReportExchangeRecord record;
    record.reportVersion = 7;
    record.reportName = QStringLiteral("Fundorte Wallis");
    record.sql1 = QString::fromLatin1(kSql1);
    record.sql3 = QString::fromLatin1(kSql3);
    record.report = sampleLayout();
    record.author = QStringLiteral("Jürg Käser");
    record.title = QStringLiteral("Mineralien – Übersicht 2€");
    record.kategory = QStringLiteral("Fundorte");
    record.flags = {1, 0, -1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 2};
    return record;
}

} // namespace packettest
