#include "app/gui/Windows.h"

#include "catalogue/Fundorte.h"
#include "parts/ReportPicker.h"
#include "catalogue/vStufarium.h"
#include "core/Engine.h"
#include "core/Forms.h"
#include "core/Info.h"
#include "core/Progress.h"
#include "main/Main.h"

#include <QWidget>

QWidget *CreateWindows()
{
    // The report runner shows its preview and PDF options in windows.
    InstallReportWindows(*Engine);
    auto *mainWindow = new TfrmMain;
    registerForm(FormId::Main, mainWindow);
    registerForm(FormId::Info, new TfrmInfo(mainWindow));
    // Maintenance windows enter themselves in the window list.
    new TfrmFundorte(mainWindow);
    new TfrmStufarium(mainWindow);
    registerForm(FormId::Progress, new TfrmProgress(mainWindow));
    return mainWindow;
}
