/*
 * Turns chosen pages of a prepared report into PDF bytes or a file in two passes. drawPages paints
 * each page through QPainter onto a QPdfWriter held in memory. pdfBytes then loads those bytes
 * into libqpdf, sets the Info entries, adds the outline bookmarks and, for uncompressed output,
 * decodes the page content streams before QPDFWriter writes the result to memory. Page numbers
 * count from 1 and are checked against the report before drawing, so the helpers index
 * report.pages with the number minus 1. exportPdf stores the bytes through QSaveFile; its
 * option-driven overload first resolves the page choice and may open the file afterwards.
 */
#include "platform/report/PdfExport.h"

#include "platform/report/PagePainter.h"
#include "platform/report/ReportError.h"
#include "platform/ui/DesktopOpener.h"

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
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <map>
#include <set>

namespace report {
namespace {

// Device units per inch of the writer; paintPage gets PdfDpi / 25.4, about 47.24 units per
// millimetre.
constexpr int PdfDpi = 1200;

QPageLayout layoutFor(const QSizeF &mm)
{
    // QPageSize gets the short side first and the orientation turns it: 297 × 210 mm becomes a 210
    // × 297 mm size with Landscape. A square page counts as portrait.
    const QSizeF portrait(qMin(mm.width(), mm.height()), qMax(mm.width(), mm.height()));
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter),
                       mm.width() > mm.height() ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

// Expects a non-empty list of valid page numbers, which pdfBytes checks. Progress is told the
// pages done before each page and once more with the total at the end.
QByteArray drawPages(const PreparedReport &report, const std::vector<int> &pages, const DocumentInfo &info,
                     const PdfOptions &options, const PdfProgress &progress)
{
    const auto tell = [&](size_t written) {
        if (progress)
            progress(int(written), int(pages.size()));
    };
    // One ScaledPictures object serves every page of this export through the pointer in the paint
    // options.
    ScaledPictures scaled;
    PaintOptions paint;
    paint.background = options.background;
    paint.maxPictureDpi = options.printOptimized ? PrintPictureDpi : ScreenPictureDpi;
    paint.scaledPictures = &scaled;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(PdfDpi);
        writer.setTitle(info.title);
        writer.setCreator(info.creator);
        // The first page's layout has to be set before painter.begin(), which starts that page.
        writer.setPageLayout(layoutFor(report.pages.at(size_t(pages.front() - 1)).size));
        QPainter painter;
        if (!painter.begin(&writer))
            throw ReportError(QStringLiteral("Die PDF-Datei kann nicht erstellt werden."));
        for (size_t i = 0; i < pages.size(); ++i) {
            tell(i);
            const PreparedPage &page = report.pages.at(size_t(pages[i] - 1));
            if (i > 0) {
                // The layout changes before newPage(), so the new page gets this page's size and
                // orientation.
                writer.setPageLayout(layoutFor(page.size));
                writer.newPage();
            }
            paintPage(painter, page, PdfDpi / 25.4, paint);
        }
        painter.end();
        tell(pages.size());
    }
    return buffer.data();
}

// Creates the Info dictionary when the trailer has none. An empty value removes the key, so an
// empty DocumentInfo field leaves no entry, even one QPdfWriter wrote.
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

// QPdfWriter compresses every stream; the writer keeps what is compressed as it is, so the page
// contents are made plain here.
void uncompressPageContents(QPDF &pdf)
{
    // Each content stream is replaced by its decoded data with null filter and decode parameters,
    // so it is stored plain; the writer's decode level none and disabled compression keep it that
    // way.
    for (QPDFPageObjectHelper &page : QPDFPageDocumentHelper(pdf).getAllPages())
        for (QPDFObjectHandle &content : page.getPageContents())
            content.replaceStreamData(content.getStreamData(qpdf_dl_generalized), QPDFObjectHandle::newNull(),
                                      QPDFObjectHandle::newNull());
}

// An outline entry on an exported page, with the entries below it; those of pages left out give
// way to their children.
struct Bookmark {
    // Points into report.outline, which must outlive the Bookmark.
    const OutlineEntry *entry;
    QPDFObjectHandle page;
    std::vector<Bookmark> children;
};

// The map's keys are page indexes from 0 (see addOutline), and e.page is looked up as one.
// Children are built first: if an entry's page was not exported, its surviving children move up to
// its level. Example: an entry on an omitted page with two children on exported pages yields those
// two children in its place.
std::vector<Bookmark> bookmarksOf(const std::vector<OutlineEntry> &entries, const std::map<int, QPDFObjectHandle> &pages)
{
    std::vector<Bookmark> out;
    for (const OutlineEntry &e : entries) {
        std::vector<Bookmark> children = bookmarksOf(e.children, pages);
        const auto page = pages.find(e.page);
        if (page == pages.end())
            std::move(children.begin(), children.end(), std::back_inserter(out));
        else
            out.push_back({&e, page->second, std::move(children)});
    }
    return out;
}

// Writes the items of one level below `parent`, linked as the PDF outline wants them. Items with
// children start closed.
void writeBookmarks(QPDF &pdf, QPDFObjectHandle &parent, const std::vector<Bookmark> &bookmarks)
{
    // Left uninitialized until the first item, which tells the first item (linked from /First)
    // from the rest.
    QPDFObjectHandle previous;
    for (const Bookmark &b : bookmarks) {
        QPDFObjectHandle item = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
        item.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(b.entry->title.toStdString()));
        item.replaceKey("/Parent", parent);
        const QPDFObjectHandle::Rectangle box = QPDFPageObjectHelper(b.page).getMediaBox().getArrayAsRectangle();
        // y is millimetres from the page top; PDF y grows upward from the bottom. Example: an A4
        // media box top of 841.89 pt and y = 10 mm give 841.89 − 28.35 = 813.54.
        const double top = box.ury - b.entry->y * 72 / 25.4;
        // With /XYZ, null left and zoom keep the viewer's current values.
        item.replaceKey("/Dest", QPDFObjectHandle::newArray({b.page, QPDFObjectHandle::newName("/XYZ"),
                                                             QPDFObjectHandle::newNull(), QPDFObjectHandle::newReal(top, 2),
                                                             QPDFObjectHandle::newNull()}));
        if (!b.children.empty()) {
            writeBookmarks(pdf, item, b.children);
            // A negative count marks the item closed; its size is the number of direct children,
            // all of them closed themselves.
            item.replaceKey("/Count", QPDFObjectHandle::newInteger(-qint64(b.children.size())));
        }
        if (previous.isInitialized()) {
            previous.replaceKey("/Next", item);
            item.replaceKey("/Prev", previous);
        } else {
            parent.replaceKey("/First", item);
        }
        previous = item;
    }
    if (previous.isInitialized())
        parent.replaceKey("/Last", previous);
}

void addOutline(QPDF &pdf, const PreparedReport &report, const std::vector<int> &pages)
{
    const std::vector<QPDFPageObjectHelper> written = QPDFPageDocumentHelper(pdf).getAllPages();
    std::map<int, QPDFObjectHandle> pageOf;
    // Written page i holds report page pages[i]; the loop stops at the shorter of the two lists.
    for (size_t i = 0; i < pages.size() && i < written.size(); ++i)
        pageOf[pages[i] - 1] = written[i].getObjectHandle();
    const std::vector<Bookmark> bookmarks = bookmarksOf(report.outline, pageOf);
    if (bookmarks.empty())
        return;
    QPDFObjectHandle outlines = pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Outlines >>"));
    writeBookmarks(pdf, outlines, bookmarks);
    // Only top-level items are visible at first, since every item with children starts closed.
    outlines.replaceKey("/Count", QPDFObjectHandle::newInteger(qint64(bookmarks.size())));
    QPDFObjectHandle root = pdf.getRoot();
    root.replaceKey("/Outlines", outlines);
    // Makes viewers open with the bookmarks panel shown.
    root.replaceKey("/PageMode", QPDFObjectHandle::newName("/UseOutlines"));
}

} // namespace

std::vector<int> PdfOptions::chosenPages(int pageCount, int currentPage) const
{
    switch (pages) {
    // An empty range means all pages; a report with no pages makes parsePageRange throw.
    case Pages::All: return parsePageRange(QString(), pageCount);
    case Pages::Current:
        if (currentPage < 1 || currentPage > pageCount)
            throw ReportError(QStringLiteral("Der Bericht hat keine Seite %1.").arg(currentPage));
        return {currentPage};
    case Pages::List:
        // An empty list would silently mean "all pages"; the user asked for a list.
        if (pageList.trimmed().isEmpty())
            throw ReportError(QStringLiteral("Geben Sie die Seiten an, zum Beispiel 1,3,5-12."));
        return parsePageRange(pageList, pageCount);
    }
    return {};
}

// A std::set drops duplicates and sorts: "5-7,3,6" gives 3, 5, 6, 7.
std::vector<int> parsePageRange(const QString &range, int pageCount)
{
    std::set<int> chosen;
    const QString text = range.trimmed();
    if (text.isEmpty()) {
        for (int i = 1; i <= pageCount; ++i)
            chosen.insert(i);
    } else {
        // At most nine digits, so toInt cannot overflow an int. An empty part, as in "1,,3", fails
        // to match and throws.
        static const QRegularExpression part(QStringLiteral(R"(^\s*(\d{1,9})\s*(?:-\s*(\d{1,9})\s*)?$)"));
        for (const QString &p : text.split(u',')) {
            const auto m = part.match(p);
            // A failed match leaves from at 0, so the check below throws for it; "7-3" throws
            // because to < from.
            const int from = m.hasMatch() ? m.captured(1).toInt() : 0;
            const int to = m.captured(2).isEmpty() ? from : m.captured(2).toInt();
            if (!m.hasMatch() || from < 1 || to < from)
                throw ReportError(QStringLiteral("Der Seitenbereich „%1“ ist ungültig. Beispiel: 1,3,5-12").arg(range));
            // Clamped at the last page: "8-12" on 10 pages gives 8, 9, 10, and "20" adds nothing.
            for (int i = from; i <= qMin(to, pageCount); ++i)
                chosen.insert(i);
        }
    }
    if (chosen.empty())
        throw ReportError(QStringLiteral("Der Seitenbereich „%1“ enthält keine Seite des Berichts.").arg(range));
    return {chosen.begin(), chosen.end()};
}

QByteArray pdfBytes(const PreparedReport &report, const std::vector<int> &pages, const DocumentInfo &info,
                    const PdfOptions &options, const PdfProgress &progress)
{
    if (pages.empty())
        throw ReportError(QStringLiteral("Es ist keine Seite zum Exportieren gewählt."));
    for (int p : pages)
        if (p < 1 || p > report.pageCount())
            throw ReportError(QStringLiteral("Der Bericht hat keine Seite %1.").arg(p));
    // Runs outside the try, so ReportError and a cancellation thrown by progress pass through
    // unchanged. Only libqpdf's std::exception is wrapped below.
    const QByteArray drawn = drawPages(report, pages, info, options, progress);
    try {
        QPDF pdf;
        // The name only labels the in-memory input in libqpdf's messages.
        pdf.processMemoryFile("report.pdf", drawn.constData(), size_t(drawn.size()));
        setInfo(pdf, "/Title", info.title);
        setInfo(pdf, "/Author", info.author);
        setInfo(pdf, "/Subject", info.subject);
        setInfo(pdf, "/Creator", info.creator);
        if (options.outline)
            addOutline(pdf, report, pages);
        if (!options.compressed)
            uncompressPageContents(pdf);
        QPDFWriter writer(pdf);
        writer.setOutputMemory();
        writer.setCompressStreams(options.compressed);
        // Streams are written as they are: pictures and fonts stay compressed either way.
        writer.setDecodeLevel(qpdf_dl_none);
        writer.write();
        const std::shared_ptr<Buffer> out = writer.getBufferSharedPointer();
        // Copies the bytes out of libqpdf's buffer before it is released.
        return QByteArray(reinterpret_cast<const char *>(out->getBuffer()), qsizetype(out->getSize()));
    } catch (const std::exception &e) {
        throw ReportError(QStringLiteral("Die PDF-Datei kann nicht erstellt werden: %1").arg(QString::fromUtf8(e.what())));
    }
}

void exportPdf(const PreparedReport &report, const QString &fileName, const std::vector<int> &pages,
               const DocumentInfo &info, const PdfOptions &options, const PdfProgress &progress)
{
    // All bytes are made first, so errors and cancellation come before the file is opened.
    const QByteArray bytes = pdfBytes(report, pages, info, options, progress);
    QSaveFile file(fileName);
    // Open, short write and commit failures all report QSaveFile's errorString.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw ReportError(QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden: %2").arg(fileName, file.errorString()));
}

void exportPdf(const PreparedReport &report, const QString &fileName, const PdfOptions &options, int currentPage,
               const DocumentInfo &info)
{
    // chosenPages may throw before anything is written, and the file opens only when the export
    // returned normally.
    exportPdf(report, fileName, options.chosenPages(report.pageCount(), currentPage), info, options);
    if (options.openAfterExport)
        openExportedPdf(fileName);
}

void openExportedPdf(const QString &fileName) { ui::openOnDesktop(QUrl::fromLocalFile(fileName)); }

} // namespace report
