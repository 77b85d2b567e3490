#include "core/PdfExportProgress.h"

#include "core/Progress.h"
#include "platform/report/ReportError.h"

#include <QApplication>

PdfExportProgress::PdfExportProgress(TfrmProgress *window, std::chrono::milliseconds delay)
    : window_(window), delay_(delay)
{
    clock_.start();
}

PdfExportProgress::~PdfExportProgress()
{
    if (!shown_ || !window_)
        return;
    QObject::disconnect(cancelClicked_);
    QApplication::restoreOverrideCursor();
    window_->setWindowModality(Qt::NonModal);
    window_->btnCancel->hide();
    window_->lblText->setText(TfrmProgress::DefaultText());
    window_->close();
}

report::PdfProgress PdfExportProgress::callback()
{
    return [this](int written, int total) { step(written, total); };
}

void PdfExportProgress::show()
{
    shown_ = true;
    // Modal: while the pages are written the user can only cancel.
    window_->setWindowModality(Qt::ApplicationModal);
    window_->btnCancel->show();
    cancelClicked_ = QObject::connect(window_->btnCancel, &QPushButton::clicked, [this] { cancelled_ = true; });
    // The runner shows the wait cursor; the cancel button takes the normal one.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    window_->ShowCentred();
}

void PdfExportProgress::step(int written, int total)
{
    if (!window_)
        return;
    // Short exports finish before the window would be seen at all.
    if (!shown_ && (written >= total || clock_.elapsed() < delay_.count()))
        return;
    if (!shown_)
        show();
    window_->lblText->setText(written < total
                                  ? QStringLiteral("PDF-Datei wird geschrieben: Seite %1 von %2. Bitte warten...")
                                        .arg(written + 1)
                                        .arg(total)
                                  : QStringLiteral("PDF-Datei wird gespeichert (%1 Seiten). Bitte warten...").arg(total));
    window_->progBar->setRange(0, total);
    window_->progBar->setValue(written);
    window_->repaint();
    // The one GUI thread: the cancel button is heard only here.
    QApplication::processEvents();
    if (cancelled_)
        throw report::ReportCancelled();
}
