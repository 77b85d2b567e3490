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

// The styles of the characters from..to of a text, as styles of that part on its own.
std::shared_ptr<const std::vector<StyledRun>> runsWithin(const std::vector<StyledRun> &runs, qsizetype from, qsizetype to)
{
    auto part = std::make_shared<std::vector<StyledRun>>();
    for (StyledRun run : runs) {
        const qsizetype start = qMax<qsizetype>(run.start, from), end = qMin<qsizetype>(run.start + run.length, to);
        if (start >= end)
            continue;
        run.start = int(start - from);
        run.length = int(end - start);
        part->push_back(run);
    }
    return part;
}

qsizetype leadingBlanks(const QString &text, qsizetype from)
{
    qsizetype at = from;
    while (at < text.size() && text.at(at).isSpace())
        ++at;
    return at - from;
}

// Breaks a text item at `cut`; false when it cannot be broken there (rotated, or no line fits).
// A text styled by HTML tags keeps the styles of each part.
bool splitText(const PreparedItem &item, double cut, BandParts &parts)
{
    const ItemLook &look = *item.look;
    if (look.rotation != 0)
        return false;
    const QFont font = toQFont(look.font);
    const double width = item.rect.width() - 2 * look.gapX;
    const double shown = cut - item.rect.top() - look.gapY;
    const qsizetype at = item.runs ? StyledTextLayout(item.text, *item.runs, look.font, look.hAlign, width, look.wordWrap).fitting(shown)
                                   : textFitting(font, item.text, width, look.wordWrap, shown);
    if (at == 0 || at >= item.text.size())
        return false;
    PreparedItem first = item;
    first.rect.setBottom(cut);
    PreparedItem rest = item;
    // The blanks at the break belong to neither part.
    const qsizetype restStart = at + leadingBlanks(item.text, at);
    first.text = item.text.left(at);
    rest.text = item.text.mid(restStart);
    double restHeight = 0;
    if (item.runs) {
        first.runs = runsWithin(*item.runs, 0, at);
        rest.runs = runsWithin(*item.runs, restStart, item.text.size());
        restHeight = StyledTextLayout(rest.text, *rest.runs, look.font, look.hAlign, width, look.wordWrap).height();
    } else {
        first.text = first.text.trimmed();
        restHeight = textHeight(font, rest.text, width, look.wordWrap);
    }
    restHeight += 2 * look.gapY;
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
