#pragma once
// The report picker "Bericht wählen": a drop-down of the report names of one report list, with
// the buttons "Bericht anzeigen" and "Bericht als pdf exportieren", which run the chosen report
// on the current locality, mineral and address through the engine's report runner.

#include "core/ReportPlaceholders.h"

#include <QGroupBox>

class QComboBox;
class QPushButton;
class TEngine;

namespace fb {
class DataSet;
}

class ReportPicker : public QGroupBox {
public:
    // showName and pdfName: the object names of the two buttons.
    ReportPicker(fb::DataSet &reportList, const QString &showName, const QString &pdfName, QWidget *parent,
                 bool stacked = false);

    QComboBox *combo() const { return combo_; }
    QPushButton *showButton() const { return show_; }
    QPushButton *pdfButton() const { return pdf_; }

    // The current rows the picker's window offers to its reports (every shared one by default).
    // A report that needs another, or one whose dataset stands on no row, is refused with a message.
    void setOfferedRows(QList<CurrentRow> rows) { offered_ = std::move(rows); }

    // Fills the drop-down from the list (done by itself whenever the list is reopened).
    void fill();

    // "Bericht anzeigen": the chosen report in the preview.
    void showClick();
    // "Bericht als pdf exportieren": asks for the file, then exports the chosen report.
    void pdfClick();

private:
    bool currentRowsThere() const;

    fb::DataSet &list_;
    QList<CurrentRow> offered_ = {CurrentRow::Locality, CurrentRow::Mineral, CurrentRow::Address};
    QComboBox *combo_;
    QPushButton *show_;
    QPushButton *pdf_;
};

// The save dialog of every PDF button (the main window's): filter "PDF-Datei|*.pdf", suffix "pdf",
// asks before overwriting an existing file, proposes the report's name in the folder of the file
// chosen last since the program started.
class PdfSaveDialog {
public:
    // The chosen file (through ui::askFileName), empty when the user cancels.
    static QString ask(QWidget *parent, const QString &reportName);
    // Starts afresh, as after the program's start.
    static void forgetLastName();
    static QString lastName();
};

// Gives the engine its windows: the modal, maximised preview and the PDF options dialog, preset
// from the export filter's settings. A PDF exported from the preview asks for its file with the
// save dialog above.
void InstallReportWindows(TEngine &engine);
