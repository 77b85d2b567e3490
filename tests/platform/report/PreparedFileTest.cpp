/*
 * Tests the prepared-report file format through savePreparedReport and loadPreparedReport for
 * files and preparedReportBytes and preparedReportFromBytes for memory. A two-page report holding
 * every item kind is compared field by field and by rendered pages after a round trip, which also
 * checks that shared looks, pictures and bar codes stay shared and that JPEG bytes are stored
 * once. Hand-patched offsets, cut pictures, pictures that unpack far beyond the file size and
 * thousands of random mutations check that a damaged file ends in a ReportError. A file size limit
 * checks that a failed save leaves the old file in place.
 */
#include "platform/report/Barcode.h"
#include "platform/report/PagePainter.h"
#include "platform/report/PreparedFile.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportError.h"
#include "platform/report/TextMetrics.h"
#include "platform/richtext/ImageResources.h"
#include "platform/richtext/RichText.h"
#include "tests/platform/report/LayoutBuilder.h"
#include "tests/support/TestSupport.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFile>
#include <QTextDocument>
#include <QtEndian>
#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace reporttest;

namespace {

// Encodes the image into memory through a QBuffer in the given format, such as "JPG" or "PNG".
QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Colour and alpha follow the position, with alpha between 128 and 255, so an ARGB picture carries
// real transparency and every picture differs from pixel to pixel.
QImage pattern(int width, int height, QImage::Format format)
{
    QImage image(width, height, format);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelColor(x, y, QColor(x * 255 / width, y * 255 / height, (x * y) % 256, 128 + (x + y) % 128));
    return image;
}

// A rich text as the engine makes one: laid out on the reference device, no margin, the box's width.
std::shared_ptr<const QTextDocument> richText(const QByteArray &rtf, double widthMm)
{
    auto doc = std::make_shared<QTextDocument>();
    // Laid out on the reference device so its metrics match those of the rich texts the engine
    // lays out.
    doc->documentLayout()->setPaintDevice(&referenceDevice());
    doc->setDocumentMargin(0);
    richtext::loadDocument(*doc, rtf);
    doc->setTextWidth(mmToReference(widthMm));
    return doc;
}

PreparedItem itemOf(ItemKind kind, QRectF rect, std::shared_ptr<const ItemLook> look, const QString &text = {})
{
    PreparedItem item;
    item.kind = kind;
    item.rect = rect;
    item.look = std::move(look);
    item.text = text;
    return item;
}

// Two pages holding every kind of item; looks, pictures and bar codes shared between items.
PreparedReport everyKind(bool small = false)
{
    auto heading = std::make_shared<ItemLook>();
    heading->font = {QStringLiteral("DejaVu Sans"), 14, true, false, true, false, QColor(10, 20, 200)};
    heading->hAlign = HAlign::Center;
    heading->vAlign = VAlign::Bottom;
    heading->frame = {FrameLeft | FrameBottom, 0.5, Qt::darkRed, Qt::DashLine};
    heading->fill = {FillStyle::Gradient, QColor(250, 240, 200), QColor(0, 0, 0, 100), GradientStyle::Elliptic};
    // A copy of heading rather than a shared pointer, so the file stores it as a look of its own.
    auto turned = std::make_shared<ItemLook>(*heading);
    turned->rotation = 90;
    turned->wordWrap = false;
    turned->gapX = 1.5;
    turned->fill = {};
    auto shape = std::make_shared<ItemLook>();
    shape->shape = ShapeKind::RoundRectangle;
    shape->cornerRadius = 3;
    shape->frame = {FrameAll, 0.3, Qt::blue, Qt::SolidLine};
    auto picture = std::make_shared<ItemLook>();
    picture->keepAspectRatio = false;
    picture->center = false;
    auto bars = std::make_shared<ItemLook>();
    bars->color = QColor(0, 90, 0);

    auto png = std::make_shared<const QImage>(pattern(small ? 4 : 40, small ? 3 : 30, QImage::Format_ARGB32));
    const QByteArray jpegBytes = encoded(pattern(small ? 8 : 64, small ? 8 : 48, QImage::Format_RGB32), "JPG");
    // The picture is decoded from the same bytes that are kept on the item at photo.jpeg, which
    // the round trip must return unchanged.
    auto jpeg = std::make_shared<const QImage>(QImage::fromData(jpegBytes));
    auto code128 = makeBarcode(QStringLiteral("Code128"), QStringLiteral("QUARZ-17"), true);

    PreparedReport report;
    PreparedPage first;
    first.size = QSizeF(210, 297);
    first.background = {FillStyle::Gradient, QColor(240, 248, 255), QColor(200, 220, 240), GradientStyle::Vertical};
    first.items.push_back(itemOf(ItemKind::Text, {20, 15, 120, 8}, heading, QStringLiteral("Mineralliste Wallis")));
    first.items.push_back(itemOf(ItemKind::Text, {20, 25, 120, 8}, heading, QStringLiteral("Fundort: Binntal «Lengenbach»")));
    first.items.push_back(itemOf(ItemKind::Text, {5, 40, 8, 60}, turned, QStringLiteral("seitlich")));
    // A text with HTML tags: "CaCO3" with the 3 set lower.
    PreparedItem formula = itemOf(ItemKind::Text, {20, 130, 60, 8}, heading, QStringLiteral("CaCO3"));
    // The first run covers "CaCO" (4 characters from 0) and the second covers "3" (1 character
    // from 4) with a smaller subscript font.
    StyledRun normal{0, 4, heading->font, TextScript::Normal};
    StyledRun lower{4, 1, heading->font, TextScript::Sub};
    lower.font.size = 9;
    formula.runs = std::make_shared<const std::vector<StyledRun>>(std::vector<StyledRun>{normal, lower});
    first.items.push_back(formula);
    first.items.push_back(itemOf(ItemKind::Line, {20, 35, 150, 0}, shape));
    first.items.push_back(itemOf(ItemKind::Shape, {20, 40, 50, 30}, shape));
    PreparedItem pic = itemOf(ItemKind::Picture, {80, 40, 40, 30}, picture);
    pic.image = png;
    first.items.push_back(pic);
    PreparedItem photo = itemOf(ItemKind::Picture, {130, 40, 40, 30}, picture);
    photo.image = jpeg;
    photo.jpeg = std::make_shared<const QByteArray>(jpegBytes);
    first.items.push_back(photo);
    // A picture item without an image; the round trip must keep its image empty.
    first.items.push_back(itemOf(ItemKind::Picture, {20, 75, 20, 20}, picture)); // a picture that could not be read
    PreparedItem barcode = itemOf(ItemKind::Barcode, {20, 100, 60, 20}, bars, QStringLiteral("QUARZ-17"));
    barcode.barcode = code128;
    first.items.push_back(barcode);
    report.pages.push_back(std::move(first));

    PreparedPage second;
    second.size = QSizeF(297, 210);
    PreparedItem rich = itemOf(ItemKind::RichText, {20, 20, 100, 30}, shape);
    rich.document = richText("{\\rtf1\\ansi {\\b Pyrit} aus {\\i Navajún}, \\ul gross\\ul0\\par Zweite Zeile\\par}", 100);
    second.items.push_back(rich);
    // The copy shares rich's document pointer; documentTop moves where the shared text starts
    // showing.
    PreparedItem continued = rich; // the same rich text, continued from an earlier page
    continued.rect = {20, 180, 100, 10};
    continued.documentTop = 120.5;
    second.items.push_back(continued);
    if (!small) {
        // A rich text with a picture of its own, as an RTF file brings it.
        const QByteArray hex = encoded(pattern(6, 6, QImage::Format_RGB32), "PNG").toHex();
        PreparedItem withPicture = itemOf(ItemKind::RichText, {20, 60, 100, 40}, shape);
        withPicture.document = richText("{\\rtf1\\ansi Stufe: {\\pict\\pngblip\\picw6\\pich6 " + hex + "}\\par}", 100);
        second.items.push_back(withPicture);
        PreparedItem qr = itemOf(ItemKind::Barcode, {150, 20, 30, 30}, bars, QStringLiteral("Stufarium"));
        qr.barcode = makeBarcode(QStringLiteral("QRCode"), QStringLiteral("Stufarium"), false);
        second.items.push_back(qr);
        PreparedItem maxi = itemOf(ItemKind::Barcode, {150, 60, 30, 30}, bars, QStringLiteral("Bergkristall"));
        maxi.barcode = makeBarcode(QStringLiteral("MaxiCode"), QStringLiteral("Bergkristall"), false);
        second.items.push_back(maxi);
    }
    // again and photoAgain share the bar code symbol and the photo with page 1. The round trip
    // test checks this through first[9], first[7] and the last two items of page 2.
    PreparedItem again = barcode;
    again.rect.translate(0, 60);
    second.items.push_back(again);
    PreparedItem photoAgain = photo;
    photoAgain.rect = {130, 100, 20, 15};
    second.items.push_back(photoAgain);
    report.pages.push_back(std::move(second));
    report.outline = {{QStringLiteral("Wallis"), 0, 15, {{QStringLiteral("Binntal"), 0, 25, {}}, {QStringLiteral("Pyrit"), 1, 20, {}}}},
                      {QStringLiteral("Tessin"), 1, 100, {}}};
    return report;
}

// Both images are converted to ARGB32 first, so a different stored format alone does not count as
// a difference.
void expectSameImage(const QImage &a, const QImage &b)
{
    EXPECT_EQ(a.size(), b.size());
    EXPECT_TRUE(a.convertToFormat(QImage::Format_ARGB32) == b.convertToFormat(QImage::Format_ARGB32));
}

// Checks every stored field of every item, then renders each page of both reports and compares the
// pixels, so a field left out of the comparison still shows up.
void expectSamePages(const PreparedReport &a, const PreparedReport &b)
{
    ASSERT_EQ(a.pageCount(), b.pageCount());
    for (int p = 0; p < a.pageCount(); ++p) {
        const PreparedPage &pa = a.pages[size_t(p)], &pb = b.pages[size_t(p)];
        EXPECT_EQ(pa.size, pb.size);
        EXPECT_TRUE(pa.background == pb.background);
        ASSERT_EQ(pa.items.size(), pb.items.size());
        for (size_t i = 0; i < pa.items.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "page " << p << " item " << i);
            const PreparedItem &ia = pa.items[i], &ib = pb.items[i];
            EXPECT_EQ(ia.kind, ib.kind);
            EXPECT_EQ(ia.rect, ib.rect);
            EXPECT_EQ(ia.text, ib.text);
            EXPECT_EQ(ia.documentTop, ib.documentTop);
            ASSERT_EQ(bool(ia.runs), bool(ib.runs));
            if (ia.runs) {
                EXPECT_TRUE(*ia.runs == *ib.runs);
            }
            // The loaded item must have a look before it is dereferenced.
            ASSERT_TRUE(ib.look);
            EXPECT_TRUE(*ia.look == *ib.look);
            ASSERT_EQ(bool(ia.image), bool(ib.image));
            if (ia.image) {
                expectSameImage(*ia.image, *ib.image);
            }
            ASSERT_EQ(bool(ia.jpeg), bool(ib.jpeg));
            if (ia.jpeg) {
                EXPECT_EQ(*ia.jpeg, *ib.jpeg);
            }
            ASSERT_EQ(bool(ia.barcode), bool(ib.barcode));
            if (ia.barcode) {
                EXPECT_EQ(ia.barcode->size, ib.barcode->size);
                EXPECT_TRUE(ia.barcode->bars == ib.barcode->bars);
                ASSERT_EQ(ia.barcode->captions.size(), ib.barcode->captions.size());
                for (size_t c = 0; c < ia.barcode->captions.size(); ++c) {
                    EXPECT_EQ(ia.barcode->captions[c].baseline, ib.barcode->captions[c].baseline);
                    EXPECT_EQ(ia.barcode->captions[c].height, ib.barcode->captions[c].height);
                    EXPECT_EQ(ia.barcode->captions[c].text, ib.barcode->captions[c].text);
                }
            }
            ASSERT_EQ(bool(ia.document), bool(ib.document));
            if (ia.document) {
                // Documents are compared through their HTML and text width, not by object
                // identity.
                EXPECT_EQ(ia.document->toHtml(), ib.document->toHtml());
                EXPECT_EQ(ia.document->textWidth(), ib.document->textWidth());
            }
        }
        // Whatever the fields, the pages must look the same.
        expectSameImage(renderPage(pa, 100), renderPage(pb, 100));
    }
    EXPECT_TRUE(a.outline == b.outline);
}

// Writes value big-endian at offset at, the byte order in which the tests below read the format's
// counts.
void writeUInt32(QByteArray &bytes, qsizetype at, quint32 value) { qToBigEndian(value, bytes.data() + at); }

// Damaged pictures make libpng and libjpeg complain on stderr; a fuzz run wants no such noise.
class QuietStderr {
public:
    // Saves the real stderr with dup, then points descriptor 2 at /dev/null until the destructor
    // puts the saved descriptor back.
    QuietStderr() : saved_(dup(STDERR_FILENO))
    {
        const int null = ::open("/dev/null", O_WRONLY);
        dup2(null, STDERR_FILENO);
        ::close(null);
    }
    ~QuietStderr()
    {
        dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }

private:
    int saved_;
};

} // namespace

// Fails if the round trip drops or changes any item kind, any shared look, picture or bar code, or
// the bytes of a picture inside a rich text.
TEST(PreparedFile, RoundTripKeepsEveryKindOfItem)
{
    const PreparedReport original = everyKind();
    testsupport::TempFolder folder;
    const QString file = folder.file("liste.stfv");
    savePreparedReport(original, file);
    const PreparedReport loaded = loadPreparedReport(file);
    expectSamePages(original, loaded);

    // Shared parts stay shared and are stored once: the photo's JPEG bytes appear a single time.
    const auto &first = loaded.pages[0].items, &second = loaded.pages[1].items;
    // Pointer equality: items that shared a look before saving share one after loading.
    EXPECT_EQ(first[0].look, first[1].look);
    EXPECT_EQ(first[7].image, second.back().image);
    EXPECT_EQ(first[9].barcode, second[second.size() - 2].barcode);
    const QByteArray bytes = testsupport::readFile(file);
    // The photo is used on both pages, yet its JPEG bytes occur only once in the file.
    EXPECT_EQ(bytes.count(*original.pages[0].items[7].jpeg), 1);

    // The picture inside the rich text travels with it, as the bytes it was read from.
    const QTextDocument &doc = *second[2].document;
    // The RTF picture becomes the document's image resource "rtf-image-1", and its original
    // encoded bytes, starting with the PNG signature, are kept under a second resource name.
    const QImage inText = doc.resource(QTextDocument::ImageResource, QUrl("rtf-image-1")).value<QImage>();
    EXPECT_EQ(inText.size(), QSize(6, 6));
    EXPECT_TRUE(doc.resource(richtext::kEncodedImageResource, richtext::encodedImageName("rtf-image-1"))
                    .toByteArray()
                    .startsWith("\x89PNG"));
}

// The engine keeps the embedded bytes of a JPEG picture and none for a PNG, and the JPEG bytes
// appear unchanged in the file.
TEST(PreparedFile, PicturesOfAReportKeepTheirJpegBytes)
{
    QByteArray jpeg = encoded(pattern(30, 20, QImage::Format_RGB32), "JPG");
    const QByteArray png = encoded(pattern(30, 20, QImage::Format_ARGB32), "PNG");
    auto layout = newReport();
    Band &band = addBand(firstPage(*layout), BandKind::ReportTitle, "Titel", 40);
    addObject<PictureObject>(band, "Foto", {0, 0, 30, 20}).embedded = jpeg;
    addObject<PictureObject>(band, "Grafik", {40, 0, 30, 20}).embedded = png;
    const DataSources none;
    const PreparedReport prepared = ReportEngine(none).prepare(*layout);
    const auto &items = prepared.pages.at(0).items;
    ASSERT_EQ(items.size(), 2u);
    ASSERT_TRUE(items[0].jpeg);
    EXPECT_EQ(*items[0].jpeg, jpeg);
    EXPECT_FALSE(items[1].jpeg);

    const QByteArray bytes = preparedReportBytes(prepared);
    EXPECT_TRUE(bytes.contains(jpeg));
    expectSamePages(prepared, preparedReportFromBytes(bytes));
}

// Zero pages and a page without items both survive the round trip, and the page keeps its size.
TEST(PreparedFile, AnEmptyReportAndAnEmptyPageRoundTrip)
{
    PreparedReport report;
    EXPECT_EQ(preparedReportFromBytes(preparedReportBytes(report)).pageCount(), 0);
    report.pages.push_back({QSizeF(100, 50), {}, {}});
    const PreparedReport loaded = preparedReportFromBytes(preparedReportBytes(report));
    ASSERT_EQ(loaded.pageCount(), 1);
    EXPECT_EQ(loaded.pages[0].size, QSizeF(100, 50));
}

// A file with many different kinds of damage is refused, and each refusal names the expected
// reason.
TEST(PreparedFile, RefusesDamagedFilesWithAReason)
{
    PreparedReport onePage;
    onePage.pages.push_back({QSizeF(210, 297), {}, {itemOf(ItemKind::Text, {1, 2, 3, 4}, std::make_shared<ItemLook>(), "x")}});
    const QByteArray good = preparedReportBytes(onePage);
    // Offsets in this file: magic 0, version 4, look count 8; from the end: the outline count, the
    // item (59 bytes: kind, rect, text "x", look and part numbers, rich-text top, run count), the
    // item count, the page background (20 bytes), the page size and the page count.
    const qsizetype outlineCount = good.size() - 4;
    // The 59 bytes are 1 (kind) + 32 (four doubles of the rect) + 6 (a 4-byte length and the
    // UTF-16 "x") + 4 (look) + 4 (part) + 8 (rich-text top) + 4 (run count).
    const qsizetype item = outlineCount - 59;
    const qsizetype lookNumber = item + 1 + 32 + 6, partNumber = lookNumber + 4;
    const qsizetype itemCount = item - 4;
    // From the item count, step back 20 bytes of background, 16 of page size (two doubles) and the
    // 4-byte page count itself.
    const qsizetype pageCount = itemCount - 20 - 16 - 4;
    // Confirms the offset arithmetic by reading the single page back at the computed position.
    ASSERT_EQ(qFromBigEndian<quint32>(good.constData() + pageCount), 1u);

    struct Case {
        const char *what;
        QByteArray bytes;
        const char *reason;
    };
    std::vector<Case> cases;
    auto patched = [&](qsizetype at, quint32 value) {
        QByteArray b = good;
        writeUInt32(b, at, value);
        return b;
    };
    QByteArray wrongMagic = good;
    wrongMagic[3] = 'W';
    cases.push_back({"wrong magic", wrongMagic, "keine Stufarium-Vorschau"});
    cases.push_back({"a PDF", QByteArray("%PDF-1.4\n"), "keine Stufarium-Vorschau"});
    // Version + 1 asks the user for a newer program, and the message includes the format number
    // found.
    cases.push_back({"newer version", patched(4, PreparedFileVersion + 1), "neueren Version von Stufarium (Format 2)"});
    cases.push_back({"version 0", patched(4, 0), "beschädigt"});
    cases.push_back({"huge look count", patched(8, 0xFFFFFFFF), "beschädigt"});
    cases.push_back({"huge page count", patched(pageCount, 0x7FFFFFFF), "beschädigt"});
    cases.push_back({"huge item count", patched(itemCount, 0x40000000), "beschädigt"});
    // Look 1 is out of range because the file holds a single look, number 0; 0xFFFFFFFF reads as a
    // negative number.
    cases.push_back({"look out of range", patched(lookNumber, 1), "beschädigt"});
    cases.push_back({"negative look", patched(lookNumber, 0xFFFFFFFF), "beschädigt"});
    // Part number 0 on a text item points it at a picture, which a text item must not have.
    cases.push_back({"text with a picture", patched(partNumber, 0), "beschädigt"});
    cases.push_back({"huge outline count", patched(outlineCount, 0x7FFFFFFF), "beschädigt"});
    // Four bytes before the outline count is the item's run count; 3 runs are refused because no
    // run styles follow.
    cases.push_back({"runs without their styles", patched(outlineCount - 4, 3), "beschädigt"});
    // The reader must use every byte, so one extra byte at the end is refused.
    cases.push_back({"trailing byte", good + '\0', "beschädigt"});
    QByteArray nanWidth = good;
    // The page width is the first double after the page count.
    qToBigEndian(std::numeric_limits<double>::quiet_NaN(), nanWidth.data() + pageCount + 4);
    cases.push_back({"page width NaN", nanWidth, "beschädigt"});
    QByteArray badKind = good;
    badKind[item] = 6;
    cases.push_back({"unknown item kind", badKind, "beschädigt"});
    // Every proper prefix of the file, down to zero bytes. The empty reason matches any message,
    // so only the type of exception is checked.
    for (qsizetype length = 0; length < good.size(); ++length)
        cases.push_back({"truncated", good.left(length), ""});

    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.what << ", " << c.bytes.size() << " bytes");
        // Any exception other than ReportError escapes the catch and fails the test.
        try {
            preparedReportFromBytes(c.bytes);
            ADD_FAILURE() << "read without complaint";
        } catch (const ReportError &e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(c.reason))) << e.what();
        }
    }
}

TEST(PreparedFile, ABrokenPathOrPictureIsRefused)
{
    // One bar code whose path starts with curve data, one PNG whose bytes are cut: both refused.
    PreparedReport report = everyKind(true);
    QByteArray bytes = preparedReportBytes(report);
    // Finds the stored PNG by its signature; a position of 0 or less would mean the picture is not
    // where it is expected.
    const qsizetype png = bytes.indexOf("\x89PNG");
    ASSERT_GT(png, 0);
    QByteArray cutPicture = bytes;
    // Per the PNG format, bytes 20 to 27 from the signature fall inside the IHDR chunk's fields,
    // so the picture no longer decodes.
    cutPicture.replace(png + 20, 8, QByteArray(8, '\xEE'));
    EXPECT_THROW(preparedReportFromBytes(cutPicture), ReportError);

    auto look = std::make_shared<ItemLook>();
    look->font.family.clear(); // a look of 111 bytes
    auto symbol = std::make_shared<BarcodeSymbol>();
    symbol->size = QSizeF(10, 10);
    // An ellipse is made of curve elements, so a valid curved path must round-trip before the
    // broken one is tried.
    symbol->bars.addEllipse(QRectF(1, 1, 8, 8));
    PreparedReport round;
    PreparedItem item = itemOf(ItemKind::Barcode, {0, 0, 10, 10}, look);
    item.barcode = symbol;
    round.pages.push_back({QSizeF(50, 50), {}, {item}});
    const QByteArray curve = preparedReportBytes(round);
    expectSamePages(round, preparedReportFromBytes(curve));
    // The element count follows the header, the look, the picture count, the bar code count, the
    // symbol's size and its fill rule; the first element's type comes next.
    QByteArray noMove = curve;
    // 12 + 111 + 4 + 4 + 16 + 1 puts the element count at byte 148.
    const qsizetype elements = 12 + 111 + 4 + 4 + 16 + 1;
    ASSERT_EQ(qFromBigEndian<quint32>(noMove.constData() + elements), quint32(symbol->bars.elementCount()));
    // Writes the curve-data type where the first element's type begins, so the path would start
    // with curve data; that path is refused.
    noMove[elements + 4] = char(QPainterPath::CurveToDataElement);
    EXPECT_THROW(preparedReportFromBytes(noMove), ReportError);
}

// Builds a file by hand: magic, version, no looks, then each picture as a zero byte and its
// length-prefixed bytes, then zero counts for the remaining sections.
QByteArray fileOfPictures(const std::vector<QByteArray> &pictures)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.writeRawData("STFV", 4);
    out << quint32(PreparedFileVersion) << quint32(0) << quint32(pictures.size());
    for (const QByteArray &png : pictures)
        out << quint8(0) << png;
    out << quint32(0) << quint32(0) << quint32(0) << quint32(0); // bar codes, rich texts, pages, outline
    return bytes;
}

TEST(PreparedFile, PicturesThatUnpackFarBeyondTheFileSizeAreRefused)
{
    // A white 4000 x 4000 picture packs 64 MB into some 60 KB; six of them are too many for a file
    // that small, one is not.
    QImage white(4000, 4000, QImage::Format_RGB32);
    white.fill(Qt::white);
    const QByteArray png = encoded(white, "PNG");
    // Keeps the file small, so the refusal comes from the unpacked size and not from the file's
    // own size.
    ASSERT_LT(png.size(), 300 * 1024);
    EXPECT_THROW(preparedReportFromBytes(fileOfPictures(std::vector<QByteArray>(6, png))), ReportError);
    EXPECT_NO_THROW(preparedReportFromBytes(fileOfPictures({png})));
}

TEST(PreparedFile, SurvivesThousandsOfMutatedFiles)
{
    const QByteArray good = preparedReportBytes(everyKind(true));
    // A fixed seed repeats the same 3000 files on every run.
    std::mt19937 random(20261212);
    // Returns a value from 0 to n - 1; n must be at least 1.
    auto below = [&](qsizetype n) { return qsizetype(random() % quint32(n)); };
    int read = 0, refused = 0;
    const QuietStderr quiet;
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes = good;
        const int changes = 1 + int(below(4));
        for (int c = 0; c < changes; ++c) {
            switch (below(4)) {
            // Each change either overwrites a byte, flips one bit, writes a 4-byte number or cuts
            // the file short after a random length of at least one byte.
            case 0: bytes[below(bytes.size())] = char(random()); break;
            case 1: bytes[below(bytes.size())] ^= char(1 << below(8)); break;
            case 2: { // a plausible but wrong count or number
                const qsizetype at = below(bytes.size() - 4);
                // Two times in three the number is below 300, close enough to real counts that the
                // reader gets past its first checks.
                writeUInt32(bytes, at, quint32(random() % 3 == 0 ? random() : random() % 300));
                break;
            }
            default: bytes.truncate(below(bytes.size()) + 1); break;
            }
            // Stops once fewer than 8 bytes are left, so the next below(bytes.size() - 4) still
            // has a positive range.
            if (bytes.size() < 8)
                break;
        }
        try {
            const PreparedReport report = preparedReportFromBytes(bytes);
            // Whatever was read must be safe to draw.
            for (const auto &page : report.pages)
                renderPage(page, 5);
            ++read;
        } catch (const ReportError &) {
            ++refused;
        }
    }
    // Every round ends either read or refused, since any other exception would escape the try. The
    // two lower bounds check that the mutations reach both outcomes.
    EXPECT_EQ(read + refused, 3000);
    EXPECT_GT(read, 100);
    EXPECT_GT(refused, 1000);
}

TEST(PreparedFile, AFailedSaveLeavesTheOldFileAlone)
{
    testsupport::TempFolder folder;
    const QString file = folder.file("alt.stfv");
    PreparedReport small;
    small.pages.push_back({QSizeF(100, 100), {}, {}});
    savePreparedReport(small, file);
    const QByteArray before = testsupport::readFile(file);

    // A file size limit makes the new, larger file fail half way (root may write anywhere).
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit limit = old;
    // 4096 bytes is enough for the small one-page file and too little for the everyKind report.
    limit.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    try {
        savePreparedReport(everyKind(), file);
        ADD_FAILURE() << "saved beyond the size limit";
    } catch (const ReportError &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith("Die Datei „" + file + "“ kann nicht geschrieben werden"))
            << e.what();
    }
    // The old limit is restored before checking that the previous file still holds its bytes.
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_EQ(testsupport::readFile(file), before);

    // A missing folder makes even a small save fail.
    EXPECT_THROW(savePreparedReport(small, folder.file("fehlt/neu.stfv")), ReportError);
}

TEST(PreparedFile, OpeningNamesTheFileAndTheReason)
{
    testsupport::TempFolder folder;
    // A file holding only the magic is cut short, so the message names the path and says the file
    // is incomplete or damaged.
    folder.write("kaputt.stfv", "STFV");
    try {
        loadPreparedReport(folder.file("kaputt.stfv"));
        ADD_FAILURE();
    } catch (const ReportError &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), "Die Vorschau „" + folder.file("kaputt.stfv") +
                                                   "“ kann nicht gelesen werden. Die Datei ist unvollständig oder beschädigt.");
    }
    EXPECT_THROW(loadPreparedReport(folder.file("fehlt.stfv")), ReportError);
}
