#pragma once
// The stored reports of the demo database, with their layouts built here, and the glossary
// entries that its report "Glossar Suche" prints.

namespace fb {
class Connection;
}

// Stores the demo reports (TREPORT) with their report categories, and the glossary entries, in
// the connection's transaction; the caller commits.
void StoreDemoReports(fb::Connection &db);
