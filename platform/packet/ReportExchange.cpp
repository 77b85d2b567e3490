#include "platform/packet/ReportExchange.h"

#include "platform/packet/DataPacketReader.h"
#include "platform/packet/DataPacketWriter.h"
#include "platform/codec/Cp1252.h"

#include <QFile>
#include <QSaveFile>
#include <limits>

namespace packet {

namespace {

enum class Kind { Integer, Text, LongText, Binary };

struct ColumnSpec {
    const char *name;
    quint16 width;
    quint16 type;
    Kind kind;
    quint16 declaredWidth; // of a text column, 0 otherwise
};

constexpr quint16 kInteger = FieldType::SignedInteger;
constexpr quint16 kVaryingText = FieldType::Text | FieldType::Varying;
constexpr quint16 kVaryingBytes = FieldType::Bytes | FieldType::Varying;

// The columns as existing installations write them: the odd widths of the flags and the lower-case
// "vis_4" are part of the format.
constexpr std::array<ColumnSpec, 27> kColumns = {{
    {"REPORTVERSION", 4, kInteger, Kind::Integer, 0},
    {"REPORTNAME", 1, kVaryingText, Kind::Text, 100},
    {"DESCRIPTION", 2, kVaryingText, Kind::Text, 500},
    {"SQL1", 4, kVaryingBytes, Kind::LongText, 0},
    {"SQL2", 4, kVaryingBytes, Kind::LongText, 0},
    {"SQL3", 4, kVaryingBytes, Kind::LongText, 0},
    {"REPORT", 4, kVaryingBytes, Kind::Binary, 0},
    {"SCRIPT", 4, kVaryingBytes, Kind::LongText, 0},
    {"AUTHOR", 1, kVaryingText, Kind::Text, 100},
    {"KEYWORDS", 1, kVaryingText, Kind::Text, 100},
    {"TITLE", 1, kVaryingText, Kind::Text, 50},
    {"SUBJECT", 1, kVaryingText, Kind::Text, 50},
    {"KATEGORY", 1, kVaryingText, Kind::Text, 100},
    {"VIS_IN_FUNDORT", 2, kInteger, Kind::Integer, 0},
    {"VIS_IN_STUFARIUM", 2, kInteger, Kind::Integer, 0},
    {"VIS_IN_EIGEN", 2, kInteger, Kind::Integer, 0},
    {"VIS_IN_FUNDORT_MAIN", 4, kInteger, Kind::Integer, 0},
    {"VIS_IN_STUFARIUM_MAIN", 2, kInteger, Kind::Integer, 0},
    {"VIS_IN_PIC", 4, kInteger, Kind::Integer, 0},
    {"VIS_IN_SAMMLUNG", 4, kInteger, Kind::Integer, 0},
    {"VIS_IN_BOERSE", 4, kInteger, Kind::Integer, 0},
    {"VIS_IN_ADRESSEN", 4, kInteger, Kind::Integer, 0},
    {"VIS_IN_REPORTS", 4, kInteger, Kind::Integer, 0},
    {"VIS_1", 4, kInteger, Kind::Integer, 0},
    {"VIS_2", 4, kInteger, Kind::Integer, 0},
    {"VIS_3", 4, kInteger, Kind::Integer, 0},
    {"vis_4", 4, kInteger, Kind::Integer, 0},
}};

constexpr std::size_t kFirstFlagColumn = 13;
static_assert(kFirstFlagColumn + kReportFlagColumns.size() == kColumns.size());

// The record's fields in column order, so that reading and writing share one mapping.
template <typename Record, typename Visitor>
void visitFields(Record &record, Visitor &&visit)
{
    visit(record.reportVersion);
    visit(record.reportName);
    visit(record.description);
    visit(record.sql1);
    visit(record.sql2);
    visit(record.sql3);
    visit(record.report);
    visit(record.script);
    visit(record.author);
    visit(record.keywords);
    visit(record.title);
    visit(record.subject);
    visit(record.kategory);
    for (auto &flag : record.flags)
        visit(flag);
}

QList<PacketProperty> columnProperties(const ColumnSpec &spec)
{
    switch (spec.kind) {
    case Kind::Integer:
        return {};
    case Kind::Text:
        return {PacketProperty::unsigned16(QStringLiteral("WIDTH"), spec.declaredWidth)};
    case Kind::LongText:
    case Kind::Binary:
        return {PacketProperty::varying(QStringLiteral("SUBTYPE"), 2, FieldType::Text,
                                        spec.kind == Kind::Binary ? QByteArrayLiteral("Binary\0")
                                                                  : QByteArrayLiteral("Text\0")),
                PacketProperty::unsigned16(QStringLiteral("WIDTH"), 8)};
    }
    return {};
}

// Writing: one cell per field.
class CellWriter {
public:
    explicit CellWriter(PacketRow &row) : row_(row) {}

    void operator()(const std::optional<qint32> &value)
    {
        const ColumnSpec &spec = next();
        // A null flag is exported as 0; a null version stays null.
        const std::optional<qint32> stored = isFlag() ? std::optional<qint32>(value.value_or(0)) : value;
        if (!stored) {
            row_.cells.append(PacketCell::nullValue());
            return;
        }
        const qint64 limit = (qint64(1) << (8 * spec.width - 1));
        if (*stored < -limit || *stored >= limit)
            throw PacketError(QStringLiteral("Der Wert %1 der Spalte „%2“ ist zu gross für den Berichtexport.")
                                  .arg(QString::number(*stored), QLatin1StringView(spec.name)));
        row_.cells.append(PacketCell::value(encodeInteger(*stored, spec.width, true)));
    }

    void operator()(const std::optional<QString> &value)
    {
        const ColumnSpec &spec = next();
        if (!value || value->isEmpty()) {
            row_.cells.append(PacketCell::nullValue());
            return;
        }
        const std::optional<QByteArray> encoded = cp1252::encode(*value);
        if (!encoded) {
            const char32_t unencodable = cp1252::firstUnencodable(*value).value_or(U'?');
            throw PacketError(QStringLiteral("Die Spalte „%1“ enthält das Zeichen „%2“, das im Berichtexport "
                                             "nicht gespeichert werden kann.")
                                  .arg(QLatin1StringView(spec.name), QString::fromUcs4(&unencodable, 1)));
        }
        if (spec.declaredWidth > 0 && encoded->size() > spec.declaredWidth)
            throw PacketError(QStringLiteral("Der Text der Spalte „%1“ ist mit %2 Zeichen länger als die "
                                             "erlaubten %3.")
                                  .arg(QLatin1StringView(spec.name), QString::number(encoded->size()),
                                       QString::number(spec.declaredWidth)));
        row_.cells.append(PacketCell::value(*encoded));
    }

    void operator()(const std::optional<QByteArray> &value)
    {
        next();
        row_.cells.append(value ? PacketCell::value(*value) : PacketCell::nullValue());
    }

private:
    const ColumnSpec &next() { return kColumns.at(row_.cells.size()); }
    bool isFlag() const { return std::size_t(row_.cells.size()) >= kFirstFlagColumn; }

    PacketRow &row_;
};

using ColumnIndexes = std::array<qsizetype, kColumns.size()>;

// Where each expected column is in the file: found by name, case ignored, in whatever order.
ColumnIndexes findColumns(const DataPacket &metadata)
{
    ColumnIndexes indexes{};
    for (std::size_t i = 0; i < kColumns.size(); ++i) {
        const QString name = QString::fromLatin1(kColumns[i].name);
        indexes[i] = metadata.columnIndex(name);
        if (indexes[i] < 0)
            throw PacketError(
                QStringLiteral("Die Datei ist kein gültiger Berichtexport: die Spalte „%1“ fehlt.").arg(name));
    }
    return indexes;
}

// Reading: one field per expected column.
class CellReader {
public:
    CellReader(const DataPacket &metadata, const ColumnIndexes &indexes, const PacketRow &row)
        : metadata_(metadata), indexes_(indexes), row_(row)
    {
    }

    void operator()(std::optional<qint32> &value)
    {
        const auto [column, cell] = next();
        if (!column.layout.isInteger() || column.layout.isVarying() || column.layout.isArray() ||
            (column.layout.width != 1 && column.layout.width != 2 && column.layout.width != 4 &&
             column.layout.width != 8))
            throwWrongType(column);
        if (!cell.hasValue()) {
            value.reset();
            return;
        }
        const bool isSigned = column.layout.baseType() == FieldType::SignedInteger;
        const quint64 unsignedValue = decodeUnsignedInteger(cell.bytes);
        const qint64 number = isSigned ? decodeSignedInteger(cell.bytes) : qint64(unsignedValue);
        if ((!isSigned && unsignedValue > quint64(std::numeric_limits<qint32>::max())) ||
            number < std::numeric_limits<qint32>::min() || number > std::numeric_limits<qint32>::max())
            throw PacketError(QStringLiteral("Der Wert der Spalte „%1“ liegt ausserhalb des gültigen Bereichs.")
                                  .arg(column.name));
        value = qint32(number);
    }

    void operator()(std::optional<QString> &value)
    {
        const auto [column, cell] = next();
        const std::optional<QByteArray> bytes = bytesOf(column, cell);
        QByteArrayView text = bytes ? QByteArrayView(*bytes) : QByteArrayView();
        // A fixed-size text is padded with zero bytes.
        if (!column.layout.isVarying() && text.contains('\0'))
            text = text.first(text.indexOf('\0'));
        if (text.isEmpty())
            value.reset();
        else
            value = cp1252::decode(text);
    }

    void operator()(std::optional<QByteArray> &value)
    {
        const auto [column, cell] = next();
        value = bytesOf(column, cell);
    }

private:
    struct Slot {
        const PacketColumn &column;
        const PacketCell &cell;
    };

    Slot next()
    {
        const qsizetype index = indexes_.at(field_++);
        return {metadata_.columns[index], row_.cells[index]};
    }

    std::optional<QByteArray> bytesOf(const PacketColumn &column, const PacketCell &cell) const
    {
        const quint16 base = column.layout.baseType();
        if ((base != FieldType::Text && base != FieldType::Bytes) || column.layout.isArray())
            throwWrongType(column);
        if (!cell.hasValue())
            return std::nullopt;
        return cell.bytes;
    }

    [[noreturn]] static void throwWrongType(const PacketColumn &column)
    {
        throw PacketError(QStringLiteral("Die Datei ist kein gültiger Berichtexport: die Spalte „%1“ hat den "
                                         "unerwarteten Typ %2.")
                              .arg(column.name, QString::number(column.layout.type)));
    }

    const DataPacket &metadata_;
    const ColumnIndexes &indexes_;
    const PacketRow &row_;
    std::size_t field_ = 0;
};

} // namespace

ReportExchangeRecord readReportExchange(const QByteArray &file)
{
    DataPacketReader reader(file);
    const ColumnIndexes indexes = findColumns(reader.metadata());
    std::optional<PacketRow> row = reader.nextRow();
    while (row && row->isDeleted())
        row = reader.nextRow();
    if (!row)
        throw PacketError(QStringLiteral("Die Datei enthält keinen Bericht."));

    ReportExchangeRecord record;
    visitFields(record, CellReader(reader.metadata(), indexes, *row));
    return record;
}

QByteArray writeReportExchange(const ReportExchangeRecord &record)
{
    DataPacket content;
    for (const ColumnSpec &spec : kColumns)
        content.columns.append({QString::fromLatin1(spec.name), {spec.width, spec.type}, 0, columnProperties(spec)});
    PacketRow row;
    visitFields(record, CellWriter(row));
    content.rows.append(row);
    return writeDataPacket(content);
}

ReportExchangeRecord readReportExchangeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw PacketError(
            QStringLiteral("Die Datei „%1“ kann nicht geöffnet werden: %2").arg(path, file.errorString()));
    return readReportExchange(file.readAll());
}

void writeReportExchangeFile(const QString &path, const ReportExchangeRecord &record)
{
    const QByteArray bytes = writeReportExchange(record);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw PacketError(
            QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden: %2").arg(path, file.errorString()));
}

} // namespace packet
