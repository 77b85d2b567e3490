#include "platform/report/designer/DesignGeometry.h"

#include <cmath>

namespace report::designer {

DesignGeometry::DesignGeometry(const ReportPage &page)
{
    const QSizeF paper = page.size();
    const double width = std::max(1.0, paper.width() - page.marginLeft - page.marginRight);
    double y = page.marginTop;
    for (const auto &band : page.bands) {
        BandPlacement placement;
        placement.caption = QRectF(page.marginLeft, y, width, CaptionHeight);
        y += CaptionHeight;
        placement.area = QRectF(page.marginLeft, y, width, band->height);
        y += band->height;
        bands_.push_back(placement);
    }
    pageSize_ = QSizeF(paper.width(), std::max(paper.height(), y + page.marginBottom));
}

QRectF DesignGeometry::objectRect(int band, const QRectF &geometry) const
{
    return geometry.translated(bands_[size_t(band)].area.topLeft());
}

int DesignGeometry::bandAt(QPointF mm, bool withCaption) const
{
    for (size_t i = 0; i < bands_.size(); ++i) {
        const BandPlacement &b = bands_[i];
        // Objects may stick out to the right of a band; the whole page width counts.
        if (mm.y() >= b.area.top() && mm.y() < b.area.bottom())
            return int(i);
        if (withCaption && mm.y() >= b.caption.top() && mm.y() < b.caption.bottom())
            return int(i);
    }
    return -1;
}

int DesignGeometry::bandEdgeAt(QPointF mm, double tolerance) const
{
    for (size_t i = 0; i < bands_.size(); ++i)
        if (std::abs(mm.y() - bands_[i].area.bottom()) <= tolerance && mm.x() >= bands_[i].area.left()
            && mm.x() <= bands_[i].area.right())
            return int(i);
    return -1;
}

std::vector<ObjectRef> objectsTouching(const ReportPage &page, const DesignGeometry &geometry, const QRectF &mm)
{
    const QRectF area = mm.normalized();
    std::vector<ObjectRef> touched;
    for (int b = 0; b < int(page.bands.size()); ++b) {
        const auto &objects = page.bands[size_t(b)]->objects;
        for (int o = 0; o < int(objects.size()); ++o) {
            // Edges count, so that a line (a rectangle without height or width) can be caught.
            const QRectF r = geometry.objectRect(b, objects[size_t(o)]->geometry).normalized();
            if (r.left() <= area.right() && area.left() <= r.right() && r.top() <= area.bottom() && area.top() <= r.bottom())
                touched.push_back({b, o});
        }
    }
    return touched;
}

} // namespace report::designer
