#pragma once
// A prepared SQL statement on the connection's transaction, with named parameters (":NAME").

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace Firebird {
class IStatement;
class IResultSet;
class IMessageMetadata;
}

namespace fb {

class Connection;

// A blob not read yet: its id in the current transaction, and whether it holds text.
struct BlobRef {
    quint32 high = 0;
    quint32 low = 0;
    bool text = false;
};

// The kinds of value a column carries, as the data layer reports them.
enum class FieldKind { Integer, BigInt, SmallInt, Float, Fixed, Text, TextBlob, BinaryBlob, Date, Time, Timestamp, Boolean, Other };

struct FieldInfo {
    QString name;      // the column's alias, upper case as the database reports it
    QString relation;  // the table it comes from, if any
    QString column;    // its name in that table
    FieldKind kind = FieldKind::Other;
    int length = 0;    // characters for text, bytes otherwise
    int scale = 0;     // digits after the point for fixed point (positive)
    bool nullable = true;
};

class Statement {
public:
    explicit Statement(Connection &connection);
    Statement(Connection &connection, const QString &sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    void setSql(const QString &sql);
    const QString &sql() const { return sql_; }

    // Prepared on first use; explicit preparation reports SQL errors early.
    void prepare();
    void unprepare();
    bool isPrepared() const;

    // Parameter names (upper case, each once, in order of first appearance).
    QStringList paramNames();
    bool hasParam(const QString &name);
    // A null QVariant sets NULL. Names are matched without regard to case.
    void setParam(const QString &name, const QVariant &value);
    QVariant param(const QString &name) const;
    void clearParams();
    // The declared precision (digits in all) of the fixed-point column a parameter is written to;
    // the data layer only sees the storage's range, which may be wider.
    void setParamPrecision(const QString &name, int digits);

    // Runs the statement. A SELECT opens its cursor before the first row; fetch() moves on.
    void execute();
    // The next row of a SELECT (or the single output row of EXECUTE PROCEDURE/RETURNING); false at the end.
    bool fetch();
    bool isOpen() const;
    void close();
    bool isSelect();
    // A select the database does not class as "for update".
    bool isPlainSelect();
    // Rows inserted, updated or deleted by the last execute().
    qint64 rowsAffected();

    int fieldCount();
    const FieldInfo &field(int index);
    int fieldIndex(const QString &name);  // -1 when absent
    QVariant value(int index) const;      // of the current row; a null QVariant for NULL
    // Like value(), but a blob comes as a BlobRef (read later with Connection::readBlob), so that
    // listing many rows does not read every blob.
    QVariant valueOrBlobRef(int index) const;
    QVariant fieldValue(const QString &name);
    bool isNull(int index) const;

    Connection &connection() { return connection_; }

private:
    friend class Connection;
    struct Impl;
    void requirePrepared();
    void requireRow(int index) const;

    Connection &connection_;
    QString sql_;
    QStringList positionalNames_;
    std::vector<std::pair<QString, QVariant>> params_;
    QHash<QString, int> precisions_;
    std::unique_ptr<Impl> impl_;
};

} // namespace fb

Q_DECLARE_METATYPE(fb::BlobRef)
