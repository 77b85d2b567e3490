#include "core/SkinChoice.h"

#include "core/Engine.h"
#include "core/IniFile.h"
#include "core/SkinFolder.h"

#include <stdexcept>

namespace skins {

namespace {
[[noreturn]] void refuse(const char *message)
{
    throw std::runtime_error(message);
}

void writeSkinSetting(const TEngine &engine, const QString &name)
{
    IniFile(engine.IniFileName).writeString(QStringLiteral("Custom Settings"), QStringLiteral("Skin"), name);
}

// A listed skin: a direct sub-folder with a usable name (never the skins folder itself).
bool isListed(const TEngine &engine, const QString &name)
{
    return isUsableName(name) && engine.SkinNames.contains(name);
}
}

void choose(TEngine &engine, const QString &name)
{
    writeSkinSetting(engine, name);
    engine.LoadSkin();
    engine.ApplySkinToAllWindows();
}

void checkSource(const TEngine &engine, const QString &source)
{
    if (!isListed(engine, source))
        refuse(kBadName);
}

void checkNewSkin(const TEngine &engine, const QString &source, const QString &name)
{
    checkSource(engine, source);
    if (!isUsableName(name))
        refuse(kBadName);
    for (const QString &existing : engine.SkinNames)
        if (sameName(existing, name))
            refuse(kNameExists);
}

void createSkin(TEngine &engine, const QString &source, const QString &name)
{
    checkNewSkin(engine, source, name);
    copy(engine.SkinsFolder, source, name);
    // The copy is there even if the settings cannot be written next.
    engine.ListSkins();
    writeSkinSetting(engine, name);
    engine.LoadSkin();
    engine.ListSkins();
}

void checkDeletable(const TEngine &engine, const QString &name)
{
    if (name == QLatin1String("default"))
        refuse(kDefaultStays);
    if (!isListed(engine, name))
        refuse(kNotDeleted);
}

void deleteSkin(TEngine &engine, const QString &name)
{
    checkDeletable(engine, name);
    if (!remove(engine.SkinsFolder, name))
        refuse(kNotDeleted);
    engine.ListSkins();
    choose(engine, QStringLiteral("default"));
}

} // namespace skins
