#include "platform/report/PreviewOutline.h"

#include <QPixmap>

namespace report {

void PreviewThumbnails::setReport(const PreparedReport *report)
{
    beginResetModel();
    report_ = report;
    cache_.setReport(report);
    endResetModel();
}

int PreviewThumbnails::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || !report_ ? 0 : report_->pageCount();
}

QVariant PreviewThumbnails::data(const QModelIndex &index, int role) const
{
    if (!report_ || !index.isValid() || index.row() >= report_->pageCount())
        return {};
    switch (role) {
    case Qt::DisplayRole: return QStringLiteral("Seite %1").arg(index.row() + 1);
    case Qt::DecorationRole: return QPixmap::fromImage(cache_.image(index.row(), Dpi));
    case Qt::TextAlignmentRole: return int(Qt::AlignHCenter | Qt::AlignTop);
    default: return {};
    }
}

PreviewOutline::PreviewOutline(QWidget *parent) : QListView(parent), model_(new PreviewThumbnails(this))
{
    setObjectName(QStringLiteral("Outline"));
    setModel(model_);
    setViewMode(QListView::IconMode);
    setFlow(QListView::TopToBottom);
    setWrapping(false);
    setMovement(QListView::Static);
    setIconSize(QSize(120, 170));
    // Equal rows let the list ask only for the rows in sight.
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSpacing(4);
}

void PreviewOutline::setReport(const PreparedReport *report) { model_->setReport(report); }

void PreviewOutline::selectPage(int index)
{
    const QModelIndex row = model_->index(index);
    if (!row.isValid() || currentIndex() == row)
        return;
    setCurrentIndex(row);
    scrollTo(row);
}

} // namespace report
