#pragma once
// "Mineral auswählen": picks a mineral from the list of all minerals by name, for linking it to a
// locality or a collection item. Its column widths are those of the minerals window.

#include "catalogue/MineralData.h"
#include "parts/PickDialog.h"

class TfrmMineralSelect : private MineralPickList, public PickDialog {
public:
    explicit TfrmMineralSelect(QWidget *parent = nullptr);

    using MineralPickList::qryMineral;
};
