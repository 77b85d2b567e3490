#include "platform/fb/FixedPoint.h"

#include "platform/fb/Errors.h"
#include "platform/fb/Statement.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <optional>

namespace fb::fixedpoint {

namespace {
constexpr int kMaxDigits = 19;        // more than any 64-bit integer holds
constexpr int kExactDoubleDigits = 15; // every decimal of this many digits survives a double

// A decimal as written: value = digits * 10^exponent, digits without leading zeros.
struct Decimal {
    bool negative = false;
    QString digits;
    int exponent = 0;
};

std::optional<Decimal> parse(const QString &input)
{
    const QString s = input.trimmed();
    Decimal d;
    qsizetype i = 0;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+'))
        d.negative = s[i++] == u'-';
    bool separator = false;
    bool anyDigit = false;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c.isDigit() && c.unicode() < 128) {
            d.digits.append(c);
            anyDigit = true;
            if (separator)
                --d.exponent;
        } else if ((c == u'.' || c == u',') && !separator) {
            separator = true;  // a decimal comma as the editors take it
        } else {
            break;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
        const QString power = s.mid(i + 1);
        static const QRegularExpression exponent(QStringLiteral("^[+-]?[0-9]{1,4}$"));
        if (!exponent.match(power).hasMatch())
            return std::nullopt;
        d.exponent += power.toInt();
        i = s.size();
    }
    if (i != s.size())
        return std::nullopt;
    while (d.digits.size() > 1 && d.digits.front() == u'0')
        d.digits.remove(0, 1);
    return d;
}

QString inputText(const QVariant &value)
{
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        const double d = value.toDouble();
        return std::isfinite(d) ? QString::number(d, 'g', QLocale::FloatingPointShortest) : QString();
    }
    return value.toString();
}

quint64 pow10(int n)
{
    quint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}
}

Limit declared(int precision)
{
    const auto max = static_cast<qint64>(pow10(precision) - 1);
    return {-max, max, precision};
}

qint64 toScaled(const QVariant &value, int scale, const Limit &limit)
{
    const QString given = inputText(value);
    const std::optional<Decimal> decimal = parse(given);
    if (!decimal)
        throw ValueError(QStringLiteral("\"%1\" ist keine gültige Zahl.").arg(value.toString()));
    const auto tooLarge = [&] {
        if (limit.precision > 0)
            return ValueError(QStringLiteral("Die Zahl %1 ist zu gross für dieses Feld (höchstens %2 Stellen vor dem Komma).")
                                  .arg(given.trimmed())
                                  .arg(limit.precision - scale));
        return ValueError(QStringLiteral("Die Zahl %1 ist zu gross für dieses Feld.").arg(given.trimmed()));
    };

    // Shift the digits to the column's scale; what falls off is rounded half away from zero.
    QString digits = decimal->digits;
    const int shift = decimal->exponent + scale;
    bool roundUp = false;
    if (digits == QLatin1String("0")) {
        // zero stays zero, whatever its exponent
    } else if (shift >= 0) {
        if (digits.size() + shift > kMaxDigits)
            throw tooLarge();
        digits.append(QString(shift, u'0'));
    } else {
        const qsizetype kept = digits.size() + shift;
        roundUp = kept >= 0 && digits[kept].unicode() >= u'5';
        digits = kept > 0 ? digits.left(kept) : QStringLiteral("0");
    }
    if (digits.size() > kMaxDigits)
        throw tooLarge();
    const quint64 magnitude = digits.toULongLong() + (roundUp ? 1 : 0);
    // Compared as magnitudes, so that the most negative 64-bit number stays in reach.
    const quint64 allowed = decimal->negative ? quint64(0) - quint64(std::min<qint64>(limit.min, 0)) : quint64(limit.max);
    if (magnitude > allowed)
        throw tooLarge();
    return decimal->negative ? static_cast<qint64>(quint64(0) - magnitude) : static_cast<qint64>(magnitude);
}

QString text(qint64 scaled, int scale)
{
    const quint64 magnitude = scaled < 0 ? quint64(0) - quint64(scaled) : quint64(scaled);
    QString digits = QString::number(magnitude);
    if (scale > 0) {
        if (digits.size() <= scale)
            digits.prepend(QString(scale + 1 - digits.size(), u'0'));
        digits.insert(digits.size() - scale, u'.');
    }
    return scaled < 0 ? QLatin1Char('-') + digits : digits;
}

QVariant value(qint64 scaled, int scale)
{
    if (scale == 0)
        return scaled;
    const quint64 magnitude = scaled < 0 ? quint64(0) - quint64(scaled) : quint64(scaled);
    if (magnitude < pow10(kExactDoubleDigits))
        // Both operands are exact, so the quotient is the double nearest to the decimal.
        return double(scaled) / double(pow10(scale));
    return text(scaled, scale);
}

QHash<QString, int> declaredPrecisions(Connection &connection, const QString &table)
{
    Statement q(connection, QStringLiteral(
        "select trim(RF.RDB$FIELD_NAME), F.RDB$FIELD_PRECISION from RDB$RELATION_FIELDS RF "
        "join RDB$FIELDS F on F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "where RF.RDB$RELATION_NAME = :TABLE_NAME and (F.RDB$FIELD_SCALE < 0 or F.RDB$FIELD_SUB_TYPE in (1, 2)) "
        "and F.RDB$FIELD_PRECISION > 0"));
    q.setParam(QStringLiteral("TABLE_NAME"), table.toUpper());
    q.execute();
    QHash<QString, int> precisions;
    while (q.fetch())
        precisions.insert(q.value(0).toString(), q.value(1).toInt());
    return precisions;
}

} // namespace fb::fixedpoint
