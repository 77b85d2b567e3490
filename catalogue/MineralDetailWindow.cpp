/*
 * Builds the common modal editor for one mineral's property row. Subclasses add labelled editors
 * through addText, addNumber and addChoice, each bound by binding_ to a column of data_.row. The
 * first edit of the row shows "Speichern" and "Abbrechen" and colours the editor borders; saving
 * or cancelling hides them again, and that button visibility is the only record of edit mode.
 * Opening a mineral goes through OpenForMineral, which may create the row, and reject guards every
 * way of closing.
 */
#include "catalogue/MineralDetailWindow.h"

#include "core/Engine.h"
#include "core/MainData.h"
#include "parts/WindowParts.h"
#include "platform/fb/Errors.h"
#include "platform/ui/GuiApplication.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/WaitCursor.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A stored number as the column holds it: three decimal places; what the user typed as typed.
QString numberText(const QVariant &value)
{
    // Typed text stays a string in the row until post converts it, so a string is shown unchanged;
    // a stored number such as 2.5 is shown as "2.500".
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    return QString::number(value.toDouble(), 'f', 3);
}

} // namespace

MineralDetailWindow::MineralDetailWindow(FormId id, const QString &objectName, const QString &caption,
                                         MakeData makeData, QWidget *parent)
    : QDialog(parent), id_(id), data_(makeData(MainDataModule->MinDB)), binding_(data_.row)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    setModal(true);
    // Registered under id_ for the window list, and removed again in the destructor.
    registerForm(id_, this);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    pnlTop = parts::panel(this, QStringLiteral("pnlTop"));
    pnlTop->setFixedHeight(10);
    outer->addWidget(pnlTop);

    pnlEditors = parts::panel(this, QStringLiteral("pnlEditors"));
    auto *panel = new QVBoxLayout(pnlEditors);
    panel->setContentsMargins(12, 10, 12, 10);
    editorGrid = new QGridLayout;
    editorGrid->setVerticalSpacing(4);
    editorGrid->setHorizontalSpacing(8);
    panel->addLayout(editorGrid);
    panel->addStretch(1);
    cmdCancel = parts::button(QStringLiteral("Abbrechen"), QStringLiteral("cmdCancel"), pnlEditors);
    cmdSave = parts::button(QStringLiteral("Speichern"), QStringLiteral("cmdSave"), pnlEditors);
    panel->addLayout(parts::rightButtonRow({cmdCancel, cmdSave}));
    outer->addLayout(parts::framedMiddle(this, pnlEditors, pnlLeft, pnlRight), 1);

    btnEnd = parts::closeStrip(this, pnlBottom);
    outer->addWidget(pnlBottom);

    parts::onClick(cmdSave, [this] { cmdSaveClick(); });
    parts::onClick(cmdCancel, [this] { cmdCancelClick(); });
    parts::onClick(btnEnd, [this] { btnEndClick(); });
    // The first change to any editor starts the edit.
    connect(&data_.row, &fb::DataSet::aboutToEdit, this, [this] { EnterEditMode(); });
    // The window starts in browse mode, with the buttons hidden.
    LeaveEditMode();
}

MineralDetailWindow::~MineralDetailWindow()
{
    unregisterForm(id_, this);
}

QWidget *MineralDetailWindow::bindEditor(int gridRow, int gridColumn, const QString &label, QWidget *editor,
                                         const QString &column)
{
    auto *caption = new QLabel(label, pnlEditors);
    editorGrid->addWidget(caption, gridRow, gridColumn);
    editorGrid->addWidget(editor, gridRow, gridColumn + 1);
    // editors_ feeds the border colours; labels_ maps the column to its label so that save errors
    // can name the field as the user sees it.
    editors_.append(editor);
    labels_.insert(column, label);
    return editor;
}

QLabel *MineralDetailWindow::labelAt(int gridRow, int gridColumn) const
{
    QLayoutItem *item = editorGrid->itemAtPosition(gridRow, gridColumn);
    // A missing cell, or a widget that is not a label, gives nullptr.
    return item ? qobject_cast<QLabel *>(item->widget()) : nullptr;
}

QLineEdit *MineralDetailWindow::addText(int gridRow, int gridColumn, const QString &label, const QString &column)
{
    auto *editor = new QLineEdit(pnlEditors);
    editor->setObjectName(QStringLiteral("txt") + column);
    binding_.bind(editor, column);
    // Text editors take no more characters than their column holds.
    connect(&data_.row, &fb::DataSet::opened, editor, [this, editor, column] {
        const int field = data_.row.fieldIndex(column);
        if (field >= 0 && data_.row.field(field).length > 0)
            editor->setMaxLength(data_.row.field(field).length);
    });
    bindEditor(gridRow, gridColumn, label, editor, column);
    return editor;
}

QLineEdit *MineralDetailWindow::addNumber(int gridRow, int gridColumn, const QString &label, const QString &column)
{
    auto *editor = new QLineEdit(pnlEditors);
    editor->setObjectName(QStringLiteral("txt") + column);
    editor->setAlignment(Qt::AlignRight);
    const auto changed = binding_.bindCustom(editor, column, [editor](const QVariant &value) {
        // Typing "2.5" stores the string "2.5", which numberText gives back unchanged, so the
        // editor is not rewritten while the user types.
        if (editor->text() != numberText(value))
            editor->setText(numberText(value));
    });
    // textEdited fires on user input only, so the setText above does not feed back into the row.
    connect(editor, &QLineEdit::textEdited, this, [changed](const QString &text) { ui::guarded([&] { changed(text); }); });
    bindEditor(gridRow, gridColumn, label, editor, column);
    return editor;
}

QComboBox *MineralDetailWindow::addChoice(int gridRow, int gridColumn, const QString &label, const QString &column)
{
    auto *editor = new QComboBox(pnlEditors);
    editor->setObjectName(QStringLiteral("com") + column);
    for (const QString &choice : {QString(), QStringLiteral("ja"), QStringLiteral("nein")})
        editor->addItem(choice);
    const auto changed = binding_.bindCustom(editor, column, [editor](const QVariant &value) {
        // A value from older data that is none of the choices stays visible as an extra entry.
        while (editor->count() > 3)
            editor->removeItem(3);
        const QString text = value.toString();
        int index = editor->findText(text);
        // For example, a stored "teilweise" is not found and becomes item 3, while a null value
        // reads as "" and selects the empty item 0.
        if (index < 0) {
            editor->addItem(text);
            index = 3;
        }
        editor->setCurrentIndex(index);
    });
    // activated comes only from the user, so setCurrentIndex in the display callback does not
    // write back.
    connect(editor, &QComboBox::activated, this,
            [editor, changed](int index) { ui::guarded([&] { changed(editor->itemText(index)); }); });
    bindEditor(gridRow, gridColumn, label, editor, column);
    return editor;
}

void MineralDetailWindow::OpenForMineral(qint64 mineralKey)
{
    ui::WaitCursor wait;
    data_.openForMineral(mineralKey);
    // Whatever mode the window was in, the freshly opened row is shown in browse mode.
    LeaveEditMode();
}

void MineralDetailWindow::ShowModalFor(const QVariant &key)
{
    // A null key opens nothing and shows no window.
    if (key.isNull())
        return;
    OpenForMineral(key.toLongLong());
    exec();
}

bool MineralDetailWindow::IsEditing() const
{
    return !cmdSave->isHidden();
}

void MineralDetailWindow::EnterEditMode()
{
    parts::setEditorBorders(editors_, Engine->EnabledColor);
    cmdSave->show();
    cmdCancel->show();
}

void MineralDetailWindow::LeaveEditMode()
{
    cmdSave->hide();
    cmdCancel->hide();
    parts::setEditorBorders(editors_, Engine->DisabledColor);
}

void MineralDetailWindow::cmdSaveClick()
{
    try {
        data_.post();
    } catch (const fb::ValueError &e) {
        // The error is rethrown with the field's label worked in through labels_. Edit mode stays,
        // because LeaveEditMode is skipped.
        throw fb::ValueError(parts::withFieldLabel(e.message(), labels_));
    }
    LeaveEditMode();
}

void MineralDetailWindow::cmdCancelClick()
{
    data_.row.cancel();
    LeaveEditMode();
}

void MineralDetailWindow::btnEndClick()
{
    close();
}

void MineralDetailWindow::reject()
{
    if (IsEditing()) {
        // Answering no keeps the window open and the change pending; yes cancels the change before
        // closing.
        if (!ui::confirm(Engine->CloseQuestion))
            return;
        cmdCancelClick();
    }
    QDialog::reject();
}

void MineralDetailWindow::applySkin(SkinColor stripColor)
{
    for (QWidget *strip : {static_cast<QWidget *>(pnlTop), static_cast<QWidget *>(pnlLeft),
                           static_cast<QWidget *>(pnlRight), static_cast<QWidget *>(pnlBottom)})
        parts::setPanelColor(strip, stripColor);
    parts::setPanelColor(pnlEditors, Engine->BackgroundColor);
    // Borders follow the current mode, so a reskin during editing keeps the editing colour.
    parts::setEditorBorders(editors_, IsEditing() ? Engine->EnabledColor : Engine->DisabledColor);
    for (QPushButton *button : {btnEnd, cmdSave, cmdCancel})
        Engine->ApplyButtonColors(button);
}
