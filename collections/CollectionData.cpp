/*
 * Implements the database side of the collection windows: the record rules for collections and
 * items, item selections by collection, a caption lookup, and deletes that first remove the
 * picture links and marks of the affected items. CollectionItemDetails owns four datasets on one
 * connection, each with a select that takes a single key parameter. Its open methods close a
 * dataset, set the parameter and open it again, so each call replaces the rows shown before.
 */
#include "collections/CollectionData.h"

#include "core/DependentDelete.h"
#include "core/MainData.h"

namespace {

// itemsOf uses this statement, so the items listed and the items counted by itemCount come from
// the same query.
const QString kItemSelect = QStringLiteral("SELECT * FROM tSAMMLUNG_Item\nWHERE SammlungKey = :SammlungKey");

void reopenWith(fb::DataSet &dataSet, const QString &param, const QVariant &key)
{
    dataSet.close();
    // For example, key 17 passes through unchanged, while -1 or null becomes a null parameter. A
    // comparison with null matches no row, so the dataset opens empty.
    const bool linked = !key.isNull() && key.toLongLong() != collectiondata::kNoLink;
    dataSet.setParam(param, linked ? key : QVariant());
    dataSet.open();
}

} // namespace

namespace collectiondata {

RecordRules collectionRules()
{
    // Collections require a CAPTION and show this message when it is empty; their list is all
    // collections ordered by caption.
    return {QStringLiteral("SAMMLUNGKEY"), QStringLiteral("TSammlung"), QStringLiteral("SammlungKey"), QStringLiteral("CAPTION"),
            QStringLiteral("Geben Sie einen Sammlungsnamen ein."), Selection(QStringLiteral("SELECT * FROM tSAMMLUNG\nOrder By Caption"), {}, true)};
}

RecordRules itemRules()
{
    // Items have no required caption, no message and no selection of their own.
    return {QStringLiteral("SAMMLUNG_ITEM_KEY"), QStringLiteral("TSammlung_Item"), QStringLiteral("sammlung_item_key"), {}, {}, {}};
}

Selection itemsOf(const QVariant &collectionKey)
{
    return Selection(kItemSelect, {{QStringLiteral("SammlungKey"), collectionKey}});
}

int itemCount(fb::Connection &db, const QVariant &collectionKey)
{
    // Counts through the same selection that itemsOf builds.
    return itemsOf(collectionKey).count(db);
}

QString caption(fb::Connection &db, const QVariant &collectionKey)
{
    fb::Statement statement(db, QStringLiteral("select CAPTION from TSAMMLUNG WHERE SAMMLUNGKEY = :KEY"));
    statement.setParam(QStringLiteral("KEY"), collectionKey);
    statement.execute();
    // Takes CAPTION from the first row; with no row the result is an empty string.
    return statement.fetch() ? statement.value(0).toString() : QString();
}

void deleteCollection(fb::DataSet &collections)
{
    // The subquery finds every item of the collection, so their picture links and marks are
    // deleted first. The items themselves are deleted after them, once nothing refers to them.
    const QString itemsOfKey = QStringLiteral("(select SAMMLUNG_ITEM_KEY from TSAMMLUNG_ITEM WHERE SAMMLUNGKEY = :KEY)");
    DeleteWithDependents(collections, QStringLiteral("SAMMLUNGKEY"),
                         {QStringLiteral("Delete from T_SAMMLUNG_PIC_LINK WHERE SAMMLUNG_ITEM_KEY in ") + itemsOfKey,
                          QStringLiteral("Delete from T_MARK_SAMMLUNG_ITEM WHERE SAMMLUNG_ITEM_KEY in ") + itemsOfKey,
                          QStringLiteral("Delete from TSAMMLUNG_ITEM WHERE SAMMLUNGKEY = :KEY")},
                         {&MainDataModule->qryMarkSammlungItem});
}

void deleteItem(fb::DataSet &items)
{
    // SAMMLUNG_ITEM_KEY names the key column whose current value these statements use as :KEY.
    DeleteWithDependents(items, QStringLiteral("SAMMLUNG_ITEM_KEY"),
                         {QStringLiteral("DELETE FROM T_SAMMLUNG_PIC_Link WHERE Sammlung_Item_Key = :KEY"),
                          QStringLiteral("DELETE FROM T_MARK_SAMMLUNG_ITEM WHERE Sammlung_Item_Key = :KEY")},
                         {&MainDataModule->qryMarkSammlungItem});
}

} // namespace collectiondata

CollectionItemDetails::CollectionItemDetails(fb::Connection &db)
    : tFundort(db, QStringLiteral("tFundort")), tStufarium(db, QStringLiteral("tStufarium")),
      tAdresse(db, QStringLiteral("tAdresse")), qryBild(db, QStringLiteral("qryBild"))
{
    // Each dataset gets its select once; the open methods supply the key parameters later.
    tFundort.setSelectSql(QStringLiteral("select F.* from TFUNDORT F\nWHERE F.FO_KEY = :FO_KEY"));
    tStufarium.setSelectSql(QStringLiteral("select M.* from THAUPTMINERAL M\nWHERE M.MINKEY = :MINKEY"));
    tAdresse.setSelectSql(QStringLiteral("select * from ADRESSEN WHERE ADRESSNUMMER = :ADRESSNUMMER"));
    // Joins the link rows to the picture rows, so each result row carries both the picture and its
    // link.
    qryBild.setSelectSql(QStringLiteral("select H.*, L.* from T_SAMMLUNG_PIC_LINK L, TPIC H WHERE\nH.PICKeY =  L.PIC_KEY AND "
                                        "\nL.SAMMLUNG_ITEM_KEY = :SAMMLUNG_ITEM_KEY"));
}

void CollectionItemDetails::openLocality(const QVariant &localityKey)
{
    reopenWith(tFundort, QStringLiteral("FO_KEY"), localityKey);
}

void CollectionItemDetails::openMineral(const QVariant &mineralKey)
{
    reopenWith(tStufarium, QStringLiteral("MINKEY"), mineralKey);
}

void CollectionItemDetails::openAddress(const QVariant &addressNumber)
{
    reopenWith(tAdresse, QStringLiteral("ADRESSNUMMER"), addressNumber);
}

void CollectionItemDetails::openPictures(const QVariant &itemKey)
{
    // Unlike the other three, the key is passed as given. A null key finds no pictures, and -1
    // gets no special treatment here.
    qryBild.close();
    qryBild.setParam(QStringLiteral("SAMMLUNG_ITEM_KEY"), itemKey);
    qryBild.open();
}
