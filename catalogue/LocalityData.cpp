#include "catalogue/LocalityData.h"

#include "core/DependentDelete.h"
#include "core/MainData.h"

LocalityData::LocalityData(fb::Connection &db)
    : minerals(db, QStringLiteral("qryMineral")), pictures(db, QStringLiteral("qryBilder")),
      mapSheet(db, QStringLiteral("qryKarte"))
{
    minerals.setSelectSql(QStringLiteral("select H.*, L.* from T_FO_MIN_LINK L, THAUPTMINERAL H WHERE H.MINKEY = L.MIN_KEY "
                                         "AND L.FO_KEY = :FO_KEY ORDER By H.HMINNAME"));
    pictures.setSelectSql(QStringLiteral("select H.*, L.* from T_FO_PIC_LINK L, TPIC H WHERE H.PICKeY = L.PIC_KEY AND "
                                         "L.FO_KEY = :FO_KEY"));
    mapSheet.setSelectSql(QStringLiteral("select * FROM TKarte WHERE KartKey = :KartKey"));
}

void LocalityData::openDetails(const QVariant &localityKey)
{
    minerals.close();
    minerals.setParam(QStringLiteral("FO_KEY"), localityKey);
    minerals.open();
    pictures.close();
    pictures.setParam(QStringLiteral("FO_KEY"), localityKey);
    pictures.open();
}

QString LocalityData::mapSheetName(const QVariant &sheet)
{
    mapSheet.close();
    mapSheet.setParam(QStringLiteral("KartKey"), sheet.isNull() ? QVariant() : QVariant(sheet.toString()));
    mapSheet.open();
    return mapSheet.isEmpty() ? QString() : mapSheet.value(QStringLiteral("KARTENNAME")).toString();
}

Selection LocalityData::all()
{
    return Selection(kSelectAllLocalities, {}, true);
}

Selection LocalityData::withKey(qint64 localityKey)
{
    return Selection(QStringLiteral("select * from TFUNDORT WHERE FO_Key = :FO_KEY"), {{QStringLiteral("FO_KEY"), localityKey}});
}

void LocalityData::deleteCurrent(fb::DataSet &localities)
{
    DeleteWithDependents(localities, QStringLiteral("FO_KEY"),
                         {QStringLiteral("Delete from T_FO_MIN_LINK WHERE FO_Key = :KEY"),
                          QStringLiteral("Delete from T_FO_PIC_LINK WHERE FO_Key = :KEY"),
                          QStringLiteral("Delete from T_MARK_FO WHERE FO_Key = :KEY"),
                          QStringLiteral("Update TSAMMLUNG_ITEM set FO_Key = -1 WHERE FO_Key = :KEY")},
                         {&MainDataModule->qryMarkFo, &MainDataModule->tSammlungItem});
}
