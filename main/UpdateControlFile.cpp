/*
 * Turns the downloaded control file into an UpdateControl. readSections splits the bytes into
 * sections with lower-case keys, and parseUpdateControl checks the [Update] head. It then reads
 * [File1] to [FileN] through readFile, which passes each target through safeName and each address
 * through the update address rules. Any problem throws UpdateError, so a caller gets either a
 * fully checked control or none.
 */
#include "main/UpdateControlFile.h"

#include "main/UpdateAddress.h"
#include "main/UpdateError.h"
#include "platform/codec/Cp1252.h"

#include <QMap>
#include <QRegularExpression>
#include <QStringDecoder>
#include <algorithm>

#ifndef STUFARIUM_VERSION
#define STUFARIUM_VERSION "0.0.0.0"
#endif

namespace {

using Section = QMap<QString, QString>; // keys in small letters

// Sections and keys in small letters; the first occurrence of a key counts, as Windows reads it.
QMap<QString, Section> readSections(const QByteArray &bytes)
{
    auto decoder = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    // Bytes that are not valid UTF-8 are read again as Windows code page 1252.
    if (decoder.hasError())
        text = cp1252::decode(bytes);
    // Otherwise the mark would stay on the first line, which trimmed() does not remove, and would
    // hide that line's section header.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QMap<QString, Section> sections;
    Section *current = nullptr;
    for (QString line : text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            current = &sections[line.mid(1, line.size() - 2).trimmed().toLower()];
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // Lines before the first section, lines without '=' and lines with nothing before '=' are
        // skipped silently.
        if (!current || equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed().toLower();
        QString value = line.mid(equals + 1).trimmed();
        // One pair of matching quotes is stripped: Name="a b" gives a b, while a value opened with
        // " and closed with ' stays as it is.
        if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        // The first value is kept: with Size=10 and a later Size=20 in one section, 10 is read.
        if (!current->contains(key))
            current->insert(key, value);
    }
    return sections;
}

QString required(const Section &section, const QString &sectionName, const char *key)
{
    const QString value = section.value(QString::fromLatin1(key).toLower());
    if (value.isEmpty())
        throw UpdateError(QStringLiteral("In der Update-Steuerdatei fehlt im Abschnitt [%1] der Eintrag „%2“.")
                              .arg(sectionName, QString::fromLatin1(key)));
    return value;
}

// A target inside the program folder: relative, without "..", "." or empty parts.
QString safeName(const QString &raw, const QString &sectionName)
{
    QString name = raw;
    // Backslashes become slashes first, so a Windows path such as bin\..\x splits into bin, .. and
    // x and is refused.
    name.replace(u'\\', u'/');
    // A leading drive letter such as C: counts as absolute even without a slash after it.
    const bool absolute = name.startsWith(u'/') || QRegularExpression(QStringLiteral("^[A-Za-z]:")).match(name).hasMatch();
    const QStringList parts = name.split(u'/');
    const bool badPart = std::any_of(parts.begin(), parts.end(), [](const QString &part) {
        // Empty parts refuse doubled, leading or trailing slashes, so both a//b and a/ fail.
        return part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..");
    });
    if (absolute || badPart)
        throw UpdateError(QStringLiteral("Die Update-Steuerdatei nennt im Abschnitt [%1] das Ziel „%2“ ausserhalb des "
                                         "Programmordners. Das Update wird abgelehnt.")
                              .arg(sectionName, raw));
    return name;
}

UpdateFileEntry readFile(const Section &section, const QString &sectionName, const QUrl &address)
{
    UpdateFileEntry entry;
    entry.name = safeName(required(section, sectionName, "Name"), sectionName);
    // URL is relative to the control file's own address, and the resolved address must pass the
    // same rules as the control file.
    entry.url = address.resolved(QUrl(required(section, sectionName, "URL")));
    update_address::requireAllowed(entry.url);
    const QString size = required(section, sectionName, "Size");
    bool ok = false;
    entry.size = size.toLongLong(&ok);
    // toLongLong alone would accept a sign, so the digits-only pattern also refuses +12 or -0. A
    // number too large for 64 bits fails the conversion.
    if (!ok || entry.size < 0 || !QRegularExpression(QStringLiteral("^[0-9]+$")).match(size).hasMatch())
        throw UpdateError(QStringLiteral("Die Grösse „%1“ im Abschnitt [%2] der Update-Steuerdatei ist keine Zahl.")
                              .arg(size, sectionName));
    const QString hash = required(section, sectionName, "SHA256");
    if (!QRegularExpression(QStringLiteral("^[0-9A-Fa-f]{64}$")).match(hash).hasMatch())
        throw UpdateError(QStringLiteral("Die Prüfsumme im Abschnitt [%1] der Update-Steuerdatei ist keine SHA-256-"
                                         "Prüfsumme aus 64 Hexadezimalziffern.")
                              .arg(sectionName));
    // The 64 checked hex digits become 32 bytes.
    entry.sha256 = QByteArray::fromHex(hash.toLatin1());
    return entry;
}

} // namespace

bool isVersion(const QString &text)
{
    // A version has one to four parts of one to nine digits each, so every part fits the long long
    // used in compareVersions.
    return QRegularExpression(QStringLiteral("^[0-9]{1,9}(\\.[0-9]{1,9}){0,3}$")).match(text).hasMatch();
}

int compareVersions(const QString &a, const QString &b)
{
    const QStringList left = a.split(u'.');
    const QStringList right = b.split(u'.');
    for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i) {
        const long long l = i < left.size() ? left[i].toLongLong() : 0;
        const long long r = i < right.size() ? right[i].toLongLong() : 0;
        if (l != r)
            return l < r ? -1 : 1;
    }
    return 0;
}

QString programVersion()
{
    return QString::fromLatin1(STUFARIUM_VERSION);
}

UpdateControl parseUpdateControl(const QByteArray &text, const QUrl &address)
{
    const QMap<QString, Section> sections = readSections(text);
    if (!sections.contains(QStringLiteral("update")))
        throw UpdateError(QStringLiteral("Die Datei %1 ist keine Update-Steuerdatei: der Abschnitt [Update] fehlt.")
                              .arg(address.toString()));
    const Section &head = sections[QStringLiteral("update")];
    UpdateControl control;
    control.version = required(head, QStringLiteral("Update"), "Version");
    if (!isVersion(control.version))
        throw UpdateError(QStringLiteral("Die Version „%1“ der Update-Steuerdatei ist keine Versionsnummer "
                                         "(Zahlen mit Punkten, z. B. 1.0.1.0).")
                              .arg(control.version));
    // Date and Time are optional, but a value that does not parse in its format refuses the whole
    // file.
    if (const QString date = head.value(QStringLiteral("date")); !date.isEmpty()) {
        control.date = QDate::fromString(date, QStringLiteral("dd/MM/yyyy"));
        if (!control.date.isValid())
            throw UpdateError(QStringLiteral("Das Datum „%1“ der Update-Steuerdatei ist ungültig (erwartet TT/MM/JJJJ).")
                                  .arg(date));
    }
    if (const QString time = head.value(QStringLiteral("time")); !time.isEmpty()) {
        control.time = QTime::fromString(time, QStringLiteral("hh:mm"));
        if (!control.time.isValid())
            throw UpdateError(QStringLiteral("Die Zeit „%1“ der Update-Steuerdatei ist ungültig (erwartet hh:mm).").arg(time));
    }

    // [File1] … [FileN] without a gap.
    QList<int> numbers;
    static const QRegularExpression fileSection(QStringLiteral("^file([0-9]+)$"));
    // Section names are already lower case, so [File2] and [FILE2] both land here.
    for (const QString &name : sections.keys())
        if (const auto match = fileSection.match(name); match.hasMatch())
            numbers.append(match.captured(1).toInt());
    std::sort(numbers.begin(), numbers.end());
    if (numbers.isEmpty())
        throw UpdateError(QStringLiteral("Die Update-Steuerdatei nennt keine Dateien ([File1] fehlt)."));
    // After sorting, the numbers must be exactly 1 to N. For sections file1 and file3 the list is
    // [1, 3]; at index 1 the 3 differs from 2, so [File2] is reported missing.
    for (int i = 0; i < numbers.size(); ++i)
        if (numbers[i] != i + 1)
            throw UpdateError(QStringLiteral("In der Update-Steuerdatei fehlt der Abschnitt [File%1].").arg(i + 1));
    QStringList targets;
    for (int number = 1; number <= numbers.size(); ++number) {
        const QString sectionName = QStringLiteral("File%1").arg(number);
        UpdateFileEntry entry = readFile(sections[sectionName.toLower()], sectionName, address);
        // Targets are compared without case, so bin/A.dll and BIN/a.dll count as the same file.
        if (targets.contains(entry.name, Qt::CaseInsensitive))
            throw UpdateError(QStringLiteral("Die Update-Steuerdatei nennt das Ziel „%1“ zweimal.").arg(entry.name));
        targets.append(entry.name);
        control.files.append(entry);
    }
    return control;
}
