#pragma once
// The program's settings file in the Windows INI format: sections in square brackets, key=value
// lines, names matched without regard to case. Every access opens the file, reads or writes, and
// closes it again.

#include <QString>

class IniFile {
public:
    explicit IniFile(QString path);

    QString readString(const QString &section, const QString &key, const QString &defaultValue) const;
    // "1"/"0" as written; any non-zero number (decimal, "$"- or "0x"-hexadecimal) is true, and
    // text that is no number reads as the default.
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;

    // Creates the file, the section or the key as needed and keeps every other line.
    // A file that cannot be written raises an error with the system's reason.
    void writeString(const QString &section, const QString &key, const QString &value);
    void writeBool(const QString &section, const QString &key, bool value);

    const QString &path() const { return path_; }

private:
    QString path_;
};
