// The skin operations of the engine: list, load, apply and save.
#include "core/Engine.h"

#include "core/Forms.h"
#include "core/IniFile.h"
#include "core/MainData.h"
#include "core/SkinFolder.h"
#include "core/SkinnedWindow.h"
#include "platform/ui/MessageBoxes.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QWidget>
#include <limits>
#include <stdexcept>

namespace {

// Section names of skin.ini, shared by LoadSkin and SaveSkin so both read and write the same
// sections.
const QString kSettings = QStringLiteral("Settings");
const QString kNormalButton = QStringLiteral("NormalButton");
const QString kCloseButton = QStringLiteral("CloseButton");
const QString kTabMargin = QStringLiteral("TabMargin");

// A run of icon files named prefix0.ico, prefix1.ico and so on, loaded into SkinIcons from
// firstSlot onwards; icon_fundorte2.ico, for example, goes to slot 7 + 2 = 9.
struct IconGroup {
    const char *prefix;
    int count;
    int firstSlot;
};
// In the order they are loaded.
constexpr IconGroup kIconGroups[] = {
    {"icon_main", 6, 0},     {"icon_adressen", 4, 23},  {"icon_bericht", 7, 16},
    {"icon_fundorte", 4, 7}, {"icon_stufarium", 5, 11}, {"icon_sammlung", 6, 27},
};

// The button state keys in the order of ButtonColors (default, normal, hot, pressed, disabled).
constexpr const char *kStateKeys[] = {"defaultcolor", "normalcolor", "hotcolor", "pressedcolor", "disabledcolor"};

// Every picture of an icon file; a missing or damaged file gives an empty icon.
QIcon loadIcon(const QString &path)
{
    QIcon icon;
    if (!QFileInfo::exists(path))
        return icon;
    QImageReader reader(path);
    // imageCount may report 0 or fail for some formats, so at least one read is tried; a failed
    // jump ends the loop and keeps the pictures read so far.
    const int count = std::max(1, reader.imageCount());
    for (int i = 0; i < count; ++i) {
        if (i > 0 && !reader.jumpToImage(i))
            break;
        const QImage image = reader.read();
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

// Reads typed values from a skin.ini and falls back to the caller's default whenever a key is
// missing or out of range.
class SkinIni {
public:
    explicit SkinIni(const QString &path) : ini_(path) {}

    // Signed decimal as written (system colours are negative); anything else gives the default.
    SkinColor color(const QString &section, const char *key, SkinColor defaultValue) const
    {
        const auto value = ini_.readInteger(section, QLatin1String(key));
        // The accepted span covers both int32 and uint32, so -16777201 and 4278190095 in the file
        // give the same colour, 0xFF00000F.
        if (!value || *value < std::numeric_limits<std::int32_t>::min() || *value > std::numeric_limits<std::uint32_t>::max())
            return defaultValue;
        return static_cast<SkinColor>(static_cast<std::uint32_t>(*value));
    }
    int number(const QString &section, const char *key, int defaultValue) const
    {
        const auto value = ini_.readInteger(section, QLatin1String(key));
        // Values outside int give the default instead of being truncated.
        if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
            return defaultValue;
        return static_cast<int>(*value);
    }
    ButtonColors buttons(const QString &section) const
    {
        ButtonColors colors;
        // Each state reads its own key, so a missing key leaves only that state at kColorDefault.
        for (std::size_t i = 0; i < colors.states.size(); ++i)
            colors.states[i] = color(section, kStateKeys[i], kColorDefault);
        return colors;
    }

private:
    IniFile ini_;
};

QString written(SkinColor color)
{
    // Written as signed 32-bit decimal, the form that color() reads back; 0xFF00000F, for example,
    // is written as -16777201.
    return QString::number(static_cast<std::int32_t>(color));
}

} // namespace

void TEngine::ListSkins()
{
    // The picker is told only once the main window has installed ShowSkinList.
    SkinNames = skins::list(SkinsFolder);
    if (ShowSkinList)
        ShowSkinList(SkinNames, SkinName);
}

bool TEngine::LoadSkin()
{
    // The skin name is read from the settings again on each load, so a name saved there takes
    // effect at the next LoadSkin.
    SkinName = IniFile(IniFileName).readString(QStringLiteral("Custom Settings"), QStringLiteral("Skin"), QStringLiteral("default"));
    SkinPath = QDir(SkinsFolder).filePath(SkinName) + QLatin1Char('/');
    // A name from a hand-edited settings file must not lead outside the skins folder.
    const bool usable = skins::isUsableName(SkinName);

    // With an unusable name every slot is emptied instead of read; missing or damaged icon files
    // also give empty icons without stopping the load.
    for (const IconGroup &group : kIconGroups)
        for (int n = 0; n < group.count; ++n)
            SkinIcons[static_cast<std::size_t>(group.firstSlot + n)] =
                usable ? loadIcon(SkinPath + QLatin1String(group.prefix) + QString::number(n) + QStringLiteral(".ico")) : QIcon();

    // Each picture is cleared first, so a failure leaves it empty rather than showing the previous
    // skin. The first picture that cannot be read returns false before any colour or tab value is
    // read, so those keep the previous skin's values.
    for (auto [picture, file] : {std::pair{&TabBackground, "tabbackground.bmp"},
                                 std::pair{&TabBackgroundSelected, "tabbackgroundselected.bmp"}}) {
        *picture = QPixmap();
        const QString path = SkinPath + QLatin1String(file);
        QImageReader reader(path);
        const QImage image = usable ? reader.read() : QImage();
        if (image.isNull()) {
            ui::showError(QStringLiteral("Das Bild „%1“ kann nicht geladen werden: %2")
                              .arg(path, usable ? reader.errorString() : QStringLiteral("Der Skinname ist ungültig.")));
            return false;
        }
        *picture = QPixmap::fromImage(image);
    }

    const SkinIni ini(SkinPath + QStringLiteral("skin.ini"));
    // The shared default of BackgroundColor and BorderColor when skin.ini lacks them.
    constexpr SkinColor buttonFace = 0xFF00000Fu;
    BackgroundColor = ini.color(kSettings, "BackgroundColor", buttonFace);
    BorderColor = ini.color(kSettings, "BorderColor", buttonFace);
    EnabledColor = ini.color(kSettings, "EnabledColor", skinRgb(217, 255, 179));
    DisabledColor = ini.color(kSettings, "DisabledColor", skinRgb(0, 0, 255));
    NormalButtonColors = ini.buttons(kNormalButton);
    CloseButtonColors = ini.buttons(kCloseButton);
    TitleColor = ini.color(kSettings, "TitleColor", 0);
    HintFontColor = ini.color(kSettings, "HintFontColor", 0);
    HintBorderColor = ini.color(kSettings, "HintBorderColor", skinRgb(0, 0, 255));
    HintBGColor = ini.color(kSettings, "HintBGColor", skinRgb(0, 0, 255));
    TabHeight = ini.number(kSettings, "TabHeight", 20);
    TabOverlap = ini.number(kSettings, "TabOverlap", 10);
    TabMarginLeft = ini.number(kTabMargin, "left", 0);
    TabMarginRight = ini.number(kTabMargin, "right", 0);
    TabMarginTop = ini.number(kTabMargin, "top", 0);

    // The main data module is checked first, so the grid background is set only when the module
    // exists.
    if (MainDataModule)
        MainDataModule->cxGridBackground.setColor(BackgroundColor);
    return true;
}

void TEngine::ApplySkinToAllWindows()
{
    static constexpr FormId order[] = {
        FormId::Main, FormId::Fundorte, FormId::Stufarium, FormId::Optik, FormId::Loeslichkeit,
        FormId::BilderVerwalten, FormId::BildVorschau, FormId::MineralSelect, FormId::SucheFundort,
        FormId::SucheMineral, FormId::BildSelect, FormId::Adresstypen, FormId::Adressfilter, FormId::PersonenSelect,
        FormId::Adressverwaltung, FormId::Glossar, FormId::QueryGlossar, FormId::Help, FormId::Berichtkategorien,
        FormId::Skin, FormId::MainSammlung, FormId::SammlungItem, FormId::FOSelect, FormId::AdressenSelect,
        FormId::KantonSelect,
    };
    // Only windows that are created and derive from SkinnedWindow are restyled; every other id in
    // the list is passed over.
    for (FormId id : order)
        if (auto *window = dynamic_cast<SkinnedWindow *>(form(id)))
            window->ApplySkin();
}

void TEngine::SaveSkin()
{
    // With no skin loaded, the path would be a bare skin.ini in the working directory, so the save
    // is refused with an exception instead.
    if (SkinPath.isEmpty())
        throw std::runtime_error("Es ist kein Skin geladen, der gespeichert werden könnte.");
    // All keys are gathered first and handed to writeStrings in one call.
    QList<IniFile::Entry> entries;
    auto add = [&](const QString &section, const char *key, SkinColor color) {
        entries.append({section, QLatin1String(key), written(color)});
    };
    add(kSettings, "BackgroundColor", BackgroundColor);
    add(kSettings, "BorderColor", BorderColor);
    add(kSettings, "EnabledColor", EnabledColor);
    add(kSettings, "DisabledColor", DisabledColor);
    add(kSettings, "TitleColor", TitleColor);
    // The same five states as kStateKeys, but in the file's own spelling and order, so each index
    // is paired with its key by hand: 0 default, 2 hot, 1 normal, 4 disabled, 3 pressed.
    for (const auto &[section, colors] : {std::pair{kNormalButton, &NormalButtonColors}, std::pair{kCloseButton, &CloseButtonColors}}) {
        // The keys as the skins have always spelt them, in their order.
        add(section, "defaultColor", colors->states[0]);
        add(section, "hotcolor", colors->states[2]);
        add(section, "normalcolor", colors->states[1]);
        add(section, "disabledcolor", colors->states[4]);
        add(section, "pressedColor", colors->states[3]);
    }
    add(kSettings, "HintFontColor", HintFontColor);
    add(kSettings, "HintBorderColor", HintBorderColor);
    add(kSettings, "HintBGColor", HintBGColor);
    IniFile(SkinPath + QStringLiteral("skin.ini")).writeStrings(entries);
}
