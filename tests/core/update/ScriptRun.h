#pragma once
// Runs a script on the script host of the update and report scripts, for the tests of what
// those scripts see.

#include <QString>

class TdmScript;

namespace updatetest {

// The script is the declarations and a main block of `body`; the result is its output lines
// joined with '|', ending with "error: ..." when it fails to compile or run.
QString runScript(TdmScript &host, const QString &declarations, const QString &body);

} // namespace updatetest
