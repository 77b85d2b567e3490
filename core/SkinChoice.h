#pragma once
// What the main window's skin controls do after their questions, shared with the command line:
// choose a skin, copy the skin in use under a new name, delete a skin. They work only on a listed
// skin (a sub-folder of the skins folder); refusals and failures raise an error with the German
// message, and then nothing has changed.

#include <QString>

class TEngine;

namespace skins {

inline constexpr const char *kBadName = "Dieser Name kann nicht als Skinname verwendet werden.";
inline constexpr const char *kNameExists = "Ein Skin mit diesem Namen ist bereits vorhanden.";
inline constexpr const char *kDefaultStays = "Der default Skin kann nicht gelöscht werden.";
inline constexpr const char *kNotDeleted = "Skin konnte nicht gelöscht werden.";
inline constexpr const char *kDeleted = "Skin wurde gelöscht.";

// Writes the name into the settings, loads the skin and restyles every window.
void choose(TEngine &engine, const QString &name);

// Raises the refusal of a copy whose source is no listed skin.
void checkSource(const TEngine &engine, const QString &source);
// Raises the refusals of a new skin (source not listed, unusable or existing name).
void checkNewSkin(const TEngine &engine, const QString &source, const QString &name);
// Copies the listed skin source as name and makes the copy the skin in use.
void createSkin(TEngine &engine, const QString &source, const QString &name);

// Raises the refusals of a delete ("default", a skin not listed).
void checkDeletable(const TEngine &engine, const QString &name);
// Deletes the listed skin and switches to "default".
void deleteSkin(TEngine &engine, const QString &name);

} // namespace skins
