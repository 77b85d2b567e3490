#include "platform/report/DataSource.h"
#include "platform/report/PdfExport.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportError.h"
#include "tests/platform/report/LayoutBuilder.h"
#include "tests/support/TestSupport.h"

#define POINTERHOLDER_TRANSITION 4
#include <QProcess>
#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

using namespace reporttest;

namespace {

PreparedReport sampleReport()
{
    MemoryDataSource rows({"NAME"});
    for (int i = 1; i <= 60; ++i)
        rows.addRow({QStringLiteral("Mineral %1 Größe").arg(i)});
    DataSources sources;
    sources.bind("frDBDataSetReportSQL1", &rows);
    auto r = newReport();
    ReportPage &page = firstPage(*r);
    addText(addBand(page, BandKind::PageHeader, "PageHeader1", 10), "H", "Seite [Page#] von [TotalPages#]", {0, 0, 100, 6});
    addText(addBand(page, BandKind::MasterData, "MasterData1", 10, "frDBDataSetReportSQL1"), "N",
            "[frDBDataSetReportSQL1.\"NAME\"]", {0, 0, 100, 6});
    return ReportEngine(sources).prepare(*r);
}

const DocumentInfo Info{"Mineralliste", "Halvorn GmbH", "Halvorn PDF export", "Halvorn GmbH (https://www.halvorn.ch)"};

std::string infoValue(QPDF &pdf, const char *key)
{
    QPDFObjectHandle info = pdf.getTrailer().getKey("/Info");
    return info.isDictionary() && info.hasKey(key) ? info.getKey(key).getUTF8Value() : std::string("<missing>");
}

} // namespace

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
    pdftotext.start("pdftotext", {"-layout", file, "-"});
    ASSERT_TRUE(pdftotext.waitForFinished(20000));
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    EXPECT_TRUE(text.contains("Seite 2 von 3")) << text.toStdString();
    EXPECT_TRUE(text.contains("Mineral 27 Größe")) << text.toStdString();
}

TEST(PdfExport, WritesOnlyTheChosenPages)
{
    const PreparedReport report = sampleReport();
    const QByteArray bytes = pdfBytes(report, parsePageRange("3,1", report.pageCount()), Info);
    QPDF pdf;
    pdf.processMemoryFile("x.pdf", bytes.constData(), size_t(bytes.size()));
    auto pages = QPDFPageDocumentHelper(pdf).getAllPages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_THROW(pdfBytes(report, {4}, Info), ReportError);
}

TEST(PdfExport, FailedWriteKeepsTheOldFile)
{
    const PreparedReport report = sampleReport();
    testsupport::TempFolder tmp;
    EXPECT_THROW(exportPdf(report, tmp.file("fehlt/liste.pdf"), {1}, Info), ReportError);
    tmp.write("alt.pdf", "alt");
    EXPECT_THROW(exportPdf(report, tmp.file("alt.pdf"), {}, Info), ReportError);
    EXPECT_EQ(testsupport::readFile(tmp.file("alt.pdf")), QByteArray("alt"));
}
