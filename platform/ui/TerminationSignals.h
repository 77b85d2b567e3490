#pragma once

namespace ui {

// SIGTERM, SIGINT and SIGHUP end the event loop normally, so that the database is detached cleanly.
// Call after the database engine is loaded: the embedded engine installs handlers of its own that
// would otherwise swallow these signals and leave the process running with the database locked.
void quitOnTerminationSignals();

} // namespace ui
