#include "parts/PictureCards.h"

#include "platform/fb/DataSet.h"
#include "platform/ui/GuiApplication.h"

#include <QPixmap>
#include <QScrollBar>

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
    setUniformItemSizes(true);
    setMinimumWidth(kCardWidth + 40);
    setMaximumWidth(kCardWidth + 40);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(&pictures_, &fb::DataSet::opened, this, &PictureCards::reload);
    connect(&pictures_, &fb::DataSet::closed, this, &PictureCards::reload);
    connect(&pictures_, &fb::DataSet::rowsInserted, this, &PictureCards::addCards);
    connect(&pictures_, &fb::DataSet::rowChanged, this, &PictureCards::showCard);
    connect(&pictures_, &fb::DataSet::rowRemoved, this, [this](int row) {
        loading_ = true;
        delete takeItem(row);
        loading_ = false;
    });
    connect(&pictures_, &fb::DataSet::currentRowChanged, this, &PictureCards::followCurrentRow);
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!loading_ && row >= 0 && row != pictures_.currentRow())
            ui::guarded([&] { pictures_.setCurrentRow(row); });
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { ui::guarded([this] { fetchWhileVisible(); }); });
}

void PictureCards::reload()
{
    loading_ = true;
    clear();
    loading_ = false;
    if (!pictures_.isOpen())
        return;
    // Rows the query fetched already (e.g. by locating one) get their cards; the rest follow.
    if (pictures_.rowCount() > 0)
        addCards(0, pictures_.rowCount() - 1);
    fetchWhileVisible();
    followCurrentRow();
}

void PictureCards::addCards(int first, int last)
{
    loading_ = true;
    for (int row = first; row <= last; ++row) {
        auto *card = new QListWidgetItem;
        card->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // Room for the thumbnail from the start: it arrives only once the card is in view, and a
        // card laid out without it would cut it off.
        card->setSizeHint(QSize(kCardWidth + 8, kCardWidth + fontMetrics().height() + 8));
        insertItem(row, card);
        showCard(row);
    }
    loading_ = false;
    followCurrentRow();
}

void PictureCards::showCard(int row)
{
    QListWidgetItem *card = item(row);
    if (!card || !pictures_.isOpen())
        return;
    const int name = pictures_.fieldIndex(QStringLiteral("PIC_NAME"));
    card->setText(name >= 0 ? pictures_.value(row, name).toString() : QString());
    // The thumbnail is read and decoded once the card comes into view.
    card->setData(kThumbnailShown, false);
    viewport()->update();
}

void PictureCards::showVisibleThumbnails()
{
    if (!pictures_.isOpen() || count() == 0)
        return;
    const int thumb = pictures_.fieldIndex(QStringLiteral("PIC_THUMB"));
    // The cards' places are known only once the view has laid them out.
    executeDelayedItemsLayout();
    const QRect view = viewport()->rect();
    for (int i = 0; i < count(); ++i) {
        QListWidgetItem *card = item(i);
        if (card->data(kThumbnailShown).toBool() || !visualItemRect(card).intersects(view))
            continue;
        QPixmap picture;
        if (thumb >= 0)
            picture.loadFromData(pictures_.value(i, thumb).toByteArray(), "JPEG");
        card->setIcon(QIcon(picture));
        card->setData(kThumbnailShown, true);
    }
}

void PictureCards::paintEvent(QPaintEvent *event)
{
    ui::guarded([this] { showVisibleThumbnails(); });
    QListWidget::paintEvent(event);
}

void PictureCards::fetchWhileVisible()
{
    if (!pictures_.isOpen() || pictures_.allFetched())
        return;
    // More rows while the view is not full, or once the user has scrolled near the last card (the
    // scroll range is known only after the cards are laid out).
    const int visibleCards = std::max(1, viewport()->height() / std::max(1, gridSize().height()) + 1);
    QScrollBar *bar = verticalScrollBar();
    const bool scrolledToEnd = bar->maximum() > 0 && bar->value() + bar->pageStep() >= bar->maximum() - gridSize().height();
    if (count() < visibleCards || scrolledToEnd)
        pictures_.fetchMore(std::max(kBatch, visibleCards));
}

void PictureCards::followCurrentRow()
{
    const int row = pictures_.isOpen() ? pictures_.currentRow() : -1;
    if (row == currentRow() || row >= count())
        return;
    loading_ = true;
    setCurrentRow(row);
    loading_ = false;
}

void PictureCards::resizeEvent(QResizeEvent *event)
{
    QListWidget::resizeEvent(event);
    ui::guarded([this] { fetchWhileVisible(); });
}
