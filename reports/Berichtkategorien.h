#pragma once
// "Berichtkategorien verwalten": the names under which reports are grouped, kept in the data
// module's category list (the same list feeds the category drop-down of the report management
// window, so a change shows there at once).

#include "parts/TableEditorWindow.h"

class QLineEdit;

class TfrmBerichtkategorien : public TableEditorWindow {
public:
    explicit TfrmBerichtkategorien(QWidget *parent = nullptr);

    QLineEdit *txtCaption;
};
