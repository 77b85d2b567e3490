#include "platform/fb/Cp1252.h"

#include "platform/fb/Errors.h"

namespace fb::cp1252 {

QByteArray encode(const QString &text)
{
    if (auto bytes = ::cp1252::encode(text))
        return *bytes;
    const char32_t cp = ::cp1252::firstUnencodable(text).value_or(U'?');
    const QString hex = QString::number(static_cast<uint>(cp), 16).toUpper().rightJustified(4, QLatin1Char('0'));
    throw ValueError(QStringLiteral("Das Zeichen \"%1\" (U+%2) kann in der Datenbank nicht gespeichert werden.")
                         .arg(QString::fromUcs4(&cp, 1), hex));
}

} // namespace fb::cp1252
