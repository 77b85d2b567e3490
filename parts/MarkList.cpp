/*
 * Keeps the marked keys in a set that caches the mark dataset and is rebuilt only when needed.
 * Every change signal of the dataset sets dirty_, and the next isMarked rebuilds the set from all
 * rows. toggle and removeAll write through the dataset and commit through the data module. Their
 * own dataset signals make the cache stale, so the next repaint shows the new state.
 */
#include "parts/MarkList.h"

#include "core/MainData.h"
#include "platform/fb/DataSet.h"

#include <QPainter>
#include <QPainterPath>

MarkList::MarkList(fb::DataSet &marks, QString keyField, QObject *parent)
    : QObject(parent), marks_(marks), keyField_(std::move(keyField))
{
    // Any change of the mark dataset makes the cached keys stale.
    const auto stale = [this] { dirty_ = true; };
    connect(&marks_, &fb::DataSet::opened, this, stale);
    connect(&marks_, &fb::DataSet::closed, this, stale);
    connect(&marks_, &fb::DataSet::rowsInserted, this, stale);
    connect(&marks_, &fb::DataSet::rowRemoved, this, stale);
    connect(&marks_, &fb::DataSet::rowChanged, this, stale);
}

void MarkList::rebuild()
{
    keys_.clear();
    dirty_ = false;
    // A closed dataset or a missing key field leaves the set empty and not dirty: nothing shows as
    // marked until the dataset signals again.
    if (!marks_.isOpen())
        return;
    // All rows are fetched, so rowCount covers the whole mark table and not only the loaded part.
    marks_.fetchAll();
    const int field = marks_.fieldIndex(keyField_);
    if (field < 0)
        return;
    for (int row = 0; row < marks_.rowCount(); ++row) {
        const QVariant key = marks_.value(row, field);
        if (!key.isNull())
            keys_.insert(key.toLongLong());
    }
}

bool MarkList::isMarked(const QVariant &key)
{
    // A null key, as on a new row not yet saved, is never marked.
    if (key.isNull())
        return false;
    if (dirty_)
        rebuild();
    return keys_.contains(key.toLongLong());
}

void MarkList::toggle(const QVariant &key)
{
    if (key.isNull())
        return;
    if (!marks_.isOpen())
        marks_.open();
    // A key already present is unmarked by removing its row; otherwise a row is appended with the
    // key and, once setOwner has run, the owner.
    if (marks_.locate(keyField_, key)) {
        marks_.remove();
    } else {
        marks_.append();
        try {
            marks_.setValue(keyField_, key);
            if (!ownerField_.isEmpty())
                marks_.setValue(ownerField_, owner_);
            marks_.post();
        } catch (...) {
            // The mark was not stored; keep the list as the table is.
            marks_.cancel();
            throw;
        }
    }
    // Both branches are committed at once, the removal as well as the post.
    MainDataModule->Commit();
}

void MarkList::setOwner(const QString &ownerField, const QVariant &owner)
{
    // Only marks toggled afterwards carry the owner; existing rows are not changed.
    ownerField_ = ownerField;
    owner_ = owner;
}

bool MarkList::click(const fb::DataSet &list, const QVariant &key)
{
    // Returns false without touching the marks while the list edits.
    if (list.isEditing())
        return false;
    toggle(key);
    return true;
}

void MarkList::removeAll()
{
    if (!marks_.isOpen())
        marks_.open();
    bool removed = false;
    // Deletes from the first row until the dataset is empty, so every mark row goes whatever the
    // current row was.
    marks_.first();
    while (!marks_.isEmpty()) {
        marks_.remove();
        removed = true;
    }
    if (removed)
        MainDataModule->Commit();
}

const QPixmap &MarkList::symbol()
{
    // The symbol is drawn once, on the first call, and the same pixmap is returned from then on.
    static const QPixmap symbol = [] {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(150, 0, 60), 1));
        p.setBrush(QColor(230, 30, 90));
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath tick;
        tick.moveTo(4.5, 8.2);
        tick.lineTo(7, 10.8);
        tick.lineTo(11.5, 5.2);
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
        return pixmap;
    }();
    return symbol;
}
