#include "core/IniFile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringConverter>
#include <optional>
#include <stdexcept>

namespace {
constexpr qsizetype kMaxValueLength = 2047;

// Settings files written by other tools may be in the Windows code page; a file that is valid
// UTF-8 is taken as such, anything else byte by byte.
QStringList readLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    auto decoder = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        text = QString::fromLatin1(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return text.split(QLatin1Char('\n'));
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
    const QStringList lines = readLines(path_);
    const Location at = find(lines, section, key);
    if (at.keyLine < 0)
        return defaultValue;
    const QString &line = lines[at.keyLine];
    return line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed().left(kMaxValueLength);
}

bool IniFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    const auto number = parseInteger(readString(section, key, QString()));
    return number ? *number != 0 : defaultValue;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    QStringList lines = readLines(path_);
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    const QString entry = key + QLatin1Char('=') + value;
    const Location at = find(lines, section, key);
    if (at.keyLine >= 0) {
        lines[at.keyLine] = entry;
    } else if (at.sectionLine >= 0) {
        qsizetype insertAt = at.endLine;
        while (insertAt > at.sectionLine + 1 && lines[insertAt - 1].trimmed().isEmpty())
            --insertAt;
        lines.insert(insertAt, entry);
    } else {
        lines.append(QLatin1Char('[') + section + QLatin1Char(']'));
        lines.append(entry);
    }
    // Written beside the old file and renamed over it, so a failed write never leaves half a file.
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly)
        || file.write((lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n")).toUtf8()) < 0 || !file.commit()) {
        throw std::runtime_error(QStringLiteral("Die Einstellungen können nicht gespeichert werden (%1): %2")
                                     .arg(path_, file.errorString())
                                     .toStdString());
    }
}

void IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}
