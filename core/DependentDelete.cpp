/*
 * Runs every dependent delete and then the row's own removal inside one named savepoint. Any
 * exception rolls back to and releases the savepoint, then rethrows. Otherwise the savepoint is
 * released, the main data module commits, and each listed dataset that is open and not being
 * edited is reopened.
 */
#include "core/DependentDelete.h"

#include "core/MainData.h"
#include "platform/fb/DataSet.h"

namespace {

const QString kSavepoint = QStringLiteral("DEPENDENT_DELETE");

void run(fb::Connection &db, const QString &sql)
{
    fb::Statement statement(db, sql);
    statement.execute();
}

} // namespace

void DeleteWithDependents(fb::DataSet &rows, const QString &keyField, const QStringList &dependents,
                          const QList<fb::DataSet *> &reopened)
{
    fb::Connection &db = rows.connection();
    // The key is read before any delete runs, since every dependent statement binds it as :KEY.
    const QVariant key = rows.value(keyField);
    run(db, QStringLiteral("SAVEPOINT ") + kSavepoint);
    try {
        for (const QString &sql : dependents) {
            fb::Statement statement(db, sql);
            statement.setParam(QStringLiteral("KEY"), key);
            statement.execute();
        }
        rows.remove();
    } catch (...) {
        run(db, QStringLiteral("ROLLBACK TO SAVEPOINT ") + kSavepoint);
        run(db, QStringLiteral("RELEASE SAVEPOINT ") + kSavepoint);
        throw;
    }
    run(db, QStringLiteral("RELEASE SAVEPOINT ") + kSavepoint);
    MainDataModule->Commit();
    for (fb::DataSet *dataSet : reopened)
        if (dataSet->isOpen() && !dataSet->isEditing())
            dataSet->reopen();
}
