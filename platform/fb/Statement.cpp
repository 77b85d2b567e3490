#include "platform/fb/Statement.h"

#include "platform/fb/Connection.h"
#include "platform/fb/Cp1252.h"
#include "platform/fb/Errors.h"
#include "platform/fb/FixedPoint.h"
#include "platform/fb/FbApi.h"
#include "platform/fb/NamedParams.h"

#include <QDateTime>
#include <cmath>
#include <cstring>
#include <ibase.h>

using namespace Firebird;

namespace fb {

namespace {
constexpr unsigned kDialect = 3;
constexpr unsigned kSegment = 32 * 1024;
const QDate kEpoch(1858, 11, 17);  // day 0 of the database's date format
constexpr qint64 kTimeUnitsPerMs = 10;  // the database counts time in 1/10000 s

struct Slot {
    unsigned type = 0;
    int subType = 0;
    unsigned length = 0;
    int scale = 0;
    unsigned offset = 0;
    unsigned nullOffset = 0;
    QString name;
};

std::vector<Slot> slotsOf(IMessageMetadata *meta)
{
    std::vector<Slot> result;
    detail::call([&] {
        detail::Status status;
        const unsigned count = meta->getCount(&status);
        for (unsigned i = 0; i < count; ++i) {
            Slot s;
            s.type = meta->getType(&status, i) & ~1u;
            s.subType = meta->getSubType(&status, i);
            s.length = meta->getLength(&status, i);
            s.scale = meta->getScale(&status, i);
            s.offset = meta->getOffset(&status, i);
            s.nullOffset = meta->getNullOffset(&status, i);
            s.name = cp1252::decode(QByteArray(meta->getAlias(&status, i)));
            result.push_back(s);
        }
    });
    return result;
}

// NUMERIC and DECIMAL columns (sub-types 1 and 2), also those without places after the point.
bool isFixed(const Slot &s)
{
    return s.scale < 0 || s.subType == 1 || s.subType == 2;
}

FieldKind kindOf(const Slot &s)
{
    switch (s.type) {
    case SQL_SHORT: return isFixed(s) ? FieldKind::Fixed : FieldKind::SmallInt;
    case SQL_LONG: return isFixed(s) ? FieldKind::Fixed : FieldKind::Integer;
    case SQL_INT64: return isFixed(s) ? FieldKind::Fixed : FieldKind::BigInt;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return FieldKind::Float;
    case SQL_TEXT:
    case SQL_VARYING: return FieldKind::Text;
    case SQL_BLOB: return s.subType == 1 ? FieldKind::TextBlob : FieldKind::BinaryBlob;
    case SQL_TYPE_DATE: return FieldKind::Date;
    case SQL_TYPE_TIME: return FieldKind::Time;
    case SQL_TIMESTAMP: return FieldKind::Timestamp;
    case SQL_BOOLEAN: return FieldKind::Boolean;
    default: return FieldKind::Other;
    }
}

template <typename T>
T load(const unsigned char *p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename T>
void store(unsigned char *p, T v)
{
    std::memcpy(p, &v, sizeof v);
}

QString describe(const QVariant &v)
{
    return v.toString();
}

// Numbers typed by a user may carry a decimal comma.
double toDouble(const QVariant &v)
{
    if (v.typeId() == QMetaType::QString) {
        QString s = v.toString().trimmed();
        s.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double d = s.toDouble(&ok);
        if (!ok || !std::isfinite(d))
            throw ValueError(QStringLiteral("\"%1\" ist keine gültige Zahl.").arg(v.toString()));
        return d;
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        throw ValueError(QStringLiteral("\"%1\" ist keine gültige Zahl.").arg(describe(v)));
    return d;
}

qint64 toInteger(const QVariant &v, qint64 min, qint64 max)
{
    qint64 n = 0;
    bool ok = false;
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        const double d = v.toDouble();
        ok = std::isfinite(d) && d == std::trunc(d) && d >= double(min) && d <= double(max);
        n = static_cast<qint64>(d);
    } else if (v.typeId() == QMetaType::Bool) {
        n = v.toBool() ? 1 : 0;
        ok = true;
    } else {
        n = v.toString().trimmed().toLongLong(&ok);
        if (!ok)
            n = v.toLongLong(&ok);
    }
    if (!ok)
        throw ValueError(QStringLiteral("\"%1\" ist keine gültige ganze Zahl.").arg(describe(v)));
    if (n < min || n > max)
        throw ValueError(QStringLiteral("Die Zahl %1 ist zu gross für dieses Feld.").arg(n));
    return n;
}

QDate toDate(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    QDate d = v.toDate();
    if (!d.isValid() && v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        for (const char *format : {"dd.MM.yyyy", "d.M.yyyy", "yyyy-MM-dd"}) {
            d = QDate::fromString(s, QLatin1String(format));
            if (d.isValid())
                break;
        }
    }
    if (!d.isValid())
        throw ValueError(QStringLiteral("\"%1\" ist kein gültiges Datum.").arg(describe(v)));
    return d;
}

QDateTime toDateTime(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    QDateTime dt = v.toDateTime();
    if (!dt.isValid() && v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        for (const char *format : {"dd.MM.yyyy hh:mm:ss", "dd.MM.yyyy hh:mm", "yyyy-MM-ddThh:mm:ss", "yyyy-MM-dd hh:mm:ss"}) {
            dt = QDateTime::fromString(s, QLatin1String(format));
            if (dt.isValid())
                break;
        }
        if (!dt.isValid())
            return QDateTime(toDate(v), QTime(0, 0));
    }
    if (!dt.isValid())
        throw ValueError(QStringLiteral("\"%1\" ist kein gültiger Zeitpunkt.").arg(describe(v)));
    return dt;
}

ISC_TIME encodeTime(const QTime &t)
{
    return static_cast<ISC_TIME>(qint64(t.msecsSinceStartOfDay()) * kTimeUnitsPerMs);
}

QTime decodeTime(ISC_TIME t)
{
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(t / kTimeUnitsPerMs));
}
}

struct Statement::Impl {
    IStatement *statement = nullptr;
    IMessageMetadata *inMeta = nullptr;
    IMessageMetadata *outMeta = nullptr;
    IResultSet *cursor = nullptr;
    std::vector<Slot> in;
    std::vector<Slot> out;
    std::vector<FieldInfo> fields;
    std::vector<unsigned char> inBuffer;
    std::vector<unsigned char> outBuffer;
    unsigned type = 0;
    bool hasRow = false;
    bool singletonPending = false;

    ~Impl()
    {
        closeCursor();
        if (inMeta)
            inMeta->release();
        if (outMeta)
            outMeta->release();
        if (statement) {
            try {
                detail::Status status;
                statement->free(&status);
            } catch (const FbException &) {
                statement->release();
            }
        }
    }

    void closeCursor()
    {
        hasRow = false;
        singletonPending = false;
        if (!cursor)
            return;
        IResultSet *c = cursor;
        cursor = nullptr;
        try {
            detail::Status status;
            c->close(&status);
        } catch (const FbException &) {
            c->release();
        }
    }
};

Statement::Statement(Connection &connection) : connection_(connection)
{
    connection_.registerStatement(this);
}

Statement::Statement(Connection &connection, const QString &sql) : Statement(connection)
{
    setSql(sql);
}

Statement::~Statement()
{
    connection_.unregisterStatement(this);
}

void Statement::setSql(const QString &sql)
{
    unprepare();
    sql_ = sql;
    const PositionalSql positional = toPositional(sql);
    positionalNames_ = positional.names;
    params_.clear();
    precisions_.clear();
    for (const QString &name : positionalNames_) {
        const bool known = std::any_of(params_.begin(), params_.end(), [&](const auto &p) { return p.first == name; });
        if (!known)
            params_.emplace_back(name, QVariant());
    }
}

void Statement::prepare()
{
    if (impl_)
        return;
    if (sql_.trimmed().isEmpty())
        throw Error(QStringLiteral("Die SQL-Anweisung ist leer."));
    const QByteArray text = cp1252::encode(toPositional(sql_).sql);
    auto impl = std::make_unique<Impl>();
    IAttachment *attachment = connection_.attachment();
    ITransaction *transaction = connection_.transaction();
    detail::call([&] {
        detail::Status status;
        impl->statement = attachment->prepare(&status, transaction, 0, text.constData(), kDialect,
                                              IStatement::PREPARE_PREFETCH_METADATA);
        impl->type = impl->statement->getType(&status);
        impl->inMeta = impl->statement->getInputMetadata(&status);
        impl->outMeta = impl->statement->getOutputMetadata(&status);
        impl->inBuffer.assign(impl->inMeta->getMessageLength(&status), 0);
        impl->outBuffer.assign(impl->outMeta->getMessageLength(&status), 0);
    });
    impl->in = slotsOf(impl->inMeta);
    impl->out = slotsOf(impl->outMeta);
    detail::call([&] {
        detail::Status status;
        for (unsigned i = 0; i < impl->out.size(); ++i) {
            const Slot &s = impl->out[i];
            FieldInfo f;
            f.name = s.name;
            f.relation = cp1252::decode(QByteArray(impl->outMeta->getRelation(&status, i)));
            f.column = cp1252::decode(QByteArray(impl->outMeta->getField(&status, i)));
            f.kind = kindOf(s);
            f.length = static_cast<int>(s.length);
            f.scale = -s.scale;
            f.nullable = impl->outMeta->isNullable(&status, i);
            impl->fields.push_back(f);
        }
    });
    impl_ = std::move(impl);
}

void Statement::unprepare()
{
    impl_.reset();
}

bool Statement::isPrepared() const
{
    return impl_ != nullptr;
}

void Statement::requirePrepared()
{
    prepare();
}

QStringList Statement::paramNames()
{
    QStringList names;
    for (const auto &p : params_)
        names.append(p.first);
    return names;
}

bool Statement::hasParam(const QString &name)
{
    const QString upper = name.toUpper();
    return std::any_of(params_.begin(), params_.end(), [&](const auto &p) { return p.first == upper; });
}

void Statement::setParam(const QString &name, const QVariant &value)
{
    const QString upper = name.toUpper();
    for (auto &p : params_) {
        if (p.first == upper) {
            p.second = value;
            return;
        }
    }
    throw Error(QStringLiteral("Die SQL-Anweisung hat keinen Parameter \"%1\".").arg(name));
}

QVariant Statement::param(const QString &name) const
{
    const QString upper = name.toUpper();
    for (const auto &p : params_)
        if (p.first == upper)
            return p.second;
    return {};
}

void Statement::setParamPrecision(const QString &name, int digits)
{
    precisions_.insert(name.toUpper(), digits);
}

void Statement::clearParams()
{
    for (auto &p : params_)
        p.second = QVariant();
}

namespace {
void writeBlob(Connection &connection, ISC_QUAD *id, const QByteArray &bytes)
{
    IAttachment *attachment = connection.attachment();
    ITransaction *transaction = connection.transaction();
    detail::call([&] {
        detail::Status status;
        IBlob *blob = attachment->createBlob(&status, transaction, id, 0, nullptr);
        try {
            for (qsizetype pos = 0; pos < bytes.size(); pos += kSegment) {
                const auto n = static_cast<unsigned>(std::min<qsizetype>(kSegment, bytes.size() - pos));
                blob->putSegment(&status, n, bytes.constData() + pos);
            }
            blob->close(&status);
        } catch (...) {
            blob->release();
            throw;
        }
    });
}

}

static QByteArray readBlobBytes(Connection &connection, const ISC_QUAD &blobId)
{
    ISC_QUAD id = blobId;
    IAttachment *attachment = connection.attachment();
    ITransaction *transaction = connection.transaction();
    QByteArray bytes;
    detail::call([&] {
        detail::Status status;
        IBlob *blob = attachment->openBlob(&status, transaction, &id, 0, nullptr);
        try {
            char buffer[kSegment];
            for (;;) {
                unsigned got = 0;
                const int result = blob->getSegment(&status, sizeof buffer, buffer, &got);
                if (result != IStatus::RESULT_OK && result != IStatus::RESULT_SEGMENT)
                    break;
                bytes.append(buffer, got);
            }
            blob->close(&status);
        } catch (...) {
            blob->release();
            throw;
        }
    });
    return bytes;
}

namespace {
QByteArray textBytes(const QVariant &value)
{
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray();
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(Qt::ISODate).toLatin1();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")).toLatin1();
    if (value.typeId() == QMetaType::Double)
        return QByteArray::number(value.toDouble(), 'g', 17);
    return cp1252::encode(value.toString());
}
}

void Statement::execute()
{
    requirePrepared();
    Impl &impl = *impl_;
    impl.closeCursor();

    for (std::size_t i = 0; i < impl.in.size(); ++i) {
        const Slot &s = impl.in[i];
        const QString name = positionalNames_.value(static_cast<qsizetype>(i));
        const QVariant value = param(name);
        unsigned char *p = impl.inBuffer.data() + s.offset;
        const bool isNull = value.isNull() || !value.isValid();
        store<short>(impl.inBuffer.data() + s.nullOffset, isNull ? -1 : 0);
        if (isNull)
            continue;
        // Fixed point goes through its digits; a precision the caller knows narrows the storage's range.
        const auto scaled = [&](qint64 min, qint64 max) {
            fixedpoint::Limit limit{min, max};
            const int precision = precisions_.value(name);
            if (precision > 0)
                limit = fixedpoint::declared(precision);
            return fixedpoint::toScaled(value, -s.scale, limit);
        };
        try {
        switch (s.type) {
        case SQL_SHORT:
            if (isFixed(s))
                store<ISC_SHORT>(p, static_cast<ISC_SHORT>(scaled(-32768, 32767)));
            else
                store<ISC_SHORT>(p, static_cast<ISC_SHORT>(toInteger(value, -32768, 32767)));
            break;
        case SQL_LONG:
            if (isFixed(s))
                store<ISC_LONG>(p, static_cast<ISC_LONG>(scaled(INT32_MIN, INT32_MAX)));
            else
                store<ISC_LONG>(p, static_cast<ISC_LONG>(toInteger(value, INT32_MIN, INT32_MAX)));
            break;
        case SQL_INT64:
            if (isFixed(s))
                store<ISC_INT64>(p, scaled(INT64_MIN, INT64_MAX));
            else
                store<ISC_INT64>(p, toInteger(value, INT64_MIN, INT64_MAX));
            break;
        case SQL_FLOAT: store<float>(p, static_cast<float>(toDouble(value))); break;
        case SQL_DOUBLE:
        case SQL_D_FLOAT: store<double>(p, toDouble(value)); break;
        case SQL_BOOLEAN: store<FB_BOOLEAN>(p, value.toBool() ? FB_TRUE : FB_FALSE); break;
        case SQL_TYPE_DATE: store<ISC_DATE>(p, static_cast<ISC_DATE>(kEpoch.daysTo(toDate(value)))); break;
        case SQL_TYPE_TIME: store<ISC_TIME>(p, encodeTime(value.toTime())); break;
        case SQL_TIMESTAMP: {
            const QDateTime dt = toDateTime(value);
            store<ISC_DATE>(p, static_cast<ISC_DATE>(kEpoch.daysTo(dt.date())));
            store<ISC_TIME>(p + sizeof(ISC_DATE), encodeTime(dt.time()));
            break;
        }
        case SQL_TEXT:
        case SQL_VARYING: {
            const QByteArray bytes = textBytes(value);
            if (static_cast<unsigned>(bytes.size()) > s.length)
                throw ValueError(QStringLiteral("Der Text \"%1\" ist zu lang (höchstens %2 Zeichen).")
                                     .arg(value.toString().left(40))
                                     .arg(s.length));
            if (s.type == SQL_VARYING) {
                store<ISC_USHORT>(p, static_cast<ISC_USHORT>(bytes.size()));
                std::memcpy(p + sizeof(ISC_USHORT), bytes.constData(), static_cast<size_t>(bytes.size()));
            } else {
                std::memset(p, ' ', s.length);
                std::memcpy(p, bytes.constData(), static_cast<size_t>(bytes.size()));
            }
            break;
        }
        case SQL_BLOB: {
            ISC_QUAD id{};
            writeBlob(connection_, &id, s.subType == 1 ? textBytes(value) : value.toByteArray());
            store<ISC_QUAD>(p, id);
            break;
        }
        default:
            throw Error(QStringLiteral("Der Parametertyp %1 wird nicht unterstützt.").arg(s.type));
        }
        } catch (const ValueError &e) {
            // Name the field, so the user knows which entry to correct.
            throw ValueError(QStringLiteral("%1: %2").arg(name, e.message()));
        }
    }

    ITransaction *transaction = connection_.transaction();
    detail::call([&] {
        detail::Status status;
        if (impl.type == isc_info_sql_stmt_select || impl.type == isc_info_sql_stmt_select_for_upd) {
            impl.cursor = impl.statement->openCursor(&status, transaction, impl.inMeta, impl.inBuffer.data(),
                                                     impl.outMeta, 0);
        } else {
            const bool hasOutput = !impl.out.empty();
            impl.statement->execute(&status, transaction, impl.inMeta, impl.inBuffer.data(),
                                    hasOutput ? impl.outMeta : nullptr, hasOutput ? impl.outBuffer.data() : nullptr);
            impl.singletonPending = hasOutput;
        }
    });
}

bool Statement::fetch()
{
    if (!impl_)
        return false;
    Impl &impl = *impl_;
    if (impl.singletonPending) {
        impl.singletonPending = false;
        impl.hasRow = true;
        return true;
    }
    if (!impl.cursor) {
        impl.hasRow = false;
        return false;
    }
    detail::call([&] {
        detail::Status status;
        impl.hasRow = impl.cursor->fetchNext(&status, impl.outBuffer.data()) == IStatus::RESULT_OK;
    });
    return impl.hasRow;
}

bool Statement::isOpen() const
{
    return impl_ && impl_->cursor;
}

void Statement::close()
{
    if (impl_)
        impl_->closeCursor();
}

bool Statement::isSelect()
{
    requirePrepared();
    return impl_->type == isc_info_sql_stmt_select || impl_->type == isc_info_sql_stmt_select_for_upd;
}

bool Statement::isPlainSelect()
{
    requirePrepared();
    return impl_->type == isc_info_sql_stmt_select;
}

qint64 Statement::rowsAffected()
{
    requirePrepared();
    return detail::call([&] {
        detail::Status status;
        return static_cast<qint64>(impl_->statement->getAffectedRecords(&status));
    });
}

int Statement::fieldCount()
{
    requirePrepared();
    return static_cast<int>(impl_->fields.size());
}

const FieldInfo &Statement::field(int index)
{
    requirePrepared();
    if (index < 0 || index >= static_cast<int>(impl_->fields.size()))
        throw Error(QStringLiteral("Feldnummer %1 ausserhalb des Bereichs.").arg(index));
    return impl_->fields[static_cast<std::size_t>(index)];
}

int Statement::fieldIndex(const QString &name)
{
    requirePrepared();
    for (std::size_t i = 0; i < impl_->fields.size(); ++i)
        if (impl_->fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

void Statement::requireRow(int index) const
{
    if (!impl_ || !impl_->hasRow)
        throw Error(QStringLiteral("Es ist keine Datenzeile vorhanden."));
    if (index < 0 || index >= static_cast<int>(impl_->out.size()))
        throw Error(QStringLiteral("Feldnummer %1 ausserhalb des Bereichs.").arg(index));
}

bool Statement::isNull(int index) const
{
    requireRow(index);
    const Slot &s = impl_->out[static_cast<std::size_t>(index)];
    return load<short>(impl_->outBuffer.data() + s.nullOffset) != 0;
}

QVariant Statement::value(int index) const
{
    if (isNull(index))
        return {};
    const Slot &s = impl_->out[static_cast<std::size_t>(index)];
    const unsigned char *p = impl_->outBuffer.data() + s.offset;
    switch (s.type) {
    case SQL_SHORT:
        return s.scale < 0 ? fixedpoint::value(load<ISC_SHORT>(p), -s.scale) : QVariant(int(load<ISC_SHORT>(p)));
    case SQL_LONG:
        return s.scale < 0 ? fixedpoint::value(load<ISC_LONG>(p), -s.scale) : QVariant(int(load<ISC_LONG>(p)));
    case SQL_INT64:
        return s.scale < 0 ? fixedpoint::value(load<ISC_INT64>(p), -s.scale) : QVariant(qint64(load<ISC_INT64>(p)));
    case SQL_FLOAT: return double(load<float>(p));
    case SQL_DOUBLE:
    case SQL_D_FLOAT: return load<double>(p);
    case SQL_BOOLEAN: return load<FB_BOOLEAN>(p) != FB_FALSE;
    case SQL_TYPE_DATE: return kEpoch.addDays(load<ISC_DATE>(p));
    case SQL_TYPE_TIME: return decodeTime(load<ISC_TIME>(p));
    case SQL_TIMESTAMP:
        return QDateTime(kEpoch.addDays(load<ISC_DATE>(p)), decodeTime(load<ISC_TIME>(p + sizeof(ISC_DATE))));
    case SQL_VARYING:
        return cp1252::decode(reinterpret_cast<const char *>(p + sizeof(ISC_USHORT)), load<ISC_USHORT>(p));
    case SQL_TEXT: {
        // Fixed-length text comes padded with blanks.
        qsizetype n = s.length;
        while (n > 0 && p[n - 1] == ' ')
            --n;
        return cp1252::decode(reinterpret_cast<const char *>(p), n);
    }
    case SQL_BLOB: {
        const QByteArray bytes = readBlobBytes(connection_, load<ISC_QUAD>(p));
        return s.subType == 1 ? QVariant(cp1252::decode(bytes)) : QVariant(bytes);
    }
    default:
        throw Error(QStringLiteral("Der Feldtyp %1 wird nicht unterstützt.").arg(s.type));
    }
}

QVariant Statement::valueOrBlobRef(int index) const
{
    if (isNull(index))
        return {};
    const Slot &s = impl_->out[static_cast<std::size_t>(index)];
    if (s.type != SQL_BLOB)
        return value(index);
    const auto id = load<ISC_QUAD>(impl_->outBuffer.data() + s.offset);
    return QVariant::fromValue(BlobRef{static_cast<quint32>(id.gds_quad_high), id.gds_quad_low, s.subType == 1});
}

QVariant Connection::readBlob(const BlobRef &ref)
{
    ISC_QUAD id;
    id.gds_quad_high = static_cast<ISC_LONG>(ref.high);
    id.gds_quad_low = ref.low;
    const QByteArray bytes = readBlobBytes(*this, id);
    return ref.text ? QVariant(cp1252::decode(bytes)) : QVariant(bytes);
}

QVariant Statement::fieldValue(const QString &name)
{
    const int index = fieldIndex(name);
    if (index < 0)
        throw Error(QStringLiteral("Das Feld \"%1\" gibt es nicht.").arg(name));
    return value(index);
}

} // namespace fb
