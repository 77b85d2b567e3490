#pragma once
// Picture cards: the pictures of a query, one below the other, each 150 pixels wide with its name
// as caption and its thumbnail. Read-only; the current card follows the query's current row.

#include <QListWidget>

namespace fb {
class DataSet;
}

class PictureCards : public QListWidget {
public:
    PictureCards(fb::DataSet &pictures, QWidget *parent = nullptr);
    // Shows the rows of the query (done by itself whenever it is reopened).
    void reload();

private:
    fb::DataSet &pictures_;
    bool loading_ = false;
};
