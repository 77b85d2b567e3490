/*
 * Builds the skin colour editor: one ColorPicker per skin colour, grouped in boxes and laid out in
 * two columns. skinValues maps each picker's position to the engine field it edits, so loading,
 * change detection, saving and cancelling all use the same index. Edits stay in the pickers until
 * Save writes them into the engine, saves the skin and applies it to every window. Cancel or a
 * confirmed close reloads the pickers from the engine.
 */
#include "main/uSkin.h"

#include "core/Engine.h"
#include "core/Forms.h"
#include "core/HelpTopics.h"
#include "main/ColorPicker.h"
#include "parts/WindowParts.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/WaitCursor.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// One box of the editor: its title and its labels, one picker per label.
struct Group {
    const char *title;
    std::initializer_list<const char *> labels;
};
// The five groups with their labels, in the order of the pickers.
const Group kGroups[] = {
    {"Allgemeine Farben", {"Randfarbe:", "Hintergrund:", "Aktivfarbe:", "Inaktivfarbe:"}},
    {"Normale Schaltfläche", {"Default:", "Hot", "Normal:", "Disabled:", "Pressed:"}},
    {"Schliessen Schaltfläche", {"Default:", "Hot", "Normal:", "Disabled:", "Pressed:"}},
    {"Titel", {"Schriftfarbe:"}},
    {"Kurzhilfen", {"Schriftfarbe:", "Rand:", "Hintergrund:"}},
};

// The skin value behind each picker, in the pickers' order. Button colours are kept in the order
// default, normal, hot, pressed, disabled; the editor lists default, hot, normal, disabled, pressed.
std::array<SkinColor *, TfrmSkin::kColorCount> skinValues(TEngine &engine)
{
    // References into the engine, so the returned pointers write straight into the skin in use.
    auto &n = engine.NormalButtonColors.states;
    auto &c = engine.CloseButtonColors.states;
    // Picker 5, the second normal-button entry, is Hot and points to states[2]. Picker 6, Normal,
    // points to states[1].
    return {&engine.BorderColor, &engine.BackgroundColor, &engine.EnabledColor, &engine.DisabledColor,
            &n[0], &n[2], &n[1], &n[4], &n[3],
            &c[0], &c[2], &c[1], &c[4], &c[3],
            &engine.TitleColor, &engine.HintFontColor, &engine.HintBorderColor, &engine.HintBGColor};
}

} // namespace

TfrmSkin::TfrmSkin(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmSkin"));
    setWindowTitle(QStringLiteral("Skins verwalten"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    QHBoxLayout *heading = parts::strip(this, QStringLiteral("pnlTop"), pnlTop);
    lblTitle = new QLabel(QStringLiteral("Skinverwaltung"), pnlTop);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setFont(parts::titleFont());
    heading->addWidget(lblTitle, 1);
    heading->addWidget(parts::helpIcon(pnlTop, topics::Einstellungen));
    outer->addWidget(pnlTop);

    pnlClient = parts::panel(this, QStringLiteral("pnlClient"));
    auto *content = new QVBoxLayout(pnlClient);
    content->setContentsMargins(10, 8, 10, 8);
    // Two columns, so that the editor fits a small screen: the general colours, the title and the
    // hints on the left, the two kinds of buttons on the right.
    auto *columns = new QGridLayout;
    content->addLayout(columns);
    // Row and column of each group in kGroups order: general (0,0), normal buttons (0,1), close
    // buttons (1,1), title (1,0), hints (2,0).
    static constexpr int kPlace[][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {2, 0}};
    // next counts pickers across all groups. It serves as both the array index and the number in
    // the object name, colSkin0 to colSkin17.
    std::size_t next = 0;
    int groupIndex = 0;
    for (const Group &group : kGroups) {
        auto *box = new QGroupBox(QString::fromUtf8(group.title), pnlClient);
        auto *grid = new QGridLayout(box);
        grid->setContentsMargins(10, 6, 10, 8);
        grid->setColumnStretch(1, 1);
        int row = 0;
        for (const char *label : group.labels) {
            grid->addWidget(new QLabel(QString::fromUtf8(label), box), row, 0);
            auto *picker = new ColorPicker(box);
            picker->setObjectName(QStringLiteral("colSkin%1").arg(next));
            picker->setMinimumWidth(200);
            const int index = static_cast<int>(next);
            connect(picker, &ColorPicker::colorChanged, this, [this, index] { colorChanged(index); });
            pickers[next++] = picker;
            grid->addWidget(picker, row++, 1);
        }
        const int *place = kPlace[groupIndex++];
        // Only the close-button box at (1,1) spans two rows, so the right column runs beside the
        // title and hint boxes.
        columns->addWidget(box, place[0], place[1], place[1] == 1 && place[0] == 1 ? 2 : 1, 1, Qt::AlignTop);
    }
    cmdCancel = parts::button(QStringLiteral("Abbrechen"), QStringLiteral("cmdCancel"), pnlClient);
    cmdSave = parts::button(QStringLiteral("Speichern"), QStringLiteral("cmdSave"), pnlClient);
    content->addLayout(parts::rightButtonRow({cmdCancel, cmdSave}));
    content->addStretch(1);
    outer->addLayout(parts::framedMiddle(this, pnlClient, pnlLeft, pnlRight), 1);

    btnEnd = parts::closeStrip(this, pnlBottom);
    outer->addWidget(pnlBottom);

    parts::onClick(cmdSave, [this] { cmdSaveClick(); });
    parts::onClick(cmdCancel, [this] { cmdCancelClick(); });
    parts::onClick(btnEnd, [this] { close(); });
    // Save and Cancel are visible only while there are unsaved changes.
    showSaveButtons(false);
    resize(760, 560);
    registerForm(FormId::Skin, this);
}

TfrmSkin::~TfrmSkin()
{
    unregisterForm(FormId::Skin, this);
}

void TfrmSkin::PrepareForShow()
{
    setWindowTitle(QStringLiteral("Skin ") + Engine->SkinName + QStringLiteral(" verwalten"));
    lblTitle->setText(QStringLiteral("Skinverwaltung ") + Engine->SkinName);
    // Edits left from an earlier showing are dropped, and the pickers are reloaded from the
    // engine.
    Dirty = false;
    loadPickers();
    showSaveButtons(false);
}

void TfrmSkin::loadPickers()
{
    const auto values = skinValues(*Engine);
    for (std::size_t i = 0; i < pickers.size(); ++i)
        pickers[i]->setColor(*values[i]);
}

void TfrmSkin::colorChanged(int index)
{
    // A picker set to the colour the skin already holds, as loadPickers does, leaves Dirty as it
    // is. Dirty is never cleared here, even when a colour is changed back.
    if (pickers[static_cast<std::size_t>(index)]->color() == *skinValues(*Engine)[static_cast<std::size_t>(index)])
        return;
    Dirty = true;
    showSaveButtons(true);
}

void TfrmSkin::showSaveButtons(bool visible)
{
    cmdSave->setVisible(visible);
    cmdCancel->setVisible(visible);
}

void TfrmSkin::cmdSaveClick()
{
    ui::WaitCursor wait;
    const auto values = skinValues(*Engine);
    // The old values are kept so that a failed save can put them back.
    std::array<SkinColor, kColorCount> before{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        before[i] = *values[i];
        *values[i] = pickers[i]->color();
    }
    try {
        // SaveSkin takes no arguments, so the picker colours are written into the engine before it
        // runs.
        Engine->SaveSkin();
    } catch (...) {
        // Not written: the skin in use stays as the file has it, and the changes stay in the editor.
        for (std::size_t i = 0; i < values.size(); ++i)
            *values[i] = before[i];
        throw;
    }
    // Windows are restyled only after the save succeeded.
    Engine->ApplySkinToAllWindows();
    Dirty = false;
    showSaveButtons(false);
}

void TfrmSkin::cmdCancelClick()
{
    Dirty = false;
    // The engine still holds the saved colours, so reloading discards the edits.
    loadPickers();
    showSaveButtons(false);
}

void TfrmSkin::closeEvent(QCloseEvent *event)
{
    if (Dirty) {
        if (!ui::confirm(Engine->CloseQuestion)) {
            // Ignoring the event keeps the window open with its edits.
            event->ignore();
            return;
        }
        // After a confirmed close, the unsaved changes are discarded.
        cmdCancelClick();
    }
    event->accept();
}

void TfrmSkin::ApplySkin()
{
    for (QWidget *strip : {static_cast<QWidget *>(pnlTop), static_cast<QWidget *>(pnlLeft),
                           static_cast<QWidget *>(pnlRight), static_cast<QWidget *>(pnlBottom)})
        parts::setPanelColor(strip, Engine->BorderColor);
    parts::setTextColor(lblTitle, Engine->TitleColor);
    parts::setPanelColor(pnlClient, Engine->BackgroundColor);
    // The close strip's button takes the close-button colours, and the two row buttons take the
    // normal ones.
    Engine->ApplyCloseButtonColors(btnEnd);
    Engine->ApplyButtonColors(cmdSave);
    Engine->ApplyButtonColors(cmdCancel);
}
