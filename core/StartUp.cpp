#include "core/StartUp.h"

#include "core/Artwork.h"
#include "core/Engine.h"
#include "core/MainData.h"
#include "core/Splash.h"
#include "platform/ui/HintDelays.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/TerminationSignals.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <memory>

int RunStartUp(const QString &iniFileName, const StartUpSteps &steps)
{
    QApplication::setApplicationDisplayName(QStringLiteral("Stufarium"));
    QApplication::setWindowIcon(artwork::programIcon());

    // Long-lived objects, released when the sequence ends.
    auto dataModule = std::make_unique<TMainDataModule>();
    MainDataModule = dataModule.get();
    if (steps.createApplicationUpdate)
        steps.createApplicationUpdate();
    auto engine = std::make_unique<TEngine>(iniFileName);
    Engine = engine.get();
    struct Release {
        ~Release()
        {
            Engine = nullptr;
            MainDataModule = nullptr;
        }
    } release;

    auto splash = std::make_unique<TfrmSplash>();
    splash->show();
    splash->ShowStage(1);

    auto failureEnd = [] {
        ui::showError(QString::fromUtf8(kFailureEnd));
        return 1;
    };
    if (!Engine->ConnectDatabase()) {
        ui::showError(QString::fromUtf8(kConnectError) + Engine->LastConnectError);
        return failureEnd();
    }
    if (steps.checkSchema && !steps.checkSchema())
        return failureEnd();
    splash->MarkStageDone(1);

    splash->ShowStage(2);
    QWidget *mainWindow = steps.createWindows ? steps.createWindows() : nullptr;
    splash->MarkStageDone(2);

    splash->ShowStage(3);
    Engine->InitCloseQuestion();
    Engine->LoadLookups();
    splash->MarkStageDone(3);

    splash->ShowStage(4);
    if (steps.loadSkin)
        steps.loadSkin();
    splash->MarkStageDone(4);

    Engine->ArrangeForms();
    splash.reset();
    ui::setHintDelays(1000);

    if (!mainWindow)
        return 0;
    mainWindow->show();
    if (steps.started)
        QTimer::singleShot(0, mainWindow, steps.started);
    ui::quitOnTerminationSignals();
    return QApplication::exec();
}
