#include "core/IniFile.h"

#include "platform/codec/Cp1252.h"

#include <QFile>
#include <QSaveFile>
#include <QStringConverter>
#include <algorithm>
#include <optional>
#include <stdexcept>

namespace {
constexpr qsizetype kMaxValueLength = 2047;

// How a settings file is stored. Files written by Windows tools are in the Windows code page; a
// file of plain ASCII (or none yet) says nothing and is taken as one of those.
enum class Encoding { Windows1252, Utf8, Utf8WithBom };

struct Contents {
    QStringList lines;
    Encoding encoding = Encoding::Windows1252;
};

Contents readContents(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    Contents contents;
    QString text;
    auto decoder = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString utf8 = decoder.decode(bytes);
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (!ascii && !decoder.hasError()) {
        text = utf8; // without its byte order mark
        contents.encoding = bytes.startsWith("\xEF\xBB\xBF") ? Encoding::Utf8WithBom : Encoding::Utf8;
    } else {
        text = cp1252::decode(bytes);
    }
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    contents.lines = text.split(QLatin1Char('\n'));
    return contents;
}

// In the encoding the file had; UTF-8 when the Windows code page lacks a character of the text.
QByteArray encoded(const QString &text, Encoding encoding)
{
    if (encoding == Encoding::Windows1252)
        if (const std::optional<QByteArray> bytes = cp1252::encode(text))
            return *bytes;
    return (encoding == Encoding::Utf8WithBom ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + text.toUtf8();
}

// Windows' profile functions drop one pair of quotes around a value.
QString unquoted(const QString &value)
{
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

std::optional<QString> sectionName(const QString &line)
{
    const QString t = line.trimmed();
    if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']')))
        return t.mid(1, t.size() - 2).trimmed();
    return std::nullopt;
}

bool isKeyLine(const QString &line, const QString &key)
{
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    return eq > 0 && line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0;
}

struct Location {
    qsizetype sectionLine = -1;  // the section's header line
    qsizetype keyLine = -1;      // the key's line within it
    qsizetype endLine = -1;      // first line after the section
};

Location find(const QStringList &lines, const QString &section, const QString &key)
{
    Location at;
    bool inSection = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (const auto name = sectionName(lines[i])) {
            if (inSection) {
                at.endLine = i;
                return at;
            }
            inSection = name->compare(section, Qt::CaseInsensitive) == 0;
            if (inSection && at.sectionLine < 0)
                at.sectionLine = i;
            continue;
        }
        if (inSection && at.keyLine < 0 && isKeyLine(lines[i], key))
            at.keyLine = i;
    }
    if (inSection)
        at.endLine = lines.size();
    return at;
}

std::optional<long long> parseInteger(QString text)
{
    text = text.trimmed();
    bool ok = false;
    long long value = 0;
    if (text.startsWith(QLatin1Char('$')))
        value = text.mid(1).toLongLong(&ok, 16);
    else if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = text.mid(2).toLongLong(&ok, 16);
    else
        value = text.toLongLong(&ok, 10);
    return ok ? std::optional<long long>(value) : std::nullopt;
}
}

IniFile::IniFile(QString path) : path_(std::move(path)) {}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const QStringList lines = readContents(path_).lines;
    const Location at = find(lines, section, key);
    if (at.keyLine < 0)
        return defaultValue;
    const QString &line = lines[at.keyLine];
    return unquoted(line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed()).left(kMaxValueLength);
}

bool IniFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    const auto number = readInteger(section, key);
    return number ? *number != 0 : defaultValue;
}

std::optional<long long> IniFile::readInteger(const QString &section, const QString &key) const
{
    return parseInteger(readString(section, key, QString()));
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    writeStrings({{section, key, value}});
}

void IniFile::writeStrings(const QList<Entry> &entries)
{
    Contents contents = readContents(path_);
    QStringList &lines = contents.lines;
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (const Entry &e : entries) {
        const QString entry = e.key + QLatin1Char('=') + e.value;
        const Location at = find(lines, e.section, e.key);
        if (at.keyLine >= 0) {
            lines[at.keyLine] = entry;
        } else if (at.sectionLine >= 0) {
            qsizetype insertAt = at.endLine;
            while (insertAt > at.sectionLine + 1 && lines[insertAt - 1].trimmed().isEmpty())
                --insertAt;
            lines.insert(insertAt, entry);
        } else {
            lines.append(QLatin1Char('[') + e.section + QLatin1Char(']'));
            lines.append(entry);
        }
    }
    // Written beside the old file and renamed over it, so a failed write never leaves half a file.
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly)
        || file.write(encoded(lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n"), contents.encoding)) < 0
        || !file.commit()) {
        throw std::runtime_error(QStringLiteral("Die Einstellungen können nicht gespeichert werden (%1): %2")
                                     .arg(path_, file.errorString())
                                     .toStdString());
    }
}

void IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}
