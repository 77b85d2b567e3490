#pragma once
// Picture cards: the pictures of a query, one below the other, each 150 pixels wide with its name
// as caption and its thumbnail. Read-only; the current card and the query's current row move
// together. Rows are fetched and their thumbnails decoded as the user scrolls, so a category of
// thousands of pictures opens as fast as one of fifty.

#include <QListWidget>

namespace fb {
class DataSet;
}

class PictureCards : public QListWidget {
public:
    // Rows fetched at a time: enough to fill a tall window.
    static constexpr int kBatch = 50;

    PictureCards(fb::DataSet &pictures, QWidget *parent = nullptr);
    // Shows the rows of the query afresh (done by itself whenever it is reopened).
    void reload();

    // Reads and decodes the thumbnails of the cards in view that have none yet (done before painting).
    void showVisibleThumbnails();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void addCards(int first, int last);
    void showCard(int row);
    void fetchWhileVisible();
    void followCurrentRow();

    static constexpr int kThumbnailShown = Qt::UserRole + 1;

    fb::DataSet &pictures_;
    bool loading_ = false;
};
