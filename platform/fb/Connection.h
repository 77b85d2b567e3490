#pragma once
// The one connection to a Firebird database and its one transaction, which stays active for the
// whole run and is made durable with commit retaining. The transaction reads what other clients
// have committed (read committed, record versions), so that several programs can share a database
// on a server; it waits only a few seconds for a row another client holds.

#include <QString>
#include <QVariant>
#include <QStringList>
#include <memory>
#include <set>

namespace Firebird {
class IAttachment;
class ITransaction;
}

namespace fb {

class Statement;

struct ConnectParams {
    // Handed to the client unchanged: a local path opens through the embedded engine,
    // "host:path" reaches a server.
    QString database;
    QString user = QStringLiteral("SYSDBA");
    QString password;
    QString role;
    // How long a change waits for a row that another client holds before it gives up.
    int lockTimeoutSeconds = 5;
};

// One column of a table as the system tables describe it.
struct TableColumn {
    QString name;
    QString domain;       // RDB$FIELD_SOURCE; internal domains are named RDB$...
    int sqlType = 0;      // RDB$FIELD_TYPE (7 smallint, 8 integer, 16 bigint/numeric, 27 double, 37 varchar, ...)
    int subType = 0;
    int length = 0;       // characters for text, bytes otherwise
    int scale = 0;
    int precision = 0;
    bool notNull = false;
};

class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Attaches (never creates) and starts the transaction. Raises DatabaseError on failure.
    void open(const ConnectParams &params);
    // Closes and opens again with the same parameters; prepared statements are unprepared.
    void reconnect();
    // Rolls back what was not committed and detaches.
    void close();
    bool isOpen() const;
    const ConnectParams &params() const { return params_; }

    void commitRetaining();
    // Ends the transaction and starts a new one; needed after DDL so that later statements
    // see the new metadata.
    void commitAndRestart();

    // Runs a statement without parameters or result, e.g. DDL.
    void executeImmediate(const QString &sql);

    // User tables and their columns, from RDB$RELATIONS and RDB$RELATION_FIELDS.
    QStringList tableNames();
    std::vector<TableColumn> tableColumns(const QString &table);
    bool tableExists(const QString &table);

    // Deletes the attached database file (a scratch copy); the connection is closed after.
    void dropDatabase();

    // Creates an empty database of SQL dialect 3 with no default character set.
    static void createDatabase(const ConnectParams &params, int pageSize = 8192);

    // The content of a blob that a statement returned as a reference: text or bytes.
    QVariant readBlob(const struct BlobRef &ref);

    Firebird::IAttachment *attachment() const;
    Firebird::ITransaction *transaction() const;

private:
    friend class Statement;
    void registerStatement(Statement *s) { statements_.insert(s); }
    void unregisterStatement(Statement *s) { statements_.erase(s); }
    void startTransaction();

    ConnectParams params_;
    Firebird::IAttachment *attachment_ = nullptr;
    Firebird::ITransaction *transaction_ = nullptr;
    std::set<Statement *> statements_;
};

} // namespace fb
