#pragma once
// A drop-down of the 16 named colours of HTML 4 that also lets the user choose any colour. It
// holds a skin colour and gives it back unchanged until the user picks another, so system colours
// and "the control's own default" survive an edit of other colours.

#include "core/SkinColor.h"

#include <QComboBox>
#include <functional>
#include <optional>

class ColorPicker : public QComboBox {
    Q_OBJECT
public:
    explicit ColorPicker(QWidget *parent = nullptr);

    SkinColor color() const { return color_; }
    // Shows the colour without telling anyone (loading from the skin).
    void setColor(SkinColor color);
    // What the user picks: as if chosen from the list or from the colour dialog.
    void pick(SkinColor color);

    // The colour dialog; tests replace it. Nothing when the user cancels.
    static std::function<std::optional<QColor>(const QColor &initial, QWidget *parent)> chooseColor;

    static constexpr const char *kNoColor = "Farbe nicht ausgewählt...";
    static constexpr const char *kOtherColor = "Andere Farbe...";

signals:
    void colorChanged(SkinColor color);

private:
    void chosen(int index);
    void showHeld();

    SkinColor color_ = kColorDefault;
};
