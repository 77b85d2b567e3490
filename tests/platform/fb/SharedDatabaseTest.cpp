// Two clients on one database: through the embedded engine (two attachments of one process) and
// through a Firebird server of the test's own.

#include "platform/fb/DataSet.h"
#include "platform/fb/Errors.h"
#include "platform/fb/Statement.h"
#include "tests/support/FirebirdServer.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <memory>

using namespace fb;

namespace {
enum class Mode { Embedded, Server };

std::string modeName(const ::testing::TestParamInfo<Mode> &info)
{
    return info.param == Mode::Embedded ? "Embedded" : "Server";
}

DatabaseError::Kind kindOfFailure(const std::function<void()> &f)
{
    try {
        f();
    } catch (const DatabaseError &e) {
        return e.kind();
    }
    return DatabaseError::Kind::Other;
}
}

class SharedDatabase : public ::testing::TestWithParam<Mode> {
protected:
    void SetUp() override
    {
        if (GetParam() == Mode::Server) {
            server = std::make_unique<testsupport::FirebirdServer>();
            SKIP_WITHOUT_SERVER(*server);
            params = server->params(server->file(QStringLiteral("shared.fdb")));
        } else {
            params.database = folder.file(QStringLiteral("shared.fdb"));
            params.password = QStringLiteral("quillbrix");
        }
        params.lockTimeoutSeconds = 1;
        Connection::createDatabase(params);
        one.open(params);
        one.executeImmediate(QStringLiteral("create table MINERAL (MINKEY integer not null primary key, "
                                            "NAME varchar(20), FORMEL varchar(20), DESCR blob sub_type 1)"));
        one.commitAndRestart();
        one.executeImmediate(QStringLiteral("insert into MINERAL values (1, 'Quarz', 'SiO2', 'Bergkristall')"));
        one.executeImmediate(QStringLiteral("insert into MINERAL values (2, 'Calcit', 'CaCO3', null)"));
        one.commitRetaining();
        two.open(params);
        for (DataSet *d : {&listOne, &listTwo}) {
            d->setSelectSql(QStringLiteral("select * from MINERAL order by MINKEY"));
            d->setUpdateTable(QStringLiteral("MINERAL"), QStringLiteral("MINKEY"));
            d->open();
        }
    }

    QVariant stored(const char *column)
    {
        Statement q(one, QStringLiteral("select %1 from MINERAL where MINKEY = 1").arg(QLatin1String(column)));
        q.execute();
        return q.fetch() ? q.value(0) : QVariant(QStringLiteral("<keine Zeile>"));
    }

    void saveInOne(const char *field, const QString &value)
    {
        listOne.setValue(QString::fromLatin1(field), value);
        listOne.post();
        one.commitRetaining();
    }

    testsupport::TempFolder folder;
    std::unique_ptr<testsupport::FirebirdServer> server;
    ConnectParams params;
    Connection one;
    Connection two;
    DataSet listOne{one, QStringLiteral("tOne")};
    DataSet listTwo{two, QStringLiteral("tTwo")};
};

INSTANTIATE_TEST_SUITE_P(Clients, SharedDatabase, ::testing::Values(Mode::Embedded, Mode::Server), modeName);

TEST_P(SharedDatabase, AChangeCommittedByOneIsSeenByTheOthersNextEditAndReopenedList)
{
    int refreshedRows = 0;
    QObject::connect(&listTwo, &DataSet::rowChanged, [&] { ++refreshedRows; });
    saveInOne("NAME", QStringLiteral("Quarz (Rauch)"));
    EXPECT_EQ(listTwo.value(QStringLiteral("NAME")).toString(), QStringLiteral("Quarz")) << "the list shows what it read";

    listTwo.setValue(QStringLiteral("FORMEL"), QStringLiteral("SiO₂"));
    EXPECT_EQ(listTwo.value(QStringLiteral("NAME")).toString(), QStringLiteral("Quarz (Rauch)"))
        << "editing starts from the row as stored now";
    EXPECT_GE(refreshedRows, 1) << "editors are told to show the stored row";
    listTwo.cancel();
    EXPECT_EQ(listTwo.value(QStringLiteral("NAME")).toString(), QStringLiteral("Quarz (Rauch)"));

    one.executeImmediate(QStringLiteral("insert into MINERAL values (3, 'Fluorit', 'CaF2', null)"));
    one.commitRetaining();
    listTwo.reopen();
    listTwo.fetchAll();
    EXPECT_EQ(listTwo.rowCount(), 3);
}

TEST_P(SharedDatabase, ASaveOverAnotherClientsChangeIsRefusedKeepsTheStoredRowAndOffersTheTypingAgain)
{
    listTwo.setValue(QStringLiteral("NAME"), QStringLiteral("Bergkristall"));
    saveInOne("FORMEL", QStringLiteral("SiO2 (rein)"));

    try {
        listTwo.post();
        FAIL() << "the save must be refused";
    } catch (const DatabaseError &e) {
        EXPECT_EQ(e.kind(), DatabaseError::Kind::RowChanged);
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Der Datensatz wurde inzwischen an einem anderen Arbeitsplatz geändert")))
            << e.what();
    }
    EXPECT_EQ(stored("NAME").toString(), QStringLiteral("Quarz"));
    EXPECT_EQ(stored("FORMEL").toString(), QStringLiteral("SiO2 (rein)")) << "the other client's change stays";
    EXPECT_EQ(listTwo.state(), DataSet::State::Edit) << "the typing is still pending";
    EXPECT_EQ(listTwo.value(QStringLiteral("NAME")).toString(), QStringLiteral("Bergkristall"));
    EXPECT_EQ(listTwo.value(QStringLiteral("FORMEL")).toString(), QStringLiteral("SiO2 (rein)"));

    listTwo.post();
    two.commitRetaining();
    EXPECT_EQ(stored("NAME").toString(), QStringLiteral("Bergkristall"));
    EXPECT_EQ(stored("FORMEL").toString(), QStringLiteral("SiO2 (rein)"));

    listTwo.cancel();
    listTwo.setValue(QStringLiteral("DESCR"), QStringLiteral("Klar"));
    one.executeImmediate(QStringLiteral("delete from MINERAL where MINKEY = 1"));
    one.commitRetaining();
    EXPECT_EQ(kindOfFailure([&] { listTwo.post(); }), DatabaseError::Kind::RowDeleted);
    EXPECT_EQ(listTwo.state(), DataSet::State::Edit);
}

TEST_P(SharedDatabase, DeletingARowChangedElsewhereIsRefusedAndShowsTheStoredRow)
{
    saveInOne("NAME", QStringLiteral("Rauchquarz"));
    EXPECT_EQ(kindOfFailure([&] { listTwo.remove(); }), DatabaseError::Kind::RowChanged);
    EXPECT_EQ(stored("NAME").toString(), QStringLiteral("Rauchquarz")) << "nothing was deleted";
    EXPECT_EQ(listTwo.rowCount(), 2);
    EXPECT_EQ(listTwo.value(QStringLiteral("NAME")).toString(), QStringLiteral("Rauchquarz"));

    listTwo.remove();  // now the user deletes what they see
    two.commitRetaining();
    EXPECT_EQ(stored("NAME").toString(), QStringLiteral("<keine Zeile>"));
}

TEST_P(SharedDatabase, ARowHeldByAnotherClientEndsTheSaveAfterTheLockTimeoutWithTheEditPending)
{
    Statement hold(one, QStringLiteral("update MINERAL set FORMEL = 'SiO2' where MINKEY = 1"));
    hold.execute();  // not committed: the row stays locked

    listTwo.setValue(QStringLiteral("NAME"), QStringLiteral("Amethyst"));
    QElapsedTimer clock;
    clock.start();
    try {
        listTwo.post();
        FAIL() << "the save must not pass a held row";
    } catch (const DatabaseError &e) {
        EXPECT_EQ(e.kind(), DatabaseError::Kind::LockConflict) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("an einem anderen Arbeitsplatz bearbeitet"))) << e.what();
        EXPECT_FALSE(e.databaseText().isEmpty());
    }
    EXPECT_LT(clock.elapsed(), 8000);
    EXPECT_EQ(listTwo.state(), DataSet::State::Edit);

    one.close();  // the other client ends without saving
    listTwo.post();
    two.commitRetaining();
    Statement check(two, QStringLiteral("select NAME from MINERAL where MINKEY = 1"));
    check.execute();
    ASSERT_TRUE(check.fetch());
    EXPECT_EQ(check.value(0).toString(), QStringLiteral("Amethyst"));
}

TEST_P(SharedDatabase, SingleClientSavesAndDeletesAsBefore)
{
    saveInOne("NAME", QStringLiteral("Bergkristall"));
    saveInOne("NAME", QStringLiteral("Quarz"));
    listOne.setValue(QStringLiteral("DESCR"), QString());
    listOne.post();
    listOne.remove();
    one.commitRetaining();
    EXPECT_EQ(listOne.rowCount(), 1);
    EXPECT_EQ(stored("NAME").toString(), QStringLiteral("<keine Zeile>"));
}

// Failures of the connection itself, as the user meets them at start and while working.
class ServerFailures : public ::testing::Test {
protected:
    void SetUp() override
    {
        SKIP_WITHOUT_SERVER(server);
        params = server.params(server.file(QStringLiteral("test.fdb")));
        Connection::createDatabase(params);
    }

    static DatabaseError failureOf(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const DatabaseError &e) {
            return e;
        }
        return DatabaseError(DatabaseError::Kind::Other, QStringLiteral("kein Fehler"));
    }

    testsupport::FirebirdServer server;
    ConnectParams params;
};

TEST_F(ServerFailures, EachCommonFailureGetsItsGermanMessageWithTheDatabasesTextBelow)
{
    ConnectParams wrongPassword = params;
    wrongPassword.password = QStringLiteral("falsch");
    ConnectParams missing = server.params(server.file(QStringLiteral("fehlt.fdb")));
    ConnectParams folderAsDatabase = server.params(server.file(QString()));

    const struct {
        const char *what;
        ConnectParams params;
        DatabaseError::Kind kind;
        const char *german;
    } cases[] = {
        {"wrong password", wrongPassword, DatabaseError::Kind::WrongLogin, "Benutzername oder Passwort ist falsch"},
        {"missing file", missing, DatabaseError::Kind::DatabaseUnavailable, "nicht gefunden oder kann nicht gelesen werden"},
        {"folder", folderAsDatabase, DatabaseError::Kind::DatabaseUnavailable, "nicht gefunden oder kann nicht gelesen werden"},
    };
    for (const auto &c : cases) {
        Connection db;
        const DatabaseError e = failureOf([&] { db.open(c.params); });
        EXPECT_EQ(e.kind(), c.kind) << c.what << ": " << e.what();
        EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.german))) << c.what << ": " << e.what();
        EXPECT_TRUE(e.message().endsWith(e.databaseText())) << c.what;
        EXPECT_FALSE(e.databaseText().isEmpty()) << c.what;
    }
    Connection db;
    EXPECT_TRUE(failureOf([&] { db.open(wrongPassword); }).databaseText().contains(QStringLiteral("password")));
}

TEST_F(ServerFailures, AStoppedServerAndALostConnectionAreToldApartAndTheProgramCanEndCleanly)
{
    Connection working;
    working.open(params);
    server.stop();

    const DatabaseError lost = failureOf([&] {
        Statement q(working, QStringLiteral("select count(*) from rdb$relations"));
        q.execute();
    });
    EXPECT_EQ(lost.kind(), DatabaseError::Kind::ConnectionLost) << lost.what();
    EXPECT_TRUE(lost.message().contains(QStringLiteral("Verbindung zur Datenbank ist unterbrochen")));
    working.close();
    EXPECT_FALSE(working.isOpen());

    Connection late;
    const DatabaseError unreachable = failureOf([&] { late.open(params); });
    EXPECT_EQ(unreachable.kind(), DatabaseError::Kind::ServerUnreachable) << unreachable.what();
    EXPECT_TRUE(unreachable.message().contains(QStringLiteral("Datenbankserver ist nicht erreichbar")));
}
