#pragma once
// PDF files of prepared pages: drawn by QPdfWriter (compressed, with the fonts it embeds), then the
// document information (title, author, subject, creator) set in the Info dictionary with libqpdf.
// The target file is replaced only when the whole PDF was made.

#include "platform/report/PreparedReport.h"

#include <QString>
#include <vector>

namespace report {

struct DocumentInfo {
    QString title, author, subject, creator;
};

// Page numbers (from 1) chosen by a range such as "1,3,5-12"; an empty text chooses all pages.
// Numbers beyond the last page are left out. Throws ReportError for a malformed range or one that
// chooses no page.
std::vector<int> parsePageRange(const QString &range, int pageCount);

// Throws ReportError when the file cannot be written.
void exportPdf(const PreparedReport &report, const QString &fileName, const std::vector<int> &pages,
               const DocumentInfo &info);

// The same as bytes (for tests and callers that store the file themselves).
QByteArray pdfBytes(const PreparedReport &report, const std::vector<int> &pages, const DocumentInfo &info);

} // namespace report
