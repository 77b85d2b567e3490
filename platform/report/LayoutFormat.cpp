/*
 * Converts a report model to and from an XML layout, optionally gzip-compressed. saveLayout writes
 * the root with its version, then the script, queries, pages (bands, objects) and dialogs
 * (controls), each through a write function that uses AttributeWriter to leave out values equal to
 * a default-constructed object. Reader walks the same tree back, taking those defaults for absent
 * attributes, checking every present value for syntax and range. It throws ReportError with the
 * current line on any unknown element, stray text, bad value or XML error, so a load either yields
 * a whole report or nothing. The name lists below are shared by both directions and map enum
 * values to file text by position.
 */
#include "platform/report/LayoutFormat.h"

#include "platform/report/Gzip.h"
#include "platform/report/ReportError.h"

#include <QStringList>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <cmath>

namespace report {
namespace {

// Name of the root element; read() rejects a document whose first element has any other name.
const QString RootElement = QStringLiteral("StufariumReport");

// Names of enum values as they stand in the file, indexed by the enum's value.
const QStringList &bandNames()
{
    // Position in this list is the BandKind value: writeBand writes bandNames().at(int(kind)) and
    // readPage turns the found index back into BandKind, so the order must follow the enum and
    // must not change once files exist.
    static const QStringList n{"ReportTitle", "PageHeader", "ColumnHeader", "Header", "GroupHeader",
                               "MasterData", "DetailData", "SubdetailData", "GroupFooter", "Footer",
                               "ColumnFooter", "PageFooter", "ReportSummary", "Child"};
    return n;
}
const QStringList &objectNames()
{
    // Element name of each object kind at index int(ReportObject::Kind); readBand maps the element
    // name back to the kind by its index here.
    static const QStringList n{"Memo", "Picture", "Line", "Shape", "Barcode", "Rich", "Subreport"};
    return n;
}
// Like the lists above, each of these is indexed by its enum's value when writing (names.at) and
// searched with indexOf when reading, so inserting or reordering entries changes what existing
// files mean.
const QStringList PaperNames{"A3", "A4", "A5", "Letter", "Legal", "Custom"};
const QStringList OrientationNames{"Portrait", "Landscape"};
const QStringList HAlignNames{"Left", "Center", "Right", "Justify"};
const QStringList VAlignNames{"Top", "Center", "Bottom"};
const QStringList StretchNames{"None", "ActualHeight", "MaxHeight"};
const QStringList FillNames{"None", "Solid", "Gradient"};
const QStringList GradientNames{"Horizontal", "Vertical", "HorizCenter", "VertCenter", "Elliptic"};
const QStringList ShapeNames{"Rectangle", "RoundRectangle", "Ellipse"};
const QStringList FormatKindNames{"Text", "Numeric", "DateTime"};
const QStringList PenStyleNames{"None", "Solid", "Dash", "Dot", "DashDot", "DashDotDot"};
// Entry i stands for bit 1 << i in Frame::lines: Left 1, Top 2, Right 4, Bottom 8, as used by
// writeCommon and readCommon.
const QStringList FrameLineNames{"Left", "Top", "Right", "Bottom"};

QString colorText(const QColor &c)
{
    // Opaque colours are written as #rrggbb, others with alpha as #aarrggbb, e.g. red at alpha 128
    // gives "#80ff0000"; Reader::color reads both forms back through QColor::fromString.
    return c.alpha() == 255 ? c.name(QColor::HexRgb) : c.name(QColor::HexArgb);
}

// Writes attributes that differ from their defaults.
class AttributeWriter {
public:
    explicit AttributeWriter(QXmlStreamWriter &w) : w_(w) {}
    // The default is an empty string, so empty texts are left out; Reader::str then gives back an
    // empty string as well.
    void text(const char *name, const QString &v, const QString &def = {})
    {
        if (v != def)
            w_.writeAttribute(QLatin1String(name), v);
    }
    void number(const char *name, double v, double def)
    {
        // Comparison with the default is exact; the value is written with up to 12 significant
        // digits, so 0.1 becomes "0.1".
        if (v != def)
            w_.writeAttribute(QLatin1String(name), QString::number(v, 'g', 12));
    }
    void flag(const char *name, bool v, bool def)
    {
        // Writes exactly the two spellings Reader::flag accepts.
        if (v != def)
            w_.writeAttribute(QLatin1String(name), v ? QStringLiteral("true") : QStringLiteral("false"));
    }
    void color(const char *name, const QColor &v, const QColor &def)
    {
        if (v != def)
            w_.writeAttribute(QLatin1String(name), colorText(v));
    }
    template <class E> void choice(const char *name, E v, E def, const QStringList &names)
    {
        // The enum value is used as an index into names, so v must have an entry there.
        if (v != def)
            w_.writeAttribute(QLatin1String(name), names.at(int(v)));
    }

private:
    QXmlStreamWriter &w_;
};

void writeFont(AttributeWriter &a, const Font &f)
{
    // Defaults come from a default-constructed Font, the same object readFont starts from, so
    // omitted attributes read back unchanged.
    const Font d;
    a.text("fontName", f.family, d.family);
    a.number("fontSize", f.size, d.size);
    QStringList style;
    if (f.bold) style << "Bold";
    if (f.italic) style << "Italic";
    if (f.underline) style << "Underline";
    if (f.strikeOut) style << "StrikeOut";
    // Style flags joined by commas, e.g. bold and italic give "Bold,Italic"; no flags give an
    // empty text, which is left out.
    a.text("fontStyle", style.join(','));
    a.color("fontColor", f.color, d.color);
}

// Writes the attributes every object kind has; the geometry defaults of 0 and visible default of
// true match the defaults readCommon uses.
void writeCommon(AttributeWriter &a, const ReportObject &o)
{
    a.text("name", o.name);
    a.number("left", o.geometry.left(), 0);
    a.number("top", o.geometry.top(), 0);
    a.number("width", o.geometry.width(), 0);
    a.number("height", o.geometry.height(), 0);
    a.flag("visible", o.visible, true);
    const Frame df;
    QStringList lines;
    for (int i = 0; i < 4; ++i)
        if (o.frame.lines & (1 << i))
            lines << FrameLineNames.at(i);
    a.text("frame", lines.size() == 4 ? QStringLiteral("All") : lines.join(','));
    a.number("frameWidth", o.frame.width, df.width);
    a.color("frameColor", o.frame.color, df.color);
    a.choice("frameStyle", o.frame.style, df.style, PenStyleNames);
    const Fill dfl;
    a.choice("fill", o.fill.style, dfl.style, FillNames);
    a.color("fillColor", o.fill.color, dfl.color);
    a.color("endColor", o.fill.endColor, dfl.endColor);
    a.choice("gradientStyle", o.fill.gradient, dfl.gradient, GradientNames);
    a.text("onBeforePrint", o.beforePrint);
}

// Writes one object as an element named after its kind: common attributes first, then those of its
// kind, chosen by kind and reached by a static_cast that relies on kind matching the object's real
// type. Picture bytes (as base64) and rich text go into the element's text content, which
// readObject collects after the attributes.
void writeObject(QXmlStreamWriter &w, const ReportObject &o)
{
    w.writeStartElement(objectNames().at(int(o.kind)));
    AttributeWriter a(w);
    writeCommon(a, o);
    QString body;
    switch (o.kind) {
    case ReportObject::Kind::Text: {
        const auto &t = static_cast<const TextObject &>(o);
        const TextObject d;
        a.text("text", t.text);
        writeFont(a, t.font);
        a.choice("hAlign", t.hAlign, d.hAlign, HAlignNames);
        a.choice("vAlign", t.vAlign, d.vAlign, VAlignNames);
        a.number("rotation", t.rotation, d.rotation);
        a.flag("wordWrap", t.wordWrap, d.wordWrap);
        a.flag("allowExpressions", t.allowExpressions, d.allowExpressions);
        a.flag("hideZeros", t.hideZeros, d.hideZeros);
        a.flag("htmlTags", t.htmlTags, d.htmlTags);
        a.choice("stretchMode", t.stretch, d.stretch, StretchNames);
        a.choice("formatKind", t.format.kind, d.format.kind, FormatKindNames);
        a.text("format", t.format.format);
        a.number("gapX", t.gapX, d.gapX);
        a.number("gapY", t.gapY, d.gapY);
        break;
    }
    case ReportObject::Kind::Picture: {
        const auto &p = static_cast<const PictureObject &>(o);
        const PictureObject d;
        a.text("dataSet", p.dataSet);
        a.text("dataField", p.dataField);
        a.flag("keepAspectRatio", p.keepAspectRatio, d.keepAspectRatio);
        a.flag("center", p.center, d.center);
        a.flag("stretch", p.stretch, d.stretch);
        body = QString::fromLatin1(p.embedded.toBase64());
        break;
    }
    case ReportObject::Kind::Line: break;
    case ReportObject::Kind::Shape: {
        const auto &s = static_cast<const ShapeObject &>(o);
        const ShapeObject d;
        a.choice("shape", s.shape, d.shape, ShapeNames);
        a.number("cornerRadius", s.cornerRadius, d.cornerRadius);
        break;
    }
    case ReportObject::Kind::Barcode: {
        const auto &b = static_cast<const BarcodeObject &>(o);
        const BarcodeObject d;
        a.text("symbology", b.symbology, d.symbology);
        a.text("text", b.text);
        a.flag("showText", b.showText, d.showText);
        a.number("rotation", b.rotation, d.rotation);
        a.color("color", b.color, d.color);
        break;
    }
    case ReportObject::Kind::RichText: {
        const auto &r = static_cast<const RichTextObject &>(o);
        const RichTextObject d;
        a.text("dataSet", r.dataSet);
        a.text("dataField", r.dataField);
        a.choice("stretchMode", r.stretch, d.stretch, StretchNames);
        body = r.rtf;
        break;
    }
    case ReportObject::Kind::Subreport:
        a.text("page", static_cast<const SubreportObject &>(o).page);
        break;
    }
    // With an empty body the element gets no content at all.
    if (!body.isEmpty())
        w.writeCharacters(body);
    w.writeEndElement();
}

// Writes a band element with its attributes, then one child element per object in list order.
void writeBand(QXmlStreamWriter &w, const Band &b)
{
    w.writeStartElement(bandNames().at(int(b.kind)));
    AttributeWriter a(w);
    const Band d;
    a.text("name", b.name);
    a.number("height", b.height, d.height);
    a.flag("visible", b.visible, d.visible);
    a.flag("stretch", b.stretch, d.stretch);
    a.flag("keepTogether", b.keepTogether, d.keepTogether);
    a.flag("startNewPage", b.startNewPage, d.startNewPage);
    a.flag("printOnFirstPage", b.printOnFirstPage, d.printOnFirstPage);
    a.flag("printOnLastPage", b.printOnLastPage, d.printOnLastPage);
    a.flag("reprintOnNewPage", b.reprintOnNewPage, d.reprintOnNewPage);
    a.text("dataSet", b.dataSet);
    a.number("rowCount", b.rowCount, d.rowCount);
    a.text("keyField", b.keyField);
    a.text("masterKeyField", b.masterKeyField);
    a.flag("printIfDetailEmpty", b.printIfDetailEmpty, d.printIfDetailEmpty);
    a.text("condition", b.condition);
    a.text("child", b.child);
    a.flag("printChildIfInvisible", b.printChildIfInvisible, d.printChildIfInvisible);
    a.text("onBeforePrint", b.beforePrint);
    a.text("outlineText", b.outlineText);
    for (const auto &o : b.objects)
        writeObject(w, *o);
    w.writeEndElement();
}

// Writes a page with its attributes and then its bands in order as child elements.
void writePage(QXmlStreamWriter &w, const ReportPage &p)
{
    w.writeStartElement(QStringLiteral("Page"));
    AttributeWriter a(w);
    const ReportPage d;
    a.text("name", p.name);
    a.choice("paper", p.paper, d.paper, PaperNames);
    a.choice("orientation", p.orientation, d.orientation, OrientationNames);
    // Only custom paper stores a size; for other papers the attributes are absent and readPage
    // keeps the default customSize.
    if (p.paper == PaperSize::Custom) {
        a.number("width", p.customSize.width(), d.customSize.width());
        a.number("height", p.customSize.height(), d.customSize.height());
    }
    a.number("marginLeft", p.marginLeft, d.marginLeft);
    a.number("marginTop", p.marginTop, d.marginTop);
    a.number("marginRight", p.marginRight, d.marginRight);
    a.number("marginBottom", p.marginBottom, d.marginBottom);
    a.choice("background", p.background.style, d.background.style, FillNames);
    a.color("backgroundColor", p.background.color, d.background.color);
    a.color("backgroundEndColor", p.background.endColor, d.background.endColor);
    a.choice("backgroundGradient", p.background.gradient, d.background.gradient, GradientNames);
    a.number("columns", p.columns, d.columns);
    a.number("columnWidth", p.columnWidth, d.columnWidth);
    a.number("columnGap", p.columnGap, d.columnGap);
    for (const auto &b : p.bands)
        writeBand(w, *b);
    w.writeEndElement();
}

// The query name is always written, even when empty, although readQuery rejects a blank name; the
// SQL goes into a Sql text element and each parameter into an empty Parameter element.
void writeQuery(QXmlStreamWriter &w, const ReportQuery &q)
{
    w.writeStartElement(QStringLiteral("Query"));
    w.writeAttribute(QStringLiteral("name"), q.name);
    w.writeTextElement(QStringLiteral("Sql"), q.sql);
    for (const auto &p : q.parameters) {
        w.writeStartElement(QStringLiteral("Parameter"));
        w.writeAttribute(QStringLiteral("name"), p.name);
        w.writeAttribute(QStringLiteral("expression"), p.expression);
        w.writeEndElement();
    }
    w.writeEndElement();
}

// Indexed by DialogControl::Kind and by the modal result value, in the same way as the report
// lists above.
const QStringList ControlNames = {"Label", "Edit", "Memo", "CheckBox", "ComboBox", "DateEdit", "Button"};
const QStringList ModalResultNames = {"None", "OK", "Cancel"};
// Four-digit year, month and day; writeControl and readControl must use the same pattern for dates
// to round-trip.
const QString DateFormat = QStringLiteral("yyyy-MM-dd");

void writeControl(QXmlStreamWriter &w, const DialogControl &c)
{
    w.writeStartElement(ControlNames.at(int(c.kind)));
    AttributeWriter a(w);
    const DialogControl d;
    a.text("name", c.name);
    a.number("left", c.geometry.left(), 0);
    a.number("top", c.geometry.top(), 0);
    a.number("width", c.geometry.width(), 0);
    a.number("height", c.geometry.height(), 0);
    a.flag("visible", c.visible, d.visible);
    a.text("text", c.text);
    a.flag("checked", c.checked, d.checked);
    a.number("itemIndex", c.itemIndex, d.itemIndex);
    // An invalid date has no text form, so it is left out and the reader keeps the default date.
    if (c.date.isValid())
        a.text("date", c.date.toString(DateFormat));
    a.choice("modalResult", c.modalResult, d.modalResult, ModalResultNames);
    // Items are written as Item child elements in list order, after all attributes.
    for (const QString &item : c.items)
        w.writeTextElement(QStringLiteral("Item"), item);
    w.writeEndElement();
}

// Writes a dialog page with its attributes and its controls as child elements in order.
void writeDialog(QXmlStreamWriter &w, const DialogPage &p)
{
    w.writeStartElement(QStringLiteral("Dialog"));
    AttributeWriter a(w);
    const DialogPage d;
    a.text("name", p.name);
    a.text("caption", p.caption);
    a.number("width", p.size.width(), d.size.width());
    a.number("height", p.size.height(), d.size.height());
    a.flag("visible", p.visible, d.visible);
    for (const DialogControl &c : p.controls)
        writeControl(w, c);
    w.writeEndElement();
}

// ---- reading ----

class Reader {
public:
    // All reading goes through this one stream, so a Reader serves one document and one call of
    // read().
    explicit Reader(const QByteArray &xml) : x_(xml) {}

    // The first start element must be the root, with an integer version from 1 up to
    // LayoutFormatVersion. Its children may come in any order and be repeated; queries, pages and
    // dialogs are appended, a later Script replaces an earlier one, and any other element aborts
    // the load.
    std::unique_ptr<Report> read()
    {
        if (!nextStart() || x_.name() != RootElement)
            fail(QStringLiteral("Die Daten sind kein Berichtlayout."));
        const QString version = x_.attributes().value("version").toString();
        bool ok = false;
        // A version such as "1.0" or "abc" does not parse as an integer and is rejected.
        const int v = version.toInt(&ok);
        if (!ok || v < 1)
            fail(QStringLiteral("Das Berichtlayout hat keine gültige Versionsangabe."));
        // A newer version gets its own message without a line number, since the file may be valid
        // for a newer program.
        if (v > LayoutFormatVersion)
            throw ReportError(QStringLiteral("Das Berichtlayout hat die Version %1; diese Programmversion liest "
                                             "Berichtlayouts bis Version %2.")
                                  .arg(v)
                                  .arg(LayoutFormatVersion));
        auto r = std::make_unique<Report>();
        r->name = str("name");
        // The writer leaves this attribute out when it equals its fixed default, so the default of
        // Report must be the same text for the value to survive.
        r->scriptLanguage = str("scriptLanguage", r->scriptLanguage);
        while (nextChild()) {
            if (x_.name() == QLatin1String("Script"))
                r->script = x_.readElementText();
            else if (x_.name() == QLatin1String("Query"))
                r->queries.push_back(readQuery());
            else if (x_.name() == QLatin1String("Page"))
                r->pages.push_back(readPage());
            else if (x_.name() == QLatin1String("Dialog"))
                r->dialogs.push_back(readDialog());
            else
                unknownElement();
        }
        // Reads on past the root's end tag so that a syntax error after it still fails the load.
        while (!x_.atEnd())
            x_.readNext();
        if (x_.hasError())
            syntaxError();
        return r;
    }

private:
    // Always throws; being [[noreturn]] lets callers such as flag and nextChild end without a
    // return value.
    [[noreturn]] void fail(const QString &what)
    {
        throw ReportError(QStringLiteral("Berichtlayout fehlerhaft (Zeile %1): %2").arg(x_.lineNumber()).arg(what));
    }
    [[noreturn]] void syntaxError() { fail(x_.errorString()); }
    [[noreturn]] void unknownElement() { fail(QStringLiteral("unbekanntes Element „%1“").arg(x_.name())); }

    // Skips everything before the first element (declaration, comments, whitespace); false when
    // there is none, or throws on an XML error.
    bool nextStart()
    {
        while (!x_.atEnd()) {
            x_.readNext();
            if (x_.isStartElement())
                return true;
        }
        if (x_.hasError())
            syntaxError();
        return false;
    }
    // Moves to the next child element of the current element; false at its end.
    bool nextChild()
    {
        // Also consumes the end tag of the current element when it returns false, so each child
        // reader must itself read up to and including its own end tag before the loop calls this
        // again.
        while (!x_.atEnd()) {
            x_.readNext();
            if (x_.isStartElement())
                return true;
            if (x_.isEndElement())
                return false;
            // Whitespace from auto-formatting between elements is ignored; any other text between
            // children is an error.
            if (x_.isCharacters() && !x_.isWhitespace())
                fail(QStringLiteral("unerwarteter Text"));
        }
        // Reaching the end before the parent's end tag means the stream stopped on an error, which
        // is thrown.
        syntaxError();
    }

    QString str(const char *name, const QString &def = {})
    {
        const auto attrs = x_.attributes();
        // An absent attribute gives def, a present but empty one gives an empty string.
        return attrs.hasAttribute(QLatin1String(name)) ? attrs.value(QLatin1String(name)).toString() : def;
    }
    [[noreturn]] void badValue(const char *name)
    {
        fail(QStringLiteral("ungültiger Wert „%1“ für „%2“").arg(str(name), QLatin1String(name)));
    }
    // Absent attributes give def without a range check; a present one must parse as a finite
    // number within min and max inclusive, e.g. marginLeft "-5" is rejected. Callers that need an
    // integer truncate the result, so "2.7" columns become 2.
    double number(const char *name, double def, double min, double max)
    {
        if (!x_.attributes().hasAttribute(QLatin1String(name)))
            return def;
        bool ok = false;
        const double v = str(name).toDouble(&ok);
        if (!ok || !std::isfinite(v) || v < min || v > max)
            badValue(name);
        return v;
    }
    bool flag(const char *name, bool def)
    {
        // Only lowercase "true" and "false" are accepted; "True" or "1" raise badValue, an absent
        // attribute gives def.
        const QString v = str(name, def ? "true" : "false");
        if (v == QLatin1String("true"))
            return true;
        if (v == QLatin1String("false"))
            return false;
        badValue(name);
    }
    QColor color(const char *name, const QColor &def)
    {
        if (!x_.attributes().hasAttribute(QLatin1String(name)))
            return def;
        // Accepts colour names and #-forms; anything QColor cannot read is rejected instead of
        // being replaced by a default.
        const QColor c = QColor::fromString(str(name));
        if (!c.isValid())
            badValue(name);
        return c;
    }
    template <class E> E choice(const char *name, E def, const QStringList &names)
    {
        if (!x_.attributes().hasAttribute(QLatin1String(name)))
            return def;
        // Exact, case-sensitive match; the position in names becomes the enum value.
        const int i = names.indexOf(str(name), 0);
        if (i < 0)
            badValue(name);
        return E(i);
    }
    int rotation(const char *name)
    {
        // The range check first, then only right angles pass: "45" is within range but rejected,
        // "90.0" reads as 90.
        const double r = number(name, 0, 0, 270);
        if (r != 0 && r != 90 && r != 180 && r != 270)
            badValue(name);
        return int(r);
    }

    ReportQuery readQuery()
    {
        ReportQuery q;
        q.name = str("name");
        // A name of only spaces counts as missing.
        if (q.name.trimmed().isEmpty())
            fail(QStringLiteral("eine Abfrage hat keinen Namen"));
        while (nextChild()) {
            if (x_.name() == QLatin1String("Sql")) {
                // A second Sql element replaces the text of the first.
                q.sql = x_.readElementText();
            } else if (x_.name() == QLatin1String("Parameter")) {
                q.parameters.push_back({str("name"), str("expression")});
                // Parameter elements carry only attributes; skipping to their end tag keeps
                // nextChild in step.
                x_.skipCurrentElement();
            } else {
                unknownElement();
            }
        }
        return q;
    }

    std::unique_ptr<ReportPage> readPage()
    {
        auto p = std::make_unique<ReportPage>();
        p->name = str("name");
        p->paper = choice("paper", p->paper, PaperNames);
        p->orientation = choice("orientation", p->orientation, OrientationNames);
        // The custom size is read for every paper, so it must lie in range even when unused.
        p->customSize = QSizeF(number("width", p->customSize.width(), 10, 5000),
                               number("height", p->customSize.height(), 10, 5000));
        p->marginLeft = number("marginLeft", p->marginLeft, 0, 1000);
        p->marginTop = number("marginTop", p->marginTop, 0, 1000);
        p->marginRight = number("marginRight", p->marginRight, 0, 1000);
        p->marginBottom = number("marginBottom", p->marginBottom, 0, 1000);
        p->background.style = choice("background", p->background.style, FillNames);
        p->background.color = color("backgroundColor", p->background.color);
        p->background.endColor = color("backgroundEndColor", p->background.endColor);
        p->background.gradient = choice("backgroundGradient", p->background.gradient, GradientNames);
        p->columns = int(number("columns", p->columns, 1, 100));
        p->columnWidth = number("columnWidth", p->columnWidth, 0, 5000);
        p->columnGap = number("columnGap", p->columnGap, 0, 5000);
        // Runs after paper, orientation and size are read, since size() depends on them; the
        // margins must leave room, e.g. width 210 with left 100 and right 110 fails.
        const QSizeF s = p->size();
        if (p->marginLeft + p->marginRight >= s.width() || p->marginTop + p->marginBottom >= s.height())
            fail(QStringLiteral("die Ränder der Seite „%1“ lassen keinen Platz").arg(p->name));
        while (nextChild()) {
            // The element name selects the band kind by its position in bandNames.
            const int kind = bandNames().indexOf(x_.name().toString());
            if (kind < 0)
                unknownElement();
            p->bands.push_back(readBand(BandKind(kind)));
        }
        return p;
    }

    DialogPage readDialog()
    {
        DialogPage p;
        p.name = str("name");
        p.caption = str("caption");
        // Values are range-checked as doubles and then truncated to whole numbers.
        p.size = QSize(int(number("width", p.size.width(), 1, 10000)), int(number("height", p.size.height(), 1, 10000)));
        p.visible = flag("visible", p.visible);
        while (nextChild()) {
            const int kind = ControlNames.indexOf(x_.name().toString());
            if (kind < 0)
                unknownElement();
            p.controls.push_back(readControl(DialogControl::Kind(kind)));
        }
        return p;
    }

    DialogControl readControl(DialogControl::Kind kind)
    {
        DialogControl c;
        c.kind = kind;
        c.name = str("name");
        const double lim = 10000;
        // Position may be negative, size may not; fractions are truncated.
        c.geometry = QRect(int(number("left", 0, -lim, lim)), int(number("top", 0, -lim, lim)),
                           int(number("width", 0, 0, lim)), int(number("height", 0, 0, lim)));
        c.visible = flag("visible", c.visible);
        c.text = str("text");
        c.checked = flag("checked", c.checked);
        c.itemIndex = int(number("itemIndex", c.itemIndex, -1, 1e6));
        if (x_.attributes().hasAttribute(QLatin1String("date"))) {
            // A present but empty or misformatted date is rejected rather than left invalid.
            c.date = QDate::fromString(str("date"), DateFormat);
            if (!c.date.isValid())
                badValue("date");
        }
        c.modalResult = choice("modalResult", c.modalResult, ModalResultNames);
        while (nextChild()) {
            if (x_.name() != QLatin1String("Item"))
                unknownElement();
            c.items.append(x_.readElementText());
        }
        // Checked only after the Item children are read, because the item count is not known
        // before; e.g. with 3 items index 3 is rejected, while -1 passes.
        if (c.itemIndex >= c.items.size())
            badValue("itemIndex");
        return c;
    }

    // Reads a band's attributes, then its objects as child elements selected by name through
    // objectNames.
    std::unique_ptr<Band> readBand(BandKind kind)
    {
        auto b = std::make_unique<Band>();
        b->kind = kind;
        b->name = str("name");
        b->height = number("height", b->height, 0, 5000);
        b->visible = flag("visible", b->visible);
        b->stretch = flag("stretch", b->stretch);
        b->keepTogether = flag("keepTogether", b->keepTogether);
        b->startNewPage = flag("startNewPage", b->startNewPage);
        b->printOnFirstPage = flag("printOnFirstPage", b->printOnFirstPage);
        b->printOnLastPage = flag("printOnLastPage", b->printOnLastPage);
        b->reprintOnNewPage = flag("reprintOnNewPage", b->reprintOnNewPage);
        b->dataSet = str("dataSet");
        b->rowCount = int(number("rowCount", b->rowCount, 0, 100000));
        b->keyField = str("keyField");
        b->masterKeyField = str("masterKeyField");
        b->printIfDetailEmpty = flag("printIfDetailEmpty", b->printIfDetailEmpty);
        b->condition = str("condition");
        b->child = str("child");
        b->printChildIfInvisible = flag("printChildIfInvisible", b->printChildIfInvisible);
        b->beforePrint = str("onBeforePrint");
        b->outlineText = str("outlineText");
        while (nextChild()) {
            const int kind = objectNames().indexOf(x_.name().toString());
            if (kind < 0)
                unknownElement();
            b->objects.push_back(readObject(ReportObject::Kind(kind)));
        }
        return b;
    }

    // Runs while the stream still stands on the object's start tag, after the kind-specific
    // attributes; it relies on o.kind, so the object must already have its final type. Negative
    // sizes are allowed only for Line objects.
    void readCommon(ReportObject &o)
    {
        o.name = str("name");
        const double lim = 10000;
        o.geometry = QRectF(number("left", 0, -lim, lim), number("top", 0, -lim, lim), number("width", 0, -lim, lim),
                            number("height", 0, -lim, lim));
        if (o.kind != ReportObject::Kind::Line && (o.geometry.width() < 0 || o.geometry.height() < 0))
            fail(QStringLiteral("negative Grösse des Objekts „%1“").arg(o.name));
        o.visible = flag("visible", true);
        const QString lines = str("frame");
        // "All" sets FrameAll; otherwise comma-separated names are ORed in, spaces around them
        // ignored, e.g. "Left, Bottom" sets 1 | 8 = 9.
        if (lines == QLatin1String("All"))
            o.frame.lines = FrameAll;
        else if (!lines.isEmpty())
            for (const QString &l : lines.split(',')) {
                const int i = FrameLineNames.indexOf(l.trimmed());
                if (i < 0)
                    badValue("frame");
                o.frame.lines |= 1 << i;
            }
        o.frame.width = number("frameWidth", o.frame.width, 0, 100);
        o.frame.color = color("frameColor", o.frame.color);
        o.frame.style = choice("frameStyle", o.frame.style, PenStyleNames);
        o.fill.style = choice("fill", o.fill.style, FillNames);
        o.fill.color = color("fillColor", o.fill.color);
        o.fill.endColor = color("endColor", o.fill.endColor);
        o.fill.gradient = choice("gradientStyle", o.fill.gradient, GradientNames);
        o.beforePrint = str("onBeforePrint");
    }

    // Starts from a default Font and changes only what the attributes give; fontStyle tokens are
    // trimmed, repeats are harmless and an unknown token is rejected.
    Font readFont()
    {
        Font f;
        f.family = str("fontName", f.family);
        f.size = number("fontSize", f.size, 1, 500);
        const QString style = str("fontStyle");
        if (!style.isEmpty())
            for (const QString &s : style.split(',')) {
                const QString t = s.trimmed();
                if (t == QLatin1String("Bold")) f.bold = true;
                else if (t == QLatin1String("Italic")) f.italic = true;
                else if (t == QLatin1String("Underline")) f.underline = true;
                else if (t == QLatin1String("StrikeOut")) f.strikeOut = true;
                else badValue("fontStyle");
            }
        f.color = color("fontColor", f.color);
        return f;
    }

    // Creates the object of the given kind, reads its own attributes and then the common ones, and
    // finally consumes the element's content up to its end tag. Child elements are an error; the
    // collected text becomes the picture bytes or the rich text, and for every other kind it may
    // only be whitespace.
    std::unique_ptr<ReportObject> readObject(ReportObject::Kind kind)
    {
        std::unique_ptr<ReportObject> o;
        QString body;
        switch (kind) {
        case ReportObject::Kind::Text: {
            auto t = std::make_unique<TextObject>();
            t->text = str("text");
            t->font = readFont();
            t->hAlign = choice("hAlign", t->hAlign, HAlignNames);
            t->vAlign = choice("vAlign", t->vAlign, VAlignNames);
            t->rotation = rotation("rotation");
            t->wordWrap = flag("wordWrap", t->wordWrap);
            t->allowExpressions = flag("allowExpressions", t->allowExpressions);
            t->hideZeros = flag("hideZeros", t->hideZeros);
            t->htmlTags = flag("htmlTags", t->htmlTags);
            t->stretch = choice("stretchMode", t->stretch, StretchNames);
            t->format.kind = choice("formatKind", t->format.kind, FormatKindNames);
            t->format.format = str("format");
            t->gapX = number("gapX", t->gapX, 0, 100);
            t->gapY = number("gapY", t->gapY, 0, 100);
            o = std::move(t);
            break;
        }
        case ReportObject::Kind::Picture: {
            auto p = std::make_unique<PictureObject>();
            p->dataSet = str("dataSet");
            p->dataField = str("dataField");
            p->keepAspectRatio = flag("keepAspectRatio", p->keepAspectRatio);
            p->center = flag("center", p->center);
            p->stretch = flag("stretch", p->stretch);
            o = std::move(p);
            break;
        }
        case ReportObject::Kind::Line: o = std::make_unique<LineObject>(); break;
        case ReportObject::Kind::Shape: {
            auto s = std::make_unique<ShapeObject>();
            s->shape = choice("shape", s->shape, ShapeNames);
            s->cornerRadius = number("cornerRadius", s->cornerRadius, 0, 1000);
            o = std::move(s);
            break;
        }
        case ReportObject::Kind::Barcode: {
            auto b = std::make_unique<BarcodeObject>();
            b->symbology = str("symbology", b->symbology);
            b->text = str("text");
            b->showText = flag("showText", b->showText);
            b->rotation = rotation("rotation");
            b->color = color("color", b->color);
            o = std::move(b);
            break;
        }
        case ReportObject::Kind::RichText: {
            auto r = std::make_unique<RichTextObject>();
            r->dataSet = str("dataSet");
            r->dataField = str("dataField");
            r->stretch = choice("stretchMode", r->stretch, StretchNames);
            o = std::move(r);
            break;
        }
        case ReportObject::Kind::Subreport: {
            auto s = std::make_unique<SubreportObject>();
            s->page = str("page");
            o = std::move(s);
            break;
        }
        }
        readCommon(*o);
        // Objects hold text only (an embedded picture, rich text), no child elements.
        while (!x_.atEnd()) {
            x_.readNext();
            // The content can arrive as several character tokens, so they are joined.
            if (x_.isCharacters())
                body += x_.text();
            else if (x_.isEndElement())
                break;
            else if (x_.isStartElement())
                unknownElement();
        }
        // The loop also ends at an XML error, which is raised here.
        if (x_.hasError())
            syntaxError();
        if (kind == ReportObject::Kind::Picture) {
            // Strict decoding: any character that is not valid base64 makes the result
            // empty-handed and the load fails, rather than keeping a partly decoded picture.
            auto decoded = QByteArray::fromBase64Encoding(body.trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
            if (!decoded)
                fail(QStringLiteral("das eingebettete Bild von „%1“ ist beschädigt").arg(o->name));
            static_cast<PictureObject &>(*o).embedded = *decoded;
        } else if (kind == ReportObject::Kind::RichText) {
            // Rich text is kept exactly, whitespace included.
            static_cast<RichTextObject &>(*o).rtf = body;
        } else if (!body.trimmed().isEmpty()) {
            fail(QStringLiteral("unerwarteter Text"));
        }
        return o;
    }

    // Its position is the state all read functions share: each starts on its own start tag and
    // returns after its end tag.
    QXmlStreamReader x_;
};

} // namespace

// Builds the XML with one-space auto-indentation; the version attribute is always written so the
// reader can check it. Children are written as script, queries, pages and dialogs, and the result
// is gzip-compressed only when compress is set.
QByteArray saveLayout(const Report &report, bool compress)
{
    QByteArray xml;
    QXmlStreamWriter w(&xml);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(1);
    w.writeStartDocument();
    w.writeStartElement(RootElement);
    w.writeAttribute(QStringLiteral("version"), QString::number(LayoutFormatVersion));
    AttributeWriter a(w);
    a.text("name", report.name);
    a.text("scriptLanguage", report.scriptLanguage, QStringLiteral("PascalScript"));
    if (!report.script.isEmpty())
        w.writeTextElement(QStringLiteral("Script"), report.script);
    for (const auto &q : report.queries)
        writeQuery(w, q);
    for (const auto &p : report.pages)
        writePage(w, *p);
    for (const DialogPage &d : report.dialogs)
        writeDialog(w, d);
    w.writeEndElement();
    w.writeEndDocument();
    return compress ? gzipCompress(xml) : xml;
}

std::unique_ptr<Report> loadLayout(const QByteArray &bytes)
{
    // Empty or whitespace-only data is reported as a report without a layout instead of as an XML
    // error.
    if (bytes.trimmed().isEmpty())
        throw ReportError(QStringLiteral("Der Bericht hat kein Layout."));
    // Compression is recognised from the data itself, so callers need not know which way the
    // layout was saved.
    return Reader(isGzip(bytes) ? gzipDecompress(bytes) : bytes).read();
}

} // namespace report
