#include "platform/report/PreviewPageView.h"

#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace report {
namespace {

constexpr int Gap = 12; // pixels around and between pages
const double ZoomSteps[] = {0.1, 0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 3.0, 4.0, 6.0, 8.0};

} // namespace

PreviewPageView::PreviewPageView(QWidget *parent) : QAbstractScrollArea(parent)
{
    setObjectName(QStringLiteral("PageView"));
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(40);
    horizontalScrollBar()->setSingleStep(40);
    setFocusPolicy(Qt::StrongFocus);
}

void PreviewPageView::setReport(const PreparedReport *report)
{
    report_ = report;
    cache_.setReport(report);
    hits_.clear();
    currentHit_ = -1;
    current_ = 0;
    layoutPages();
    goToPage(0);
}

double PreviewPageView::pixelsPerMm() const { return zoom_ * logicalDpiX() / 25.4; }

void PreviewPageView::layoutPages()
{
    const int count = report_ ? report_->pageCount() : 0;
    const double k = pixelsPerMm();
    tops_.assign(size_t(count), 0);
    int y = Gap;
    int widest = 0;
    for (int i = 0; i < count; ++i) {
        const QSizeF mm = report_->pages[size_t(i)].size;
        tops_[size_t(i)] = y;
        y += qRound(mm.height() * k) + Gap;
        widest = std::max(widest, qRound(mm.width() * k));
    }
    sheetWidth_ = widest + 2 * Gap;
    sheetHeight_ = y;
    const QSize view = viewport()->size();
    verticalScrollBar()->setRange(0, std::max(0, sheetHeight_ - view.height()));
    verticalScrollBar()->setPageStep(view.height());
    horizontalScrollBar()->setRange(0, std::max(0, sheetWidth_ - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    viewport()->update();
}

QRect PreviewPageView::pageRect(int index) const
{
    if (!report_ || index < 0 || index >= report_->pageCount())
        return {};
    const double k = pixelsPerMm();
    const QSizeF mm = report_->pages[size_t(index)].size;
    const QSize size(qRound(mm.width() * k), qRound(mm.height() * k));
    const int width = std::max(sheetWidth_, viewport()->width());
    return {QPoint((width - size.width()) / 2, tops_[size_t(index)]), size};
}

std::vector<int> PreviewPageView::visiblePages() const
{
    std::vector<int> pages;
    if (!report_ || tops_.empty())
        return pages;
    const int top = verticalScrollBar()->value();
    const int bottom = top + viewport()->height();
    // The last page that starts above the view's top edge may still reach into it.
    auto it = std::upper_bound(tops_.begin(), tops_.end(), top);
    int index = it == tops_.begin() ? 0 : int(it - tops_.begin()) - 1;
    for (; index < int(tops_.size()) && tops_[size_t(index)] < bottom; ++index)
        if (pageRect(index).bottom() >= top)
            pages.push_back(index);
    return pages;
}

void PreviewPageView::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    p.fillRect(viewport()->rect(), QColor(0x80, 0x80, 0x80));
    if (!report_)
        return;
    p.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    const double dpi = zoom_ * logicalDpiX();
    for (int index : visiblePages()) {
        const QRect r = pageRect(index);
        p.fillRect(r.translated(3, 3), QColor(0x50, 0x50, 0x50));
        p.fillRect(r, Qt::white);
        p.drawImage(r.topLeft(), cache_.image(index, dpi, devicePixelRatioF()));
        p.setPen(QColor(0x30, 0x30, 0x30));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        for (size_t h = 0; h < hits_.size(); ++h) {
            if (hits_[h].page != index)
                continue;
            const bool current = int(h) == currentHit_;
            const QRectF mark = itemRect(hits_[h]).adjusted(-1, -1, 1, 1);
            p.fillRect(mark, current ? QColor(255, 140, 0, 110) : QColor(255, 230, 0, 90));
            if (current) {
                p.setPen(QPen(QColor(230, 90, 0), 2));
                p.drawRect(mark);
            }
        }
    }
}

QRectF PreviewPageView::itemRect(const TextHit &hit) const
{
    const PreparedPage &page = report_->pages.at(size_t(hit.page));
    const QRectF mm = page.items.at(size_t(hit.item)).rect.normalized();
    const double k = pixelsPerMm();
    return QRectF(pageRect(hit.page).topLeft() + QPointF(mm.x() * k, mm.y() * k), mm.size() * k);
}

void PreviewPageView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    layoutPages();
}

void PreviewPageView::scrollContentsBy(int, int)
{
    viewport()->update();
    if (!scrollingToPage_)
        updateCurrentFromScroll();
}

void PreviewPageView::wheelEvent(QWheelEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        if (event->angleDelta().y() > 0)
            zoomIn();
        else if (event->angleDelta().y() < 0)
            zoomOut();
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

void PreviewPageView::updateCurrentFromScroll()
{
    // The current page is the first one whose lower part is in sight below the top edge.
    const int top = verticalScrollBar()->value() + Gap;
    for (int index : visiblePages())
        if (pageRect(index).bottom() >= top) {
            setCurrent(index);
            return;
        }
}

void PreviewPageView::setCurrent(int index)
{
    if (index == current_)
        return;
    current_ = index;
    emit currentPageChanged(index);
}

void PreviewPageView::goToPage(int index)
{
    if (!report_ || report_->pageCount() == 0)
        return;
    index = std::clamp(index, 0, report_->pageCount() - 1);
    scrollingToPage_ = true;
    verticalScrollBar()->setValue(tops_[size_t(index)] - Gap);
    scrollingToPage_ = false;
    setCurrent(index);
    viewport()->update();
}

void PreviewPageView::setZoom(double zoom)
{
    zoom = std::clamp(zoom, MinZoom, MaxZoom);
    if (std::abs(zoom - zoom_) < 1e-9)
        return;
    // Stay on the same spot of the current page.
    const int page = current_;
    const QRect before = pageRect(page);
    const double within = before.height() > 0 ? double(verticalScrollBar()->value() - before.top()) / before.height() : 0;
    zoom_ = zoom;
    layoutPages();
    const QRect after = pageRect(page);
    scrollingToPage_ = true;
    verticalScrollBar()->setValue(after.top() + qRound(within * after.height()));
    scrollingToPage_ = false;
    emit zoomChanged(zoom_);
}

void PreviewPageView::zoomIn()
{
    for (double step : ZoomSteps)
        if (step > zoom_ + 1e-6) {
            setZoom(step);
            return;
        }
}

void PreviewPageView::zoomOut()
{
    for (auto it = std::rbegin(ZoomSteps); it != std::rend(ZoomSteps); ++it)
        if (*it < zoom_ - 1e-6) {
            setZoom(*it);
            return;
        }
}

void PreviewPageView::fitWidth()
{
    if (!report_ || report_->pageCount() == 0)
        return;
    double widest = 0;
    for (const PreparedPage &page : report_->pages)
        widest = std::max(widest, page.size.width());
    const double atOne = widest * logicalDpiX() / 25.4;
    // Leave room for the vertical scroll bar, which the longer sheet will need.
    const int width = viewport()->width() - 2 * Gap - (verticalScrollBar()->isVisible() ? 0 : verticalScrollBar()->sizeHint().width());
    setZoom(width / atOne);
}

void PreviewPageView::fitPage()
{
    if (!report_ || report_->pageCount() == 0)
        return;
    const QSizeF mm = report_->pages[size_t(current_)].size;
    const double perMm = logicalDpiX() / 25.4;
    const QSize view = viewport()->size() - QSize(2 * Gap, 2 * Gap);
    setZoom(std::min(view.width() / (mm.width() * perMm), view.height() / (mm.height() * perMm)));
    goToPage(current_);
}

void PreviewPageView::setHits(std::vector<TextHit> hits, int current)
{
    hits_ = std::move(hits);
    currentHit_ = current;
    viewport()->update();
}

void PreviewPageView::showHit(const TextHit &hit)
{
    if (!report_ || hit.page < 0 || hit.page >= report_->pageCount())
        return;
    const QRect item = itemRect(hit).toAlignedRect();
    const QRect view(horizontalScrollBar()->value(), verticalScrollBar()->value(), viewport()->width(), viewport()->height());
    scrollingToPage_ = true;
    if (!view.contains(item)) {
        verticalScrollBar()->setValue(item.top() - viewport()->height() / 3);
        if (item.left() < view.left() || item.right() > view.right())
            horizontalScrollBar()->setValue(item.left() - viewport()->width() / 3);
    }
    scrollingToPage_ = false;
    setCurrent(hit.page);
    viewport()->update();
}

} // namespace report
