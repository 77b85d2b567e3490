// stufarium-cli skin-list [--skins DIR]: the skins the main window's picker offers, one a line.

#include "app/cli/CliCommand.h"
#include "app/cli/SkinOptions.h"

#include <QTextStream>

namespace {

int runSkinList(const QStringList &args)
{
    const auto arguments = parseSkinArguments(args, {});
    if (!arguments || !arguments->names.isEmpty()) {
        QTextStream(stderr) << "Aufruf: stufarium-cli skin-list [--skins ORDNER]\n";
        return 2;
    }
    TEngine engine;
    prepareSkinEngine(engine, *arguments);
    QTextStream out(stdout);
    for (const QString &name : engine.SkinNames)
        out << name << '\n';
    return 0;
}

const CliCommand skinList{"skin-list", "[--skins ORDNER]", "Skins auflisten", runSkinList};

} // namespace
