/*
 * Tests the PDF export of prepared reports. Reports are built either through the report engine or
 * by hand, written with exportPdf or pdfBytes, and read back with qpdf for structure. Poppler's
 * pdftotext and pdftoppm tools, started as child processes, check text and pixels, so those tests
 * need both programs on the path. The helpers in the anonymous namespace build a three-page sample
 * report and a picture report, and pull image widths, information values and a corner colour out
 * of the written bytes. QPDF reads objects lazily from the memory it is given, so every byte array
 * is kept alive as long as the QPDF that reads it.
 */
#include "platform/report/DataSource.h"
#include "platform/report/PagePainter.h"
#include "platform/report/PdfExport.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportError.h"
#include "tests/platform/report/LayoutBuilder.h"
#include "tests/platform/report/PdfOpenerSpy.h"
#include "tests/support/TestSupport.h"

// qpdf reads this macro in its headers to decide how its older PointerHolder type is offered, so
// it has to be defined before the first qpdf include below.
#define POINTERHOLDER_TRANSITION 4
#include <QImage>
#include <QProcess>
#include <gtest/gtest.h>
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFOutlineDocumentHelper.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <set>

using namespace reporttest;

namespace {

// Sixty rows under a page header give the three pages the tests assert. The header's page fields
// become "Seite n von 3", and the umlaut in each row checks that non-ASCII text survives into the
// PDF.
PreparedReport sampleReport()
{
    MemoryDataSource rows({"NAME"});
    for (int i = 1; i <= 60; ++i)
        rows.addRow({QStringLiteral("Mineral %1 Größe").arg(i)});
    DataSources sources;
    // The binding name has to match the name the master band and its field expression use. The
    // local rows outlive the engine because prepare finishes before the function returns.
    sources.bind("frDBDataSetReportSQL1", &rows);
    auto r = newReport();
    ReportPage &page = firstPage(*r);
    addText(addBand(page, BandKind::PageHeader, "PageHeader1", 10), "H", "Seite [Page#] von [TotalPages#]", {0, 0, 100, 6});
    addText(addBand(page, BandKind::MasterData, "MasterData1", 10, "frDBDataSetReportSQL1"), "N",
            "[frDBDataSetReportSQL1.\"NAME\"]", {0, 0, 100, 6});
    return ReportEngine(sources).prepare(*r);
}

// Title, author, subject and creator for the document information dictionary, in the order
// SetsDocumentInformationAndKeepsText reads them back.
const DocumentInfo Info{"Mineralliste", "Halvorn GmbH", "Halvorn PDF export", "Halvorn GmbH (https://www.halvorn.ch)"};

std::string bufferText(Buffer &buffer)
{
    // An empty buffer yields an empty string without reading its data pointer.
    return buffer.getSize() ? std::string(reinterpret_cast<const char *>(buffer.getBuffer()), buffer.getSize()) : std::string();
}

// `bytes` must live as long as `pdf`: QPDF reads objects from it when they are first used.
void load(QPDF &pdf, const QByteArray &bytes) { pdf.processMemoryFile("x.pdf", bytes.constData(), size_t(bytes.size())); }

// Starts from the default PdfOptions, so a test changes only the field it names and keeps the
// defaults for the rest.
PdfOptions withOptions(const std::function<void(PdfOptions &)> &change)
{
    PdfOptions o;
    change(o);
    return o;
}

// A4 pages showing one picture of `pixels` in a box of 2 x 1 inches.
PreparedReport pictureReport(QSize pixels, int pageCount = 1)
{
    // Each pixel gets a colour from its position, so the picture is not one flat colour.
    QImage image(pixels, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, 128));
    // One shared image for all pages: the three-page case in PicturesGetTheResolutionOfTheirTarget
    // relies on this to expect a single stored image.
    const auto shared = std::make_shared<const QImage>(image);
    const auto look = std::make_shared<const ItemLook>();
    PreparedReport report;
    for (int p = 0; p < pageCount; ++p) {
        PreparedPage page;
        page.size = QSizeF(210, 297);
        PreparedItem item;
        item.kind = ItemKind::Picture;
        // 50.8 x 25.4 mm is exactly 2 x 1 inches, which the resolution cases below compute from.
        item.rect = QRectF(20, 20, 50.8, 25.4);
        item.image = shared;
        item.look = look;
        page.items.push_back(item);
        report.pages.push_back(std::move(page));
    }
    return report;
}

// /Width of every distinct image of the file.
std::vector<int> imageWidths(const QByteArray &bytes)
{
    QPDF pdf;
    load(pdf, bytes);
    // Images are told apart by object id, so an image referenced from several pages is counted
    // once.
    std::set<QPDFObjGen> seen;
    std::vector<int> widths;
    for (QPDFPageObjectHelper &page : QPDFPageDocumentHelper(pdf).getAllPages())
        for (auto &[name, image] : page.getImages())
            if (seen.insert(image.getObjGen()).second)
                widths.push_back(int(image.getDict().getKey("/Width").getIntValue()));
    return widths;
}

// The colour in the middle of the top-left corner of page 1, as poppler draws the file.
QColor cornerColour(const QByteArray &bytes, testsupport::TempFolder &tmp)
{
    tmp.write("ecke.pdf", bytes);
    QProcess pdftoppm;
    // -r 10 renders at 10 dpi, and -singlefile names the output ecke.png without a page suffix.
    // Pixel (2, 2) then lies about 6 mm in from the sheet's corner.
    pdftoppm.start("pdftoppm", {"-r", "10", "-png", "-singlefile", tmp.file("ecke.pdf"), tmp.file("ecke")});
    EXPECT_TRUE(pdftoppm.waitForFinished(20000));
    return QImage(tmp.file("ecke.png")).pixelColor(2, 2);
}

std::string infoValue(QPDF &pdf, const char *key)
{
    QPDFObjectHandle info = pdf.getTrailer().getKey("/Info");
    // A missing /Info dictionary or key gives "<missing>", so EXPECT_EQ reports the gap instead of
    // qpdf throwing on a null object.
    return info.isDictionary() && info.hasKey(key) ? info.getKey(key).getUTF8Value() : std::string("<missing>");
}

} // namespace

// The empty string means every page. Results are sorted and unique, blanks around numbers are
// allowed, and a range's upper end is cut to the page count ("2-99" of 3 gives 2 and 3). A single
// page beyond the count ("7" of 6) is refused, as are zero, reversed ranges, empty items and
// non-numbers.
TEST(PdfExport, PageRangesChooseSortedUniquePages)
{
    EXPECT_EQ(parsePageRange("", 3), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(parsePageRange("1,3,5-12", 20), (std::vector<int>{1, 3, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(parsePageRange(" 4 - 6 , 2,5", 20), (std::vector<int>{2, 4, 5, 6}));
    EXPECT_EQ(parsePageRange("2-99", 3), (std::vector<int>{2, 3}));
    for (const char *bad : {"0", "5-3", "a", "1,,2", "1-2-3", "7", "-1"})
        EXPECT_THROW(parsePageRange(bad, 6), ReportError) << bad;
}

TEST(PdfExport, SetsDocumentInformationAndKeepsText)
{
    const PreparedReport report = sampleReport();
    ASSERT_EQ(report.pageCount(), 3);
    testsupport::TempFolder tmp;
    const QString file = tmp.file("liste.pdf");
    exportPdf(report, file, parsePageRange("", report.pageCount()), Info);

    QPDF pdf;
    pdf.processFile(file.toStdString().c_str());
    EXPECT_EQ(infoValue(pdf, "/Title"), "Mineralliste");
    EXPECT_EQ(infoValue(pdf, "/Author"), "Halvorn GmbH");
    EXPECT_EQ(infoValue(pdf, "/Subject"), "Halvorn PDF export");
    EXPECT_EQ(infoValue(pdf, "/Creator"), "Halvorn GmbH (https://www.halvorn.ch)");
    EXPECT_EQ(QPDFPageDocumentHelper(pdf).getAllPages().size(), 3u);

    QProcess pdftotext;
    // -layout keeps each line's arrangement, and "-" sends the text to standard output for reading
    // here.
    pdftotext.start("pdftotext", {"-layout", file, "-"});
    ASSERT_TRUE(pdftotext.waitForFinished(20000));
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    // Both checks need the fonts to map back to Unicode: the page counter must be filled in and
    // the umlaut must come out as written.
    EXPECT_TRUE(text.contains("Seite 2 von 3")) << text.toStdString();
    EXPECT_TRUE(text.contains("Mineral 27 Größe")) << text.toStdString();
}

TEST(PdfExport, WritesOnlyTheChosenPages)
{
    const PreparedReport report = sampleReport();
    // "3,1" selects pages 1 and 3, so the file holds two pages.
    const QByteArray bytes = pdfBytes(report, parsePageRange("3,1", report.pageCount()), Info);
    QPDF pdf;
    pdf.processMemoryFile("x.pdf", bytes.constData(), size_t(bytes.size()));
    auto pages = QPDFPageDocumentHelper(pdf).getAllPages();
    ASSERT_EQ(pages.size(), 2u);
    // The report has three pages, so asking for page 4 throws instead of writing a shorter file.
    EXPECT_THROW(pdfBytes(report, {4}, Info), ReportError);
}

TEST(PdfExport, FailedWriteKeepsTheOldFile)
{
    const PreparedReport report = sampleReport();
    testsupport::TempFolder tmp;
    // The folder "fehlt" does not exist, so the write fails and throws.
    EXPECT_THROW(exportPdf(report, tmp.file("fehlt/liste.pdf"), {1}, Info), ReportError);
    tmp.write("alt.pdf", "alt");
    // An empty page list throws, and the existing file must still hold its old bytes afterwards.
    EXPECT_THROW(exportPdf(report, tmp.file("alt.pdf"), {}, Info), ReportError);
    EXPECT_EQ(testsupport::readFile(tmp.file("alt.pdf")), QByteArray("alt"));
}

TEST(PdfExport, PageContentsAreReadableOnlyWhenNotCompressed)
{
    const PreparedReport report = sampleReport();
    // Decoded content always shows the text operators. The raw stream bytes show them only without
    // compression, and a /Filter entry appears only with it.
    for (bool compressed : {true, false}) {
        const QByteArray bytes = pdfBytes(report, {1}, Info, withOptions([&](PdfOptions &o) { o.compressed = compressed; }));
        QPDF pdf;
        load(pdf, bytes);
        std::string raw, plain;
        bool filtered = false;
        for (QPDFObjectHandle &content : QPDFPageDocumentHelper(pdf).getAllPages().front().getPageContents()) {
            raw += bufferText(*content.getRawStreamData());
            plain += bufferText(*content.getStreamData());
            // One filtered content stream is enough to count the page as compressed.
            filtered = filtered || content.getDict().hasKey("/Filter");
        }
        // Text objects and font choices: BT ... /F.. n Tf ... ET
        for (const char *op : {"BT", " Tf", "ET"}) {
            EXPECT_NE(plain.find(op), std::string::npos) << op;
            EXPECT_EQ(raw.find(op) != std::string::npos, !compressed) << op << " compressed=" << compressed;
        }
        EXPECT_EQ(filtered, compressed);
    }
}

TEST(PdfExport, PicturesGetTheResolutionOfTheirTarget)
{
    // pixels is the picture's size, printOptimized picks 300 dpi instead of 150, and width is the
    // /Width expected in the file.
    struct Case {
        QSize pixels;
        bool printOptimized;
        int width;
    };
    // The box is 2 inches wide: 300 pixels at 150 dpi, 600 at 300 dpi; smaller pictures stay as they are.
    for (const Case &c : {Case{{1200, 600}, false, 300}, Case{{1200, 600}, true, 600}, Case{{100, 50}, false, 100},
                          Case{{100, 50}, true, 100}, Case{{450, 225}, true, 450}}) {
        const QByteArray bytes = pdfBytes(pictureReport(c.pixels), {1}, Info,
                                          withOptions([&](PdfOptions &o) { o.printOptimized = c.printOptimized; }));
        EXPECT_EQ(imageWidths(bytes), std::vector<int>{c.width}) << c.pixels.width() << " print=" << c.printOptimized;
    }
    // A picture shown on every page is scaled and stored once.
    EXPECT_EQ(imageWidths(pdfBytes(pictureReport({1200, 600}, 3), {1, 2, 3}, Info)), std::vector<int>{300});
}

TEST(PdfExport, BackgroundIsDrawnOnScreenAlwaysAndInThePdfWhenAsked)
{
    const QColor sand(200, 170, 90);
    auto r = newReport();
    firstPage(*r).background = {FillStyle::Solid, sand};
    addText(addBand(firstPage(*r), BandKind::ReportTitle, "ReportTitle1", 10), "T", "Fundorte", {0, 0, 50, 6});
    DataSources none;
    const PreparedReport report = ReportEngine(none).prepare(*r);
    // The engine copies the layout page's background onto the prepared page unchanged.
    ASSERT_EQ(report.pages[0].background, firstPage(*r).background);
    // On screen the corner pixel shows the page's fill even though no PDF option asks for it.
    EXPECT_EQ(renderPage(report.pages[0], 20).pixelColor(2, 2), sand);

    testsupport::TempFolder tmp;
    auto near = [](const QColor &a, const QColor &b) {
        // The sum of channel differences must stay under 12 to allow for colour conversion in
        // poppler's rendering. For example, (203, 168, 94) against sand (200, 170, 90) sums to 9
        // and passes.
        return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue()) < 12;
    };
    const QColor withBackground = cornerColour(pdfBytes(report, {1}, Info, withOptions([](PdfOptions &o) { o.background = true; })), tmp);
    EXPECT_TRUE(near(withBackground, sand)) << withBackground.name().toStdString();
    // Default options leave the background out, so the corner shows white paper.
    const QColor without = cornerColour(pdfBytes(report, {1}, Info), tmp);
    EXPECT_TRUE(near(without, Qt::white)) << without.name().toStdString();

    // A gradient runs over the whole sheet.
    PreparedPage page = report.pages[0];
    // A vertical gradient from white to black: the top row must be near white and the bottom row
    // near black.
    page.background = {FillStyle::Gradient, Qt::white, Qt::black, GradientStyle::Vertical};
    const QImage image = renderPage(page, 20);
    EXPECT_GT(image.pixelColor(5, 1).lightness(), 240);
    EXPECT_LT(image.pixelColor(5, image.height() - 2).lightness(), 15);
}

TEST(PdfExport, OutlineBecomesBookmarksOnlyWhenAsked)
{
    PreparedReport report = sampleReport();
    ASSERT_EQ(report.pageCount(), 3);
    // Each entry is a title, a 0-based page index, its distance from the sheet's top in mm and its
    // children.
    report.outline = {{"VS", 0, 20, {{"Binn", 0, 30, {}}, {"Lengenbach", 1, 100, {}}}}, {"GR", 2, 50, {}}};

    // QPDF reads lazily from the memory it is given: the bytes must outlive it.
    const QByteArray plainBytes = pdfBytes(report, {1, 2, 3}, Info);
    QPDF plain;
    load(plain, plainBytes);
    // Without the outline option the catalog gets no /Outlines at all.
    EXPECT_FALSE(plain.getRoot().hasKey("/Outlines"));

    const QByteArray withOutline = pdfBytes(report, {1, 2, 3}, Info, withOptions([](PdfOptions &o) { o.outline = true; }));
    QPDF pdf;
    load(pdf, withOutline);
    // /UseOutlines makes viewers open the bookmark panel together with the document.
    EXPECT_EQ(pdf.getRoot().getKey("/PageMode").getName(), "/UseOutlines");
    auto pages = QPDFPageDocumentHelper(pdf).getAllPages();
    QPDFOutlineDocumentHelper outlines(pdf);
    std::vector<QPDFOutlineObjectHelper> top = outlines.getTopLevelOutlines();
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].getTitle(), "VS");
    EXPECT_EQ(top[1].getTitle(), "GR");
    EXPECT_EQ(top[1].getDestPage().getObjGen(), pages[2].getObjectHandle().getObjGen());
    std::vector<QPDFOutlineObjectHelper> kids = top[0].getKids();
    ASSERT_EQ(kids.size(), 2u);
    EXPECT_EQ(kids[1].getTitle(), "Lengenbach");
    EXPECT_EQ(kids[1].getDestPage().getObjGen(), pages[1].getObjectHandle().getObjGen());
    // The destination's top edge is 100 mm below the top of the sheet.
    const double pageTop = pages[1].getMediaBox().getArrayAsRectangle().ury;
    // Item 3 of an /XYZ destination is its top in points: 100 mm becomes 100 * 72 / 25.4 ≈ 283.5
    // pt below the MediaBox top.
    EXPECT_NEAR(kids[1].getDest().getArrayItem(3).getNumericValue(), pageTop - 100 * 72 / 25.4, 0.1);

    // Entries of pages left out give way to their children.
    const QByteArray partBytes = pdfBytes(report, {2, 3}, Info, withOptions([](PdfOptions &o) { o.outline = true; }));
    QPDF part;
    load(part, partBytes);
    std::vector<std::string> titles;
    for (auto &item : QPDFOutlineDocumentHelper(part).getTopLevelOutlines())
        titles.push_back(item.getTitle());
    // The comparison runs against the expected titles in order, so the promoted child must keep
    // its place ahead of GR.
    EXPECT_EQ(titles, (std::vector<std::string>{"Lengenbach", "GR"}));
}

TEST(PdfExport, OpensTheWrittenFileOnlyWhenAsked)
{
    const PreparedReport report = sampleReport();
    testsupport::TempFolder tmp;
    const QString file = tmp.file("liste.pdf");
    // While the spy exists it records the files an export would open instead of opening them.
    PdfOpenerSpy spy;
    PdfOptions options;
    // With Pages::Current the current page passed to exportPdf, 2, is the only page written.
    options.pages = PdfOptions::Pages::Current;
    exportPdf(report, file, options, 2, Info);
    EXPECT_TRUE(spy.opened.empty());
    options.openAfterExport = true;
    exportPdf(report, file, options, 2, Info);
    // The export asks for exactly one open, of the written file as a local URL.
    EXPECT_EQ(spy.opened, std::vector<QUrl>{QUrl::fromLocalFile(file)});
    QPDF pdf;
    pdf.processFile(file.toStdString().c_str());
    EXPECT_EQ(QPDFPageDocumentHelper(pdf).getAllPages().size(), 1u);
}
