#pragma once
// The modal dialogs other windows call by their id, never through their headers: picking one row,
// picking a picture together with the description of its link, editing a description. Each runs
// the dialog afresh and hands back what the user confirmed, or nothing when the user cancelled.

#include "core/Forms.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace fb {
class DataSet;
}

struct PictureChoice {
    QVariant pictureKey;
    QString description;
};

// The picture pick dialog ("Bild auswählen").
class PicturePicker {
public:
    virtual ~PicturePicker() = default;
    // Opens on the category the picture window shows, or, while it shows none, on the owner's
    // category of that caption (when there is none, the category list's current row). Refused
    // with a message while a picture is being edited.
    virtual std::optional<PictureChoice> pickPicture(const QString &ownerCategory) = 0;
};

// The description dialog ("Beschreibung ändern").
class DescriptionEditor {
public:
    virtual ~DescriptionEditor() = default;
    // maxLength 0: any length. A longer text is not accepted, so the caller never gets one.
    virtual std::optional<QString> editDescription(const QString &text, int maxLength) = 0;
};

// The picture preview ("Bildvorschau"), shown beside the window it was opened from.
class PicturePreview {
public:
    virtual ~PicturePreview() = default;
    // Shows the current picture of source; "<" and ">" step through source, whose window's card
    // moves along. previewSource: 1 the picture window, 2 the localities window, 3 the minerals window.
    virtual void showPreview(fb::DataSet &source, int previewSource) = 0;
};

namespace dialogs {

inline constexpr int kAnyLength = 0;

// The key of the row confirmed in the pick dialog of target (its list read afresh, the first row
// current); null when the user cancelled or closed it.
QVariant pick(FormId target);
std::optional<PictureChoice> pickPicture(const QString &category);
std::optional<QString> editDescription(const QString &text, int maxLength = kAnyLength);
// Shows the preview of the current row of source (nothing when it has none).
void showPreview(fb::DataSet &source, int previewSource);

} // namespace dialogs
