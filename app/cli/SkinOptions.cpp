#include "app/cli/SkinOptions.h"

#include <QDir>

std::optional<SkinArguments> parseSkinArguments(const QStringList &args, const QStringList &allowed)
{
    SkinArguments parsed;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (!args[i].startsWith(QLatin1String("--"))) {
            parsed.names.append(args[i]);
            continue;
        }
        if ((args[i] != QLatin1String("--skins") && !allowed.contains(args[i])) || i + 1 >= args.size())
            return std::nullopt;
        parsed.options.insert(args[i], args[i + 1]);
        ++i;
    }
    return parsed;
}

void prepareSkinEngine(TEngine &engine, const SkinArguments &arguments)
{
    if (arguments.options.contains(QStringLiteral("--skins")))
        engine.SkinsFolder = QDir(arguments.options.value(QStringLiteral("--skins"))).absolutePath() + QLatin1Char('/');
    engine.ListSkins();
}
