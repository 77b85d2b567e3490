#pragma once
// The pages of a prepared report one below the other, scrolled as one long sheet. Only the pages in
// sight are drawn, from a cache of rendered pages, so that paging through hundreds of pages stays
// quick. Found texts are marked; the current find hit stands out.

#include "platform/report/PreparedReport.h"
#include "platform/report/PreviewPageCache.h"

#include <QAbstractScrollArea>
#include <vector>

namespace report {

class PreviewPageView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit PreviewPageView(QWidget *parent = nullptr);

    void setReport(const PreparedReport *report);
    const PreparedReport *report() const { return report_; }

    // 1.0 shows a page at its real size on the screen.
    double zoom() const { return zoom_; }
    void setZoom(double zoom);
    void zoomIn();
    void zoomOut();
    // The zoom at which the widest page fills the width, or the current page fits as a whole.
    void fitWidth();
    void fitPage();

    // Pages counted from 0.
    int currentPage() const { return current_; }
    void goToPage(int index);

    void setHits(std::vector<TextHit> hits, int current);
    // Scrolls so that the item of a find hit is in sight.
    void showHit(const TextHit &hit);

    // Where page `index` lies in the scrolled sheet, in pixels.
    QRect pageRect(int index) const;
    // The pages at least partly in sight.
    std::vector<int> visiblePages() const;
    PreviewPageCache &cache() { return cache_; }

    static constexpr double MinZoom = 0.1;
    static constexpr double MaxZoom = 8.0;

signals:
    void currentPageChanged(int index);
    void zoomChanged(double zoom);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    double pixelsPerMm() const;
    QRectF itemRect(const TextHit &hit) const; // in sheet pixels
    void layoutPages();
    void updateCurrentFromScroll();
    void setCurrent(int index);

    const PreparedReport *report_ = nullptr;
    PreviewPageCache cache_;
    double zoom_ = 1.0;
    std::vector<int> tops_; // top of each page in the sheet
    int sheetWidth_ = 0;
    int sheetHeight_ = 0;
    int current_ = 0;
    bool scrollingToPage_ = false;
    std::vector<TextHit> hits_;
    int currentHit_ = -1;
};

} // namespace report
