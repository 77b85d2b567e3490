#pragma once
// Windows and controls for scripts: TfrmScriptForm, panels, TcxTextEdit, TcxComboBox and TButton,
// with their positions, texts, parents and the modal results (mrOk, ...). Report scripts use them for
// small dialogs that ask the user before a report runs.

#include "platform/script/Registry.h"

void registerScriptControls(script::Registrations &registrations);
