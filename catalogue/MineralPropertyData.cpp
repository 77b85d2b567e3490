#include "catalogue/MineralPropertyData.h"

#include "platform/fb/Connection.h"
#include "platform/fb/Errors.h"
#include "platform/fb/FixedPoint.h"


MineralPropertyData::MineralPropertyData(fb::Connection &db, const QString &name, const QString &table,
                                         const QString &selectSql, QString insertSql)
    : row(db, name), db_(db), insertSql_(std::move(insertSql))
{
    row.setSelectSql(selectSql);
    row.setUpdateTable(table, QStringLiteral("MINKEY"));
}

MineralPropertyData MineralPropertyData::optics(fb::Connection &db)
{
    return MineralPropertyData(db, QStringLiteral("qryOptik"), QStringLiteral("T_OPTIK_MIN"),
                               QStringLiteral("select * from T_OPTIK_MIN WHERE MinKey = :MinKey"),
                               QStringLiteral("Insert into T_Optik_Min (MINKEY) VALUES (:MINKEY)"));
}

MineralPropertyData MineralPropertyData::solubility(fb::Connection &db)
{
    return MineralPropertyData(db, QStringLiteral("qryLoeslichkeit"), QStringLiteral("T_LOESLICHKEIT_MIN"),
                               QStringLiteral("select * from T_LOESLICHKEIT_MIN WHERE MinKey = :MinKey"),
                               QStringLiteral("Insert into T_Loeslichkeit_Min (MINKEY) VALUES (:MINKEY)"));
}

void MineralPropertyData::openForMineral(qint64 mineralKey)
{
    row.close();
    row.setParam(QStringLiteral("MinKey"), mineralKey);
    row.open();
    if (!row.isEmpty())
        return;
    fb::Statement insert(db_, insertSql_);
    insert.setParam(QStringLiteral("MINKEY"), mineralKey);
    insert.execute();
    db_.commitRetaining();
    row.close();
    row.open();
}

void MineralPropertyData::post()
{
    if (!row.isEditing())
        return;
    for (int i = 0; i < row.fieldCount(); ++i) {
        const fb::FieldInfo &field = row.field(i);
        if (field.kind != fb::FieldKind::Fixed)
            continue;
        const QVariant typed = row.value(field.name);
        if (typed.typeId() != QMetaType::QString)
            continue;
        try {
            row.setValue(field.name, fixedDecimal(typed.toString()));
        } catch (const fb::ValueError &e) {
            throw fb::ValueError(field.name + QStringLiteral(": ") + e.message());
        }
    }
    row.post();
    db_.commitRetaining();
}

QVariant MineralPropertyData::fixedDecimal(const QString &typed)
{
    constexpr int kPlaces = 3;
    if (typed.trimmed().isEmpty())
        return {};
    return fb::fixedpoint::text(fb::fixedpoint::toScaled(typed, kPlaces, fb::fixedpoint::declared(15)), kPlaces);
}
