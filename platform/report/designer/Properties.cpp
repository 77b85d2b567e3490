/*
 * Builds the lists of editable properties that the designer offers for a report object, a band, a
 * page, a dialog or a dialog control. Each Property carries a key, a caption, an editor type,
 * optional choices or a range, and a getter and setter closure that reach the value through the
 * pointers in a PropertyTarget, so an editor can read and write values without knowing the model
 * types. propertiesFor picks the list from the most specific pointer set in the target, and
 * commonProperties narrows several lists to what a multi-selection shares. Setters may throw
 * PropertyError to refuse a value. Enum fields travel as plain ints, so each caption list follows
 * the order of its enum's values.
 */
#include "platform/report/designer/Properties.h"

#include "platform/report/designer/LayoutEdits.h"

#include <QColor>
#include <algorithm>
#include <type_traits>

namespace report::designer {
namespace {

using Get = std::function<QVariant(const PropertyTarget &)>;
using Set = std::function<void(const PropertyTarget &, const QVariant &)>;

// Enums go into the QVariant as their int value, so a Choice editor gets an index, e.g. an HAlign
// of 2 becomes QVariant(2); every other type is wrapped as it is.
template <class F> QVariant toVariant(const F &value)
{
    if constexpr (std::is_enum_v<F>)
        return int(value);
    else
        return QVariant::fromValue(value);
}

// Inverse of toVariant: an int is cast straight back to the enum, and other types use
// QVariant::value<F>, which yields a default-constructed F when the stored value cannot be
// converted.
template <class F> F fromVariant(const QVariant &v)
{
    if constexpr (std::is_enum_v<F>)
        return F(v.toInt());
    else
        return v.value<F>();
}

// Every property is created here; choices and range are added afterwards by wrapping the result.
Property make(const char *key, const QString &label, PropertyType type, Get get, Set set)
{
    Property p;
    p.key = QLatin1String(key);
    p.label = label;
    p.type = type;
    p.get = std::move(get);
    p.set = std::move(set);
    return p;
}

// A value of the layout reached through `pick`, read and written as it is.
template <class Pick> Property field(const char *key, const QString &label, PropertyType type, Pick pick)
{
    using F = std::remove_reference_t<decltype(pick(std::declval<const PropertyTarget &>()))>;
    // F is the field's type with the reference stripped, e.g. double for frame.width, so pick must
    // return an lvalue reference: the setter assigns through it. Both closures capture their own
    // copy of pick.
    return make(
        key, label, type, [pick](const PropertyTarget &t) { return toVariant(pick(t)); },
        [pick](const PropertyTarget &t, const QVariant &v) { pick(t) = fromVariant<F>(v); });
}

// Takes the property by value and returns it, so calls can be nested around field or make.
Property choices(Property p, QStringList list)
{
    p.choices = std::move(list);
    return p;
}

// The bounds are only stored on the Property here; none of the setters in this file checks them.
Property range(Property p, double minimum, double maximum)
{
    p.minimum = minimum;
    p.maximum = maximum;
    return p;
}

// An unchecked downcast: the caller must only use it on a target whose object really is an O,
// which addKindSpecific ensures by switching on the object's kind.
template <class O> O &as(const PropertyTarget &t) { return static_cast<O &>(*t.object); }

// The columns must fit between the page's margins: a value that would push a column off the page is
// refused (the document then keeps the layout as it was).
Property fittingColumns(Property p)
{
    // The wrapped setter writes first and checks afterwards, so the test sees the new value
    // together with the page's other two column settings. Example: 3 columns of 60 mm with a 5 mm
    // gap need 3·60 + 2·5 = 190 mm; with 180 mm between the margins this throws. The 1e-6 allows
    // for rounding when the columns fill the space exactly.
    p.set = [set = p.set](const PropertyTarget &t, const QVariant &value) {
        set(t, value);
        const ReportPage &page = *t.page;
        // A column width of 0 means the page's own computed width, columnWidthInUse, is checked
        // instead.
        const double width = page.columnWidth > 0 ? page.columnWidth : page.columnWidthInUse();
        const double needed = page.columns * width + (page.columns - 1) * page.columnGap;
        // A width under 1 mm is refused as well, even if it would fit.
        if (width < 1 || needed > page.contentWidth() + 1e-6)
            throw PropertyError(QStringLiteral("%1 Spalten von %2 mm mit %3 mm Abstand haben zwischen den Rändern "
                                               "keinen Platz (%4 mm).")
                                    .arg(page.columns)
                                    .arg(width, 0, 'f', 1)
                                    .arg(page.columnGap, 0, 'f', 1)
                                    .arg(page.contentWidth(), 0, 'f', 1));
    };
    return p;
}

// A name is how scripts, sub-reports and child bands find a thing: it must be there and be unique.
template <class Pick> Property nameProperty(const char *key, const QString &label, Pick pick)
{
    // The getter returns the QString directly; the setter stores the trimmed text, so surrounding
    // spaces never become part of a name.
    return make(
        key, label, PropertyType::Text, [pick](const PropertyTarget &t) { return pick(t); },
        [pick](const PropertyTarget &t, const QVariant &v) {
            const QString name = v.toString().trimmed();
            QString &current = pick(t);
            if (name.isEmpty())
                throw PropertyError(QStringLiteral("Der Name darf nicht leer sein."));
            // Comparing to the current name without regard to case lets a thing be renamed to its
            // own name in other letter case, e.g. "Band1" to "band1", without nameTaken finding
            // the thing itself.
            if (name.compare(current, Qt::CaseInsensitive) != 0 && nameTaken(*t.report, name))
                throw PropertyError(QStringLiteral("Der Name „%1“ ist schon vergeben.").arg(name));
            current = name;
        });
}

// Stored in degrees, shown as an index into the four captions: 270 shows as 3, and choosing index
// 2 stores 180. Integer division makes any other stored angle show as the step below it, e.g. 100
// as 1.
template <class Pick> Property rotationProperty(Pick pick)
{
    return choices(make(
                       "rotation", QStringLiteral("Drehung"), PropertyType::Choice,
                       [pick](const PropertyTarget &t) { return pick(t) / 90; },
                       [pick](const PropertyTarget &t, const QVariant &v) { pick(t) = v.toInt() * 90; }),
                   {QStringLiteral("0°"), QStringLiteral("90°"), QStringLiteral("180°"), QStringLiteral("270°")});
}

// Shared by object fills and the page background.
const QStringList GradientStyles{QStringLiteral("Waagrecht"), QStringLiteral("Senkrecht"), QStringLiteral("Waagrecht zur Mitte"),
                                 QStringLiteral("Senkrecht zur Mitte"), QStringLiteral("Elliptisch")};

// Shared by text and rich text objects.
const QStringList StretchModes{QStringLiteral("Nein"), QStringLiteral("Eigene Höhe"),
                               QStringLiteral("Höhe des höchsten Objekts")};

// Left and top move the rectangle keeping its size (moveLeft, moveTop), while width and height
// keep the top-left corner. Left and top get no range.
void addGeometry(std::vector<Property> &list, bool line)
{
    // A line runs from its top-left to its bottom-right corner and may go up or left.
    const double minSize = line ? -10000 : 0;
    list.push_back(make(
        "left", QStringLiteral("Links (mm)"), PropertyType::Number,
        [](const PropertyTarget &t) { return t.object->geometry.left(); },
        [](const PropertyTarget &t, const QVariant &v) { t.object->geometry.moveLeft(v.toDouble()); }));
    list.push_back(make(
        "top", QStringLiteral("Oben (mm)"), PropertyType::Number,
        [](const PropertyTarget &t) { return t.object->geometry.top(); },
        [](const PropertyTarget &t, const QVariant &v) { t.object->geometry.moveTop(v.toDouble()); }));
    list.push_back(range(make(
                             "width", QStringLiteral("Breite (mm)"), PropertyType::Number,
                             [](const PropertyTarget &t) { return t.object->geometry.width(); },
                             [](const PropertyTarget &t, const QVariant &v) { t.object->geometry.setWidth(v.toDouble()); }),
                         minSize, 10000));
    list.push_back(range(make(
                             "height", QStringLiteral("Höhe (mm)"), PropertyType::Number,
                             [](const PropertyTarget &t) { return t.object->geometry.height(); },
                             [](const PropertyTarget &t, const QVariant &v) { t.object->geometry.setHeight(v.toDouble()); }),
                         minSize, 10000));
}

// Lines get no per-side toggles, and their width, colour and style captions speak of the line
// rather than a frame.
void addFrame(std::vector<Property> &list, bool line)
{
    if (!line) {
        const char *keys[] = {"frameLeft", "frameTop", "frameRight", "frameBottom"};
        const QString labels[] = {QStringLiteral("Rahmen links"), QStringLiteral("Rahmen oben"),
                                  QStringLiteral("Rahmen rechts"), QStringLiteral("Rahmen unten")};
        for (int i = 0; i < 4; ++i) {
            // Side i is bit i of frame.lines in the order of keys: left 1, top 2, right 4, bottom
            // 8.
            const int bit = 1 << i;
            list.push_back(make(
                keys[i], labels[i], PropertyType::Bool,
                [bit](const PropertyTarget &t) { return (t.object->frame.lines & bit) != 0; },
                [bit](const PropertyTarget &t, const QVariant &v) {
                    int &lines = t.object->frame.lines;
                    lines = v.toBool() ? lines | bit : lines & ~bit;
                }));
        }
    }
    list.push_back(range(field("frameWidth", line ? QStringLiteral("Linienbreite (mm)") : QStringLiteral("Rahmenbreite (mm)"),
                               PropertyType::Number, [](const PropertyTarget &t) -> double & { return t.object->frame.width; }),
                         0, 100));
    list.push_back(field("frameColor", line ? QStringLiteral("Linienfarbe") : QStringLiteral("Rahmenfarbe"),
                         PropertyType::Color, [](const PropertyTarget &t) -> QColor & { return t.object->frame.color; }));
    // The captions follow Qt::PenStyle from NoPen through DashDotDotLine, whose values run 0 to 5.
    list.push_back(choices(field("frameStyle", line ? QStringLiteral("Linienart") : QStringLiteral("Rahmenart"),
                                 PropertyType::Choice,
                                 [](const PropertyTarget &t) -> Qt::PenStyle & { return t.object->frame.style; }),
                           {QStringLiteral("Keine"), QStringLiteral("Durchgezogen"), QStringLiteral("Gestrichelt"),
                            QStringLiteral("Gepunktet"), QStringLiteral("Strich-Punkt"),
                            QStringLiteral("Strich-Punkt-Punkt")}));
}

// Used for every object kind except lines.
void addFill(std::vector<Property> &list)
{
    list.push_back(choices(field("fill", QStringLiteral("Füllung"), PropertyType::Choice,
                                 [](const PropertyTarget &t) -> FillStyle & { return t.object->fill.style; }),
                           {QStringLiteral("Keine"), QStringLiteral("Farbe"), QStringLiteral("Verlauf")}));
    list.push_back(field("fillColor", QStringLiteral("Füllfarbe"), PropertyType::Color,
                         [](const PropertyTarget &t) -> QColor & { return t.object->fill.color; }));
    list.push_back(field("endColor", QStringLiteral("Verlauf bis"), PropertyType::Color,
                         [](const PropertyTarget &t) -> QColor & { return t.object->fill.endColor; }));
    list.push_back(choices(field("gradient", QStringLiteral("Verlaufsart"), PropertyType::Choice,
                                 [](const PropertyTarget &t) -> GradientStyle & { return t.object->fill.gradient; }),
                           GradientStyles));
}

// Every pick here casts to TextObject, so this is only called for text objects.
void addText(std::vector<Property> &list)
{
    list.push_back(field("text", QStringLiteral("Text"), PropertyType::MultilineText,
                         [](const PropertyTarget &t) -> QString & { return as<TextObject>(t).text; }));
    list.push_back(field("fontFamily", QStringLiteral("Schrift"), PropertyType::FontFamily,
                         [](const PropertyTarget &t) -> QString & { return as<TextObject>(t).font.family; }));
    list.push_back(range(field("fontSize", QStringLiteral("Schriftgrösse (pt)"), PropertyType::Number,
                               [](const PropertyTarget &t) -> double & { return as<TextObject>(t).font.size; }),
                         1, 500));
    list.push_back(field("bold", QStringLiteral("Fett"), PropertyType::Bool,
                         [](const PropertyTarget &t) -> bool & { return as<TextObject>(t).font.bold; }));
    list.push_back(field("italic", QStringLiteral("Kursiv"), PropertyType::Bool,
                         [](const PropertyTarget &t) -> bool & { return as<TextObject>(t).font.italic; }));
    list.push_back(field("underline", QStringLiteral("Unterstrichen"), PropertyType::Bool,
                         [](const PropertyTarget &t) -> bool & { return as<TextObject>(t).font.underline; }));
    list.push_back(field("strikeOut", QStringLiteral("Durchgestrichen"), PropertyType::Bool,
                         [](const PropertyTarget &t) -> bool & { return as<TextObject>(t).font.strikeOut; }));
    list.push_back(field("fontColor", QStringLiteral("Schriftfarbe"), PropertyType::Color,
                         [](const PropertyTarget &t) -> QColor & { return as<TextObject>(t).font.color; }));
    list.push_back(choices(field("hAlign", QStringLiteral("Ausrichtung waagrecht"), PropertyType::Choice,
                                 [](const PropertyTarget &t) -> HAlign & { return as<TextObject>(t).hAlign; }),
                           {QStringLiteral("Links"), QStringLiteral("Zentriert"), QStringLiteral("Rechts"),
                            QStringLiteral("Blocksatz")}));
    list.push_back(choices(field("vAlign", QStringLiteral("Ausrichtung senkrecht"), PropertyType::Choice,
                                 [](const PropertyTarget &t) -> VAlign & { return as<TextObject>(t).vAlign; }),
                           {QStringLiteral("Oben"), QStringLiteral("Mitte"), QStringLiteral("Unten")}));
    // Stored in degrees, offered as four quarter turns.
    list.push_back(rotationProperty([](const PropertyTarget &t) -> int & { return as<TextObject>(t).rotation; }));
    list.push_back(field("wordWrap", QStringLiteral("Zeilenumbruch"), PropertyType::Bool,
                         [](const PropertyTarget &t) -> bool & { return as<TextObject>(t).wordWrap; }));
    list.push_back(field("allowExpressions", QStringLiteral("Ausdrücke auswerten"), PropertyType::Bool,
                         [](const PropertyTarget &t) -> bool & { return as<TextObject>(t).allowExpressions; }));
    list.push_back(field("hideZeros", QStringLiteral("Nullen ausblenden"), PropertyType::Bool,
                         [](const PropertyTarget &t) -> bool & { return as<TextObject>(t).hideZeros; }));
    list.push_back(field("htmlTags", QStringLiteral("HTML-Tags"), PropertyType::Bool,
                         [](const PropertyTarget &t) -> bool & { return as<TextObject>(t).htmlTags; }));
    list.push_back(choices(field("stretch", QStringLiteral("Wachsen"), PropertyType::Choice,
                                 [](const PropertyTarget &t) -> StretchMode & { return as<TextObject>(t).stretch; }),
                           StretchModes));
    list.push_back(choices(field("formatKind", QStringLiteral("Formatart"), PropertyType::Choice,
                                 [](const PropertyTarget &t) -> DisplayFormat::Kind & { return as<TextObject>(t).format.kind; }),
                           {QStringLiteral("Text"), QStringLiteral("Zahl"), QStringLiteral("Datum und Zeit")}));
    list.push_back(field("format", QStringLiteral("Anzeigeformat"), PropertyType::Text,
                         [](const PropertyTarget &t) -> QString & { return as<TextObject>(t).format.format; }));
    list.push_back(range(field("gapX", QStringLiteral("Innenabstand waagrecht (mm)"), PropertyType::Number,
                               [](const PropertyTarget &t) -> double & { return as<TextObject>(t).gapX; }),
                         0, 100));
    list.push_back(range(field("gapY", QStringLiteral("Innenabstand senkrecht (mm)"), PropertyType::Number,
                               [](const PropertyTarget &t) -> double & { return as<TextObject>(t).gapY; }),
                         0, 100));
}

// Works for any object type that has dataSet and dataField strings; used for pictures and rich
// text.
template <class O> void addDataField(std::vector<Property> &list)
{
    list.push_back(field("dataSet", QStringLiteral("Datenquelle"), PropertyType::DataSet,
                         [](const PropertyTarget &t) -> QString & { return as<O>(t).dataSet; }));
    list.push_back(field("dataField", QStringLiteral("Datenfeld"), PropertyType::DataField,
                         [](const PropertyTarget &t) -> QString & { return as<O>(t).dataField; }));
}

// Lines add nothing of their own; their geometry and frame come from the shared helpers.
void addKindSpecific(std::vector<Property> &list, const ReportObject &o)
{
    switch (o.kind) {
    case ReportObject::Kind::Text: addText(list); break;
    case ReportObject::Kind::Picture:
        addDataField<PictureObject>(list);
        // The embedded picture is kept as raw bytes in the object.
        list.push_back(field("picture", QStringLiteral("Bild"), PropertyType::Picture,
                             [](const PropertyTarget &t) -> QByteArray & { return as<PictureObject>(t).embedded; }));
        list.push_back(field("keepAspectRatio", QStringLiteral("Seitenverhältnis halten"), PropertyType::Bool,
                             [](const PropertyTarget &t) -> bool & { return as<PictureObject>(t).keepAspectRatio; }));
        list.push_back(field("center", QStringLiteral("Zentrieren"), PropertyType::Bool,
                             [](const PropertyTarget &t) -> bool & { return as<PictureObject>(t).center; }));
        list.push_back(field("pictureStretch", QStringLiteral("Einpassen"), PropertyType::Bool,
                             [](const PropertyTarget &t) -> bool & { return as<PictureObject>(t).stretch; }));
        break;
    case ReportObject::Kind::Line: break;
    case ReportObject::Kind::Shape:
        list.push_back(choices(field("shape", QStringLiteral("Form"), PropertyType::Choice,
                                     [](const PropertyTarget &t) -> ShapeKind & { return as<ShapeObject>(t).shape; }),
                               {QStringLiteral("Rechteck"), QStringLiteral("Abgerundetes Rechteck"),
                                QStringLiteral("Ellipse")}));
        list.push_back(range(field("cornerRadius", QStringLiteral("Eckenradius (mm)"), PropertyType::Number,
                                   [](const PropertyTarget &t) -> double & { return as<ShapeObject>(t).cornerRadius; }),
                             0, 1000));
        break;
    case ReportObject::Kind::Barcode:
        // TextChoice: the chosen caption itself is stored as the symbology, not its index.
        list.push_back(choices(field("symbology", QStringLiteral("Strichcode-Art"), PropertyType::TextChoice,
                                     [](const PropertyTarget &t) -> QString & { return as<BarcodeObject>(t).symbology; }),
                               barcodeKinds()));
        list.push_back(field("barcodeText", QStringLiteral("Inhalt"), PropertyType::Text,
                             [](const PropertyTarget &t) -> QString & { return as<BarcodeObject>(t).text; }));
        list.push_back(field("showText", QStringLiteral("Klartext anzeigen"), PropertyType::Bool,
                             [](const PropertyTarget &t) -> bool & { return as<BarcodeObject>(t).showText; }));
        list.push_back(rotationProperty([](const PropertyTarget &t) -> int & { return as<BarcodeObject>(t).rotation; }));
        list.push_back(field("barcodeColor", QStringLiteral("Farbe"), PropertyType::Color,
                             [](const PropertyTarget &t) -> QColor & { return as<BarcodeObject>(t).color; }));
        break;
    case ReportObject::Kind::RichText:
        addDataField<RichTextObject>(list);
        list.push_back(field("rtf", QStringLiteral("Text"), PropertyType::RichText,
                             [](const PropertyTarget &t) -> QString & { return as<RichTextObject>(t).rtf; }));
        list.push_back(choices(field("stretch", QStringLiteral("Wachsen"), PropertyType::Choice,
                                     [](const PropertyTarget &t) -> StretchMode & { return as<RichTextObject>(t).stretch; }),
                               StretchModes));
        break;
    case ReportObject::Kind::Subreport:
        list.push_back(field("subreportPage", QStringLiteral("Seite"), PropertyType::PageName,
                             [](const PropertyTarget &t) -> QString & { return as<SubreportObject>(t).page; }));
        break;
    }
}

// The list is built as name, geometry, kind-specific values, frame, fill (not for lines),
// visibility and the before-print procedure.
std::vector<Property> objectProperties(const ReportObject &o)
{
    const bool line = o.kind == ReportObject::Kind::Line;
    std::vector<Property> list;
    list.push_back(nameProperty("name", QStringLiteral("Name"), [](const PropertyTarget &t) -> QString & { return t.object->name; }));
    addGeometry(list, line);
    addKindSpecific(list, o);
    addFrame(list, line);
    if (!line)
        addFill(list);
    list.push_back(field("visible", QStringLiteral("Sichtbar"), PropertyType::Bool,
                         [](const PropertyTarget &t) -> bool & { return t.object->visible; }));
    list.push_back(field("beforePrint", QStringLiteral("Vor dem Drucken (Prozedur)"), PropertyType::Text,
                         [](const PropertyTarget &t) -> QString & { return t.object->beforePrint; }));
    return list;
}

std::vector<Property> bandProperties(const Band &band)
{
    std::vector<Property> list;
    // flag and text bind a Band member pointer so each band field needs one line below.
    const auto flag = [&list](const char *key, const QString &label, bool Band::*m) {
        list.push_back(field(key, label, PropertyType::Bool, [m](const PropertyTarget &t) -> bool & { return t.band->*m; }));
    };
    const auto text = [&list](const char *key, const QString &label, PropertyType type, QString Band::*m) {
        list.push_back(field(key, label, type, [m](const PropertyTarget &t) -> QString & { return t.band->*m; }));
    };
    list.push_back(nameProperty("name", QStringLiteral("Name"), [](const PropertyTarget &t) -> QString & { return t.band->name; }));
    QStringList kinds;
    // One caption per BandKind value from 0 to BandKindCount - 1, so a caption's position equals
    // the enum value.
    for (int k = 0; k < BandKindCount; ++k)
        kinds << bandKindCaption(BandKind(k));
    list.push_back(choices(field("kind", QStringLiteral("Art"), PropertyType::Choice,
                                 [](const PropertyTarget &t) -> BandKind & { return t.band->kind; }),
                           kinds));
    list.push_back(range(field("height", QStringLiteral("Höhe (mm)"), PropertyType::Number,
                               [](const PropertyTarget &t) -> double & { return t.band->height; }),
                         0, 5000));
    flag("visible", QStringLiteral("Sichtbar"), &Band::visible);
    flag("stretch", QStringLiteral("Wachsen"), &Band::stretch);
    const BandKind kind = band.kind;
    // Only data bands get a data set, a row count for use without one and the detail-empty flag.
    if (band.isDataBand()) {
        text("dataSet", QStringLiteral("Datenquelle"), PropertyType::DataSet, &Band::dataSet);
        list.push_back(range(field("rowCount", QStringLiteral("Anzahl Zeilen ohne Datenquelle"), PropertyType::Integer,
                                   [](const PropertyTarget &t) -> int & { return t.band->rowCount; }),
                             0, 100000));
        // Key fields are offered for every data band except MasterData.
        if (kind != BandKind::MasterData) {
            text("keyField", QStringLiteral("Schlüsselfeld"), PropertyType::DataField, &Band::keyField);
            text("masterKeyField", QStringLiteral("Schlüsselfeld der Stammdaten"), PropertyType::Text, &Band::masterKeyField);
        }
        flag("printIfDetailEmpty", QStringLiteral("Auch ohne Detaildaten drucken"), &Band::printIfDetailEmpty);
    }
    if (kind == BandKind::GroupHeader)
        text("condition", QStringLiteral("Bedingung"), PropertyType::Text, &Band::condition);
    // Keeping together applies to data bands and group headers only.
    if (band.isDataBand() || kind == BandKind::GroupHeader)
        flag("keepTogether", QStringLiteral("Zusammenhalten"), &Band::keepTogether);
    if (kind == BandKind::Header || kind == BandKind::GroupHeader)
        flag("reprintOnNewPage", QStringLiteral("Auf Folgeseiten wiederholen"), &Band::reprintOnNewPage);
    // Page headers and footers choose the first and last page; every other kind can start a new
    // page instead.
    if (kind == BandKind::PageHeader || kind == BandKind::PageFooter) {
        flag("printOnFirstPage", QStringLiteral("Auf erster Seite drucken"), &Band::printOnFirstPage);
        flag("printOnLastPage", QStringLiteral("Auf letzter Seite drucken"), &Band::printOnLastPage);
    } else {
        flag("startNewPage", QStringLiteral("Neue Seite beginnen"), &Band::startNewPage);
    }
    // Stored as plain text, without the name checks that nameProperty applies.
    text("child", QStringLiteral("Kind-Band"), PropertyType::Text, &Band::child);
    flag("printChildIfInvisible", QStringLiteral("Kind-Band auch ohne dieses Band"), &Band::printChildIfInvisible);
    text("outlineText", QStringLiteral("Gliederungstext"), PropertyType::Text, &Band::outlineText);
    text("beforePrint", QStringLiteral("Vor dem Drucken (Prozedur)"), PropertyType::Text, &Band::beforePrint);
    return list;
}

// Which fields appear depends on the page as it is when the list is built: the custom size only
// shows while the paper is Custom, so after changing the paper the list must be built again.
std::vector<Property> pageProperties(const ReportPage &page)
{
    std::vector<Property> list;
    // Edits the report reached through the target, not the page, and is not checked for emptiness
    // or uniqueness.
    list.push_back(field("reportName", QStringLiteral("Berichtname"), PropertyType::Text,
                         [](const PropertyTarget &t) -> QString & { return t.report->name; }));
    list.push_back(nameProperty("pageName", QStringLiteral("Seitenname"), [](const PropertyTarget &t) -> QString & { return t.page->name; }));
    list.push_back(choices(field("paper", QStringLiteral("Papier"), PropertyType::Choice,
                                 [](const PropertyTarget &t) -> PaperSize & { return t.page->paper; }),
                           {QStringLiteral("A3"), QStringLiteral("A4"), QStringLiteral("A5"), QStringLiteral("Letter"),
                            QStringLiteral("Legal"), QStringLiteral("Eigene Grösse")}));
    list.push_back(choices(field("orientation", QStringLiteral("Ausrichtung"), PropertyType::Choice,
                                 [](const PropertyTarget &t) -> Orientation & { return t.page->orientation; }),
                           {QStringLiteral("Hochformat"), QStringLiteral("Querformat")}));
    // Custom width and height from 10 to 5000 mm.
    if (page.paper == PaperSize::Custom) {
        list.push_back(range(make(
                                 "paperWidth", QStringLiteral("Papierbreite (mm)"), PropertyType::Number,
                                 [](const PropertyTarget &t) { return t.page->customSize.width(); },
                                 [](const PropertyTarget &t, const QVariant &v) { t.page->customSize.setWidth(v.toDouble()); }),
                             10, 5000));
        list.push_back(range(make(
                                 "paperHeight", QStringLiteral("Papierhöhe (mm)"), PropertyType::Number,
                                 [](const PropertyTarget &t) { return t.page->customSize.height(); },
                                 [](const PropertyTarget &t, const QVariant &v) { t.page->customSize.setHeight(v.toDouble()); }),
                             10, 5000));
    }
    // Each margin is a ReportPage double reached by member pointer, offered from 0 to 1000 mm.
    const auto margin = [&list](const char *key, const QString &label, double ReportPage::*m) {
        list.push_back(range(field(key, label, PropertyType::Number, [m](const PropertyTarget &t) -> double & { return t.page->*m; }),
                             0, 1000));
    };
    margin("marginLeft", QStringLiteral("Rand links (mm)"), &ReportPage::marginLeft);
    margin("marginTop", QStringLiteral("Rand oben (mm)"), &ReportPage::marginTop);
    margin("marginRight", QStringLiteral("Rand rechts (mm)"), &ReportPage::marginRight);
    margin("marginBottom", QStringLiteral("Rand unten (mm)"), &ReportPage::marginBottom);
    // All three column settings share the fitting check, so changing any one of them can be
    // refused.
    list.push_back(fittingColumns(range(field("columns", QStringLiteral("Spalten"), PropertyType::Integer,
                                              [](const PropertyTarget &t) -> int & { return t.page->columns; }),
                                        1, 100)));
    list.push_back(fittingColumns(range(field("columnWidth", QStringLiteral("Spaltenbreite (mm)"), PropertyType::Number,
                                              [](const PropertyTarget &t) -> double & { return t.page->columnWidth; }),
                                        0, 5000)));
    list.push_back(fittingColumns(range(field("columnGap", QStringLiteral("Spaltenabstand (mm)"), PropertyType::Number,
                                              [](const PropertyTarget &t) -> double & { return t.page->columnGap; }),
                                        0, 5000)));
    // The page background uses the same fill styles and gradient captions as objects.
    list.push_back(choices(field("background", QStringLiteral("Hintergrund"), PropertyType::Choice,
                                 [](const PropertyTarget &t) -> FillStyle & { return t.page->background.style; }),
                           {QStringLiteral("Keiner"), QStringLiteral("Farbe"), QStringLiteral("Verlauf")}));
    list.push_back(field("backgroundColor", QStringLiteral("Hintergrundfarbe"), PropertyType::Color,
                         [](const PropertyTarget &t) -> QColor & { return t.page->background.color; }));
    list.push_back(field("backgroundEndColor", QStringLiteral("Hintergrund-Verlauf bis"), PropertyType::Color,
                         [](const PropertyTarget &t) -> QColor & { return t.page->background.endColor; }));
    list.push_back(choices(field("backgroundGradient", QStringLiteral("Hintergrund-Verlaufsart"), PropertyType::Choice,
                                 [](const PropertyTarget &t) -> GradientStyle & { return t.page->background.gradient; }),
                           GradientStyles));
    return list;
}

// The list does not depend on the dialog, so it takes no argument.
std::vector<Property> dialogProperties()
{
    std::vector<Property> list;
    list.push_back(nameProperty("dialogName", QStringLiteral("Name"), [](const PropertyTarget &t) -> QString & { return t.dialog->name; }));
    list.push_back(field("caption", QStringLiteral("Titel"), PropertyType::Text,
                         [](const PropertyTarget &t) -> QString & { return t.dialog->caption; }));
    // Dialog size is in pixels, from 50 to 3000 each way.
    list.push_back(range(make(
                             "dialogWidth", QStringLiteral("Breite (Pixel)"), PropertyType::Integer,
                             [](const PropertyTarget &t) { return t.dialog->size.width(); },
                             [](const PropertyTarget &t, const QVariant &v) { t.dialog->size.setWidth(v.toInt()); }),
                         50, 3000));
    list.push_back(range(make(
                             "dialogHeight", QStringLiteral("Höhe (Pixel)"), PropertyType::Integer,
                             [](const PropertyTarget &t) { return t.dialog->size.height(); },
                             [](const PropertyTarget &t, const QVariant &v) { t.dialog->size.setHeight(v.toInt()); }),
                         50, 3000));
    list.push_back(field("visible", QStringLiteral("Anzeigen"), PropertyType::Bool,
                         [](const PropertyTarget &t) -> bool & { return t.dialog->visible; }));
    return list;
}

std::vector<Property> controlProperties(const DialogControl &control)
{
    using K = DialogControl::Kind;
    std::vector<Property> list;
    list.push_back(nameProperty("name", QStringLiteral("Name"), [](const PropertyTarget &t) -> QString & { return t.control->name; }));
    // Labels, check boxes and buttons show their text as a caption.
    const bool caption = control.kind == K::Label || control.kind == K::CheckBox || control.kind == K::Button;
    // Date edits and combo boxes get no text property: a combo box's text follows from its items
    // and chosen index.
    if (control.kind != K::DateEdit && control.kind != K::ComboBox)
        list.push_back(field("text", caption ? QStringLiteral("Beschriftung") : QStringLiteral("Text"),
                             control.kind == K::Memo ? PropertyType::MultilineText : PropertyType::Text,
                             [](const PropertyTarget &t) -> QString & { return t.control->text; }));
    if (control.kind == K::CheckBox)
        list.push_back(field("checked", QStringLiteral("Angekreuzt"), PropertyType::Bool,
                             [](const PropertyTarget &t) -> bool & { return t.control->checked; }));
    if (control.kind == K::ComboBox) {
        // Items are edited as one line each. Splitting empty text gives one empty string, which is
        // turned into an empty list.
        list.push_back(make(
            "items", QStringLiteral("Einträge (einer pro Zeile)"), PropertyType::MultilineText,
            [](const PropertyTarget &t) { return t.control->items.join(u'\n'); },
            [](const PropertyTarget &t, const QVariant &v) {
                DialogControl &c = *t.control;
                c.items = v.toString().split(u'\n');
                if (c.items == QStringList{QString()})
                    c.items.clear();
                // A chosen index past the new list is reset to none, and the text follows.
                // Example: items "A", "B" with index 1 give text "B"; editing the items to just
                // "A" resets the index to -1 and empties the text.
                if (c.itemIndex >= c.items.size())
                    c.itemIndex = -1;
                c.text = c.itemIndex >= 0 ? c.items.at(c.itemIndex) : QString();
            }));
        list.push_back(range(make(
                                 "itemIndex", QStringLiteral("Gewählter Eintrag (Nr. ab 0, -1: keiner)"), PropertyType::Integer,
                                 [](const PropertyTarget &t) { return t.control->itemIndex; },
                                 [](const PropertyTarget &t, const QVariant &v) {
                                     DialogControl &c = *t.control;
                                     // Only the upper end is tested here, e.g. with 2 items index
                                     // 2 is refused; -1 selects nothing and clears the text.
                                     if (v.toInt() >= c.items.size())
                                         throw PropertyError(QStringLiteral("Die Auswahlliste hat nur %1 Einträge.").arg(c.items.size()));
                                     c.itemIndex = v.toInt();
                                     c.text = c.itemIndex >= 0 ? c.items.at(c.itemIndex) : QString();
                                 }),
                             -1, 100000));
    }
    // Shown with two-digit day and month but parsed with d.M.yyyy, so single digits are accepted
    // too.
    if (control.kind == K::DateEdit)
        list.push_back(make(
            "date", QStringLiteral("Datum (TT.MM.JJJJ)"), PropertyType::Text,
            [](const PropertyTarget &t) { return t.control->date.toString(QStringLiteral("dd.MM.yyyy")); },
            [](const PropertyTarget &t, const QVariant &v) {
                const QString text = v.toString().trimmed();
                const QDate date = QDate::fromString(text, QStringLiteral("d.M.yyyy"));
                // Empty text is allowed and stores the invalid QDate from the failed parse, which
                // clears the date.
                if (!text.isEmpty() && !date.isValid())
                    throw PropertyError(QStringLiteral("„%1“ ist kein Datum der Form TT.MM.JJJJ.").arg(text));
                t.control->date = date;
            }));
    // Buttons choose how they close the dialog: nothing, OK or cancel.
    if (control.kind == K::Button)
        list.push_back(choices(field("modalResult", QStringLiteral("Schliesst den Dialog mit"), PropertyType::Choice,
                                     [](const PropertyTarget &t) -> DialogControl::ModalResult & { return t.control->modalResult; }),
                               {QStringLiteral("nichts"), QStringLiteral("OK"), QStringLiteral("Abbrechen")}));
    // get and set are QRect member functions; left and top use move functions, so the size is
    // kept, and they may go negative, while width and height must be at least 1 pixel.
    const auto measure = [&list](const char *key, const QString &label, int (QRect::*get)() const, void (QRect::*set)(int), double minimum) {
        list.push_back(range(make(
                                 key, label, PropertyType::Integer, [get](const PropertyTarget &t) { return (t.control->geometry.*get)(); },
                                 [set](const PropertyTarget &t, const QVariant &v) { (t.control->geometry.*set)(v.toInt()); }),
                             minimum, 10000));
    };
    measure("left", QStringLiteral("Links (Pixel)"), &QRect::left, &QRect::moveLeft, -10000);
    measure("top", QStringLiteral("Oben (Pixel)"), &QRect::top, &QRect::moveTop, -10000);
    measure("width", QStringLiteral("Breite (Pixel)"), &QRect::width, &QRect::setWidth, 1);
    measure("height", QStringLiteral("Höhe (Pixel)"), &QRect::height, &QRect::setHeight, 1);
    list.push_back(field("visible", QStringLiteral("Sichtbar"), PropertyType::Bool,
                         [](const PropertyTarget &t) -> bool & { return t.control->visible; }));
    return list;
}

} // namespace

// The most specific pointer decides: control before dialog, object before band, and the page only
// when nothing else is set, so the page pointer must then be valid.
std::vector<Property> propertiesFor(const PropertyTarget &target)
{
    if (target.control)
        return controlProperties(*target.control);
    if (target.dialog)
        return dialogProperties();
    if (target.object)
        return objectProperties(*target.object);
    if (target.band)
        return bandProperties(*target.band);
    return pageProperties(*target.page);
}

// Names are dropped because they must be unique, so one value could never be set on several
// targets. A property stays only if every other target offers the same key with the same type; the
// kept getters and setters come from the first target and work on whichever target they are given.
// Example: a text and a shape share geometry, frame, fill, visibility and the before-print
// procedure, but not the text fields.
std::vector<Property> commonProperties(const std::vector<PropertyTarget> &targets)
{
    if (targets.empty())
        return {};
    std::vector<Property> common = propertiesFor(targets.front());
    std::erase_if(common, [](const Property &p) { return p.key == QLatin1String("name"); });
    for (size_t i = 1; i < targets.size(); ++i) {
        const std::vector<Property> own = propertiesFor(targets[i]);
        std::erase_if(common, [&own](const Property &p) {
            return std::none_of(own.begin(), own.end(), [&p](const Property &o) { return o.key == p.key && o.type == p.type; });
        });
    }
    return common;
}

// The captions for the barcode kind; the chosen name is stored as the object's symbology.
QStringList barcodeKinds()
{
    return {QStringLiteral("Code128"), QStringLiteral("Code39"), QStringLiteral("Code93"), QStringLiteral("EAN13"),
            QStringLiteral("EAN8"),    QStringLiteral("UPCA"),   QStringLiteral("UPCE"),   QStringLiteral("Interleaved2of5"),
            QStringLiteral("Codabar"), QStringLiteral("QRCode"), QStringLiteral("DataMatrix"), QStringLiteral("PDF417")};
}

} // namespace report::designer
