#include "core/update/uDBUpdate.h"

#include "core/schema/Schema.h"

#include "core/MainData.h"
#include "core/update/uScripting.h"
#include "platform/script/Errors.h"
#include "platform/ui/MessageBoxes.h"

#include <QDir>
#include <QFile>

using script::CallArgs;
using script::Value;

namespace {

const QString kScriptFolder = QStringLiteral(":/DBUPDATE");

QString scriptName(int from) { return QStringLiteral("update_%1_%2").arg(from).arg(from + 1); }

// Registrations every update script gets in its own scope; they hide the shared items of the
// same names.
void registerRunnerItems(script::Interpreter &in, TMainDataModule &data, UpdateProgress &progress)
{
    script::Scope &s = in.scope();
    s.addVariable(QStringLiteral("debug"), QStringLiteral("boolean"), Value(false));
    s.addFunction(QStringLiteral("procedure UpdateActionText(text : string)"), [&progress](CallArgs &a) {
        progress.SetActionText(a[0].toString());
        return Value();
    });
    s.addFunction(QStringLiteral("procedure MoveProgBar(steps : integer)"), [&progress](CallArgs &a) {
        progress.MoveProgBar(int(a[0].toInt()));
        return Value();
    });
    s.addFunction(QStringLiteral("procedure Reconnect()"), [&data](CallArgs &) {
        data.Reconnect();
        return Value();
    });
    const ConnectionSource connection = [&data]() -> fb::Connection & { return data.MinDB; };
    s.addObject(QStringLiteral("fbDataBase"), QStringLiteral("TFIBDatabase"), fibDatabaseObject(connection));
    s.addObject(QStringLiteral("fbTransaction"), QStringLiteral("TpFIBTransaction"), fibTransactionObject(connection));
}

// Clears the interpreter, registers the runner's items and compiles the script. False (after the
// message) when it does not compile.
bool loadScript(TdmScript &host, const QString &name, const QString &text, TMainDataModule &data, UpdateProgress &progress)
{
    script::Interpreter &in = host.fsScript;
    in.clear();
    registerRunnerItems(in, data, progress);
    in.setScriptName(name);
    in.setSource(text);
    try {
        if (in.source().isEmpty())
            throw script::CompileError(name, 0, 0, QStringLiteral("Das Skript %1 fehlt im Programm.").arg(name));
        in.compile();
        return true;
    } catch (const script::CompileError &e) {
        ui::showError(QStringLiteral("Fehler in Sctript\r\n") + QString::fromUtf8(e.what()));
        return false;
    }
}

} // namespace

QString UpdateScriptText(const QString &name)
{
    for (const QString &entry : QDir(kScriptFolder).entryList(QDir::Files)) {
        if (entry.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        QFile file(kScriptFolder + QLatin1Char('/') + entry);
        if (file.open(QIODevice::ReadOnly))
            return QString::fromUtf8(file.readAll());
    }
    return QString();
}

TDBUpdate::TDBUpdate(TMainDataModule &data) : data_(data)
{
    MakeProgressView = [] {
        auto window = std::make_unique<TfrmDBUpdateSplash>();
        window->show();
        return std::unique_ptr<UpdateProgress>(std::move(window));
    };
}

TDBUpdate::~TDBUpdate() = default;

int TDBUpdate::ReadVersion()
{
    data_.RunQry(QStringLiteral("Select Count(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'T_GLOBAL';"));
    const bool hasTable = data_.qry.fetch() && data_.qry.value(0).toInt() != 0;
    int version = 0;
    if (hasTable) {
        data_.RunQry(QStringLiteral("Select DB_VERSION FROM T_GLOBAL WHERE ID = 1"));
        if (data_.qry.fetch())
            version = data_.qry.value(0).toInt(); // NULL reads as 0
        data_.qry.close();
    } else {
        data_.RunQry(QStringLiteral("CREATE TABLE T_GLOBAL (ID INTEGER NOT NULL,     DB_VERSION  INTEGER);"));
        data_.Commit();
        data_.RunQry(QStringLiteral("ALTER TABLE T_GLOBAL ADD CONSTRAINT PK_T_GLOBAL PRIMARY KEY (ID);"));
        data_.Commit();
        data_.RunQry(QStringLiteral("INSERT into T_GLOBAL VALUES (1, 0)"));
        data_.Commit();
    }
    DbVersion = version;
    return version;
}

bool TDBUpdate::IsCurrent()
{
    return ReadVersion() == kTargetDbVersion;
}

bool TDBUpdate::RunUpdates()
{
    TdmScript host;
    host.PrepareForRun();
    UpdateWindow = MakeProgressView();
    struct CloseWindow {
        std::unique_ptr<UpdateProgress> &window;
        ~CloseWindow() { window.reset(); }
    } closeWindow{UpdateWindow};
    UpdateProgress &progress = *UpdateWindow;
    progress.SetActionText(QStringLiteral("Berechne Dauer..."));

    int total = 0;
    for (int n = DbVersion; n < kTargetDbVersion; ++n) {
        const QString name = scriptName(n);
        if (!loadScript(host, name, ScriptText(name), data_, progress))
            return false; // nothing has run yet: the database stays as it is
        if (!host.fsScript.hasRoutine(QStringLiteral("GetMaxSteps"))) {
            ui::showError(QStringLiteral("GetMaxSteps Funktion wurde nicht gefunden... (") + name + QLatin1Char(')'));
            continue;
        }
        total += int(host.fsScript.call(QStringLiteral("GetMaxSteps")).toInt());
    }
    progress.SetMaximum(total);

    bool allCompiled = true;
    for (int n = DbVersion; n < kTargetDbVersion; ++n) {
        const QString name = scriptName(n);
        if (!loadScript(host, name, ScriptText(name), data_, progress)) {
            allCompiled = false;
            continue;
        }
        if (BeforeScriptRun)
            BeforeScriptRun(host.fsScript);
        host.fsScript.run();
    }
    if (allCompiled && ReadVersion() == kTargetDbVersion)
        schema::applySortOrder(data_.MinDB);
    return allCompiled;
}

bool CheckDatabaseSchema(TMainDataModule &data)
{
    TDBUpdate update(data);
    if (update.IsCurrent()) {
        schema::applySortOrder(data.MinDB);
        return true;
    }
    // A newer schema than this program knows: working on it could damage data the newer program
    // relies on, so the program does not start and the database stays as it is.
    if (update.DbVersion > kTargetDbVersion || !ui::confirm(QString::fromUtf8(kUpdateQuestion))) {
        ui::showError(QString::fromUtf8(kCannotStart));
        return false;
    }
    return update.RunUpdates();
}
