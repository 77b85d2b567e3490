#include "platform/script/Text.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>

namespace script::text {

namespace {

const QDate &epoch()
{
    static const QDate d(1899, 12, 30);
    return d;
}

const QStringList &monthNames()
{
    static const QStringList n = {"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August",
                                  "September", "Oktober", "November", "Dezember"};
    return n;
}
const QStringList &shortMonthNames()
{
    static const QStringList n = {"Jan", "Feb", "Mär", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
    return n;
}
const QStringList &dayNames()
{
    static const QStringList n = {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};
    return n;
}
const QStringList &shortDayNames()
{
    static const QStringList n = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
    return n;
}

QString pad(int64_t v, int width) { return QStringLiteral("%1").arg(v, width, 10, QLatin1Char('0')); }

} // namespace

QString groupThousands(const QString &digits)
{
    QString out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char('\'');
        out += digits[i];
    }
    return out;
}

QString floatToStr(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    QString s = QString::number(value, 'g', 15);
    const qsizetype e = s.indexOf(u'e');
    if (e < 0)
        return s;
    // 1e+20 -> 1E20, 1.5e-07 -> 1.5E-7
    QString mantissa = s.left(e);
    QString exponent = s.mid(e + 1);
    QString sign;
    if (exponent.startsWith(u'+') || exponent.startsWith(u'-')) {
        if (exponent[0] == u'-')
            sign = QStringLiteral("-");
        exponent.remove(0, 1);
    }
    while (exponent.size() > 1 && exponent.startsWith(u'0'))
        exponent.remove(0, 1);
    return mantissa + QLatin1Char('E') + sign + exponent;
}

std::optional<int64_t> parseInt(const QString &text)
{
    const QString t = text.trimmed();
    bool ok = false;
    int64_t v = 0;
    if (t.startsWith(u'$'))
        v = int64_t(t.mid(1).toULongLong(&ok, 16));
    else if (t.startsWith(QLatin1String("-$")))
        v = -int64_t(t.mid(2).toULongLong(&ok, 16));
    else if (!t.isEmpty() && !t.contains(u' '))
        v = t.toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return v;
}

std::optional<double> parseFloat(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (!number.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

double toDateTime(const QDateTime &dt)
{
    const double days = double(epoch().daysTo(dt.date()));
    return days + dt.time().msecsSinceStartOfDay() / 86400000.0;
}

QDateTime fromDateTime(double value)
{
    double day = std::floor(value);
    int64_t ms = std::llround((value - day) * 86400000.0);
    if (ms >= 86400000) {
        day += 1;
        ms = 0;
    }
    if (!(day > -700000 && day < 3000000)) // keep QDate within its calendar range
        day = 0;
    return QDateTime(epoch().addDays(int64_t(day)), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

QString dateTimeToStr(double value)
{
    const QDateTime dt = fromDateTime(value);
    const bool hasTime = dt.time().msecsSinceStartOfDay() != 0;
    const bool hasDate = std::floor(value) != 0.0 || !hasTime;
    QString s;
    if (hasDate)
        s = formatDateTime(QStringLiteral("dd.mm.yyyy"), value);
    if (hasTime) {
        if (!s.isEmpty())
            s += QLatin1Char(' ');
        s += formatDateTime(QStringLiteral("hh:nn:ss"), value);
    }
    return s;
}

QString formatDateTime(const QString &format, double value)
{
    const QDateTime dt = fromDateTime(value);
    const QDate d = dt.date();
    const QTime t = dt.time();
    QString out;
    bool afterHour = false;
    const qsizetype n = format.size();
    qsizetype i = 0;
    auto run = [&](QChar c) {
        qsizetype k = i;
        while (k < n && format[k].toLower() == c)
            ++k;
        return int(k - i);
    };
    while (i < n) {
        const QChar c = format[i];
        const QChar lc = c.toLower();
        if (c == u'"' || c == u'\'') {
            qsizetype k = i + 1;
            while (k < n && format[k] != c)
                out += format[k++];
            i = k + 1;
            continue;
        }
        if (lc == u'd') {
            const int len = run(u'd');
            if (len == 1) out += QString::number(d.day());
            else if (len == 2) out += pad(d.day(), 2);
            else if (len == 3) out += shortDayNames()[d.dayOfWeek() % 7];
            else if (len == 4) out += dayNames()[d.dayOfWeek() % 7];
            else if (len == 5) out += formatDateTime(QStringLiteral("dd.mm.yyyy"), value);
            else out += formatDateTime(QStringLiteral("dddd, d. mmmm yyyy"), value);
            i += len;
            afterHour = false;
        } else if (lc == u'm') {
            const int len = run(u'm');
            if (afterHour && len <= 2) {
                out += len == 1 ? QString::number(t.minute()) : pad(t.minute(), 2);
            } else if (len == 1) out += QString::number(d.month());
            else if (len == 2) out += pad(d.month(), 2);
            else if (len == 3) out += shortMonthNames()[d.month() - 1];
            else out += monthNames()[d.month() - 1];
            i += len;
            afterHour = false;
        } else if (lc == u'y') {
            const int len = run(u'y');
            out += len <= 2 ? pad(d.year() % 100, 2) : pad(d.year(), 4);
            i += len;
            afterHour = false;
        } else if (lc == u'h') {
            const int len = run(u'h');
            out += len == 1 ? QString::number(t.hour()) : pad(t.hour(), 2);
            i += len;
            afterHour = true;
        } else if (lc == u'n') {
            const int len = run(u'n');
            out += len == 1 ? QString::number(t.minute()) : pad(t.minute(), 2);
            i += len;
            afterHour = false;
        } else if (lc == u's') {
            const int len = run(u's');
            out += len == 1 ? QString::number(t.second()) : pad(t.second(), 2);
            i += len;
            afterHour = false;
        } else if (lc == u'z') {
            const int len = run(u'z');
            out += len >= 3 ? pad(t.msec(), 3) : QString::number(t.msec());
            i += len;
        } else if (lc == u'c' ) {
            out += dateTimeToStr(value);
            ++i;
        } else if (lc == u't') {
            const int len = run(u't');
            out += formatDateTime(len == 1 ? QStringLiteral("hh:nn") : QStringLiteral("hh:nn:ss"), value);
            i += len;
        } else if (format.mid(i, 5).compare(QLatin1String("am/pm"), Qt::CaseInsensitive) == 0) {
            out += t.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm");
            i += 5;
        } else if (c == u'/') {
            out += QLatin1Char('.');
            ++i;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

std::optional<double> parseDate(const QString &text)
{
    static const QRegularExpression swiss(QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{2}|\\d{4})$"));
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    const QString t = text.trimmed();
    int y = 0, m = 0, d = 0;
    if (auto match = swiss.match(t); match.hasMatch()) {
        d = match.captured(1).toInt();
        m = match.captured(2).toInt();
        y = match.captured(3).toInt();
        if (match.captured(3).size() == 2)
            y += y < 50 ? 2000 : 1900;
    } else if (auto im = iso.match(t); im.hasMatch()) {
        y = im.captured(1).toInt();
        m = im.captured(2).toInt();
        d = im.captured(3).toInt();
    } else {
        return std::nullopt;
    }
    const QDate date(y, m, d);
    if (!date.isValid())
        return std::nullopt;
    return double(epoch().daysTo(date));
}

std::optional<double> parseDateTime(const QString &text)
{
    static const QRegularExpression time(QStringLiteral("^(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?$"));
    const QStringList parts = text.trimmed().split(u' ', Qt::SkipEmptyParts);
    if (parts.isEmpty() || parts.size() > 2)
        return std::nullopt;
    double result = 0;
    QString timePart;
    if (parts.size() == 2 || !parts[0].contains(u':')) {
        const auto date = parseDate(parts[0]);
        if (!date)
            return std::nullopt;
        result = *date;
        if (parts.size() == 2)
            timePart = parts[1];
    } else {
        timePart = parts[0];
    }
    if (!timePart.isEmpty()) {
        const auto m = time.match(timePart);
        if (!m.hasMatch())
            return std::nullopt;
        const QTime tm(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        if (!tm.isValid())
            return std::nullopt;
        result += tm.msecsSinceStartOfDay() / 86400000.0;
    }
    return result;
}

QString formatFloat(const QString &format, double value)
{
    if (format.isEmpty())
        return floatToStr(value);
    // Sections: positive;negative;zero
    QStringList sections;
    {
        QString cur;
        QChar quote;
        for (QChar c : format) {
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == u'"' || c == u'\'') {
                quote = c;
            } else if (c == u';') {
                sections << cur;
                cur.clear();
                continue;
            }
            cur += c;
        }
        sections << cur;
    }
    QString section = sections[0];
    bool negativeSection = false;
    if (value < 0 && sections.size() > 1 && !sections[1].isEmpty()) {
        section = sections[1];
        negativeSection = true;
    }
    if (value == 0 && sections.size() > 2 && !sections[2].isEmpty())
        section = sections[2];

    // Find the number part: the span of 0 # . , placeholders (and an exponent after it).
    int first = -1, last = -1;
    QChar quote;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
            continue;
        }
        if (c == u'0' || c == u'#' || c == u'.' || c == u',') {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    auto literal = [](const QString &s) {
        QString out;
        QChar q;
        for (QChar c : s) {
            if (!q.isNull()) {
                if (c == q)
                    q = QChar();
                else
                    out += c;
            } else if (c == u'"' || c == u'\'') {
                q = c;
            } else {
                out += c;
            }
        }
        return out;
    };
    if (first < 0)
        return literal(section);

    QString number = section.mid(first, last - first + 1);
    QString suffix = section.mid(last + 1);
    int expDigits = -1;
    bool expPlus = false;
    if (suffix.size() >= 2 && suffix[0].toLower() == u'e' && (suffix[1] == u'+' || suffix[1] == u'-')) {
        expPlus = suffix[1] == u'+';
        int k = 2;
        while (k < suffix.size() && suffix[k] == u'0')
            ++k;
        expDigits = k - 2;
        suffix = suffix.mid(k);
    }
    const qsizetype dot = number.indexOf(u'.');
    const QString intPart = dot < 0 ? number : number.left(dot);
    const QString fracPart = dot < 0 ? QString() : number.mid(dot + 1);
    const bool thousands = intPart.contains(u',');
    const int intMin = int(intPart.count(u'0'));
    const int fracMin = int(fracPart.count(u'0'));
    const int fracMax = int(fracPart.count(u'0') + fracPart.count(u'#'));

    double v = std::fabs(value);
    QString exponentText;
    if (expDigits >= 0 && v != 0) {
        int e = int(std::floor(std::log10(v))) - std::max(intMin, 1) + 1;
        v /= std::pow(10.0, e);
        if (QString::number(v, 'f', fracMax).startsWith(QString::number(std::pow(10, std::max(intMin, 1)), 'f', 0))) {
            v /= 10;
            ++e;
        }
        exponentText = QLatin1Char(section[last + 1].isUpper() ? 'E' : 'e') + (e < 0 ? QStringLiteral("-")
                                                                                  : (expPlus ? QStringLiteral("+") : QString()))
            + pad(std::abs(e), std::max(expDigits, 1));
    } else if (expDigits >= 0) {
        exponentText = QLatin1Char('E') + (expPlus ? QStringLiteral("+") : QString()) + pad(0, std::max(expDigits, 1));
    }
    QString digits = QString::number(v, 'f', fracMax);
    QString ip = digits, fp;
    if (const qsizetype p = digits.indexOf(u'.'); p >= 0) {
        ip = digits.left(p);
        fp = digits.mid(p + 1);
    }
    while (fp.size() > fracMin && fp.endsWith(u'0'))
        fp.chop(1);
    if (ip == QLatin1String("0") && intMin == 0)
        ip.clear();
    while (ip.size() < intMin)
        ip.prepend(u'0');
    if (thousands)
        ip = groupThousands(ip);
    QString body = ip;
    if (!fp.isEmpty())
        body += QLatin1Char('.') + fp;
    const bool isZero = !body.contains(QRegularExpression(QStringLiteral("[1-9]")));
    QString sign = (value < 0 && !negativeSection && !isZero) ? QStringLiteral("-") : QString();
    return sign + literal(section.left(first)) + body + exponentText + literal(suffix);
}

} // namespace script::text
