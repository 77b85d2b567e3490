#pragma once
// "Fundort auswählen": picks a locality from the list of all localities by name, for assigning it
// to a collection item.

#include "catalogue/LocalityData.h"
#include "parts/PickDialog.h"

class TfrmFOSelect : private LocalityPickList, public PickDialog {
public:
    explicit TfrmFOSelect(QWidget *parent = nullptr);

    using LocalityPickList::qryFundort;
};
