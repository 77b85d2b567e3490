#include "platform/ui/TabStrip.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace ui {

namespace {
constexpr int kIconSize = 16;
constexpr int kPadding = 10;
constexpr int kIconGap = 5;
}

TabStrip::TabStrip(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(stripHeight());
}

int TabStrip::addTab(const QString &text, const QIcon &icon)
{
    tabs_.push_back({text, icon, true});
    if (current_ < 0)
        current_ = 0;
    updateGeometry();
    update();
    return count() - 1;
}

QString TabStrip::tabText(int index) const
{
    return index >= 0 && index < count() ? tabs_[static_cast<std::size_t>(index)].text : QString();
}

void TabStrip::setTabIcon(int index, const QIcon &icon)
{
    if (index < 0 || index >= count())
        return;
    tabs_[static_cast<std::size_t>(index)].icon = icon;
    updateGeometry();
    update();
}

void TabStrip::setTabVisible(int index, bool visible)
{
    if (index < 0 || index >= count() || tabs_[static_cast<std::size_t>(index)].visible == visible)
        return;
    tabs_[static_cast<std::size_t>(index)].visible = visible;
    if (!visible && index == current_) {
        const int other = nextVisible(-1, 1);
        if (other >= 0)
            setCurrentIndex(other);
    }
    update();
}

bool TabStrip::isTabVisible(int index) const
{
    return index >= 0 && index < count() && tabs_[static_cast<std::size_t>(index)].visible;
}

void TabStrip::setCurrentIndex(int index)
{
    if (index < 0 || index >= count() || index == current_)
        return;
    current_ = index;
    update();
    emit currentChanged(index);
}

void TabStrip::setLook(const TabLook &look)
{
    look_ = look;
    setFixedHeight(stripHeight());
    updateGeometry();
    update();
}

int TabStrip::tabWidth(const Tab &tab) const
{
    // Room for the bold caption of the selected tab, so that selecting a tab moves nothing.
    QFont bold = font();
    bold.setBold(true);
    int width = QFontMetrics(bold).horizontalAdvance(tab.text) + 2 * kPadding;
    if (!tab.icon.isNull())
        width += kIconSize + kIconGap;
    return width + look_.overlap;
}

int TabStrip::stripHeight() const
{
    const int needed = std::max(fontMetrics().height(), kIconSize) + 10;
    return look_.height > 0 ? look_.height + look_.marginTop : needed + look_.marginTop;
}

QRect TabStrip::tabRect(int index) const
{
    if (!isTabVisible(index))
        return {};
    int x = look_.marginLeft;
    for (int i = 0; i < index; ++i)
        if (tabs_[static_cast<std::size_t>(i)].visible)
            x += tabWidth(tabs_[static_cast<std::size_t>(i)]) - look_.overlap;
    return {x, look_.marginTop, tabWidth(tabs_[static_cast<std::size_t>(index)]), stripHeight() - look_.marginTop};
}

QSize TabStrip::sizeHint() const
{
    int width = look_.marginLeft + look_.marginRight + look_.overlap;
    for (const Tab &tab : tabs_)
        if (tab.visible)
            width += tabWidth(tab) - look_.overlap;
    return {width, stripHeight()};
}

QSize TabStrip::minimumSizeHint() const
{
    return {0, stripHeight()};
}

int TabStrip::nextVisible(int from, int step) const
{
    for (int i = from + step; i >= 0 && i < count(); i += step)
        if (tabs_[static_cast<std::size_t>(i)].visible)
            return i;
    return -1;
}

void TabStrip::drawTab(QPainter &painter, int index) const
{
    const Tab &tab = tabs_[static_cast<std::size_t>(index)];
    const QRect rect = tabRect(index);
    const bool selected = index == current_;
    const QPixmap &picture = selected ? look_.tabSelected : look_.tab;
    if (!picture.isNull()) {
        painter.drawPixmap(rect, picture);
    } else {
        // Plain tabs: rounded at the top, the selected one in the colour of the page below it.
        QPainterPath path;
        const QRectF r = QRectF(rect).adjusted(0.5, selected ? 0.5 : 3.5, -0.5, 1);
        path.addRoundedRect(r, 5, 5);
        painter.setPen(palette().color(QPalette::Mid));
        painter.setBrush(selected ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
        painter.drawPath(path);
    }
    QRect content = rect.adjusted(kPadding, selected ? 0 : 2, -kPadding - look_.overlap / 2, 0);
    content.translate(look_.overlap / 2, 0);
    if (!tab.icon.isNull()) {
        const QRect iconRect(content.left(), content.center().y() - kIconSize / 2 + 1, kIconSize, kIconSize);
        tab.icon.paint(&painter, iconRect);
        content.setLeft(iconRect.right() + 1 + kIconGap);
    }
    QFont font = painter.font();
    font.setBold(selected);
    painter.setFont(font);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(content, Qt::AlignVCenter | Qt::AlignLeft, tab.text);
    if (selected && hasFocus()) {
        // Only the outline: the brush still holds the tab's fill, which would hide the text.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
        painter.drawRect(content.adjusted(-2, 4, 1, -4));
    }
}

void TabStrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), look_.background.isValid() ? look_.background : palette().color(QPalette::Window));
    for (int i = 0; i < count(); ++i)
        if (i != current_ && isTabVisible(i))
            drawTab(painter, i);
    if (isTabVisible(current_))
        drawTab(painter, current_);
}

void TabStrip::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The selected tab lies on top of its neighbours where they overlap.
    if (tabRect(current_).contains(event->position().toPoint()))
        return;
    for (int i = 0; i < count(); ++i) {
        if (tabRect(i).contains(event->position().toPoint())) {
            setCurrentIndex(i);
            return;
        }
    }
}

void TabStrip::keyPressEvent(QKeyEvent *event)
{
    const int step = event->key() == Qt::Key_Left ? -1 : event->key() == Qt::Key_Right ? 1 : 0;
    if (step == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    const int next = nextVisible(current_, step);
    if (next >= 0)
        setCurrentIndex(next);
}

} // namespace ui
