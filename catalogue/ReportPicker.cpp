#include "catalogue/ReportPicker.h"

#include "platform/fb/DataSet.h"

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
    show_->setEnabled(false);
    pdf_->setEnabled(false);

    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(8, 4, 8, 6);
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
    connect(&list_, &fb::DataSet::opened, this, &ReportPicker::fill);
    connect(&list_, &fb::DataSet::closed, this, &ReportPicker::fill);
    fill();
}

void ReportPicker::fill()
{
    const QString chosen = combo_->currentText();
    combo_->clear();
    if (!list_.isOpen())
        return;
    list_.fetchAll();
    const int name = list_.fieldIndex(QStringLiteral("REPORTNAME"));
    const int id = list_.fieldIndex(QStringLiteral("REPORTID"));
    if (name < 0)
        return;
    for (int row = 0; row < list_.rowCount(); ++row)
        combo_->addItem(list_.value(row, name).toString(), id >= 0 ? list_.value(row, id) : QVariant());
    combo_->setCurrentIndex(combo_->findText(chosen));
}
