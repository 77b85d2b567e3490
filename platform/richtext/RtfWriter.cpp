#include "platform/codec/Cp1252.h"
#include "platform/richtext/RtfWriter.h"

#include "platform/richtext/CodePage.h"
#include "platform/richtext/ImageResources.h"
#include "platform/richtext/RtfUnits.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <array>
#include <cstdint>
#include <utility>

namespace richtext {

namespace {

constexpr int kTextWidthTwips = 9638;   // 17 cm, the text width of an A4 page
constexpr int kListIndentTwips = 600;   // one list level: the layout's 40 pixels
constexpr int kHexLine = 128;

// What a cell shows of its table: the sides with a border and its padding in twips, each side
// from the cell's own format or, where it has none, from the table's.
struct CellLook {
    // top, left, bottom, right: the order of the keywords' last letters below
    std::array<bool, 4> borders {};
    std::array<int, 4> padding {};

    static CellLook of(const QTextTableFormat &table, const QTextTableCellFormat &cell)
    {
        static constexpr std::array<std::pair<int, int>, 4> sides {{
            {QTextFormat::TableCellTopBorder, QTextFormat::TableCellTopPadding},
            {QTextFormat::TableCellLeftBorder, QTextFormat::TableCellLeftPadding},
            {QTextFormat::TableCellBottomBorder, QTextFormat::TableCellBottomPadding},
            {QTextFormat::TableCellRightBorder, QTextFormat::TableCellRightPadding},
        }};
        CellLook look;
        for (std::size_t side = 0; side < sides.size(); ++side) {
            const auto [border, padding] = sides.at(side);
            look.borders.at(side) = (cell.hasProperty(border) ? cell.doubleProperty(border) : table.border()) > 0;
            look.padding.at(side) = pixelsToTwips(cell.hasProperty(padding) ? cell.doubleProperty(padding) : table.cellPadding());
        }
        return look;
    }
};

constexpr std::array<char, 4> kSideLetters {'t', 'l', 'b', 'r'};

// The character formatting as last written, so that only changes are written.
struct WrittenChar {
    int font = 0;
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    int vertical = 0; // 0 baseline, 1 superscript, 2 subscript
    int foreground = 0;
    int background = 0;
};

// The marker of a bullet in the older list paragraphs: a character of a symbol font.
struct BulletMarker {
    const char *font;
    int charset;
    char byte;
};

BulletMarker bulletMarker(QTextListFormat::Style style)
{
    switch (style) {
    case QTextListFormat::ListCircle: return {"Courier New", 0, 'o'};
    case QTextListFormat::ListSquare: return {"Wingdings", 2, '\xA7'};
    default: return {"Symbol", 2, '\xB7'};
    }
}

bool isBullet(QTextListFormat::Style style)
{
    return style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle
        || style == QTextListFormat::ListSquare;
}

const char *numberingWord(QTextListFormat::Style style)
{
    switch (style) {
    case QTextListFormat::ListLowerAlpha: return "\\pnlcltr";
    case QTextListFormat::ListUpperAlpha: return "\\pnucltr";
    case QTextListFormat::ListLowerRoman: return "\\pnlcrm";
    case QTextListFormat::ListUpperRoman: return "\\pnucrm";
    default: return "\\pndec";
    }
}

class Writer {
public:
    explicit Writer(const QTextDocument &document) : document_(document) {}
    QByteArray write();

private:
    void collectTables();
    int fontIndex(const QString &family, int charset = 0);
    int colorIndex(const QBrush &brush);
    QString familyOf(const QTextCharFormat &format) const;
    int halfPointsOf(const QTextCharFormat &format) const;
    WrittenChar describe(const QTextCharFormat &format);

    void writeHeader();
    void writeFrame(const QTextFrame *frame);
    void writeTable(const QTextTable *table);
    void writeRowDefinition(const QTextTable *table, int row, const QList<int> &rights);
    void writeBlock(const QTextBlock &block, bool inTable, const char *terminator);
    void writeParagraphFormat(const QTextBlock &block);
    void writeListParagraph(const QTextBlock &block, const QTextList *list);
    void writeFragment(const QTextFragment &fragment);
    void writeCharFormat(const QTextCharFormat &format);
    void writeText(QStringView text);
    void writeImage(const QTextImageFormat &format);
    void word(const char *name) { out_.append(name); }
    void word(const char *name, int value);

    const QTextDocument &document_;
    QByteArray out_;
    QStringList fonts_;
    QList<int> fontCharsets_;
    QHash<QString, int> fontIndex_;
    QList<QRgb> colors_;
    QHash<QRgb, int> colorIndex_;
    WrittenChar current_;
};

QByteArray Writer::write()
{
    out_.reserve(document_.characterCount() * 2 + 512);
    collectTables();
    writeHeader();
    writeFrame(document_.rootFrame());
    out_.append("}\r\n");
    return out_;
}

void Writer::word(const char *name, int value)
{
    out_.append(name);
    out_.append(QByteArray::number(value));
}

QString Writer::familyOf(const QTextCharFormat &format) const
{
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.first().isEmpty())
        return families.first();
    return document_.defaultFont().family();
}

int Writer::halfPointsOf(const QTextCharFormat &format) const
{
    double points = format.fontPointSize();
    if (points <= 0 && format.hasProperty(QTextFormat::FontPixelSize))
        points = format.intProperty(QTextFormat::FontPixelSize) * 0.75;
    if (points <= 0)
        points = document_.defaultFont().pointSizeF();
    if (points <= 0)
        points = 12;
    return qBound(2, qRound(points * 2), 3276);
}

int Writer::fontIndex(const QString &family, int charset)
{
    const auto found = fontIndex_.constFind(family);
    if (found != fontIndex_.constEnd())
        return *found;
    fonts_.append(family);
    fontCharsets_.append(charset);
    const int index = static_cast<int>(fonts_.size() - 1);
    fontIndex_.insert(family, index);
    return index;
}

int Writer::colorIndex(const QBrush &brush)
{
    if (brush.style() == Qt::NoBrush)
        return 0;
    const QRgb rgb = brush.color().rgb();
    const auto found = colorIndex_.constFind(rgb);
    if (found != colorIndex_.constEnd())
        return *found;
    colors_.append(rgb);
    const int index = static_cast<int>(colors_.size()); // entry 0 is the automatic colour
    colorIndex_.insert(rgb, index);
    return index;
}

// Fonts and colours are numbered before the body refers to them.
void Writer::collectTables()
{
    fontIndex(document_.defaultFont().family());
    for (QTextBlock block = document_.begin(); block.isValid(); block = block.next()) {
        describe(block.charFormat());
        for (auto it = block.begin(); !it.atEnd(); ++it)
            describe(it.fragment().charFormat());
        if (const QTextList *list = block.textList(); list && isBullet(list->format().style())) {
            const BulletMarker marker = bulletMarker(list->format().style());
            fontIndex(QString::fromLatin1(marker.font), marker.charset);
        }
    }
}

WrittenChar Writer::describe(const QTextCharFormat &format)
{
    WrittenChar c;
    c.font = fontIndex(familyOf(format));
    c.halfPoints = halfPointsOf(format);
    c.bold = format.fontWeight() >= QFont::DemiBold;
    c.italic = format.fontItalic();
    c.underline = format.fontUnderline();
    c.strike = format.fontStrikeOut();
    c.vertical = format.verticalAlignment() == QTextCharFormat::AlignSuperScript ? 1
               : format.verticalAlignment() == QTextCharFormat::AlignSubScript   ? 2
                                                                                : 0;
    c.foreground = format.hasProperty(QTextFormat::ForegroundBrush) ? colorIndex(format.foreground()) : 0;
    c.background = format.hasProperty(QTextFormat::BackgroundBrush) ? colorIndex(format.background()) : 0;
    return c;
}

void Writer::writeHeader()
{
    out_.append("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang2055{\\fonttbl");
    for (qsizetype i = 0; i < fonts_.size(); ++i) {
        word("{\\f", static_cast<int>(i));
        word("\\fnil\\fcharset", fontCharsets_.at(i));
        out_.append(' ');
        writeText(fonts_.at(i));
        out_.append(";}");
    }
    out_.append("}\r\n");
    if (!colors_.isEmpty()) {
        out_.append("{\\colortbl ;");
        for (QRgb rgb : std::as_const(colors_)) {
            word("\\red", qRed(rgb));
            word("\\green", qGreen(rgb));
            word("\\blue", qBlue(rgb));
            out_.append(';');
        }
        out_.append("}\r\n");
    }
    out_.append("\\viewkind4\\uc1\r\n");
}

void Writer::writeFrame(const QTextFrame *frame)
{
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        if (const QTextFrame *child = it.currentFrame()) {
            if (const auto *table = qobject_cast<const QTextTable *>(child))
                writeTable(table);
            else
                writeFrame(child);
        } else {
            writeBlock(it.currentBlock(), false, "\\par");
        }
    }
}

void Writer::writeTable(const QTextTable *table)
{
    const QTextTableFormat format = table->format();
    const QList<QTextLength> constraints = format.columnWidthConstraints();
    const int columns = table->columns();
    QList<int> rights;
    int right = 0;
    for (int column = 0; column < columns; ++column) {
        const QTextLength length = column < constraints.size() ? constraints.at(column) : QTextLength();
        int width = kTextWidthTwips / columns;
        if (length.type() == QTextLength::FixedLength)
            width = pixelsToTwips(length.rawValue());
        else if (length.type() == QTextLength::PercentageLength)
            width = qRound(kTextWidthTwips * length.rawValue() / 100.0);
        right += qMax(width, 1);
        rights.append(right);
    }

    for (int row = 0; row < table->rows(); ++row) {
        writeRowDefinition(table, row, rights);
        for (int column = 0; column < columns;) {
            const QTextTableCell cell = table->cellAt(row, column);
            const int span = cell.row() == row ? qMax(1, cell.columnSpan()) : 1;
            QList<QTextBlock> blocks;
            if (cell.row() == row) { // a cell spanning rows shows its text in its first row
                for (QTextBlock block = cell.firstCursorPosition().block();
                     block.isValid() && block.position() <= cell.lastPosition(); block = block.next())
                    blocks.append(block);
            }
            if (blocks.isEmpty())
                out_.append("\\pard\\intbl\\cell ");
            for (qsizetype i = 0; i < blocks.size(); ++i)
                writeBlock(blocks.at(i), true, i + 1 == blocks.size() ? "\\cell" : "\\par");
            column += span;
        }
        out_.append("\\row\r\n");
    }
}

// \trgaph carries the row's left and right padding, \trpadd what else its first cell has, and
// each cell's \clpad only what differs from that, so that a plain table stays short.
void Writer::writeRowDefinition(const QTextTable *table, int row, const QList<int> &rights)
{
    const QTextTableFormat format = table->format();
    const int columns = table->columns();
    const CellLook first = CellLook::of(format, table->cellAt(row, 0).format().toTableCellFormat());
    const auto [top, left, bottom, right] = first.padding;
    word("\\trowd\\trgaph", left);
    if (top)
        out_.append("\\trpaddt" + QByteArray::number(top) + "\\trpaddft3");
    if (right != left)
        out_.append("\\trpaddr" + QByteArray::number(right) + "\\trpaddfr3");
    if (bottom)
        out_.append("\\trpaddb" + QByteArray::number(bottom) + "\\trpaddfb3");
    for (int column = 0; column < columns;) {
        const QTextTableCell cell = table->cellAt(row, column);
        const int span = cell.row() == row ? qMax(1, cell.columnSpan()) : 1;
        const CellLook look = CellLook::of(format, cell.format().toTableCellFormat());
        for (std::size_t side = 0; side < kSideLetters.size(); ++side) {
            if (look.borders.at(side))
                out_.append(QByteArray("\\clbrdr") + kSideLetters.at(side) + "\\brdrs\\brdrw10");
        }
        for (std::size_t side = 0; side < kSideLetters.size(); ++side) {
            if (look.padding.at(side) != first.padding.at(side))
                out_.append(QByteArray("\\clpad") + kSideLetters.at(side) + QByteArray::number(look.padding.at(side))
                            + "\\clpadf" + kSideLetters.at(side) + '3');
        }
        column = qMin(columns, column + span);
        word("\\cellx", rights.at(column - 1));
    }
    out_.append("\r\n");
}

void Writer::writeBlock(const QTextBlock &block, bool inTable, const char *terminator)
{
    out_.append("\\pard");
    if (inTable)
        out_.append("\\intbl");
    writeParagraphFormat(block);
    if (const QTextList *list = block.textList())
        writeListParagraph(block, list);
    if (!out_.endsWith('}'))
        out_.append(' '); // ends the last control word before the text
    if (block.length() <= 1)
        writeCharFormat(block.charFormat()); // an empty line keeps its height
    for (auto it = block.begin(); !it.atEnd(); ++it)
        writeFragment(it.fragment());
    out_.append(terminator);
    out_.append("\r\n");
}

void Writer::writeParagraphFormat(const QTextBlock &block)
{
    const QTextBlockFormat format = block.blockFormat();
    const Qt::Alignment alignment = format.alignment(); // AlignRight is AlignTrailing
    if (alignment & Qt::AlignHCenter)
        out_.append("\\qc");
    else if (alignment & Qt::AlignRight)
        out_.append("\\qr");
    else if (alignment & Qt::AlignJustify)
        out_.append("\\qj");

    if (!block.textList()) {
        const int left = pixelsToTwips(format.leftMargin()) + format.indent() * kListIndentTwips;
        if (left)
            word("\\li", left);
        if (const int first = pixelsToTwips(format.textIndent()))
            word("\\fi", first);
    }
    if (const int right = pixelsToTwips(format.rightMargin()))
        word("\\ri", right);
    if (const int before = pixelsToTwips(format.topMargin()))
        word("\\sb", before);
    if (const int after = pixelsToTwips(format.bottomMargin()))
        word("\\sa", after);
    switch (format.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        word("\\sl", qRound(format.lineHeight() * 240 / 100));
        out_.append("\\slmult1");
        break;
    case QTextBlockFormat::FixedHeight:
        word("\\sl", -pixelsToTwips(format.lineHeight()));
        out_.append("\\slmult0");
        break;
    case QTextBlockFormat::MinimumHeight:
        word("\\sl", pixelsToTwips(format.lineHeight()));
        out_.append("\\slmult0");
        break;
    default:
        break;
    }
}

void Writer::writeListParagraph(const QTextBlock &block, const QTextList *list)
{
    const QTextListFormat format = list->format();
    const int level = qBound(0, format.indent() - 1, 8);
    if (level > 0)
        word("\\ilvl", level);
    word("\\fi", -kListIndentTwips / 2);
    word("\\li", kListIndentTwips * (level + 1));
    if (isBullet(format.style())) {
        const BulletMarker marker = bulletMarker(format.style());
        const int font = fontIndex(QString::fromLatin1(marker.font), marker.charset);
        const QByteArray markerText = marker.byte == 'o' ? QByteArray("o") : "\\'" + QByteArray(1, marker.byte).toHex();
        word("{\\pntext\\f", font);
        out_.append(' ' + markerText + "\\tab}");
        word("{\\*\\pn\\pnlvlblt\\pnf", font);
        out_.append("\\pnindent0{\\pntxtb " + markerText + "}}");
    } else {
        out_.append("{\\pntext\\f0 ");
        writeText(list->itemText(block));
        out_.append("\\tab}{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0\\pnstart1");
        out_.append(numberingWord(format.style()));
        out_.append("{\\pntxta.}}");
    }
    // The marker was written in its own group; the text that follows starts from the same
    // character formatting as before.
}

void Writer::writeFragment(const QTextFragment &fragment)
{
    const QTextCharFormat format = fragment.charFormat();
    if (format.isImageFormat()) {
        for (int i = 0; i < fragment.length(); ++i)
            writeImage(format.toImageFormat());
        return;
    }
    const QString href = format.isAnchor() ? format.anchorHref() : QString();
    if (href.isEmpty()) {
        writeCharFormat(format);
        writeText(fragment.text());
        return;
    }
    // A link is a field; its formatting lives inside the field's groups and ends with them.
    const WrittenChar outside = current_;
    out_.append("{\\field{\\*\\fldinst{HYPERLINK \"");
    QString quoted = href;
    quoted.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    writeText(quoted);
    out_.append("\"}}{\\fldrslt{");
    writeCharFormat(format);
    writeText(fragment.text());
    out_.append("}}}");
    current_ = outside;
}

void Writer::writeCharFormat(const QTextCharFormat &format)
{
    const WrittenChar want = describe(format);
    const qsizetype before = out_.size();
    if (want.font != current_.font)
        word("\\f", want.font);
    if (want.halfPoints != current_.halfPoints)
        word("\\fs", want.halfPoints);
    if (want.bold != current_.bold)
        out_.append(want.bold ? "\\b" : "\\b0");
    if (want.italic != current_.italic)
        out_.append(want.italic ? "\\i" : "\\i0");
    if (want.underline != current_.underline)
        out_.append(want.underline ? "\\ul" : "\\ulnone");
    if (want.strike != current_.strike)
        out_.append(want.strike ? "\\strike" : "\\strike0");
    if (want.vertical != current_.vertical)
        out_.append(want.vertical == 1 ? "\\super" : want.vertical == 2 ? "\\sub" : "\\nosupersub");
    if (want.foreground != current_.foreground)
        word("\\cf", want.foreground);
    if (want.background != current_.background)
        word("\\highlight", want.background);
    if (out_.size() != before)
        out_.append(' ');
    current_ = want;
}

void Writer::writeText(QStringView text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        switch (u) {
        case u'\\': out_.append("\\\\"); continue;
        case u'{': out_.append("\\{"); continue;
        case u'}': out_.append("\\}"); continue;
        case u'\t': out_.append("\\tab "); continue;
        case 0x2028: out_.append("\\line "); continue;
        case 0x00A0: out_.append("\\~"); continue;
        case 0x00AD: out_.append("\\-"); continue;
        case 0x2011: out_.append("\\_"); continue;
        case 0xFFFC: continue; // an object without a picture format has nothing to show
        default: break;
        }
        if (u < 0x20)
            continue;
        if (u < 0x80) {
            out_.append(static_cast<char>(u));
        } else if (const auto byte = ::cp1252::byteFor(u)) {
            static const char hex[] = "0123456789abcdef";
            const auto b = static_cast<unsigned char>(*byte);
            const char escape[4] = {'\\', '\'', hex[b >> 4], hex[b & 15]};
            out_.append(escape, 4);
        } else {
            word("\\u", static_cast<int16_t>(u));
            out_.append('?');
        }
    }
}

void Writer::writeImage(const QTextImageFormat &format)
{
    const QUrl name(format.name());
    QByteArray bytes = document_.resource(kEncodedImageResource, encodedImageName(format.name())).toByteArray();
    const bool png = bytes.startsWith("\x89PNG");
    const bool jpeg = bytes.startsWith("\xFF\xD8");
    QSize pixels;
    if (png || jpeg) {
        QBuffer buffer(&bytes);
        pixels = QImageReader(&buffer).size();
    } else {
        const QVariant resource = document_.resource(QTextDocument::ImageResource, name);
        QImage image;
        if (resource.userType() == QMetaType::QImage)
            image = resource.value<QImage>();
        else if (resource.userType() == QMetaType::QPixmap)
            image = resource.value<QPixmap>().toImage();
        else if (resource.userType() == QMetaType::QByteArray)
            image.loadFromData(resource.toByteArray());
        if (image.isNull())
            return; // a picture that cannot be found cannot be written
        bytes.clear();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        pixels = image.size();
    }
    if (!pixels.isValid() || pixels.isEmpty())
        return;

    double width = format.width();
    double height = format.height();
    if (width <= 0 && height <= 0) {
        width = pixels.width();
        height = pixels.height();
    } else if (width <= 0) {
        width = height * pixels.width() / pixels.height();
    } else if (height <= 0) {
        height = width * pixels.height() / pixels.width();
    }
    out_.append(jpeg ? "{\\pict\\jpegblip" : "{\\pict\\pngblip");
    word("\\picw", pixels.width());
    word("\\pich", pixels.height());
    word("\\picwgoal", pixelsToTwips(width));
    word("\\pichgoal", pixelsToTwips(height));
    out_.append("\r\n");
    const QByteArray hex = bytes.toHex();
    for (qsizetype i = 0; i < hex.size(); i += kHexLine) {
        out_.append(hex.constData() + i, qMin<qsizetype>(kHexLine, hex.size() - i));
        out_.append("\r\n");
    }
    out_.append('}');
}

} // namespace

QByteArray writeRtf(const QTextDocument &document)
{
    return Writer(document).write();
}

} // namespace richtext
