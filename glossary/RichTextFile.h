#pragma once
// Reading and writing the files the glossary editor opens and saves. Failures throw with a German
// message that names the file; a file that is written is replaced only once it is complete.

#include <QByteArray>
#include <QString>

namespace richtextfile {

// The filter of the open and save dialogs.
QString filter();
// The folder the dialogs start in: the program folder.
QString startFolder();

QByteArray read(const QString &path);
void write(const QString &path, const QByteArray &bytes);

} // namespace richtextfile
