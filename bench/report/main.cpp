// List report of 10,000 rows (three text columns, page header with page numbers, summary with a
// SUM) prepared and written to PDF, against the same text laid out by QTextDocument and printed to
// QPdfWriter. Prints times, the ratio and the memory the prepared pages hold.
//
// Run:  QT_QPA_PLATFORM=offscreen build-report/bench/report/bench_report [rows]
// Sample mineral list with bar codes and thumbnails:
//       QT_QPA_PLATFORM=offscreen build-report/bench/report/bench_report --sample out.pdf

#include "platform/report/DataSource.h"
#include "platform/report/PdfExport.h"
#include "platform/report/ReportEngine.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <QTextStream>
#include <cstdio>

using namespace report;

namespace {

const QString Src = QStringLiteral("frDBDataSetReportSQL1");

long residentKb()
{
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

Band &band(ReportPage &page, BandKind kind, const QString &name, double height)
{
    auto b = std::make_unique<Band>();
    b->kind = kind;
    b->name = name;
    b->height = height;
    page.bands.push_back(std::move(b));
    return *page.bands.back();
}

template <class T> T &object(Band &b, const QString &name, QRectF geometry)
{
    auto o = std::make_unique<T>();
    o->name = name;
    o->geometry = geometry;
    b.objects.push_back(std::move(o));
    return static_cast<T &>(*b.objects.back());
}

TextObject &text(Band &b, const QString &name, const QString &text, QRectF geometry)
{
    auto &t = object<TextObject>(b, name, geometry);
    t.text = text;
    return t;
}

QString field(const QString &name) { return QStringLiteral("[%1.\"%2\"]").arg(Src, name); }

std::unique_ptr<Report> listLayout()
{
    auto r = newReport();
    ReportPage &page = *r->pages.front();
    text(band(page, BandKind::PageHeader, "PageHeader1", 8), "Head", "Mineralliste – Seite [Page#] von [TotalPages#]",
         {0, 0, 190, 6})
        .font.bold = true;
    Band &data = band(page, BandKind::MasterData, "MasterData1", 5);
    data.dataSet = Src;
    text(data, "Name", field("NAME"), {0, 0, 70, 5});
    text(data, "Ort", field("ORT"), {70, 0, 80, 5});
    text(data, "Preis", field("PREIS"), {150, 0, 40, 5}).hAlign = HAlign::Right;
    auto &sum = text(band(page, BandKind::ReportSummary, "ReportSummary1", 8), "Sum",
                     "[SUM(<frDBDataSetReportSQL1.\"PREIS\">, MasterData1)]", {0, 1, 190, 6});
    sum.hAlign = HAlign::Right;
    sum.format = {DisplayFormat::Kind::Numeric, "Total: %2.2n"};
    return r;
}

MemoryDataSource listRows(int count)
{
    MemoryDataSource rows({"NAME", "ORT", "PREIS"});
    for (int i = 1; i <= count; ++i)
        rows.addRow({QStringLiteral("Mineral Nr. %1").arg(i), QStringLiteral("Fundort im Binntal %1").arg(i % 97),
                     QString::number(i % 500 + 0.5, 'f', 2)});
    return rows;
}

int benchmark(int count)
{
    MemoryDataSource rows = listRows(count);
    DataSources sources;
    sources.bind(Src, &rows);
    const auto layout = listLayout();
    const DocumentInfo info{"Mineralliste", "Halvorn GmbH", "Halvorn PDF export", "Halvorn GmbH"};

    const long rssBefore = residentKb();
    QElapsedTimer t;
    t.start();
    PreparedReport pages = ReportEngine(sources).prepare(*layout);
    const qint64 prepareMs = t.elapsed();
    const long rssPrepared = residentKb();
    const QByteArray pdf = pdfBytes(pages, parsePageRange("", pages.pageCount()), info);
    const qint64 engineMs = t.elapsed();

    // The same text through QTextDocument.
    t.restart();
    QTextDocument doc;
    QString plain;
    for (int i = 1; i <= count; ++i)
        plain += QStringLiteral("Mineral Nr. %1\tFundort im Binntal %2\t%3\n")
                     .arg(i)
                     .arg(i % 97)
                     .arg(QString::number(i % 500 + 0.5, 'f', 2));
    doc.setPlainText(plain);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        doc.print(&writer);
    }
    const qint64 textDocMs = t.elapsed();

    size_t items = 0;
    for (const auto &p : pages.pages)
        items += p.items.size();
    QTextStream out(stdout);
    out << "rows: " << count << ", pages: " << pages.pageCount() << ", items: " << items << '\n'
        << "report engine: prepare " << prepareMs << " ms, prepare + PDF " << engineMs << " ms (" << pdf.size() / 1024
        << " KiB)\n"
        << "QTextDocument print: " << textDocMs << " ms (" << buffer.size() / 1024 << " KiB)\n"
        << "ratio engine / QTextDocument: " << QString::number(double(engineMs) / double(qMax<qint64>(textDocMs, 1)), 'f', 2)
        << " (goal <= 1.5)\n"
        << "resident memory growth while preparing: " << (rssPrepared - rssBefore) / 1024.0 << " MiB (goal <= 100)\n";
    return 0;
}

QByteArray sampleThumbnail(int seed)
{
    QImage img(150, 100, QImage::Format_RGB32);
    QPainter p(&img);
    QLinearGradient g(0, 0, 150, 100);
    g.setColorAt(0, QColor::fromHsv(seed * 47 % 360, 160, 230));
    g.setColorAt(1, QColor::fromHsv(seed * 47 % 360, 255, 90));
    p.fillRect(img.rect(), g);
    p.setBrush(QColor(255, 255, 255, 120));
    p.drawPolygon(QPolygon({QPoint(75, 10), QPoint(120, 50), QPoint(75, 90), QPoint(30, 50)}));
    p.end();
    QByteArray jpeg;
    QBuffer buf(&jpeg);
    img.save(&buf, "JPG", 90);
    return jpeg;
}

int sample(const QString &fileName)
{
    MemoryDataSource rows({"MINKEY", "NAME", "FORMEL", "FUNDORT", "EAN", "THUMB"});
    const QStringList names{"Quarz", "Hämatit", "Anatas", "Sartorit", "Baumhauerit", "Pyrit", "Adular", "Fluorit"};
    const QStringList formulas{"SiO₂", "Fe₂O₃", "TiO₂", "PbAs₂S₄", "Pb₁₂As₁₆S₃₆", "FeS₂", "KAlSi₃O₈", "CaF₂"};
    for (int i = 0; i < 12; ++i)
        rows.addRow({1000 + i, names[i % names.size()], formulas[i % formulas.size()],
                     i % 2 ? "Lengenbach, Binntal VS" : "Cavradi, Tujetsch GR", QStringLiteral("76123450%1").arg(1000 + i),
                     sampleThumbnail(i)});
    DataSources sources;
    sources.bind(Src, &rows);
    auto r = newReport();
    ReportPage &page = *r->pages.front();
    Band &title = band(page, BandKind::ReportTitle, "ReportTitle1", 16);
    auto &bg = object<ShapeObject>(title, "Back", {0, 0, 190, 13});
    bg.shape = ShapeKind::RoundRectangle;
    bg.fill = {FillStyle::Gradient, QColor("#2c5f8a"), QColor("#b7d3ea"), GradientStyle::Horizontal};
    bg.frame.width = 0;
    auto &caption = text(title, "Title", "Meine Mineraliensammlung", {3, 1, 184, 11});
    caption.font.size = 18;
    caption.font.bold = true;
    caption.font.color = Qt::white;
    caption.vAlign = VAlign::Center;
    Band &head = band(page, BandKind::PageHeader, "PageHeader1", 8);
    text(head, "Page", "Seite [Page#] von [TotalPages#] – gedruckt am [Date]", {0, 0, 190, 5}).hAlign = HAlign::Right;
    object<LineObject>(head, "Line", {0, 6, 190, 0});
    Band &data = band(page, BandKind::MasterData, "MasterData1", 24);
    data.dataSet = Src;
    data.stretch = true;
    auto &pic = object<PictureObject>(data, "Thumb", {0, 1, 32, 21});
    pic.dataSet = Src;
    pic.dataField = "THUMB";
    pic.frame.lines = FrameAll;
    auto &name = text(data, "Name", "[Line]. " + field("NAME"), {36, 1, 80, 6});
    name.font.bold = true;
    name.font.size = 12;
    text(data, "Formel", "Formel: " + field("FORMEL"), {36, 8, 80, 5});
    text(data, "Ort", "Fundort: " + field("FUNDORT"), {36, 13, 80, 5}).stretch = StretchMode::ActualHeight;
    auto &bar = object<BarcodeObject>(data, "EAN", {125, 2, 36, 18});
    bar.symbology = "EAN13";
    bar.text = field("EAN");
    auto &qr = object<BarcodeObject>(data, "QR", {168, 2, 18, 18});
    qr.symbology = "QRCode";
    qr.showText = false;
    qr.text = "Stufe " + field("MINKEY") + " " + field("NAME");
    auto &stamp = text(data, "Key", field("MINKEY"), {186, 2, 5, 18});
    stamp.rotation = 90;
    stamp.font.size = 7;
    stamp.font.color = Qt::darkGray;
    Band &sum = band(page, BandKind::ReportSummary, "ReportSummary1", 10);
    auto &total = text(sum, "Total", "Stufen: [COUNT(MasterData1)]", {0, 2, 190, 6});
    total.frame.lines = FrameTop;
    total.font.bold = true;
    PreparedReport pages = ReportEngine(sources).prepare(*r);
    exportPdf(pages, fileName, parsePageRange("", pages.pageCount()),
              {"Mineralliste", "Halvorn GmbH", "Halvorn PDF export", "Halvorn GmbH"});
    QTextStream(stdout) << "written " << fileName << " with " << pages.pageCount() << " pages\n";
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 2 && args[0] == "--sample")
        return sample(args[1]);
    return benchmark(args.isEmpty() ? 10000 : args[0].toInt());
}
