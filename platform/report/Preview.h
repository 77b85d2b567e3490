#pragma once
// The report preview: a modal window, maximised, that shows prepared pages at zoom 1.0 and offers
// printing, opening and saving pages as a file of their own ("*.stfv"), page setup, PDF export
// (through the PDF options dialog), finding text, a side panel with the report's outline and the
// page pictures, tools (full screen, the current page as a picture), editing the layout, page
// navigation and zoom. It knows nothing of what the report is about.
//
//   report::PreviewSettings settings;
//   settings.pdfInfo = {title, author, subject, creator};
//   settings.editLayout = [&](QWidget *parent) { ... designer, then prepare again ... };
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
class QToolButton;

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
    // Opens the designer on the report's layout and prepares the report again once it closes; the
    // new pages (nullopt: nothing to show again) replace the shown ones. Without it "Bearbeiten" is
    // disabled.
    std::function<std::optional<PreparedReport>(QWidget *parent)> editLayout;
};

class PreviewDialog : public QDialog {
public:
    PreviewDialog(const PreparedReport &report, PreviewSettings settings, QWidget *parent = nullptr);
    ~PreviewDialog() override;

    // Shows the pages modally and maximised; returns when the user closes the preview.
    static void run(const PreparedReport &report, const PreviewSettings &settings, QWidget *parent = nullptr);

    static constexpr double PageImageDpi = 150;

    // The pages shown: those given, or those opened or prepared again since.
    const PreparedReport &report() const { return report_; }

    void printReport();
    // Ask for the file and save the pages in it, or show the pages of a saved file in place of the
    // shown ones. Return whether a file was written or opened; throw ReportError when that fails
    // (the shown pages stay as they were).
    bool saveToFile();
    bool openFile();
    // Writes the current page as a PNG picture at PageImageDpi. Returns whether a file was written.
    bool savePageAsImage();
    void toggleFullScreen();
    // Calls the edit handler of the settings and shows the pages it returns, keeping the page
    // number where the new pages reach it. Returns whether new pages are shown.
    bool editLayout();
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
    // Where saved pages go, which saved file to open and where the page picture goes (empty:
    // cancelled); file dialogs of their own, a test may replace them.
    std::function<QString(QWidget *parent)> askSaveFileName;
    std::function<QString(QWidget *parent)> askOpenFileName;
    std::function<QString(QWidget *parent)> askImageFileName;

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
    QToolButton *toolsButton;
    QAction *actFullScreen;
    QAction *actEdit;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildToolBar();
    QWidget *buildFindBar();
    void showFindBar();
    void find(int direction);
    void pageChanged(int index);
    void zoomChanged(double zoom);
    void zoomBoxChosen();
    QPrinter &printer();
    QToolButton *buildToolsButton();
    // Shows `pages` in place of the shown ones, at page `page` (from 0) or the last one.
    // The outline tab, or the page pictures when the report has no outline.
    void showOutline();
    void showPages(PreparedReport pages, int page);

    PreparedReport report_;
    PreviewSettings settings_;
    QSplitter *splitter_;
    std::unique_ptr<QPrinter> printer_;
    QString searched_;
    std::vector<TextHit> hits_;
    int currentHit_ = -1;
};

} // namespace report
