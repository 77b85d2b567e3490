// stufarium-cli skin-show NAME [--skins DIR]: what loading the skin reads, one Key=value a line:
// colours as 0xHHHHHHHH, tab measures in decimal, and the icon slots that hold an icon.

#include "app/cli/CliCommand.h"
#include "app/cli/SkinOptions.h"
#include "core/IniFile.h"

#include <QTemporaryDir>
#include <QTextStream>

namespace {

QString hex(SkinColor color)
{
    return QStringLiteral("0x") + QStringLiteral("%1").arg(color, 8, 16, QLatin1Char('0')).toUpper();
}

int runSkinShow(const QStringList &args)
{
    const auto arguments = parseSkinArguments(args, {});
    if (!arguments || arguments->names.size() != 1) {
        QTextStream(stderr) << "Aufruf: stufarium-cli skin-show NAME [--skins ORDNER]\n";
        return 2;
    }
    // The skin is loaded as the program loads it: through a settings file naming it.
    QTemporaryDir settings;
    const QString ini = settings.filePath(QStringLiteral("stufarium.ini"));
    IniFile(ini).writeString(QStringLiteral("Custom Settings"), QStringLiteral("Skin"), arguments->names.first());
    TEngine engine(ini);
    prepareSkinEngine(engine, *arguments);
    const ConsoleMessages console;
    if (!engine.LoadSkin())
        return 1;

    QTextStream out(stdout);
    auto line = [&](const char *key, const QString &value) { out << key << '=' << value << '\n'; };
    line("BackgroundColor", hex(engine.BackgroundColor));
    line("BorderColor", hex(engine.BorderColor));
    line("EnabledColor", hex(engine.EnabledColor));
    line("DisabledColor", hex(engine.DisabledColor));
    line("TitleColor", hex(engine.TitleColor));
    line("HintFontColor", hex(engine.HintFontColor));
    line("HintBorderColor", hex(engine.HintBorderColor));
    line("HintBGColor", hex(engine.HintBGColor));
    static constexpr const char *states[] = {"default", "normal", "hot", "pressed", "disabled"};
    for (const auto &[name, colors] : {std::pair{"NormalButton", &engine.NormalButtonColors},
                                       std::pair{"CloseButton", &engine.CloseButtonColors}})
        for (std::size_t i = 0; i < colors->states.size(); ++i)
            out << name << '.' << states[i] << '=' << hex(colors->states[i]) << '\n';
    line("TabHeight", QString::number(engine.TabHeight));
    line("TabOverlap", QString::number(engine.TabOverlap));
    line("TabMargin.left", QString::number(engine.TabMarginLeft));
    line("TabMargin.right", QString::number(engine.TabMarginRight));
    line("TabMargin.top", QString::number(engine.TabMarginTop));
    QStringList filled;
    for (std::size_t slot = 0; slot < engine.SkinIcons.size(); ++slot)
        if (!engine.SkinIcons[slot].isNull())
            filled << QString::number(slot);
    line("Icons", filled.join(QLatin1Char(',')));
    return 0;
}

const CliCommand skinShow{"skin-show", "NAME [--skins ORDNER]", "Werte eines Skins zeigen", runSkinShow};

} // namespace
