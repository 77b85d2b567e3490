#pragma once
// What the demo database adds to its collections when it is created: the picture category
// "Eigene Stufarium" with photographs of some specimens (drawn here, since none can be fetched),
// their links to the specimens, and the reports on collections and on marked rows.

namespace fb {
class Connection;
}

// Runs after the demo data files and the demo reports, in the connection's transaction; new keys
// follow the highest stored ones, so the rows of other demo parts are never met.
void StoreDemoCollection(fb::Connection &db);
