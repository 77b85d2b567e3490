#pragma once
// Prepared pages: what the engine made of a layout and its data, ready to be drawn. Items carry
// positions in millimetres from the page's top-left corner; looks, pictures, bar codes and rich texts
// are shared between items, not copied.

#include "platform/report/HtmlText.h"
#include "platform/report/ReportModel.h"

#include <QImage>
#include <QPainterPath>
#include <QSizeF>
#include <QTextDocument>
#include <memory>
#include <vector>

namespace report {

// How an item looks; the items printed from one layout object share one instance per distinct look
// (a report script may change the look on some rows).
struct ItemLook {
    Font font;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    int rotation = 0;
    bool wordWrap = true;
    double gapX = 0, gapY = 0;
    Frame frame;
    Fill fill;
    ShapeKind shape = ShapeKind::Rectangle;
    double cornerRadius = 0;
    bool keepAspectRatio = true, center = true, stretch = true;
    QColor color = Qt::black; // bar codes
    bool operator==(const ItemLook &) const = default;
};

// How an object of the layout looks when printed: its frame and fill and its kind's own settings.
// The engine and the designer start from it; scripts and expressions may change a copy.
ItemLook lookOf(const ReportObject &object);

// A bar code as zint drew it, in its own units: bars and the human-readable text.
struct BarcodeSymbol {
    QSizeF size;
    QPainterPath bars;
    struct Caption {
        QPointF baseline; // centre of the text's baseline
        double height;    // font height in symbol units
        QString text;
    };
    std::vector<Caption> captions;
};

enum class ItemKind { Text, Picture, Line, Shape, Barcode, RichText };

struct PreparedItem {
    ItemKind kind = ItemKind::Text;
    QRectF rect; // mm; for a line from topLeft to bottomRight
    QString text;
    std::shared_ptr<const std::vector<StyledRun>> runs; // text with HTML tags: the styles of `text`
    std::shared_ptr<const ItemLook> look;
    std::shared_ptr<const QImage> image;
    // The JPEG file a picture was decoded from: a saved preview keeps it rather than a larger PNG.
    std::shared_ptr<const QByteArray> jpeg;
    std::shared_ptr<const BarcodeSymbol> barcode;
    std::shared_ptr<const QTextDocument> document;
    // A rich text continued from an earlier page shows its document from here on (reference pixels).
    double documentTop = 0;
};

struct PreparedPage {
    QSizeF size; // mm
    Fill background;
    std::vector<PreparedItem> items;
};

// Where a band with an outline text was printed; entries of the bands it encloses (the rows of a
// group, the details of a master row) are its children.
struct OutlineEntry {
    QString title;
    int page = 0;  // from 0
    double y = 0;  // mm from the page's top edge
    std::vector<OutlineEntry> children;
    bool operator==(const OutlineEntry &) const = default;
};

struct TextHit {
    int page;
    int item;
};

class PreparedReport {
public:
    std::vector<PreparedPage> pages;
    std::vector<OutlineEntry> outline;

    int pageCount() const { return int(pages.size()); }
    // Items whose text contains `text` (case ignored), in page order; rich texts are searched too.
    std::vector<TextHit> find(const QString &text) const;
    // All texts of a page, top to bottom, for tests and searching.
    QStringList texts(int page) const;
};

} // namespace report
