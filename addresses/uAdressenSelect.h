#pragma once
// "Adresse auswählen": picks the address a collection item came from.

#include "addresses/AddressData.h"
#include "parts/PickDialog.h"

#include <memory>

class TfrmAdressenSelect : public PickDialog {
public:
    explicit TfrmAdressenSelect(QWidget *parent = nullptr);
    ~TfrmAdressenSelect() override;

private:
    TfrmAdressenSelect(std::unique_ptr<AddressPickList> list, QWidget *parent);

    std::unique_ptr<AddressPickList> list_;
};
