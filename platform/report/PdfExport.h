#pragma once
// PDF files of prepared pages: drawn by QPdfWriter (with the glyphs of the fonts it uses), then
// rewritten with libqpdf: the document information (title, author, subject, creator) in the Info
// dictionary, the bookmarks of the report's outline, and the page contents compressed or not.
// The target file is replaced only when the whole PDF was made.

#include "platform/report/PreparedReport.h"

#include <QString>
#include <QUrl>
#include <functional>
#include <vector>

namespace report {

struct DocumentInfo {
    QString title, author, subject, creator;
};

// How a PDF is written; the defaults are those of the export filter.
struct PdfOptions {
    enum class Pages { All, Current, List };
    Pages pages = Pages::All;
    QString pageList;  // with Pages::List
    bool compressed = true;      // page contents Flate-compressed; else readable
    // QPdfWriter always embeds the glyphs it uses; text would be unreadable where a font is missing.
    bool embedFonts = false;
    bool printOptimized = false; // pictures at up to 300 dpi instead of 150 dpi
    bool outline = false;        // bookmarks of the report's outline
    bool background = false;     // the pages' background fills
    bool openAfterExport = false;

    // The page numbers (from 1) these options choose in a report of pageCount pages, currentPage
    // standing for "the current page". Throws ReportError with a German text for a bad list.
    std::vector<int> chosenPages(int pageCount, int currentPage) const;
};

// Told before each page is drawn (written: the pages done so far, of total) and once all are
// drawn; it may throw (ReportCancelled) to stop the export, and then no file is written.
using PdfProgress = std::function<void(int written, int total)>;

inline constexpr double ScreenPictureDpi = 150;
inline constexpr double PrintPictureDpi = 300;

// Page numbers (from 1) chosen by a range such as "1,3,5-12"; an empty text chooses all pages.
// Numbers beyond the last page are left out. Throws ReportError for a malformed range or one that
// chooses no page.
std::vector<int> parsePageRange(const QString &range, int pageCount);

// Writes `pages` as `options` say (their page choice and opening aside). Throws ReportError when the
// file cannot be written.
void exportPdf(const PreparedReport &report, const QString &fileName, const std::vector<int> &pages,
               const DocumentInfo &info, const PdfOptions &options = {}, const PdfProgress &progress = {});

// Writes the pages the options choose (`currentPage` from 1 standing for the current one) and opens
// the file when they ask for it.
void exportPdf(const PreparedReport &report, const QString &fileName, const PdfOptions &options, int currentPage,
               const DocumentInfo &info);

// The same as bytes (for tests and callers that store the file themselves).
QByteArray pdfBytes(const PreparedReport &report, const std::vector<int> &pages, const DocumentInfo &info,
                    const PdfOptions &options = {}, const PdfProgress &progress = {});

// Shows a written file in the desktop's PDF viewer (through ui::openOnDesktop, which tests record).
void openExportedPdf(const QString &fileName);

} // namespace report
