// stufarium-cli upgrade PATH: brings a database to schema version 5 with the same runner and update
// scripts as the program's start, without a window. Progress goes to stderr, one line per action and
// per step ("Schritt 3/16"); messages of the scripts too. Exit code 0 only when the database ends at
// version 5.

#include "app/cli/CliCommand.h"
#include "core/MainData.h"
#include "core/update/uDBUpdate.h"
#include "platform/ui/MessageBoxes.h"

#include <QTextStream>

namespace {

class StderrProgress : public UpdateProgress {
public:
    void SetActionText(const QString &text) override { print(text); }
    void SetMaximum(int maximum) override { maximum_ = maximum; }
    void MoveProgBar(int steps) override
    {
        position_ += steps;
        print(QStringLiteral("Schritt %1/%2").arg(position_).arg(maximum_));
    }

private:
    static void print(const QString &line)
    {
        QTextStream err(stderr);
        err << line << '\n';
        err.flush();
    }
    int maximum_ = 0;
    int position_ = 0;
};

int upgrade(const QStringList &args)
{
    QTextStream err(stderr);
    if (args.size() != 1) {
        err << "Aufruf: stufarium-cli upgrade PFAD\n";
        return 2;
    }
    ui::ConsoleMessageBoxes console;
    ui::setMessages(&console);
    TMainDataModule data;
    MainDataModule = &data;
    struct Restore {
        ~Restore()
        {
            MainDataModule = nullptr;
            ui::setMessages(nullptr);
        }
    } restore;

    data.Connect(args.first());
    TDBUpdate update(data);
    update.MakeProgressView = [] { return std::unique_ptr<UpdateProgress>(std::make_unique<StderrProgress>()); };
    const int before = update.ReadVersion();
    if (before > kTargetDbVersion) {
        err << kCannotStart << '\n';
        return 1;
    }
    if (before == kTargetDbVersion) {
        err << "Die Datenbank hat bereits Version " << kTargetDbVersion << ".\n";
        return 0;
    }
    const bool compiled = update.RunUpdates();
    const int after = update.ReadVersion();
    if (!compiled || after != kTargetDbVersion) {
        err << "Das Datenbankupdate ist nicht abgeschlossen: die Datenbank hat Version " << after << ".\n";
        return 1;
    }
    err << "Die Datenbank hat nun Version " << after << ".\n";
    return 0;
}

const CliCommand command{"upgrade", "PFAD", "Datenbank auf die aktuelle Version bringen (Fortschritt auf stderr)", upgrade};

} // namespace
