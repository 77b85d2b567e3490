#pragma once
// "Suche nach Fundort": localities by place name, map sheet, maximum height or region.

#include "main/SearchTermDialog.h"

class TfrmSucheFundort : public SearchTermDialog {
public:
    explicit TfrmSucheFundort(QWidget *parent = nullptr);
};
