#include "app/cli/CliCommand.h"

#include <QApplication>
#include <QTextStream>
#include <cstdio>
#include <exception>

namespace {
void printUsage()
{
    QTextStream err(stderr);
    err << "Aufruf: stufarium-cli BEFEHL [ARGUMENTE]\n\nBefehle:\n";
    for (const auto &[name, command] : CliCommand::all())
        err << "  " << name << ' ' << command->usage << "\n      " << command->summary << '\n';
}
}

int main(int argc, char *argv[])
{
    // Some commands draw (thumbnails, reports): a GUI application without a display does that.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.first() == QLatin1String("--help")) {
        printUsage();
        return args.isEmpty() ? 2 : 0;
    }
    const QString name = args.takeFirst();
    const auto &commands = CliCommand::all();
    const auto found = commands.find(name);
    if (found == commands.end()) {
        QTextStream(stderr) << "Unbekannter Befehl: " << name << '\n';
        printUsage();
        return 2;
    }
    try {
        return found->second->run(args);
    } catch (const std::exception &e) {
        QTextStream(stderr) << QString::fromUtf8(e.what()) << '\n';
        return 1;
    }
}
