#pragma once
// Sees which files an export would open in the desktop's PDF viewer, without opening them.

#include "platform/report/PdfExport.h"
#include "platform/ui/DesktopOpener.h"

namespace reporttest {

using PdfOpenerSpy = ui::RecordedOpens;

} // namespace reporttest
