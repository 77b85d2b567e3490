#pragma once
// The data of the demo database: SQL files carried inside the program, in the order to load them.

#include <QString>
#include <QStringList>

namespace resources {

// The names of the demo data files, in loading order (alphabetical).
QStringList demoDataFiles();
// The text of one of them.
QString demoData(const QString &name);

} // namespace resources
