#pragma once
// Errors of the report engine. what() is German UTF-8 text a user may see.

#include <QString>
#include <stdexcept>

namespace report {

class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

// The user cancelled a dialog form of the report: nothing was prepared, and there is nothing to tell.
class ReportCancelled : public ReportError {
public:
    ReportCancelled() : ReportError(QStringLiteral("Der Bericht wurde abgebrochen.")) {}
};

} // namespace report
