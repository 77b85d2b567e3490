#include "platform/report/Expression.h"

#include <QRegularExpression>
#include <QStringList>

namespace report {
namespace {

// Read character by character: tells which characters stand outside quoted text ("..." or '...').
class QuoteScanner {
public:
    // False for the quote marks and what they enclose.
    bool outside(QChar c)
    {
        if (!quote_.isNull()) {
            if (c == quote_)
                quote_ = QChar();
            return false;
        }
        if (c == u'"' || c == u'\'') {
            quote_ = c;
            return false;
        }
        return true;
    }

private:
    QChar quote_;
};

// Index of the bracket closing the one at `open`, or -1.
qsizetype closingBracket(const QString &text, qsizetype open, QChar openCh, QChar closeCh)
{
    int depth = 0;
    QuoteScanner quotes;
    for (qsizetype i = open; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quotes.outside(c))
            continue;
        if (c == openCh) {
            ++depth;
        } else if (c == closeCh && --depth == 0) {
            return i;
        }
    }
    return -1;
}

// Splits at commas outside brackets and quotes.
QStringList splitArguments(const QString &text)
{
    QStringList parts;
    int depth = 0;
    QuoteScanner quotes;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quotes.outside(c))
            continue;
        if (c == u'(' || c == u'[' || c == u'<') {
            ++depth;
        } else if (c == u')' || c == u']' || c == u'>') {
            --depth;
        } else if (c == u',' && depth == 0) {
            parts << text.mid(start, i - start).trimmed();
            start = i + 1;
        }
    }
    parts << text.mid(start).trimmed();
    return parts;
}

} // namespace

std::vector<TemplatePart> parseTemplate(const QString &text)
{
    std::vector<TemplatePart> parts;
    QString literal;
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype open = text.indexOf(u'[', i);
        const qsizetype close = open < 0 ? -1 : closingBracket(text, open, u'[', u']');
        if (close < 0) {
            literal += text.mid(i);
            break;
        }
        literal += text.mid(i, open - i);
        if (!literal.isEmpty())
            parts.push_back({false, literal});
        literal.clear();
        parts.push_back({true, text.mid(open + 1, close - open - 1).trimmed()});
        i = close + 1;
    }
    if (!literal.isEmpty())
        parts.push_back({false, literal});
    return parts;
}

ParsedExpression parseExpression(const QString &expression)
{
    ParsedExpression e;
    e.text = expression.trimmed();
    static const QRegularExpression field(QStringLiteral(R"x(^<?\s*([A-Za-z_]\w*)\s*\.\s*"([^"]*)"\s*>?$)x"));
    static const QRegularExpression aggregate(QStringLiteral(R"(^(SUM|COUNT|AVG|MIN|MAX)\s*\((.*)\)$)"),
                                              QRegularExpression::CaseInsensitiveOption |
                                                  QRegularExpression::DotMatchesEverythingOption);
    if (const auto m = field.match(e.text); m.hasMatch()) {
        // A bare reference needs its angle brackets on both sides or on none.
        if (e.text.startsWith(u'<') == e.text.endsWith(u'>')) {
            e.kind = ParsedExpression::Kind::Field;
            e.dataSet = m.captured(1);
            e.field = m.captured(2);
            return e;
        }
    }
    static const std::vector<std::pair<QString, SystemValue>> systems{
        {"Page", SystemValue::Page},       {"Page#", SystemValue::Page},
        {"TotalPages", SystemValue::TotalPages}, {"TotalPages#", SystemValue::TotalPages},
        {"Date", SystemValue::Date},       {"Time", SystemValue::Time},
        {"Line", SystemValue::Line},       {"Line#", SystemValue::LineThrough}};
    for (const auto &[name, value] : systems)
        if (e.text.compare(name, Qt::CaseInsensitive) == 0) {
            e.kind = ParsedExpression::Kind::System;
            e.system = value;
            return e;
        }
    if (const auto m = aggregate.match(e.text); m.hasMatch()) {
        // "SUM(a) + SUM(b)" matches the pattern too, but its brackets do not enclose the rest.
        const QString inner = m.captured(2);
        if (closingBracket(e.text, e.text.indexOf(u'('), u'(', u')') == e.text.size() - 1) {
            const QStringList args = splitArguments(inner);
            const QString fn = m.captured(1).toUpper();
            const bool isCount = fn == QLatin1String("COUNT");
            const int maxArgs = isCount ? 2 : 3;
            if (args.size() <= maxArgs && !args.contains(QString())) {
                e.kind = ParsedExpression::Kind::Aggregate;
                e.function = fn == "SUM"   ? AggregateFunction::Sum
                             : isCount     ? AggregateFunction::Count
                             : fn == "AVG" ? AggregateFunction::Avg
                             : fn == "MIN" ? AggregateFunction::Min
                                           : AggregateFunction::Max;
                // SUM(expr[, band[, flags]]), COUNT(band[, flags])
                const int bandArg = isCount ? 0 : 1;
                e.argument = isCount ? QString() : args[0];
                e.band = args.value(bandArg);
                e.countInvisible = args.value(bandArg + 1).toInt() & 1;
                return e;
            }
        }
    }
    return e;
}

} // namespace report
