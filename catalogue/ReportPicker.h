#pragma once
// The report picker "Bericht wählen": a drop-down of the report names of one report list, with
// the buttons "Bericht anzeigen" and "Bericht als pdf exportieren". Running reports comes with
// the report runner; until then the two buttons stay disabled.

#include <QGroupBox>

class QComboBox;
class QPushButton;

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

    // Fills the drop-down from the list (done by itself whenever the list is reopened).
    void fill();

private:
    fb::DataSet &list_;
    QComboBox *combo_;
    QPushButton *show_;
    QPushButton *pdf_;
};
