#pragma once
// The small pocket calculator beside a price: a button that drops down digits, the four operations
// and "=", working left to right as a pocket calculator does, started from the price shown;
// "Übernehmen" hands the result back.

#include <QToolButton>
#include <functional>

class QLabel;

class PriceCalculator : public QToolButton {
public:
    explicit PriceCalculator(QWidget *parent = nullptr);

    // The value the calculator starts from when it opens (empty or unreadable: 0).
    std::function<QString()> startValue;
    // Called with the result, rounded to two decimals, when the user takes it over.
    std::function<void(double)> taken;

    // One key as the user presses it: "0"–"9", ".", "+", "-", "*", "/", "=", "C".
    void press(const QString &key);
    QString display() const;

private:
    void open();
    void apply();

    QLabel *display_;
    double accumulator_ = 0;
    QString entry_;
    QChar pending_;
};
