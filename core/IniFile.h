#pragma once
// The program's settings file in the Windows INI format: sections in square brackets, key=value
// lines, names matched without regard to case. Every access opens the file, reads or writes, and
// closes it again.

#include <QList>
#include <QString>
#include <optional>

class IniFile {
public:
    explicit IniFile(QString path);

    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;
    // "1"/"0" as written; any non-zero number (decimal, "$"- or "0x"-hexadecimal) is true, and
    // text that is no number reads as the default.
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;
    // A whole number written as readBool reads it; nothing when the key is missing or no number.
    std::optional<long long> readInteger(const QString &section, const QString &key) const;

    // Creates the file, the section or the key as needed and keeps every other line.
    // A file that cannot be written raises an error with the system's reason.
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeBool(const QString &section, const QString &key, bool value);
    struct Entry {
        QString section;
        QString key;
        QString value;
    };
    // Several keys in one write: the file holds all of them or, after an error, none.
    void writeStrings(const QList<Entry> &entries);

    const QString &path() const { return path_; }

private:
    QString path_;
};
