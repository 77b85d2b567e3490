// Texts on screen show what the PDF shows: a box as high as the engine measured its text holds
// every line, descenders of the last one included, at every zoom of the preview.

#include "platform/report/PagePainter.h"
#include "platform/report/TextMetrics.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {
using namespace report;

struct Ink {
    qint64 amount = 0; // summed darkness of the pixels
    int lowestRow = -1;
};

Ink inkOf(const QImage &image)
{
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int dark = 255 - qGray(line[x]);
            ink.amount += dark;
            if (dark > 40)
                ink.lowestRow = y;
        }
    }
    return ink;
}

// One page with the text in a box at (10, 10) of the engine's height, or taller by `extraMm`.
PreparedPage pageWith(const QString &text, const std::shared_ptr<const ItemLook> &look, double widthMm, double extraMm)
{
    const double height = textHeight(toQFont(look->font), text, widthMm - 2 * look->gapX, look->wordWrap);
    PreparedItem item;
    item.kind = ItemKind::Text;
    item.text = text;
    item.look = look;
    item.rect = QRectF(10, 10, widthMm, height + 2 * look->gapY + extraMm);
    PreparedPage page;
    page.size = QSizeF(widthMm + 20, 80);
    page.items.push_back(item);
    return page;
}
}

TEST(TextPainting, TheLastLineOfAMeasuredBoxKeepsItsDescendersAtEveryZoom)
{
    auto look = std::make_shared<ItemLook>();
    look->font.family = QStringLiteral("Liberation Sans");
    look->font.size = 10;
    look->gapX = look->gapY = 0.5;
    const QString text = QStringLiteral("Patente und Verbote: Sammeln ist im Gebiet nur mit einer gültigen Bewilligung "
                                        "erlaubt; Hammer, Meissel und Spitzhacke gehören in die Tasche.\n"
                                        "Ganz unten stehen gypsy, Quarz und Pyrit");
    const double widthMm = 90;
    const PreparedPage measured = pageWith(text, look, widthMm, 0);
    const PreparedPage roomy = pageWith(text, look, widthMm, 30);
    // 59 % and 100 % of the screen, larger zooms, and a printer.
    for (const double dpi : {96 * 0.59, 96 * 0.75, 96.0, 96 * 1.5, 300.0}) {
        SCOPED_TRACE(dpi);
        const Ink inBox = inkOf(renderPage(measured, dpi));
        const Ink free = inkOf(renderPage(roomy, dpi));
        const double boxBottom = measured.items[0].rect.bottom() * dpi / 25.4;
        EXPECT_LE(free.lowestRow, qCeil(boxBottom)) << "the lines stand lower than the engine measured them";
        EXPECT_GE(inBox.amount, free.amount * 0.995) << "the box cuts off part of its text";
        EXPECT_EQ(inBox.lowestRow, free.lowestRow);
    }
}
