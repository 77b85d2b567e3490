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

// Any error the database reports: its message text and its status codes.
class DatabaseError : public Error {
public:
    DatabaseError(const QString &message, std::vector<long> gdsCodes, int sqlCode);

    const std::vector<long> &gdsCodes() const { return gdsCodes_; }
    bool hasCode(long gdsCode) const;
    int sqlCode() const { return sqlCode_; }

private:
    std::vector<long> gdsCodes_;
    int sqlCode_;
};

// A value that cannot travel to its column as given (not a number, a character the
// database's code page lacks, a text too long). Raised before the database is asked.
class ValueError : public Error {
public:
    using Error::Error;
};

} // namespace fb
