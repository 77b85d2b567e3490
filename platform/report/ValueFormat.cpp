#include "platform/report/ValueFormat.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

namespace report {
namespace {

const QLocale &swissLocale()
{
    static const QLocale l(QLocale::German, QLocale::Switzerland);
    return l;
}

bool isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

QString plainText(const QVariant &v)
{
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QTime: return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        return dt.time() == QTime(0, 0) ? dt.date().toString(QStringLiteral("dd.MM.yyyy"))
                                        : dt.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    }
    case QMetaType::Double: case QMetaType::Float: return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default: return v.toString();
    }
}

QString grouped(double value, int decimals)
{
    return swissLocale().toString(value, 'f', decimals);
}

// "%[width][.precision]type" with f, n, d, g, e, m, s; text around it is kept.
QString percentFormat(const QVariant &value, const QString &fmt)
{
    static const QRegularExpression spec(QStringLiteral(R"(%-?(\d*)(?:\.(\d+))?([fndgems]))"),
                                         QRegularExpression::CaseInsensitiveOption);
    const auto m = spec.match(fmt);
    if (!m.hasMatch())
        return fmt;
    const QChar type = m.captured(3).at(0).toLower();
    const int prec = m.captured(2).isEmpty() ? -1 : m.captured(2).toInt();
    const double d = value.toDouble();
    QString text;
    switch (type.unicode()) {
    case 'f': text = QString::number(d, 'f', prec < 0 ? 2 : qMin(prec, 18)); break;
    case 'n': text = grouped(d, prec < 0 ? 2 : qMin(prec, 18)); break;
    case 'm': text = grouped(d, prec < 0 ? 2 : qMin(prec, 18)); break;
    case 'd': text = QString::number(qRound64(d)); break;
    case 'e': text = QString::number(d, 'e', prec < 0 ? 6 : qMin(prec, 18)); break;
    case 'g': text = QString::number(d, 'g', prec < 0 ? 15 : qBound(1, prec, 18)); break;
    default: text = plainText(value); break;
    }
    return fmt.left(m.capturedStart()) + text + fmt.mid(m.capturedEnd());
}

// "#,##0.00": decimals from the digits after the point, groups when a comma is present.
QString pictureFormat(double value, const QString &fmt)
{
    const qsizetype point = fmt.indexOf(u'.');
    int decimals = 0;
    if (point >= 0)
        for (qsizetype i = point + 1; i < fmt.size() && (fmt[i] == u'0' || fmt[i] == u'#'); ++i)
            ++decimals;
    return fmt.contains(u',') ? grouped(value, decimals) : QString::number(value, 'f', decimals);
}

// Date tokens as report authors write them: m is the month, except right after an hour, n the minute.
QString dateFormat(const QDateTime &dt, const QString &fmt)
{
    QString out;
    bool afterHour = false;
    qsizetype i = 0;
    auto run = [&](QChar c) {
        qsizetype n = 0;
        while (i + n < fmt.size() && fmt[i + n].toLower() == c)
            ++n;
        return n;
    };
    while (i < fmt.size()) {
        const QChar c = fmt[i].toLower();
        if (fmt[i] == u'"' || fmt[i] == u'\'') {
            const qsizetype end = fmt.indexOf(fmt[i], i + 1);
            const qsizetype stop = end < 0 ? fmt.size() : end;
            out += fmt.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        const qsizetype n = run(c);
        const QDate d = dt.date();
        const QTime t = dt.time();
        switch (c.unicode()) {
        case 'd':
            out += n == 1 ? QString::number(d.day())
                 : n == 2 ? QStringLiteral("%1").arg(d.day(), 2, 10, QChar('0'))
                 : n == 3 ? swissLocale().dayName(d.dayOfWeek(), QLocale::ShortFormat)
                          : swissLocale().dayName(d.dayOfWeek(), QLocale::LongFormat);
            break;
        case 'm':
            if (afterHour && n <= 2)
                out += n == 1 ? QString::number(t.minute()) : QStringLiteral("%1").arg(t.minute(), 2, 10, QChar('0'));
            else
                out += n == 1 ? QString::number(d.month())
                     : n == 2 ? QStringLiteral("%1").arg(d.month(), 2, 10, QChar('0'))
                     : n == 3 ? swissLocale().monthName(d.month(), QLocale::ShortFormat)
                              : swissLocale().monthName(d.month(), QLocale::LongFormat);
            break;
        case 'y':
            out += n <= 2 ? QStringLiteral("%1").arg(d.year() % 100, 2, 10, QChar('0')) : QString::number(d.year());
            break;
        case 'h':
            out += n == 1 ? QString::number(t.hour()) : QStringLiteral("%1").arg(t.hour(), 2, 10, QChar('0'));
            break;
        case 'n':
            out += n == 1 ? QString::number(t.minute()) : QStringLiteral("%1").arg(t.minute(), 2, 10, QChar('0'));
            break;
        case 's':
            out += n == 1 ? QString::number(t.second()) : QStringLiteral("%1").arg(t.second(), 2, 10, QChar('0'));
            break;
        default:
            out += fmt.mid(i, n);
            break;
        }
        if (c != u' ' && c != u':')
            afterHour = c == u'h';
        i += n;
    }
    return out;
}

} // namespace

bool isZero(const QVariant &value) { return isNumber(value) && value.toDouble() == 0; }

QString formatValue(const QVariant &value, const DisplayFormat &format)
{
    if (value.isNull())
        return {};
    switch (format.kind) {
    case DisplayFormat::Kind::Text:
        return plainText(value);
    case DisplayFormat::Kind::Numeric: {
        bool ok = isNumber(value);
        if (!ok)
            value.toString().toDouble(&ok);
        if (!ok || format.format.isEmpty())
            return plainText(value);
        return format.format.contains(u'%') ? percentFormat(value, format.format)
                                            : pictureFormat(value.toDouble(), format.format);
    }
    case DisplayFormat::Kind::DateTime: {
        QDateTime dt;
        if (value.typeId() == QMetaType::QDate)
            dt = QDateTime(value.toDate(), QTime(0, 0));
        else if (value.typeId() == QMetaType::QTime)
            dt = QDateTime(QDate(1899, 12, 30), value.toTime());
        else
            dt = value.toDateTime();
        if (!dt.isValid())
            return plainText(value);
        return dateFormat(dt, format.format.isEmpty() ? QStringLiteral("dd.mm.yyyy") : format.format);
    }
    }
    return plainText(value);
}

} // namespace report
