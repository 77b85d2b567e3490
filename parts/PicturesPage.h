#pragma once
// The page "Bilder" of the minerals and localities windows: the picture cards of the current row,
// the chosen picture's description beside them, and the buttons that link pictures (disabled until
// the picture management exists).

#include <QString>

class PictureCards;
class QLabel;
class QPushButton;
class QWidget;

namespace fb {
class DataSet;
}

class PicturesPage {
public:
    // `owner` names what the pictures belong to in the button texts: "Fundort" or "Mineral".
    PicturesPage(QWidget *page, fb::DataSet &pictures, const QString &owner);

    // The description of the current picture, or nothing when there is none; follows the current
    // row by itself, call it after reopening the pictures.
    void showDescription();

    PictureCards *cards;
    QLabel *description;
    QPushButton *changeDescription;
    QPushButton *remove;
    QPushButton *add;

private:
    static void showDescriptionOf(fb::DataSet &pictures, QLabel *label);

    fb::DataSet &pictures_;
};
