#pragma once
// The progress window while the report runner writes a PDF: the program's progress window with
// the page being written and a cancel button, shown once the export has taken longer than a
// moment. It closes when this object ends, on every way out of the export.
//
//   PdfExportProgress progress(window, std::chrono::milliseconds(500));
//   report::exportPdf(pages, file, chosen, info, options, progress.callback());

#include "platform/report/PdfExport.h"

#include <QElapsedTimer>
#include <QPointer>
#include <chrono>

class TfrmProgress;

class PdfExportProgress {
public:
    // window: the program's progress window, or null for none (command line).
    PdfExportProgress(TfrmProgress *window, std::chrono::milliseconds delay);
    ~PdfExportProgress();
    PdfExportProgress(const PdfExportProgress &) = delete;
    PdfExportProgress &operator=(const PdfExportProgress &) = delete;

    // For the export; throws report::ReportCancelled once the user pressed "Abbrechen".
    report::PdfProgress callback();

private:
    void step(int written, int total);
    void show();

    QPointer<TfrmProgress> window_;
    std::chrono::milliseconds delay_;
    QElapsedTimer clock_;
    bool shown_ = false;
    bool cancelled_ = false;
    QMetaObject::Connection cancelClicked_;
};
