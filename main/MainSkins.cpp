// The main window's group "Stil wählen": the skin picker and the buttons that edit, copy and
// delete skins.
#include "main/Main.h"
#include "main/SkinEditing.h"

#include "core/Engine.h"
#include "core/Forms.h"
#include "core/HelpTopics.h"
#include "core/SkinChoice.h"
#include "parts/WindowParts.h"
#include "platform/ui/GuiApplication.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/WaitCursor.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QSignalBlocker>
#include <tuple>
#include <utility>

namespace {

// A fixed list whose choice takes effect when the list closes, also without a change; a choice
// made with the keys while the list is closed takes effect at once.
class SkinPicker : public QComboBox {
public:
    using QComboBox::QComboBox;
    // Set by buildSkinGroup to apply the current entry; it is called only after a popup opened
    // through showPopup closes, whether or not the entry changed.
    std::function<void()> closedUp;

    void showPopup() override
    {
        open_ = true;
        QComboBox::showPopup();
    }
    // std::exchange reads and clears open_ in one step, so a hidePopup without a preceding
    // showPopup, or a second hidePopup, does not call closedUp again.
    void hidePopup() override
    {
        QComboBox::hidePopup();
        if (std::exchange(open_, false) && closedUp)
            closedUp();
    }
    // Lets the activated handler tell a choice made in the open popup, which closedUp applies,
    // from one made with the keys on the closed list.
    bool isOpen() const { return open_; }

private:
    bool open_ = false;
};

} // namespace

QGroupBox *TfrmMain::buildSkinGroup(QWidget *page)
{
    auto *style = new QGroupBox(QStringLiteral("Stil wählen"), page);
    auto *grid = new QGridLayout(style);
    grid->setContentsMargins(10, 6, 10, 8);
    grid->addWidget(new QLabel(QStringLiteral("Skin:"), style), 0, 0);
    auto *picker = new SkinPicker(style);
    comSkin = picker;
    comSkin->setObjectName(QStringLiteral("comSkin"));
    comSkin->setMinimumWidth(200);
    grid->addWidget(comSkin, 0, 1);
    picker->closedUp = [this] { ui::guarded([this] { comSkinCloseUp(); }); };
    // Only choices made while the popup is closed are applied here; choices in the open popup are
    // left to closedUp.
    connect(comSkin, &QComboBox::activated, this, [this, picker] {
        if (!picker->isOpen())
            ui::guarded([this] { comSkinCloseUp(); });
    });
    // Columns 0 and 1 hold the label and the picker, so the three buttons take 2 to 4, the help
    // icon 5, and the stretch on column 6 keeps them all to the left.
    int column = 2;
    for (const auto &[name, caption, handler] :
         {std::tuple{"cmdSkin", "Skin bearbeiten", &TfrmMain::cmdSkinClick},
          std::tuple{"cmdSkinNew", "neuer Skin", &TfrmMain::cmdSkinNewClick},
          std::tuple{"cmdSkinDelete", "Skin löschen", &TfrmMain::cmdSkinDeleteClick}}) {
        auto *b = parts::button(QString::fromUtf8(caption), QString::fromLatin1(name), style);
        // The member pointer is copied into its own capture because a structured binding cannot be
        // captured directly before C++20.
        parts::onClick(b, [this, handler = handler] { (this->*handler)(); });
        grid->addWidget(b, 0, column++);
    }
    grid->addWidget(parts::helpIcon(style, topics::Einstellungen), 0, column);
    grid->setColumnStretch(column + 1, 1);

    // The engine calls this to refill the list; the blocker keeps the refill from emitting the
    // box's signals. Example: names {"default", "dark"} with current "dark" selects index 1; a
    // current name not in the list gives index -1, which leaves nothing selected.
    if (Engine)
        Engine->ShowSkinList = [this](const QStringList &names, const QString &current) {
            const QSignalBlocker quiet(comSkin);
            comSkin->clear();
            comSkin->addItems(names);
            comSkin->setCurrentIndex(static_cast<int>(names.indexOf(current)));
        };
    return style;
}

void TfrmMain::comSkinCloseUp()
{
    // The wait cursor lasts until skins::choose returns.
    ui::WaitCursor wait;
    skins::choose(*Engine, comSkin->currentText());
}

void TfrmMain::cmdSkinClick()
{
    // Nothing is shown unless the skin form implements SkinEditing; PrepareForShow runs before the
    // window is brought to the front.
    QWidget *window = form(FormId::Skin);
    if (auto *editor = dynamic_cast<SkinEditing *>(window)) {
        editor->PrepareForShow();
        parts::showInFront(window);
    }
}

void TfrmMain::cmdSkinNewClick()
{
    const QString source = comSkin->currentText();
    // Nothing to copy when the list shows no skin: refused before a name is asked for.
    skins::checkSource(*Engine, source);
    // An empty optional means the input was cancelled, and nothing is created.
    const std::optional<QString> name = ui::input(QStringLiteral("Neuer Skin"), QStringLiteral("Bitte geben Sie einen Namen ein:"));
    if (!name)
        return;
    // The new name is checked before the wait cursor appears and before anything is created.
    skins::checkNewSkin(*Engine, source, *name);
    ui::WaitCursor wait;
    skins::createSkin(*Engine, source, *name);
}

void TfrmMain::cmdSkinDeleteClick()
{
    const QString name = comSkin->currentText();
    skins::checkDeletable(*Engine, name);
    if (!ui::confirm(QStringLiteral("Wollen Sie den ausgewählten Skin wirklich löschen?")))
        return;
    {
        ui::WaitCursor wait;
        skins::deleteSkin(*Engine, name);
        comSkin->setCurrentIndex(comSkin->findText(QStringLiteral("default")));
    }
    ui::showMessage(QString::fromUtf8(skins::kDeleted));
}
