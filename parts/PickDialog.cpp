/*
 * Builds a modal pick dialog around a grid and restores its column widths and placement in the
 * constructor. done saves them again; accept, reject, Escape and closing the window all pass
 * through it. PrepareSelection resets DialogResult and reopens the list before each use. OK and a
 * double click accept only while the list has a current row.
 */
#include "parts/PickDialog.h"

#include "core/Engine.h"
#include "parts/DataGrid.h"
#include "parts/WindowParts.h"
#include "platform/fb/DataSet.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/WaitCursor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

PickDialog::PickDialog(PickSetup setup, QWidget *parent)
    : QDialog(parent), cxGrid(new DataGrid(*setup.list, setup.columns)), setup_(std::move(setup))
{
    setObjectName(setup_.objectName);
    setWindowTitle(setup_.caption);
    setModal(true);
    registerForm(setup_.id, this);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    QHBoxLayout *top = parts::strip(this, QStringLiteral("pnlTop"), pnlTop);
    lblTitle = new QLabel(setup_.heading, pnlTop);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setFont(parts::titleFont());
    top->addWidget(lblTitle);
    outer->addWidget(pnlTop);

    cxGrid->setObjectName(QStringLiteral("cxGrid"));
    outer->addLayout(parts::framedMiddle(this, cxGrid, pnlLeft, pnlRight), 1);

    QHBoxLayout *bottom = parts::strip(this, QStringLiteral("pnlBottom"), pnlBottom);
    cmdCancel = parts::button(QStringLiteral("Abbrechen"), QStringLiteral("cmdCancel"), pnlBottom);
    cmdOK = parts::button(setup_.confirmCaption, QStringLiteral("cmdOK"), pnlBottom);
    bottom->addStretch(1);
    bottom->addWidget(cmdCancel);
    bottom->addWidget(cmdOK);
    outer->addWidget(pnlBottom);
    parts::onClick(cmdOK, [this] { cmdOKClick(); });
    parts::onClick(cmdCancel, [this] { cmdCancelClick(); });
    // A double click takes the same path as OK, including the check for a current row.
    cxGrid->cellDoubleClicked = [this](int, const QString &) { cmdOKClick(); };

    // This default size stays on the first run, when no geometry has been stored and
    // restoreGeometry fails on the empty data.
    resize(520, 480);
    QSettings settings;
    cxGrid->restoreWidths(settings, setup_.settingsGroup);
    // The placement is stored under "<settingsGroup>/<objectName>Geometry", the key done writes.
    restoreGeometry(settings.value(setup_.settingsGroup + QStringLiteral("/") + setup_.objectName + QStringLiteral("Geometry"))
                        .toByteArray());
}

PickDialog::~PickDialog()
{
    unregisterForm(setup_.id, this);
}

void PickDialog::PrepareSelection()
{
    ui::WaitCursor wait;
    // The dialog can be shown again, so the result of the last use is cleared.
    DialogResult = -1;
    // Closing and reopening reads the list afresh, so rows added since the last pick appear.
    setup_.list->close();
    setup_.list->open();
    // An empty list leaves no current row, and OK then shows nothingChosen.
    if (!setup_.list->isEmpty())
        setup_.list->first();
}

QVariant PickDialog::chosenKey() const
{
    fb::DataSet &list = *setup_.list;
    return list.hasCurrentRow() ? list.value(setup_.keyField) : QVariant();
}

void PickDialog::cmdOKClick()
{
    // A confirmed pick without a row would link to nothing.
    if (chosenKey().isNull()) {
        ui::showMessage(setup_.nothingChosen);
        return;
    }
    // DialogResult is set before accept, so it is already 1 when the modal call returns.
    DialogResult = 1;
    accept();
}

void PickDialog::cmdCancelClick()
{
    // DialogResult is not touched here and keeps -1 from the start or from PrepareSelection.
    reject();
}

void PickDialog::done(int result)
{
    // Widths and placement are saved whichever way the dialog ends.
    QSettings settings;
    cxGrid->saveWidths(settings, setup_.settingsGroup, setup_.rememberedColumns);
    settings.setValue(setup_.settingsGroup + QStringLiteral("/") + setup_.objectName + QStringLiteral("Geometry"), saveGeometry());
    QDialog::done(result);
}

void PickDialog::ApplySkin()
{
    for (QWidget *strip : {static_cast<QWidget *>(pnlTop), static_cast<QWidget *>(pnlLeft),
                           static_cast<QWidget *>(pnlRight), static_cast<QWidget *>(pnlBottom)})
        parts::setPanelColor(strip, Engine->BorderColor);
    parts::setTextColor(lblTitle, Engine->TitleColor);
    Engine->ApplyButtonColors(cmdCancel);
    Engine->ApplyButtonColors(cmdOK);
}
