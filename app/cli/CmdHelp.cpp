// stufarium-cli help [--chm FILE] TOPIC: a page of the manual as plain text.
// stufarium-cli help --check [--chm FILE]: every topic the program opens, and every link, picture
// and contents entry of the manual, found in the help file.

#include "app/cli/CliCommand.h"
#include "core/HelpTopics.h"
#include "platform/help/ChmFile.h"
#include "platform/help/HelpCheck.h"
#include "platform/help/HelpError.h"
#include "platform/help/PageText.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

namespace {

int runHelp(const QStringList &args)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    out.setEncoding(QStringConverter::Utf8);
    err.setEncoding(QStringConverter::Utf8);
    QString file = QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(kHelpFileName));
    bool check = false;
    QStringList topics;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--chm") && i + 1 < args.size())
            file = args[++i];
        else if (args[i] == QLatin1String("--check"))
            check = true;
        else if (args[i].startsWith(QLatin1String("--"))) {
            err << "Unbekannte Option: " << args[i] << '\n';
            return 2;
        } else
            topics.append(args[i]);
    }
    if (check == !topics.isEmpty() || topics.size() > 1) {
        err << "Aufruf: stufarium-cli help [--chm DATEI] THEMA\n"
               "        stufarium-cli help --check [--chm DATEI]\n";
        return 2;
    }
    try {
        const help::ChmFile chm(file);
        if (check) {
            const help::CheckResult result = help::checkHelpFile(chm, allHelpTopics());
            for (const QString &error : result.errors)
                out << error << '\n';
            out << result.pages << " Seiten geprüft, " << result.errors.size() << " Fehler\n";
            return result.errors.isEmpty() ? 0 : 1;
        }
        out << help::pageText(chm.read(topics.first())) << '\n';
        return 0;
    } catch (const help::HelpError &e) {
        err << QString::fromStdString(e.what()) << '\n';
        return 1;
    }
}

const CliCommand help{"help", "[--chm DATEI] THEMA | --check [--chm DATEI]",
                      "Seite des Handbuchs als Text; --check prüft die Hilfedatei", runHelp};

} // namespace
