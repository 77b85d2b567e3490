#pragma once
// Errors of the data-access layer. what() is UTF-8 text.

#include <QString>
#include <stdexcept>
#include <vector>

namespace fb {

class Error : public std::runtime_error {
public:
    explicit Error(const QString &message);
    QString message() const { return QString::fromUtf8(what()); }
};

// Any error the database reports: its message text and its status codes. The failures a user
// can act on (a refused login, a server out of reach, a row locked or changed elsewhere) carry a
// German explanation, followed by the database's own text for the expert.
class DatabaseError : public Error {
public:
    enum class Kind {
        Other,
        WrongLogin,
        ServerUnreachable,
        DatabaseUnavailable,  // not found, not readable by the server, or no database
        ConnectionLost,
        LockConflict,         // another client holds the row
        RowChanged,           // another client changed the row since it was read
        RowDeleted,           // another client deleted the row since it was read
    };

    DatabaseError(const QString &databaseText, std::vector<long> gdsCodes, int sqlCode);
    // A failure found by this layer itself; explanation replaces the kind's standard text.
    DatabaseError(Kind kind, const QString &explanation, const QString &databaseText = {});

    Kind kind() const { return kind_; }
    // The database's own message (empty for failures found by this layer).
    const QString &databaseText() const { return databaseText_; }
    const std::vector<long> &gdsCodes() const { return gdsCodes_; }
    bool hasCode(long gdsCode) const;
    int sqlCode() const { return sqlCode_; }

    static Kind kindOf(const std::vector<long> &gdsCodes);

private:
    Kind kind_;
    QString databaseText_;
    std::vector<long> gdsCodes_;
    int sqlCode_ = 0;
};

// A value that cannot travel to its column as given (not a number, a character the
// database's code page lacks, a text too long). Raised before the database is asked.
class ValueError : public Error {
public:
    using Error::Error;
};

} // namespace fb
