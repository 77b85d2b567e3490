/*
 * Writes collection items as semicolon-separated text. csv runs one query that joins each item to
 * its collection and, through outer joins, to its mineral, locality and origin address. It formats
 * each column with the date, number and person helpers, quotes each field through field, and
 * appends one line per row after a fixed header. collectionExists lets a caller check a key before
 * exporting one collection.
 */
#include "collections/CollectionInventory.h"

#include "platform/fb/Statement.h"

#include <QDate>
#include <QStringList>

namespace {

// Fifteen names, in the order csv builds its fields. The address's last and first names become the
// single Herkunft field, so the header has one name fewer than the query has columns.
const QString kHeader = QStringLiteral("Sammlung;Sammlungsstück;Erfasst am;Mineral;Fundort;Kanton;Herkunft;Kaufdatum;EK Preis (CHF);"
                                       "Breite (cm);Länge (cm);Höhe (cm);Gewicht (g);Bilder;Markiert");

// Links of -1 or to rows that no longer exist find nothing in the outer joins: empty fields.
const QString kItems = QStringLiteral(
    "select S.CAPTION, I.CAPTION, I.SDATE, M.HMINNAME, F.FO_FUNDORT, F.FO_KANTON, A.NACHNAME, A.VORNAME, I.EKDATE, "
    "I.EKPREIS, I.BREITE, I.LAENGE, I.HOEHE, I.GEWICHT, "
    "(select count(*) from T_SAMMLUNG_PIC_LINK L where L.SAMMLUNG_ITEM_KEY = I.SAMMLUNG_ITEM_KEY), "
    "(select count(*) from T_MARK_SAMMLUNG_ITEM K where K.SAMMLUNG_ITEM_KEY = I.SAMMLUNG_ITEM_KEY) "
    "from TSAMMLUNG_ITEM I join TSAMMLUNG S on S.SAMMLUNGKEY = I.SAMMLUNGKEY "
    "left join THAUPTMINERAL M on M.MINKEY = I.MINKEY "
    "left join TFUNDORT F on F.FO_KEY = I.FO_KEY "
    "left join ADRESSEN A on A.ADRESSNUMMER = I.EKADNR ");

QString date(const QVariant &value)
{
    // A null value stays empty. Otherwise the date is written day.month.year, with the day and
    // month zero-padded to two digits and the year in four.
    return value.isNull() ? QString() : value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
}

QString number(const QVariant &value, int decimals = -1)
{
    // A null value gives an empty field. Without decimals, 'g' with 15 significant digits drops
    // trailing zeros, so 12.5 stays 12.5. With decimals = 2, 12.5 becomes 12.50.
    if (value.isNull())
        return {};
    return decimals < 0 ? QString::number(value.toDouble(), 'g', 15) : QString::number(value.toDouble(), 'f', decimals);
}

QString person(const QVariant &lastName, const QVariant &firstName)
{
    // Both names are trimmed, and a blank one is left out. A last name with an empty first name
    // therefore gives the last name alone, with no comma.
    QStringList parts;
    for (const QVariant &name : {lastName, firstName})
        if (!name.toString().trimmed().isEmpty())
            parts << name.toString().trimmed();
    return parts.join(QStringLiteral(", "));
}

} // namespace

namespace inventory {

bool collectionExists(fb::Connection &db, qint64 collectionKey)
{
    fb::Statement statement(db, QStringLiteral("select 1 from TSAMMLUNG where SAMMLUNGKEY = :KEY"));
    statement.setParam(QStringLiteral("KEY"), collectionKey);
    statement.execute();
    // The selected value does not matter; only whether any row is fetched.
    return statement.fetch();
}

QString field(const QString &text)
{
    // Text with no semicolon, double quote, CR or LF is written unchanged. Otherwise inner quotes
    // are doubled and the whole is wrapped in quotes, so a"b;c becomes "a""b;c".
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString csv(fb::Connection &db, const QVariant &collectionKey)
{
    // A null key exports every collection. Otherwise the where clause and its parameter are both
    // added, and one flag guards both.
    const bool one = !collectionKey.isNull();
    // The where clause follows the last join and the order by comes last. Sorting by item key
    // after the names keeps items with equal names in a fixed order.
    fb::Statement statement(db, kItems + (one ? QStringLiteral("where I.SAMMLUNGKEY = :KEY ") : QString())
                                    + QStringLiteral("order by S.CAPTION, I.CAPTION, I.SAMMLUNG_ITEM_KEY"));
    if (one)
        statement.setParam(QStringLiteral("KEY"), collectionKey);
    statement.execute();
    // Every line, the header included, ends with a single line feed.
    QString out = kHeader + QLatin1Char('\n');
    while (statement.fetch()) {
        // Columns 6 and 7 make one field, so 16 columns give 15 fields. The price keeps two
        // decimals, sizes and weight use the default format, the picture count is a plain integer,
        // and any mark count above zero gives ja.
        const QStringList fields = {statement.value(0).toString(),
                                    statement.value(1).toString(),
                                    date(statement.value(2)),
                                    statement.value(3).toString(),
                                    statement.value(4).toString(),
                                    statement.value(5).toString().trimmed(),
                                    person(statement.value(6), statement.value(7)),
                                    date(statement.value(8)),
                                    number(statement.value(9), 2),
                                    number(statement.value(10)),
                                    number(statement.value(11)),
                                    number(statement.value(12)),
                                    number(statement.value(13)),
                                    QString::number(statement.value(14).toInt()),
                                    statement.value(15).toInt() > 0 ? QStringLiteral("ja") : QStringLiteral("nein")};
        // Every field is quoted as needed before joining, so a semicolon inside a name cannot
        // split a column.
        QStringList written;
        for (const QString &text : fields)
            written << field(text);
        out += written.join(QLatin1Char(';')) + QLatin1Char('\n');
    }
    return out;
}

} // namespace inventory
