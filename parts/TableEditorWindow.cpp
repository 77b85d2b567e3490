/*
 * Lays out the window top to bottom: a 10-pixel top strip, then the middle framed by 10-pixel side
 * strips, then the bottom strip with the help icon and the close button. The middle holds the list
 * (cxGrid1, from MaintenanceWindow), the editor form that subclasses fill through addEditor, and
 * the edit buttons. Opening details, entering edit mode and returning to browse mode each re-run
 * enableEditors. ApplySkin colours the strips, the client area, the editor borders and the
 * buttons.
 */
#include "parts/TableEditorWindow.h"

#include "core/Engine.h"
#include "parts/DataGrid.h"
#include "parts/WindowParts.h"
#include "platform/fb/DataSet.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TableEditorWindow::TableEditorWindow(MaintenanceSetup setup, QWidget *parent) : MaintenanceWindow(setup, parent)
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    pnlTop = parts::panel(this, QStringLiteral("pnlTop"));
    pnlTop->setFixedHeight(10);
    outer->addWidget(pnlTop);

    pnlClient = parts::panel(this, QStringLiteral("pnlClient"));
    auto *client = new QVBoxLayout(pnlClient);
    client->setContentsMargins(8, 8, 8, 8);
    client->addWidget(cxGrid1, 1);
    form_ = new QFormLayout;
    client->addLayout(form_);
    buttonRow = new QHBoxLayout;
    for (QPushButton *b : {cmdNew, cmdSave, cmdDelete, cmdCancel})
        buttonRow->addWidget(b);
    buttonRow->addStretch(1);
    client->addLayout(buttonRow);
    // framedMiddle creates pnlLeft and pnlRight through its reference parameters; ApplySkin relies
    // on them existing.
    outer->addLayout(parts::framedMiddle(this, pnlClient, pnlLeft, pnlRight), 1);

    QHBoxLayout *bottom = parts::strip(this, QStringLiteral("pnlBottom"), pnlBottom);
    imgHelp = parts::helpIcon(pnlBottom, setup.helpTopic);
    btnEnd = parts::button(QStringLiteral("Fenster schliessen"), QStringLiteral("btnEnd"), pnlBottom);
    bottom->addWidget(imgHelp);
    bottom->addStretch(1);
    bottom->addWidget(btnEnd);
    outer->addWidget(pnlBottom);
    parts::onClick(btnEnd, [this] { btnEndClick(); });
}

QWidget *TableEditorWindow::addEditor(const QString &label, QWidget *editor, const QString &column)
{
    // editors_ registers the editor with its column and label and returns the widget the form row
    // shows.
    form_->addRow(new QLabel(label, pnlClient), editors_.add(editor, column, label));
    return editor;
}

// The key is not used; only whether a row is current matters.
void TableEditorWindow::reopenDetails(const QVariant &)
{
    enableEditors();
}

void TableEditorWindow::editModeEntered()
{
    enableEditors();
}

void TableEditorWindow::browseModeEntered()
{
    enableEditors();
}

void TableEditorWindow::enableEditors()
{
    // While editing, for example a new row that is not saved yet, the editors stay enabled even
    // without a current row.
    const bool hasRow = IsEditing() || (dataSet().hasCurrentRow());
    for (QWidget *editor : editors_.editors())
        editor->setEnabled(hasRow);
}

void TableEditorWindow::ApplySkin()
{
    // Each pointer is cast to QWidget * so the initializer list has a single element type.
    for (QWidget *strip : {static_cast<QWidget *>(pnlTop), static_cast<QWidget *>(pnlLeft),
                           static_cast<QWidget *>(pnlRight), static_cast<QWidget *>(pnlBottom)})
        parts::setPanelColor(strip, Engine->BorderColor);
    parts::setPanelColor(pnlClient, Engine->BackgroundColor);
    applyEditorBorders();
    QList<QPushButton *> buttons = {cmdNew, cmdSave, cmdDelete, cmdCancel, btnEnd};
    // Subclasses add their own buttons here so they get the same colours.
    buttons += extraSkinnedButtons();
    for (QPushButton *b : buttons)
        Engine->ApplyButtonColors(b);
}
