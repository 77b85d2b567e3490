#include "platform/report/PreviewPageCache.h"

#include "platform/report/PagePainter.h"

namespace report {

void PreviewPageCache::setReport(const PreparedReport *report)
{
    report_ = report;
    entries_.clear();
    used_ = 0;
}

QImage PreviewPageCache::image(int index, double dpi, qreal pixelRatio)
{
    if (!report_ || index < 0 || index >= report_->pageCount())
        return {};
    if (dpi != dpi_ || pixelRatio != ratio_) {
        entries_.clear();
        used_ = 0;
        dpi_ = dpi;
        ratio_ = pixelRatio;
    }
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->index == index) {
            entries_.splice(entries_.begin(), entries_, it);
            return it->image;
        }
    }
    QImage page = renderPage(report_->pages[size_t(index)], dpi * pixelRatio);
    page.setDevicePixelRatio(pixelRatio);
    ++renders_;
    used_ += page.sizeInBytes();
    entries_.push_front({index, page});
    // Keep at least the page just drawn, even when it alone exceeds the budget.
    while (used_ > budget_ && entries_.size() > 1) {
        used_ -= entries_.back().image.sizeInBytes();
        entries_.pop_back();
    }
    return page;
}

} // namespace report
