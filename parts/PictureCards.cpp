#include "parts/PictureCards.h"

#include "platform/fb/DataSet.h"
#include "platform/ui/GuiApplication.h"

#include <QPixmap>

namespace {
constexpr int kCardWidth = 150;
}

PictureCards::PictureCards(fb::DataSet &pictures, QWidget *parent) : QListWidget(parent), pictures_(pictures)
{
    setViewMode(QListView::IconMode);
    setFlow(QListView::TopToBottom);
    setWrapping(false);
    setMovement(QListView::Static);
    setIconSize(QSize(kCardWidth, kCardWidth));
    setGridSize(QSize(kCardWidth + 16, kCardWidth + fontMetrics().height() + 16));
    setMinimumWidth(kCardWidth + 40);
    setMaximumWidth(kCardWidth + 40);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(&pictures_, &fb::DataSet::opened, this, &PictureCards::reload);
    connect(&pictures_, &fb::DataSet::closed, this, &PictureCards::reload);
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!loading_ && row >= 0)
            ui::guarded([&] { pictures_.setCurrentRow(row); });
    });
}

void PictureCards::reload()
{
    loading_ = true;
    clear();
    if (pictures_.isOpen()) {
        pictures_.fetchAll();
        const int name = pictures_.fieldIndex(QStringLiteral("PIC_NAME"));
        const int thumb = pictures_.fieldIndex(QStringLiteral("PIC_THUMB"));
        for (int row = 0; row < pictures_.rowCount(); ++row) {
            QPixmap picture;
            if (thumb >= 0)
                picture.loadFromData(pictures_.value(row, thumb).toByteArray(), "JPEG");
            auto *card = new QListWidgetItem(QIcon(picture), name >= 0 ? pictures_.value(row, name).toString() : QString());
            card->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
            addItem(card);
        }
        setCurrentRow(pictures_.currentRow());
    }
    loading_ = false;
}
