#pragma once
// The picture categories and the pictures of one category, as the data module's shared category
// list and picture list hold them.

#include "platform/fb/DataSet.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

namespace picturedata {

struct Category {
    QString caption;
    QVariant id;
};

// Moves the category list to the category of exactly this caption (case counts); false, and the
// list stays where it was, when there is none.
bool locateCategory(const QString &caption);
// Reopens the shared picture list with the pictures of the category list's current row (none
// when the list is empty).
void openPicturesOfCurrentCategory();
// The caption of the category list's current row; empty when there is none.
QString currentCategory();
// Its PICCATID; null when there is none.
QVariant currentCategoryId();
// Every category, by caption.
QList<Category> categories();
// How many pictures the category holds (0 for none).
int pictureCount(const QVariant &categoryId);
// The count label's text: "12 Bilder in dieser Kategorie vorhanden.".
QString countText(const QVariant &categoryId);

// The caption the picture window's category drop-down shows; empty while that window has shown
// none (or does not exist). Until it shows one, picking a picture for a mineral or locality
// starts on the owner's default category.
QString shownCategory();
// Shows the picture window on the category list's current category (the main window's
// "Bilder verwalten"); nothing when it does not exist.
void showPictureWindow();

} // namespace picturedata

// The one picture the preview shows, with its content.
class PreviewQuery {
public:
    explicit PreviewQuery(fb::Connection &db);
    // Reopens on the picture of that key (none: empty).
    void open(const QVariant &pictureKey);
    QString name();
    QString copyright();
    // The stored JPEG bytes; empty for a picture without content.
    QByteArray content();

    fb::DataSet row;
};

// What the picture window tells the others about itself.
class PictureCategoryView {
public:
    virtual ~PictureCategoryView() = default;
    virtual QString shownCategory() const = 0;
    virtual void ShowCategoryOfList() = 0;
};
