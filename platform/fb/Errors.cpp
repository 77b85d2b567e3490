#include "platform/fb/Errors.h"

#include <algorithm>

namespace fb {

Error::Error(const QString &message) : std::runtime_error(message.toStdString()) {}

DatabaseError::DatabaseError(const QString &message, std::vector<long> gdsCodes, int sqlCode)
    : Error(message), gdsCodes_(std::move(gdsCodes)), sqlCode_(sqlCode)
{
}

bool DatabaseError::hasCode(long gdsCode) const
{
    return std::find(gdsCodes_.begin(), gdsCodes_.end(), gdsCode) != gdsCodes_.end();
}

} // namespace fb
