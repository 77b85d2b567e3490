#pragma once
// TClientDataSet for scripts: a small table kept in memory. Fields are declared with
// FieldDefs.Add(name, type, size, required) and the ft* type constants, then CreateDataSet opens it
// empty; rows are added with Append or Insert and Post, changed with Edit and Post, removed with
// Delete, and walked with First, Next, Prior, Last, Eof and Bof. FieldByName gives a field whose
// AsString, AsInteger, AsFloat, AsBoolean, AsVariant and Value are read and written in the usual Pascal way.
// Close empties the table. A text longer than its field or a non-number for a number field is refused.

#include "platform/script/Registry.h"

void registerClientDataSet(script::Registrations &registrations);
