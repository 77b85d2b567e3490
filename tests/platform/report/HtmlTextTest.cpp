#include "platform/report/DataSource.h"
#include "platform/report/HtmlText.h"
#include "platform/report/LayoutFormat.h"
#include "platform/report/PagePainter.h"
#include "platform/report/PdfExport.h"
#include "platform/report/ReportEngine.h"
#include "tests/platform/report/LayoutBuilder.h"
#include "tests/support/TestSupport.h"

#include <QProcess>
#include <gtest/gtest.h>
#include <random>

using namespace reporttest;

namespace {

const QString Src = QStringLiteral("frDBDataSetReportSQL1");

// A run as "text|style", the style naming what differs from the default font: "b i u s sub sup",
// a colour "#rrggbb", a size "14pt" and a family.
QString describe(const QString &plain, const StyledRun &run)
{
    const Font base;
    QStringList style;
    if (run.font.bold) style << "b";
    if (run.font.italic) style << "i";
    if (run.font.underline) style << "u";
    if (run.font.strikeOut) style << "s";
    if (run.script == TextScript::Sub) style << "sub";
    if (run.script == TextScript::Super) style << "sup";
    if (run.font.color != base.color) style << run.font.color.name();
    if (run.font.size != base.size) style << QString::number(run.font.size) + "pt";
    if (run.font.family != base.family) style << run.font.family;
    return plain.mid(run.start, run.length) + u'|' + style.join(u' ');
}

QStringList describe(const StyledText &t)
{
    QStringList out;
    for (const auto &run : t.runs)
        out << describe(t.plain, run);
    return out;
}

// Runs cover the text without gaps, none is empty and neighbours differ.
void expectWellFormed(const StyledText &t, const QString &markup)
{
    int next = 0;
    for (size_t i = 0; i < t.runs.size(); ++i) {
        const StyledRun &run = t.runs[i];
        ASSERT_EQ(run.start, next) << markup.toStdString();
        ASSERT_GT(run.length, 0) << markup.toStdString();
        if (i > 0) {
            ASSERT_FALSE(run.font == t.runs[i - 1].font && run.script == t.runs[i - 1].script) << markup.toStdString();
        }
        next += run.length;
    }
    ASSERT_EQ(next, t.plain.size()) << markup.toStdString();
}

const PreparedItem *itemNamed(const PreparedReport &r, const QString &text)
{
    for (const auto &item : r.pages.at(0).items)
        if (item.text == text)
            return &item;
    return nullptr;
}

// One master band over `rows` holding one text object.
struct OneText {
    std::unique_ptr<Report> layout = newReport();
    Band &band = addBand(firstPage(*layout), BandKind::MasterData, "MasterData1", 8, Src);
    TextObject &text;
    OneText(const QString &source, bool html, QRectF geometry = {0, 0, 80, 8})
        : text(addText(band, "Memo1", source, geometry))
    {
        text.htmlTags = html;
    }
    PreparedReport prepare(ReportDataSource &rows)
    {
        DataSources sources;
        sources.bind(Src, &rows);
        return ReportEngine(sources).prepare(*layout);
    }
};

MemoryDataSource oneRow(const QString &value)
{
    MemoryDataSource rows({"NAME"});
    rows.addRow({value});
    return rows;
}

} // namespace

TEST(HtmlText, ReadsTagsIntoPlainTextAndStyledRuns)
{
    const struct {
        const char16_t *markup;
        QStringList runs;
    } cases[] = {
        {u"", {}},
        {u"<b></b>", {}},
        {u"ohne Tags", {"ohne Tags|"}},
        {u"<b>fett</b> normal", {"fett|b", " normal|"}},
        {u"<B>x</B><I>y</I><u>z</U><s>w</s>", {"x|b", "y|i", "z|u", "w|s"}},
        {u"H<sub>2</sub>O, m<SUP>2</sup>", {"H|", "2|sub", "O, m|", "2|sup"}},
        {u"<b>a<i>b</b>c</i>d", {"a|b", "b|b i", "c|i", "d|"}},
        {u"<b>fett</b><b>er</b>", {"fetter|b"}},
        {u"<b>offen <i>bis zum Schluss", {"offen |b", "bis zum Schluss|b i"}},
        {u"<font color=\"red\">rot</font>", {"rot|#ff0000"}},
        {u"<font color='#00aa00' size=\"14\" face=\"Times\">x</font>y", {"x|#00aa00 14pt Times", "y|"}},
        {u"<font size=\"+2\">g</font><font size=-3>k</font>", {"g|12pt", "k|7pt"}},
        {u"<font color=red><font size=20>a</font>b</font>c", {"a|#ff0000 20pt", "b|#ff0000", "c|"}},
        {u"<font face=\"A&amp;B\">x</font>", {"x|A&B"}},
        {u"Zeile 1<br>Zeile 2<BR/>Zeile 3<br />\nZeile 4", {"Zeile 1\nZeile 2\nZeile 3\n\nZeile 4|"}},
        {u"&lt;b&gt; &amp; &quot;x&quot;&nbsp;y &LT;", {"<b> & \"x\"\u00a0y <|"}},
        // Whatever cannot be read prints as written.
        {u"a < b > c & d", {"a < b > c & d|"}},
        {u"<blink>x</blink>", {"<blink>x</blink>|"}},
        {u"</b>x", {"</b>x|"}},
        {u"<b x>y</b>", {"<b x>y</b>|"}},
        {u"<b/>y", {"<b/>y|"}},
        {u"</br>", {"</br>|"}},
        {u"<font color=\"blau\">x</font>", {"<font color=\"blau\">x</font>|"}},
        {u"<font colour=red>x</font>", {"<font colour=red>x</font>|"}},
        {u"<font size=\"0\">x</font>", {"<font size=\"0\">x</font>|"}},
        {u"<font color=\"red>rot", {"<font color=\"red>rot|"}},
        {u"<b", {"<b|"}},
        {u"<<b>>", {"<|", ">|b"}},
        {u"&foo; &amp &; &", {"&foo; &amp &; &|"}},
    };
    for (const auto &c : cases) {
        const QString markup = QString::fromUtf16(c.markup);
        const StyledText t = readHtmlText(markup, Font());
        expectWellFormed(t, markup);
        EXPECT_EQ(describe(t), c.runs) << markup.toStdString();
    }
}

TEST(HtmlText, SizesStayWithinBoundsAndStartFromTheBaseFont)
{
    Font base;
    base.size = 8;
    base.bold = true;
    base.color = Qt::blue;
    const StyledText t = readHtmlText("a<font size=-20>b</font><font size=+499>c</font>", base);
    ASSERT_EQ(t.runs.size(), 3u);
    EXPECT_EQ(t.runs[0].font, base);
    EXPECT_EQ(t.runs[1].font.size, 1);
    EXPECT_EQ(t.runs[2].font.size, 500);
    EXPECT_TRUE(t.runs[2].font.bold);
    EXPECT_EQ(t.runs[2].font.color, QColor(Qt::blue));
}

TEST(HtmlText, EscapedTextReadsBackAsItIs)
{
    for (const char16_t *text : {u"Quarz <Bergkristall>", u"A & B &amp; &lt;b&gt;", u"<font color=\"red\">x</font>",
                                 u"\"Zitat\" 'x'", u"<br>"}) {
        const QString s = QString::fromUtf16(text);
        const StyledText t = readHtmlText(escapeHtmlText(s), Font());
        EXPECT_EQ(t.plain, s);
        EXPECT_EQ(t.runs.size(), 1u) << "no style from a value";
    }
    // Inside a quoted attribute too.
    const StyledText face = readHtmlText("<font face=\"" + escapeHtmlText("A\"B<&") + "\">x</font>", Font());
    ASSERT_EQ(face.runs.size(), 1u);
    EXPECT_EQ(face.runs[0].font.family, QStringLiteral("A\"B<&"));
}

// Random mixtures of tags, broken tags, entities and markup characters. The letters ÄÖÜ€ cannot
// belong to any tag or entity the reader knows, so every one of them must come out, in order.
TEST(HtmlText, RandomMarkupLosesNoCharacter)
{
    const QStringList pieces = {
        "<b>", "</b>", "<i>", "</i>", "<u>", "</u>", "<s>", "</s>", "<sub>", "</sub>", "<sup>", "</sup>",
        "<br>", "<br/>", "<font color=\"red\">", "<font size=+3 face='Times'>", "<font color=#123456>", "</font>",
        "&lt;", "&gt;", "&amp;", "&quot;", "&nbsp;", "&x;", "<", ">", "&", ";", "/", "=", "\"", "'", " ", "\n",
        "b", "x", "Ä", "Ö", "Ü", "€"};
    const QString payload = QStringLiteral("ÄÖÜ€");
    auto only = [&](const QString &s) {
        QString out;
        for (QChar c : s)
            if (payload.contains(c))
                out += c;
        return out;
    };
    std::mt19937 random(4711);
    for (int n = 0; n < 3000; ++n) {
        QString markup;
        const int count = int(random() % 40);
        for (int i = 0; i < count; ++i)
            markup += pieces[int(random() % pieces.size())];
        const StyledText t = readHtmlText(markup, Font());
        expectWellFormed(t, markup);
        ASSERT_EQ(only(t.plain), only(markup)) << markup.toStdString();
        ASSERT_LE(t.plain.size(), markup.size());
    }
}

TEST(HtmlTextObject, InsertedValuesStayLiteralAndSearchSeesNoTags)
{
    MemoryDataSource rows = oneRow("Quarz <b>Bergkristall</b> & Co &amp;");
    OneText layout("<b>[frDBDataSetReportSQL1.\"NAME\"]</b> &lt;Nr.&gt;", true);
    const PreparedReport r = layout.prepare(rows);
    const QString expected = QStringLiteral("Quarz <b>Bergkristall</b> & Co &amp; <Nr.>");
    EXPECT_EQ(r.texts(0), QStringList{expected});
    const PreparedItem *item = itemNamed(r, expected);
    ASSERT_TRUE(item);
    ASSERT_TRUE(item->runs);
    EXPECT_EQ(describe(StyledText{item->text, *item->runs}),
              (QStringList{"Quarz <b>Bergkristall</b> & Co &amp;|b", " <Nr.>|"}));
    EXPECT_EQ(r.find("<b>Bergkristall").size(), 1u);
    EXPECT_EQ(r.find("<Nr.>").size(), 1u);
    EXPECT_TRUE(r.find("&lt;").empty());

    // Without the flag the same text prints as written.
    OneText plain("<b>[frDBDataSetReportSQL1.\"NAME\"]</b>", false);
    const PreparedReport p = plain.prepare(rows);
    EXPECT_EQ(p.texts(0), QStringList{"<b>Quarz <b>Bergkristall</b> & Co &amp;</b>"});
    EXPECT_FALSE(p.pages[0].items[0].runs);
}

TEST(HtmlTextObject, MarkupWithoutExpressionsIsReadToo)
{
    MemoryDataSource rows = oneRow("x");
    OneText layout("<i>[kein Ausdruck]</i>", true);
    layout.text.allowExpressions = false;
    EXPECT_EQ(layout.prepare(rows).texts(0), QStringList{"[kein Ausdruck]"});
}

TEST(HtmlTextObject, StretchesLikePlainTextOfTheSameLines)
{
    const QString longText = QStringLiteral("Ein langer Text über Fundstellen im Binntal, der über viele Zeilen läuft. ").repeated(4);
    const struct {
        QString plain, html;
        bool wrap;
    } cases[] = {
        {"Zeile 1\nZeile 2\nZeile 3", "<b>Zeile 1</b><br>Zeile <i>2</i><br><u>Zeile 3</u>", true},
        {longText, "<s>" + longText + "</s>", true},
        {longText + "\n" + longText, "<i>" + longText + "</i><br>" + longText, false},
        {"Fe\nOH", "Fe<sub>3</sub>\n<sup>2+</sup>OH", true},
    };
    auto height = [](const QString &text, bool html, bool wrap = true) {
        MemoryDataSource rows = oneRow("x");
        OneText layout(text, html, {0, 0, 40, 6});
        layout.text.wordWrap = wrap;
        layout.band.stretch = true;
        layout.text.stretch = StretchMode::ActualHeight;
        addText(layout.band, "Below", "unten", {0, 6, 40, 5});
        const PreparedReport r = layout.prepare(rows);
        const auto &items = r.pages.at(0).items;
        EXPECT_EQ(items.size(), 2u);
        EXPECT_DOUBLE_EQ(items.at(1).rect.top(), items.at(0).rect.bottom()) << "the object below moves down";
        return items.at(0).rect.height();
    };
    for (const auto &c : cases) {
        const double plain = height(c.plain, false, c.wrap);
        EXPECT_GT(plain, 6) << c.plain.toStdString();
        EXPECT_NEAR(height(c.html, true, c.wrap), plain, 0.005) << c.html.toStdString();
    }
    EXPECT_GT(height("<font size=20>Zeile 1</font><br>Zeile 2<br>Zeile 3", true), height(cases[0].plain, false) + 1)
        << "a larger font makes a taller line";
}

namespace {
// The box around the pixels of `colour` in the top-left 80 mm square of a page drawn at 150 dpi.
QRect pixelsOf(const QImage &img, QRgb colour)
{
    const int side = qMin(qRound(80 / 25.4 * 150), qMin(img.width(), img.height()));
    QRect box;
    for (int y = 0; y < side; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < side; ++x) {
            // Anti-aliased edges: near the colour, not grey or white.
            const QRgb c = line[x];
            if (qAbs(qRed(c) - qRed(colour)) < 60 && qAbs(qGreen(c) - qGreen(colour)) < 60 && qAbs(qBlue(c) - qBlue(colour)) < 60)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}
} // namespace

// A coloured text drawn from markup lands where the same text drawn plainly lands, whatever the
// alignment and rotation; fill and frame still show.
TEST(HtmlTextObject, DrawsWhereThePlainTextIsDrawn)
{
    const struct {
        HAlign h;
        VAlign v;
        int rotation;
    } cases[] = {{HAlign::Left, VAlign::Top, 0},     {HAlign::Right, VAlign::Bottom, 0},
                 {HAlign::Center, VAlign::Center, 0}, {HAlign::Left, VAlign::Top, 90},
                 {HAlign::Right, VAlign::Bottom, 270}, {HAlign::Center, VAlign::Top, 180}};
    for (const auto &c : cases) {
        auto page = [&](const QString &text, bool html) {
            MemoryDataSource rows = oneRow("x");
            OneText layout(text, html, {5, 5, 50, 30});
            layout.text.hAlign = c.h;
            layout.text.vAlign = c.v;
            layout.text.rotation = c.rotation;
            layout.text.font.size = 14;
            layout.text.font.color = html ? QColor(Qt::black) : QColor(Qt::red);
            layout.text.frame.lines = FrameAll;
            layout.text.frame.color = Qt::blue;
            return renderPage(layout.prepare(rows).pages.at(0), 150);
        };
        const QImage plain = page("Quarz", false);
        const QImage html = page("<font color=\"#ff0000\">Quarz</font>", true);
        const QRect expected = pixelsOf(plain, qRgb(255, 0, 0));
        const QRect drawn = pixelsOf(html, qRgb(255, 0, 0));
        ASSERT_FALSE(expected.isEmpty());
        ASSERT_FALSE(drawn.isEmpty()) << int(c.h) << int(c.v) << c.rotation;
        EXPECT_LE((drawn.center() - expected.center()).manhattanLength(), 4) << int(c.h) << int(c.v) << c.rotation;
        EXPECT_LE(qAbs(drawn.width() - expected.width()) + qAbs(drawn.height() - expected.height()), 4)
            << int(c.h) << int(c.v) << c.rotation;
        EXPECT_EQ(pixelsOf(html, qRgb(0, 0, 255)), pixelsOf(plain, qRgb(0, 0, 255))) << "the frame";
    }
}

TEST(HtmlTextObject, FlagSurvivesTheLayoutFormatAndOlderLayoutsLoadWithoutIt)
{
    OneText layout("<b>[frDBDataSetReportSQL1.\"NAME\"]</b>", true);
    const QByteArray bytes = saveLayout(*layout.layout);
    EXPECT_TRUE(bytes.contains("htmlTags=\"true\"")) << bytes.toStdString();
    const auto loaded = loadLayout(bytes);
    EXPECT_TRUE(static_cast<const TextObject *>(loaded->object("Memo1"))->htmlTags);
    EXPECT_EQ(saveLayout(*loaded), bytes);

    layout.text.htmlTags = false;
    const QByteArray older = saveLayout(*layout.layout);
    EXPECT_FALSE(older.contains("htmlTags"));
    EXPECT_FALSE(static_cast<const TextObject *>(loadLayout(older)->object("Memo1"))->htmlTags);
}

TEST(HtmlTextObject, PdfHoldsThePlainWords)
{
    MemoryDataSource rows = oneRow("Calcit <CaCO3>");
    OneText layout("<b>Quarz</b> &amp; <i>[frDBDataSetReportSQL1.\"NAME\"]</i> <font color=red>rot</font>", true);
    const PreparedReport report = layout.prepare(rows);
    testsupport::TempFolder tmp;
    const QString file = tmp.file("html.pdf");
    exportPdf(report, file, {1}, DocumentInfo{"Test", "", "", ""});

    QProcess pdftotext;
    pdftotext.start("pdftotext", {file, "-"});
    ASSERT_TRUE(pdftotext.waitForFinished(20000));
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    EXPECT_TRUE(text.contains("Quarz & Calcit <CaCO3> rot")) << text.toStdString();
    EXPECT_FALSE(text.contains("<b>")) << text.toStdString();
    EXPECT_FALSE(text.contains("&amp;")) << text.toStdString();
}
