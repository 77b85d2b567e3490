#pragma once
// The database tables, for creating a database of the base schema or of the current version.

#include "platform/fb/Connection.h"

#include <QStringList>

namespace schema {

constexpr int kCurrentVersion = 5;
constexpr int kBaseVersion = 0;

// The DDL statements of a version: kBaseVersion (as older installations were supplied,
// without T_GLOBAL) or kCurrentVersion.
QStringList statements(int version);

// Creates a new database file with the tables of that version; the current version also
// records itself in T_GLOBAL. Refuses to overwrite an existing file.
void createDatabase(const fb::ConnectParams &params, int version);

// The name columns the minerals and localities lists order by sort as a German reader expects
// (umlauts beside their base letters): their text is declared Windows-1252 with an international
// collation, which stores the same bytes, and an index in that order, so a list's first rows come
// without sorting the whole table. A new database of the current version has it; one that
// reached the version before this program is given it once; does nothing when done already.
void applySortOrder(fb::Connection &db);

} // namespace schema
