#include "tests/platform/fb/FbTestDatabase.h"

#include "platform/fb/DataSet.h"
#include "platform/fb/Statement.h"
#include "platform/ui/DataBinding.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

class DataBindingTest : public FbTestDatabase {
protected:
    void SetUp() override
    {
        FbTestDatabase::SetUp();
        db.executeImmediate("create table FO (FO_KEY integer not null primary key, FO_FUNDORT varchar(40), "
                            "FO_HOEHE integer, EIGEN smallint, FO_KANTON varchar(8), FO_TEXT blob sub_type 1)");
        db.commitAndRestart();
        db.executeImmediate("insert into FO values (0, 'Lengenbach', 1670, 1, 'VS', 'Sulfosalze')");
        db.executeImmediate("insert into FO values (1, 'Gotthard', 2100, null, 'UR', null)");
        db.commitRetaining();
        places.setSelectSql("select * from FO order by FO_KEY");
        places.setUpdateTable("FO", "FO_KEY");
        QObject::connect(&places, &fb::DataSet::aboutToEdit, [this] { ++editModeEntered; });
        places.open();
        canton.addItem("Wallis", "VS");
        canton.addItem("Uri", "UR");
        binding.bind(&name, "FO_FUNDORT");
        binding.bind(&height, "FO_HOEHE");
        binding.bind(&own, "EIGEN");
        binding.bind(&canton, "FO_KANTON");
        binding.bind(&text, "FO_TEXT");
    }

    fb::DataSet places{db, "tFundort"};
    ui::DataBinding binding{places};
    QLineEdit name, height;
    QCheckBox own;
    QComboBox canton;
    QPlainTextEdit text;
    int editModeEntered = 0;
};

TEST_F(DataBindingTest, EditorsShowTheCurrentRow)
{
    EXPECT_EQ(name.text(), "Lengenbach");
    EXPECT_EQ(height.text(), "1670");
    EXPECT_TRUE(own.isChecked());
    EXPECT_EQ(canton.currentText(), "Wallis");
    EXPECT_EQ(text.toPlainText(), "Sulfosalze");
    places.next();
    EXPECT_EQ(name.text(), "Gotthard");
    EXPECT_FALSE(own.isChecked()) << "NULL shows unticked";
    EXPECT_EQ(canton.currentText(), "Uri");
    EXPECT_EQ(text.toPlainText(), "");
    EXPECT_EQ(editModeEntered, 0) << "showing a row is no edit";
}

TEST_F(DataBindingTest, TypingEntersEditStateThroughTheHook)
{
    QTest::keyClicks(&name, " (Binntal)");
    EXPECT_EQ(editModeEntered, 1);
    EXPECT_EQ(places.state(), fb::DataSet::State::Edit);
    QTest::keyClicks(&height, "0");
    own.click();
    canton.setCurrentIndex(1);
    emit canton.activated(1);
    text.moveCursor(QTextCursor::End);
    QTest::keyClicks(&text, "!");
    EXPECT_EQ(editModeEntered, 1);
    places.post();
    db.commitRetaining();

    fb::Statement q(db, "select FO_FUNDORT, FO_HOEHE, EIGEN, FO_KANTON, FO_TEXT from FO where FO_KEY = 0");
    q.execute();
    ASSERT_TRUE(q.fetch());
    EXPECT_EQ(q.value(0).toString(), "Lengenbach (Binntal)");
    EXPECT_EQ(q.value(1).toInt(), 16700);
    EXPECT_EQ(q.value(2).toInt(), 0);
    EXPECT_EQ(q.value(3).toString(), "UR");
    EXPECT_EQ(q.value(4).toString(), "Sulfosalze!");
}

TEST_F(DataBindingTest, CancelShowsTheStoredValuesAgain)
{
    QTest::keyClicks(&name, "xyz");
    places.cancel();
    EXPECT_EQ(name.text(), "Lengenbach");
    EXPECT_EQ(places.state(), fb::DataSet::State::Browse);
}
