// Opens the designer on a demo layout and writes pictures of the window (the page, then the code
// page as NAME-code.png), to look at its drawing on a real display:
//   xvfb-run -a -s "-screen 0 1400x900x24" build-designer/tests/platform/report/designer/designer_screenshot designer.png
// Not part of the test run.

#include "platform/report/designer/DesignerDocument.h"
#include "platform/report/designer/ReportDesigner.h"
#include "tests/platform/report/LayoutBuilder.h"

#include <QApplication>
#include <QScreen>
#include <QTabBar>
#include <QTimer>

using namespace report;
using namespace reporttest;

namespace {
std::unique_ptr<Report> demoLayout()
{
    auto r = newReport();
    r->name = QStringLiteral("Fundortblatt");
    ReportPage &page = firstPage(*r);
    Band &title = addBand(page, BandKind::ReportTitle, QStringLiteral("ReportTitle1"), 20);
    TextObject &heading = addText(title, QStringLiteral("Titel"), QStringLiteral("Fundorte im Kanton [frDBDataSetReportSQL1.\"FO_KANTON\"]"),
                                  {0, 2, 150, 9});
    heading.font.size = 18;
    heading.font.bold = true;
    auto &rule = addObject<LineObject>(title, QStringLiteral("Linie1"), {0, 15, 190, 0});
    rule.frame.width = 0.5;
    Band &header = addBand(page, BandKind::PageHeader, QStringLiteral("PageHeader1"), 8);
    for (auto [name, text, left, width] : {std::tuple{"K1", "Fundort", 0.0, 70.0}, std::tuple{"K2", "Gemeinde", 70.0, 50.0},
                                          std::tuple{"K3", "Höhe", 120.0, 25.0}, std::tuple{"K4", "Koordinaten", 145.0, 45.0}}) {
        TextObject &t = addText(header, QLatin1String(name), QString::fromUtf8(text), {left, 1, width, 6});
        t.font.bold = true;
        t.fill.style = FillStyle::Solid;
        t.fill.color = QColor(0xe8, 0xee, 0xf4);
        t.frame.lines = FrameBottom;
    }
    Band &data = addBand(page, BandKind::MasterData, QStringLiteral("MasterData1"), 7, QStringLiteral("frDBDataSetReportSQL1"));
    addText(data, QStringLiteral("Memo1"), QStringLiteral("[frDBDataSetReportSQL1.\"FO_FUNDORT\"]"), {0, 1, 70, 5});
    addText(data, QStringLiteral("Memo2"), QStringLiteral("[frDBDataSetReportSQL1.\"FO_GEMEINDE\"]"), {70, 1, 50, 5});
    TextObject &height = addText(data, QStringLiteral("Memo3"), QStringLiteral("[frDBDataSetReportSQL1.\"FO_HOEHE\"] m"), {120, 1, 25, 5});
    height.hAlign = HAlign::Right;
    addText(data, QStringLiteral("Memo4"), QStringLiteral("[frDBDataSetReportSQL1.\"FO_KOORDINATEN\"]"), {145, 1, 45, 5});
    Band &summary = addBand(page, BandKind::ReportSummary, QStringLiteral("ReportSummary1"), 25);
    auto &box = addObject<ShapeObject>(summary, QStringLiteral("Rahmen"), {0, 3, 120, 18});
    box.shape = ShapeKind::RoundRectangle;
    box.frame.lines = FrameAll;
    box.frame.color = QColor(0x40, 0x70, 0xa0);
    addText(summary, QStringLiteral("Anzahl"), QStringLiteral("Anzahl Fundorte: [COUNT(MasterData1)]"), {4, 6, 100, 6});
    auto &code = addObject<BarcodeObject>(summary, QStringLiteral("Strichcode"), {135, 3, 55, 18});
    code.text = QStringLiteral("[frDBDataSetReportSQL1.\"FO_KEY\"]");
    Band &footer = addBand(page, BandKind::PageFooter, QStringLiteral("PageFooter1"), 10);
    TextObject &pageNo = addText(footer, QStringLiteral("Seite"), QStringLiteral("Seite [Page#] von [TotalPages#]"), {130, 2, 60, 5});
    pageNo.hAlign = HAlign::Right;
    addText(footer, QStringLiteral("Datum"), QStringLiteral("[Date]"), {0, 2, 40, 5});
    r->script = QStringLiteral("procedure MasterData1OnBeforePrint(Sender: TObject);\nbegin\n  // Zeilen abwechselnd färben\nend;\n\nbegin\nend.\n");
    return r;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString target = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("designer.png");
    MemoryDataSource rows({QStringLiteral("FO_KEY"), QStringLiteral("FO_FUNDORT"), QStringLiteral("FO_GEMEINDE"),
                           QStringLiteral("FO_KANTON"), QStringLiteral("FO_HOEHE"), QStringLiteral("FO_KOORDINATEN")});
    DataSources sources;
    sources.bind(QStringLiteral("frDBDataSetReportSQL1"), &rows);
    ReportDesigner designer(demoLayout(), sources,
                            {QStringLiteral("frDBDataSetReportSQL1"), QStringLiteral("frDBDataSetReportSQL2"),
                             QStringLiteral("frDBGlossar")});
    designer.setSaveHandler([](const QByteArray &) {});
    designer.document().select({0, 2, 1, {{2, 0}, {2, 2}}}); // a group: Memo2 leads
    designer.resize(1380, 880);
    designer.show();
    QTimer::singleShot(500, [&] {
        designer.grab().save(target);
        auto *tabs = designer.findChild<QTabBar *>(QStringLiteral("pageTabs"));
        tabs->setCurrentIndex(tabs->count() - 1);
    });
    QTimer::singleShot(1000, [&] {
        QString codeTarget = target;
        codeTarget.insert(codeTarget.lastIndexOf(u'.'), QStringLiteral("-code"));
        designer.grab().save(codeTarget);
        app.quit();
    });
    return app.exec();
}
