/*
 * Keeps one table row per search kind, holding its dialog label, the offer of an exact search,
 * whether it finds minerals and its statement; every lookup goes through info, which scans that
 * table. A search runs in steps: refusal screens the term, pattern turns the wildcards into a LIKE
 * value, selection pairs the kind's statement with that value bound to SUCHE, and keysAndNames
 * runs a selection and reads the key and name columns chosen by findsMinerals. Labels also serve
 * as identifiers: kindOfLabel maps a dialog's label text back to its kind.
 */
#include "main/SearchData.h"

#include "platform/fb/Statement.h"

#include <QRegularExpression>

namespace {

struct KindInfo {
    SearchKind kind;
    const char *label;
    bool offersExact;
    bool minerals;
    const char *sql;
};

// The statements as the searches have always run them; SUCHE is the only value in them.
const KindInfo kKinds[] = {
    {SearchKind::Place, "Fundort:", true, false,
     "select * from TFUNDORT WHERE Upper(FO_Fundort) LIKE Upper(:SUCHE) Order by Fo_Fundort"},
    {SearchKind::MapSheet, "Karte:", false, false,
     "select * from TFUNDORT WHERE Upper(FO_KARTE) LIKE Upper(:SUCHE) Order by Fo_Fundort"},
    {SearchKind::Height, "max Höhe:", false, false, "select * from TFUNDORT WHERE FO_HOEHE < :SUCHE Order by Fo_Fundort"},
    {SearchKind::Region, "Region:", true, false,
     "select * from TFUNDORT WHERE Upper(FO_Region) LIKE Upper(:SUCHE) Order by Fo_Fundort"},
    // Chosen on the map, never typed into a dialog: no label.
    {SearchKind::Canton, "", false, false,
     "select * from TFUNDORT WHERE Upper(FO_Kanton) LIKE Upper(:SUCHE) Order by Fo_Fundort"},
    {SearchKind::MineralName, "Stufariumname:", true, true,
     "select * from THAUPTMINERAL WHERE Upper(HMINNAME) LIKE Upper(:SUCHE) Order by HMINNAME"},
    {SearchKind::Element, "Element:", true, true,
     "select * from THauptMineral WHERE Upper(ELEMENTE) LIKE Upper(:SUCHE) Order by HMINNAME"},
};

// A kind with no row in kKinds, such as an enum value added without a table entry, throws
// logic_error.
const KindInfo &info(SearchKind kind)
{
    for (const KindInfo &k : kKinds)
        if (k.kind == kind)
            return k;
    throw std::logic_error("unknown search kind");
}

// FO_KARTE holds four characters.
constexpr int kMapSheetWidth = 4;

} // namespace

QString SearchData::label(SearchKind kind)
{
    return QString::fromUtf8(info(kind).label);
}

// The canton's empty label is skipped, so empty text never maps to Canton. The first matching row
// wins, so two kinds must not share a label.
std::optional<SearchKind> SearchData::kindOfLabel(const QString &text)
{
    for (const KindInfo &k : kKinds)
        if (*k.label && text == QString::fromUtf8(k.label))
            return k.kind;
    return std::nullopt;
}

bool SearchData::offersExact(SearchKind kind)
{
    return info(kind).offersExact;
}

bool SearchData::findsMinerals(SearchKind kind)
{
    return info(kind).minerals;
}

QString SearchData::refusal(SearchKind kind, const QString &term)
{
    if (term.isEmpty())
        return QStringLiteral("Geben Sie einen Suchbegriff ein.");
    // The pattern rejects text such as "12.5" or "abc"; the toInt check then rejects digit strings
    // beyond int range, such as "99999999999", which the pattern accepts.
    if (kind == SearchKind::Height) {
        // A whole number the height column can hold; anything else would reach the database as
        // text it cannot compare.
        static const QRegularExpression wholeNumber(QStringLiteral("^[+-]?[0-9]+$"));
        bool fits = false;
        term.toInt(&fits);
        if (!wholeNumber.match(term).hasMatch() || !fits)
            return QStringLiteral("Geben Sie einen nummerischen Wert ein.");
    }
    // For example, "1234" passes and "12345" is refused.
    if (kind == SearchKind::MapSheet && term.size() > kMapSheetWidth)
        return QStringLiteral("Geben Sie maximal 4 Zeichen ein.");
    // The code is compared in upper case, so "zh" passes; the message lists every accepted code.
    if (kind == SearchKind::Canton && !cantonCodes().contains(term.toUpper()))
        return QStringLiteral("Unbekannter Kanton „%1“. Kantone: %2.").arg(term, cantonCodes().join(QStringLiteral(", ")));
    return {};
}

// Example: Place with "Gott*rd", not exact, gives "%Gott%rd%", and exact gives "Gott%rd". Height
// "2000" stays "2000". A canton term is returned as typed; the statement's Upper on both sides
// lets "zh" still match ZH.
QString SearchData::pattern(SearchKind kind, const QString &term, bool exact)
{
    if (kind == SearchKind::Canton)
        return term;
    QString result = term;
    result.replace(QLatin1Char('*'), QLatin1Char('%')).replace(QLatin1Char('?'), QLatin1Char('_'));
    if (kind == SearchKind::Height || kind == SearchKind::MapSheet || exact)
        return result;
    return QLatin1Char('%') + result + QLatin1Char('%');
}

Selection SearchData::selection(SearchKind kind, const QString &term, bool exact)
{
    return Selection(QString::fromUtf8(info(kind).sql), {{QStringLiteral("SUCHE"), pattern(kind, term, exact)}});
}

const QStringList &SearchData::cantonCodes()
{
    static const QStringList codes = {"AG", "AI", "AR", "BE", "BL", "BS", "FR", "GE", "GL", "GR", "JU", "LU", "NE",
                                      "NW", "OW", "SG", "SH", "SO", "SZ", "TG", "TI", "UR", "VD", "VS", "ZG", "ZH"};
    return codes;
}

// The key and name columns follow the kind: MINKEY and HMINNAME for minerals, FO_KEY and
// FO_FUNDORT otherwise. Every parameter is bound before execute, values are read as strings, and a
// selection with no rows gives an empty list.
QList<QPair<QString, QString>> SearchData::keysAndNames(fb::Connection &db, SearchKind kind, const Selection &found)
{
    const bool minerals = findsMinerals(kind);
    const QString key = minerals ? QStringLiteral("MINKEY") : QStringLiteral("FO_KEY");
    const QString name = minerals ? QStringLiteral("HMINNAME") : QStringLiteral("FO_FUNDORT");
    fb::Statement statement(db, found.sql);
    for (const auto &[param, value] : found.params)
        statement.setParam(param, value);
    statement.execute();
    QList<QPair<QString, QString>> rows;
    while (statement.fetch())
        rows.append({statement.fieldValue(key).toString(), statement.fieldValue(name).toString()});
    return rows;
}
