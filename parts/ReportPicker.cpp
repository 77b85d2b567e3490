/*
 * Runs stored reports by name. The combo is filled from its own report list and keeps the previous
 * choice by text. findReport moves the main data module's complete report list tBericht to that
 * name. currentRowsThere, prepareFoundReport and foundLayout then all read that same current row,
 * so they must run after findReport and in that order. The last chosen PDF name lives in a
 * file-scope string shared by every save dialog. InstallReportWindows hands the engine its
 * preview, PDF options and dialog-form callbacks.
 */
#include "parts/ReportPicker.h"

#include "parts/WindowParts.h"
#include "core/Engine.h"
#include "core/MainData.h"
#include "reports/DesignerSave.h"
#include "reports/PdfFileName.h"
#include "platform/fb/DataSet.h"
#include "platform/report/DialogForm.h"
#include "platform/report/LayoutFormat.h"
#include "platform/report/Preview.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

ReportPicker::ReportPicker(fb::DataSet &reportList, const QString &showName, const QString &pdfName, QWidget *parent,
                           bool stacked)
    : QGroupBox(QStringLiteral("Bericht wählen"), parent), list_(reportList), combo_(new QComboBox(this)),
      show_(new QPushButton(QStringLiteral("Bericht anzeigen"), this)),
      pdf_(new QPushButton(QStringLiteral("Bericht als pdf exportieren"), this))
{
    combo_->setToolTip(QStringLiteral("Wählen Sie einen Bericht aus."));
    combo_->setMinimumWidth(180);
    combo_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    show_->setObjectName(showName);
    show_->setToolTip(QStringLiteral("Zeigt den ausgewählten Bericht an."));
    pdf_->setObjectName(pdfName);
    pdf_->setToolTip(QStringLiteral("Speichert einen Bericht im pdf-Format."));

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(8, 4, 8, 6);
    // Stacked: label and combo share the first row, and both buttons span two columns below with
    // the combo column stretching. Otherwise it is one row of combo, pdf and show buttons with the
    // combo stretching.
    if (stacked) {
        // The main window's pickers sit in groups of their own title, so they carry the label.
        auto *label = new QLabel(QStringLiteral("Bericht wählen:"), this);
        layout->addWidget(label, 0, 0);
        layout->addWidget(combo_, 0, 1);
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(show_);
        buttons->addWidget(pdf_);
        layout->addLayout(buttons, 1, 0, 1, 2);
        layout->setColumnStretch(1, 1);
    } else {
        layout->addWidget(combo_, 0, 0);
        layout->addWidget(pdf_, 0, 1);
        layout->addWidget(show_, 0, 2);
        layout->setColumnStretch(0, 1);
    }
    parts::onClick(show_, [this] { showClick(); });
    parts::onClick(pdf_, [this] { pdfClick(); });
    // Opening and closing both refill the combo; a closed list leaves it empty.
    connect(&list_, &fb::DataSet::opened, this, &ReportPicker::fill);
    connect(&list_, &fb::DataSet::closed, this, &ReportPicker::fill);
    fill();
}

void ReportPicker::fill()
{
    // The choice is kept by text. If that name is no longer in the list, findText gives -1 and the
    // combo is left without a choice, which hasChoice then refuses.
    const QString chosen = combo_->currentText();
    combo_->clear();
    if (!list_.isOpen())
        return;
    // Every row is fetched so the drop-down lists all reports, not just the rows fetched so far.
    list_.fetchAll();
    const int name = list_.fieldIndex(QStringLiteral("REPORTNAME"));
    const int id = list_.fieldIndex(QStringLiteral("REPORTID"));
    // Without a name column the combo stays empty. The ID column is optional, and each item's data
    // is a null QVariant when it is missing.
    if (name < 0)
        return;
    for (int row = 0; row < list_.rowCount(); ++row)
        combo_->addItem(list_.value(row, name).toString(), id >= 0 ? list_.value(row, id) : QVariant());
    combo_->setCurrentIndex(combo_->findText(chosen));
}

namespace {

// Empty until the first file is chosen; forgetLastName clears it again.
QString lastPdfName;

// Moves the complete report list to the first report of that name. A name that is not stored
// (any more) must not run whatever report the list stood on before.
bool findReport(const QString &name)
{
    fb::DataSet &reports = MainDataModule->tBericht;
    // The complete list is opened on first use, so running a report does not depend on another
    // window having opened it.
    if (!reports.isOpen())
        reports.open();
    if (reports.locate(QStringLiteral("REPORTNAME"), name))
        return true;
    ui::showMessage(QStringLiteral("Der Bericht „%1“ ist nicht gespeichert.").arg(name));
    return false;
}

bool prepareFoundReport()
{
    QString error;
    // The ID comes from the row findReport located; on failure the engine fills error, and that
    // text is shown.
    if (Engine->PrepareReportData(MainDataModule->tBericht.value(QStringLiteral("REPORTID")).toInt(), error))
        return true;
    ui::showMessage(error);
    return false;
}

QByteArray foundLayout() { return MainDataModule->tBericht.value(QStringLiteral("REPORT")).toByteArray(); }

// A picker without a choice gets the focus and says so.
bool hasChoice(QComboBox *picker)
{
    // An empty text counts as no choice: no selection, or a stored name that has since vanished.
    if (!picker->currentText().isEmpty())
        return true;
    picker->setFocus();
    ui::showMessage(QStringLiteral("Sie haben kein Bericht gewählt."));
    return false;
}

} // namespace

QString PdfSaveDialog::ask(QWidget *parent, const QString &reportName)
{
    ui::FileQuestion question;
    question.purpose = ui::FileQuestion::Purpose::Save;
    question.title = QStringLiteral("Bericht als pdf exportieren");
    question.filter = QStringLiteral("PDF-Datei (*.pdf)");
    question.defaultSuffix = QStringLiteral("pdf");
    // The proposal combines the report name with the last chosen file, which is empty before the
    // first save.
    question.proposedName = proposedPdfFileName(lastPdfName, reportName);
    const QString chosen = ui::askFileName(parent, question);
    // Cancelling leaves the remembered name unchanged.
    if (!chosen.isEmpty())
        lastPdfName = chosen;
    return chosen;
}

void PdfSaveDialog::forgetLastName() { lastPdfName.clear(); }

QString PdfSaveDialog::lastName() { return lastPdfName; }

bool ReportPicker::currentRowsThere() const
{
    fb::DataSet &report = MainDataModule->tBericht;
    QStringList texts;
    // The needed rows are found in the texts of columns SQL1 to SQL3 and in every query of the
    // stored layout.
    for (const char *column : {"SQL1", "SQL2", "SQL3"})
        texts << report.value(QString::fromLatin1(column)).toString();
    // If the layout cannot be loaded, only the three column texts are checked.
    try {
        for (const report::ReportQuery &query : report::loadLayout(foundLayout())->queries)
            texts << query.sql;
    } catch (const std::exception &) {
        // A layout that cannot be read is reported by the runner itself.
    }
    // A sheet of the current locality run where there is none would print an empty page, or the
    // row some other window left current.
    for (CurrentRow row : CurrentRowsNeeded(texts)) {
        // Each needed row must be both offered by this window and current in its dataset; the
        // first one missing stops the report with its message.
        if (!offered_.contains(row) || !HasCurrentRow(row)) {
            ui::showMessage(NoCurrentRowMessage(row));
            return false;
        }
    }
    return true;
}

void ReportPicker::showClick()
{
    // The && chain stops at the first step that fails, and each failing step has already shown its
    // own message.
    if (hasChoice(combo_) && findReport(combo_->currentText()) && currentRowsThere() && prepareFoundReport())
        Engine->ShowStoredReport(foundLayout());
}

void ReportPicker::pdfClick()
{
    if (!hasChoice(combo_))
        return;
    // The file is asked for before the report is found, so a cancelled dialog returns before
    // anything is prepared.
    const QString fileName = PdfSaveDialog::ask(window(), combo_->currentText());
    if (fileName.isEmpty() || !findReport(combo_->currentText()) || !currentRowsThere() || !prepareFoundReport())
        return;
    // The success message appears only when the engine reports the export done.
    if (Engine->ExportStoredReportPdf(foundLayout(), fileName))
        ui::showMessage(QStringLiteral("Bericht wurde erfolgreich exportiert."));
}

namespace {

// The report being run is the current row of the complete report list.
QString runningReportName()
{
    fb::DataSet &reports = MainDataModule->tBericht;
    // Gives an empty name when the list has no current row, which leaves the plain title
    // "Vorschau".
    return reports.hasCurrentRow() ? reports.value(QStringLiteral("REPORTNAME")).toString() : QString();
}

} // namespace

void InstallReportWindows(TEngine &engine)
{
    // engine is captured by reference, so it must outlive these callbacks.
    engine.ShowPreview = [&engine](const report::PreparedReport &pages) {
        report::PreviewSettings settings;
        const QString name = runningReportName();
        settings.title = name.isEmpty() ? QStringLiteral("Vorschau") : QStringLiteral("Vorschau - %1").arg(name);
        settings.pdfInfo = TEngine::PdfDocumentInfo(name);
        settings.askPdfFileName = [name](QWidget *parent) { return PdfSaveDialog::ask(parent, name); };
        // Editing the layout from the preview is offered only while the report designer is not
        // open.
        if (!IsReportDesignerOpen())
            settings.editLayout = [&engine](QWidget *parent) { return EditPreviewedReport(*MainDataModule, engine, parent); };
        report::PreviewDialog::run(pages, settings, QApplication::activeWindow());
    };
    engine.AskPdfOptions = [](const report::PreparedReport &pages) {
        return report::PdfOptionsDialog::ask(report::PdfOptions(), pages.pageCount(), 1, QApplication::activeWindow());
    };
    engine.AskDialog = [](report::DialogPage &page) { return report::FormDialogHost().show(page); };
}
