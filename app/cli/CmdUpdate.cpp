// stufarium-cli update-check --url URL: whether the update server announces a newer version.
// stufarium-cli update-install --url URL --dir DIR: installs it into DIR, without questions.
// Exit codes: 0 done, 3 nothing newer, 1 failure (DIR unchanged), 2 bad usage.

#include "app/cli/CliCommand.h"
#include "main/UpdateError.h"
#include "main/uApplicationUpdate.h"

#include <QMap>
#include <QTextStream>
#include <optional>

namespace {

constexpr int kNothingNewer = 3;

// "--name value" pairs; nothing else is allowed.
std::optional<QMap<QString, QString>> options(const QStringList &args, const QStringList &names)
{
    QMap<QString, QString> values;
    for (qsizetype i = 0; i + 1 < args.size(); i += 2) {
        if (!names.contains(args[i]) || values.contains(args[i]))
            return std::nullopt;
        values.insert(args[i], args[i + 1]);
    }
    if (args.size() % 2 != 0 || values.size() != names.size())
        return std::nullopt;
    return values;
}

int failed(const UpdateError &error)
{
    QTextStream(stderr) << error.text() << '\n';
    return 1;
}

int updateCheck(const QStringList &args)
{
    const auto values = options(args, {QStringLiteral("--url")});
    if (!values) {
        QTextStream(stderr) << "Aufruf: stufarium-cli update-check --url URL\n";
        return 2;
    }
    TApplicationUpdate update(values->value(QStringLiteral("--url")));
    try {
        const UpdateControl control = update.ReadControlFile();
        QTextStream out(stdout);
        if (!update.IsNewer(control)) {
            out << TApplicationUpdate::NoUpdates << '\n';
            return kNothingNewer;
        }
        out << "Update verfügbar: " << control.version << " (installiert: " << update.InstalledVersion << ")\n";
        return 0;
    } catch (const UpdateError &error) {
        return failed(error);
    }
}

int updateInstall(const QStringList &args)
{
    const auto values = options(args, {QStringLiteral("--url"), QStringLiteral("--dir")});
    if (!values) {
        QTextStream(stderr) << "Aufruf: stufarium-cli update-install --url URL --dir ORDNER\n";
        return 2;
    }
    TApplicationUpdate update(values->value(QStringLiteral("--url")));
    try {
        const UpdateControl control = update.ReadControlFile();
        QTextStream out(stdout);
        if (!update.IsNewer(control)) {
            out << TApplicationUpdate::NoUpdates << '\n';
            return kNothingNewer;
        }
        for (const QString &name : update.Install(control, values->value(QStringLiteral("--dir"))))
            out << "ersetzt " << name << '\n';
        return 0;
    } catch (const UpdateError &error) {
        return failed(error);
    }
}

const CliCommand checkCommand{"update-check", "--url URL",
                              "auf dem Update-Server nach einer neueren Version fragen (0: ja, 3: nein, 1: Fehler)",
                              updateCheck};
const CliCommand installCommand{"update-install", "--url URL --dir ORDNER",
                                "neuere Version geprüft in ORDNER installieren, alles oder nichts "
                                "(0: installiert, 3: nichts Neueres, 1: Fehler)",
                                updateInstall};

} // namespace
