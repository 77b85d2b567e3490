#pragma once
// A command of stufarium-cli. Each command lives in its own file in this folder and registers
// itself with a static CliCommand object:
//
//   static CliCommand thumbnail{"thumbnail", "IN.jpg OUT.jpg", "Vorschaubild erzeugen", runThumbnail};
//
// run() gets the arguments after the command name and returns the process exit code.
// Errors are printed to stderr by the command itself.

#include <QStringList>
#include <functional>
#include <map>

struct CliCommand {
    using Run = std::function<int(const QStringList &args)>;
    CliCommand(const char *name, const char *usage, const char *summary, Run run);

    const char *name;
    const char *usage;
    const char *summary;
    Run run;

    static const std::map<QString, const CliCommand *> &all();
};
