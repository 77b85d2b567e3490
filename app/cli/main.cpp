#include "app/cli/CliCommand.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Qt takes its runtime folder from the desktop session; run from cron or a login without one, it
// warns about the missing XDG_RUNTIME_DIR before every command's output. The per-user folder it
// would fall back to is made here quietly instead (private to the user, as the session's is).
void provideRuntimeFolder()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    const QByteArray folder = QFile::encodeName(QDir::tempPath()) + "/runtime-" + QByteArray::number(geteuid());
    if (mkdir(folder.constData(), 0700) != 0 && errno != EEXIST)
        return;
    struct stat info {};
    if (lstat(folder.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid())
        return; // someone else's: leave the choice to Qt
    if ((info.st_mode & 0777) != 0700 && chmod(folder.constData(), 0700) != 0)
        return;
    qputenv("XDG_RUNTIME_DIR", folder);
}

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
    provideRuntimeFolder();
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
