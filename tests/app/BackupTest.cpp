// Backup and restore with stufarium-cli, of a local database and of one on a server.

#include "core/DemoDatabase.h"
#include "platform/fb/Statement.h"
#include "tests/support/FirebirdServer.h"

#include <QCryptographicHash>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <memory>

namespace {
enum class Mode { Embedded, Server };

struct Result {
    int exitCode;
    QString err;
};

Result cli(const QStringList &args)
{
    QProcess process;
    process.start(QStringLiteral(STUFARIUM_CLI), args);
    EXPECT_TRUE(process.waitForFinished(300000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}

// Every row of every table, blobs included, as sorted fingerprints per table.
std::map<QString, QStringList> contentOf(const fb::ConnectParams &params)
{
    fb::Connection db;
    db.open(params);
    std::map<QString, QStringList> content;
    for (const QString &table : db.tableNames()) {
        fb::Statement rows(db, QStringLiteral("select * from \"%1\"").arg(table));
        rows.execute();
        QStringList &fingerprints = content[table];
        while (rows.fetch()) {
            QCryptographicHash hash(QCryptographicHash::Sha1);
            for (int i = 0; i < rows.fieldCount(); ++i) {
                const QVariant v = rows.value(i);
                hash.addData(v.isNull() ? QByteArray("<null>")
                                        : (v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8()));
                hash.addData(QByteArray("|"));
            }
            fingerprints.append(QString::fromLatin1(hash.result().toHex()));
        }
        fingerprints.sort();
    }
    return content;
}

void addPicture(const fb::ConnectParams &params)
{
    fb::Connection db;
    db.open(params);
    QByteArray picture(300 * 1024, Qt::Uninitialized);
    for (char &c : picture)
        c = static_cast<char>(QRandomGenerator::global()->generate());
    fb::Statement insert(db, QStringLiteral("insert into TPIC (PICKEY, PIC_NAME, PIC_CONTENT, PIC_THUMB) values (1000, 'Probe', :c, :t)"));
    insert.setParam(QStringLiteral("c"), picture);
    insert.setParam(QStringLiteral("t"), picture.left(5000));
    insert.execute();
    db.commitRetaining();
}
}

class CliBackup : public ::testing::TestWithParam<Mode> {
protected:
    void SetUp() override
    {
        if (GetParam() == Mode::Server) {
            server = std::make_unique<testsupport::FirebirdServer>();
            SKIP_WITHOUT_SERVER(*server);
        }
        // The demo is made through the embedded engine and then left to the server.
        fb::ConnectParams local;
        local.database = path(QStringLiteral("demo.fdb"));
        local.password = QStringLiteral("quillbrix");
        CreateDemoDatabase(local);
        addPicture(local);
    }

    QString path(const QString &name) const { return server ? server->file(name) : folder.file(name); }
    fb::ConnectParams params(const QString &name) const
    {
        if (server)
            return server->params(path(name));
        fb::ConnectParams p;
        p.database = path(name);
        p.password = QStringLiteral("quillbrix");
        return p;
    }

    testsupport::TempFolder folder;
    std::unique_ptr<testsupport::FirebirdServer> server;
};

INSTANTIATE_TEST_SUITE_P(Where, CliBackup, ::testing::Values(Mode::Embedded, Mode::Server),
                         [](const auto &info) { return info.param == Mode::Embedded ? "Embedded" : "Server"; });

TEST_P(CliBackup, TheBackupIsCheckedAndRestoresWithEveryRowAndBlob)
{
    const Result saved = cli({QStringLiteral("backup"), QStringLiteral("--db"), params(QStringLiteral("demo.fdb")).database,
                              path(QStringLiteral("demo.fbk"))});
    ASSERT_EQ(saved.exitCode, 0) << saved.err.toStdString();
    EXPECT_TRUE(saved.err.contains(QStringLiteral("Datensicherung abgeschlossen und geprüft."))) << saved.err.toStdString();
    EXPECT_TRUE(saved.err.contains(QStringLiteral("gbak:"))) << "the server's progress reaches stderr";
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("demo.fbk.pruefung-%1.fdb")))) << "no scratch copy is left";

    const QString restored = params(QStringLiteral("neu.fdb")).database;
    const Result back = cli({QStringLiteral("restore"), path(QStringLiteral("demo.fbk")), restored});
    ASSERT_EQ(back.exitCode, 0) << back.err.toStdString();

    const auto original = contentOf(params(QStringLiteral("demo.fdb")));
    const auto copy = contentOf(params(QStringLiteral("neu.fdb")));
    EXPECT_EQ(copy, original);
    EXPECT_EQ(original.at(QStringLiteral("TPIC")).size(), 53) << "the demo's 52 pictures and the large one";
    EXPECT_GT(original.at(QStringLiteral("THAUPTMINERAL")).size(), 200);

    fb::Connection changer;
    changer.open(params(QStringLiteral("neu.fdb")));
    changer.executeImmediate(QStringLiteral("delete from TPIC"));
    changer.commitRetaining();
    changer.close();
    const Result again = cli({QStringLiteral("restore"), path(QStringLiteral("demo.fbk")), restored});
    EXPECT_NE(again.exitCode, 0) << "a restore never replaces a database";
    EXPECT_TRUE(contentOf(params(QStringLiteral("neu.fdb"))).at(QStringLiteral("TPIC")).isEmpty()) << "the database stays as it was";
}

TEST(CliBackupFailures, AMissingBackupOrDatabaseIsAClearErrorAndLeavesNoFile)
{
    testsupport::TempFolder folder;
    const Result noDatabase = cli({QStringLiteral("backup"), QStringLiteral("--db"), folder.file(QStringLiteral("fehlt.fdb")),
                                   folder.file(QStringLiteral("x.fbk"))});
    EXPECT_EQ(noDatabase.exitCode, 1);
    EXPECT_TRUE(noDatabase.err.contains(QStringLiteral("nicht gefunden"))) << noDatabase.err.toStdString();

    const Result noBackup = cli({QStringLiteral("restore"), folder.file(QStringLiteral("fehlt.fbk")), folder.file(QStringLiteral("neu.fdb"))});
    EXPECT_EQ(noBackup.exitCode, 1);
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("neu.fdb"))));
}
