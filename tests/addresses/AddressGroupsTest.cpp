#include "tests/addresses/AddressFixture.h"

#include <QPlainTextEdit>

namespace {

class AddressGroups : public AddressFixture {
protected:
    void SetUp() override
    {
        AddressFixture::SetUp();
        groups->ReloadList();
        groups->show();
    }
    int memberships(int group) { return count(QStringLiteral("select count(*) from ADRESSTYPLINK where ADRESSTYPID = %1").arg(group)); }
};

TEST_F(AddressGroups, TheFirstGroupGetsKey0AndEveryColumnIsWritten)
{
    EXPECT_FALSE(groups->txtCaption->isEnabled()) << "typing with no group listed does nothing";
    click(groups.get(), "cmdNew");
    type(groups.get(), "txtCAPTION", QStringLiteral("Strahler"));
    groups->memBemerkungen->setPlainText(QStringLiteral("Kristallsucher im Oberwallis"));
    click(groups.get(), "cmdSave");
    EXPECT_EQ(count("select count(*) from ADRESSTYP where ADRESSTYPID = 0 and CAPTION = 'Strahler' "
                    "and BEMERKUNGEN = 'Kristallsucher im Oberwallis'"),
              1);
    click(groups.get(), "cmdNew");
    type(groups.get(), "txtCAPTION", QStringLiteral("Strahler"));
    click(groups.get(), "cmdSave");
    EXPECT_EQ(count("select count(*) from ADRESSTYP where ADRESSTYPID = 1 and CAPTION = 'Strahler'"), 1)
        << "two groups may carry one name";
}

TEST_F(AddressGroups, AfterANewGroupIsCancelledRenamingKeepsKeyMembershipsAndTheOtherColumns)
{
    exec("insert into ADRESSTYP (ADRESSTYPID, CAPTION, EIGENSCHAFT_3, EIGENSCHAFT_3_TEXT, DEFAULTPAGE, PREISFAKTOR) "
         "values (4, 'Haendler', 1, 'Rabatt', 'start', 1.25)");
    exec("insert into ADRESSTYPLINK (ADRESSTYPLINKID, ADRESSNUMMER, ADRESSTYPID) values (0, 0, 4)");
    groups->ReloadList();
    click(groups.get(), "cmdNew");
    EXPECT_TRUE(groups->IsEditing());
    EXPECT_TRUE(groups->cmdEdit->isHidden());
    click(groups.get(), "cmdCancel");
    EXPECT_EQ(count("select count(*) from ADRESSTYP"), 1);

    click(groups.get(), "cmdEdit");
    EXPECT_TRUE(groups->IsEditing());
    type(groups.get(), "txtCAPTION", QStringLiteral("Mineralienhaendler"));
    click(groups.get(), "cmdSave");
    EXPECT_EQ(count("select count(*) from ADRESSTYP where ADRESSTYPID = 4 and CAPTION = 'Mineralienhaendler' and EIGENSCHAFT_3 = 1 "
                    "and EIGENSCHAFT_3_TEXT = 'Rabatt' and DEFAULTPAGE = 'start' and PREISFAKTOR = 1.25"),
              1);
    EXPECT_EQ(memberships(4), 1);
}

TEST_F(AddressGroups, DeletingAGroupDeletesItsMembershipsSoTheNextGroupInheritsNone)
{
    insertGroup(0, QStringLiteral("Börsen"));
    insertGroup(1, QStringLiteral("Museen"));
    exec("insert into ADRESSTYPLINK (ADRESSTYPLINKID, ADRESSNUMMER, ADRESSTYPID) values (0, 0, 1)");
    exec("insert into ADRESSTYPLINK (ADRESSTYPLINKID, ADRESSNUMMER, ADRESSTYPID) values (1, 0, 0)");
    groups->ReloadList();
    ASSERT_TRUE(groups->dataSet().locate(QStringLiteral("ADRESSTYPID"), 1));
    messages.answer(false);
    click(groups.get(), "cmdDelete");
    EXPECT_EQ(count("select count(*) from ADRESSTYP"), 2);
    messages.answer(true);
    click(groups.get(), "cmdDelete");
    EXPECT_EQ(messages.questions.last(), QStringLiteral("Wollen Sie die aktuelle Adressgruppe wirklich löschen?"));
    EXPECT_EQ(count("select count(*) from ADRESSTYP"), 1);
    EXPECT_EQ(memberships(1), 0);
    EXPECT_EQ(memberships(0), 1);

    click(groups.get(), "cmdNew");
    type(groups.get(), "txtCAPTION", QStringLiteral("Tauschpartner"));
    click(groups.get(), "cmdSave");
    EXPECT_EQ(count("select ADRESSTYPID from ADRESSTYP where CAPTION = 'Tauschpartner'"), 1);
    EXPECT_EQ(memberships(1), 0);

    exec("delete from ADRESSTYP");
    groups->ReloadList();
    messages.shown.clear();
    click(groups.get(), "cmdDelete");
    click(groups.get(), "cmdEdit");
    EXPECT_EQ(messages.shown, (QStringList{"kein Adresstyp vorhanden.", "kein Adresstyp vorhanden."}));
}

TEST_F(AddressGroups, ClosingWhileEditingAsksAndYesDiscardsTheChange)
{
    insertGroup(0, QStringLiteral("Börsen"));
    groups->ReloadList();
    type(groups.get(), "txtCAPTION", QStringLiteral("Mineralienboersen"));
    EXPECT_TRUE(groups->IsEditing());
    EXPECT_FALSE(groups->cxGrid1->isEnabled());
    messages.answer(false);
    EXPECT_FALSE(groups->close());
    EXPECT_TRUE(groups->IsEditing());
    messages.answer(true);
    EXPECT_TRUE(groups->close());
    EXPECT_FALSE(groups->IsEditing());
    EXPECT_EQ(scalar("select CAPTION from ADRESSTYP").toString(), QStringLiteral("Börsen"));
}

} // namespace
