/*
 * Paints prepared pages through one QPainter. paintPage binds an ItemPainter to the painter, the
 * scale and the options, fills the page background, then paints the items in list order, so later
 * items cover earlier ones. Item rectangles are in millimetres and are multiplied by dotsPerMm.
 * Text and rich text are instead drawn on the reference resolution and scaled down to painter
 * units. renderPage wraps all this into a white image at a given dpi, and ScaledPictures keeps
 * down-scaled pictures keyed by image and size.
 */
#include "platform/report/PagePainter.h"

#include "platform/report/TextMetrics.h"

#include <QAbstractTextDocumentLayout>
#include <QLinearGradient>
#include <QRadialGradient>

namespace report {
namespace {

// Builds a brush for a fill over r. Any style but a gradient gives a solid brush of the fill
// colour. Gradients run from color to endColor across r. The centre styles reach endColor at the
// middle and reflect back, so both edges show color. The elliptic style runs from endColor at the
// centre to color at half the longer side.
QBrush brushFor(const Fill &f, const QRectF &r)
{
    if (f.style != FillStyle::Gradient)
        return QBrush(f.color);
    QGradient g;
    switch (f.gradient) {
    case GradientStyle::Horizontal: g = QLinearGradient(r.topLeft(), r.topRight()); break;
    case GradientStyle::Vertical: g = QLinearGradient(r.topLeft(), r.bottomLeft()); break;
    case GradientStyle::HorizCenter:
        g = QLinearGradient(r.topLeft(), QPointF(r.center().x(), r.top()));
        // Reflect spread mirrors the half-width ramp over the other half, so the right edge
        // returns to color.
        g.setSpread(QGradient::ReflectSpread);
        break;
    case GradientStyle::VertCenter:
        g = QLinearGradient(r.topLeft(), QPointF(r.left(), r.center().y()));
        g.setSpread(QGradient::ReflectSpread);
        break;
    case GradientStyle::Elliptic:
        g = QRadialGradient(r.center(), qMax(r.width(), r.height()) / 2);
        break;
    }
    // A radial gradient's stop 0 is its centre, so the colours are swapped to keep color on the
    // outside.
    if (f.gradient == GradientStyle::Elliptic) {
        g.setColorAt(0, f.endColor);
        g.setColorAt(1, f.color);
    } else {
        g.setColorAt(0, f.color);
        g.setColorAt(1, f.endColor);
    }
    return QBrush(g);
}

// Paints the items of one page with painter p_, k_ painter units per millimetre, and the output
// options. It holds references to the painter and the options, so it must not outlive either.
class ItemPainter {
public:
    ItemPainter(QPainter &p, double dotsPerMm, const PaintOptions &options) : p_(p), k_(dotsPerMm), options_(options) {}

    // Covers the whole page when backgrounds are enabled and the page has a fill. For a 210 mm
    // wide page at k_ = 4, the rectangle is 840 units wide.
    void background(const PreparedPage &page)
    {
        if (!options_.background || page.background.style == FillStyle::None)
            return;
        const QRectF r(0, 0, page.size.width() * k_, page.size.height() * k_);
        p_.fillRect(r, brushFor(page.background, r));
    }

    void paint(const PreparedItem &item)
    {
        const QRectF r = scaled(item.rect);
        // Every item needs a look. Barcode items also need their symbol and rich-text items their
        // document, since both are dereferenced unchecked. Lines get no box fill. Lines and shapes
        // return before the frame because their outline is their own pen; all other kinds get the
        // frame on top of their content.
        const ItemLook &look = *item.look;
        if (item.kind != ItemKind::Line)
            fill(r, look);
        switch (item.kind) {
        case ItemKind::Text: text(r, item, look); break;
        case ItemKind::Picture: picture(r, item, look); break;
        case ItemKind::Line: line(r, look); return;
        case ItemKind::Shape: shape(r, look); return;
        case ItemKind::Barcode: barcode(r, *item.barcode, look); break;
        case ItemKind::RichText: rich(r, *item.document, item.documentTop); break;
        }
        frame(r, look.frame);
    }

private:
    // Millimetres to painter units: with k_ = 10, a box 5 mm wide becomes 50 units.
    QRectF scaled(const QRectF &mm) const { return {mm.x() * k_, mm.y() * k_, mm.width() * k_, mm.height() * k_}; }

    // The frame width is converted to painter units and never negative. Flat caps end each line
    // exactly at the corner rather than half a pen width beyond it.
    QPen pen(const Frame &f) const
    {
        QPen pen(f.color, qMax(f.width * k_, 0.0), f.style);
        pen.setCapStyle(Qt::FlatCap);
        return pen;
    }

    // Plain rectangles are filled directly; rounded rectangles and ellipses go through fillShape,
    // so only the shape's interior is painted.
    void fill(const QRectF &r, const ItemLook &look)
    {
        if (look.fill.style == FillStyle::None)
            return;
        const QBrush brush = brushFor(look.fill, r);
        if (look.shape == ShapeKind::Rectangle)
            p_.fillRect(r, brush);
        else
            fillShape(r, look, brush);
    }

    // The pen is switched off so the fill has no outline. save and restore hand the next item the
    // painter's previous pen and brush.
    void fillShape(const QRectF &r, const ItemLook &look, const QBrush &brush)
    {
        p_.save();
        p_.setPen(Qt::NoPen);
        p_.setBrush(brush);
        drawShape(r, look);
        p_.restore();
    }

    void drawShape(const QRectF &r, const ItemLook &look)
    {
        switch (look.shape) {
        case ShapeKind::Rectangle: p_.drawRect(r); break;
        // The corner radius is in millimetres, like every measure, and is scaled with k_.
        case ShapeKind::RoundRectangle: p_.drawRoundedRect(r, look.cornerRadius * k_, look.cornerRadius * k_); break;
        case ShapeKind::Ellipse: p_.drawEllipse(r); break;
        }
    }

    void frame(const QRectF &r, const Frame &f)
    {
        // Each side is drawn on its own, so a frame can show any subset of its four lines.
        if (f.lines == 0 || f.style == Qt::NoPen)
            return;
        p_.setPen(pen(f));
        if (f.lines & FrameTop) p_.drawLine(r.topLeft(), r.topRight());
        if (f.lines & FrameBottom) p_.drawLine(r.bottomLeft(), r.bottomRight());
        if (f.lines & FrameLeft) p_.drawLine(r.topLeft(), r.bottomLeft());
        if (f.lines & FrameRight) p_.drawLine(r.topRight(), r.bottomRight());
    }

    // Drawn on the reference device's scale with the layout the engine measured the text with, so
    // that lines break and stack alike at every zoom, on the printer and in the PDF: at screen
    // resolutions the font's own line height is rounded to whole pixels, and a box sized by the
    // engine would cut off its last line. Plain texts keep within their box.
    void text(const QRectF &r, const PreparedItem &item, const ItemLook &look)
    {
        // Empty text draws nothing.
        if (item.text.isEmpty())
            return;
        // A shared empty run list, so the layout always receives a reference even when the item
        // has no styled runs.
        static const std::vector<StyledRun> plain;
        // At 90 or 270 degrees the text runs along the box's height, so width and height swap
        // before layout. Other angles keep the box as it is.
        const bool sideways = look.rotation == 90 || look.rotation == 270;
        const QSizeF box = sideways ? item.rect.size().transposed() : item.rect.size(); // mm
        // The wrap width leaves gapX free on both sides.
        const StyledTextLayout layout(item.text, item.runs ? *item.runs : plain, look.font, look.hAlign,
                                      box.width() - 2 * look.gapX, look.wordWrap);
        // free is the height left over and is negative when the text overflows. For a 20 mm box
        // with gapY 1 and 10 mm of text, free is 8: Center moves top down by 4 and Bottom by 8.
        const double free = box.height() - 2 * look.gapY - layout.height();
        // top is measured from the box centre, which becomes the origin after the translate below.
        double top = -box.height() / 2 + look.gapY;
        if (look.vAlign == VAlign::Center)
            top += free / 2;
        else if (look.vAlign == VAlign::Bottom)
            top += free;
        p_.save();
        if (!item.runs)
            p_.setClipRect(r, Qt::IntersectClip);
        p_.setPen(look.font.color);
        // The box centre is the pivot. The negated angle turns positive rotations
        // counter-clockwise on a y-down device.
        p_.translate(r.center());
        p_.rotate(-look.rotation);
        // s converts reference-device units into painter units: one reference unit is 25.4 /
        // ReferenceDpi millimetres, and each millimetre is k_ units.
        const double s = k_ * 25.4 / ReferenceDpi;
        p_.scale(s, s);
        // The text origin is converted from millimetres to reference units, because the painter
        // now works in those.
        layout.draw(p_, QPointF(mmToReference(-box.width() / 2 + look.gapX), mmToReference(top)));
        p_.restore();
    }

    void picture(const QRectF &r, const PreparedItem &item, const ItemLook &look)
    {
        // Missing or null images draw nothing.
        if (!item.image || item.image->isNull())
            return;
        const QImage &img = *item.image;
        QSizeF size = r.size();
        // The target is the whole box when stretched, the largest box-fitting size of the image's
        // shape when keepAspectRatio is also set, or else the image's size at 96 dpi (a
        // 96-pixel-wide image becomes 25.4 mm, that is 25.4 × k_ units).
        if (!look.stretch) {
            // Unscaled: the picture at 96 dpi.
            size = QSizeF(img.width() * 25.4 / 96 * k_, img.height() * 25.4 / 96 * k_);
        } else if (look.keepAspectRatio) {
            // A 200×100-pixel image in a 50×50 box gets 50×25.
            size = QSizeF(img.size()).scaled(r.size(), Qt::KeepAspectRatio);
        }
        QRectF target(r.topLeft(), size);
        if (look.center)
            target.moveCenter(r.center());
        p_.save();
        p_.setClipRect(r, Qt::IntersectClip);
        p_.setRenderHint(QPainter::SmoothPixmapTransform);
        // drawImage stretches whatever fitted returns over target, so reducing pixels changes
        // sharpness and output size, not placement.
        p_.drawImage(target, fitted(img, target.size()));
        p_.restore();
    }

    // The picture with no more pixels than the resolution limit needs at `placed` (painter units).
    QImage fitted(const QImage &img, const QSizeF &placed)
    {
        // A limit of 0 or less leaves every picture as it is.
        if (options_.maxPictureDpi <= 0)
            return img;
        // Pixels allowed per painter unit are dpi / 25.4 pixels per mm divided by k_ units per mm.
        // At 150 dpi and k_ = 1200 / 25.4 this is 0.125, so 1200 units (25.4 mm) allow 150 pixels.
        const double pixelsPerUnit = options_.maxPictureDpi / 25.4 / k_;
        // At least one pixel per side, so even tiny placements get an image.
        const QSize limit(qMax(1, qRound(placed.width() * pixelsPerUnit)), qMax(1, qRound(placed.height() * pixelsPerUnit)));
        if (img.width() <= limit.width() && img.height() <= limit.height())
            return img;
        // Each side is clamped on its own and never enlarged. A 3000×400 image limited to
        // 1000×1000 becomes 1000×400.
        const QSize size(qMin(img.width(), limit.width()), qMin(img.height(), limit.height()));
        // With a shared cache, a picture repeated on several pages is scaled once and the same
        // image is drawn each time.
        if (options_.scaledPictures)
            return options_.scaledPictures->scaled(img, size);
        return img.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }

    void line(const QRectF &r, const ItemLook &look)
    {
        // Only the frame's pen matters here; its lines mask is not consulted. The line runs from
        // the box's top-left to its bottom-right corner.
        Frame f = look.frame;
        if (f.style == Qt::NoPen)
            return;
        p_.setPen(pen(f));
        p_.drawLine(r.topLeft(), r.bottomRight());
    }

    void shape(const QRectF &r, const ItemLook &look)
    {
        // A zero width is refused here because a QPen of width 0 would draw a one-pixel cosmetic
        // line. No brush is set, so the fill that paint made stays visible under the antialiased
        // outline.
        if (look.frame.style == Qt::NoPen || look.frame.width <= 0)
            return;
        p_.save();
        p_.setPen(pen(look.frame));
        p_.setBrush(Qt::NoBrush);
        p_.setRenderHint(QPainter::Antialiasing);
        drawShape(r, look);
        p_.restore();
    }

    void barcode(const QRectF &r, const BarcodeSymbol &symbol, const ItemLook &look)
    {
        // An empty symbol draws nothing. The symbol is otherwise mapped into the box around the
        // box centre and rotated like text.
        if (symbol.size.isEmpty())
            return;
        p_.save();
        p_.translate(r.center());
        p_.rotate(-look.rotation);
        const bool sideways = look.rotation == 90 || look.rotation == 270;
        const QSizeF box = sideways ? r.size().transposed() : r.size();
        // Bar codes fill their box; 2D symbols keep their proportions.
        double sx = box.width() / symbol.size.width();
        double sy = box.height() / symbol.size.height();
        // Only square symbols without captions keep their proportions by taking the smaller scale.
        // A 21×21 symbol in a 40×30 box is drawn 30×30, centred.
        if (symbol.captions.empty() && qAbs(symbol.size.width() - symbol.size.height()) < 1e-3)
            sx = sy = qMin(sx, sy);
        p_.scale(sx, sy);
        // Moves the symbol's own origin so that its centre sits on the box centre.
        p_.translate(-symbol.size.width() / 2, -symbol.size.height() / 2);
        p_.setPen(Qt::NoPen);
        p_.setBrush(look.color);
        p_.drawPath(symbol.bars);
        p_.setPen(look.color);
        for (const auto &c : symbol.captions) {
            QFont f(QStringLiteral("DejaVu Sans"));
            // The font is made ten times larger in whole pixels and the painter is scaled by 0.1,
            // which keeps fractional caption heights. A height of 2.35 gets pixel size 24 and
            // draws about 2.4 units high.
            f.setPixelSize(qMax(1, qRound(c.height * 10)));
            p_.save();
            p_.translate(c.baseline);
            p_.scale(0.1, 0.1);
            p_.setFont(f);
            const QFontMetricsF fm(f);
            // Centres the caption horizontally on its baseline point.
            p_.drawText(QPointF(-fm.horizontalAdvance(c.text) / 2, 0), c.text);
            p_.restore();
        }
        p_.restore();
    }

    void rich(const QRectF &r, const QTextDocument &doc, double documentTop)
    {
        // The document is laid out in reference units and shifted up by documentTop, so the part
        // starting at that offset appears at the box's top.
        p_.save();
        p_.translate(r.topLeft());
        const double s = k_ * 25.4 / ReferenceDpi;
        p_.scale(s, s);
        p_.translate(0, -documentTop);
        // The clip is the box converted back into reference units, starting at documentTop. Giving
        // it to the paint context lets the layout skip blocks outside it.
        const QRectF clip(0, documentTop, r.width() / s, r.height() / s);
        p_.setClipRect(clip, Qt::IntersectClip);
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = clip;
        doc.documentLayout()->draw(&p_, ctx);
        p_.restore();
    }

    QPainter &p_;
    double k_;
    const PaintOptions &options_;
};

} // namespace

QImage ScaledPictures::scaled(const QImage &image, const QSize &size)
{
    // The key is the image's cacheKey and the target size. operator[] inserts a null image on
    // first use, which the scaled copy then replaces. A scaling that yields a null image leaves
    // the slot null, so the next call tries again.
    QImage &made = images_[{image.cacheKey(), size.width(), size.height()}];
    if (made.isNull())
        made = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return made;
}

void paintPage(QPainter &painter, const PreparedPage &page, double dotsPerMm, const PaintOptions &options)
{
    ItemPainter items(painter, dotsPerMm, options);
    items.background(page);
    for (const auto &item : page.items)
        items.paint(item);
}

QImage renderPage(const PreparedPage &page, double dpi)
{
    // k is dots per millimetre. At 300 dpi, a 210 mm page is ceil(2480.3) = 2481 pixels wide.
    const double k = dpi / 25.4;
    QImage img(qCeil(page.size.width() * k), qCeil(page.size.height() * k), QImage::Format_RGB32);
    // Stores the resolution in dots per metre, dpi / 0.0254: 300 dpi gives 11811.
    img.setDotsPerMeterX(qRound(dpi / 0.0254));
    img.setDotsPerMeterY(qRound(dpi / 0.0254));
    // RGB32 starts with undefined pixels, so the page is whitened first. Pages without a
    // background fill show this white.
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Default options apply here: backgrounds are on and pictures are drawn unscaled.
    paintPage(p, page, k);
    return img;
}

} // namespace report
