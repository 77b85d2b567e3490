/*
 * Builds the pictures page inside the given widget: the card list on the left, and the description
 * label with three buttons on the right. Each button handler first checks the owner guard and, for
 * remove and change, that a picture is current. It then changes the link table through links_,
 * reopens the pictures dataset so the cards show the change, and shows the description again. The
 * label follows the dataset's current row through a connection bound to the label itself. A double
 * click opens the preview only when a preview source is set.
 */
#include "parts/PicturesPage.h"

#include "parts/Dialogs.h"
#include "parts/PictureCards.h"
#include "parts/WindowParts.h"
#include "platform/fb/DataSet.h"
#include "platform/ui/GuiApplication.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/WaitCursor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

namespace {
const QString kId = QStringLiteral("ID");
}

PicturesPage::PicturesPage(QWidget *page, fb::DataSet &pictures, PictureLinkSetup setup)
    : pictures_(pictures), setup_(std::move(setup)), links_(pictures.connection(), setup_.table, setup_.ownerColumn)
{
    auto *layout = new QHBoxLayout(page);
    layout->setContentsMargins(6, 6, 6, 6);
    cards = new PictureCards(pictures, page);
    cards->setObjectName(QStringLiteral("cxGrid1DBCardView2"));
    layout->addWidget(cards);
    auto *side = new QVBoxLayout;
    side->addWidget(new QLabel(QStringLiteral("Beschreibung:"), page));
    description = new QLabel(page);
    description->setObjectName(QStringLiteral("lblPicDescr"));
    description->setWordWrap(true);
    description->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    side->addWidget(description, 1);
    changeDescription = parts::button(QStringLiteral("Beschreibung ändern"), QStringLiteral("cmdChangeDescPic"), page);
    remove = parts::button(QStringLiteral("Bild von %1 entfernen").arg(setup_.ownerName), QStringLiteral("cmdDeletePic"), page);
    add = parts::button(QStringLiteral("Bild zu %1 hinzufügen").arg(setup_.ownerName), QStringLiteral("cmdAddPic"), page);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {changeDescription, remove, add})
        buttons->addWidget(b);
    buttons->addStretch(1);
    side->addLayout(buttons);
    layout->addLayout(side, 1);
    parts::onClick(changeDescription, [this] { cmdChangeDescPicClick(); });
    parts::onClick(remove, [this] { cmdDeletePicClick(); });
    parts::onClick(add, [this] { cmdAddPicClick(); });
    QObject::connect(cards, &QListWidget::itemDoubleClicked, cards, [this] { ui::guarded([this] { cardDoubleClicked(); }); });
    // Bound to the label, not to this object, which the window may let go of before its queries.
    QObject::connect(&pictures, &fb::DataSet::currentRowChanged, description,
                     [label = description, &pictures] { showDescriptionOf(pictures, label); });
}

void PicturesPage::showDescription() { showDescriptionOf(pictures_, description); }

void PicturesPage::showDescriptionOf(fb::DataSet &pictures, QLabel *label)
{
    // With no current row the label is emptied, so it never keeps the text of a picture that is
    // gone.
    label->setText(pictures.hasCurrentRow() ? pictures.value(QStringLiteral("DESCR")).toString()
                                                                   : QString());
}

// An unset ownerReady counts as yes; a set one may show its own message before saying no.
bool PicturesPage::ownerReady() const { return !setup_.ownerReady || setup_.ownerReady(); }

bool PicturesPage::hasLinkedPicture()
{
    if (pictures_.hasCurrentRow())
        return true;
    ui::showMessage(setup_.nothingLinked);
    return false;
}

void PicturesPage::cmdAddPicClick()
{
    if (!ownerReady())
        return;
    // A null key means there is no current owner to link a picture to.
    const QVariant owner = setup_.ownerKey();
    if (owner.isNull()) {
        ui::showMessage(setup_.noOwner);
        return;
    }
    const std::optional<PictureChoice> choice = dialogs::pickPicture(setup_.defaultCategory);
    if (!choice)
        return;
    // The wait cursor lasts until the function returns, covering the insert, the reopen and the
    // new description.
    ui::WaitCursor wait;
    links_.add(owner, choice->pictureKey, choice->description);
    pictures_.reopen();
    showDescription();
}

void PicturesPage::cmdDeletePicClick()
{
    if (!ownerReady() || !hasLinkedPicture())
        return;
    if (!ui::confirm(QStringLiteral("Wollen Sie das ausgewählte Bild wirklich löschen?")))
        return;
    // The cursor is held in an optional so it appears only when the setup asks for it; emplace
    // starts it and leaving the function ends it.
    std::optional<ui::WaitCursor> wait;
    if (setup_.waitWhileRemoving)
        wait.emplace();
    // Removes the link whose ID is in the current row, the one hasLinkedPicture just confirmed.
    links_.remove(pictures_.value(kId));
    pictures_.reopen();
    showDescription();
}

void PicturesPage::cmdChangeDescPicClick()
{
    if (!ownerReady() || !hasLinkedPicture())
        return;
    // The ID is read before the dialog and the reopen, because the reopen moves the current row
    // away from the edited link.
    const QVariant id = pictures_.value(kId);
    const std::optional<QString> text = dialogs::editDescription(pictures_.value(QStringLiteral("DESCR")).toString(),
                                                                 PictureLinks::kMaxDescription);
    if (!text)
        return;
    ui::WaitCursor wait;
    links_.describe(id, *text);
    pictures_.reopen();
    // After reopening, the current row is moved back to the edited link, so the description shown
    // is its new one.
    pictures_.locate(kId, id);
    showDescription();
}

void PicturesPage::cardDoubleClicked()
{
    // A previewSource of 0 means this list has no preview, so the double click does nothing.
    if (setup_.previewSource != 0 && pictures_.hasCurrentRow())
        dialogs::showPreview(pictures_, setup_.previewSource);
}
