/*
 * Turns conditions on the rows of TFUNDORT into SQL and back into text. parse tokenises a text
 * such as NAME LIKE 'A*' AND (X > 3 OR NOT Y IS NULL) into a tree of ConditionGroup and Comparison
 * items, looking each column up in the column list. selection writes the tree as a WHERE clause,
 * converting each value to its column's type and binding it as a numbered parameter. text writes
 * the tree back in the same syntax with literals. Columns come from preparing select * on
 * TFUNDORT, and comparisonsFor limits the operators each field kind allows. Each refusal throws
 * ConditionRefused with a German message.
 */
#include "main/ConditionData.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

namespace {

const QStringList kAll = {"=", "<>", "<", "<=", ">", ">=", "LIKE", "NOT LIKE", "BETWEEN", "IS NULL", "IS NOT NULL"};

// The match ignores case, and parse stores the column's own spelling, so later look-ups and the
// SQL use that spelling.
const ConditionColumn *find(const QList<ConditionColumn> &columns, const QString &name)
{
    for (const ConditionColumn &c : columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

QString typeName(fb::FieldKind kind)
{
    switch (kind) {
    case fb::FieldKind::Integer:
    case fb::FieldKind::BigInt:
    case fb::FieldKind::SmallInt:
        return QStringLiteral("ganze Zahl");
    case fb::FieldKind::Float:
    case fb::FieldKind::Fixed:
        return QStringLiteral("Zahl");
    case fb::FieldKind::Date:
        return QStringLiteral("Datum TT.MM.JJJJ");
    case fb::FieldKind::Timestamp:
        return QStringLiteral("Zeitpunkt TT.MM.JJJJ");
    default:
        return QStringLiteral("Text");
    }
}

// The value as its column's type; a value that does not fit is refused naming the column.
QVariant converted(const ConditionColumn &column, const QString &value, bool like)
{
    bool ok = true;
    QVariant result;
    switch (column.kind) {
    case fb::FieldKind::Integer:
    case fb::FieldKind::SmallInt:
    case fb::FieldKind::BigInt:
        result = value.trimmed().toLongLong(&ok);
        break;
    case fb::FieldKind::Float:
    case fb::FieldKind::Fixed:
        // A decimal comma is accepted: "3,5" becomes 3.5.
        result = QString(value).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
        break;
    case fb::FieldKind::Date:
    case fb::FieldKind::Timestamp: {
        // Day.month.year with one- or two-digit day and month is tried first, and ISO form only
        // when that fails.
        QDate date = QDate::fromString(value.trimmed(), QStringLiteral("d.M.yyyy"));
        if (!date.isValid())
            date = QDate::fromString(value.trimmed(), Qt::ISODate);
        ok = date.isValid();
        // A timestamp column compares against midnight of the given day.
        result = column.kind == fb::FieldKind::Date ? QVariant(date) : QVariant(QDateTime(date, QTime(0, 0)));
        break;
    }
    default:
        // "*" and "?" stand for the wildcards only where there are wildcards.
        result = like ? QString(value).replace(QLatin1Char('*'), QLatin1Char('%')).replace(QLatin1Char('?'), QLatin1Char('_'))
                      : value;
    }
    if (!ok)
        throw ConditionRefused(QStringLiteral("Der Wert „%1“ passt nicht zur Spalte %2 (%3).")
                                   .arg(value, column.name, typeName(column.kind))
                                   .toStdString());
    return result;
}

// Writes a condition tree as SQL and collects the converted values in params in the order their
// placeholders appear. Placeholder names continue from params.size(), so one writer serves one
// statement.
class SqlWriter {
public:
    explicit SqlWriter(const QList<ConditionColumn> &columns) : columns_(columns) {}

    QString group(const ConditionGroup &g)
    {
        QStringList parts;
        for (const ConditionItem &item : g.items)
            parts << (item.group ? QStringLiteral("(") + group(*item.group) + QStringLiteral(")") : comparison(item.comparison));
        const QString joined = parts.join(g.anyOf ? QStringLiteral(" OR ") : QStringLiteral(" AND "));
        return g.negated ? QStringLiteral("NOT (") + joined + QStringLiteral(")") : joined;
    }

    Selection::Params params;

private:
    QString comparison(const Comparison &c)
    {
        const ConditionColumn *column = find(columns_, c.column);
        if (!column)
            throw ConditionRefused(QStringLiteral("Die Spalte „%1“ gibt es bei den Fundorten nicht.").arg(c.column).toStdString());
        // The operator is checked and written in upper case, so a tree holding "like" is accepted
        // and produces LIKE.
        const QString op = c.op.toUpper();
        if (!ConditionData::comparisonsFor(column->kind).contains(op))
            throw ConditionRefused(
                QStringLiteral("Der Vergleich „%1“ passt nicht zur Spalte %2.").arg(c.op, column->name).toStdString());
        // Number of values per operator: IS NULL and IS NOT NULL take none, BETWEEN takes two, and
        // every other operator takes one.
        const qsizetype needed = op.startsWith(QLatin1String("IS ")) ? 0 : op == QLatin1String("BETWEEN") ? 2 : 1;
        if (c.values.size() != needed)
            throw ConditionRefused(QStringLiteral("Der Vergleich %1 %2 braucht %3 Wert(e).")
                                       .arg(column->name, op)
                                       .arg(needed)
                                       .toStdString());
        QString sql = column->name + QLatin1Char(' ') + op;
        // For BETWEEN this gives "X BETWEEN :P1 AND :P2". Only LIKE and NOT LIKE turn * and ? into
        // wildcards.
        for (qsizetype i = 0; i < needed; ++i)
            sql += (i ? QStringLiteral(" AND ") : QStringLiteral(" ")) +
                   bind(converted(*column, c.values[i], op.endsWith(QLatin1String("LIKE"))));
        return sql;
    }
    QString bind(const QVariant &value)
    {
        // Names run P1, P2, … across the whole statement, so the third value bound becomes :P3.
        const QString name = QStringLiteral("P%1").arg(params.size() + 1);
        params.append({name, value});
        return QLatin1Char(':') + name;
    }

    const QList<ConditionColumn> &columns_;
};

// The text form, read token by token; positions count from 1.
class Parser {
public:
    Parser(const QString &text, const QList<ConditionColumn> &columns) : text_(text), columns_(columns) { next(); }

    // An empty or blank text is refused before parsing. Anything left after a complete condition,
    // such as a stray ")", is refused at its position.
    ConditionGroup parseAll()
    {
        if (kind_ == End)
            throw ConditionRefused("Die Bedingung ist leer.");
        ConditionGroup result = orGroup();
        if (kind_ != End)
            refuse();
        return result;
    }

private:
    enum Kind { End, Word, Text, Number, Symbol };

    // OR binds loosest, then AND, then NOT and parentheses, as in SQL.
    ConditionGroup orGroup()
    {
        ConditionGroup g;
        g.anyOf = true;
        g.items.push_back(asItem(andGroup()));
        while (keyword("OR")) {
            next();
            g.items.push_back(asItem(andGroup()));
        }
        return single(std::move(g));
    }
    ConditionGroup andGroup()
    {
        ConditionGroup g;
        g.items.push_back(asItem(factor()));
        while (keyword("AND")) {
            next();
            g.items.push_back(asItem(factor()));
        }
        return single(std::move(g));
    }
    ConditionGroup factor()
    {
        // NOT applies only to the next factor: in NOT A = 1 AND B = 2 only the first comparison is
        // negated.
        if (keyword("NOT")) {
            next();
            ConditionGroup inner = factor();
            ConditionGroup g;
            g.negated = true;
            g.items.push_back(asItem(std::move(inner)));
            return single(std::move(g));
        }
        if (symbol("(")) {
            next();
            ConditionGroup inner = orGroup();
            expectSymbol(")");
            return inner;
        }
        ConditionGroup g;
        // A bare comparison becomes a group of one, which asItem unwraps again.
        g.items.push_back({comparison(), nullptr});
        return g;
    }
    Comparison comparison()
    {
        // A keyword is never taken as a column name, so "AND = 1" is refused rather than looked
        // up.
        if (kind_ != Word || isKeyword(token_))
            refuse();
        const ConditionColumn *column = find(columns_, token_);
        if (!column)
            throw ConditionRefused(QStringLiteral("Unbekannte Spalte „%1“ an Stelle %2.").arg(token_).arg(start_ + 1).toStdString());
        Comparison c{column->name, {}, {}};
        next();
        if (kind_ == Symbol && QStringList{"=", "<>", "<", "<=", ">", ">="}.contains(token_)) {
            c.op = token_;
            next();
            c.values << value();
        } else if (keyword("LIKE") || keyword("NOT")) {
            c.op = keyword("NOT") ? QStringLiteral("NOT LIKE") : QStringLiteral("LIKE");
            if (keyword("NOT")) {
                next();
                if (!keyword("LIKE"))
                    refuse();
            }
            next();
            c.values << value();
        } else if (keyword("BETWEEN")) {
            c.op = QStringLiteral("BETWEEN");
            next();
            c.values << value();
            // The AND of BETWEEN is used up here, so andGroup never reads it as a logical AND.
            if (!keyword("AND"))
                refuse();
            next();
            c.values << value();
        } else if (keyword("IS")) {
            next();
            c.op = QStringLiteral("IS NULL");
            if (keyword("NOT")) {
                c.op = QStringLiteral("IS NOT NULL");
                next();
            }
            if (!keyword("NULL"))
                refuse();
            next();
        } else {
            refuse();
        }
        return c;
    }
    // Only quoted text or a number is a value, and either is kept as a string; a word, such as
    // another column's name, is refused.
    QString value()
    {
        if (kind_ != Text && kind_ != Number)
            refuse();
        const QString v = token_;
        next();
        return v;
    }

    static ConditionItem asItem(ConditionGroup g)
    {
        // A group of one comparison, not negated, is that comparison.
        if (!g.negated && g.items.size() == 1)
            return g.items.front();
        // Anything else becomes a nested item that holds the whole group.
        return {{}, std::make_shared<ConditionGroup>(std::move(g))};
    }
    // Unwraps a plain group holding a single nested group. For example, ((A = 1 OR B = 2)) yields
    // one OR group instead of layers of one-item groups.
    static ConditionGroup single(ConditionGroup g)
    {
        if (!g.negated && g.items.size() == 1 && g.items.front().group)
            return *g.items.front().group;
        return g;
    }

    static bool isKeyword(const QString &word)
    {
        static const QStringList words = {"AND", "OR", "NOT", "LIKE", "BETWEEN", "IS", "NULL"};
        return words.contains(word.toUpper());
    }
    bool keyword(const char *word) const { return kind_ == Word && token_.compare(QLatin1String(word), Qt::CaseInsensitive) == 0; }
    bool symbol(const char *s) const { return kind_ == Symbol && token_ == QLatin1String(s); }
    void expectSymbol(const char *s)
    {
        if (!symbol(s))
            refuse();
        next();
    }
    // Positions are 1-based. In "A = = 1" the second "=" starts at index 4 and is reported as
    // "Stelle 5".
    [[noreturn]] void refuse() const
    {
        if (kind_ == End)
            throw ConditionRefused(QStringLiteral("Die Bedingung endet unerwartet an Stelle %1.").arg(start_ + 1).toStdString());
        throw ConditionRefused(
            QStringLiteral("Unerwartet „%1“ an Stelle %2.").arg(text_.mid(start_, pos_ - start_)).arg(start_ + 1).toStdString());
    }

    // Skips white space, records start_ for messages, then reads one token: a word, a number, a
    // quoted text, or one of the comparison symbols and parentheses.
    void next()
    {
        while (pos_ < text_.size() && text_[pos_].isSpace())
            ++pos_;
        start_ = pos_;
        token_.clear();
        if (pos_ >= text_.size()) {
            kind_ = End;
            return;
        }
        const QChar c = text_[pos_];
        if (c.isLetter() || c == QLatin1Char('_')) {
            while (pos_ < text_.size() && (text_[pos_].isLetterOrNumber() || text_[pos_] == QLatin1Char('_')))
                token_ += text_[pos_++];
            kind_ = Word;
        } else if (c.isDigit() || ((c == QLatin1Char('-') || c == QLatin1Char('+')) && pos_ + 1 < text_.size() && text_[pos_ + 1].isDigit())) {
            token_ += text_[pos_++];
            // Digits and dots are taken without checking their form, so "1.2.3" is one Number.
            // converted refuses it later if the column is numeric.
            while (pos_ < text_.size() && (text_[pos_].isDigit() || text_[pos_] == QLatin1Char('.')))
                token_ += text_[pos_++];
            kind_ = Number;
        } else if (c == QLatin1Char('\'')) {
            ++pos_;
            for (;;) {
                if (pos_ >= text_.size()) {
                    pos_ = start_ + 1;
                    kind_ = Symbol;
                    throw ConditionRefused(
                        QStringLiteral("Der Text ab Stelle %1 ist nicht abgeschlossen.").arg(start_ + 1).toStdString());
                }
                if (text_[pos_] == QLatin1Char('\'')) {
                    // Two quotes inside a text stand for one: 'it''s' reads as it's.
                    if (pos_ + 1 < text_.size() && text_[pos_ + 1] == QLatin1Char('\'')) {
                        token_ += QLatin1Char('\'');
                        pos_ += 2;
                        continue;
                    }
                    ++pos_;
                    break;
                }
                token_ += text_[pos_++];
            }
            kind_ = Text;
        } else {
            // Two-character symbols are tried first, so "<=" is never read as "<" followed by "=".
            for (const char *s : {"<>", "<=", ">=", "=", "<", ">", "(", ")"}) {
                if (text_.mid(pos_).startsWith(QLatin1String(s))) {
                    token_ = QLatin1String(s);
                    pos_ += token_.size();
                    kind_ = Symbol;
                    return;
                }
            }
            // Any other character, such as ";", is refused as a one-character token at its
            // position.
            ++pos_;
            kind_ = Symbol;
            token_ = c;
            refuse();
        }
    }

    // Both are references, so the text and column list must outlive the parser; parse uses it
    // within one expression.
    const QString &text_;
    const QList<ConditionColumn> &columns_;
    qsizetype pos_ = 0;
    qsizetype start_ = 0;
    Kind kind_ = End;
    QString token_;
};

} // namespace

// The statement is only prepared, and its field list supplies each column's name and kind.
QList<ConditionColumn> ConditionData::columns(fb::Connection &db)
{
    fb::Statement statement(db, QStringLiteral("select * from TFUNDORT"));
    statement.prepare();
    QList<ConditionColumn> result;
    for (int i = 0; i < statement.fieldCount(); ++i)
        result.append({statement.field(i).name, statement.field(i).kind});
    return result;
}

// Text allows all eleven operators. Text blobs allow LIKE and the null tests, binary blobs and
// other kinds allow only the null tests, and every other kind allows everything except LIKE and
// NOT LIKE.
QStringList ConditionData::comparisonsFor(fb::FieldKind kind)
{
    switch (kind) {
    case fb::FieldKind::Text:
        return kAll;
    case fb::FieldKind::TextBlob:
        return {"LIKE", "NOT LIKE", "IS NULL", "IS NOT NULL"};
    case fb::FieldKind::BinaryBlob:
    case fb::FieldKind::Other:
        return {"IS NULL", "IS NOT NULL"};
    default:
        return {"=", "<>", "<", "<=", ">", ">=", "BETWEEN", "IS NULL", "IS NOT NULL"};
    }
}

// The tree is checked while it is written. An unknown column, an operator the kind forbids, a
// wrong value count or an unconvertible value throws before any Selection exists.
Selection ConditionData::selection(const ConditionGroup &condition, const QList<ConditionColumn> &columns)
{
    SqlWriter writer(columns);
    const QString where = writer.group(condition);
    return Selection(QStringLiteral("select * from TFUNDORT WHERE ") + where, writer.params);
}

// Follows SqlWriter::group but writes values as literals instead of parameters.
QString ConditionData::text(const ConditionGroup &condition, const QList<ConditionColumn> &columns)
{
    QStringList parts;
    for (const ConditionItem &item : condition.items)
        parts << (item.group ? QStringLiteral("(") + text(*item.group, columns) + QStringLiteral(")")
                             : text(item.comparison, columns));
    const QString joined = parts.join(condition.anyOf ? QStringLiteral(" OR ") : QStringLiteral(" AND "));
    return condition.negated ? QStringLiteral("NOT (") + joined + QStringLiteral(")") : joined;
}

QString ConditionData::text(const Comparison &comparison, const QList<ConditionColumn> &columns)
{
    const ConditionColumn *column = find(columns, comparison.column);
    const bool numeric = column && QList<fb::FieldKind>{fb::FieldKind::Integer, fb::FieldKind::SmallInt, fb::FieldKind::BigInt,
                                                         fb::FieldKind::Float, fb::FieldKind::Fixed}
                                       .contains(column->kind);
    static const QRegularExpression number(QStringLiteral("^[+-]?\\d+(\\.\\d+)?$"));
    // Number-shaped values of numeric columns are written bare, for example 42 or -1.5. All other
    // values, and every value of an unknown column, are quoted with inner quotes doubled, so it's
    // becomes 'it''s'.
    auto literal = [&](const QString &value) {
        if (numeric && number.match(value).hasMatch())
            return value;
        return QLatin1Char('\'') + QString(value).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    };
    QString result = comparison.column + QLatin1Char(' ') + comparison.op;
    for (qsizetype i = 0; i < comparison.values.size(); ++i)
        result += (i ? QStringLiteral(" AND ") : QStringLiteral(" ")) + literal(comparison.values[i]);
    return result;
}

// The Parser constructor already reads the first token, so a bad first character or an unclosed
// quote is refused straight away.
ConditionGroup ConditionData::parse(const QString &text, const QList<ConditionColumn> &columns)
{
    return Parser(text, columns).parseAll();
}
