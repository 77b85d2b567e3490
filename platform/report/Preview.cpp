#include "platform/report/Preview.h"

#include "platform/report/Maximise.h"
#include "platform/report/PagePainter.h"
#include "platform/report/PreparedFile.h"
#include "platform/report/PreviewOutline.h"
#include "platform/report/PreviewOutlineTree.h"
#include "platform/report/PreviewPageView.h"
#include "platform/report/PreviewPrint.h"
#include "platform/report/ReportError.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QSpinBox>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace report {
namespace {

QString percent(double zoom) { return QStringLiteral("%1 %").arg(qRound(zoom * 100)); }
const QString FitWidthText = QStringLiteral("Seitenbreite");
const QString FitPageText = QStringLiteral("Ganze Seite");

QPageLayout pageLayoutOf(const QSizeF &mm)
{
    const QSizeF portrait(qMin(mm.width(), mm.height()), qMax(mm.width(), mm.height()));
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter),
                       mm.width() > mm.height() ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

// `last` is where the dialog starts, and becomes the file chosen.
QString askFile(QWidget *parent, const QString &title, QFileDialog::AcceptMode mode, const QString &filter,
                const QString &suffix, QString &last)
{
    QFileDialog dialog(parent, title, last);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    last = dialog.selectedFiles().constFirst();
    return last;
}

QString askFileWithDialog(QWidget *parent)
{
    QString none;
    return askFile(parent, QStringLiteral("Bericht als pdf exportieren"), QFileDialog::AcceptSave,
                   QStringLiteral("PDF-Datei (*.pdf)"), QStringLiteral("pdf"), none);
}

// Saved previews and page pictures start where the last one went since the program started.
QString lastPreviewFile, lastPageImage;
const QString PreviewFilter = QStringLiteral("Stufarium-Vorschau (*.stfv)");

QString askPreviewToSave(QWidget *parent)
{
    return askFile(parent, QStringLiteral("Vorschau speichern"), QFileDialog::AcceptSave, PreviewFilter,
                   QStringLiteral("stfv"), lastPreviewFile);
}

QString askPreviewToOpen(QWidget *parent)
{
    return askFile(parent, QStringLiteral("Vorschau öffnen"), QFileDialog::AcceptOpen, PreviewFilter,
                   QStringLiteral("stfv"), lastPreviewFile);
}

QString askPageImage(QWidget *parent)
{
    return askFile(parent, QStringLiteral("Seite als Bild speichern"), QFileDialog::AcceptSave,
                   QStringLiteral("PNG-Bild (*.png)"), QStringLiteral("png"), lastPageImage);
}

} // namespace

PreviewDialog::PreviewDialog(const PreparedReport &report, PreviewSettings settings, QWidget *parent)
    : QDialog(parent), askPdfFileName(settings.askPdfFileName ? settings.askPdfFileName : askFileWithDialog),
      askPdfOptions(PdfOptionsDialog::ask), askSaveFileName(askPreviewToSave), askOpenFileName(askPreviewToOpen),
      askImageFileName(askPageImage), report_(report), settings_(std::move(settings))
{
    setObjectName(QStringLiteral("frmPreview"));
    setWindowTitle(settings_.title);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    setSizeGripEnabled(true);
    resize(1000, 760);

    pageView = new PreviewPageView(this);
    outline = new PreviewOutline(this);
    outlineTree = new PreviewOutlineTree(this);
    sidePanel = new QTabWidget(this);
    sidePanel->setObjectName(QStringLiteral("SidePanel"));
    sidePanel->addTab(outlineTree, QStringLiteral("Gliederung"));
    sidePanel->addTab(outline, QStringLiteral("Miniaturen"));
    toolBar = new QToolBar(this);
    buildToolBar();

    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->addWidget(sidePanel);
    splitter_->addWidget(pageView);
    splitter_->setStretchFactor(1, 1);
    splitter_->setSizes({240, 760});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(buildFindBar());
    layout->addWidget(splitter_, 1);

    pageView->setReport(&report_);
    outline->setReport(&report_);
    showOutline();
    outlineTree->placeChosen = [this](int page, double y) { showPlace(*pageView, page, y); };
    // A single page without an outline needs no side panel; the user may still open it.
    actOutline->setChecked(report_.pageCount() > 1 || !outlineTree->isEmpty());
    sidePanel->setVisible(actOutline->isChecked());

    connect(pageView, &PreviewPageView::currentPageChanged, this, &PreviewDialog::pageChanged);
    connect(pageView, &PreviewPageView::zoomChanged, this, &PreviewDialog::zoomChanged);
    connect(outline->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &index) {
                if (index.isValid() && index.row() != pageView->currentPage())
                    pageView->goToPage(index.row());
            });
    pageChanged(pageView->currentPage());
    zoomChanged(pageView->zoom());
    pageView->setFocus();
}

PreviewDialog::~PreviewDialog() = default;

void PreviewDialog::run(const PreparedReport &report, const PreviewSettings &settings, QWidget *parent)
{
    PreviewDialog dialog(report, settings, parent);
    maximise(dialog);
    dialog.exec();
}

void PreviewDialog::buildToolBar()
{
    toolBar->setObjectName(QStringLiteral("PreviewToolBar"));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    toolBar->setIconSize(QSize(16, 16));
    QStyle *s = style();
    auto action = [this](const QString &text, const QString &name, const QKeySequence &key, auto slot,
                         const QIcon &icon = {}) {
        QAction *a = toolBar->addAction(icon, text);
        a->setObjectName(name);
        if (!key.isEmpty()) {
            a->setShortcut(key);
            a->setToolTip(QStringLiteral("%1 (%2)").arg(text, key.toString(QKeySequence::NativeText)));
        }
        connect(a, &QAction::triggered, this, slot);
        return a;
    };

    action(QStringLiteral("Drucken"), QStringLiteral("actPrint"), QKeySequence::Print, [this] { printReport(); });
    action(QStringLiteral("Öffnen"), QStringLiteral("actOpen"), QKeySequence::Open, [this] { openFile(); });
    action(QStringLiteral("Speichern"), QStringLiteral("actSave"), QKeySequence::Save, [this] { saveToFile(); });
    action(QStringLiteral("Seite einrichten"), QStringLiteral("actPageSetup"), {}, [this] { pageSetup(); });
    action(QStringLiteral("PDF"), QStringLiteral("actPdf"), QKeySequence(QStringLiteral("Ctrl+E")),
           [this] { exportToPdf(); }, s->standardIcon(QStyle::SP_DialogSaveButton))
        ->setToolTip(QStringLiteral("Als PDF-Datei exportieren (Ctrl+E)"));
    toolBar->addSeparator();
    action(QStringLiteral("Suchen"), QStringLiteral("actFind"), QKeySequence::Find, [this] { showFindBar(); });
    actOutline = action(QStringLiteral("Gliederung"), QStringLiteral("actOutline"), {}, [this](bool on) {
        sidePanel->setVisible(on);
    });
    actOutline->setCheckable(true);
    toolBar->addWidget(buildToolsButton());
    actEdit = action(QStringLiteral("Bearbeiten"), QStringLiteral("actEdit"), {}, [this] { editLayout(); });
    actEdit->setToolTip(QStringLiteral("Den Bericht im Designer bearbeiten"));
    actEdit->setEnabled(bool(settings_.editLayout));
    toolBar->addSeparator();

    action({}, QStringLiteral("actFirst"), QKeySequence(QStringLiteral("Ctrl+Home")), [this] { pageView->goToPage(0); },
           s->standardIcon(QStyle::SP_MediaSkipBackward))
        ->setToolTip(QStringLiteral("Erste Seite (Ctrl+Home)"));
    action({}, QStringLiteral("actPrevious"), QKeySequence(QStringLiteral("Ctrl+PgUp")),
           [this] { pageView->goToPage(pageView->currentPage() - 1); }, s->standardIcon(QStyle::SP_MediaSeekBackward))
        ->setToolTip(QStringLiteral("Vorherige Seite (Ctrl+PgUp)"));
    pageNumber = new QSpinBox(toolBar);
    pageNumber->setObjectName(QStringLiteral("txtPage"));
    pageNumber->setRange(1, std::max(1, report_.pageCount()));
    pageNumber->setKeyboardTracking(false);
    pageNumber->setMinimumWidth(70);
    pageNumber->setToolTip(QStringLiteral("Seite"));
    toolBar->addWidget(pageNumber);
    pageCountLabel = new QLabel(QStringLiteral(" von %1 ").arg(report_.pageCount()), toolBar);
    toolBar->addWidget(pageCountLabel);
    connect(pageNumber, &QSpinBox::valueChanged, this, [this](int page) {
        if (page - 1 != pageView->currentPage())
            pageView->goToPage(page - 1);
    });
    action({}, QStringLiteral("actNext"), QKeySequence(QStringLiteral("Ctrl+PgDown")),
           [this] { pageView->goToPage(pageView->currentPage() + 1); }, s->standardIcon(QStyle::SP_MediaSeekForward))
        ->setToolTip(QStringLiteral("Nächste Seite (Ctrl+PgDown)"));
    action({}, QStringLiteral("actLast"), QKeySequence(QStringLiteral("Ctrl+End")),
           [this] { pageView->goToPage(report_.pageCount() - 1); }, s->standardIcon(QStyle::SP_MediaSkipForward))
        ->setToolTip(QStringLiteral("Letzte Seite (Ctrl+End)"));
    toolBar->addSeparator();

    action(QStringLiteral("−"), QStringLiteral("actZoomOut"), QKeySequence::ZoomOut, [this] { pageView->zoomOut(); })
        ->setToolTip(QStringLiteral("Verkleinern (Ctrl+-)"));
    zoomBox = new QComboBox(toolBar);
    zoomBox->setObjectName(QStringLiteral("comZoom"));
    zoomBox->setEditable(true);
    zoomBox->setInsertPolicy(QComboBox::NoInsert);
    for (int p : {25, 50, 75, 100, 125, 150, 200, 300, 400})
        zoomBox->addItem(percent(p / 100.0));
    zoomBox->addItem(FitWidthText);
    zoomBox->addItem(FitPageText);
    zoomBox->setMinimumWidth(130);
    zoomBox->setToolTip(QStringLiteral("Zoom"));
    toolBar->addWidget(zoomBox);
    connect(zoomBox, &QComboBox::activated, this, &PreviewDialog::zoomBoxChosen);
    connect(zoomBox->lineEdit(), &QLineEdit::editingFinished, this, &PreviewDialog::zoomBoxChosen);
    action(QStringLiteral("+"), QStringLiteral("actZoomIn"), QKeySequence::ZoomIn, [this] { pageView->zoomIn(); })
        ->setToolTip(QStringLiteral("Vergrössern (Ctrl++)"));
    // Page width, whole page and 100 % are chosen in the zoom box; their actions serve the shortcuts.
    auto windowAction = [this](const QString &name, const QKeySequence &key, auto slot) {
        auto *a = new QAction(this);
        a->setObjectName(name);
        a->setShortcut(key);
        connect(a, &QAction::triggered, this, slot);
        addAction(a);
    };
    windowAction(QStringLiteral("actFitWidth"), QKeySequence(QStringLiteral("Ctrl+1")), [this] { pageView->fitWidth(); });
    windowAction(QStringLiteral("actFitPage"), QKeySequence(QStringLiteral("Ctrl+2")), [this] { pageView->fitPage(); });
    windowAction(QStringLiteral("actZoom100"), QKeySequence(QStringLiteral("Ctrl+0")), [this] { pageView->setZoom(1.0); });
    toolBar->addSeparator();
    action(QStringLiteral("Schliessen"), QStringLiteral("actClose"), {}, [this] { reject(); },
           s->standardIcon(QStyle::SP_DialogCloseButton));
}

QToolButton *PreviewDialog::buildToolsButton()
{
    auto *menu = new QMenu(this);
    actFullScreen = menu->addAction(QStringLiteral("Vollbild"), this, &PreviewDialog::toggleFullScreen);
    actFullScreen->setObjectName(QStringLiteral("actFullScreen"));
    actFullScreen->setCheckable(true);
    actFullScreen->setShortcut(QKeySequence::FullScreen);
    QAction *pageImage = menu->addAction(QStringLiteral("Seite als Bild speichern…"), this,
                                         [this] { savePageAsImage(); });
    pageImage->setObjectName(QStringLiteral("actSavePageImage"));
    // A menu that is not open takes no shortcuts; the window does.
    addAction(actFullScreen);

    toolsButton = new QToolButton(toolBar);
    toolsButton->setObjectName(QStringLiteral("cmdTools"));
    toolsButton->setText(QStringLiteral("Werkzeuge"));
    toolsButton->setMenu(menu);
    toolsButton->setPopupMode(QToolButton::InstantPopup);
    toolsButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return toolsButton;
}

QWidget *PreviewDialog::buildFindBar()
{
    findBar = new QWidget(this);
    findBar->setObjectName(QStringLiteral("FindBar"));
    auto *row = new QHBoxLayout(findBar);
    row->setContentsMargins(8, 3, 8, 3);
    row->addWidget(new QLabel(QStringLiteral("Suchen:"), findBar));
    findEdit = new QLineEdit(findBar);
    findEdit->setObjectName(QStringLiteral("txtFind"));
    findEdit->setClearButtonEnabled(true);
    findEdit->setMaximumWidth(300);
    row->addWidget(findEdit);
    auto *next = new QPushButton(QStringLiteral("Weitersuchen"), findBar);
    next->setObjectName(QStringLiteral("cmdFindNext"));
    next->setShortcut(QKeySequence::FindNext);
    next->setAutoDefault(false);
    auto *previous = new QPushButton(QStringLiteral("Zurück"), findBar);
    previous->setObjectName(QStringLiteral("cmdFindPrevious"));
    previous->setShortcut(QKeySequence::FindPrevious);
    previous->setAutoDefault(false);
    row->addWidget(next);
    row->addWidget(previous);
    findStatus = new QLabel(findBar);
    findStatus->setObjectName(QStringLiteral("lblFindStatus"));
    row->addWidget(findStatus, 1);
    connect(findEdit, &QLineEdit::returnPressed, this, &PreviewDialog::findNext);
    connect(next, &QPushButton::clicked, this, &PreviewDialog::findNext);
    connect(previous, &QPushButton::clicked, this, &PreviewDialog::findPrevious);
    findBar->hide();
    return findBar;
}

void PreviewDialog::showFindBar()
{
    findBar->show();
    findEdit->setFocus();
    findEdit->selectAll();
}

void PreviewDialog::findNext() { find(+1); }
void PreviewDialog::findPrevious() { find(-1); }

void PreviewDialog::find(int direction)
{
    const QString text = findEdit->text().trimmed();
    if (text.isEmpty()) {
        hits_.clear();
        currentHit_ = -1;
        searched_.clear();
        findStatus->clear();
        pageView->setHits({}, -1);
        return;
    }
    if (text != searched_) {
        // A new search starts at the page in sight.
        searched_ = text;
        hits_ = report_.find(text);
        const int page = pageView->currentPage();
        int start = int(hits_.size());
        for (size_t i = 0; i < hits_.size(); ++i)
            if (hits_[i].page >= page) {
                start = int(i);
                break;
            }
        // The step below lands on the first hit from here on, or on the last one before it.
        currentHit_ = start - (direction > 0 ? 1 : 0);
    }
    if (hits_.empty()) {
        findStatus->setText(QStringLiteral("„%1“ wurde nicht gefunden.").arg(text));
        pageView->setHits({}, -1);
        return;
    }
    const int count = int(hits_.size());
    currentHit_ = ((currentHit_ + direction) % count + count) % count;
    findStatus->setText(QStringLiteral("Treffer %1 von %2").arg(currentHit_ + 1).arg(count));
    pageView->setHits(hits_, currentHit_);
    pageView->showHit(hits_[size_t(currentHit_)]);
}

void PreviewDialog::pageChanged(int index)
{
    const QSignalBlocker block(pageNumber);
    pageNumber->setValue(index + 1);
    outline->selectPage(index);
}

void PreviewDialog::zoomChanged(double zoom)
{
    const QSignalBlocker block(zoomBox);
    zoomBox->setEditText(percent(zoom));
}

void PreviewDialog::zoomBoxChosen()
{
    QString text = zoomBox->currentText();
    if (text == FitWidthText || text == FitPageText) {
        text == FitWidthText ? pageView->fitWidth() : pageView->fitPage();
        zoomChanged(pageView->zoom());
        return;
    }
    text.remove(QLatin1Char('%'));
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (ok && value > 0)
        pageView->setZoom(value / 100.0);
    zoomChanged(pageView->zoom());
}

void PreviewDialog::showOutline()
{
    outlineTree->setOutline(report_.outline);
    const bool empty = outlineTree->isEmpty();
    sidePanel->setTabEnabled(sidePanel->indexOf(outlineTree), !empty);
    sidePanel->setCurrentWidget(empty ? static_cast<QWidget *>(outline) : outlineTree);
}

void PreviewDialog::showPages(PreparedReport pages, int page)
{
    report_ = std::move(pages);
    hits_.clear();
    currentHit_ = -1;
    searched_.clear();
    findStatus->clear();
    pageView->setReport(&report_);
    outline->setReport(&report_);
    showOutline();
    pageNumber->setRange(1, std::max(1, report_.pageCount()));
    pageCountLabel->setText(QStringLiteral(" von %1 ").arg(report_.pageCount()));
    pageView->goToPage(std::clamp(page, 0, std::max(0, report_.pageCount() - 1)));
    pageChanged(pageView->currentPage());
}

bool PreviewDialog::saveToFile()
{
    const QString fileName = askSaveFileName(this);
    if (fileName.isEmpty())
        return false;
    savePreparedReport(report_, fileName);
    return true;
}

bool PreviewDialog::openFile()
{
    const QString fileName = askOpenFileName(this);
    if (fileName.isEmpty())
        return false;
    showPages(loadPreparedReport(fileName), 0);
    // Pages from a file have no layout to edit.
    actEdit->setEnabled(false);
    return true;
}

bool PreviewDialog::savePageAsImage()
{
    if (report_.pageCount() == 0)
        return false;
    const QString fileName = askImageFileName(this);
    if (fileName.isEmpty())
        return false;
    const QImage image = renderPage(report_.pages[size_t(pageView->currentPage())], PageImageDpi);
    QSaveFile file(fileName);
    if (image.isNull() || !file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit())
        throw ReportError(QStringLiteral("Das Bild „%1“ kann nicht gespeichert werden: %2")
                              .arg(QDir::toNativeSeparators(fileName), file.errorString()));
    return true;
}

void PreviewDialog::toggleFullScreen() { setWindowState(windowState() ^ Qt::WindowFullScreen); }

void PreviewDialog::keyPressEvent(QKeyEvent *event)
{
    // Esc leaves full screen first; only then does it close the preview.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && isFullScreen()) {
        toggleFullScreen();
        return;
    }
    QDialog::keyPressEvent(event);
}

void PreviewDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange)
        actFullScreen->setChecked(isFullScreen());
    QDialog::changeEvent(event);
}

bool PreviewDialog::editLayout()
{
    if (!settings_.editLayout || !actEdit->isEnabled())
        return false;
    std::optional<PreparedReport> pages = settings_.editLayout(this);
    if (!pages)
        return false;
    showPages(std::move(*pages), pageView->currentPage());
    return true;
}

QPrinter &PreviewDialog::printer()
{
    // Made when first needed: asking the system for its printers takes a moment.
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (report_.pageCount() > 0)
            printer_->setPageLayout(pageLayoutOf(report_.pages.front().size));
        printer_->setDocName(settings_.pdfInfo.title.isEmpty() ? settings_.title : settings_.pdfInfo.title);
    }
    return *printer_;
}

void PreviewDialog::printReport()
{
    if (report_.pageCount() == 0)
        return;
    QPrintDialog dialog(&printer(), this);
    dialog.setWindowTitle(QStringLiteral("Drucken"));
    dialog.setMinMax(1, report_.pageCount());
    dialog.setOptions(QAbstractPrintDialog::PrintPageRange | QAbstractPrintDialog::PrintCurrentPage
                      | QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintToFile);
    if (dialog.exec() != QDialog::Accepted)
        return;
    printPages(printer(), report_, printedPages(printer(), report_.pageCount(), pageView->currentPage() + 1));
}

void PreviewDialog::pageSetup()
{
    QPageSetupDialog dialog(&printer(), this);
    dialog.setWindowTitle(QStringLiteral("Seite einrichten"));
    dialog.exec();
}

bool PreviewDialog::exportToPdf()
{
    if (report_.pageCount() == 0)
        return false;
    const QString fileName = askPdfFileName(this);
    if (fileName.isEmpty())
        return false;
    const int current = pageView->currentPage() + 1;
    const std::optional<PdfOptions> options = askPdfOptions(settings_.pdfPreset, report_.pageCount(), current, this);
    if (!options)
        return false;
    exportPdf(report_, fileName, *options, current, settings_.pdfInfo);
    return true;
}

} // namespace report
