/*
 * Shows a modal dialog for the PDF export settings. The radio buttons and check boxes start from a
 * preset, and options() reads them back into a PdfOptions. After every change, check() runs the
 * same chosenPages the export uses, shows its German message and disables OK while it fails. ask()
 * builds and runs the dialog and returns the options only when the user accepts.
 */
#include "platform/report/PdfOptions.h"

#include "platform/report/PdfExport.h"
#include "platform/report/ReportError.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace report {

PdfOptionsDialog::PdfOptionsDialog(const PdfOptions &preset, int pageCount, int current, QWidget *parent)
    : QDialog(parent), pageCount_(pageCount), currentPage_(current)
{
    setWindowTitle(QStringLiteral("PDF-Export"));
    setObjectName(QStringLiteral("PdfOptionsDialog"));

    auto *range = new QGroupBox(QStringLiteral("Seitenbereich"), this);
    // The captions show the page count and the current page passed in.
    allPages = new QRadioButton(QStringLiteral("&Alle Seiten (%1)").arg(pageCount), range);
    currentPage = new QRadioButton(QStringLiteral("Aktuelle &Seite (%1)").arg(currentPage_), range);
    pageList = new QRadioButton(QStringLiteral("Seiten:"), range);
    pageListEdit = new QLineEdit(preset.pageList, range);
    pageListEdit->setObjectName(QStringLiteral("txtPages"));
    pageListEdit->setPlaceholderText(QStringLiteral("z. B. 1,3,5-12"));
    problemLabel = new QLabel(range);
    problemLabel->setObjectName(QStringLiteral("lblProblem"));
    problemLabel->setStyleSheet(QStringLiteral("color: #b00000"));
    problemLabel->setWordWrap(true);
    auto *rangeLayout = new QGridLayout(range);
    rangeLayout->addWidget(allPages, 0, 0, 1, 2);
    rangeLayout->addWidget(currentPage, 1, 0, 1, 2);
    rangeLayout->addWidget(pageList, 2, 0);
    rangeLayout->addWidget(pageListEdit, 2, 1);
    rangeLayout->addWidget(new QLabel(QStringLiteral("Seitenzahlen und Bereiche durch Kommas getrennt, z. B. 1,3,5-12"), range),
                           3, 0, 1, 2);
    rangeLayout->addWidget(problemLabel, 4, 0, 1, 2);
    rangeLayout->setColumnStretch(1, 1);

    auto *settings = new QGroupBox(QStringLiteral("Einstellungen"), this);
    auto *settingsLayout = new QVBoxLayout(settings);
    auto box = [&](const QString &caption, const QString &name, bool checked) {
        auto *check = new QCheckBox(caption, settings);
        check->setObjectName(name);
        check->setChecked(checked);
        settingsLayout->addWidget(check);
        return check;
    };
    compressed = box(QStringLiteral("Komprimiert"), QStringLiteral("chkCompressed"), preset.compressed);
    // Shown checked and locked whatever the preset says, because QPdfWriter always embeds the
    // glyphs it uses.
    embedFonts = box(QStringLiteral("Schriften einbetten (immer: nur die verwendeten Zeichen)"),
                     QStringLiteral("chkEmbedFonts"), true);
    embedFonts->setEnabled(false);
    embedFonts->setToolTip(QStringLiteral("Die verwendeten Zeichen jeder Schrift werden immer in die PDF-Datei "
                                          "eingebettet. Ohne sie wäre der Text auf Rechnern, denen die Schrift "
                                          "fehlt, nicht lesbar."));
    printOptimized = box(QStringLiteral("Für Druck optimiert"), QStringLiteral("chkPrintOptimized"), preset.printOptimized);
    outline = box(QStringLiteral("Gliederung"), QStringLiteral("chkOutline"), preset.outline);
    background = box(QStringLiteral("Hintergrund"), QStringLiteral("chkBackground"), preset.background);
    openAfterExport = box(QStringLiteral("Nach dem Export öffnen"), QStringLiteral("chkOpenAfterExport"), preset.openAfterExport);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Kept so that check() can enable or disable it.
    okButton = buttons->button(QDialogButtonBox::Ok);
    okButton->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(range);
    layout->addWidget(settings);
    layout->addWidget(buttons);

    // The preset is applied before the toggled connections below; the explicit check() at the end
    // covers the initial state.
    switch (preset.pages) {
    case PdfOptions::Pages::All: allPages->setChecked(true); break;
    case PdfOptions::Pages::Current: currentPage->setChecked(true); break;
    case PdfOptions::Pages::List: pageList->setChecked(true); break;
    }
    // A switch toggles two buttons, so check() runs twice; each run sees the full state.
    for (QRadioButton *choice : {allPages, currentPage, pageList})
        connect(choice, &QRadioButton::toggled, this, &PdfOptionsDialog::check);
    // textEdited fires only on the user's edits, so the preset text set above does not switch the
    // choice.
    connect(pageListEdit, &QLineEdit::textEdited, this, [this] {
        // Typing a list chooses the list.
        pageList->setChecked(true);
        check();
    });
    check();
}

PdfOptions PdfOptionsDialog::options() const
{
    PdfOptions o;
    // List wins over Current, and All is the fallback.
    o.pages = pageList->isChecked()      ? PdfOptions::Pages::List
              : currentPage->isChecked() ? PdfOptions::Pages::Current
                                         : PdfOptions::Pages::All;
    // The list text is kept for every choice, so it survives as the next preset.
    o.pageList = pageListEdit->text();
    o.compressed = compressed->isChecked();
    o.embedFonts = embedFonts->isChecked();
    o.printOptimized = printOptimized->isChecked();
    o.outline = outline->isChecked();
    o.background = background->isChecked();
    o.openAfterExport = openAfterExport->isChecked();
    return o;
}

// Empty means the choice is valid. Example: 10 pages and "12-15" give the "keine Seite" message.
QString PdfOptionsDialog::problem() const
{
    try {
        options().chosenPages(pageCount_, currentPage_);
        return {};
    } catch (const ReportError &e) {
        return QString::fromUtf8(e.what());
    }
}

void PdfOptionsDialog::check()
{
    const QString text = problem();
    problemLabel->setText(text);
    problemLabel->setVisible(!text.isEmpty());
    okButton->setEnabled(text.isEmpty());
}

// A cancelled or closed dialog gives std::nullopt.
std::optional<PdfOptions> PdfOptionsDialog::ask(const PdfOptions &preset, int pageCount, int current, QWidget *parent)
{
    PdfOptionsDialog dialog(preset, pageCount, current, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.options();
}

} // namespace report
