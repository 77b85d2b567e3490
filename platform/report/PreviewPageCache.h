#pragma once
// Pages of a prepared report rendered as pictures for the screen. Rendering a page costs far more
// than drawing a picture, so the preview keeps the pages it drew last, as many as fit into a memory
// budget; the one used longest ago goes first. A new resolution (zoom) starts afresh.

#include "platform/report/PreparedReport.h"

#include <QImage>
#include <list>

namespace report {

class PreviewPageCache {
public:
    explicit PreviewPageCache(qint64 budgetBytes = qint64(128) << 20) : budget_(budgetBytes) {}

    void setReport(const PreparedReport *report);
    // Page `index` (from 0) at `dpi` screen pixels per inch, drawn for `pixelRatio` device pixels per
    // screen pixel.
    QImage image(int index, double dpi, qreal pixelRatio = 1);

    int renders() const { return renders_; }
    int cachedPages() const { return int(entries_.size()); }

private:
    struct Entry {
        int index;
        QImage image;
    };

    const PreparedReport *report_ = nullptr;
    qint64 budget_;
    qint64 used_ = 0;
    double dpi_ = 0;
    qreal ratio_ = 0;
    std::list<Entry> entries_; // most recently used first
    int renders_ = 0;
};

} // namespace report
