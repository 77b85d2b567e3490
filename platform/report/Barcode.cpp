#include "platform/report/Barcode.h"

#include "platform/report/ReportError.h"

#include <QHash>
#include <cmath>
#include <zint.h>

namespace report {
namespace {

QString normalised(const QString &name)
{
    QString out;
    for (QChar c : name)
        if (c.isLetterOrNumber())
            out += c.toUpper();
    return out;
}

const QHash<QString, int> &kindsByName()
{
    static const QHash<QString, int> kinds = [] {
        QHash<QString, int> k;
        char name[32];
        for (int id = 1; id < 256; ++id)
            if (ZBarcode_ValidID(id) && ZBarcode_BarcodeName(id, name) == 0)
                k.insert(normalised(QString::fromLatin1(name).mid(8)), id); // after "BARCODE_"
        k.insert("EAN13", BARCODE_EANX);
        k.insert("EAN8", BARCODE_EANX);
        k.insert("EAN", BARCODE_EANX);
        k.insert("QR", BARCODE_QRCODE);
        k.insert("UPCA", BARCODE_UPCA);
        k.insert("CODE25", BARCODE_C25STANDARD);
        k.insert("INTERLEAVED2OF5", BARCODE_C25INTER);
        return k;
    }();
    return kinds;
}

struct SymbolDeleter {
    void operator()(zint_symbol *s) const { ZBarcode_Delete(s); }
};

} // namespace

int barcodeKind(const QString &symbology) { return kindsByName().value(normalised(symbology), 0); }

std::shared_ptr<const BarcodeSymbol> makeBarcode(const QString &symbology, const QString &data, bool showText)
{
    const int kind = barcodeKind(symbology);
    if (kind == 0)
        throw ReportError(QStringLiteral("Unbekannte Strichcode-Art „%1“.").arg(symbology));
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol)
        throw ReportError(QStringLiteral("Der Strichcode kann nicht erzeugt werden."));
    symbol->symbology = kind;
    symbol->input_mode = UNICODE_MODE;
    symbol->show_hrt = showText ? 1 : 0;
    const QByteArray utf8 = data.toUtf8();
    int rc = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char *>(utf8.constData()), int(utf8.size()));
    if (rc < ZINT_ERROR)
        rc = ZBarcode_Buffer_Vector(symbol.get(), 0);
    if (rc >= ZINT_ERROR)
        throw ReportError(QStringLiteral("Strichcode „%1“: %2").arg(data, QString::fromLatin1(symbol->errtxt)));
    auto out = std::make_shared<BarcodeSymbol>();
    const zint_vector *v = symbol->vector;
    out->size = QSizeF(v->width, v->height);
    out->bars.setFillRule(Qt::WindingFill);
    for (auto *r = v->rectangles; r; r = r->next)
        out->bars.addRect(QRectF(r->x, r->y, r->width, r->height));
    for (auto *h = v->hexagons; h; h = h->next) {
        // Hexagons of MaxiCode, pointy side up.
        const double rad = h->diameter / 2.0;
        QPolygonF hex;
        for (int i = 0; i < 6; ++i) {
            const double a = (60.0 * i + 90.0) * M_PI / 180.0;
            hex << QPointF(h->x + rad * std::cos(a), h->y + rad * std::sin(a));
        }
        out->bars.addPolygon(hex);
        out->bars.closeSubpath();
    }
    for (auto *c = v->circles; c; c = c->next) {
        // A circle of width 0 is a disc, otherwise a ring of that width; colour 0 is the bar colour.
        if (c->colour != 0)
            continue;
        const double r = c->diameter / 2.0;
        const double half = c->width / 2.0;
        QPainterPath outer;
        outer.addEllipse(QPointF(c->x, c->y), r + half, r + half);
        if (c->width > 0) {
            QPainterPath inner;
            inner.addEllipse(QPointF(c->x, c->y), r - half, r - half);
            outer = outer.subtracted(inner);
        }
        out->bars.addPath(outer);
    }
    for (auto *s = v->strings; s; s = s->next)
        out->captions.push_back({QPointF(s->x, s->y), s->fsize,
                                 QString::fromUtf8(reinterpret_cast<const char *>(s->text), s->length)});
    return out;
}

} // namespace report
