/*
 * Runs the minerals window's queries: two detail datasets keyed by the current mineral, a count
 * for the "siehe" look-up, and static selections, rules and the delete that need no instance.
 * Localities reach a mineral only through T_FO_MIN_LINK.
 */
#include "catalogue/MineralData.h"

#include "core/DependentDelete.h"
#include "core/MainData.h"

MineralData::MineralData(fb::Connection &db)
    : localities(db, QStringLiteral("qryFundort")), pictures(db, QStringLiteral("qryBilder")), db_(db)
{
    localities.setSelectSql(QStringLiteral("select F.* from TFUNDORT F, T_FO_MIN_LINK L WHERE L.MIN_KEY = :MINKEY AND "
                                           "L.FO_KEY = F.FO_KEY ORDER By F.FO_Fundort"));
    // Pictures are ordered by SortOrder first, and by name only among equal SortOrder values.
    pictures.setSelectSql(QStringLiteral("select H.*, L.* from T_MIN_PIC_LINK L, TPIC H WHERE H.PICKeY = L.PIC_KEY AND "
                                         "L.MIN_KEY = :MIN_KEY Order by SortOrder, H.PIC_NAME"));
}

void MineralData::openDetails(const QVariant &mineralKey)
{
    pictures.close();
    pictures.setParam(QStringLiteral("MIN_KEY"), mineralKey);
    pictures.open();
    localities.close();
    localities.setParam(QStringLiteral("MINKEY"), mineralKey);
    localities.open();
}

int MineralData::countNamed(const QString &pattern)
{
    // Both sides are upper-cased, so the pattern "quarz%" counts "Quarz" and "QUARZIT" alike.
    fb::Statement count(db_, QStringLiteral("Select Count(*) from tHauptmineral WHERE Upper(HMINNAME) LIKE Upper(:SUCHE) "));
    count.setParam(QStringLiteral("SUCHE"), pattern);
    count.execute();
    // A query that returns no row counts as 0.
    return count.fetch() ? count.value(0).toInt() : 0;
}

RecordRules MineralData::rules()
{
    return {QStringLiteral("MINKEY"), QStringLiteral("tHauptmineral"), QStringLiteral("MinKey"), QStringLiteral("HMINNAME"),
            QStringLiteral("Bitte geben Sie einen Namen für das Mineral ein."), all()};
}

Selection MineralData::all()
{
    return Selection(kSelectAllMinerals, {}, true);
}

Selection MineralData::named(const QString &pattern)
{
    // This is the same case-blind LIKE as countNamed, so the count and the selection agree for one
    // pattern.
    return Selection(QStringLiteral("select * from THAUPTMINERAL WHERE Upper(HMINNAME) LIKE Upper(:SUCHE)"),
                     {{QStringLiteral("SUCHE"), pattern}});
}

Selection MineralData::withKey(qint64 mineralKey)
{
    return Selection(QStringLiteral("select * from THAUPTMINERAL WHERE MinKey = :MINKEY Order By HMINName"),
                     {{QStringLiteral("MINKEY"), mineralKey}});
}

void MineralData::deleteCurrent(fb::DataSet &minerals)
{
    // Besides the links, the optics and solubility rows are removed; collection items get MinKey
    // -1 rather than being deleted. qryMarkMin and tSammlungItem are handed over with the
    // statements.
    DeleteWithDependents(minerals, QStringLiteral("MINKEY"),
                         {QStringLiteral("Delete from T_OPTIK_MIN WHERE MinKey = :KEY"),
                          QStringLiteral("Delete from T_LOESLICHKEIT_MIN WHERE MinKey = :KEY"),
                          QStringLiteral("Delete from T_MARK_MIN WHERE MinKey = :KEY"),
                          QStringLiteral("Delete from T_FO_MIN_LINK WHERE Min_Key = :KEY"),
                          QStringLiteral("Delete from T_MIN_PIC_LINK WHERE Min_Key = :KEY"),
                          QStringLiteral("Update TSAMMLUNG_ITEM set MinKey = -1 WHERE MinKey = :KEY")},
                         {&MainDataModule->qryMarkMin, &MainDataModule->tSammlungItem});
}

MineralPickList::MineralPickList(fb::Connection &db) : qryMineral(db, QStringLiteral("qryMineral"))
{
    // Only the five shown columns are read, ordered by mineral name.
    qryMineral.setSelectSql(QStringLiteral("select MINKEY, HMINNAME, FARBE, PSEUDO1, ELEMENTE from THAUPTMINERAL Order by HMINNAME"));
}
