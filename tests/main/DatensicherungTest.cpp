/*
 * Tests the backup and restore window against the fixture's database. The file dialogs are swapped
 * for lambdas through askBackupFile, askRestoreFile and askNewDatabase. A backup is written,
 * checked and logged, then restored into a new file. A second restore over that file must throw
 * and leave it unchanged, and cancelling the file choice must do nothing.
 */
#include "main/Datensicherung.h"
#include "main/Main.h"
#include "platform/fb/Errors.h"
#include "tests/parts/WindowFixture.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

class Datensicherung : public WindowFixture {
protected:
    QString logText() const { return window.findChild<QPlainTextEdit *>(QStringLiteral("txtLog"))->toPlainText(); }

    // The window works on the same connection parameters as the database the fixture has in use.
    TfrmDatensicherung window{data.MinDB.params()};
};

TEST_F(Datensicherung, TheSettingsPageOffersIt)
{
    data.ReopenLookups();
    TfrmMain main;
    auto *button = main.findChild<QPushButton *>(QStringLiteral("btnDatensicherung"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("Datensicherung…"));
    EXPECT_TRUE(button->isEnabled());
}

TEST_F(Datensicherung, WritesACheckedBackupOfTheDatabaseInUseAndRestoresItIntoANewFileOnly)
{
    // A row is inserted so the backup holds data beyond the empty schema.
    exec(QStringLiteral("insert into TKLASSE (KLASSKEY, KLASSE, UNTERKLASSE) values ('I', 1, 'Elemente')"));
    const QString backupFile = folder.file(QStringLiteral("sicherung.fbk"));
    window.askBackupFile = [&](QWidget *, const QString &proposal) {
        // The proposed file name handed to the dialog must carry the .fbk extension.
        EXPECT_TRUE(proposal.endsWith(QStringLiteral(".fbk"))) << proposal.toStdString();
        return backupFile;
    };
    window.cmdBackupClick();
    EXPECT_TRUE(QFile::exists(backupFile));
    EXPECT_TRUE(logText().contains(QStringLiteral("gbak:"))) << "the server's report is shown while it works";
    EXPECT_TRUE(logText().contains(QStringLiteral("vollständig gesichert")));
    ASSERT_FALSE(messages.shown.isEmpty());
    EXPECT_TRUE(messages.shown.last().contains(QStringLiteral("erstellt und geprüft")));

    const QString restored = folder.file(QStringLiteral("neu.fdb"));
    window.askRestoreFile = [&](QWidget *) { return backupFile; };
    window.askNewDatabase = [&](QWidget *, const QString &) { return restored; };
    window.cmdRestoreClick();
    EXPECT_TRUE(QFile::exists(restored));
    EXPECT_TRUE(messages.shown.last().contains(QStringLiteral("DataBasePath")));

    const QByteArray before = testsupport::readFile(restored);
    // The target of this restore now exists, so the restore must throw fb::Error and the file's
    // bytes must stay as they were.
    EXPECT_THROW(window.cmdRestoreClick(), fb::Error) << "never over an existing database";
    EXPECT_EQ(testsupport::readFile(restored), before);
    EXPECT_TRUE(window.findChild<QPushButton *>(QStringLiteral("cmdClose"))->isEnabled()) << "the window can be closed after a failure";
}

TEST_F(Datensicherung, CancellingTheFileChoiceDoesNothing)
{
    // An empty path stands for a cancelled dialog.
    window.askBackupFile = [](QWidget *, const QString &) { return QString(); };
    window.cmdBackupClick();
    EXPECT_TRUE(messages.shown.isEmpty());
    EXPECT_TRUE(logText().isEmpty());
}

} // namespace
