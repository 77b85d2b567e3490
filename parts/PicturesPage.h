#pragma once
// The page "Bilder" of the minerals and localities windows: the picture cards of the current row,
// the chosen picture's description beside them, and the buttons that add a picture link (picked
// in "Bild auswählen"), remove one and change its description. A double click on a card shows
// the picture in the preview.

#include "core/PictureLinks.h"

#include <QString>
#include <QVariant>
#include <functional>

class PictureCards;
class QLabel;
class QPushButton;
class QWidget;

namespace fb {
class DataSet;
}

// What differs between the owners of pictures.
struct PictureLinkSetup {
    QString table;           // "T_MIN_PIC_LINK"
    QString ownerColumn;     // "MIN_KEY"
    QString ownerName;       // in the button texts: "Mineral"
    QString defaultCategory; // where picking starts while the picture window shows none
    QString nothingLinked;   // the notice when the owner has no picture
    QString noOwner;         // the message when there is no current owner
    bool waitWhileRemoving = false;
    int previewSource = 0;   // how the preview names this list; 0: no preview
    std::function<QVariant()> ownerKey;
    // When set, links change only while it says yes (it tells the user why not).
    std::function<bool()> ownerReady;
};

class PicturesPage {
public:
    PicturesPage(QWidget *page, fb::DataSet &pictures, PictureLinkSetup setup);

    // The description of the current picture, or nothing when there is none; follows the current
    // row by itself, call it after reopening the pictures.
    void showDescription();

    void cmdAddPicClick();
    void cmdDeletePicClick();
    void cmdChangeDescPicClick();
    void cardDoubleClicked();

    PictureCards *cards;
    QLabel *description;
    QPushButton *changeDescription;
    QPushButton *remove;
    QPushButton *add;

private:
    static void showDescriptionOf(fb::DataSet &pictures, QLabel *label);
    bool ownerReady() const;
    // False, after the notice, when the owner has no linked picture.
    bool hasLinkedPicture();

    fb::DataSet &pictures_;
    PictureLinkSetup setup_;
    PictureLinks links_;
};
