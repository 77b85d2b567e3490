#include "core/MainData.h"

#include <QRegularExpression>
#include <stdexcept>

TMainDataModule *MainDataModule = nullptr;

TMainDataModule::TMainDataModule() = default;

void TMainDataModule::Connect(const QString &databaseName)
{
    fb::ConnectParams params;
    params.database = databaseName;
    params.user = QString::fromLatin1(kDatabaseUser);
    params.password = QString::fromLatin1(kDatabasePassword);
    MinDB.open(params);
}

void TMainDataModule::Reconnect()
{
    MinDB.reconnect();
}

void TMainDataModule::Commit()
{
    MinDB.commitRetaining();
}

bool TMainDataModule::StartsAtOne(const QString &table)
{
    static const QStringList tables = {QStringLiteral("TSAMMLUNG"), QStringLiteral("TSAMMLUNG_ITEM"),
                                       QStringLiteral("TBERICHTCAT"), QStringLiteral("T_GLOSSAR"),
                                       QStringLiteral("T_HELP")};
    return tables.contains(table, Qt::CaseInsensitive);
}

int TMainDataModule::NewKey(const QString &table, const QString &keyColumn)
{
    // Table and column names come from the program, never from user input; they are checked all
    // the same, since they are the one part of this statement that cannot be a parameter.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    if (!identifier.match(table).hasMatch() || !identifier.match(keyColumn).hasMatch())
        throw std::invalid_argument("NewKey: not an identifier");
    qry.close();
    qry.setSql(QStringLiteral("SELECT max(%1) From %2").arg(keyColumn, table));
    qry.execute();
    const bool found = qry.fetch();
    const QVariant highest = found ? qry.value(0) : QVariant();
    qry.close();
    if (highest.isNull())
        return StartsAtOne(table) ? 1 : 0;
    return highest.toInt() + 1;
}

void TMainDataModule::ReopenLookups()
{
    // The shared lookup datasets join the data module together with the datasets of the windows.
}

void TMainDataModule::RunQry(const QString &sql)
{
    qry.close();
    qry.setSql(sql);
    qry.execute();
}
