#include "platform/report/ReportEngine.h"

#include "platform/report/BandSplit.h"
#include "platform/report/Barcode.h"
#include "platform/report/DialogForm.h"
#include "platform/report/Expression.h"
#include "platform/report/HtmlText.h"
#include "platform/report/ReportError.h"
#include "platform/report/TextMetrics.h"
#include "platform/report/ValueFormat.h"
#include "platform/report/preparation/Aggregates.h"
#include "platform/report/preparation/BandTree.h"
#include "platform/report/preparation/ColumnFlow.h"
#include "platform/report/preparation/DataTables.h"
#include "platform/report/preparation/OutlineBuilder.h"
#include "platform/report/preparation/Template.h"
#include "platform/richtext/RichText.h"

#include <QAbstractTextDocumentLayout>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>

namespace report {
namespace {

using namespace prep;

constexpr double Epsilon = ColumnFlow::Epsilon;
constexpr int MaxChildChain = 32;
constexpr int MaxSubreportDepth = 8;
constexpr size_t MaxLooksPerObject = 8;

struct Expr {
    ParsedExpression parsed;
    int table = -1, field = -1;
    int aggregate = -1;
};

// How values are written into the text around them.
enum class ValueEscape { None, Rtf, Html };

struct RenderedBand {
    double height = 0;
    std::vector<PreparedItem> items; // relative to the band's top-left corner
    std::vector<const SubreportObject *> subreports;
};

QString rtfEscaped(const QString &text)
{
    QString out;
    for (QChar c : text) {
        if (c == u'\\' || c == u'{' || c == u'}')
            out += u'\\', out += c;
        else if (c == u'\n')
            out += QStringLiteral("\\par ");
        else if (c.unicode() > 127)
            out += QStringLiteral("\\u%1?").arg(qint16(c.unicode()));
        else
            out += c;
    }
    return out;
}

class Preparation : public ReportRuntime, private QueryParameters {
public:
    Preparation(Report &layout, const DataSources &sources, ScriptHost *script, QueryRunner *runner,
                QDateTime now, int totalPages)
        : layout_(layout), script_(script), now_(std::move(now)), totalPages_(totalPages),
          tables_(layout, sources, runner, *this)
    {
    }

    bool usesTotalPages() const { return usesTotalPages_; }

    PreparedReport run()
    {
        QSet<ReportPage *> subreportPages;
        for (const auto &p : layout_.pages)
            for (const auto &b : p->bands)
                for (const auto &o : b->objects)
                    if (o->kind == ReportObject::Kind::Subreport) {
                        const QString &name = static_cast<SubreportObject &>(*o).page;
                        ReportPage *sub = layout_.page(name);
                        if (!sub)
                            throw ReportError(QStringLiteral("Der Unterbericht „%1“ verweist auf die unbekannte Seite „%2“.")
                                                  .arg(o->name, name));
                        subreportPages.insert(sub);
                    }
        for (const auto &p : layout_.pages)
            sections_.push_back(buildSection(p.get()));
        compileAll();
        if (script_)
            script_->start(*this);
        scriptStarted_ = true;
        for (auto &s : sections_)
            if (!subreportPages.contains(s->page))
                printSection(*s);
        if (script_)
            script_->finish();
        result_.outline = outline_.tree();
        return std::move(result_);
    }

    // ReportRuntime
    QVariant fieldValue(const QString &dataSet, const QString &field) override
    {
        const int t = tables_.open(dataSet);
        const int f = tables_.fieldOf(t, dataSet, field);
        return tables_[t].value(f);
    }
    QVariant systemValue(SystemValue which) override
    {
        switch (which) {
        case SystemValue::Page: return pageNumber_;
        case SystemValue::TotalPages: return totalPages_;
        case SystemValue::Date: return now_.date();
        case SystemValue::Time: return now_.time();
        case SystemValue::Line: return line_;
        case SystemValue::LineThrough: return lineThrough_;
        }
        return {};
    }
    Report &layout() override { return layout_; }

private:
    // ---------- query parameters ----------

    int compileParameter(const QString &expression) override { return compileExpression(expression, nullptr); }

    // A parameter that is one expression keeps the value's type; anything else becomes its text.
    // Before the report script has started (a query first opened while the layout is compiled),
    // parameters that need the script are NULL; the query opens again once they have a value.
    QVariant parameterValue(const Template &t) override
    {
        if (!scriptStarted_ && needsScript(t))
            return QVariant();
        return t.singleExpression() ? evaluate(t.parts[0].second) : QVariant(expand(t, {}, false));
    }

    bool needsScript(const Template &t) const
    {
        return std::any_of(t.parts.cbegin(), t.parts.cend(), [this](const auto &part) {
            return part.second >= 0 && exprs_[size_t(part.second)].parsed.kind == ParsedExpression::Kind::General;
        });
    }

    // ---------- expressions ----------

    int compileExpression(const QString &text, const Band *owner)
    {
        Expr e;
        e.parsed = parseExpression(text);
        switch (e.parsed.kind) {
        case ParsedExpression::Kind::Field:
            e.table = tables_.open(e.parsed.dataSet);
            e.field = tables_.fieldOf(e.table, e.parsed.dataSet, e.parsed.field);
            break;
        case ParsedExpression::Kind::System:
            if (e.parsed.system == SystemValue::TotalPages)
                usesTotalPages_ = true;
            break;
        case ParsedExpression::Kind::Aggregate: {
            Aggregate a;
            a.function = e.parsed.function;
            a.owner = owner;
            a.countInvisible = e.parsed.countInvisible;
            a.dataBand = e.parsed.band.isEmpty() ? nearestDataBand(sections_, owner) : layout_.band(e.parsed.band);
            if (!a.dataBand || !a.dataBand->isDataBand())
                throw ReportError(QStringLiteral("Der Ausdruck „%1“ nennt kein Datenband des Berichts.").arg(text));
            if (!e.parsed.argument.isEmpty())
                a.argument = compileExpression(e.parsed.argument, owner);
            e.aggregate = aggregates_.add(a);
            break;
        }
        case ParsedExpression::Kind::General:
            if (e.parsed.text.contains(QLatin1String("TotalPages"), Qt::CaseInsensitive))
                usesTotalPages_ = true;
            break;
        }
        exprs_.push_back(std::move(e));
        return int(exprs_.size()) - 1;
    }

    // `holder` is the object or band whose text this is.
    const Template &compiledTemplate(const void *holder, const QString &source, const Band *owner)
    {
        auto it = templates_.find(holder);
        if (it != templates_.end() && it->second.source == source)
            return it->second;
        Template t;
        t.source = source;
        for (const auto &part : parseTemplate(source))
            t.parts.emplace_back(part.isExpression ? QString() : part.text,
                                 part.isExpression ? compileExpression(part.text, owner) : -1);
        return templates_[holder] = std::move(t);
    }

    void compileBlock(Block &b, Block *master)
    {
        if (!b.data->dataSet.isEmpty()) {
            b.table = tables_.open(b.data->dataSet);
            if (!b.data->keyField.isEmpty() || !b.data->masterKeyField.isEmpty()) {
                if (!master || master->table < 0 || b.data->keyField.isEmpty() || b.data->masterKeyField.isEmpty())
                    throw ReportError(QStringLiteral("Das Band „%1“ braucht ein Hauptband mit Daten und beide Schlüsselfelder.")
                                          .arg(b.data->name));
                b.keyField = tables_.fieldOf(b.table, b.data->dataSet, b.data->keyField);
                b.masterKeyField = tables_.fieldOf(master->table, master->data->dataSet, b.data->masterKeyField);
            }
        }
        for (auto &g : b.groups)
            if (!g.header->condition.trimmed().isEmpty())
                g.condition = compileExpression(g.header->condition, g.header);
        for (auto &d : b.details)
            compileBlock(*d, &b);
    }

    void compileAll()
    {
        for (auto &s : sections_)
            for (auto &b : s->blocks)
                compileBlock(*b, nullptr);
        for (const auto &p : layout_.pages)
            for (const auto &band : p->bands) {
                if (!band->outlineText.trimmed().isEmpty())
                    compiledTemplate(band.get(), band->outlineText, band.get());
                for (const auto &o : band->objects) {
                    if (o->kind == ReportObject::Kind::Text) {
                        const auto &t = static_cast<const TextObject &>(*o);
                        if (t.allowExpressions)
                            compiledTemplate(o.get(), t.text, band.get());
                    } else if (o->kind == ReportObject::Kind::Barcode) {
                        compiledTemplate(o.get(), static_cast<const BarcodeObject &>(*o).text, band.get());
                    }
                }
            }
        if (layout_.script.contains(QLatin1String("TotalPages"), Qt::CaseInsensitive))
            usesTotalPages_ = true;
    }

    QVariant evaluate(int index)
    {
        const Expr &e = exprs_[size_t(index)];
        switch (e.parsed.kind) {
        case ParsedExpression::Kind::Field: return tables_[e.table].value(e.field);
        case ParsedExpression::Kind::System: return systemValue(e.parsed.system);
        case ParsedExpression::Kind::Aggregate: return aggregates_.result(e.aggregate);
        case ParsedExpression::Kind::General:
            if (!script_)
                throw ReportError(QStringLiteral("Der Ausdruck „%1“ kann ohne Skriptinterpreter nicht ausgewertet werden.")
                                      .arg(e.parsed.text));
            return script_->evaluate(e.parsed.text);
        }
        return {};
    }

    QString expand(const Template &t, const DisplayFormat &format, bool hideZeros, ValueEscape escape = ValueEscape::None)
    {
        QString out;
        for (const auto &[literal, expr] : t.parts) {
            if (expr < 0) {
                out += literal;
                continue;
            }
            const QVariant v = evaluate(expr);
            const QString text = hideZeros && isZero(v) ? QString() : formatValue(v, format);
            switch (escape) {
            case ValueEscape::None: out += text; break;
            case ValueEscape::Rtf: out += rtfEscaped(text); break;
            case ValueEscape::Html: out += escapeHtmlText(text); break;
            }
        }
        return out;
    }

    // ---------- objects ----------

    // Items of one object share its look; a script that changes it on some rows (a red font above a
    // height) gives those their own, and the rows back on an earlier look share that one again.
    std::shared_ptr<const ItemLook> share(const ReportObject *object, ItemLook look)
    {
        auto &known = looks_[object];
        for (const auto &l : known)
            if (*l == look)
                return l;
        // A look computed from every row's value would make the search slow: only the latest few stay.
        if (known.size() == MaxLooksPerObject)
            known.erase(known.begin());
        known.push_back(std::make_shared<const ItemLook>(std::move(look)));
        return known.back();
    }

    struct Picture {
        std::shared_ptr<const QImage> image;
        std::shared_ptr<const QByteArray> jpeg;
    };

    Picture picture(const QByteArray &bytes)
    {
        if (bytes.isEmpty())
            return {};
        auto &cached = pictures_[bytes];
        if (!cached.image) {
            QImage img;
            if (!img.loadFromData(bytes))
                return {}; // an unreadable picture leaves its box empty, like a missing one
            cached.image = std::make_shared<const QImage>(std::move(img));
            if (bytes.startsWith("\xFF\xD8\xFF"))
                cached.jpeg = std::make_shared<const QByteArray>(bytes);
        }
        return cached;
    }

    // Returns the height the object needs, or its own height when it does not stretch.
    double renderObject(const ReportObject &o, const Band &band, RenderedBand &out)
    {
        PreparedItem item;
        item.rect = o.geometry;
        double needed = o.geometry.height();
        switch (o.kind) {
        case ReportObject::Kind::Text: {
            const auto &t = static_cast<const TextObject &>(o);
            item.kind = ItemKind::Text;
            if (t.allowExpressions) {
                const Template &tpl = compiledTemplate(&o, t.text, &band);
                item.text = expand(tpl, t.format, t.hideZeros, t.htmlTags ? ValueEscape::Html : ValueEscape::None);
            } else {
                item.text = t.text;
            }
            if (t.htmlTags) {
                StyledText styled = readHtmlText(item.text, t.font);
                item.text = std::move(styled.plain);
                item.runs = std::make_shared<const std::vector<StyledRun>>(std::move(styled.runs));
            }
            ItemLook l = lookOf(o);
            if (t.stretch != StretchMode::None && t.rotation == 0 && !item.text.isEmpty()) {
                const double width = o.geometry.width() - 2 * t.gapX;
                const double height = item.runs ? StyledTextLayout(item.text, *item.runs, t.font, t.hAlign, width, t.wordWrap).height()
                                                : textHeight(toQFont(t.font), item.text, width, t.wordWrap);
                needed = qMax(needed, height + 2 * t.gapY);
            }
            if (item.text.isEmpty() && o.frame.lines == 0 && o.fill.style == FillStyle::None)
                return needed; // nothing to draw
            item.look = share(&o, std::move(l));
            break;
        }
        case ReportObject::Kind::Picture: {
            const auto &p = static_cast<const PictureObject &>(o);
            item.kind = ItemKind::Picture;
            const Picture pic = p.dataField.isEmpty() ? picture(p.embedded)
                                                      : picture(fieldValue(p.dataSet, p.dataField).toByteArray());
            item.image = pic.image;
            item.jpeg = pic.jpeg;
            item.look = share(&o, lookOf(o));
            break;
        }
        case ReportObject::Kind::Line:
        case ReportObject::Kind::Shape: {
            item.kind = o.kind == ReportObject::Kind::Line ? ItemKind::Line : ItemKind::Shape;
            item.look = share(&o, lookOf(o));
            break;
        }
        case ReportObject::Kind::Barcode: {
            const auto &b = static_cast<const BarcodeObject &>(o);
            const QString data = expand(compiledTemplate(&o, b.text, &band), {}, false);
            ItemLook l = lookOf(o);
            try {
                auto &cached = barcodes_[b.symbology + u'\n' + (b.showText ? u'1' : u'0') + data];
                if (!cached)
                    cached = makeBarcode(b.symbology, data, b.showText);
                item.kind = ItemKind::Barcode;
                item.barcode = cached;
                item.text = data;
            } catch (const ReportError &e) {
                // One unreadable value shows its reason in place of the bar code; the report goes on.
                item.kind = ItemKind::Text;
                item.text = QString::fromUtf8(e.what());
                l.font.size = 7;
                l.font.color = Qt::red;
                l.wordWrap = true;
            }
            item.look = share(&o, std::move(l));
            break;
        }
        case ReportObject::Kind::RichText: {
            const auto &r = static_cast<const RichTextObject &>(o);
            QByteArray rtf;
            if (r.dataField.isEmpty()) {
                // Stored RTF is 7-bit text; values arrive escaped.
                rtf = expand(compiledTemplate(&o, r.rtf, &band), {}, false, ValueEscape::Rtf).toLatin1();
            } else {
                rtf = fieldValue(r.dataSet, r.dataField).toByteArray();
            }
            auto doc = std::make_shared<QTextDocument>();
            doc->documentLayout()->setPaintDevice(&referenceDevice());
            doc->setDocumentMargin(0);
            richtext::loadDocument(*doc, rtf);
            doc->setTextWidth(mmToReference(o.geometry.width()));
            if (r.stretch != StretchMode::None)
                needed = qMax(needed, referenceToMm(doc->size().height()));
            item.kind = ItemKind::RichText;
            item.document = std::move(doc);
            item.look = share(&o, lookOf(o));
            break;
        }
        case ReportObject::Kind::Subreport:
            out.subreports.push_back(static_cast<const SubreportObject *>(&o));
            return needed;
        }
        out.items.push_back(std::move(item));
        return needed;
    }

    RenderedBand render(Band &band)
    {
        RenderedBand out;
        out.height = band.height;
        struct Growth {
            size_t item;
            double top, bottom, grow;
            StretchMode mode;
        };
        std::vector<Growth> growths;
        for (const auto &o : band.objects) {
            if (script_ && !o->beforePrint.isEmpty())
                script_->runEvent(o->beforePrint, o->name);
            if (!o->visible)
                continue;
            const size_t before = out.items.size();
            const double needed = renderObject(*o, band, out);
            StretchMode mode = StretchMode::None;
            if (o->kind == ReportObject::Kind::Text)
                mode = static_cast<const TextObject &>(*o).stretch;
            else if (o->kind == ReportObject::Kind::RichText)
                mode = static_cast<const RichTextObject &>(*o).stretch;
            if (out.items.size() > before)
                growths.push_back({before, o->geometry.top(), o->geometry.bottom(), needed - o->geometry.height(), mode});
        }
        if (!band.stretch)
            return out;
        // Objects below a grown object move down by its growth (and that of whatever pushed it).
        std::sort(growths.begin(), growths.end(), [](const Growth &a, const Growth &b) { return a.top < b.top; });
        std::vector<double> shift(growths.size(), 0);
        for (size_t j = 0; j < growths.size(); ++j) {
            for (size_t i = 0; i < j; ++i)
                if (growths[i].bottom <= growths[j].top + Epsilon)
                    shift[j] = qMax(shift[j], shift[i] + qMax(growths[i].grow, 0.0));
            QRectF &r = out.items[growths[j].item].rect;
            r.translate(0, shift[j]);
            if (growths[j].grow > 0)
                r.setHeight(r.height() + growths[j].grow);
            out.height = qMax(out.height, r.bottom());
        }
        for (const auto &g : growths)
            if (g.mode == StretchMode::MaxHeight) {
                QRectF &r = out.items[g.item].rect;
                r.setHeight(qMax(r.height(), out.height - r.top()));
            }
        return out;
    }

    // ---------- pages ----------

    // Where the flow goes on when the band does not fit: the next column of this page, else the
    // next page.
    void breakFlow()
    {
        if (flow_.lastColumn()) {
            newPage(false);
            return;
        }
        finishColumn();
        flow_.toNextColumn();
        startColumn();
    }

    // Column header and repeated headers at the top of the current column.
    void startColumn()
    {
        flow_.contentTop = std::numeric_limits<double>::infinity(); // headers never break the column
        flow_.columnOpen = true;
        if (section_->columnHeader) {
            const OutlineBuilder::AtTop top(outline_);
            printBand(*section_->columnHeader);
        }
        // A header repeated on a further page has its outline entry where it was first printed.
        repeating_ = true;
        for (Band *h : reprint_)
            printBand(*h);
        repeating_ = false;
        flow_.contentTop = flow_.y;
    }

    void finishColumn()
    {
        Band *cf = section_->columnFooter;
        if (!cf || !std::exchange(flow_.columnOpen, false))
            return;
        const OutlineBuilder::AtTop top(outline_);
        printBandAt(*cf, flow_.footerTop() - cf->height);
    }

    void put(RenderedBand &r, double top)
    {
        auto &items = result_.pages.back().items;
        for (auto &item : r.items) {
            item.rect.translate(flow_.contentLeft() + flow_.columnOffset() + flow_.xOffset, top);
            items.push_back(std::move(item));
        }
    }

    // Places a band in the flow, starting a new page first when it does not fit. A band taller
    // than a whole page is broken across pages so that nothing of it is cut off.
    void place(RenderedBand &r)
    {
        if (flow_.breaksAcrossPages(r.height, !r.subreports.empty()))
            breakAcrossPages(r);
        else if (flow_.needsNewPage(r.height, !r.subreports.empty()))
            breakFlow();
        const double top = flow_.y;
        put(r, top);
        flow_.y += r.height;
        for (const SubreportObject *sub : r.subreports)
            printSubreport(*sub, top);
        flow_.y = qMax(flow_.y, top + r.height);
    }

    void breakAcrossPages(RenderedBand &r)
    {
        while (flow_.y + r.height > flow_.contentBottom() + Epsilon) {
            const double room = flow_.contentBottom() - flow_.y;
            if (room <= Epsilon) {
                if (flow_.atPageTop())
                    return;
                breakFlow();
                continue;
            }
            BandParts parts = splitBand(r.items, r.height, room);
            if (parts.below.empty()) { // only empty band space would go on: the band ends here
                r.height = room;
                return;
            }
            // Nothing can move on (an item taller than a page): it is printed cut off here.
            if (parts.belowHeight >= r.height - Epsilon)
                return;
            RenderedBand upper;
            upper.height = room;
            upper.items = std::move(parts.above);
            put(upper, flow_.y);
            breakFlow();
            r.items = std::move(parts.below);
            r.height = parts.belowHeight;
        }
    }

    void printSubreport(const SubreportObject &sub, double bandTop)
    {
        if (subreportDepth_ >= MaxSubreportDepth)
            throw ReportError(QStringLiteral("Die Unterberichte sind zu tief verschachtelt („%1“).").arg(sub.name));
        Section *target = nullptr;
        for (auto &s : sections_)
            if (s->page->name.compare(sub.page, Qt::CaseInsensitive) == 0)
                target = s.get();
        const double savedX = flow_.xOffset;
        ++subreportDepth_;
        flow_.xOffset += sub.geometry.left();
        flow_.y = bandTop + sub.geometry.top();
        // The subreport's bands flow on the outer page with its margins and footers.
        for (auto &b : target->blocks)
            printBlock(*b, nullptr);
        --subreportDepth_;
        flow_.xOffset = savedX;
    }

    // Returns the outline entry the band added, or -1.
    int printBand(Band &band, int chain = 0)
    {
        if (chain > MaxChildChain)
            throw ReportError(QStringLiteral("Die Kind-Bänder von „%1“ verweisen im Kreis aufeinander.").arg(band.name));
        if (script_ && !band.beforePrint.isEmpty())
            script_->runEvent(band.beforePrint, band.name);
        const bool printed = band.visible;
        int entry = -1;
        if (printed) {
            if (band.startNewPage && !flow_.atPageTop())
                newPage(false);
            RenderedBand r = render(band);
            // The outline points to where the band starts: on a new page when it does not fit here.
            if (flow_.needsNewPage(r.height, !r.subreports.empty()))
                breakFlow();
            entry = addOutlineEntry(band, flow_.y);
            place(r);
        }
        if (band.isDataBand())
            aggregates_.countRow(band, printed, [this](int expression) { return evaluate(expression); });
        aggregates_.resetHeldBy(band);
        if (!band.child.isEmpty() && (printed || band.printChildIfInvisible)) {
            Band *child = section_->page->band(band.child);
            if (!child || child->kind != BandKind::Child)
                throw ReportError(QStringLiteral("Das Band „%1“ nennt das unbekannte Kind-Band „%2“.").arg(band.name, band.child));
            printBand(*child, chain + 1);
        }
        return entry;
    }

    // A band at a fixed position (page footer, column footer): no page break, no flow.
    void printBandAt(Band &band, double top)
    {
        if (script_ && !band.beforePrint.isEmpty())
            script_->runEvent(band.beforePrint, band.name);
        if (band.visible) {
            RenderedBand r = render(band);
            put(r, top);
            addOutlineEntry(band, top);
        }
        aggregates_.resetHeldBy(band);
    }

    void newPage(bool withTitle)
    {
        if (!result_.pages.empty() && sectionPage_ > 0)
            finishPage(false);
        PreparedPage page;
        page.size = section_->page->size();
        page.background = section_->page->background;
        result_.pages.push_back(std::move(page));
        ++pageNumber_;
        ++sectionPage_;
        flow_.y = section_->page->marginTop;
        flow_.contentTop = std::numeric_limits<double>::infinity(); // headers never break the page
        flow_.fullWidth = true;
        {
            const OutlineBuilder::AtTop top(outline_);
            if (withTitle && section_->title)
                printBand(*section_->title);
            if (section_->pageHeader && (sectionPage_ > 1 || section_->pageHeader->printOnFirstPage))
                printBand(*section_->pageHeader);
        }
        flow_.column = 0;
        flow_.columnTop = flow_.flowBottom = flow_.y;
        // A summary that moved to a page of columns spans the width there too, without columns.
        flow_.fullWidth = flow_.spanning && section_->page->columns > 1;
        if (!flow_.fullWidth)
            startColumn();
        else
            flow_.contentTop = flow_.y;
    }

    void finishPage(bool last)
    {
        const bool wasFullWidth = std::exchange(flow_.fullWidth, false);
        finishColumn();
        flow_.fullWidth = true;
        const OutlineBuilder::AtTop top(outline_);
        if (Band *f = section_->pageFooter) {
            const bool skip = (last && !f->printOnLastPage) || (sectionPage_ == 1 && !f->printOnFirstPage);
            if (!skip)
                printBandAt(*f, flow_.footerTop());
        }
        flow_.fullWidth = wasFullWidth;
    }

    void printSection(Section &s)
    {
        section_ = &s;
        flow_.setSection(s);
        sectionPage_ = 0;
        reprint_.clear();
        newPage(true);
        for (auto &b : s.blocks)
            printBlock(*b, nullptr);
        if (s.summary) {
            flow_.spanFullWidth();
            flow_.spanning = true;
            printBand(*s.summary);
            flow_.spanning = false;
        }
        finishPage(true);
        flow_.fullWidth = false;
    }

    // ---------- outline ----------

    // Returns the entry's index, or -1 when the band adds none.
    int addOutlineEntry(const Band &band, double top)
    {
        if (band.outlineText.trimmed().isEmpty() || repeating_)
            return -1;
        const QString title = expand(compiledTemplate(&band, band.outlineText, &band), {}, false).simplified();
        if (title.isEmpty())
            return -1; // nothing to show; what it encloses moves up a level
        return outline_.add(title, int(result_.pages.size()) - 1, top);
    }

    // ---------- data bands ----------

    std::vector<int> rowsOf(Block &b, Block *master)
    {
        std::vector<int> rows;
        if (b.table >= 0)
            tables_.refresh(b.table);
        if (b.table < 0) {
            for (int i = 0; i < b.data->rowCount; ++i)
                rows.push_back(i);
        } else if (b.keyField >= 0 && master) {
            const QString key = tables_[master->table].value(b.masterKeyField).toString();
            rows = tables_[b.table].rowsWithKey(b.keyField, key);
        } else {
            rows.resize(size_t(tables_[b.table].rows));
            for (size_t i = 0; i < rows.size(); ++i)
                rows[i] = int(i);
        }
        return rows;
    }

    void setRow(Block &b, int row)
    {
        if (b.table >= 0)
            tables_[b.table].current = row;
    }

    void printBlock(Block &b, Block *master)
    {
        const std::vector<int> rows = rowsOf(b, master);
        if (rows.empty())
            return;
        setRow(b, rows.front());
        const int savedLine = line_, savedThrough = lineThrough_;
        lineThrough_ = 0;
        const size_t reprintDepth = reprint_.size();
        if (b.header) {
            printBand(*b.header);
            if (b.header->reprintOnNewPage)
                reprint_.push_back(b.header);
        }
        printGroups(b, 0, rows, 0, rows.size());
        setRow(b, rows.back());
        if (b.footer)
            printBand(*b.footer);
        reprint_.resize(reprintDepth);
        line_ = savedLine;
        lineThrough_ = savedThrough;
    }

    void printGroups(Block &b, size_t level, const std::vector<int> &rows, size_t begin, size_t end)
    {
        if (level == b.groups.size()) {
            line_ = 0;
            for (size_t i = begin; i < end; ++i)
                printRow(b, rows[i]);
            return;
        }
        Group &g = b.groups[level];
        auto key = [&](size_t i) {
            setRow(b, rows[i]);
            return g.condition < 0 ? QString() : evaluate(g.condition).toString();
        };
        size_t i = begin;
        while (i < end) {
            const QString value = key(i);
            size_t j = i + 1;
            while (j < end && key(j) == value)
                ++j;
            keptTogether(g.header->keepTogether, [&] {
                setRow(b, rows[i]);
                const size_t reprintDepth = reprint_.size();
                const OutlineBuilder::Below scope(outline_, printBand(*g.header));
                if (g.header->reprintOnNewPage)
                    reprint_.push_back(g.header);
                printGroups(b, level + 1, rows, i, j);
                setRow(b, rows[j - 1]);
                if (g.footer)
                    printBand(*g.footer);
                reprint_.resize(reprintDepth);
            });
            i = j;
        }
    }

    void printRow(Block &b, int row)
    {
        setRow(b, row);
        ++line_;
        ++lineThrough_;
        std::vector<std::vector<int>> detailRows;
        bool anyDetail = false;
        for (auto &d : b.details) {
            detailRows.push_back(rowsOf(*d, &b));
            anyDetail = anyDetail || !detailRows.back().empty();
        }
        if (!b.details.empty() && !anyDetail && !b.data->printIfDetailEmpty)
            return;
        keptTogether(b.data->keepTogether, [&] {
            setRow(b, row);
            const OutlineBuilder::Below scope(outline_, printBand(*b.data));
            const int line = line_, through = lineThrough_;
            for (auto &d : b.details)
                printBlock(*d, &b);
            setRow(b, row);
            line_ = line;
            lineThrough_ = through;
        });
    }

    // Prints `body`; when it ran over a page end without having started at the top of a page, takes
    // it back and prints it again from the top of a new page.
    void keptTogether(bool keep, const std::function<void()> &body)
    {
        if (!keep || keeping_) {
            body();
            return;
        }
        struct Mark {
            size_t pages, items;
            ColumnFlow::Mark flow;
            int pageNumber, sectionPage, line, lineThrough;
            Aggregates aggregates;
            std::vector<Band *> reprint;
            size_t outline;
        } m{result_.pages.size(), result_.pages.back().items.size(), flow_.mark(),
            pageNumber_, sectionPage_, line_, lineThrough_, aggregates_, reprint_, outline_.size()};
        const bool startedAtTop = flow_.atPageTop();
        keeping_ = true;
        try {
            body();
        } catch (...) {
            keeping_ = false;
            throw;
        }
        keeping_ = false;
        if ((result_.pages.size() == m.pages && flow_.column == m.flow.column) || startedAtTop)
            return;
        result_.pages.resize(m.pages);
        result_.pages.back().items.resize(m.items);
        flow_.restore(m.flow);
        pageNumber_ = m.pageNumber;
        sectionPage_ = m.sectionPage;
        line_ = m.line;
        lineThrough_ = m.lineThrough;
        aggregates_ = m.aggregates;
        reprint_ = m.reprint;
        outline_.cutBack(m.outline);
        breakFlow();
        body();
    }

    Report &layout_;
    ScriptHost *script_;
    QDateTime now_;
    int totalPages_;
    bool usesTotalPages_ = false;

    DataTables tables_;
    std::vector<Expr> exprs_;
    Aggregates aggregates_;
    std::unordered_map<const void *, Template> templates_;
    std::unordered_map<const ReportObject *, std::vector<std::shared_ptr<const ItemLook>>> looks_;
    QHash<QByteArray, Picture> pictures_;
    QHash<QString, std::shared_ptr<const BarcodeSymbol>> barcodes_;
    std::vector<std::unique_ptr<Section>> sections_;

    PreparedReport result_;
    OutlineBuilder outline_;
    bool repeating_ = false;
    Section *section_ = nullptr;
    std::vector<Band *> reprint_;
    ColumnFlow flow_;
    int pageNumber_ = 0, sectionPage_ = 0, line_ = 0, lineThrough_ = 0, subreportDepth_ = 0;
    bool keeping_ = false;
    bool scriptStarted_ = false;
};

} // namespace

ReportEngine::ReportEngine(const DataSources &sources, ScriptHost *script, DialogHost *dialogs)
    : sources_(sources), script_(script), dialogs_(dialogs)
{
}

void ReportEngine::askDialogs(std::vector<DialogPage> &dialogs)
{
    FormDialogHost forms;
    DialogHost &host = dialogs_ ? *dialogs_ : forms;
    for (DialogPage &page : dialogs)
        if (page.visible && !host.show(page))
            throw ReportCancelled();
}

PreparedReport ReportEngine::prepare(const Report &layout)
{
    const QDateTime now = now_.isValid() ? now_ : QDateTime::currentDateTime();
    auto work = layout.clone();
    askDialogs(work->dialogs);
    // The second pass gets the same answers, not the values the first pass's script may have set.
    const std::vector<DialogPage> answers = work->dialogs;
    Preparation first(*work, sources_, script_, queries_, now, 0);
    PreparedReport pages = first.run();
    if (!first.usesTotalPages())
        return pages;
    // [TotalPages] needs the page count: a second pass on a fresh copy shows it.
    auto again = layout.clone();
    again->dialogs = answers;
    Preparation second(*again, sources_, script_, queries_, now, pages.pageCount());
    return second.run();
}

} // namespace report
