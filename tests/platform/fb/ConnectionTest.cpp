#include "FbTestDatabase.h"

#include "platform/fb/Errors.h"
#include "platform/fb/Statement.h"

#include <QFile>
#include <QTcpServer>

using namespace fb;

using FbConnection = FbTestDatabase;

TEST_F(FbConnection, CommitRetainingIsSeenByASecondAttachmentAndKeepsCursorsOpen)
{
    db.executeImmediate(QStringLiteral("create table T (ID integer)"));
    db.commitAndRestart();
    Statement insert(db, QStringLiteral("insert into T (ID) values (:id)"));
    for (int i = 0; i < 3; ++i) {
        insert.setParam(QStringLiteral("id"), i);
        insert.execute();
    }
    db.commitRetaining();

    Statement cursor(db, QStringLiteral("select ID from T order by ID"));
    cursor.execute();
    ASSERT_TRUE(cursor.fetch());
    db.commitRetaining();
    ASSERT_TRUE(cursor.fetch()) << "commit retaining must keep the cursor open";
    EXPECT_EQ(cursor.value(0).toInt(), 1);

    Connection other;
    other.open(params);
    Statement count(other, QStringLiteral("select count(*) from T"));
    count.execute();
    ASSERT_TRUE(count.fetch());
    EXPECT_EQ(count.value(0).toInt(), 3);
}

TEST_F(FbConnection, UncommittedRowsAreNotSeenElsewhere)
{
    db.executeImmediate(QStringLiteral("create table T (ID integer)"));
    db.commitAndRestart();
    db.executeImmediate(QStringLiteral("insert into T values (1)"));
    Connection other;
    other.open(params);
    Statement count(other, QStringLiteral("select count(*) from T"));
    count.execute();
    ASSERT_TRUE(count.fetch());
    EXPECT_EQ(count.value(0).toInt(), 0);
}

TEST_F(FbConnection, ReconnectKeepsStatementsUsable)
{
    Statement q(db, QStringLiteral("select 1 from rdb$database"));
    q.execute();
    db.reconnect();
    EXPECT_FALSE(q.isPrepared());
    q.execute();
    ASSERT_TRUE(q.fetch());
    EXPECT_EQ(q.value(0).toInt(), 1);
}

TEST_F(FbConnection, ReadsTablesAndColumnsFromTheSystemTables)
{
    db.executeImmediate(QStringLiteral("create domain D_TEXT50 as varchar(50)"));
    db.commitAndRestart();
    db.executeImmediate(QStringLiteral("create table TAB (ID integer not null, NAME D_TEXT50, PRICE numeric(9,3))"));
    db.commitAndRestart();
    EXPECT_EQ(db.tableNames(), QStringList{QStringLiteral("TAB")});
    EXPECT_TRUE(db.tableExists(QStringLiteral("tab")));
    EXPECT_FALSE(db.tableExists(QStringLiteral("T_GLOBAL")));
    const auto columns = db.tableColumns(QStringLiteral("TAB"));
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_EQ(columns[0].name, QStringLiteral("ID"));
    EXPECT_TRUE(columns[0].notNull);
    EXPECT_EQ(columns[1].domain, QStringLiteral("D_TEXT50"));
    EXPECT_EQ(columns[1].length, 50);
    EXPECT_EQ(columns[2].scale, -3);
}

TEST(FbConnectionFailure, RefusesWhatIsNoDatabaseAndCreatesNothing)
{
    testsupport::TempFolder folder;
    folder.write(QStringLiteral("text.fdb"), QByteArray("this is not a database\n").repeated(500));
    const QString missing = folder.file(QStringLiteral("missing.fdb"));

    // A port on which nobody listens stands for a server that does not answer.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 closedPort = probe.serverPort();
    probe.close();

    const QString cases[] = {
        missing,
        folder.file(QStringLiteral("text.fdb")),
        folder.path(),
        QStringLiteral("127.0.0.1/%1:%2").arg(closedPort).arg(missing),
    };
    for (const QString &name : cases) {
        Connection db;
        ConnectParams params;
        params.database = name;
        EXPECT_THROW(db.open(params), DatabaseError) << name.toStdString();
        EXPECT_FALSE(db.isOpen());
    }
    EXPECT_FALSE(QFile::exists(missing)) << "attaching must never create a database";
    EXPECT_EQ(testsupport::readFile(folder.file(QStringLiteral("text.fdb"))),
              QByteArray("this is not a database\n").repeated(500));
}

TEST(FbConnectionFailure, AnEmptyNameIsAClearError)
{
    Connection db;
    ConnectParams params;
    params.database = QStringLiteral("  ");
    try {
        db.open(params);
        FAIL();
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("keine Datenbank")));
    }
}

TEST_F(FbConnection, DatabaseErrorsCarryTextAndCodes)
{
    try {
        Statement q(db, QStringLiteral("select * from NO_SUCH_TABLE"));
        q.execute();
        FAIL();
    } catch (const DatabaseError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("NO_SUCH_TABLE"))) << e.what();
        EXPECT_FALSE(e.gdsCodes().empty());
        EXPECT_EQ(e.sqlCode(), -204);
    }
}
