#pragma once
// Where the designer draws a page's bands: one below the other from the top margin, each under a
// caption strip of its own, at their true size in millimetres. All positions here are millimetres
// from the top-left corner of the drawn page.

#include "platform/report/ReportModel.h"
#include "platform/report/designer/DesignerDocument.h"

#include <QRectF>
#include <vector>

namespace report::designer {

inline constexpr double CaptionHeight = 5; // mm, the strip above each band with its kind and name

struct BandPlacement {
    QRectF caption;
    QRectF area; // the band itself; its objects are placed relative to its top-left corner
};

class DesignGeometry {
public:
    explicit DesignGeometry(const ReportPage &page);

    const std::vector<BandPlacement> &bands() const { return bands_; }
    // The drawn page: the paper, lengthened when the bands need more room than it has.
    QSizeF pageSize() const { return pageSize_; }
    QRectF objectRect(int band, const QRectF &geometry) const;

    // The band whose area (or caption, when captions count) holds the point; -1 for none.
    int bandAt(QPointF mm, bool withCaption) const;
    // The band whose lower edge is within `tolerance` of the point; -1 for none.
    int bandEdgeAt(QPointF mm, double tolerance) const;

private:
    std::vector<BandPlacement> bands_;
    QSizeF pageSize_;
};

// The objects of the page that the rectangle (mm on the drawn page) touches, in page order; a
// line touches when the rectangle reaches it.
std::vector<ObjectRef> objectsTouching(const ReportPage &page, const DesignGeometry &geometry, const QRectF &mm);

} // namespace report::designer
