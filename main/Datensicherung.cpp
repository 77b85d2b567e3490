/*
 * Implements the backup dialog. The constructor builds a status label, a progress bar, a log and
 * three buttons, then installs the three path-asking functions, which use file dialogs for a local
 * database and typed server paths otherwise. Backup and restore each ask for their paths and hand
 * the work to run(). run() locks the buttons, shows a busy bar and a wait cursor, and restores the
 * controls however the work ends. Each line the backup library reports goes through report(),
 * which logs it and lets the window repaint.
 */
#include "main/Datensicherung.h"

#include "parts/WindowParts.h"
#include "core/DatabaseBackup.h"
#include "core/MainData.h"
#include "platform/fb/Services.h"
#include "platform/ui/GuiApplication.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/WaitCursor.h"

#include <QApplication>
#include <QDate>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kBackupFilter = QStringLiteral("Datensicherung (*.fbk)");

// A local file is chosen in a file dialog; a path on a server can only be typed.
QString askPath(QWidget *parent, bool onServer, const QString &title, const QString &proposal, bool save, const QString &filter)
{
    // For a server database the filter and the save/open choice are ignored: the user types a
    // server path into a text box prefilled with the proposal.
    if (onServer)
        return QInputDialog::getText(parent, title, QStringLiteral("Pfad auf dem Datenbankserver:"), QLineEdit::Normal, proposal);
    return save ? QFileDialog::getSaveFileName(parent, title, proposal, filter)
                : QFileDialog::getOpenFileName(parent, title, proposal, filter);
}
}

TfrmDatensicherung::TfrmDatensicherung(fb::ConnectParams database, QWidget *parent)
    : QDialog(parent), database_(std::move(database))
{
    setObjectName(QStringLiteral("frmDatensicherung"));
    setWindowTitle(QStringLiteral("Datensicherung"));
    resize(620, 420);
    auto *layout = new QVBoxLayout(this);
    auto *where = new QLabel(QStringLiteral("Datenbank: %1").arg(database_.database), this);
    where->setWordWrap(true);
    layout->addWidget(where);
    lblStatus = new QLabel(QStringLiteral("Eine Datensicherung wird nach dem Schreiben zurückgelesen und geprüft."), this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setWordWrap(true);
    layout->addWidget(lblStatus);
    progBar = new QProgressBar(this);
    progBar->setObjectName(QStringLiteral("progBar"));
    // At rest the range 0..1 with value 0 shows an empty bar. run() switches to 0..0, which
    // QProgressBar draws as a busy indicator.
    progBar->setRange(0, 1);
    progBar->setValue(0);
    progBar->setTextVisible(false);
    layout->addWidget(progBar);
    txtLog = new QPlainTextEdit(this);
    txtLog->setObjectName(QStringLiteral("txtLog"));
    txtLog->setReadOnly(true);
    // Long gbak output cannot grow the log without bound: once 5000 blocks are held, the oldest
    // lines drop.
    txtLog->setMaximumBlockCount(5000);
    layout->addWidget(txtLog, 1);
    auto *buttons = new QHBoxLayout;
    cmdBackup = new QPushButton(QStringLiteral("Sicherung erstellen…"), this);
    cmdBackup->setObjectName(QStringLiteral("cmdBackup"));
    cmdRestore = new QPushButton(QStringLiteral("Aus Sicherung neu erstellen…"), this);
    cmdRestore->setObjectName(QStringLiteral("cmdRestore"));
    cmdClose = new QPushButton(QStringLiteral("Schliessen"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    buttons->addWidget(cmdBackup);
    buttons->addWidget(cmdRestore);
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    layout->addLayout(buttons);
    // Exceptions that run() rethrows leave the click handlers and end in ui::guarded rather than
    // escaping the Qt slot.
    connect(cmdBackup, &QPushButton::clicked, this, [this] { ui::guarded([this] { cmdBackupClick(); }); });
    connect(cmdRestore, &QPushButton::clicked, this, [this] { ui::guarded([this] { cmdRestoreClick(); }); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);

    // Whether the database is on a server is decided once here and captured by value. The lambdas
    // never look at database_ again, and tests may replace all three after construction.
    const bool server = onServer();
    askBackupFile = [server](QWidget *p, const QString &proposal) {
        return askPath(p, server, QStringLiteral("Datensicherung speichern"), proposal, true, kBackupFilter);
    };
    askRestoreFile = [server](QWidget *p) {
        return askPath(p, server, QStringLiteral("Datensicherung öffnen"), QString(), false, kBackupFilter);
    };
    askNewDatabase = [server](QWidget *p, const QString &proposal) {
        return askPath(p, server, QStringLiteral("Neue Datenbank"), proposal, true, QStringLiteral("Datenbank (*.fdb)"));
    };
}

QWidget *TfrmDatensicherung::launcher(QWidget *page)
{
    auto *group = new QGroupBox(QStringLiteral("Datenbank"), page);
    group->setObjectName(QStringLiteral("grpDatenbank"));
    auto *row = new QHBoxLayout(group);
    auto *button = parts::button(QStringLiteral("Datensicherung…"), QStringLiteral("btnDatensicherung"), group);
    button->setToolTip(QStringLiteral("Datensicherung erstellen und prüfen, oder eine Datenbank aus einer Sicherung erstellen"));
    parts::onClick(button, [page] {
        // A modal dialog on the stack, built on the main data module's connection parameters and
        // parented to the page's top-level window. It is destroyed when exec() returns.
        TfrmDatensicherung window(MainDataModule->MinDB.params(), page->window());
        window.exec();
    });
    row->addWidget(button);
    row->addStretch(1);
    return group;
}

bool TfrmDatensicherung::onServer() const
{
    // A database string whose split yields a non-empty server part counts as remote. All three
    // path questions then ask for typed server paths.
    return !fb::splitServerPath(database_.database).server.isEmpty();
}

void TfrmDatensicherung::cmdBackupClick()
{
    // Only the path part of the connection string is used. For a server database the proposal is
    // therefore a path on the server. A database /data/stufe.fdb proposes /data/stufe-<today as
    // yyyy-MM-dd>.fbk.
    const QFileInfo db(fb::splitServerPath(database_.database).path);
    const QString proposal = db.absolutePath() + QLatin1Char('/') + db.completeBaseName()
                             + QDate::currentDate().toString(QStringLiteral("-yyyy-MM-dd")) + QStringLiteral(".fbk");
    const QString file = askBackupFile(this, proposal);
    if (file.isEmpty())
        return;
    // The lambda captures file by reference; this is valid because run() calls the work
    // synchronously. The success message is only reached if run() returns without throwing.
    run(QStringLiteral("Datensicherung läuft …"), [&] { backup::BackupDatabase(database_, file, [this](const QString &l) { report(l); }); });
    ui::showMessage(QStringLiteral("Die Datensicherung \"%1\" wurde erstellt und geprüft.").arg(file));
}

void TfrmDatensicherung::cmdRestoreClick()
{
    const QString file = askRestoreFile(this);
    if (file.isEmpty())
        return;
    const QFileInfo backupInfo(file);
    // The new database is proposed beside the backup: /x/stufe.fbk gives /x/stufe-neu.fdb.
    const QString path = askNewDatabase(this, backupInfo.absolutePath() + QLatin1Char('/') + backupInfo.completeBaseName()
                                                  + QStringLiteral("-neu.fdb"));
    if (path.isEmpty())
        return;
    const QString server = fb::splitServerPath(database_.database).server;
    // The chosen path is a server-side path, so the original server prefix is put back in front of
    // it. The restore then targets the same server as the current database.
    const QString target = server.isEmpty() ? path : server + QLatin1Char(':') + path;
    run(QStringLiteral("Wiederherstellung läuft …"),
        [&] { backup::RestoreDatabase(database_, file, target, [this](const QString &l) { report(l); }); });
    // The restored database is not opened. The current connection stays as it is.
    ui::showMessage(QStringLiteral("Die Datenbank \"%1\" wurde aus der Sicherung erstellt. Um mit ihr zu arbeiten, tragen "
                                   "Sie sie in der Einstellungsdatei unter DataBasePath ein und starten das Programm neu.")
                        .arg(target));
}

// The work runs in the GUI thread; the window repaints itself after each line it reports.
void TfrmDatensicherung::run(const QString &heading, const std::function<void()> &work)
{
    txtLog->clear();
    lblStatus->setText(heading);
    progBar->setRange(0, 0);
    for (QPushButton *b : {cmdBackup, cmdRestore, cmdClose})
        b->setEnabled(false);
    // The destructor of Restore runs both on normal return and during exception unwinding, so the
    // bar stops and all three buttons come back after a failure too. It is declared before the
    // WaitCursor, so the cursor is restored first.
    struct Restore {
        TfrmDatensicherung *w;
        ~Restore()
        {
            w->progBar->setRange(0, 1);
            w->progBar->setValue(1);
            for (QPushButton *b : {w->cmdBackup, w->cmdRestore, w->cmdClose})
                b->setEnabled(true);
        }
    } restore{this};
    ui::WaitCursor wait;
    try {
        work();
    } catch (const std::exception &e) {
        lblStatus->setText(QStringLiteral("Abgebrochen."));
        throw;
    }
    lblStatus->setText(QStringLiteral("Fertig."));
}

void TfrmDatensicherung::report(const QString &line)
{
    txtLog->appendPlainText(line);
    // Lines starting with "gbak:" only go to the log. Any other line also replaces the status
    // text.
    if (!line.startsWith(QLatin1String("gbak:")))
        lblStatus->setText(line);
    // Lets the window repaint between lines. User input is not processed here, so nothing can be
    // clicked while the work runs.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
