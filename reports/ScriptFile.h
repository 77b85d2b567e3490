#pragma once
// Script files (".psc"): plain text. Read as UTF-8 when the bytes are valid UTF-8, else as
// Windows-1252; always written in Windows-1252, through a temporary file so that a failed write
// leaves the old file as it was. Failures throw std::runtime_error with a German message.

#include <QString>

namespace scriptfile {

// The file dialogs' filter, in Qt's notation.
inline constexpr const char *kFilter = "Pascal Script files (*.psc);;All files (*.*)";

QString read(const QString &path);
void write(const QString &path, const QString &text);

} // namespace scriptfile
