#pragma once
// How the rows of a table are told apart and made, as its data class knows them: the key column,
// the table and column the new-key rule reads, the column no row may be saved without (with what
// the user is told then), and the selection of every row.

#include "core/Selection.h"

struct RecordRules {
    QString keyField;
    QString newKeyTable;
    QString newKeyColumn;
    QString requiredField;
    QString requiredMessage;
    Selection allRows;
};
