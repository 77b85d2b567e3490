#include "app/gui/Windows.h"

#include "core/Forms.h"
#include "core/Info.h"
#include "core/Progress.h"

#include <QWidget>

QWidget *CreateWindows()
{
    QWidget *mainWindow = form(FormId::Main);
    registerForm(FormId::Info, new TfrmInfo(mainWindow));
    registerForm(FormId::Progress, new TfrmProgress(mainWindow));
    return mainWindow;
}
