/*
 * Wraps one mineral's row of a per-mineral table. A factory per table supplies the select, the
 * insert for a missing row and the columns limited to empty, "ja" and "nein". openForMineral must
 * run first; setTyped then writes checked text into the row. post turns typed text in fixed-point
 * columns into three-place decimals before storing and committing.
 */
#include "catalogue/MineralPropertyData.h"

#include "platform/fb/Connection.h"
#include "platform/fb/Errors.h"
#include "platform/fb/FixedPoint.h"


MineralPropertyData::MineralPropertyData(fb::Connection &db, const QString &name, const QString &table,
                                         const QString &selectSql, QString insertSql, QStringList choices)
    : row(db, name), choiceColumns(std::move(choices)), db_(db), insertSql_(std::move(insertSql))
{
    row.setSelectSql(selectSql);
    // Changes are written back to the table with MINKEY as the row key.
    row.setUpdateTable(table, QStringLiteral("MINKEY"));
}

MineralPropertyData MineralPropertyData::optics(fb::Connection &db)
{
    return MineralPropertyData(db, QStringLiteral("qryOptik"), QStringLiteral("T_OPTIK_MIN"),
                               QStringLiteral("select * from T_OPTIK_MIN WHERE MinKey = :MinKey"),
                               QStringLiteral("Insert into T_Optik_Min (MINKEY) VALUES (:MINKEY)"),
                               {QStringLiteral("FLUORESZENZ")});
}

// These 19 columns are the ones the solubility window shows as choices.
MineralPropertyData MineralPropertyData::solubility(fb::Connection &db)
{
    return MineralPropertyData(db, QStringLiteral("qryLoeslichkeit"), QStringLiteral("T_LOESLICHKEIT_MIN"),
                               QStringLiteral("select * from T_LOESLICHKEIT_MIN WHERE MinKey = :MinKey"),
                               QStringLiteral("Insert into T_Loeslichkeit_Min (MINKEY) VALUES (:MINKEY)"),
                               {QStringLiteral("SCHWEFELSAEURE1"), QStringLiteral("SALZSAEURE1"), QStringLiteral("SALPETERSAEURE1"),
                                QStringLiteral("PHOSPHORSAEURE1"), QStringLiteral("OXALSAEURE1"), QStringLiteral("ESSIGSAEURE1"),
                                QStringLiteral("CITRONENSAEURE1"), QStringLiteral("AMEISENSAEURE1"), QStringLiteral("SCHMIERSEIFE1"),
                                QStringLiteral("NATRONLAUGE1"), QStringLiteral("AMMONIAK1"), QStringLiteral("ABSORPTION1"),
                                QStringLiteral("FEUCHTIGKEIT1"), QStringLiteral("WASSERLOESLICH1"), QStringLiteral("TROCKENHEIT1"),
                                QStringLiteral("LUFTSAUERSTOFF1"), QStringLiteral("LICHT1"), QStringLiteral("WAERME1"),
                                QStringLiteral("ULTRASCHALL1")});
}

void MineralPropertyData::openForMineral(qint64 mineralKey)
{
    row.close();
    row.setParam(QStringLiteral("MinKey"), mineralKey);
    row.open();
    // A mineral with no row yet gets an empty one holding only its MINKEY, committed with
    // commitRetaining. The select then runs again with the parameter still set.
    if (!row.isEmpty())
        return;
    fb::Statement insert(db_, insertSql_);
    insert.setParam(QStringLiteral("MINKEY"), mineralKey);
    insert.execute();
    db_.commitRetaining();
    row.close();
    row.open();
}

bool MineralPropertyData::mineralExists(qint64 mineralKey)
{
    fb::Statement find(db_, QStringLiteral("select count(*) from THAUPTMINERAL where MINKEY = :MINKEY"));
    find.setParam(QStringLiteral("MINKEY"), mineralKey);
    find.execute();
    return find.fetch() && find.value(0).toInt() > 0;
}

void MineralPropertyData::setTyped(const QString &column, const QString &text)
{
    const int index = row.fieldIndex(column.toUpper());
    // MINKEY is refused like an unknown column, so the row key cannot be overwritten. The lookup
    // uses the upper-cased name, so "minkey" is caught too.
    if (index < 0 || column.compare(QStringLiteral("MINKEY"), Qt::CaseInsensitive) == 0)
        throw fb::ValueError(QStringLiteral("Die Spalte %1 gibt es hier nicht.").arg(column));
    const QString name = row.field(index).name;
    // Only the exact texts pass, so "JA" is refused on a choice column.
    if (choiceColumns.contains(name) && !text.isEmpty() && text != QLatin1String("ja") && text != QLatin1String("nein"))
        throw fb::ValueError(QStringLiteral("%1: \"%2\" ist keine der Auswahlen (leer, ja, nein).").arg(name, text));
    row.setValue(name, text);
}

void MineralPropertyData::post()
{
    // Outside edit mode there is nothing to store.
    if (!row.isEditing())
        return;
    for (int i = 0; i < row.fieldCount(); ++i) {
        const fb::FieldInfo &field = row.field(i);
        if (field.kind != fb::FieldKind::Fixed)
            continue;
        const QVariant typed = row.value(field.name);
        // Only values still held as typed strings are converted; a number already in the row
        // passes unchanged.
        if (typed.typeId() != QMetaType::QString)
            continue;
        try {
            row.setValue(field.name, fixedDecimal(typed.toString()));
        } catch (const fb::ValueError &e) {
            // The column name is put in front of the conversion error so the window can tell which
            // field failed.
            throw fb::ValueError(field.name + QStringLiteral(": ") + e.message());
        }
    }
    row.post();
    db_.commitRetaining();
}

QVariant MineralPropertyData::fixedDecimal(const QString &typed)
{
    constexpr int kPlaces = 3;
    // Blank or all-space input becomes null, which clears the column.
    if (typed.trimmed().isEmpty())
        return {};
    return fb::fixedpoint::text(fb::fixedpoint::toScaled(typed, kPlaces, fb::fixedpoint::declared(15)), kPlaces);
}
