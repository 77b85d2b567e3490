#include "platform/report/PreviewOutlineTree.h"

#include "platform/report/PreviewPageView.h"

#include <QHeaderView>
#include <QScrollBar>

namespace report {

PreviewOutlineTree::PreviewOutlineTree(QWidget *parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("OutlineTree"));
    setColumnCount(1);
    header()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformRowHeights(true);
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) { choose(item); });
    connect(this, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) { choose(item); });
}

void PreviewOutlineTree::setOutline(const std::vector<OutlineEntry> &entries)
{
    clear();
    add(invisibleRootItem(), entries);
}

void PreviewOutlineTree::add(QTreeWidgetItem *parent, const std::vector<OutlineEntry> &entries)
{
    for (const OutlineEntry &e : entries) {
        auto *item = new QTreeWidgetItem(parent, {e.title});
        item->setData(0, PageRole, e.page);
        item->setData(0, PlaceRole, e.y);
        item->setToolTip(0, QStringLiteral("%1 (Seite %2)").arg(e.title).arg(e.page + 1));
        add(item, e.children);
    }
}

void PreviewOutlineTree::choose(const QTreeWidgetItem *item)
{
    if (item && placeChosen)
        placeChosen(item->data(0, PageRole).toInt(), item->data(0, PlaceRole).toDouble());
}

void showPlace(PreviewPageView &view, int page, double y)
{
    const PreparedReport *report = view.report();
    if (!report || page < 0 || page >= report->pageCount())
        return;
    // From the page's top (where going to it scrolls) on by the place; the page stays current,
    // and at the end of the sheet the scroll bar stops where it can.
    view.goToPage(page);
    const double pixelsPerMm = view.pageRect(page).height() / report->pages[size_t(page)].size.height();
    QScrollBar *bar = view.verticalScrollBar();
    bar->setValue(bar->value() + qRound(y * pixelsPerMm));
}

} // namespace report
