// stufarium-cli skin-new NAME --from SKIN --ini PATH [--skins DIR] and
// stufarium-cli skin-delete NAME --ini PATH [--skins DIR]: what "neuer Skin" and "Skin löschen"
// of the main window do, without the question, including the settings write.

#include "app/cli/CliCommand.h"
#include "app/cli/SkinOptions.h"
#include "core/SkinChoice.h"

#include <QTextStream>

namespace {

int runSkinNew(const QStringList &args)
{
    const auto arguments = parseSkinArguments(args, {QStringLiteral("--from"), QStringLiteral("--ini")});
    if (!arguments || arguments->names.size() != 1 || !arguments->options.contains(QStringLiteral("--from"))
        || !arguments->options.contains(QStringLiteral("--ini"))) {
        QTextStream(stderr) << "Aufruf: stufarium-cli skin-new NAME --from SKIN --ini PFAD [--skins ORDNER]\n";
        return 2;
    }
    TEngine engine(arguments->options.value(QStringLiteral("--ini")));
    prepareSkinEngine(engine, *arguments);
    const ConsoleMessages console;
    skins::createSkin(engine, arguments->options.value(QStringLiteral("--from")), arguments->names.first());
    return 0;
}

int runSkinDelete(const QStringList &args)
{
    const auto arguments = parseSkinArguments(args, {QStringLiteral("--ini")});
    if (!arguments || arguments->names.size() != 1 || !arguments->options.contains(QStringLiteral("--ini"))) {
        QTextStream(stderr) << "Aufruf: stufarium-cli skin-delete NAME --ini PFAD [--skins ORDNER]\n";
        return 2;
    }
    TEngine engine(arguments->options.value(QStringLiteral("--ini")));
    prepareSkinEngine(engine, *arguments);
    const ConsoleMessages console;
    skins::deleteSkin(engine, arguments->names.first());
    QTextStream(stdout) << QString::fromUtf8(skins::kDeleted) << '\n';
    return 0;
}

const CliCommand skinNew{"skin-new", "NAME --from SKIN --ini PFAD [--skins ORDNER]", "Skin kopieren und verwenden",
                         runSkinNew};
const CliCommand skinDelete{"skin-delete", "NAME --ini PFAD [--skins ORDNER]", "Skin löschen (default wird verwendet)",
                            runSkinDelete};

} // namespace
