#pragma once
// The data module: the one connection MinDB, its one transaction (kept active for the whole run and
// made durable by commit retaining), the two statement objects qry and qryIB, and the new-key rule.

#include "platform/fb/Connection.h"
#include "platform/fb/Statement.h"

#include <QString>

// Design-time defaults of the connection; the database name comes from the settings file.
inline constexpr const char *kDatabaseUser = "SYSDBA";
inline constexpr const char *kDatabasePassword = "quillbrix";

class TMainDataModule {
public:
    TMainDataModule();

    // Sets the database name, connects and starts the transaction. Raises the client's error.
    void Connect(const QString &databaseName);
    void Reconnect();
    // Commit retaining: every save and delete calls it at once.
    void Commit();

    // Highest key plus 1. An empty table starts at 0, or at 1 for the tables that count from 1
    // (collections, collection items, report categories, glossary and help texts).
    int NewKey(const QString &table, const QString &keyColumn);
    static bool StartsAtOne(const QString &table);

    // Closes and reopens the shared lookup datasets (start-up loading).
    void ReopenLookups();

    // Runs one statement on qry: close, set the text, execute.
    void RunQry(const QString &sql);

    fb::Connection MinDB;
    fb::Statement qry{MinDB};
    fb::Statement qryIB{MinDB};
};

// The one data module of the program.
extern TMainDataModule *MainDataModule;
