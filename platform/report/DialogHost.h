#pragma once
// The seam between the engine and whatever shows a report's dialog forms: the real forms
// (FormDialogHost in DialogForm.h) or, in tests, a stand-in that fills in values.

#include "platform/report/ReportModel.h"

namespace report {

class DialogHost {
public:
    virtual ~DialogHost() = default;
    // Shows the page modally. True: the user confirmed and `page` holds the entered values; false:
    // the user cancelled, and `page` is unchanged.
    virtual bool show(DialogPage &page) = 0;
};

} // namespace report
