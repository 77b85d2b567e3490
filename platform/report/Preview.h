#pragma once
// The report preview: a modal window, maximised, that shows prepared pages at zoom 1.0 and offers
// printing, page setup, PDF export (through the PDF options dialog), finding text, a side panel with
// the report's outline and the page pictures, page navigation and zoom. It knows nothing of what the report is about.
//
//   report::PreviewSettings settings;
//   settings.pdfInfo = {title, author, subject, creator};
//   report::PreviewDialog::run(pages, settings, parentWindow);

#include "platform/report/PdfExport.h"
#include "platform/report/PdfOptions.h"
#include "platform/report/PreparedReport.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QSpinBox;
class QSplitter;
class QTabWidget;
class QToolBar;

namespace report {

class PreviewOutline;
class PreviewOutlineTree;
class PreviewPageView;

struct PreviewSettings {
    QString title = QStringLiteral("Vorschau");
    DocumentInfo pdfInfo;  // document information of a PDF exported from the preview
    PdfOptions pdfPreset;  // how the PDF options dialog starts
    // Asks where an exported PDF goes (empty: cancelled); a save dialog of its own when not given.
    std::function<QString(QWidget *parent)> askPdfFileName;
};

class PreviewDialog : public QDialog {
public:
    PreviewDialog(const PreparedReport &report, PreviewSettings settings, QWidget *parent = nullptr);
    ~PreviewDialog() override;

    // Shows the pages modally and maximised; returns when the user closes the preview.
    static void run(const PreparedReport &report, const PreviewSettings &settings, QWidget *parent = nullptr);

    void printReport();
    void pageSetup();
    // Asks for the file and the PDF options, then writes the chosen pages. Returns whether a file
    // was written.
    bool exportToPdf();
    // Finds the text of the find box; the next or previous hit becomes current, wrapping round.
    void findNext();
    void findPrevious();
    int hitCount() const { return int(hits_.size()); }
    int currentHit() const { return currentHit_; }

    // Where the PDF goes (empty: cancelled) and which options apply (nullopt: cancelled). They
    // start as the settings say and as the PDF options dialog; a test may replace them.
    std::function<QString(QWidget *parent)> askPdfFileName;
    std::function<std::optional<PdfOptions>(const PdfOptions &preset, int pageCount, int currentPage, QWidget *parent)>
        askPdfOptions;

    PreviewPageView *pageView;
    // The side panel: the report's outline ("Gliederung") and the page pictures ("Miniaturen").
    QTabWidget *sidePanel;
    PreviewOutlineTree *outlineTree;
    PreviewOutline *outline;
    QToolBar *toolBar;
    QSpinBox *pageNumber;
    QLabel *pageCountLabel;
    QComboBox *zoomBox;
    QWidget *findBar;
    QLineEdit *findEdit;
    QLabel *findStatus;
    QAction *actOutline;

private:
    void buildToolBar();
    QWidget *buildFindBar();
    void showFindBar();
    void find(int direction);
    void pageChanged(int index);
    void zoomChanged(double zoom);
    void zoomBoxChosen();
    QPrinter &printer();

    const PreparedReport &report_;
    PreviewSettings settings_;
    QSplitter *splitter_;
    std::unique_ptr<QPrinter> printer_;
    QString searched_;
    std::vector<TextHit> hits_;
    int currentHit_ = -1;
};

} // namespace report
