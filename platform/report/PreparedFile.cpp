/*
 * Writes a PreparedReport to bytes and reads it back for the preview file. Writer first numbers
 * every look, picture, bar code and rich text the items point to, in the order first met. It then
 * writes those tables and then the pages, whose items hold table numbers instead of pointers.
 * Reader reads the same fields in the same order and fills its tables before the pages, so each
 * item's numbers can be checked and resolved at once. Every count, number, enum value and
 * reference is range-checked, and a failure throws ReportError through corrupt(); the public
 * functions at the end add file handling around this.
 */
#include "platform/report/PreparedFile.h"

#include "platform/report/ReportError.h"
#include "platform/report/TextMetrics.h"
#include "platform/richtext/ImageResources.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPixmap>
#include <QSaveFile>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <cmath>
#include <unordered_map>

namespace report {
namespace {

// The first four bytes of every file; Reader rejects anything else before it looks at the version.
constexpr char Magic[4] = {'S', 'T', 'F', 'V'};
// Both sides set this stream version, so the binary layout of doubles, strings and byte arrays
// stays the same whichever Qt runs the code.
constexpr QDataStream::Version StreamVersion = QDataStream::Qt_6_4;

// Bounds far beyond any real report; they keep a damaged file from asking for absurd sizes.
constexpr double MaxCoordinate = 1e6; // mm on a page, units of a bar code symbol, pixels of a rich text
constexpr double MaxPageSide = 10000; // mm
constexpr double MaxFontSize = 10000; // points
constexpr double MaxCaptionHeight = 1000;
// Pictures may unpack to far more than they take in the file, but not without end: all of them
// together get what one picture may take in Qt's image reader, and 256 bytes for each byte of the
// file on top (photos take about ten).
constexpr qint64 PictureBudgetBase = qint64(256) << 20;
// Example: a 2 MiB file gives 256 MiB + 512 MiB = 768 MiB for all its pictures, and picture()
// takes width × height × 4 bytes of that for each one it decodes.
constexpr qint64 PictureBudgetPerFileByte = 256;

// Smallest number of bytes an entry of each table takes in the file: a count that would need more
// bytes than are left is a lie, found before anything is allocated for it.
constexpr int MinLookBytes = 4 + 8 + 4 + 9 + 1 + 1 + 4 + 1 + 8 + 8 + 4 + 8 + 9 + 1 + 1 + 9 + 9 + 1 + 1 + 8 + 3 + 9;
// In these sums each 9 is a colour (a bool and a quint64) and each 8 a double. Each 4 is a qint32,
// a count or the length prefix of a string or byte array, and each 1 a bool or enum byte. A
// picture is its encoding byte plus the length of its bytes.
constexpr int MinPictureBytes = 1 + 4;
constexpr int MinPathElementBytes = 1 + 8 + 8;
constexpr int MinCaptionBytes = 8 + 8 + 8 + 4;
constexpr int MinBarcodeBytes = 8 + 8 + 1 + 4 + 4;
constexpr int MinDocumentPictureBytes = 4 + MinPictureBytes;
constexpr int MinDocumentBytes = 8 + 8 + 4 + 4;
constexpr int MinItemBytes = 1 + 4 * 8 + 4 + 4 + 4 + 8 + 4;
constexpr int MinRunBytes = 4 + 4 + 4 + 8 + 4 + 9 + 1;
constexpr int MinFillBytes = 1 + 9 + 9 + 1;
constexpr int MinPageBytes = 8 + 8 + MinFillBytes + 4;
constexpr int MinOutlineEntryBytes = 4 + 4 + 8 + 4;
// Outline entries nest through recursion in Reader::outline; this caps how deep a file can make
// that go.
constexpr int MaxOutlineDepth = 100;

// Stored as one byte before each picture's bytes; Reader checks that the bytes really start with
// the matching signature.
enum class Encoding : quint8 { Png, Jpeg };

// Only the leading bytes of the standard JPEG and PNG signatures are tested, both to keep a
// picture's original file and to check what the file claims.
bool isJpeg(const QByteArray &bytes) { return bytes.startsWith("\xFF\xD8\xFF"); }
bool isPng(const QByteArray &bytes) { return bytes.startsWith("\x89PNG\r\n\x1A\n"); }

// Encodes an image as PNG in memory; every caller passes a non-null image.
QByteArray pngOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The names of the pictures a rich text shows, each once.
QStringList pictureNames(const QTextDocument &document)
{
    QStringList names;
    // Names come out in the order they first appear in the text.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat() && !names.contains(format.toImageFormat().name()))
                names << format.toImageFormat().name();
        }
    return names;
}

// Shared parts numbered in the order first met; -1 stands for none.
template <class T>
class Numbering {
public:
    // Null and already numbered parts are ignored, so each distinct pointer gets one id: the size
    // of parts_ when it was first added, that is 0, 1, 2 … in the order met.
    void add(const T *part)
    {
        if (part && ids_.emplace(part, qint32(parts_.size())).second)
            parts_.push_back(part);
    }
    // Null or a part never added gives -1, which the file uses for no part.
    qint32 id(const T *part) const
    {
        const auto it = ids_.find(part);
        return it == ids_.end() ? -1 : it->second;
    }
    const std::vector<const T *> &parts() const { return parts_; }

private:
    std::unordered_map<const T *, qint32> ids_;
    std::vector<const T *> parts_;
};

// A Writer keeps its numbering across the whole write, so each instance serves one report.
class Writer {
public:
    explicit Writer(QDataStream &out) : out_(out) {}

    void write(const PreparedReport &report)
    {
        // Numbering comes first because the tables written next must be complete before any item
        // refers to them by id.
        for (const auto &page : report.pages)
            for (const auto &item : page.items)
                number(item);
        out_.writeRawData(Magic, sizeof Magic);
        out_ << quint32(PreparedFileVersion);
        // Each table is a count followed by its entries in numbering order, so an entry's position
        // is its id; Reader rebuilds this by appending in the same order.
        out_ << quint32(looks_.parts().size());
        for (const ItemLook *look : looks_.parts())
            write(*look);
        out_ << quint32(images_.parts().size());
        for (const QImage *image : images_.parts())
            writePicture(*image, jpegs_[image]);
        out_ << quint32(barcodes_.parts().size());
        for (const BarcodeSymbol *symbol : barcodes_.parts())
            write(*symbol);
        out_ << quint32(documents_.parts().size());
        for (const QTextDocument *document : documents_.parts())
            write(*document);
        out_ << quint32(report.pages.size());
        for (const auto &page : report.pages) {
            out_ << page.size.width() << page.size.height();
            write(page.background);
            out_ << quint32(page.items.size());
            for (const auto &item : page.items)
                write(item);
        }
        // The outline goes after the pages because Reader checks each entry's page against the
        // page count it has already read.
        write(report.outline);
    }

private:
    void number(const PreparedItem &item)
    {
        looks_.add(item.look.get());
        // A missing or null picture is not numbered, so its item is written with part -1, the one
        // case Reader accepts without a part.
        if (item.kind == ItemKind::Picture && item.image && !item.image->isNull()) {
            images_.add(item.image.get());
            // Keeping the original JPEG bytes for each image lets writePicture store them
            // unchanged instead of re-encoding them as PNG.
            if (item.jpeg)
                jpegs_[item.image.get()] = item.jpeg.get();
        }
        if (item.kind == ItemKind::Barcode)
            barcodes_.add(item.barcode.get());
        if (item.kind == ItemKind::RichText)
            documents_.add(item.document.get());
    }

    // The validity flag comes first, so an invalid colour reads back as invalid rather than as
    // whatever rgba64() gives for it.
    void write(const QColor &color) { out_ << color.isValid() << quint64(color.rgba64()); }

    void write(const Fill &fill)
    {
        out_ << quint8(fill.style);
        write(fill.color);
        write(fill.endColor);
        out_ << quint8(fill.gradient);
    }

    void write(const Font &f)
    {
        out_ << f.family << f.size << f.bold << f.italic << f.underline << f.strikeOut;
        write(f.color);
    }

    void write(const std::vector<OutlineEntry> &entries)
    {
        out_ << quint32(entries.size());
        for (const auto &e : entries) {
            // Children follow their parent directly, depth first, each list with its own count;
            // Reader::outline recurses the same way.
            out_ << e.title << qint32(e.page) << e.y;
            write(e.children);
        }
    }

    // Every field of ItemLook in turn; a new field needs a new format version.
    void write(const ItemLook &look)
    {
        write(look.font);
        out_ << quint8(look.hAlign) << quint8(look.vAlign) << qint32(look.rotation) << look.wordWrap << look.gapX
             << look.gapY;
        out_ << qint32(look.frame.lines) << look.frame.width;
        write(look.frame.color);
        out_ << quint8(look.frame.style);
        write(look.fill);
        out_ << quint8(look.shape) << look.cornerRadius << look.keepAspectRatio
             << look.center << look.stretch;
        write(look.color);
    }

    void writePicture(const QImage &image, const QByteArray *jpeg)
    {
        if (jpeg)
            out_ << quint8(Encoding::Jpeg) << *jpeg;
        else
            out_ << quint8(Encoding::Png) << pngOf(image);
    }

    void write(const BarcodeSymbol &symbol)
    {
        out_ << symbol.size.width() << symbol.size.height();
        // The fill rule is one byte, 1 for winding and 0 for odd-even. Each element follows as its
        // type and point, curve data included, and Reader folds those back into cubicTo calls.
        out_ << quint8(symbol.bars.fillRule() == Qt::WindingFill) << quint32(symbol.bars.elementCount());
        for (int i = 0; i < symbol.bars.elementCount(); ++i) {
            const QPainterPath::Element e = symbol.bars.elementAt(i);
            out_ << quint8(e.type) << e.x << e.y;
        }
        out_ << quint32(symbol.captions.size());
        for (const auto &c : symbol.captions)
            out_ << c.baseline.x() << c.baseline.y() << c.height << c.text;
    }

    void write(const QTextDocument &document)
    {
        // Margin, width and HTML come first, then the pictures, because the HTML names them but
        // does not contain them.
        out_ << document.documentMargin() << document.textWidth() << document.toHtml();
        // A picture goes as the file it was read from when that is a PNG or JPEG; otherwise as a PNG.
        std::vector<std::pair<QString, QByteArray>> pictures;
        for (const QString &name : pictureNames(document)) {
            // The encoded-image resource holds a picture's file bytes under a derived name. When
            // those bytes are neither PNG nor JPEG, the decoded image resource is re-encoded,
            // taken as a QPixmap or a QImage, whichever the resource holds.
            QByteArray bytes = document.resource(richtext::kEncodedImageResource, richtext::encodedImageName(name))
                                   .toByteArray();
            if (!isPng(bytes) && !isJpeg(bytes)) {
                const QVariant resource = document.resource(QTextDocument::ImageResource, QUrl(name));
                const QImage image = resource.userType() == QMetaType::QPixmap ? resource.value<QPixmap>().toImage()
                                                                               : resource.value<QImage>();
                bytes = image.isNull() ? QByteArray() : pngOf(image);
            }
            // A name without a usable picture is left out, and Reader then shows it blank.
            if (!bytes.isEmpty())
                pictures.emplace_back(name, bytes);
        }
        out_ << quint32(pictures.size());
        for (const auto &[name, bytes] : pictures)
            out_ << name << quint8(isJpeg(bytes) ? Encoding::Jpeg : Encoding::Png) << bytes;
    }

    void write(const PreparedItem &item)
    {
        // Only pictures, bar codes and rich texts carry a part; every other kind writes -1, which
        // Reader requires for it.
        qint32 part = -1;
        switch (item.kind) {
        case ItemKind::Picture: part = images_.id(item.image.get()); break;
        case ItemKind::Barcode: part = barcodes_.id(item.barcode.get()); break;
        case ItemKind::RichText: part = documents_.id(item.document.get()); break;
        default: break;
        }
        out_ << quint8(item.kind) << item.rect.x() << item.rect.y() << item.rect.width() << item.rect.height()
             << item.text << looks_.id(item.look.get()) << part << item.documentTop;
        // An item without runs writes a count of 0, which Reader turns back into a null runs
        // pointer.
        const std::vector<StyledRun> noRuns;
        const auto &runs = item.runs ? *item.runs : noRuns;
        out_ << quint32(runs.size());
        for (const StyledRun &run : runs) {
            out_ << qint32(run.start) << qint32(run.length);
            write(run.font);
            out_ << quint8(run.script);
        }
    }

    QDataStream &out_;
    Numbering<ItemLook> looks_;
    Numbering<QImage> images_;
    std::unordered_map<const QImage *, const QByteArray *> jpegs_;
    Numbering<BarcodeSymbol> barcodes_;
    Numbering<QTextDocument> documents_;
};

// Works on one byte array; the tables and the picture budget belong to that single read.
class Reader {
public:
    explicit Reader(const QByteArray &bytes)
        : in_(bytes), pictureBudget_(PictureBudgetBase + PictureBudgetPerFileByte * bytes.size())
    {
        // This must match the writer's stream version, or doubles and strings would be read in
        // another layout.
        in_.setVersion(StreamVersion);
    }

    PreparedReport read()
    {
        char magic[sizeof Magic];
        // A short read or a wrong magic is reported as a file of another kind, not as damage.
        if (in_.readRawData(magic, sizeof magic) != sizeof magic || !std::equal(magic, magic + sizeof magic, Magic))
            throw ReportError(QStringLiteral("Die Datei ist keine Stufarium-Vorschau."));
        const quint32 version = get<quint32>();
        // Newer formats are refused with both versions named, while 0 lies below any version this
        // code writes and counts as damage.
        if (version > quint32(PreparedFileVersion))
            throw ReportError(QStringLiteral("Die Datei stammt aus einer neueren Version von Stufarium (Format %1); "
                                             "diese Version liest Format %2.")
                                  .arg(version)
                                  .arg(PreparedFileVersion));
        if (version == 0)
            corrupt();

        // Tables are read in the writer's order and before the pages, since items resolve their
        // ids through them.
        for (quint32 n = count(MinLookBytes); n > 0; --n)
            looks_.push_back(std::make_shared<const ItemLook>(look()));
        for (quint32 n = count(MinPictureBytes); n > 0; --n)
            images_.push_back(picture());
        for (quint32 n = count(MinBarcodeBytes); n > 0; --n)
            barcodes_.push_back(barcode());
        for (quint32 n = count(MinDocumentBytes); n > 0; --n)
            documents_.push_back(document());

        PreparedReport report;
        for (quint32 n = count(MinPageBytes); n > 0; --n) {
            PreparedPage page;
            const double width = number(0, MaxPageSide), height = number(0, MaxPageSide);
            // number() lets 0 through, but a page must have a positive width and height.
            if (width <= 0 || height <= 0)
                corrupt();
            page.size = QSizeF(width, height);
            page.background = fill();
            const quint32 items = count(MinItemBytes);
            // The reserve is bounded because count() has already checked that this many items
            // could fit in the bytes left.
            page.items.reserve(items);
            for (quint32 i = 0; i < items; ++i)
                page.items.push_back(item());
            report.pages.push_back(std::move(page));
        }
        report.outline = outline(int(report.pages.size()), 0);
        // Bytes left over after the outline also count as damage.
        if (!in_.atEnd())
            corrupt();
        return report;
    }

private:
    // A decoded image, plus the file bytes for a JPEG so that saving again can store them
    // unchanged.
    struct Picture {
        std::shared_ptr<const QImage> image;
        std::shared_ptr<const QByteArray> jpeg;
    };

    [[noreturn]] static void corrupt() { throw ReportError(QStringLiteral("Die Datei ist unvollständig oder beschädigt.")); }

    // Reading past the end or bad data sets the stream status, and this throws at once, so no
    // half-read value is ever returned.
    template <class T> T get()
    {
        T value{};
        in_ >> value;
        if (in_.status() != QDataStream::Ok)
            corrupt();
        return value;
    }

    // Bytes still unread in the buffer that in_ reads from.
    qint64 left() const { return in_.device()->bytesAvailable(); }

    quint32 count(int minBytesEach)
    {
        const quint32 n = get<quint32>();
        // Example: MinLookBytes is 111, so a count of 1000 looks needs at least 111,000 bytes
        // left. The product is taken in qint64, so a count near 2^32 cannot wrap.
        if (qint64(n) * minBytesEach > left())
            corrupt();
        return n;
    }

    double number(double min, double max)
    {
        const double v = get<double>();
        // NaN and infinity fail isfinite, so they are rejected along with values outside [min,
        // max].
        if (!std::isfinite(v) || v < min || v > max)
            corrupt();
        return v;
    }
    double coordinate() { return number(-MaxCoordinate, MaxCoordinate); }

    // Accepts 0 through last, which requires the enum to number its values from 0 up to last
    // without gaps.
    template <class E> E choice(E last)
    {
        const quint8 v = get<quint8>();
        if (v > quint8(last))
            corrupt();
        return E(v);
    }

    // Returns a reference into parts that holds only while that vector is not appended to; item()
    // copies it into the item at once.
    template <class T> const std::shared_ptr<const T> &part(const std::vector<std::shared_ptr<const T>> &parts)
    {
        const qint32 id = get<qint32>();
        if (id < 0 || id >= qint32(parts.size()))
            corrupt();
        return parts[size_t(id)];
    }

    QColor color()
    {
        const bool valid = get<bool>();
        const quint64 rgba = get<quint64>();
        // Both fields are read even for an invalid colour, which keeps the stream aligned with the
        // nine bytes the writer put there.
        return valid ? QColor::fromRgba64(QRgba64::fromRgba64(rgba)) : QColor();
    }

    Fill fill()
    {
        Fill f;
        f.style = choice(FillStyle::Gradient);
        f.color = color();
        f.endColor = color();
        f.gradient = choice(GradientStyle::Elliptic);
        return f;
    }

    Font font()
    {
        Font f;
        f.family = get<QString>();
        f.size = number(0, MaxFontSize);
        f.bold = get<bool>();
        f.italic = get<bool>();
        f.underline = get<bool>();
        f.strikeOut = get<bool>();
        f.color = color();
        return f;
    }

    std::vector<OutlineEntry> outline(int pageCount, int depth)
    {
        if (depth > MaxOutlineDepth)
            corrupt();
        // The vector is sized only after count() has checked its length against the bytes left.
        std::vector<OutlineEntry> entries(count(MinOutlineEntryBytes));
        for (OutlineEntry &e : entries) {
            e.title = get<QString>();
            e.page = get<qint32>();
            // Page numbers are indexes from 0 into the pages just read.
            if (e.page < 0 || e.page >= pageCount)
                corrupt();
            e.y = coordinate();
            e.children = outline(pageCount, depth + 1);
        }
        return entries;
    }

    // The styles of a text with HTML tags: runs within the text, in order.
    std::shared_ptr<const std::vector<StyledRun>> runs(const QString &text)
    {
        // A count of zero gives nullptr, matching an item that had no runs when it was written.
        const quint32 n = count(MinRunBytes);
        if (n == 0)
            return nullptr;
        auto runs = std::make_shared<std::vector<StyledRun>>(n);
        qint64 end = 0;
        for (StyledRun &run : *runs) {
            run.start = get<qint32>();
            run.length = get<qint32>();
            // Runs must lie within the text, in increasing order and without overlap. With a text
            // of 6 characters, a run at 2 of length 3 ends at 5, so a next run starting at 4, or
            // one ending past 6, is damage. The sums use qint64, so large qint32 values cannot
            // overflow.
            if (run.start < end || run.length < 0 || qint64(run.start) + run.length > text.size())
                corrupt();
            end = qint64(run.start) + run.length;
            run.font = font();
            run.script = choice(TextScript::Super);
        }
        return runs;
    }

    ItemLook look()
    {
        // Each field is read in the order in which Writer::write(const ItemLook &) writes it.
        ItemLook l;
        l.font = font();
        l.hAlign = choice(HAlign::Justify);
        l.vAlign = choice(VAlign::Bottom);
        l.rotation = get<qint32>();
        l.wordWrap = get<bool>();
        l.gapX = coordinate();
        l.gapY = coordinate();
        l.frame.lines = get<qint32>();
        // Frame lines are a bit set, and any bit outside FrameAll is rejected.
        if (l.frame.lines & ~FrameAll)
            corrupt();
        l.frame.width = coordinate();
        l.frame.color = color();
        l.frame.style = choice(Qt::DashDotDotLine);
        l.fill = fill();
        l.shape = choice(ShapeKind::Ellipse);
        l.cornerRadius = coordinate();
        l.keepAspectRatio = get<bool>();
        l.center = get<bool>();
        l.stretch = get<bool>();
        l.color = color();
        return l;
    }

    // A picture as the file holds it, decoded only when its size fits the budget.
    Picture picture()
    {
        const Encoding encoding = choice(Encoding::Jpeg);
        const QByteArray bytes = get<QByteArray>();
        // The claimed encoding must match the signature of the bytes, so the image reader only
        // gets the format the file names.
        if (encoding == Encoding::Jpeg ? !isJpeg(bytes) : !isPng(bytes))
            corrupt();
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, encoding == Encoding::Jpeg ? "jpeg" : "png");
        // size() looks only at the header, so the cost is checked before any pixels are decoded.
        const QSize size = reader.size();
        if (!size.isValid())
            corrupt();
        // Example: 4000 × 3000 pixels at 4 bytes each take 48,000,000 bytes from the budget. That
        // budget is shared by all pictures of the file, those inside rich texts included.
        const qint64 unpacked = qint64(size.width()) * size.height() * 4;
        if (unpacked > pictureBudget_)
            corrupt();
        pictureBudget_ -= unpacked;
        QImage image = reader.read();
        // A header that passes but pixel data that fails to decode still counts as damage.
        if (image.isNull())
            corrupt();
        return {std::make_shared<const QImage>(std::move(image)),
                encoding == Encoding::Jpeg ? std::make_shared<const QByteArray>(bytes) : nullptr};
    }

    std::shared_ptr<const BarcodeSymbol> barcode()
    {
        auto symbol = std::make_shared<BarcodeSymbol>();
        const double width = number(0, MaxCoordinate);
        symbol->size = QSizeF(width, number(0, MaxCoordinate));
        // Any non-zero byte means winding.
        symbol->bars.setFillRule(get<quint8>() ? Qt::WindingFill : Qt::OddEvenFill);
        const quint32 elements = count(MinPathElementBytes);
        auto element = [this] {
            const auto type = choice(QPainterPath::CurveToDataElement);
            const double x = coordinate();
            return std::make_pair(type, QPointF(x, coordinate()));
        };
        // Built again through QPainterPath's own steps, so that only well-formed paths come out.
        for (quint32 i = 0; i < elements; ++i) {
            const auto [type, point] = element();
            if (i == 0 && type != QPainterPath::MoveToElement)
                corrupt();
            switch (type) {
            case QPainterPath::MoveToElement: symbol->bars.moveTo(point); break;
            case QPainterPath::LineToElement: symbol->bars.lineTo(point); break;
            case QPainterPath::CurveToElement: {
                // A curve needs its two data elements still to come. With 4 elements and a curve
                // at i = 1, 4 - 1 = 3 passes; elements 2 and 3 are read here and i becomes 3, so
                // the loop ends after them.
                if (elements - i < 3)
                    corrupt();
                const auto [type2, c2] = element();
                const auto [type3, end] = element();
                if (type2 != QPainterPath::CurveToDataElement || type3 != QPainterPath::CurveToDataElement)
                    corrupt();
                symbol->bars.cubicTo(point, c2, end);
                i += 2;
                break;
            }
            // A data element outside a curve is damage, and since corrupt() never returns, no case
            // falls through.
            case QPainterPath::CurveToDataElement: corrupt();
            }
        }
        for (quint32 n = count(MinCaptionBytes); n > 0; --n) {
            BarcodeSymbol::Caption c;
            const double x = coordinate();
            c.baseline = QPointF(x, coordinate());
            c.height = number(0, MaxCaptionHeight);
            c.text = get<QString>();
            symbol->captions.push_back(std::move(c));
        }
        return symbol;
    }

    std::shared_ptr<const QTextDocument> document()
    {
        auto document = std::make_shared<QTextDocument>();
        // Layout measures text against referenceDevice() instead of the default device, and this
        // is set before any HTML is laid out.
        document->documentLayout()->setPaintDevice(&referenceDevice());
        document->setDocumentMargin(number(0, MaxCoordinate));
        // -1 is allowed because it is QTextDocument's value for no fixed text width; it is applied
        // after the HTML and pictures are in place.
        const double width = number(-1, MaxCoordinate);
        const QString html = get<QString>();
        QSet<QString> carried;
        for (quint32 n = count(MinDocumentPictureBytes); n > 0; --n) {
            const QString name = get<QString>();
            const Picture p = picture();
            // Each picture is stored twice: decoded for display, and as its file bytes under the
            // encoded-image name, so writing the document again finds the original PNG or JPEG.
            document->addResource(QTextDocument::ImageResource, QUrl(name), *p.image);
            document->addResource(richtext::kEncodedImageResource, richtext::encodedImageName(name),
                                  p.jpeg ? *p.jpeg : pngOf(*p.image));
            carried.insert(name);
        }
        document->setHtml(html);
        // A picture the file does not carry stays blank rather than being looked for on the disk.
        for (const QString &name : pictureNames(*document))
            if (!carried.contains(name))
                document->addResource(QTextDocument::ImageResource, QUrl(name), QImage());
        document->setTextWidth(width);
        return document;
    }

    PreparedItem item()
    {
        PreparedItem item;
        // Kinds run from 0 up to RichText, the last value choice() accepts here.
        item.kind = choice(ItemKind::RichText);
        const double x = coordinate(), y = coordinate(), w = coordinate(), h = coordinate();
        item.rect = QRectF(x, y, w, h);
        item.text = get<QString>();
        item.look = part(looks_);
        const qint32 id = get<qint32>();
        // Only a picture may lack its part (a picture that could not be read); the painter needs the others.
        const bool none = id == -1 && item.kind == ItemKind::Picture;
        // check lets -1 through only for pictures; every other id must index the table of its
        // kind.
        auto check = [&](size_t size) {
            if (!none && (id < 0 || size_t(id) >= size))
                corrupt();
        };
        switch (item.kind) {
        case ItemKind::Picture:
            check(images_.size());
            if (!none) {
                item.image = images_[size_t(id)].image;
                item.jpeg = images_[size_t(id)].jpeg;
            }
            break;
        case ItemKind::Barcode:
            check(barcodes_.size());
            item.barcode = barcodes_[size_t(id)];
            break;
        case ItemKind::RichText:
            check(documents_.size());
            item.document = documents_[size_t(id)];
            break;
        default:
            // Kinds without a part must carry exactly -1.
            if (id != -1)
                corrupt();
        }
        item.documentTop = number(0, MaxCoordinate);
        // Runs are read last and checked against the text read above.
        item.runs = runs(item.text);
        return item;
    }

    QDataStream in_;
    qint64 pictureBudget_;
    std::vector<std::shared_ptr<const ItemLook>> looks_;
    std::vector<Picture> images_;
    std::vector<std::shared_ptr<const BarcodeSymbol>> barcodes_;
    std::vector<std::shared_ptr<const QTextDocument>> documents_;
};

// File names in messages use the platform's own separators.
QString shownName(const QString &fileName) { return QDir::toNativeSeparators(fileName); }

} // namespace

QByteArray preparedReportBytes(const PreparedReport &report)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(StreamVersion);
    Writer(out).write(report);
    return bytes;
}

PreparedReport preparedReportFromBytes(const QByteArray &bytes) { return Reader(bytes).read(); }

// QSaveFile writes to a temporary file and replaces the target only on commit(); any failing step
// throws with the file's error string.
void savePreparedReport(const PreparedReport &report, const QString &fileName)
{
    const QByteArray bytes = preparedReportBytes(report);
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw ReportError(QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden: %2")
                              .arg(shownName(fileName), file.errorString()));
}

PreparedReport loadPreparedReport(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(
            QStringLiteral("Die Datei „%1“ kann nicht geöffnet werden: %2").arg(shownName(fileName), file.errorString()));
    const QByteArray bytes = file.readAll();
    // The reader's reason is kept, with the file name put in front of it.
    try {
        return preparedReportFromBytes(bytes);
    } catch (const ReportError &e) {
        throw ReportError(QStringLiteral("Die Vorschau „%1“ kann nicht gelesen werden. %2")
                              .arg(shownName(fileName), QString::fromUtf8(e.what())));
    }
}

} // namespace report
