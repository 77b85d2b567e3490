#pragma once
// The backup window of the page "Einstellungen": makes a checked backup of the database in use,
// or creates a new database from a backup, and shows the server's report while it works.

#include "platform/fb/Connection.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

class TfrmDatensicherung : public QDialog {
public:
    TfrmDatensicherung(fb::ConnectParams database, QWidget *parent = nullptr);

    // The group "Datenbank" with the button "Datensicherung…", which opens this window modally
    // on the database in use.
    static QWidget *launcher(QWidget *page);

    // Where to write a backup, and which backup to restore into which new database; empty: cancelled.
    // Replaceable for tests. For a database on a server these are paths on the server.
    std::function<QString(QWidget *parent, const QString &proposal)> askBackupFile;
    std::function<QString(QWidget *parent)> askRestoreFile;
    std::function<QString(QWidget *parent, const QString &proposal)> askNewDatabase;

    void cmdBackupClick();
    void cmdRestoreClick();

private:
    bool onServer() const;
    void run(const QString &heading, const std::function<void()> &work);
    void report(const QString &line);

    fb::ConnectParams database_;
    QLabel *lblStatus;
    QPlainTextEdit *txtLog;
    QProgressBar *progBar;
    QPushButton *cmdBackup;
    QPushButton *cmdRestore;
    QPushButton *cmdClose;
};
