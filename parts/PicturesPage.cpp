#include "parts/PicturesPage.h"

#include "parts/PictureCards.h"
#include "parts/WindowParts.h"
#include "platform/fb/DataSet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

PicturesPage::PicturesPage(QWidget *page, fb::DataSet &pictures, const QString &owner) : pictures_(pictures)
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
    // Linking pictures comes with the picture management.
    changeDescription = parts::button(QStringLiteral("Beschreibung ändern"), QStringLiteral("cmdChangeDescPic"), page);
    remove = parts::button(QStringLiteral("Bild von %1 entfernen").arg(owner), QStringLiteral("cmdDeletePic"), page);
    add = parts::button(QStringLiteral("Bild zu %1 hinzufügen").arg(owner), QStringLiteral("cmdAddPic"), page);
    side->addLayout(parts::laterButtonRow({changeDescription, remove, add}));
    layout->addLayout(side, 1);
    // Bound to the label, not to this object, which the window may let go of before its queries.
    QObject::connect(&pictures, &fb::DataSet::currentRowChanged, description,
                     [label = description, &pictures] { showDescriptionOf(pictures, label); });
}

void PicturesPage::showDescription() { showDescriptionOf(pictures_, description); }

void PicturesPage::showDescriptionOf(fb::DataSet &pictures, QLabel *label)
{
    label->setText(pictures.hasCurrentRow() ? pictures.value(QStringLiteral("DESCR")).toString()
                                                                   : QString());
}
