#include "FbTestDatabase.h"

#include "platform/fb/DataSet.h"
#include "platform/fb/DataSetModel.h"
#include "platform/fb/Errors.h"
#include "platform/fb/Statement.h"

using namespace fb;

class FbDataSet : public FbTestDatabase {
protected:
    void SetUp() override
    {
        FbTestDatabase::SetUp();
        db.executeImmediate(QStringLiteral("create table MINERAL (MINKEY integer not null primary key, NAME varchar(20), "
                                           "DICHTE double precision, DESCR blob sub_type 1)"));
        db.commitAndRestart();
        Statement insert(db, QStringLiteral("insert into MINERAL values (:k, :n, :d, :t)"));
        const char *names[] = {"Quarz", "Calcit", "Fluorit"};
        for (int k = 0; k < 3; ++k) {
            insert.setParam(QStringLiteral("k"), k);
            insert.setParam(QStringLiteral("n"), QString::fromLatin1(names[k]));
            insert.setParam(QStringLiteral("d"), 2.65 + k * 0.05);
            insert.setParam(QStringLiteral("t"), QStringLiteral("Beschreibung %1").arg(k));
            insert.execute();
        }
        db.commitRetaining();
        minerals.setSelectSql(QStringLiteral("select * from MINERAL order by MINKEY"));
        minerals.setUpdateTable(QStringLiteral("MINERAL"), QStringLiteral("MINKEY"));
        QObject::connect(&minerals, &DataSet::aboutToEdit, [this] { ++hookCalls; });
    }

    QVariant stored(int key, const char *column)
    {
        Statement q(db, QStringLiteral("select %1 from MINERAL where MINKEY = :k").arg(QLatin1String(column)));
        q.setParam(QStringLiteral("k"), key);
        q.execute();
        return q.fetch() ? q.value(0) : QVariant(QStringLiteral("<no row>"));
    }

    DataSet minerals{db, QStringLiteral("tMin")};
    int hookCalls = 0;
};

TEST_F(FbDataSet, EditingEntersEditStateThroughTheHookAndPosts)
{
    minerals.open();
    minerals.setCurrentRow(1);
    minerals.setValue(QStringLiteral("NAME"), QStringLiteral("Kalkspat"));
    minerals.setValue(QStringLiteral("DICHTE"), QStringLiteral("2,71"));
    EXPECT_EQ(hookCalls, 1) << "the hook runs once per edit";
    EXPECT_EQ(minerals.state(), DataSet::State::Edit);
    EXPECT_EQ(stored(1, "NAME").toString(), QStringLiteral("Calcit")) << "nothing is written before the post";
    minerals.post();
    EXPECT_EQ(minerals.state(), DataSet::State::Browse);
    EXPECT_EQ(stored(1, "NAME").toString(), QStringLiteral("Kalkspat"));
    EXPECT_DOUBLE_EQ(stored(1, "DICHTE").toDouble(), 2.71);
    EXPECT_EQ(stored(1, "DESCR").toString(), QStringLiteral("Beschreibung 1")) << "an untouched blob keeps its text";
}

TEST_F(FbDataSet, EveryListenerOfTheEditHookHearsItAndInsertsHaveANoticeOfTheirOwn)
{
    int secondListener = 0;
    int inserts = 0;
    QObject::connect(&minerals, &DataSet::aboutToEdit, [&] { ++secondListener; });
    QObject::connect(&minerals, &DataSet::aboutToInsert, [&] { ++inserts; });
    minerals.open();
    minerals.setValue(QStringLiteral("NAME"), QStringLiteral("Kalkspat"));
    minerals.cancel();
    EXPECT_EQ(hookCalls, 1);
    EXPECT_EQ(secondListener, 1) << "a second listener does not replace the first";
    EXPECT_EQ(inserts, 0);

    minerals.append();
    minerals.cancel();
    minerals.insert();
    EXPECT_EQ(inserts, 2);
    EXPECT_EQ(hookCalls, 1) << "a new row is no edit of a browsed row";
    minerals.cancel();
}

TEST_F(FbDataSet, AListenerThatRefusesTheEditKeepsTheRowInBrowseState)
{
    QObject::connect(&minerals, &DataSet::aboutToEdit, [] { throw Error(QStringLiteral("gesperrt")); });
    minerals.open();
    EXPECT_THROW(minerals.setValue(QStringLiteral("NAME"), QStringLiteral("Kalkspat")), Error);
    EXPECT_EQ(minerals.state(), DataSet::State::Browse);
    EXPECT_EQ(minerals.value(QStringLiteral("NAME")).toString(), QStringLiteral("Quarz"));
}

TEST_F(FbDataSet, CancelRestoresTheRowAndInsertsVanish)
{
    minerals.open();
    minerals.setValue(QStringLiteral("NAME"), QStringLiteral("Falsch"));
    minerals.cancel();
    EXPECT_EQ(minerals.value(QStringLiteral("NAME")).toString(), QStringLiteral("Quarz"));

    minerals.insert();
    EXPECT_EQ(minerals.state(), DataSet::State::Insert);
    EXPECT_EQ(minerals.rowCount(), 4);
    minerals.cancel();
    EXPECT_EQ(minerals.rowCount(), 3);
    EXPECT_EQ(minerals.value(QStringLiteral("NAME")).toString(), QStringLiteral("Quarz"));
    EXPECT_EQ(stored(3, "NAME").toString(), QStringLiteral("<no row>"));
}

TEST_F(FbDataSet, InsertsAndDeletesRows)
{
    minerals.open();
    minerals.append();
    minerals.setValue(QStringLiteral("MINKEY"), 3);
    minerals.setValue(QStringLiteral("NAME"), QStringLiteral("Hämatit"));
    minerals.setValue(QStringLiteral("DESCR"), QStringLiteral("Eisenrose"));
    minerals.post();
    EXPECT_EQ(stored(3, "NAME").toString(), QStringLiteral("Hämatit"));
    EXPECT_EQ(minerals.currentRow(), 3);

    ASSERT_TRUE(minerals.locate(QStringLiteral("name"), QStringLiteral("calcit")));
    EXPECT_EQ(minerals.currentRow(), 1);
    minerals.remove();
    EXPECT_EQ(stored(1, "NAME").toString(), QStringLiteral("<no row>"));
    EXPECT_EQ(minerals.rowCount(), 3);
    EXPECT_EQ(minerals.value(QStringLiteral("NAME")).toString(), QStringLiteral("Fluorit"));
}

TEST_F(FbDataSet, EmptyTextIsStoredAsNull)
{
    minerals.open();
    minerals.setValue(QStringLiteral("NAME"), QString());
    minerals.setValue(QStringLiteral("DESCR"), QString());
    minerals.post();
    EXPECT_TRUE(stored(0, "NAME").isNull());
    EXPECT_FALSE(stored(0, "DESCR").isNull()) << "text blobs keep an empty text";
    EXPECT_TRUE(minerals.value(QStringLiteral("NAME")).isNull());
}

TEST_F(FbDataSet, ARefusedValueLeavesTheEditPending)
{
    minerals.open();
    minerals.setValue(QStringLiteral("NAME"), QStringLiteral("Bergkristall mit Rutilnadeln"));
    try {
        minerals.post();
        FAIL();
    } catch (const ValueError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("NAME: "))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("zu lang"))) << e.what();
    }
    EXPECT_EQ(minerals.state(), DataSet::State::Edit);
    EXPECT_EQ(minerals.value(QStringLiteral("NAME")).toString(), QStringLiteral("Bergkristall mit Rutilnadeln"));
    minerals.setValue(QStringLiteral("DICHTE"), QStringLiteral("schwer"));
    minerals.setValue(QStringLiteral("NAME"), QStringLiteral("Bergkristall"));
    EXPECT_THROW(minerals.post(), ValueError);
    EXPECT_EQ(stored(0, "NAME").toString(), QStringLiteral("Quarz"));
    minerals.setValue(QStringLiteral("DICHTE"), 2.65);
    minerals.post();
    EXPECT_EQ(stored(0, "NAME").toString(), QStringLiteral("Bergkristall"));
}

TEST_F(FbDataSet, ReadOnlyDataSetsRefuseEditing)
{
    DataSet list(db, QStringLiteral("qry"));
    list.setSelectSql(QStringLiteral("select * from MINERAL where MINKEY > :k"));
    list.setParam(QStringLiteral("k"), 0);
    list.open();
    EXPECT_EQ(list.rowCount(), 2);
    EXPECT_THROW(list.setValue(QStringLiteral("NAME"), QStringLiteral("x")), Error);
    list.setParam(QStringLiteral("k"), 5);
    list.reopen();
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(list.currentRow(), -1);
    EXPECT_TRUE(list.value(QStringLiteral("NAME")).isNull());
}

TEST_F(FbDataSet, LargeListsOpenWithTheFirstRowsOnlyAndTheModelFetchesOnDemand)
{
    db.executeImmediate(QStringLiteral(
        "execute block as declare i integer = 3; begin while (i < 50000) do begin "
        "insert into MINERAL (MINKEY, NAME) values (:i, 'M' || :i); i = i + 1; end end"));
    db.commitRetaining();
    minerals.open();
    EXPECT_LE(minerals.rowCount(), 100);
    EXPECT_FALSE(minerals.allFetched());

    DataSetModel model(minerals, {{QStringLiteral("NAME"), QStringLiteral("Name")}, {QStringLiteral("DESCR"), QStringLiteral("Text")}});
    EXPECT_EQ(model.rowCount(), minerals.rowCount());
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
    EXPECT_EQ(model.data(model.index(2, 0)).toString(), QStringLiteral("Fluorit"));
    ASSERT_TRUE(model.canFetchMore({}));
    const int before = model.rowCount();
    model.fetchMore({});
    EXPECT_GT(model.rowCount(), before);

    minerals.setCurrentRow(40000);
    EXPECT_EQ(minerals.value(QStringLiteral("NAME")).toString(), QStringLiteral("M40000"));
    EXPECT_EQ(model.rowCount(), minerals.rowCount()) << "the model follows rows the dataset fetched itself";
    minerals.last();
    EXPECT_TRUE(minerals.allFetched());
    EXPECT_EQ(minerals.rowCount(), 50000);
}

TEST_F(FbDataSet, AKeyOfTwoColumnsFindsOnlyItsOwnRowWhenDeletingAndUpdating)
{
    db.executeImmediate(QStringLiteral("create table MARKS (NR integer not null, OWNER varchar(20) not null, NOTE varchar(20), "
                                       "primary key (NR, OWNER))"));
    db.commitAndRestart();
    db.executeImmediate(QStringLiteral("insert into MARKS values (1, 'anna', 'a')"));
    db.executeImmediate(QStringLiteral("insert into MARKS values (1, 'beat', 'b')"));
    db.commitRetaining();
    DataSet marks(db, QStringLiteral("marks"));
    marks.setSelectSql(QStringLiteral("select * from MARKS where OWNER = :OWNER"));
    marks.setParam(QStringLiteral("OWNER"), QStringLiteral("beat"));
    marks.setUpdateTable(QStringLiteral("MARKS"), QStringList{QStringLiteral("NR"), QStringLiteral("OWNER")});
    marks.open();
    ASSERT_EQ(marks.rowCount(), 1);
    marks.setValue(QStringLiteral("NOTE"), QStringLiteral("neu"));
    marks.post();
    marks.remove();
    const auto rows = [this](const char *where) {
        Statement q(db, QStringLiteral("select count(*) from MARKS where ") + QLatin1String(where));
        q.execute();
        return q.fetch() ? q.value(0).toInt() : -1;
    };
    EXPECT_EQ(rows("OWNER = 'beat'"), 0);
    EXPECT_EQ(rows("OWNER = 'anna' and NOTE = 'a'"), 1) << "the other owner's row with the same number stays as it was";
}
