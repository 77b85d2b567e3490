#include "platform/report/DataSource.h"
#include "platform/report/PascalScriptHost.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportError.h"
#include "tests/platform/report/LayoutBuilder.h"

#include <gtest/gtest.h>

using namespace reporttest;

namespace {

const QString Src = QStringLiteral("frDBDataSetReportSQL1");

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
    PreparedReport prepare()
    {
        PascalScriptHost host;
        return ReportEngine(sources, &host).prepare(*layout);
    }
};

} // namespace

TEST(PascalScriptHost, RewritesFieldsAndNumberedNamesOutsideStrings)
{
    EXPECT_EQ(scriptExpression("<ds.\"PREIS\"> * 2"), "__Field('ds', 'PREIS') * 2");
    EXPECT_EQ(scriptExpression("'<ds.\"X\">' + IntToStr(Page#) + '/' + IntToStr(TotalPages#)"),
              "'<ds.\"X\">' + IntToStr(Page) + '/' + IntToStr(TotalPages)");
    EXPECT_EQ(scriptExpression("Line# + Line"), "LineThrough + Line");
    EXPECT_EQ(scriptExpression("<a.\"O'Brien\">"), "__Field('a', 'O''Brien')");
}

TEST(PascalScriptHost, EvaluatesGeneralExpressionsPerRow)
{
    Fixture f;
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
        try {
            f.prepare();
            ADD_FAILURE() << c.why;
        } catch (const ReportError &e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(c.message)) << c.why << ": " << e.what();
        }
    }
}
