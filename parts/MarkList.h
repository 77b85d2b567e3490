#pragma once
// A mark list: the rows of a list the user marked, kept in a mark table through the data module's
// mark dataset. Toggle and remove all commit at once, so marks survive the end of the program.

#include <QObject>
#include <QPixmap>
#include <QSet>
#include <QString>
#include <QVariant>

namespace fb {
class DataSet;
}

class MarkList : public QObject {
public:
    // marks: a dataset holding the whole mark table; keyField: its one column.
    MarkList(fb::DataSet &marks, QString keyField, QObject *parent = nullptr);

    bool isMarked(const QVariant &key);
    // Marks an unmarked row and unmarks a marked one.
    void toggle(const QVariant &key);
    // A click on the mark of a row of list: toggles it, except while list edits or inserts a row
    // (a pending row may not keep the key it shows). True when the mark was toggled.
    bool click(const fb::DataSet &list, const QVariant &key);
    // Unmarks every row; commits only when there was a mark.
    void removeAll();
    // Marks of one user: the dataset holds only that owner's rows, and a new mark carries the
    // owner in ownerField beside its key.
    void setOwner(const QString &ownerField, const QVariant &owner);
    fb::DataSet &dataSet() const { return marks_; }
    // The symbol of a marked row, 16 x 16.
    static const QPixmap &symbol();

private:
    void rebuild();

    fb::DataSet &marks_;
    QString keyField_;
    QString ownerField_;
    QVariant owner_;
    QSet<qint64> keys_;
    bool dirty_ = true;
};
