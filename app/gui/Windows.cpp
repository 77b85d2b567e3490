#include "app/gui/Windows.h"

#include "addresses/Adresstypen.h"
#include "addresses/Adressverwaltung.h"
#include "addresses/uAdressenSelect.h"
#include "catalogue/BildSelect.h"
#include "catalogue/BilderVerwalten.h"
#include "catalogue/Bildvorschau.h"
#include "catalogue/ChangeDescr.h"
#include "catalogue/FOMin.h"
#include "catalogue/FOSelect.h"
#include "catalogue/Fundorte.h"
#include "catalogue/Loeslichkeit.h"
#include "catalogue/MineralSelect.h"
#include "catalogue/Optik.h"
#include "catalogue/uHyperlink.h"
#include "parts/ReportPicker.h"
#include "catalogue/vStufarium.h"
#include "collections/uSammlungItem.h"
#include "collections/uSammlungMain.h"
#include "core/Engine.h"
#include "core/Forms.h"
#include "core/Info.h"
#include "core/Progress.h"
#include "glossary/QueryGlossar.h"
#include "glossary/uGlossar.h"
#include "glossary/uHelp.h"
#include "main/Main.h"
#include "main/SucheFundort.h"
#include "main/SucheFundortKomplex.h"
#include "main/SucheMineral.h"
#include "main/uKantonSelect.h"
#include "main/uSkin.h"
#include "reports/Berichtkategorien.h"
#include "reports/Berichtverwaltung.h"
#include "reports/uScriptIDE.h"

#include <QWidget>

QWidget *CreateWindows()
{
    // The report runner shows its preview and PDF options in windows.
    InstallReportWindows(*Engine);
    auto *mainWindow = new TfrmMain;
    registerForm(FormId::Main, mainWindow);
    registerForm(FormId::Info, new TfrmInfo(mainWindow));
    // Windows built on the window parts enter themselves in the window list.
    new TfrmFundorte(mainWindow);
    new TfrmStufarium(mainWindow);
    new TfrmOptik(mainWindow);
    new TfrmLoeslichkeit(mainWindow);
    new TfrmFOMin(mainWindow);
    new TfrmMineralSelect(mainWindow);
    new TfrmBilderVerwalten(mainWindow);
    new TfrmBildVorschau(mainWindow);
    new TfrmBildSelect(mainWindow);
    new TfrmBerichtverwaltung(mainWindow);
    new TDebugForm(mainWindow);
    new TfrmBerichtkategorien(mainWindow);
    new TfrmChangeDescr(mainWindow);
    new TfrmSucheFundort(mainWindow);
    new TfrmSucheFundortKomplex(mainWindow);
    registerForm(FormId::Progress, new TfrmProgress(mainWindow));
    new TfrmSucheMineral(mainWindow);
    new TfrmAdresstypen(mainWindow);
    new TfrmAdressverwaltung(mainWindow);
    new TfrmGlossar(mainWindow);
    new TfrmQueryGlossar(mainWindow);
    new TfrmHelp(mainWindow);
    new TfrmSkin(mainWindow);
    new TfrmMainSammlung(mainWindow);
    new TfrmSammlungItem(mainWindow);
    new TfrmFOSelect(mainWindow);
    new TfrmAdressenSelect(mainWindow);
    new TfrmKantonSelect(mainWindow);
    new TfrmHyperlink(mainWindow);
    return mainWindow;
}
