#pragma once
// "Suche nach Mineral": minerals by name or element.

#include "main/SearchTermDialog.h"

class TfrmSucheMineral : public SearchTermDialog {
public:
    explicit TfrmSucheMineral(QWidget *parent = nullptr);
};
