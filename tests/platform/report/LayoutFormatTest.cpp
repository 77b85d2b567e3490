/*
 * Tests writing layouts to bytes and reading them back. saveLayout produces XML, gzip-compressed
 * when asked, and loadLayout accepts either form. A second save of a loaded layout must match the
 * first byte for byte. Other tests check that default values are left out and that clone gives an
 * independent copy. They also check that malformed input raises ReportError with a German message
 * naming the problem, and that randomly damaged bytes end only in a loaded layout or a
 * ReportError.
 */
#include "platform/report/DataSource.h"
#include "platform/report/Gzip.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/LayoutFormat.h"
#include "platform/report/ReportError.h"
#include "tests/platform/report/LayoutBuilder.h"

#include <QImage>
#include <QBuffer>
#include <gtest/gtest.h>
#include <random>

using namespace reporttest;

namespace {

// Sets at least one non-default value for many kinds of property, so the byte comparison in the
// round-trip tests notices any value that saving or loading drops.
std::unique_ptr<Report> sampleLayout()
{
    auto r = newReport();
    r->name = QStringLiteral("Mineralliste");
    r->script = QStringLiteral("procedure Memo1OnBeforePrint(Sender: TfrxComponent);\nbegin\nend;");
    ReportPage &page = firstPage(*r);
    page.orientation = Orientation::Landscape;
    page.marginLeft = 15;
    page.background = {FillStyle::Gradient, QColor(250, 245, 230), Qt::white, GradientStyle::Elliptic};
    Band &header = addBand(page, BandKind::PageHeader, "PageHeader1", 12);
    TextObject &title = addText(header, "Memo1", "Mineralien – Übersicht\nSeite [Page#]", {0, 0, 120, 10});
    title.font.bold = true;
    title.font.size = 14;
    title.hAlign = HAlign::Center;
    // A rotation of 90 loads back, while 45 is refused in the refusal test below.
    title.rotation = 90;
    title.fill = {FillStyle::Gradient, Qt::yellow, Qt::blue, GradientStyle::Vertical};
    title.frame.lines = FrameAll;
    title.format = {DisplayFormat::Kind::Numeric, "%2.2n"};
    title.beforePrint = "Memo1OnBeforePrint";
    Band &data = addBand(page, BandKind::MasterData, "MasterData1", 6, "frDBDataSetReportSQL1");
    data.stretch = true;
    data.keepTogether = true;
    data.child = "Child1";
    data.outlineText = "[frDBDataSetReportSQL1.\"NAME\"]";
    auto &pic = addObject<PictureObject>(data, "Picture1", {0, 0, 20, 20});
    QImage img(4, 3, QImage::Format_RGB32);
    img.fill(Qt::red);
    // QImage::save writes the PNG through the buffer into pic.embedded; the round-trip test checks
    // that it is not empty after loading.
    QBuffer buf(&pic.embedded);
    img.save(&buf, "PNG");
    addObject<LineObject>(data, "Line1", {0, 5, 100, 0});
    addObject<ShapeObject>(data, "Shape1", {0, 0, 10, 10}).shape = ShapeKind::Ellipse;
    auto &bar = addObject<BarcodeObject>(data, "Barcode1", {30, 0, 40, 15});
    bar.symbology = "QRCode";
    bar.text = "[frDBDataSetReportSQL1.\"NAME\"]";
    addObject<RichTextObject>(data, "Rich1", {0, 20, 50, 10}).rtf = "{\\rtf1 Quarz}";
    addObject<SubreportObject>(data, "Subreport1", {0, 30, 50, 10}).page = "Page2";
    addBand(page, BandKind::Child, "Child1", 4);
    auto page2 = std::make_unique<ReportPage>();
    page2->name = "Page2";
    page2->paper = PaperSize::Custom;
    page2->customSize = {100, 150};
    r->pages.push_back(std::move(page2));
    return r;
}

} // namespace

TEST(LayoutFormat, SavesAndLoadsEveryPropertyUnchanged)
{
    const auto layout = sampleLayout();
    const QByteArray bytes = saveLayout(*layout);
    const auto loaded = loadLayout(bytes);
    // Comparing the second save with the first catches any saved property that loading loses or
    // alters, not only the ones checked one by one after it.
    EXPECT_EQ(saveLayout(*loaded), bytes);
    const auto *memo = static_cast<const TextObject *>(loaded->object("Memo1"));
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->text, QStringLiteral("Mineralien – Übersicht\nSeite [Page#]"));
    EXPECT_TRUE(memo->font.bold);
    EXPECT_EQ(memo->rotation, 90);
    EXPECT_EQ(memo->fill.endColor, QColor(Qt::blue));
    EXPECT_EQ(loaded->pages[1]->size(), QSizeF(100, 150));
    // The landscape first page reports 297 wide and 210 high, while the second page takes its
    // custom size.
    EXPECT_EQ(loaded->pages[0]->size(), QSizeF(297, 210));
    EXPECT_FALSE(static_cast<const PictureObject *>(loaded->object("Picture1"))->embedded.isEmpty());
    EXPECT_EQ(loaded->script, layout->script);
    EXPECT_EQ(loaded->pages[0]->background, layout->pages[0]->background);
    EXPECT_EQ(loaded->band("MasterData1")->outlineText, QStringLiteral("[frDBDataSetReportSQL1.\"NAME\"]"));
}

TEST(LayoutFormat, LayoutsWithoutOutlineAndBackgroundStillLoad)
{
    // Hand-written XML without background or outline attributes must still load, with no fill and
    // an empty outline text.
    const auto loaded = loadLayout("<?xml version=\"1.0\"?><StufariumReport version=\"1\"><Page name=\"Page1\">"
                                   "<MasterData name=\"MasterData1\" dataSet=\"frDBDataSetReportSQL1\"/></Page></StufariumReport>");
    EXPECT_EQ(loaded->pages[0]->background.style, FillStyle::None);
    EXPECT_TRUE(loaded->band("MasterData1")->outlineText.isEmpty());
}

TEST(LayoutFormat, WritesNoDefaultValues)
{
    auto r = newReport();
    Band &band = addBand(firstPage(*r), BandKind::MasterData, "MasterData1", 10);
    addText(band, "Memo1", "", {});
    const QString xml = QString::fromUtf8(saveLayout(*r));
    // Matching whole opening tags means any extra attribute written for a default value fails the
    // check; the full XML is printed on failure.
    EXPECT_TRUE(xml.contains(QStringLiteral("<Memo name=\"Memo1\"/>"))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<MasterData name=\"MasterData1\">"))) << xml.toStdString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<Page name=\"Page1\">"))) << xml.toStdString();
}

TEST(LayoutFormat, CompressedLayoutIsDetectedOnLoad)
{
    const auto layout = sampleLayout();
    const QByteArray packed = saveLayout(*layout, true);
    ASSERT_TRUE(isGzip(packed));
    // Besides being detected as gzip, the packed form must be smaller, and loading it must give
    // the same layout as the plain form.
    EXPECT_LT(packed.size(), saveLayout(*layout).size());
    EXPECT_EQ(saveLayout(*loadLayout(packed)), saveLayout(*layout));
}

TEST(LayoutFormat, CloneIsIndependentCopy)
{
    const auto layout = sampleLayout();
    auto copy = layout->clone();
    // Changing the copy must leave the original's object visible, so clone must not share objects
    // between the two.
    copy->object("Memo1")->visible = false;
    EXPECT_TRUE(layout->object("Memo1")->visible);
    EXPECT_EQ(saveLayout(*layout->clone()), saveLayout(*layout));
}

TEST(LayoutFormat, RefusesBytesThatAreNoLayout)
{
    const QByteArray valid = saveLayout(*sampleLayout());
    const QByteArray packed = saveLayout(*sampleLayout(), true);
    // Each case gives bytes and a fragment of the expected German message. The 4-byte binary input
    // is built with an explicit length so that its zero byte is kept. The damaged gzip case drops
    // the last 20 bytes, which removes the 8-byte gzip trailer and part of the compressed data.
    const struct {
        const char *why;
        QByteArray bytes;
        const char *message;
    } cases[] = {
        {"empty", "", "kein Layout"},
        {"other XML", "<?xml version=\"1.0\"?><html/>", "kein Berichtlayout"},
        {"binary", QByteArray("\x00\x01\x02\xff", 4), "Berichtlayout"},
        {"newer version", "<StufariumReport version=\"2\"/>", "Version 2"},
        {"no version", "<StufariumReport/>", "Versionsangabe"},
        {"cut off", valid.left(valid.size() / 2), "Berichtlayout fehlerhaft"},
        {"bad number", "<StufariumReport version=\"1\"><Page><MasterData height=\"abc\"/></Page></StufariumReport>",
         "height"},
        {"bad rotation", "<StufariumReport version=\"1\"><Page><MasterData><Memo rotation=\"45\"/></MasterData></Page></StufariumReport>",
         "rotation"},
        {"unknown band", "<StufariumReport version=\"1\"><Page><Overlay/></Page></StufariumReport>", "Overlay"},
        {"margins too wide", "<StufariumReport version=\"1\"><Page marginLeft=\"200\" marginRight=\"20\"/></StufariumReport>",
         "Ränder"},
        {"damaged gzip", packed.left(packed.size() - 20), "beschädigt"},
    };
    // Loading must throw ReportError for each case; an exception of another type leaves the loop,
    // and gtest reports the test as failed.
    for (const auto &c : cases) {
        try {
            loadLayout(c.bytes);
            ADD_FAILURE() << c.why << ": loaded";
        } catch (const ReportError &e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8(c.message)))
                << c.why << ": " << e.what();
        }
    }
}

// Mutated layouts either load or raise ReportError, and those that load prepare or raise
// ReportError; nothing else may happen (run it in the AddressSanitizer build for memory faults).
TEST(LayoutFormat, MutatedBytesLoadOrFailCleanly)
{
    // Rows are bound under the data set name that the sample layout uses, so layouts that load can
    // also be prepared.
    MemoryDataSource rows({"NAME"});
    rows.addRow({"Quarz"});
    rows.addRow({"Pyrit"});
    DataSources sources;
    sources.bind("frDBDataSetReportSQL1", &rows);
    const QByteArray plain = saveLayout(*sampleLayout());
    const QByteArray packed = saveLayout(*sampleLayout(), true);
    // A fixed seed makes every run apply the same mutations, so a failure can be reproduced.
    std::mt19937 random(20240611);
    int refused = 0;
    for (int i = 0; i < 1500; ++i) {
        // Every third case starts from the compressed form, so the gzip reader also meets damaged
        // input.
        QByteArray bytes = i % 3 == 0 ? packed : plain;
        const int edits = 1 + int(random() % 4);
        for (int e = 0; e < edits; ++e) {
            const qsizetype at = qsizetype(random() % quint32(bytes.size()));
            // Each of one to four edits, at a random position, overwrites a byte, removes one to
            // eight bytes, or inserts one byte.
            switch (random() % 3) {
            case 0: bytes[at] = char(random() % 256); break;
            case 1: bytes.remove(at, 1 + qsizetype(random() % 8)); break;
            default: bytes.insert(at, char(random() % 256)); break;
            }
        }
        try {
            auto layout = loadLayout(bytes);
            saveLayout(*layout);
            // Loading alone is not enough: the layout must also save and prepare without raising
            // any exception other than ReportError.
            ReportEngine(sources).prepare(*layout);
        } catch (const report::ReportError &) {
            ++refused;
        }
    }
    // More than 100 refusals out of 1500 shows that the mutations reach the error paths instead of
    // landing only where they change nothing.
    EXPECT_GT(refused, 100);
}
