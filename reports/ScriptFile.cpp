/*
 * Converts script text to and from file bytes: read accepts UTF-8 and falls back to Windows-1252,
 * while write checks and encodes in Windows-1252 before it touches the file. Every failure reaches
 * the caller only as an exception thrown through fail.
 */
#include "reports/ScriptFile.h"

#include "platform/codec/Cp1252.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <stdexcept>

namespace scriptfile {

namespace {
[[noreturn]] void fail(const QString &text) { throw std::runtime_error(text.toStdString()); }
}

QString read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2").arg(path, file.errorString()));
    QByteArray bytes = file.readAll();
    // These three leading bytes are removed before decoding so that they never become part of the
    // editor text.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    return utf8.hasError() ? cp1252::decode(bytes) : text;
}

void write(const QString &path, const QString &text)
{
    // The check runs before the file is opened, so an unencodable character leaves the target
    // untouched; the code point is printed as upper-case hex padded to four digits, so 0xE9
    // becomes "00E9".
    if (const auto bad = cp1252::firstUnencodable(text)) {
        const char32_t c = *bad;
        fail(QStringLiteral("Das Zeichen \"%1\" (U+%2) kann in einer Skriptdatei nicht gespeichert werden. "
                            "Die Datei wurde nicht geschrieben.")
                 .arg(QString::fromUcs4(&c, 1), QString::number(uint(c), 16).toUpper().rightJustified(4, QLatin1Char('0'))));
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        fail(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(path, file.errorString()));
    file.write(*cp1252::encode(text));
    if (!file.commit())
        fail(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2").arg(path, file.errorString()));
}

} // namespace scriptfile
