/*
 * Tests the Pascal script host through the report engine. Expressions in memo text are rewritten
 * by scriptExpression and evaluated for each row. Report scripts run before-print procedures that
 * change the visibility, text, font, fill, frame and alignment of what prints, as well as band
 * height and page breaks. Faults in scripts or expressions become ReportError messages in German.
 * Fixture supplies four data rows and one master data band, and setBandScript wraps a statement
 * body as that band's before-print procedure; further tests cover the colour number conversion,
 * shared looks and the unchanged stored layout.
 */
#include "platform/report/DataSource.h"
#include "platform/report/LayoutFormat.h"
#include "platform/report/PascalScriptHost.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportError.h"
#include "platform/report/ScriptColor.h"
#include "tests/platform/report/LayoutBuilder.h"

#include <gtest/gtest.h>

#include <functional>

using namespace reporttest;

namespace {

const QString Src = QStringLiteral("frDBDataSetReportSQL1");

// Four rows, with KEY 1 to 4, NAME "Stufe n" and PREIS n times 1.25, are bound under Src and
// printed by one master data band 5 high.
struct Fixture {
    MemoryDataSource rows{{"KEY", "NAME", "PREIS"}};
    DataSources sources;
    std::unique_ptr<Report> layout = newReport();
    Band *data = nullptr;

    Fixture()
    {
        for (int i = 1; i <= 4; ++i)
            rows.addRow({i, QStringLiteral("Stufe %1").arg(i), i * 1.25});
        sources.bind(Src, &rows);
        data = &addBand(firstPage(*layout), BandKind::MasterData, "MasterData1", 5, Src);
    }
    // Each call runs with a new host, which is destroyed when the call returns.
    PreparedReport prepare()
    {
        PascalScriptHost host;
        return ReportEngine(sources, &host).prepare(*layout);
    }
};

} // namespace

TEST(PascalScriptHost, RewritesFieldsAndNumberedNamesOutsideStrings)
{
    // Field references in angle brackets become __Field calls that take the data set and the field
    // as quoted strings.
    EXPECT_EQ(scriptExpression("<ds.\"PREIS\"> * 2"), "__Field('ds', 'PREIS') * 2");
    // Text inside single-quoted strings is left as it is, while Page# and TotalPages# lose their
    // #.
    EXPECT_EQ(scriptExpression("'<ds.\"X\">' + IntToStr(Page#) + '/' + IntToStr(TotalPages#)"),
              "'<ds.\"X\">' + IntToStr(Page) + '/' + IntToStr(TotalPages)");
    // Line# becomes LineThrough rather than Line, and the plain identifier Line is left untouched.
    EXPECT_EQ(scriptExpression("Line# + Line"), "LineThrough + Line");
    // A quote inside a field name is doubled, as Pascal string literals require.
    EXPECT_EQ(scriptExpression("<a.\"O'Brien\">"), "__Field('a', 'O''Brien')");
}

TEST(PascalScriptHost, EvaluatesGeneralExpressionsPerRow)
{
    Fixture f;
    // Each bracketed part is evaluated per row. For row 3, UpperCase gives "STUFE 3", PREIS 3.75
    // times 2 formats as "7.50", and all four rows print on one page, so the last part reads 1/1.
    addText(*f.data, "Memo1",
            "[UpperCase(<frDBDataSetReportSQL1.\"NAME\">)]: [FormatFloat('0.00', <frDBDataSetReportSQL1.\"PREIS\"> * 2)] "
            "[IntToStr(Page#) + '/' + IntToStr(TotalPages#)]",
            {0, 0, 100, 5});
    const PreparedReport pages = f.prepare();
    EXPECT_EQ(pages.texts(0), (QStringList{"STUFE 1: 2.50 1/1", "STUFE 2: 5.00 1/1", "STUFE 3: 7.50 1/1",
                                          "STUFE 4: 10.00 1/1"}));
}

TEST(PascalScriptHost, ReportScriptHandlesBeforePrintEvents)
{
    Fixture f;
    // The main block sets Count to 10 before the first event, so the first row shows 11. Memo1 is
    // made visible only for odd KEY, so rows 2 and 4 add only Memo2's text. Row 3 shows Memo1
    // again because the procedure sets Visible for every row.
    f.layout->script = QStringLiteral(
        "var Count: Integer;\n"
        "procedure MasterData1OnBeforePrint(Sender: TfrxComponent);\n"
        "begin\n"
        "  Count := Count + 1;\n"
        "  Memo1.Visible := <frDBDataSetReportSQL1.\"KEY\"> mod 2 = 1;\n"
        "  Memo2.Text := Sender.Name + ' ' + IntToStr(Count);\n"
        "end;\n"
        "begin\n"
        "  Count := 10;\n"
        "end.\n");
    f.data->beforePrint = "MasterData1OnBeforePrint";
    addText(*f.data, "Memo1", "[frDBDataSetReportSQL1.\"NAME\"]", {0, 0, 50, 5});
    addText(*f.data, "Memo2", "", {50, 0, 50, 5});
    const PreparedReport pages = f.prepare();
    EXPECT_EQ(pages.texts(0), (QStringList{"Stufe 1", "MasterData1 11", "MasterData1 12", "Stufe 3", "MasterData1 13",
                                          "MasterData1 14"}));
}

TEST(PascalScriptHost, ScriptFaultsBecomeReportErrors)
{
    // Covers a syntax error, an exception raised in a procedure, an event naming a procedure the
    // script lacks, a malformed bracket expression, and a field the data set does not have.
    const struct {
        const char *why;
        QString script, text, event, message;
    } cases[] = {
        {"syntax", "begin x := ; end.", "", "", "Fehler im Berichtsskript, Zeile 1"},
        {"runtime", "procedure P(Sender: TfrxComponent);\nbegin\n  raise Exception.Create('kaputt');\nend;\nbegin end.",
         "", "P", "kaputt"},
        {"missing procedure", "begin end.", "", "Fehlt", "keine Prozedur „Fehlt“"},
        {"bad expression", "", "[1 +]", "", "Fehler im Ausdruck „1 +“"},
        {"unknown field", "", "[<frDBDataSetReportSQL1.\"NIX\"> + 1]", "", "Das Feld „NIX“ fehlt"},
    };
    for (const auto &c : cases) {
        Fixture f;
        f.layout->script = c.script;
        f.data->beforePrint = c.event;
        addText(*f.data, "Memo1", c.text, {0, 0, 50, 5});
        // Preparing must throw a ReportError whose message contains the expected German text,
        // including its „“ quotes.
        try {
            f.prepare();
            ADD_FAILURE() << c.why;
        } catch (const ReportError &e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(c.message)) << c.why << ": " << e.what();
        }
    }
}

namespace {

// The report script of `f` with one before-print procedure of the data band holding `body`.
void setBandScript(Fixture &f, const QString &body)
{
    // The body stands on the third line of the script, which is why error messages about it name
    // Zeile 3.
    f.layout->script = QStringLiteral("procedure MasterData1OnBeforePrint(Sender: TfrxComponent);\nbegin\n%1\nend;\n\nbegin\nend.\n")
                           .arg(body);
    f.data->beforePrint = "MasterData1OnBeforePrint";
}

const PreparedItem &firstItem(const PreparedReport &pages)
{
    // Throwing here, rather than indexing an empty list, lets the look tests report a failure
    // through their std::exception handler.
    if (pages.pages.empty() || pages.pages[0].items.empty())
        throw std::runtime_error("nothing prepared");
    return pages.pages[0].items[0];
}

} // namespace

TEST(ScriptColor, ConvertsBgrNumbersBothWays)
{
    // Script colours are numbers with red in the lowest byte: 0x0000FF is red, and 0x00FF8040 is
    // red 0x40, green 0x80 and blue 0xFF. ScriptColorNone maps to transparent, while 0xFF00000F
    // and -1 give no colour.
    const struct {
        int64_t value;
        QColor color; // invalid: no colour
    } cases[] = {
        {0x0000FF, QColor(255, 0, 0)},
        {0x00FF8040, QColor(0x40, 0x80, 0xFF)},
        {0xFFFFFF, QColor(Qt::white)},
        {ScriptColorNone, QColor(Qt::transparent)},
        {0xFF00000F, QColor()}, // an operating-system colour
        {-1, QColor()},
    };
    for (const auto &c : cases) {
        const auto color = colorFromScript(c.value);
        ASSERT_EQ(color.has_value(), c.color.isValid()) << c.value;
        if (!color)
            continue;
        EXPECT_EQ(*color, c.color) << c.value;
        // Each valid colour must convert back to the same number, so transparent must return
        // ScriptColorNone.
        EXPECT_EQ(colorToScript(*color), c.value) << c.value;
    }
}

TEST(PascalScriptHost, ScriptsChangeTheLookOfWhatPrints)
{
    const QString key = QStringLiteral("<frDBDataSetReportSQL1.\"KEY\">");
    // Each case adds objects to the band, runs body as the band's before-print procedure, and
    // checks the first item prepared.
    const struct {
        const char *why;
        std::function<void(Band &)> build;
        QString body;
        std::function<void(const PreparedReport &)> expect;
    } cases[] = {
        {"font read and written",
         [](Band &b) { addText(b, "Memo1", "x", {0, 0, 50, 5}); },
         "Memo1.Font.Size := Memo1.Font.Size + 4;\n"
         "Memo1.Font.Name := Memo1.Font.Name + ' Black';\n"
         "if Memo1.Font.Color = clBlack then Memo1.Font.Color := clRed;",
         [](const PreparedReport &p) {
             // Size 14 after adding 4, and "Arial Black" after appending " Black", mean a new memo
             // starts at size 10 in Arial; the red result shows that it starts in clBlack.
             const Font &font = firstItem(p).look->font;
             EXPECT_EQ(font.size, 14);
             EXPECT_EQ(font.family, "Arial Black");
             EXPECT_EQ(font.color, QColor(Qt::red));
         }},
        {"font of the memo being printed",
         [](Band &b) {
             // The band's procedure is moved to the memo, so Sender is the memo itself; clGreen
             // arrives as green 0x80.
             b.beforePrint.clear();
             addText(b, "Memo1", "x", {0, 0, 50, 5}).beforePrint = "MasterData1OnBeforePrint";
         },
         "with TfrxMemoView(Sender).Font do begin\n"
         "  Color := clGreen; Style := [fsUnderline];\n"
         "end;",
         [](const PreparedReport &p) {
             const Font &font = firstItem(p).look->font;
             EXPECT_EQ(font.color, QColor(0, 0x80, 0));
             EXPECT_TRUE(font.underline);
         }},
        {"font style as a set",
         [](Band &b) { addText(b, "Memo1", "x", {0, 0, 50, 5}).font.italic = true; },
         "if fsItalic in Memo1.Font.Style then\n"
         "  Memo1.Font.Style := Memo1.Font.Style - [fsItalic] + [fsBold, fsStrikeOut];",
         [](const PreparedReport &p) {
             const Font &font = firstItem(p).look->font;
             EXPECT_TRUE(font.bold && font.strikeOut);
             EXPECT_FALSE(font.italic || font.underline);
         }},
        {"fill colour as a number",
         [](Band &b) { addText(b, "Memo1", "x", {0, 0, 50, 5}); },
         "if Memo1.Color = clNone then Memo1.Color := $00FF8040;",
         [](const PreparedReport &p) {
             // The solid result shows that a memo without fill reads as clNone; the assigned
             // number is decoded with red in the lowest byte.
             const Fill &fill = firstItem(p).look->fill;
             EXPECT_EQ(fill.style, FillStyle::Solid);
             EXPECT_EQ(fill.color, QColor(0x40, 0x80, 0xFF));
         }},
        {"clNone removes the fill",
         [](Band &b) { addText(b, "Memo1", "x", {0, 0, 50, 5}).fill = {FillStyle::Solid, Qt::yellow}; },
         "if Memo1.Color = clYellow then Memo1.Color := clNone;",
         [](const PreparedReport &p) { EXPECT_EQ(firstItem(p).look->fill.style, FillStyle::None); }},
        {"alignment and wrapping",
         [](Band &b) { addText(b, "Memo1", "x", {0, 0, 50, 5}); },
         "if (Memo1.HAlign = haLeft) and (Memo1.VAlign = vaTop) then begin\n"
         "  Memo1.HAlign := haBlock; Memo1.VAlign := vaBottom;\n"
         "end;\n"
         "Memo1.WordWrap := not Memo1.WordWrap;",
         [](const PreparedReport &p) {
             // haBlock maps to HAlign::Justify, the changed alignment shows that left and top are
             // the starting values, and WordWrap ending false shows that it starts true.
             const ItemLook &look = *firstItem(p).look;
             EXPECT_EQ(look.hAlign, HAlign::Justify);
             EXPECT_EQ(look.vAlign, VAlign::Bottom);
             EXPECT_FALSE(look.wordWrap);
         }},
        {"HTML tags switched on",
         [](Band &b) { addText(b, "Memo1", "<b>fett</b>", {0, 0, 50, 5}); },
         "Memo1.AllowHTMLTags := not Memo1.AllowHTMLTags;",
         [](const PreparedReport &p) {
             // Turning tags on strips them from the text and makes the tagged run bold.
             EXPECT_EQ(firstItem(p).text, "fett");
             ASSERT_TRUE(firstItem(p).runs);
             EXPECT_TRUE(firstItem(p).runs->front().font.bold);
         }},
        {"frame",
         [](Band &b) { addText(b, "Memo1", "x", {0, 0, 50, 5}); },
         "Memo1.Frame.Typ := Memo1.Frame.Typ + [ftLeft, ftBottom];\n"
         "Memo1.Frame.Color := clBlue;\n"
         "Memo1.Frame.Width := Memo1.Frame.Width * 5;",
         [](const PreparedReport &p) {
             const Frame &frame = firstItem(p).look->frame;
             EXPECT_EQ(frame.lines, FrameLeft | FrameBottom);
             EXPECT_EQ(frame.color, QColor(Qt::blue));
             // A width of 1.0 after multiplying by 5 shows that the starting frame width is 0.2.
             EXPECT_DOUBLE_EQ(frame.width, 1.0);
         }},
        {"shape fill",
         [](Band &b) { addObject<ShapeObject>(b, "Shape1", {0, 0, 10, 5}); },
         "Shape1.Color := clLime;",
         [](const PreparedReport &p) { EXPECT_EQ(firstItem(p).look->fill.color, QColor(Qt::green)); }},
        {"line colour is its pen",
         [](Band &b) { addObject<LineObject>(b, "Line1", {0, 0, 10, 0}); },
         "if Line1.Color = clBlack then Line1.Color := clMaroon;",
         [](const PreparedReport &p) { EXPECT_EQ(firstItem(p).look->frame.color, QColor(0x80, 0, 0)); }},
        {"picture hidden",
         [](Band &b) {
             addObject<PictureObject>(b, "Picture1", {0, 0, 10, 5});
             addText(b, "Memo1", "x", {10, 0, 10, 5});
         },
         "Picture1.Visible := False;",
         [](const PreparedReport &p) { EXPECT_EQ(firstItem(p).kind, ItemKind::Text); }},
        {"bar code value and background",
         [](Band &b) { addObject<BarcodeObject>(b, "BarCode1", {0, 0, 40, 10}).text = "[1]"; },
         "if BarCode1.Expression = '1' then\n"
         "  BarCode1.Expression := '<frDBDataSetReportSQL1.\"NAME\">';\n"
         "BarCode1.Color := clAqua;",
         [](const PreparedReport &p) {
             // The script sees the text "[1]" as the expression '1' and replaces it with a field
             // reference, which prints row 1's NAME.
             EXPECT_EQ(firstItem(p).kind, ItemKind::Barcode);
             EXPECT_EQ(firstItem(p).text, "Stufe 1");
             EXPECT_EQ(firstItem(p).look->fill.color, QColor(Qt::cyan));
         }},
        {"band height",
         [](Band &b) { addText(b, "Memo1", "x", {0, 0, 50, 5}); },
         "MasterData1.Height := 0;",
         [](const PreparedReport &p) {
             // With height 0, the second row's memo starts where the first row's memo does.
             EXPECT_EQ(p.pages.at(0).items.at(1).rect.top(), firstItem(p).rect.top());
         }},
        {"band starts a new page",
         [](Band &b) { addText(b, "Memo1", "x", {0, 0, 50, 5}); },
         QStringLiteral("MasterData1.StartNewPage := %1 = 3;").arg(key),
         [](const PreparedReport &p) {
             // Row 3 starts page 2, so rows 3 and 4, with one memo each, are on that page.
             ASSERT_EQ(p.pageCount(), 2);
             EXPECT_EQ(p.pages[1].items.size(), 2u);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        Fixture f;
        // setBandScript runs before build, so a case can clear the band's event again, as the memo
        // case does.
        setBandScript(f, c.body);
        c.build(*f.data);
        // Catching std::exception turns a throw in one case into a failure of that case, and the
        // loop goes on with the next.
        try {
            c.expect(f.prepare());
        } catch (const std::exception &e) {
            ADD_FAILURE() << e.what();
        }
    }
}

TEST(PascalScriptHost, RowsWithTheSameLookShareIt)
{
    // Items whose looks are equal must point to the same look object, and items with different
    // colours to different ones. In the second case, the red set for row 2 stays for rows 3 and 4,
    // because the script does not set it back.
    const struct {
        const char *why;
        QString body;
        QList<QColor> colors; // per row
    } cases[] = {
        {"colour per row",
         "if <frDBDataSetReportSQL1.\"KEY\"> = 2 then Memo1.Font.Color := clRed else Memo1.Font.Color := clBlack;",
         {Qt::black, Qt::red, Qt::black, Qt::black}},
        {"a set colour stays", "if <frDBDataSetReportSQL1.\"KEY\"> = 2 then Memo1.Font.Color := clRed;",
         {Qt::black, Qt::red, Qt::red, Qt::red}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        Fixture f;
        addText(*f.data, "Memo1", "[frDBDataSetReportSQL1.\"NAME\"]", {0, 0, 50, 5});
        setBandScript(f, c.body);
        const PreparedReport pages = f.prepare();
        const auto &items = pages.pages.at(0).items;
        ASSERT_EQ(items.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(items[i].look->font.color, c.colors[i]) << "row " << i + 1;
            for (int j = 0; j < i; ++j)
                EXPECT_EQ(items[i].look == items[j].look, c.colors[i] == c.colors[j]) << "rows " << j + 1 << ", " << i + 1;
        }
    }
}

TEST(PascalScriptHost, WrongLookPropertiesAndValuesAreGermanErrors)
{
    // The messages name the script line, the property and the owning type, such as TfrxMemoView or
    // TfrxBand, or else the bad value.
    const struct {
        const char *why;
        QString body;
        QStringList message;
    } cases[] = {
        {"unknown font property", "Memo1.Font.Colour := clRed;", {"Fehler im Berichtsskript, Zeile 3", "Colour", "TFont"}},
        {"unknown memo property", "Memo1.Farbe := clRed;", {"Fehler im Berichtsskript", "'Farbe' ist kein Element von TfrxMemoView"}},
        {"font of a band", "MasterData1.Font.Size := 12;", {"'Font' ist kein Element von TfrxBand"}},
        {"alignment of a picture", "Picture1.HAlign := haLeft;", {"'HAlign' ist kein Element von TfrxPictureView"}},
        {"system colour", "Memo1.Font.Color := $FF00000F;", {"Zeile 3", "$FF00000F ist keine Farbe"}},
        {"alignment out of range", "Memo1.HAlign := 7;", {"7 ist kein gültiger Wert für HAlign"}},
        {"font size zero", "Memo1.Font.Size := 0;", {"Schriftgrösse 0"}},
        {"style not a set", "Memo1.Font.Style := fsBold;", {"Font.Style erwartet eine Menge"}},
        {"frame type not a set", "Memo1.Frame.Typ := ftLeft;", {"Frame.Typ erwartet eine Menge"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        Fixture f;
        addText(*f.data, "Memo1", "x", {0, 0, 50, 5});
        addObject<PictureObject>(*f.data, "Picture1", {50, 0, 10, 5});
        setBandScript(f, c.body);
        try {
            f.prepare();
            ADD_FAILURE() << "prepared";
        } catch (const ReportError &e) {
            for (const QString &part : c.message)
                EXPECT_TRUE(QString::fromUtf8(e.what()).contains(part)) << e.what() << " lacks " << part.toStdString();
        }
    }
}

TEST(PascalScriptHost, ScriptChangesLeaveTheStoredLayoutAlone)
{
    Fixture f;
    TextObject &memo = addText(*f.data, "Memo1", "[frDBDataSetReportSQL1.\"NAME\"]", {0, 0, 50, 5});
    memo.hAlign = HAlign::Right;
    addObject<ShapeObject>(*f.data, "Shape1", {50, 0, 10, 5});
    setBandScript(f, "Memo1.Font.Style := [fsBold]; Memo1.Font.Color := clRed; Memo1.Font.Size := 20;\n"
                     "Memo1.Color := clYellow; Memo1.HAlign := haCenter; Memo1.Frame.Typ := [ftTop];\n"
                     "Memo1.Text := 'neu'; Shape1.Color := clGray; MasterData1.Height := 8;\n"
                     "MasterData1.StartNewPage := True; Shape1.Visible := False;");
    // The layout is saved before preparing, so comparing the bytes afterwards shows that no script
    // assignment, including text, height or visibility, changed it.
    const QByteArray stored = saveLayout(*f.layout);
    const PreparedReport first = f.prepare();
    EXPECT_EQ(saveLayout(*f.layout), stored);
    // A second preparation starts from the stored looks again, not from what the first one set.
    const PreparedReport second = f.prepare();
    // Comparing look values rather than pointers checks that the second run applies the same
    // changes to the same starting look.
    EXPECT_EQ(*firstItem(second).look, *firstItem(first).look);
    EXPECT_EQ(firstItem(second).text, "neu");
}
