#pragma once
// The layout of a report: pages with bands, bands with objects. All measures are millimetres,
// object positions are relative to their band. Band kinds and object kinds carry the names report
// authors know ("MasterData", "GroupHeader", "Memo", ...), so that older layouts can be mapped onto them.

#include <QByteArray>
#include <QColor>
#include <QDate>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace report {

struct Font {
    QString family = QStringLiteral("Arial");
    double size = 10; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    QColor color = Qt::black;
    bool operator==(const Font &) const = default;
};

// Frame lines drawn around an object.
enum FrameLine { FrameLeft = 1, FrameTop = 2, FrameRight = 4, FrameBottom = 8, FrameAll = 15 };

struct Frame {
    int lines = 0;         // FrameLine bits
    double width = 0.2;    // mm
    QColor color = Qt::black;
    Qt::PenStyle style = Qt::SolidLine;
    bool operator==(const Frame &) const = default;
};

enum class FillStyle { None, Solid, Gradient };
enum class GradientStyle { Horizontal, Vertical, HorizCenter, VertCenter, Elliptic };

struct Fill {
    FillStyle style = FillStyle::None;
    QColor color = Qt::white;      // solid colour, or gradient start
    QColor endColor = Qt::black;   // gradient end
    GradientStyle gradient = GradientStyle::Horizontal;
    bool operator==(const Fill &) const = default;
};

// How a value is turned into text ("%2.2n", "dd.mm.yyyy"), as report authors write it.
struct DisplayFormat {
    enum class Kind { Text, Numeric, DateTime };
    Kind kind = Kind::Text;
    QString format;
    bool operator==(const DisplayFormat &) const = default;
};

enum class HAlign { Left, Center, Right, Justify };
enum class VAlign { Top, Center, Bottom };
// Whether a text or rich-text object grows with its content: to its own content, or like the tallest
// object of the band.
enum class StretchMode { None, ActualHeight, MaxHeight };

struct ReportObject {
    enum class Kind { Text, Picture, Line, Shape, Barcode, RichText, Subreport };
    explicit ReportObject(Kind k) : kind(k) {}
    virtual ~ReportObject() = default;

    const Kind kind;
    QString name;
    QRectF geometry; // left, top, width, height within the band
    bool visible = true;
    Frame frame;
    Fill fill;
    QString beforePrint; // script procedure run before the object is printed
};

struct TextObject : ReportObject {
    TextObject() : ReportObject(Kind::Text) {}
    QString text; // with [expression] parts
    Font font;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    int rotation = 0; // 0, 90, 180, 270
    bool wordWrap = true;
    bool allowExpressions = true;
    bool hideZeros = false;
    bool htmlTags = false; // read the text as simple HTML (HtmlText.h); inserted values stay literal
    StretchMode stretch = StretchMode::None;
    DisplayFormat format;
    double gapX = 0.5; // inner padding
    double gapY = 0.3;
};

struct PictureObject : ReportObject {
    PictureObject() : ReportObject(Kind::Picture) {}
    QString dataSet;   // binding name of the data source holding the picture ...
    QString dataField; // ... in this blob field
    QByteArray embedded; // a picture stored in the layout (used when no field is given)
    bool keepAspectRatio = true;
    bool center = true;
    bool stretch = true; // scale to the box; otherwise draw at 96 dpi
};

struct LineObject : ReportObject {
    // A line from the geometry's top-left corner to its bottom-right corner (width or height may be 0
    // or negative).
    LineObject() : ReportObject(Kind::Line) { frame.lines = 0; }
};

enum class ShapeKind { Rectangle, RoundRectangle, Ellipse };

struct ShapeObject : ReportObject {
    ShapeObject() : ReportObject(Kind::Shape) {}
    ShapeKind shape = ShapeKind::Rectangle;
    double cornerRadius = 2; // rounded rectangle
};

struct BarcodeObject : ReportObject {
    BarcodeObject() : ReportObject(Kind::Barcode) {}
    QString symbology = QStringLiteral("Code128");
    QString text; // with [expression] parts
    bool showText = true;
    int rotation = 0;
    QColor color = Qt::black;
};

struct RichTextObject : ReportObject {
    RichTextObject() : ReportObject(Kind::RichText) {}
    QString rtf;       // stored rich text with [expression] parts, used when no field is given
    QString dataSet;   // or the rich text of a blob field
    QString dataField;
    StretchMode stretch = StretchMode::None;
};

struct SubreportObject : ReportObject {
    SubreportObject() : ReportObject(Kind::Subreport) {}
    QString page; // name of the page whose bands are printed in place of this object
};

enum class BandKind {
    ReportTitle, PageHeader, ColumnHeader, Header, GroupHeader, MasterData, DetailData, SubdetailData,
    GroupFooter, Footer, ColumnFooter, PageFooter, ReportSummary, Child
};

struct Band {
    BandKind kind = BandKind::MasterData;
    QString name;
    double height = 10;
    bool visible = true;
    bool stretch = false;          // grows with stretching objects
    bool keepTogether = false;     // data bands and group headers: keep the block on one page
    bool startNewPage = false;
    bool printOnFirstPage = true;  // page header and footer
    bool printOnLastPage = true;
    bool reprintOnNewPage = false; // Header and GroupHeader: repeat at the top of each further page
    QString dataSet;               // data bands: binding name of their rows
    int rowCount = 1;              // data bands without data set: how often they print
    QString keyField;              // DetailData: field of its rows ...
    QString masterKeyField;        // ... that must equal this field of the master row
    bool printIfDetailEmpty = false;
    QString condition;             // GroupHeader: expression whose change starts a new group
    QString child;                 // name of a Child band printed right after this band
    bool printChildIfInvisible = false;
    QString beforePrint;
    QString outlineText;           // with [expression] parts: each printed band adds an outline entry
    std::vector<std::unique_ptr<ReportObject>> objects;

    bool isDataBand() const;
    int dataLevel() const; // 1 master, 2 detail, 3 subdetail, 0 otherwise
};

enum class PaperSize { A3, A4, A5, Letter, Legal, Custom };
enum class Orientation { Portrait, Landscape };

struct ReportPage {
    QString name;
    PaperSize paper = PaperSize::A4;
    Orientation orientation = Orientation::Portrait;
    QSizeF customSize{210, 297}; // used by PaperSize::Custom, portrait measures
    double marginLeft = 10, marginTop = 10, marginRight = 10, marginBottom = 10;
    Fill background; // the whole sheet, under everything printed on it
    // Data bands flow down the first column, then the next one; title, page header and footer and
    // summary span the whole width.
    int columns = 1;
    double columnWidth = 0; // 0: the content width shared evenly, less the gaps
    double columnGap = 0;
    std::vector<std::unique_ptr<Band>> bands; // top to bottom as designed

    QSizeF size() const; // with orientation applied
    double contentWidth() const; // between the left and right margin
    double columnWidthInUse() const;
    double columnLeft(int column) const; // from the left margin
    Band *band(const QString &name) const;
};

// A value handed to a query when it opens: ":NAME" in its SQL, with [expression] parts such as
// [frDBDataSetReportSQL1."FO_KEY"] read from the rows being printed at that moment.
struct QueryParameter {
    QString name;
    QString expression;
    bool operator==(const QueryParameter &) const = default;
};

// A database query of the layout's own, used by bands and objects under its name like a bound source.
struct ReportQuery {
    QString name;
    QString sql;
    std::vector<QueryParameter> parameters;
    bool operator==(const ReportQuery &) const = default;
};

// A control of a dialog page; measures are pixels within the form. One struct for all kinds: each
// kind uses the members named beside them.
struct DialogControl {
    enum class Kind { Label, Edit, Memo, CheckBox, ComboBox, DateEdit, Button };
    enum class ModalResult { None, Ok, Cancel };

    Kind kind = Kind::Label;
    QString name;
    QRect geometry;
    bool visible = true;
    QString text;       // Label, Edit and Memo: the text; CheckBox and Button: the caption; ComboBox: the chosen text
    bool checked = false;                    // CheckBox
    QStringList items;                       // ComboBox
    int itemIndex = -1;                      // ComboBox: index of the chosen item, -1 for none
    QDate date;                              // DateEdit
    ModalResult modalResult = ModalResult::None; // Button: closes the form with this result
    bool operator==(const DialogControl &) const = default;
};

// A form the report shows before it prepares its pages, to ask the user for values that its
// expressions and script then read (Edit1.Text, CheckBox1.Checked).
struct DialogPage {
    QString name;
    QString caption;
    QSize size{300, 200}; // pixels
    bool visible = true;
    std::vector<DialogControl> controls;

    DialogControl *control(const QString &name);
    bool operator==(const DialogPage &) const = default;
};

struct Report {
    QString name;
    QString scriptLanguage = QStringLiteral("PascalScript");
    QString script;
    std::vector<ReportQuery> queries;
    std::vector<std::unique_ptr<ReportPage>> pages;
    std::vector<DialogPage> dialogs; // shown in this order before the first page is prepared

    ReportPage *page(const QString &name) const;
    Band *band(const QString &name) const;
    ReportObject *object(const QString &name) const;
    const ReportQuery *query(const QString &name) const; // case ignored
    // A deep copy: preparation works on one so that report scripts may change objects.
    std::unique_ptr<Report> clone() const;
};

// A new layout as the designer starts it: A4 portrait, 10 mm margins, one empty page.
std::unique_ptr<Report> newReport();

} // namespace report
