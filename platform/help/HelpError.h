#pragma once
// A help file that cannot be opened or read: the German message names the file.

#include <stdexcept>
#include <QString>

namespace help {

class HelpError : public std::runtime_error {
public:
    explicit HelpError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

} // namespace help
