#include "platform/report/BandSplit.h"

#include "platform/report/TextMetrics.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextLayout>

namespace report {

namespace {

constexpr double Epsilon = 1e-6;

// The lowest line bottom of the document (reference pixels) at or above `limit`; `from` when no
// line ends there.
double lastLineBottom(const QTextDocument &doc, double from, double limit)
{
    double best = from;
    const QAbstractTextDocumentLayout *layout = doc.documentLayout();
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const double blockTop = layout->blockBoundingRect(block).top();
        const QTextLayout *lines = block.layout();
        for (int i = 0; i < lines->lineCount(); ++i) {
            const double bottom = blockTop + lines->lineAt(i).rect().bottom();
            if (bottom <= limit + Epsilon && bottom > best)
                best = bottom;
        }
    }
    return best;
}

// Breaks a text item at `cut`; false when it cannot be broken there (rotated, styled by HTML tags,
// or no line fits).
bool splitText(const PreparedItem &item, double cut, BandParts &parts)
{
    const ItemLook &look = *item.look;
    if (look.rotation != 0 || item.runs)
        return false;
    const QFont font = toQFont(look.font);
    const double width = item.rect.width() - 2 * look.gapX;
    const qsizetype at = textFitting(font, item.text, width, look.wordWrap, cut - item.rect.top() - look.gapY);
    if (at == 0 || at >= item.text.size())
        return false;
    PreparedItem first = item;
    first.text = item.text.left(at).trimmed();
    first.rect.setBottom(cut);
    PreparedItem rest = item;
    rest.text = item.text.mid(at).trimmed();
    const double restHeight = textHeight(font, rest.text, width, look.wordWrap) + 2 * look.gapY;
    rest.rect = QRectF(item.rect.left(), 0, item.rect.width(), qMax(restHeight, item.rect.bottom() - cut));
    parts.above.push_back(std::move(first));
    parts.below.push_back(std::move(rest));
    return true;
}

bool splitRichText(const PreparedItem &item, double cut, BandParts &parts)
{
    const double shown = mmToReference(cut - item.rect.top());
    const double end = lastLineBottom(*item.document, item.documentTop, item.documentTop + shown);
    if (end <= item.documentTop + Epsilon)
        return false;
    PreparedItem first = item;
    first.rect.setBottom(cut);
    PreparedItem rest = item;
    rest.documentTop = end;
    const double restHeight = referenceToMm(item.document->size().height() - end);
    rest.rect = QRectF(item.rect.left(), 0, item.rect.width(), qMax(restHeight, item.rect.bottom() - cut));
    parts.above.push_back(std::move(first));
    parts.below.push_back(std::move(rest));
    return true;
}

} // namespace

BandParts splitBand(std::vector<PreparedItem> items, double bandHeight, double cut)
{
    BandParts parts;
    parts.belowHeight = bandHeight - cut;
    for (PreparedItem &item : items) {
        const QRectF r = item.rect.normalized();
        if (r.bottom() <= cut + Epsilon) {
            parts.above.push_back(std::move(item));
            continue;
        }
        if (r.top() < cut - Epsilon) {
            const bool broken = (item.kind == ItemKind::Text && splitText(item, cut, parts))
                                || (item.kind == ItemKind::RichText && splitRichText(item, cut, parts));
            if (broken) {
                parts.belowHeight = qMax(parts.belowHeight, parts.below.back().rect.bottom());
                continue;
            }
            // Moves down whole: to the top of the next page.
            item.rect.translate(0, -r.top());
        } else {
            item.rect.translate(0, -cut);
        }
        parts.belowHeight = qMax(parts.belowHeight, item.rect.normalized().bottom());
        parts.below.push_back(std::move(item));
    }
    return parts;
}

} // namespace report
