/*
 * Implements the drop-down calculator. The constructor puts a 4×4 key pad, C and Übernehmen inside
 * a QWidgetAction in the button's menu, and every key goes through press. press keeps three pieces
 * of state: the typed entry, the running accumulator and the pending operator. Each time the menu
 * is about to show, open resets that state from startValue. Übernehmen calls apply, which finishes
 * with = and hands the rounded result to taken before the menu closes.
 */
#include "collections/PriceCalculator.h"

#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QWidgetAction>
#include <cmath>

// display_ is created without a parent and is reparented to the pad when the grid adds it.
PriceCalculator::PriceCalculator(QWidget *parent) : QToolButton(parent), display_(new QLabel)
{
    setText(QStringLiteral("…"));
    setToolTip(QStringLiteral("Rechner"));
    setPopupMode(QToolButton::InstantPopup);
    auto *menu = new QMenu(this);
    auto *pad = new QWidget(menu);
    auto *grid = new QGridLayout(pad);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setSpacing(3);
    display_->setObjectName(QStringLiteral("lblCalculator"));
    display_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    display_->setFrameShape(QFrame::StyledPanel);
    display_->setMinimumWidth(150);
    grid->addWidget(display_, 0, 0, 1, 4);
    const char *const keys[4][4] = {{"7", "8", "9", "/"}, {"4", "5", "6", "*"}, {"1", "2", "3", "-"}, {"0", ".", "=", "+"}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            const QString key = QString::fromLatin1(keys[r][c]);
            // The * and / keys show × and ÷ on screen, but the lambda passes the ASCII key, which
            // is what press switches on.
            auto *button = new QPushButton(key == QLatin1String("*") ? QStringLiteral("×") : key == QLatin1String("/") ? QStringLiteral("÷") : key, pad);
            button->setFixedSize(34, 28);
            connect(button, &QPushButton::clicked, this, [this, key] { press(key); });
            grid->addWidget(button, r + 1, c);
        }
    auto *clear = new QPushButton(QStringLiteral("C"), pad);
    connect(clear, &QPushButton::clicked, this, [this] { press(QStringLiteral("C")); });
    auto *take = new QPushButton(QStringLiteral("Übernehmen"), pad);
    take->setObjectName(QStringLiteral("cmdTakePrice"));
    // menu is captured so that the result is applied before the popup closes.
    connect(take, &QPushButton::clicked, this, [this, menu] {
        apply();
        menu->close();
    });
    grid->addWidget(clear, 5, 0);
    grid->addWidget(take, 5, 1, 1, 3);
    auto *action = new QWidgetAction(menu);
    action->setDefaultWidget(pad);
    menu->addAction(action);
    setMenu(menu);
    // Resetting on every opening means no earlier calculation carries over.
    connect(menu, &QMenu::aboutToShow, this, [this] { open(); });
}

void PriceCalculator::open()
{
    // A comma decimal is accepted, so "12,50" becomes 12.5 and shows as 12.5. Empty or unreadable
    // text leaves the entry empty and shows 0.
    QString start = startValue ? startValue().trimmed() : QString();
    start.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = start.toDouble(&ok);
    accumulator_ = 0;
    pending_ = QChar();
    entry_ = ok ? QString::number(value, 'g', 15) : QString();
    display_->setText(entry_.isEmpty() ? QStringLiteral("0") : entry_);
}

void PriceCalculator::press(const QString &key)
{
    const QChar k = key.at(0);
    // Digits always append. A dot appends only when the entry has none yet; a second dot reaches
    // the early return below.
    if (k.isDigit() || (k == QLatin1Char('.') && !entry_.contains(QLatin1Char('.')))) {
        entry_ += k;
        display_->setText(entry_);
        return;
    }
    if (k == QLatin1Char('C')) {
        accumulator_ = 0;
        entry_.clear();
        pending_ = QChar();
        display_->setText(QStringLiteral("0"));
        return;
    }
    if (k == QLatin1Char('.'))
        return;
    // An operation: the pending one takes the entry, left to right.
    const double operand = entry_.isEmpty() ? accumulator_ : entry_.toDouble();
    switch (pending_.unicode()) {
    case '+': accumulator_ += operand; break;
    case '-': accumulator_ -= operand; break;
    case '*': accumulator_ *= operand; break;
    // Division by zero leaves the accumulator unchanged instead of producing infinity.
    case '/': accumulator_ = operand == 0 ? accumulator_ : accumulator_ / operand; break;
    default: accumulator_ = operand; break;
    }
    entry_.clear();
    // = clears the pending operator, so the next operator starts from the result. For example, 2 +
    // 3 = shows 5, and × 4 = then shows 20.
    pending_ = k == QLatin1Char('=') ? QChar() : k;
    // The display rounds to two decimals while the accumulator keeps the full value, so 10 ÷ 3
    // shows 3.33.
    display_->setText(QString::number(accumulator_, 'f', 2));
}

QString PriceCalculator::display() const
{
    return display_->text();
}

void PriceCalculator::apply()
{
    // Pressing = first folds in any typed entry and pending operator. taken then receives the
    // accumulator rounded to cents, so 10 ÷ 3 gives 3.33. With no taken handler nothing is handed
    // back.
    press(QStringLiteral("="));
    if (taken)
        taken(std::round(accumulator_ * 100) / 100);
}
