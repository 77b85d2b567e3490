#pragma once
// The modal dialogs other windows call by their id, never through their headers: picking one row,
// picking a picture together with the description of its link, editing a description. Each runs
// the dialog afresh and hands back what the user confirmed, or nothing when the user cancelled.

#include "core/Forms.h"

#include <QString>
#include <QVariant>
#include <optional>

struct PictureChoice {
    QVariant pictureKey;
    QString description;
};

// The picture pick dialog ("Bild auswählen").
class PicturePicker {
public:
    virtual ~PicturePicker() = default;
    // Opens on the category of that caption (when there is none, the category list's current row).
    virtual std::optional<PictureChoice> pickPicture(const QString &category) = 0;
};

// The description dialog ("Beschreibung ändern").
class DescriptionEditor {
public:
    virtual ~DescriptionEditor() = default;
    // maxLength 0: any length. A longer text is not accepted, so the caller never gets one.
    virtual std::optional<QString> editDescription(const QString &text, int maxLength) = 0;
};

namespace dialogs {

inline constexpr int kAnyLength = 0;

// The key of the row confirmed in the pick dialog of target (its list read afresh, the first row
// current); null when the user cancelled or closed it.
QVariant pick(FormId target);
std::optional<PictureChoice> pickPicture(const QString &category);
std::optional<QString> editDescription(const QString &text, int maxLength = kAnyLength);

} // namespace dialogs
