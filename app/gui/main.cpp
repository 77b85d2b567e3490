#include "app/gui/Windows.h"
#include "core/Engine.h"
#include "core/MainData.h"
#include "core/StartUp.h"
#include "core/update/uDBUpdate.h"
#include "main/Main.h"
#include "main/uApplicationUpdate.h"
#include "platform/ui/GuiApplication.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/QtTranslations.h"

#include <QCommandLineParser>
#include <memory>

int main(int argc, char *argv[])
{
    ui::GuiApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Stufarium"));
    QApplication::setOrganizationName(QStringLiteral("Stufarium"));
    ui::installGermanQtTranslations(app);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Stufarium - Mineralien, Fundorte und Sammlungen"));
    parser.addHelpOption();
    const QCommandLineOption ini(QStringLiteral("ini"), QStringLiteral("Einstellungsdatei statt stufarium.ini neben dem Programm"),
                                 QStringLiteral("PATH"));
    parser.addOption(ini);
    const QCommandLineOption updateUrl(QStringLiteral("update-url"),
                                       QStringLiteral("Adresse des Update-Servers (https; http nur auf diesem Rechner)"),
                                       QStringLiteral("URL"), TApplicationUpdate::DefaultURL());
    parser.addOption(updateUrl);
    parser.process(app);

    std::unique_ptr<TApplicationUpdate> update;
    StartUpSteps steps;
    steps.createApplicationUpdate = [&] { update = std::make_unique<TApplicationUpdate>(parser.value(updateUrl)); };
    steps.started = [] { frmMain->CheckUpdatesAtStart(); };
    steps.checkSchema = [] { return CheckDatabaseSchema(*MainDataModule); };
    steps.createWindows = CreateWindows;
    steps.loadSkin = [] {
        Engine->ListSkins();
        Engine->LoadSkin();
        Engine->ApplySkinToAllWindows();
    };
    try {
        return RunStartUp(parser.value(ini), steps);
    } catch (const std::exception &e) {
        // An error of the schema update, while building the windows or loading data ends the program
        // with its text.
        ui::showException(e);
        return 1;
    }
}
