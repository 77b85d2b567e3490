#include "catalogue/CatalogueDelete.h"

#include "core/MainData.h"
#include "platform/fb/DataSet.h"

#include <QStringList>

namespace {

const QString kSavepoint = QStringLiteral("CATALOGUE_DELETE");

void runWithKey(const QString &sql, const QVariant &key)
{
    fb::Statement &statement = MainDataModule->qryIB;
    statement.close();
    statement.setSql(sql);
    statement.setParam(QStringLiteral("KEY"), key);
    statement.execute();
    statement.close();
}

void runPlain(const QString &sql)
{
    fb::Statement &statement = MainDataModule->qryIB;
    statement.close();
    statement.setSql(sql);
    statement.execute();
    statement.close();
}

// Runs the dependent deletes and the row's own delete under a savepoint: a failure takes every
// one of them back, so nothing half-deleted can be committed later by another save.
void deleteWithDependents(fb::DataSet &rows, const QString &keyField, const QStringList &dependents,
                          fb::DataSet &marks)
{
    const QVariant key = rows.value(keyField);
    runPlain(QStringLiteral("SAVEPOINT ") + kSavepoint);
    try {
        for (const QString &sql : dependents)
            runWithKey(sql, key);
        rows.remove();
    } catch (...) {
        runPlain(QStringLiteral("ROLLBACK TO SAVEPOINT ") + kSavepoint);
        runPlain(QStringLiteral("RELEASE SAVEPOINT ") + kSavepoint);
        throw;
    }
    runPlain(QStringLiteral("RELEASE SAVEPOINT ") + kSavepoint);
    MainDataModule->Commit();
    // The mark dataset holds the whole mark table; it must show the mark row gone.
    if (marks.isOpen())
        marks.reopen();
    if (MainDataModule->tSammlungItem.isOpen() && !MainDataModule->tSammlungItem.isEditing())
        MainDataModule->tSammlungItem.reopen();
}

} // namespace

void DeleteMineral(fb::DataSet &minerals)
{
    deleteWithDependents(minerals, QStringLiteral("MINKEY"),
                         {QStringLiteral("Delete from T_OPTIK_MIN WHERE MinKey = :KEY"),
                          QStringLiteral("Delete from T_LOESLICHKEIT_MIN WHERE MinKey = :KEY"),
                          QStringLiteral("Delete from T_MARK_MIN WHERE MinKey = :KEY"),
                          QStringLiteral("Delete from T_FO_MIN_LINK WHERE Min_Key = :KEY"),
                          QStringLiteral("Delete from T_MIN_PIC_LINK WHERE Min_Key = :KEY"),
                          QStringLiteral("Update TSAMMLUNG_ITEM set MinKey = -1 WHERE MinKey = :KEY")},
                         MainDataModule->qryMarkMin);
}

void DeleteLocality(fb::DataSet &localities)
{
    deleteWithDependents(localities, QStringLiteral("FO_KEY"),
                         {QStringLiteral("Delete from T_FO_MIN_LINK WHERE FO_Key = :KEY"),
                          QStringLiteral("Delete from T_FO_PIC_LINK WHERE FO_Key = :KEY"),
                          QStringLiteral("Delete from T_MARK_FO WHERE FO_Key = :KEY"),
                          QStringLiteral("Update TSAMMLUNG_ITEM set FO_Key = -1 WHERE FO_Key = :KEY")},
                         MainDataModule->qryMarkFo);
}
