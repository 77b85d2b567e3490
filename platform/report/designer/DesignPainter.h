#pragma once
// Draws a page of a layout as the designer shows it: the paper with its margins, the bands under
// their caption strips, the grid, the objects as the report engine would draw them (texts with
// their [expressions] unexpanded) and the selection with its handles.

#include "platform/report/designer/DesignGeometry.h"
#include "platform/report/designer/DesignerDocument.h"
#include "platform/report/PreparedReport.h"

#include <QHash>
#include <QPainter>

namespace report::designer {

// The eight handles around a selected object, clockwise from the top-left corner.
enum class Handle { None = -1, TopLeft, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left };
inline constexpr int HandleCount = 8;
inline constexpr double HandleSize = 7; // pixels, whatever the zoom

// The handle's square around a point of the object's rectangle (both in pixels).
QRectF handleRect(const QRectF &objectPixels, Handle handle);

struct DesignView {
    double dotsPerMm = 96 / 25.4; // of the device at zoom 1; fonts follow the device
    double zoom = 1;
    double pixelsPerMm() const { return dotsPerMm * zoom; }
    double grid = 0; // mm; 0 draws no grid
    Selection selection;
    std::vector<QRectF> outlines; // mm: where dragged objects or a band edge would go, or a rubber band
};

class DesignPainter {
public:
    void paint(QPainter &painter, const ReportPage &page, const DesignGeometry &geometry, const DesignView &view);

private:
    // The object as the engine draws it; false for what only a placeholder can show.
    bool itemFor(const ReportObject &object, const QRectF &mm, PreparedItem &item);
    QString placeholderText(const ReportObject &object) const;
    std::shared_ptr<const QImage> picture(const QByteArray &bytes);
    // Null when the kind cannot encode the sample; barcodeErrors_ then holds the reason.
    std::shared_ptr<const BarcodeSymbol> barcode(const BarcodeObject &object);
    std::shared_ptr<const QTextDocument> document(const RichTextObject &object);

    // Decoded pictures, bar codes and rich texts by their content: painting happens often.
    QHash<QByteArray, std::shared_ptr<const QImage>> pictures_;
    QHash<QString, std::shared_ptr<const BarcodeSymbol>> barcodes_;
    QHash<QString, QString> barcodeErrors_;
    QHash<QString, std::shared_ptr<const QTextDocument>> documents_;
};

} // namespace report::designer
