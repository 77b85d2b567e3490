/*
 * A combo box that holds a SkinColor in color_ and displays it. A held named HTML colour appears
 * selected. Any other value (the default, a colour with a top byte set, or a custom RGB) appears
 * in a leading item labelled by describe. setColor only stores and redisplays, and pick also emits
 * colorChanged when the value differs. chosen turns a user's list choice into pick and opens the
 * replaceable chooseColor dialog for the last item.
 */
#include "main/ColorPicker.h"

#include <QColorDialog>
#include <QListView>
#include <QPainter>
#include <QPixmap>
#include <QSignalBlocker>

namespace {

struct NamedColor {
    const char *name;
    SkinColor color;
};
// The 16 colours HTML 4 names.
constexpr NamedColor kNamed[] = {
    {"Black", skinRgb(0, 0, 0)},          {"Silver", skinRgb(192, 192, 192)}, {"Gray", skinRgb(128, 128, 128)},
    {"White", skinRgb(255, 255, 255)},    {"Maroon", skinRgb(128, 0, 0)},     {"Red", skinRgb(255, 0, 0)},
    {"Purple", skinRgb(128, 0, 128)},     {"Fuchsia", skinRgb(255, 0, 255)},  {"Green", skinRgb(0, 128, 0)},
    {"Lime", skinRgb(0, 255, 0)},         {"Olive", skinRgb(128, 128, 0)},    {"Yellow", skinRgb(255, 255, 0)},
    {"Navy", skinRgb(0, 0, 128)},         {"Blue", skinRgb(0, 0, 255)},       {"Teal", skinRgb(0, 128, 128)},
    {"Aqua", skinRgb(0, 255, 255)},
};
// Item 0 shows the colour held when it is none of the named ones; then the named; then "other".
constexpr int kFirstNamed = 1;
// The 16 named colours occupy indices 1 to 16, so kOther is 17, the "Andere Farbe..." item.
constexpr int kOther = kFirstNamed + static_cast<int>(std::size(kNamed));

// A 16×16 square filled with the colour and outlined in black. An invalid colour gives a fully
// transparent icon.
QIcon swatch(const QColor &color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    if (color.isValid()) {
        QPainter painter(&pixmap);
        painter.fillRect(0, 0, 15, 15, color);
        painter.setPen(Qt::black);
        painter.drawRect(0, 0, 15, 15);
    }
    return QIcon(pixmap);
}

QString describe(SkinColor color)
{
    if (color == kColorDefault)
        return QString::fromUtf8(ColorPicker::kNoColor);
    // Values whose top byte is 0xFF are labelled "Systemfarbe" with their low byte; for example
    // 0xFF000005 gives "Systemfarbe 5". Any other value gets QColor's "#rrggbb" name in capitals.
    if ((color & 0xFF000000u) == 0xFF000000u)
        return QStringLiteral("Systemfarbe %1").arg(color & 0xFFu);
    return toQColor(color).name().toUpper();
}

} // namespace

// A cancelled QColorDialog returns an invalid colour. It is mapped to nullopt, so chosen only
// redisplays.
std::function<std::optional<QColor>(const QColor &, QWidget *)> ColorPicker::chooseColor =
    [](const QColor &initial, QWidget *parent) -> std::optional<QColor> {
    const QColor chosen = QColorDialog::getColor(initial, parent, QStringLiteral("Farbe wählen"));
    return chosen.isValid() ? std::optional<QColor>(chosen) : std::nullopt;
};

ColorPicker::ColorPicker(QWidget *parent) : QComboBox(parent)
{
    // Item 0 starts empty; showHeld gives it its text and swatch, or hides it.
    addItem(QString());
    for (const NamedColor &named : kNamed)
        addItem(swatch(toQColor(named.color)), QString::fromLatin1(named.name), named.color);
    addItem(QString::fromUtf8(kOtherColor));
    // Shows all 18 items (leading item, 16 named, "other") without scrolling.
    setMaxVisibleItems(count());
    showHeld();
    // activated fires only for a user's choice, including choosing the current item again. Index
    // changes made by showHeld therefore never reach chosen.
    connect(this, &QComboBox::activated, this, &ColorPicker::chosen);
}

void ColorPicker::setColor(SkinColor color)
{
    color_ = color;
    showHeld();
}

void ColorPicker::pick(SkinColor color)
{
    // changed is taken before setColor overwrites color_. Picking the held colour again redisplays
    // it but emits nothing.
    const bool changed = color != color_;
    setColor(color);
    if (changed)
        emit colorChanged(color_);
}

void ColorPicker::chosen(int index)
{
    if (index >= kFirstNamed && index < kOther) {
        pick(itemData(index).value<SkinColor>());
        return;
    }
    // Choosing item 0, or cancelling the dialog, falls through to showHeld, which moves the
    // selection back off "Andere Farbe...".
    if (index == kOther)
        if (const std::optional<QColor> other = chooseColor(toQColor(color_), this)) {
            pick(fromQColor(*other));
            return;
        }
    showHeld();
}

void ColorPicker::showHeld()
{
    // Blocks this combo box's own signals while the index and item 0 change, so a redisplay emits
    // no index-change signals.
    const QSignalBlocker quiet(this);
    auto *list = qobject_cast<QListView *>(view());
    for (int i = kFirstNamed; i < kOther; ++i)
        if (itemData(i).value<SkinColor>() == color_ && (color_ & 0xFF000000u) == 0) {
            // While a named colour is selected, item 0 is hidden from the drop-down list, so no
            // empty or duplicate entry shows.
            if (list)
                list->setRowHidden(0, true);
            setCurrentIndex(i);
            return;
        }
    if (list)
        list->setRowHidden(0, false);
    setItemText(0, describe(color_));
    setItemIcon(0, swatch(toQColor(color_)));
    setCurrentIndex(0);
}
