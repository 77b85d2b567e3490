#pragma once
// The schema version check and the update runner: reads the version recorded in T_GLOBAL and runs
// the update scripts (resources "UPDATE_0_1" ... "UPDATE_4_5") one version step after another.
//
//   TDBUpdate update(*MainDataModule);
//   if (!update.IsCurrent()) update.RunUpdates();
//
// Every step of a script commits on its own and each script records its new version last, so a
// run that stops part-way leaves the database at the last recorded version and the next run goes
// on from there.

#include "core/update/uDBUpdateSplash.h"

#include <QString>
#include <functional>
#include <memory>

class TMainDataModule;
namespace script {
class Interpreter;
}

inline constexpr int kTargetDbVersion = 5;

inline constexpr const char *kUpdateQuestion = "Datenbankupdate erforderlich. Soll dieses nun durchgeführt werden?";
inline constexpr const char *kCannotStart = "Applikation kann mit dieser Datenbankversion nicht gestartet werden.";

// The text of an update script carried by the program ("update_2_3", matched without regard to
// case); empty when there is none.
QString UpdateScriptText(const QString &name);

class TDBUpdate {
public:
    explicit TDBUpdate(TMainDataModule &data);
    ~TDBUpdate();

    // The recorded version (0 without T_GLOBAL, which is then created, or without its row 1).
    int ReadVersion();
    bool IsCurrent();
    // Runs the scripts from DbVersion up to version 5. False when a script did not compile; a
    // failing statement outside a script's own exception handler leaves as an exception.
    bool RunUpdates();

    int DbVersion = 0;
    // The progress display while a run lasts.
    std::unique_ptr<UpdateProgress> UpdateWindow;

    // Makes the progress display of a run: the update window unless replaced (command line).
    std::function<std::unique_ptr<UpdateProgress>()> MakeProgressView;
    // The text of an update script by its name; the scripts the program carries unless replaced.
    std::function<QString(const QString &name)> ScriptText = UpdateScriptText;
    // Called before each script of the run pass starts, with its interpreter (lets a caller watch
    // or stop a run part-way).
    std::function<void(script::Interpreter &)> BeforeScriptRun;

private:
    TMainDataModule &data_;
};

// The schema check of the start-up sequence: nothing to do on version 5; on an older version the
// question and, on Yes, the update; a newer version than this program knows ends the program.
// False ends the program.
bool CheckDatabaseSchema(TMainDataModule &data);

