#include "platform/report/PdfExport.h"

#include "platform/report/PagePainter.h"
#include "platform/report/ReportError.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
// Our qpdf use needs none of its old PointerHolder type.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>
#include <set>

namespace report {
namespace {

constexpr int PdfDpi = 1200;

QPageLayout layoutFor(const QSizeF &mm)
{
    const QSizeF portrait(qMin(mm.width(), mm.height()), qMax(mm.width(), mm.height()));
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter),
                       mm.width() > mm.height() ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

QByteArray drawPages(const PreparedReport &report, const std::vector<int> &pages, const DocumentInfo &info)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(PdfDpi);
        writer.setTitle(info.title);
        writer.setCreator(info.creator);
        writer.setPageLayout(layoutFor(report.pages.at(size_t(pages.front() - 1)).size));
        QPainter painter;
        if (!painter.begin(&writer))
            throw ReportError(QStringLiteral("Die PDF-Datei kann nicht erstellt werden."));
        bool first = true;
        for (int number : pages) {
            const PreparedPage &page = report.pages.at(size_t(number - 1));
            if (!first) {
                writer.setPageLayout(layoutFor(page.size));
                writer.newPage();
            }
            first = false;
            paintPage(painter, page, PdfDpi / 25.4);
        }
        painter.end();
    }
    return buffer.data();
}

void setInfo(QPDF &pdf, const char *key, const QString &value)
{
    QPDFObjectHandle trailer = pdf.getTrailer();
    QPDFObjectHandle info = trailer.getKey("/Info");
    if (!info.isDictionary()) {
        info = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
        trailer.replaceKey("/Info", info);
    }
    if (value.isEmpty())
        info.removeKey(key);
    else
        info.replaceKey(key, QPDFObjectHandle::newUnicodeString(value.toStdString()));
}

} // namespace

std::vector<int> parsePageRange(const QString &range, int pageCount)
{
    std::set<int> chosen;
    const QString text = range.trimmed();
    if (text.isEmpty()) {
        for (int i = 1; i <= pageCount; ++i)
            chosen.insert(i);
    } else {
        static const QRegularExpression part(QStringLiteral(R"(^\s*(\d{1,9})\s*(?:-\s*(\d{1,9})\s*)?$)"));
        for (const QString &p : text.split(u',')) {
            const auto m = part.match(p);
            const int from = m.hasMatch() ? m.captured(1).toInt() : 0;
            const int to = m.captured(2).isEmpty() ? from : m.captured(2).toInt();
            if (!m.hasMatch() || from < 1 || to < from)
                throw ReportError(QStringLiteral("Der Seitenbereich „%1“ ist ungültig. Beispiel: 1,3,5-12").arg(range));
            for (int i = from; i <= qMin(to, pageCount); ++i)
                chosen.insert(i);
        }
    }
    if (chosen.empty())
        throw ReportError(QStringLiteral("Der Seitenbereich „%1“ enthält keine Seite des Berichts.").arg(range));
    return {chosen.begin(), chosen.end()};
}

QByteArray pdfBytes(const PreparedReport &report, const std::vector<int> &pages, const DocumentInfo &info)
{
    if (pages.empty())
        throw ReportError(QStringLiteral("Es ist keine Seite zum Exportieren gewählt."));
    for (int p : pages)
        if (p < 1 || p > report.pageCount())
            throw ReportError(QStringLiteral("Der Bericht hat keine Seite %1.").arg(p));
    const QByteArray drawn = drawPages(report, pages, info);
    try {
        QPDF pdf;
        pdf.processMemoryFile("report.pdf", drawn.constData(), size_t(drawn.size()));
        setInfo(pdf, "/Title", info.title);
        setInfo(pdf, "/Author", info.author);
        setInfo(pdf, "/Subject", info.subject);
        setInfo(pdf, "/Creator", info.creator);
        QPDFWriter writer(pdf);
        writer.setOutputMemory();
        writer.setCompressStreams(true);
        writer.write();
        const std::shared_ptr<Buffer> out = writer.getBufferSharedPointer();
        return QByteArray(reinterpret_cast<const char *>(out->getBuffer()), qsizetype(out->getSize()));
    } catch (const std::exception &e) {
        throw ReportError(QStringLiteral("Die PDF-Datei kann nicht erstellt werden: %1").arg(QString::fromUtf8(e.what())));
    }
}

void exportPdf(const PreparedReport &report, const QString &fileName, const std::vector<int> &pages,
               const DocumentInfo &info)
{
    const QByteArray bytes = pdfBytes(report, pages, info);
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw ReportError(QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden: %2").arg(fileName, file.errorString()));
}

} // namespace report
