#include "platform/report/ReportEngine.h"

#include "platform/report/BandSplit.h"
#include "platform/report/Barcode.h"
#include "platform/report/DialogForm.h"
#include "platform/report/Expression.h"
#include "platform/report/HtmlText.h"
#include "platform/report/ReportError.h"
#include "platform/report/TextMetrics.h"
#include "platform/report/ValueFormat.h"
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

constexpr double Epsilon = 1e-6;
constexpr int MaxChildChain = 32;
constexpr int MaxSubreportDepth = 8;
constexpr size_t MaxLooksPerObject = 8;

// A data source read once into memory: the engine moves through its rows freely (groups, details,
// keep-together) while the bound dataset is read a single time.
struct Table {
    QStringList fields;
    std::vector<QVariant> cells;
    int rows = 0;
    int current = 0;
    QHash<int, QHash<QString, std::vector<int>>> indexes; // by key field: rows per key
    int query = -1; // index of the layout query it holds, if it is one

    void clearRows()
    {
        cells.clear();
        rows = 0;
        current = 0;
        indexes.clear();
    }

    int fieldIndex(const QString &name) const
    {
        for (int i = 0; i < fields.size(); ++i)
            if (fields[i].compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    QVariant value(int field) const
    {
        return current >= 0 && current < rows ? cells[size_t(current) * fields.size() + field] : QVariant();
    }
    const std::vector<int> &rowsWithKey(int field, const QString &key)
    {
        auto &index = indexes[field];
        if (index.isEmpty())
            for (int r = 0; r < rows; ++r)
                index[cells[size_t(r) * fields.size() + field].toString()].push_back(r);
        static const std::vector<int> none;
        const auto it = index.constFind(key);
        return it == index.cend() ? none : *it;
    }
};

struct Aggregate {
    AggregateFunction function;
    int argument = -1; // expression; -1 for COUNT
    const Band *dataBand = nullptr;
    const Band *owner = nullptr;
    bool countInvisible = false;
    double sum = 0;
    qint64 count = 0;
    QVariant min, max;

    void reset()
    {
        sum = 0;
        count = 0;
        min = max = QVariant();
    }
    void add(const QVariant &v)
    {
        if (function == AggregateFunction::Count) {
            ++count;
            return;
        }
        if (v.isNull())
            return;
        ++count;
        sum += v.toDouble();
        if (min.isNull() || QVariant::compare(v, min) == QPartialOrdering::Less)
            min = v;
        if (max.isNull() || QVariant::compare(v, max) == QPartialOrdering::Greater)
            max = v;
    }
    QVariant result() const
    {
        switch (function) {
        case AggregateFunction::Sum: return sum;
        case AggregateFunction::Count: return count;
        case AggregateFunction::Avg: return count ? QVariant(sum / double(count)) : QVariant(0.0);
        case AggregateFunction::Min: return min;
        case AggregateFunction::Max: return max;
        }
        return {};
    }
};

struct Expr {
    ParsedExpression parsed;
    int table = -1, field = -1;
    int aggregate = -1;
};

struct Template {
    QString source;
    std::vector<std::pair<QString, int>> parts; // literal text, or expression index (>= 0)
    bool singleExpression() const { return parts.size() == 1 && parts[0].second >= 0; }
};

// A layout query as the preparation opened it.
struct OpenQuery {
    const ReportQuery *query = nullptr;
    std::vector<std::pair<QString, Template>> parameters; // name, compiled expression
    QVariantMap openedWith;
};

struct Group {
    Band *header = nullptr;
    Band *footer = nullptr;
    int condition = -1;
};

struct Block {
    Band *data = nullptr;
    Band *header = nullptr;
    Band *footer = nullptr;
    std::vector<Group> groups;
    std::vector<std::unique_ptr<Block>> details;
    int table = -1;
    int keyField = -1;       // in this block's table
    int masterKeyField = -1; // in the master block's table
};

struct Section {
    ReportPage *page = nullptr;
    Band *title = nullptr, *pageHeader = nullptr, *columnHeader = nullptr, *columnFooter = nullptr,
         *pageFooter = nullptr, *summary = nullptr;
    std::vector<std::unique_ptr<Block>> blocks;
};

// Outline entries as they are added: a list that keep-together can cut back, made a tree at the end.
struct FlatOutlineEntry {
    QString title;
    int page;
    double y;
    int parent; // index, -1 at the top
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

class Preparation : public ReportRuntime {
public:
    Preparation(Report &layout, const DataSources &sources, ScriptHost *script, QueryRunner *runner,
                QDateTime now, int totalPages)
        : layout_(layout), sources_(sources), script_(script), runner_(runner), now_(std::move(now)),
          totalPages_(totalPages)
    {
    }

    bool usesTotalPages() const { return usesTotalPages_; }

    PreparedReport run()
    {
        collectBlobFields();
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
        result_.outline = outlineTree();
        return std::move(result_);
    }

    // ReportRuntime
    QVariant fieldValue(const QString &dataSet, const QString &field) override
    {
        const int t = table(dataSet);
        const int f = fieldOf(t, dataSet, field);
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
    // ---------- data ----------

    void collectBlobFields()
    {
        for (const auto &p : layout_.pages)
            for (const auto &b : p->bands)
                for (const auto &o : b->objects) {
                    if (o->kind == ReportObject::Kind::Picture) {
                        const auto &pic = static_cast<const PictureObject &>(*o);
                        if (!pic.dataField.isEmpty())
                            blobFields_.insert((pic.dataSet + u'\n' + pic.dataField).toLower());
                    } else if (o->kind == ReportObject::Kind::RichText) {
                        const auto &rich = static_cast<const RichTextObject &>(*o);
                        if (!rich.dataField.isEmpty())
                            blobFields_.insert((rich.dataSet + u'\n' + rich.dataField).toLower());
                    }
                }
    }

    int table(const QString &name)
    {
        const QString key = name.toLower();
        if (const auto it = tableIndex_.constFind(key); it != tableIndex_.cend())
            return *it;
        Table t;
        if (const ReportQuery *q = layout_.query(name)) {
            t.query = compileQuery(*q);
            OpenQuery &open = openQueries_[size_t(t.query)];
            open.openedWith = parameterValues(open);
            readQuery(t, open);
        } else {
            ReportDataSource *source = sources_.find(name);
            if (!source)
                throw ReportError(QStringLiteral("Die Datenquelle „%1“ ist nicht verbunden.").arg(name));
            t.fields = source->fieldNames();
            readRows(t, *source, name);
        }
        tables_.push_back(std::move(t));
        tableIndex_.insert(key, int(tables_.size()) - 1);
        return int(tables_.size()) - 1;
    }

    void readRows(Table &t, ReportDataSource &source, const QString &name)
    {
        std::vector<bool> blob(size_t(t.fields.size()));
        for (int f = 0; f < t.fields.size(); ++f)
            blob[size_t(f)] = blobFields_.contains((name + u'\n' + t.fields[f]).toLower());
        source.beginRead();
        try {
            for (source.first(); !source.eof(); source.next()) {
                for (int f = 0; f < t.fields.size(); ++f)
                    t.cells.push_back(blob[size_t(f)] ? QVariant(source.blob(f)) : source.value(f));
                ++t.rows;
            }
        } catch (...) {
            source.endRead();
            throw;
        }
        source.endRead();
    }

    // ---------- layout queries ----------

    int compileQuery(const ReportQuery &q)
    {
        const QString key = q.name.toLower();
        if (compilingQueries_.contains(key))
            throw ReportError(QStringLiteral("Die Parameter der Abfrage „%1“ verweisen auf die Abfrage selbst.").arg(q.name));
        compilingQueries_.insert(key);
        OpenQuery open;
        open.query = &q;
        for (const auto &p : q.parameters) {
            if (p.name.trimmed().isEmpty())
                throw ReportError(QStringLiteral("Die Abfrage „%1“ hat einen Parameter ohne Namen.").arg(q.name));
            Template t;
            t.source = p.expression;
            for (const auto &part : parseTemplate(p.expression)) {
                if (part.isExpression && parseExpression(part.text).kind == ParsedExpression::Kind::Aggregate)
                    throw ReportError(QStringLiteral("Der Parameter „%1“ der Abfrage „%2“ darf keine Summe oder Zählung enthalten.")
                                          .arg(p.name, q.name));
                t.parts.emplace_back(part.isExpression ? QString() : part.text,
                                     part.isExpression ? compileExpression(part.text, nullptr) : -1);
            }
            open.parameters.emplace_back(p.name.trimmed(), std::move(t));
        }
        compilingQueries_.remove(key);
        openQueries_.push_back(std::move(open));
        return int(openQueries_.size()) - 1;
    }

    // A parameter that is one expression keeps the value's type; anything else becomes its text.
    // Before the report script has started (a query first opened while the layout is compiled),
    // parameters that need the script are NULL; the query opens again once they have a value.
    QVariantMap parameterValues(const OpenQuery &q)
    {
        QVariantMap values;
        for (const auto &[name, t] : q.parameters) {
            if (!scriptStarted_ && needsScript(t))
                values.insert(name, QVariant());
            else
                values.insert(name, t.singleExpression() ? evaluate(t.parts[0].second) : QVariant(expand(t, {}, false)));
        }
        return values;
    }

    bool needsScript(const Template &t) const
    {
        return std::any_of(t.parts.cbegin(), t.parts.cend(), [this](const auto &part) {
            return part.second >= 0 && exprs_[size_t(part.second)].parsed.kind == ParsedExpression::Kind::General;
        });
    }

    void readQuery(Table &t, const OpenQuery &q)
    {
        const QString &name = q.query->name;
        if (!runner_)
            throw ReportError(QStringLiteral("Die Abfrage „%1“ kann nicht geöffnet werden: Es besteht keine Datenbankverbindung.")
                                  .arg(name));
        std::unique_ptr<ReportDataSource> source;
        try {
            source = runner_->open(q.query->sql, q.openedWith);
            if (source) {
                t.clearRows();
                t.fields = source->fieldNames();
                readRows(t, *source, name);
            }
        } catch (const std::exception &e) {
            throw ReportError(QStringLiteral("Fehler in der Abfrage „%1“:\n%2").arg(name, QString::fromUtf8(e.what())));
        }
        if (!source)
            throw ReportError(QStringLiteral("Die Abfrage „%1“ hat keine Daten geliefert.").arg(name));
    }

    // Before a data band prints the rows of a query: opens it again if its parameters now have
    // other values (they read the current row of a master band).
    void refreshQuery(Table &t)
    {
        if (t.query < 0)
            return;
        OpenQuery &q = openQueries_[size_t(t.query)];
        if (q.parameters.empty())
            return;
        QVariantMap values = parameterValues(q);
        if (values == q.openedWith)
            return;
        q.openedWith = std::move(values);
        readQuery(t, q);
    }

    int fieldOf(int t, const QString &dataSet, const QString &field) const
    {
        const int f = tables_[t].fieldIndex(field);
        if (f < 0)
            throw ReportError(QStringLiteral("Das Feld „%1“ fehlt in der Datenquelle „%2“.").arg(field, dataSet));
        return f;
    }

    // ---------- structure ----------

    [[noreturn]] static void orphan(const Band *b)
    {
        throw ReportError(QStringLiteral("Das Band „%1“ gehört zu keinem Datenband.").arg(b->name));
    }

    std::unique_ptr<Section> buildSection(ReportPage *page)
    {
        auto s = std::make_unique<Section>();
        s->page = page;
        std::vector<Block *> open;
        std::vector<Band *> pending;
        for (const auto &owned : page->bands) {
            Band *b = owned.get();
            switch (b->kind) {
            case BandKind::ReportTitle: s->title = b; break;
            case BandKind::PageHeader: s->pageHeader = b; break;
            case BandKind::ColumnHeader: s->columnHeader = b; break;
            case BandKind::ColumnFooter: s->columnFooter = b; break;
            case BandKind::PageFooter: s->pageFooter = b; break;
            case BandKind::ReportSummary: s->summary = b; break;
            case BandKind::Child: break;
            case BandKind::Header:
            case BandKind::GroupHeader: pending.push_back(b); break;
            case BandKind::MasterData:
            case BandKind::DetailData:
            case BandKind::SubdetailData: {
                while (!open.empty() && open.back()->data->dataLevel() >= b->dataLevel())
                    open.pop_back();
                auto block = std::make_unique<Block>();
                block->data = b;
                for (Band *p : pending) {
                    if (p->kind == BandKind::Header)
                        block->header = p;
                    else
                        block->groups.push_back({p, nullptr, -1});
                }
                pending.clear();
                Block *raw = block.get();
                (open.empty() ? s->blocks : open.back()->details).push_back(std::move(block));
                open.push_back(raw);
                break;
            }
            case BandKind::GroupFooter: {
                bool placed = false;
                for (auto it = open.rbegin(); it != open.rend() && !placed; ++it)
                    for (auto g = (*it)->groups.rbegin(); g != (*it)->groups.rend() && !placed; ++g)
                        if (!g->footer) {
                            g->footer = b;
                            placed = true;
                        }
                if (!placed)
                    orphan(b);
                break;
            }
            case BandKind::Footer: {
                auto it = std::find_if(open.rbegin(), open.rend(), [](Block *k) { return !k->footer; });
                if (it == open.rend())
                    orphan(b);
                (*it)->footer = b;
                open.erase(std::prev(it.base()), open.end()); // nothing further belongs to this block
                break;
            }
            }
        }
        if (!pending.empty())
            orphan(pending.front());
        return s;
    }

    // ---------- expressions ----------

    int compileExpression(const QString &text, const Band *owner)
    {
        Expr e;
        e.parsed = parseExpression(text);
        switch (e.parsed.kind) {
        case ParsedExpression::Kind::Field:
            e.table = table(e.parsed.dataSet);
            e.field = fieldOf(e.table, e.parsed.dataSet, e.parsed.field);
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
            a.dataBand = e.parsed.band.isEmpty() ? nearestDataBand(owner) : layout_.band(e.parsed.band);
            if (!a.dataBand || !a.dataBand->isDataBand())
                throw ReportError(QStringLiteral("Der Ausdruck „%1“ nennt kein Datenband des Berichts.").arg(text));
            if (!e.parsed.argument.isEmpty())
                a.argument = compileExpression(e.parsed.argument, owner);
            aggregates_.push_back(a);
            e.aggregate = int(aggregates_.size()) - 1;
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

    // The data band an aggregate without a band name counts: the one its footer belongs to, else the
    // first data band of the page.
    const Band *nearestDataBand(const Band *owner) const
    {
        for (const auto &s : sections_) {
            const Band *found = nullptr;
            std::function<void(const Block &)> visit = [&](const Block &b) {
                if (found)
                    return;
                if (b.footer == owner || b.header == owner || b.data == owner)
                    found = b.data;
                for (const auto &g : b.groups)
                    if (g.header == owner || g.footer == owner)
                        found = b.data;
                for (const auto &d : b.details)
                    visit(*d);
            };
            for (const auto &b : s->blocks)
                visit(*b);
            if (found)
                return found;
            if (s->page->band(owner->name) == owner && !s->blocks.empty())
                return s->blocks.front()->data;
        }
        return nullptr;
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
            b.table = table(b.data->dataSet);
            if (!b.data->keyField.isEmpty() || !b.data->masterKeyField.isEmpty()) {
                if (!master || master->table < 0 || b.data->keyField.isEmpty() || b.data->masterKeyField.isEmpty())
                    throw ReportError(QStringLiteral("Das Band „%1“ braucht ein Hauptband mit Daten und beide Schlüsselfelder.")
                                          .arg(b.data->name));
                b.keyField = fieldOf(b.table, b.data->dataSet, b.data->keyField);
                b.masterKeyField = fieldOf(master->table, master->data->dataSet, b.data->masterKeyField);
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
        case ParsedExpression::Kind::Field: return tables_[size_t(e.table)].value(e.field);
        case ParsedExpression::Kind::System: return systemValue(e.parsed.system);
        case ParsedExpression::Kind::Aggregate: return aggregates_[size_t(e.aggregate)].result();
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

    double contentLeft() const { return section_->page->marginLeft; }
    double pageHeight() const { return section_->page->size().height(); }
    double contentBottom() const
    {
        double bottom = pageHeight() - section_->page->marginBottom;
        if (section_->pageFooter && section_->pageFooter->visible)
            bottom -= section_->pageFooter->height;
        if (section_->columnFooter && section_->columnFooter->visible)
            bottom -= section_->columnFooter->height;
        return bottom;
    }
    bool atPageTop() const { return y_ <= contentTop_ + Epsilon; }
    double columnOffset() const { return fullWidth_ ? 0 : section_->page->columnLeft(column_); }
    bool lastColumn() const { return fullWidth_ || column_ + 1 >= section_->page->columns; }

    // Where the flow goes on when the band does not fit: the next column of this page, else the
    // next page.
    void breakFlow()
    {
        if (lastColumn()) {
            newPage(false);
            return;
        }
        finishColumn();
        flowBottom_ = qMax(flowBottom_, y_);
        ++column_;
        y_ = columnTop_;
        startColumn();
    }

    // Column header and repeated headers at the top of the current column.
    void startColumn()
    {
        contentTop_ = std::numeric_limits<double>::infinity(); // headers never break the column
        columnOpen_ = true;
        const int outlineParent = std::exchange(outlineParent_, -1);
        if (section_->columnHeader)
            printBand(*section_->columnHeader);
        outlineParent_ = outlineParent;
        // A header repeated on a further page has its outline entry where it was first printed.
        repeating_ = true;
        for (Band *h : reprint_)
            printBand(*h);
        repeating_ = false;
        contentTop_ = y_;
    }

    void finishColumn()
    {
        Band *cf = section_->columnFooter;
        if (!cf || !std::exchange(columnOpen_, false))
            return;
        const int outlineParent = std::exchange(outlineParent_, -1);
        double footerTop = pageHeight() - section_->page->marginBottom;
        if (Band *f = section_->pageFooter; f && f->visible)
            footerTop -= f->height;
        printBandAt(*cf, footerTop - cf->height);
        outlineParent_ = outlineParent;
    }

    // Bands spanning the whole width go below the lowest column of the page.
    void spanFullWidth()
    {
        y_ = qMax(y_, flowBottom_);
        fullWidth_ = true;
    }

    void put(RenderedBand &r, double top)
    {
        auto &items = result_.pages.back().items;
        for (auto &item : r.items) {
            item.rect.translate(contentLeft() + columnOffset() + xOffset_, top);
            items.push_back(std::move(item));
        }
    }

    // Places a band in the flow, starting a new page first when it does not fit. A band taller
    // than a whole page is broken across pages so that nothing of it is cut off.
    void place(RenderedBand &r)
    {
        if (breaksAcrossPages(r))
            breakAcrossPages(r);
        else if (needsNewPage(r))
            breakFlow();
        const double top = y_;
        put(r, top);
        y_ += r.height;
        for (const SubreportObject *sub : r.subreports)
            printSubreport(*sub, top);
        y_ = qMax(y_, top + r.height);
    }

    // A band taller than a whole page begins where it is and is broken across pages. While
    // headers print, contentTop_ is infinite: they never break.
    bool breaksAcrossPages(const RenderedBand &r) const
    {
        return std::isfinite(contentTop_) && r.subreports.empty() && r.height > contentBottom() - contentTop_ + Epsilon;
    }

    // Any other band that does not fit in what is left of the page begins on the next one.
    bool needsNewPage(const RenderedBand &r) const
    {
        return y_ + r.height > contentBottom() + Epsilon && !atPageTop() && !breaksAcrossPages(r);
    }

    void breakAcrossPages(RenderedBand &r)
    {
        while (y_ + r.height > contentBottom() + Epsilon) {
            const double room = contentBottom() - y_;
            if (room <= Epsilon) {
                if (atPageTop())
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
            put(upper, y_);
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
        const double savedX = xOffset_;
        ++subreportDepth_;
        xOffset_ += sub.geometry.left();
        y_ = bandTop + sub.geometry.top();
        // The subreport's bands flow on the outer page with its margins and footers.
        for (auto &b : target->blocks)
            printBlock(*b, nullptr);
        --subreportDepth_;
        xOffset_ = savedX;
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
            if (band.startNewPage && !atPageTop())
                newPage(false);
            RenderedBand r = render(band);
            // The outline points to where the band starts: on a new page when it does not fit here.
            if (needsNewPage(r))
                breakFlow();
            entry = addOutlineEntry(band, y_);
            place(r);
        }
        if (band.isDataBand())
            for (auto &a : aggregates_)
                if (a.dataBand == &band && (printed || a.countInvisible))
                    a.add(a.argument >= 0 ? evaluate(a.argument) : QVariant());
        for (auto &a : aggregates_)
            if (a.owner == &band)
                a.reset();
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
        for (auto &a : aggregates_)
            if (a.owner == &band)
                a.reset();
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
        y_ = section_->page->marginTop;
        contentTop_ = std::numeric_limits<double>::infinity(); // headers never break the page
        // The page's own bands stand at the top of the outline, whatever row the page break came in.
        const int outlineParent = std::exchange(outlineParent_, -1);
        fullWidth_ = true;
        if (withTitle && section_->title)
            printBand(*section_->title);
        if (section_->pageHeader && (sectionPage_ > 1 || section_->pageHeader->printOnFirstPage))
            printBand(*section_->pageHeader);
        outlineParent_ = outlineParent;
        column_ = 0;
        columnTop_ = flowBottom_ = y_;
        // A summary that moved to a page of columns spans the width there too, without columns.
        fullWidth_ = spanning_ && section_->page->columns > 1;
        if (!fullWidth_)
            startColumn();
        else
            contentTop_ = y_;
    }

    void finishPage(bool last)
    {
        const bool wasFullWidth = std::exchange(fullWidth_, false);
        finishColumn();
        fullWidth_ = true;
        const int outlineParent = std::exchange(outlineParent_, -1);
        double footerTop = pageHeight() - section_->page->marginBottom;
        if (Band *f = section_->pageFooter; f && f->visible)
            footerTop -= f->height;
        if (Band *f = section_->pageFooter) {
            const bool skip = (last && !f->printOnLastPage) || (sectionPage_ == 1 && !f->printOnFirstPage);
            if (!skip)
                printBandAt(*f, footerTop);
        }
        outlineParent_ = outlineParent;
        fullWidth_ = wasFullWidth;
    }

    void printSection(Section &s)
    {
        section_ = &s;
        sectionPage_ = 0;
        reprint_.clear();
        newPage(true);
        for (auto &b : s.blocks)
            printBlock(*b, nullptr);
        if (s.summary) {
            spanFullWidth();
            spanning_ = true;
            printBand(*s.summary);
            spanning_ = false;
        }
        finishPage(true);
        fullWidth_ = false;
    }

    // ---------- outline ----------

    int addOutlineEntry(const Band &band, double top)
    {
        if (band.outlineText.trimmed().isEmpty() || repeating_)
            return -1;
        const QString title = expand(compiledTemplate(&band, band.outlineText, &band), {}, false).simplified();
        if (title.isEmpty())
            return -1; // nothing to show; what it encloses moves up a level
        outline_.push_back({title, int(result_.pages.size()) - 1, top, outlineParent_});
        return int(outline_.size()) - 1;
    }

    // While it lives, entries are added below `entry` (when the band added one).
    class OutlineScope {
    public:
        OutlineScope(Preparation &p, int entry) : p_(p), saved_(p.outlineParent_)
        {
            if (entry >= 0)
                p.outlineParent_ = entry;
        }
        ~OutlineScope() { p_.outlineParent_ = saved_; }
        OutlineScope(const OutlineScope &) = delete;
        OutlineScope &operator=(const OutlineScope &) = delete;

    private:
        Preparation &p_;
        int saved_;
    };

    std::vector<OutlineEntry> outlineTree() const
    {
        const size_t top = outline_.size();
        std::vector<std::vector<size_t>> children(top + 1);
        for (size_t i = 0; i < top; ++i)
            children[outline_[i].parent < 0 ? top : size_t(outline_[i].parent)].push_back(i);
        const std::function<std::vector<OutlineEntry>(size_t)> below = [&](size_t parent) {
            std::vector<OutlineEntry> entries;
            for (size_t i : children[parent]) {
                const FlatOutlineEntry &e = outline_[i];
                entries.push_back({e.title, e.page, e.y, below(i)});
            }
            return entries;
        };
        return below(top);
    }

    // ---------- data bands ----------

    std::vector<int> rowsOf(Block &b, Block *master)
    {
        std::vector<int> rows;
        if (b.table >= 0)
            refreshQuery(tables_[size_t(b.table)]);
        if (b.table < 0) {
            for (int i = 0; i < b.data->rowCount; ++i)
                rows.push_back(i);
        } else if (b.keyField >= 0 && master) {
            const QString key = tables_[size_t(master->table)].value(b.masterKeyField).toString();
            rows = tables_[size_t(b.table)].rowsWithKey(b.keyField, key);
        } else {
            rows.resize(size_t(tables_[size_t(b.table)].rows));
            for (size_t i = 0; i < rows.size(); ++i)
                rows[i] = int(i);
        }
        return rows;
    }

    void setRow(Block &b, int row)
    {
        if (b.table >= 0)
            tables_[size_t(b.table)].current = row;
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
                const OutlineScope scope(*this, printBand(*g.header));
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
            const OutlineScope scope(*this, printBand(*b.data));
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
            double y, contentTop, columnTop, flowBottom;
            int column, pageNumber, sectionPage, line, lineThrough;
            bool columnOpen;
            std::vector<Aggregate> aggregates;
            std::vector<Band *> reprint;
            size_t outline;
        } m{result_.pages.size(), result_.pages.back().items.size(), y_, contentTop_, columnTop_, flowBottom_,
            column_, pageNumber_, sectionPage_, line_, lineThrough_, columnOpen_, aggregates_, reprint_, outline_.size()};
        const bool startedAtTop = atPageTop();
        keeping_ = true;
        try {
            body();
        } catch (...) {
            keeping_ = false;
            throw;
        }
        keeping_ = false;
        if ((result_.pages.size() == m.pages && column_ == m.column) || startedAtTop)
            return;
        result_.pages.resize(m.pages);
        result_.pages.back().items.resize(m.items);
        y_ = m.y;
        contentTop_ = m.contentTop;
        columnTop_ = m.columnTop;
        flowBottom_ = m.flowBottom;
        column_ = m.column;
        columnOpen_ = m.columnOpen;
        pageNumber_ = m.pageNumber;
        sectionPage_ = m.sectionPage;
        line_ = m.line;
        lineThrough_ = m.lineThrough;
        aggregates_ = m.aggregates;
        reprint_ = m.reprint;
        outline_.resize(m.outline);
        breakFlow();
        body();
    }

    Report &layout_;
    const DataSources &sources_;
    ScriptHost *script_;
    QueryRunner *runner_;
    QDateTime now_;
    int totalPages_;
    bool usesTotalPages_ = false;

    QSet<QString> blobFields_;
    std::vector<Table> tables_;
    QHash<QString, int> tableIndex_;
    std::vector<OpenQuery> openQueries_;
    QSet<QString> compilingQueries_;
    std::vector<Expr> exprs_;
    std::vector<Aggregate> aggregates_;
    std::unordered_map<const void *, Template> templates_;
    std::unordered_map<const ReportObject *, std::vector<std::shared_ptr<const ItemLook>>> looks_;
    QHash<QByteArray, Picture> pictures_;
    QHash<QString, std::shared_ptr<const BarcodeSymbol>> barcodes_;
    std::vector<std::unique_ptr<Section>> sections_;

    PreparedReport result_;
    std::vector<FlatOutlineEntry> outline_;
    int outlineParent_ = -1;
    bool repeating_ = false;
    Section *section_ = nullptr;
    std::vector<Band *> reprint_;
    double y_ = 0, contentTop_ = 0, xOffset_ = 0;
    // Columns of the current page: the one the flow is in, where they start, the lowest end of
    // those already left.
    int column_ = 0;
    double columnTop_ = 0, flowBottom_ = 0;
    bool columnOpen_ = false; // its column header printed, its footer not yet
    bool fullWidth_ = false;  // printing a band that spans all columns
    bool spanning_ = false;   // printing the summary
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
