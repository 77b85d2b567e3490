#pragma once
// The stored reports of the demo database, with their layouts built here (the glossary that
// "Glossar Suche" prints is demo data of its own, resources/demo/glossary.sql).

namespace fb {
class Connection;
}

// Stores the demo reports (TREPORT) with their report categories in the connection's
// transaction; the caller commits.
void StoreDemoReports(fb::Connection &db);
