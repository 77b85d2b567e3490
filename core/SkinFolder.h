#pragma once
// The skins folder on disk: one sub-folder per skin, named after it. Listing, copying a skin under
// a new name and deleting one; a name never reaches outside the folder.

#include <QString>
#include <QStringList>

namespace skins {

// The skins: sub-folders of the folder, hidden ones skipped, sorted by name.
QStringList list(const QString &folder);

// Whether a name can name a skin folder: not empty, no "/", "\" or control character, and not
// starting with "." (so neither "." nor ".." nor a hidden folder).
bool isUsableName(const QString &name);

// Whether two skin names are the same when the letters a to z are taken as capitals.
bool sameName(const QString &a, const QString &b);

// Copies every file and folder of skin from into the new folder to. On failure the half copy is
// removed and an error with a German message is raised.
void copy(const QString &folder, const QString &from, const QString &to);

// Moves the skin's folder into the recycle bin, or deletes it where there is none.
bool remove(const QString &folder, const QString &name);

} // namespace skins
