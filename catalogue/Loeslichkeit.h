#pragma once
// "Löslichkeit": how one mineral behaves under acids, lyes, light, heat and the like (its row of
// T_LOESLICHKEIT_MIN), opened modally from the minerals window.

#include "catalogue/MineralDetailWindow.h"

class TfrmLoeslichkeit : public MineralDetailWindow {
public:
    explicit TfrmLoeslichkeit(QWidget *parent = nullptr);

    void ApplySkin() override;
};
