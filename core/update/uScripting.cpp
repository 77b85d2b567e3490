#include "core/update/uScripting.h"

#include "core/MainData.h"
#include "core/update/ScriptControls.h"
#include "core/update/ScriptDataSet.h"
#include "platform/fb/Errors.h"
#include "platform/ui/MessageBoxes.h"

using script::CallArgs;
using script::Value;

namespace {

// Registers the host items once per program run; they are never withdrawn.
void registerHostItems()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    static script::Registrations host(script::sharedScope());
    const auto nothing = [](CallArgs &) { return Value(); };
    registerClientDataSet(host);
    host.addVariable(QStringLiteral("debug"), QStringLiteral("boolean"), Value(false));
    // The update runner registers its own versions of these two for its scripts.
    host.addFunction(QStringLiteral("procedure UpdateActionText(text : string)"), nothing);
    host.addFunction(QStringLiteral("procedure MoveProgBar(steps : integer)"), nothing);
    host.addFunction(QStringLiteral("procedure Reconnect()"), [](CallArgs &) {
        if (!MainDataModule)
            throw fb::Error(QStringLiteral("Keine Verbindung zur Datenbank."));
        MainDataModule->Reconnect();
        return Value();
    });
    host.addFunction(QStringLiteral("function isDesigning() : boolean"), nothing);
    host.addFunction(QStringLiteral("procedure StopReport()"), nothing);
    host.addObject(QStringLiteral("fbDataBase"), QStringLiteral("TFIBDatabase"), fibDatabaseObject(dataModuleConnection()));
    host.addObject(QStringLiteral("fbTransaction"), QStringLiteral("TpFIBTransaction"),
                   fibTransactionObject(dataModuleConnection()));
    registerScriptControls(host);
}

} // namespace

ConnectionSource dataModuleConnection()
{
    return []() -> fb::Connection & {
        if (!MainDataModule)
            throw fb::Error(QStringLiteral("Keine Verbindung zur Datenbank."));
        return MainDataModule->MinDB;
    };
}

TdmScript::TdmScript()
{
    registerHostItems();
    fsScript.setMessageHandler([](const QString &text) { ui::showMessage(text); });
}

TdmScript::~TdmScript() = default;

void TdmScript::PrepareForRun()
{
    fsScript.clear();
    fsScript.setParentScope(&script::sharedScope());
    fibFunctions_ = std::make_unique<TFibFunctions>();
}
