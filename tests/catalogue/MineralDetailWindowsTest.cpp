/*
 * Tests the optics and solubility windows opened from the minerals window for the current mineral:
 * their layout, the row made on first opening, rounding and checking of typed numbers, choice
 * boxes, cancel and close handling, glossary links and skin colours. SetUp builds both windows,
 * stores mineral 7 (Calcit) and shows all minerals, so mineral 7 is the current row when a test
 * opens a window through a button. Tests either open a window modally with modalFrom, which closes
 * it again from a zero-delay timer, or call OpenForMineral directly and drive its editors; stored
 * values are then checked with SQL.
 */
#include "catalogue/Loeslichkeit.h"
#include "catalogue/MineralPropertyData.h"
#include "catalogue/Optik.h"
#include "parts/WindowParts.h"
#include "platform/fb/Errors.h"
#include "platform/fb/SqlScript.h"
#include "resources/DemoData.h"
#include "tests/catalogue/CatalogueFixture.h"
#include "tests/catalogue/StoredReports.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QTimer>

// With the environment variable STUFARIUM_SCREENSHOTS set to a folder, the windows showing demo
// values are also saved there as pictures, to be looked at.

namespace {

class MineralDetailFixture : public CatalogueFixture {
protected:
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        optics = std::make_unique<TfrmOptik>();
        solubility = std::make_unique<TfrmLoeslichkeit>();
        insertMineral(7, QStringLiteral("Calcit"));
        minerals->ShowWithSelect(MineralData::all());
    }
    // Clicks a button of the minerals window and sees which window opens modally, closing it again.
    QWidget *modalFrom(const char *button)
    {
        // Captured by reference; the timer fires inside the modal loop the click starts, or at the
        // processEvents below if nothing opened, so shown is set before it is returned.
        QWidget *shown = nullptr;
        QTimer::singleShot(0, minerals.get(), [&] {
            shown = QApplication::activeModalWidget();
            if (shown)
                shown->close();
        });
        click(minerals.get(), button);
        // When nothing opened, the timer still waits: let it run here.
        QCoreApplication::processEvents();
        return shown;
    }
    // Sets the index and then emits activated, since setCurrentIndex alone does not emit
    // activated; a text not in the box fails the test and returns at once.
    static void choose(QWidget *window, const char *name, const QString &text)
    {
        auto *box = child<QComboBox>(window, name);
        const int index = box->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        box->setCurrentIndex(index);
        emit box->activated(index);
    }

    static void saveScreenshot(QWidget *window, const QString &name)
    {
        const QString folderName = qEnvironmentVariable("STUFARIUM_SCREENSHOTS");
        if (folderName.isEmpty())
            return;
        // Shown and painted only to be grabbed, then hidden again so the test goes on with the
        // window as it was.
        window->show();
        QCoreApplication::processEvents();
        window->grab().save(folderName + QLatin1Char('/') + name + QStringLiteral(".png"));
        window->hide();
    }
    static void clear(QWidget *window, const char *name)
    {
        // Empties the editor with select-all and a Delete key press, the way a user would.
        auto *editor = child<QLineEdit>(window, name);
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Delete);
    }

    std::unique_ptr<TfrmOptik> optics;
    std::unique_ptr<TfrmLoeslichkeit> solubility;
};

using OpticsWindow = MineralDetailFixture;
using SolubilityWindow = MineralDetailFixture;

TEST_F(OpticsWindow, LabelsAndEditorsInTheirOrder)
{
    const QStringList expected = {"Transparenz:", "Optische Achsen:", "Optischer Charakter:", "Doppelbrechung:",
                                  "Doppelbrechung 2:", "Lichtbrechung 1 max:", "Lichtbrechung 1 min:",
                                  "Lichtbrechung 2 max:", "Lichtbrechung 2 min:", "Lichtbrechung 3 max:",
                                  "Lichtbrechung 3 min:", "Reflexionsvermögen:", "2V Winkel errechnet:",
                                  "2V Winkel errechnet 2:", "2V Winkel max:", "2V Winkel min:", "Fluoreszenz:",
                                  "Fluoreszenz 2:"};
    const QStringList columns = {"TRANSPARENZ", "OPTISCHE_ACHSEN", "OPTISCHER_CHARAKTER", "DOPPELBRECHUNG",
                                 "DOPPELBRECHUNG2", "LICHTBRECHUNG1_MAX", "LICHTBRECHUNG1_MIN", "LICHTBRECHUNG2_MAX",
                                 "LICHTBRECHUNG2_MIN", "LICHTBRECHUNG3_MAX", "LICHTBRECHUNG3_MIN", "REFLEXIONSVERMOEGEN",
                                 "WINKEL_2V_ERRECHNET", "WINKEL_2V_ERRECHNET2", "WINKEL_2V_MAX", "WINKEL_2V_MIN",
                                 "FLUORESZENZ", "FLUORESZENZ2"};
    // The first item of the editor panel's layout is a grid with the label of row r in column 1
    // and its editor in column 2; each editor's object name ends with its column.
    auto *grid = qobject_cast<QGridLayout *>(optics->pnlEditors->layout()->itemAt(0)->layout());
    ASSERT_NE(grid, nullptr);
    for (int r = 0; r < expected.size(); ++r) {
        SCOPED_TRACE(expected[r].toStdString());
        auto *label = qobject_cast<QLabel *>(grid->itemAtPosition(r, 1)->widget());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), expected[r]);
        QWidget *editor = grid->itemAtPosition(r, 2)->widget();
        EXPECT_TRUE(editor->objectName().endsWith(columns[r])) << editor->objectName().toStdString();
    }
    EXPECT_EQ(optics->windowTitle(), QStringLiteral("Optik"));
    // This cursor marks the glossary link tested further down.
    EXPECT_EQ(optics->txtDoppelbrechung->cursor().shape(), Qt::WhatsThisCursor);
    EXPECT_TRUE(optics->btnEnd->isVisibleTo(optics.get()));
    EXPECT_EQ(optics->btnEnd->parentWidget(), optics->pnlBottom);
    EXPECT_EQ(optics->cmdSave->parentWidget(), optics->pnlEditors);
}

TEST_F(OpticsWindow, RowIsMadeOnFirstOpeningAndNotAgain)
{
    EXPECT_EQ(count("select count(*) from T_OPTIK_MIN"), 0);
    EXPECT_EQ(modalFrom("cmdOptik"), optics.get());
    // The first opening inserts a T_OPTIK_MIN row for mineral 7 with empty values, without
    // entering edit mode.
    EXPECT_EQ(count("select count(*) from T_OPTIK_MIN where MINKEY = 7 and TRANSPARENZ is null"), 1);
    EXPECT_EQ(optics->row().rowCount(), 1);
    EXPECT_FALSE(optics->IsEditing());
    EXPECT_EQ(modalFrom("cmdOptik"), optics.get());
    // A second opening finds the row and adds none; the solubility window then makes its own row
    // the same way.
    EXPECT_EQ(count("select count(*) from T_OPTIK_MIN"), 1);
    EXPECT_EQ(count("select count(*) from T_LOESLICHKEIT_MIN"), 0);
    EXPECT_EQ(modalFrom("cmdLoes"), solubility.get());
    EXPECT_EQ(count("select count(*) from T_LOESLICHKEIT_MIN where MINKEY = 7"), 1);
}

TEST_F(OpticsWindow, DemoValuesShowAsStoredWithThreeDecimals)
{
    // Committed so that the windows read the demo rows.
    fb::runSqlScript(data.MinDB, resources::demoData(QStringLiteral("optics.sql")));
    data.Commit();
    // Colours set before ApplySkin, so the saved screenshots show them.
    engine.BackgroundColor = 0x00F0E8E0;
    engine.BorderColor = 0x00804000;
    optics->ApplySkin();
    solubility->ApplySkin();
    optics->OpenForMineral(7);
    EXPECT_EQ(child<QLineEdit>(optics.get(), "txtLICHTBRECHUNG1_MIN")->text(), QStringLiteral("1.658"));
    EXPECT_EQ(child<QLineEdit>(optics.get(), "txtDOPPELBRECHUNG")->text(), QStringLiteral("0.172"));
    EXPECT_EQ(child<QLineEdit>(optics.get(), "txtWINKEL_2V_MAX")->text(), QString());
    EXPECT_EQ(child<QComboBox>(optics.get(), "comFLUORESZENZ")->currentText(), QStringLiteral("ja"));
    EXPECT_EQ(count("select count(*) from T_OPTIK_MIN"), 1) << "only the minerals of the demo names";
    saveScreenshot(optics.get(), QStringLiteral("optik-calcit"));
    solubility->OpenForMineral(7);
    EXPECT_EQ(child<QComboBox>(solubility.get(), "comSALZSAEURE1")->currentText(), QStringLiteral("ja"));
    EXPECT_EQ(child<QComboBox>(solubility.get(), "comWASSERLOESLICH1")->currentText(), QStringLiteral("nein"));
    saveScreenshot(solubility.get(), QStringLiteral("loeslichkeit-calcit"));
}

TEST_F(OpticsWindow, NoCurrentMineralOpensNothing)
{
    // The selection matches no mineral, so neither button opens a window or makes a row.
    minerals->ShowWithSelect(Selection(QStringLiteral("select * from THAUPTMINERAL where MINKEY = -5")));
    EXPECT_EQ(modalFrom("cmdOptik"), nullptr);
    EXPECT_EQ(modalFrom("cmdLoes"), nullptr);
    EXPECT_EQ(count("select count(*) from T_OPTIK_MIN"), 0);
    EXPECT_EQ(count("select count(*) from T_LOESLICHKEIT_MIN"), 0);
}

TEST_F(OpticsWindow, TypedNumbersAreStoredRoundedToThreePlaces)
{
    optics->OpenForMineral(7);
    // Typing alone starts editing and shows cmdSave.
    type(optics.get(), "txtDOPPELBRECHUNG", QStringLiteral("1.2345"));
    EXPECT_TRUE(optics->IsEditing());
    EXPECT_FALSE(optics->cmdSave->isHidden());
    type(optics.get(), "txtLICHTBRECHUNG1_MAX", QStringLiteral("1,6585"));
    type(optics.get(), "txtWINKEL_2V_MIN", QStringLiteral("-0.0005"));
    type(optics.get(), "txtTRANSPARENZ", QStringLiteral("durchsichtig"));
    click(optics.get(), "cmdSave");
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
    EXPECT_FALSE(optics->IsEditing());
    // Cast to text to read the stored value as the database holds it: 1.2345 becomes 1.235, the
    // comma in 1,6585 is taken as decimal point giving 1.659, and -0.0005 becomes -0.001.
    EXPECT_EQ(scalar("select cast(DOPPELBRECHUNG as varchar(20)) from T_OPTIK_MIN").toString(), QStringLiteral("1.235"));
    EXPECT_EQ(scalar("select cast(LICHTBRECHUNG1_MAX as varchar(20)) from T_OPTIK_MIN").toString(), QStringLiteral("1.659"));
    EXPECT_EQ(scalar("select cast(WINKEL_2V_MIN as varchar(20)) from T_OPTIK_MIN").toString(), QStringLiteral("-0.001"));
    EXPECT_EQ(scalar("select TRANSPARENZ from T_OPTIK_MIN").toString(), QStringLiteral("durchsichtig"));

    optics->OpenForMineral(7);
    EXPECT_EQ(child<QLineEdit>(optics.get(), "txtDOPPELBRECHUNG")->text(), QStringLiteral("1.235"));
    // An empty editor stays empty rather than showing 0.000.
    EXPECT_EQ(child<QLineEdit>(optics.get(), "txtLICHTBRECHUNG2_MAX")->text(), QString()) << "no value";
}

TEST_F(OpticsWindow, FixedDecimalRoundsTheDigitsTyped)
{
    // Rounding works on the typed digits, half away from zero: 9.9995 carries to 10.000, -0.0004
    // gives 0.000 without a sign, blanks around the number and leading zeros go, and a bare
    // leading or trailing point is allowed.
    const std::pair<const char *, const char *> cases[] = {
        {"1.2345", "1.235"}, {"1.2344999", "1.234"}, {"0,0005", "0.001"}, {"-2.5555", "-2.556"},  {"  3 ", "3.000"},
        {".5", "0.500"},     {"7.", "7.000"},        {"9.9995", "10.000"}, {"-0.0004", "0.000"}, {"999999999999.999", "999999999999.999"},
        {"000012.1", "12.100"},
    };
    for (const auto &[typed, stored] : cases)
        EXPECT_EQ(MineralPropertyData::fixedDecimal(QString::fromLatin1(typed)).toString(), QString::fromLatin1(stored)) << typed;
    // Blanks only give null, not zero.
    EXPECT_TRUE(MineralPropertyData::fixedDecimal(QStringLiteral("  ")).isNull());
    // Letters, a second point, a lone sign or point, and anything past twelve whole digits, also
    // when rounding carries into a thirteenth, are refused with fb::ValueError.
    for (const char *bad : {"abc", "1.2.3", "1x5", "-", ".", "999999999999.9995", "1000000000000"})
        EXPECT_THROW(MineralPropertyData::fixedDecimal(QString::fromLatin1(bad)), fb::ValueError) << bad;
}

// Both letters and a 13-digit number give a message starting with the label; the typed text stays
// in the editor and the column stays null, and a valid value afterwards saves without a new
// message.
TEST_F(OpticsWindow, LettersOrTooLargeNumbersAreRefusedNamingTheLabelAndTheEditStays)
{
    optics->OpenForMineral(7);
    type(optics.get(), "txtDOPPELBRECHUNG", QStringLiteral("0,17x"));
    click(optics.get(), "cmdSave");
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].startsWith(QStringLiteral("Doppelbrechung: "))) << messages.shown[0].toStdString();
    EXPECT_TRUE(optics->IsEditing());
    EXPECT_EQ(child<QLineEdit>(optics.get(), "txtDOPPELBRECHUNG")->text(), QStringLiteral("0,17x")) << "the edit is pending";
    EXPECT_TRUE(scalar("select DOPPELBRECHUNG from T_OPTIK_MIN").isNull());

    type(optics.get(), "txtDOPPELBRECHUNG", QStringLiteral("1234567890123"));
    click(optics.get(), "cmdSave");
    ASSERT_EQ(messages.shown.size(), 2);
    EXPECT_TRUE(messages.shown[1].startsWith(QStringLiteral("Doppelbrechung: Die Zahl"))) << messages.shown[1].toStdString();
    EXPECT_TRUE(scalar("select DOPPELBRECHUNG from T_OPTIK_MIN").isNull());

    type(optics.get(), "txtDOPPELBRECHUNG", QStringLiteral("0,172"));
    click(optics.get(), "cmdSave");
    EXPECT_EQ(messages.shown.size(), 2);
    EXPECT_EQ(scalar("select cast(DOPPELBRECHUNG as varchar(20)) from T_OPTIK_MIN").toString(), QStringLiteral("0.172"));
}

TEST_F(OpticsWindow, CancelRestoresAndTheCloseQuestionGuardsAPendingChange)
{
    exec("insert into T_OPTIK_MIN (MINKEY, OPTISCHE_ACHSEN) values (7, 'einachsig')");
    optics->OpenForMineral(7);
    optics->show();
    type(optics.get(), "txtOPTISCHE_ACHSEN", QStringLiteral("zweiachsig"));
    // Cancel puts the stored value back into the editor.
    click(optics.get(), "cmdCancel");
    EXPECT_FALSE(optics->IsEditing());
    EXPECT_EQ(child<QLineEdit>(optics.get(), "txtOPTISCHE_ACHSEN")->text(), QStringLiteral("einachsig"));

    type(optics.get(), "txtOPTISCHE_ACHSEN", QStringLiteral("zweiachsig"));
    messages.answer(false);
    click(optics.get(), "btnEnd");
    // A pending change makes btnEnd ask engine.CloseQuestion; the reply No keeps the window open
    // and editing.
    EXPECT_EQ(messages.questions, QStringList{engine.CloseQuestion});
    EXPECT_TRUE(optics->isVisible()) << "Nein keeps the window open";
    EXPECT_TRUE(optics->IsEditing());
    messages.answer(true);
    // With the reply Yes, reject closes the window and drops the change, so the table keeps
    // einachsig.
    optics->reject(); // Escape and the close box come here too
    EXPECT_FALSE(optics->isVisible());
    EXPECT_FALSE(optics->IsEditing());
    EXPECT_EQ(scalar("select OPTISCHE_ACHSEN from T_OPTIK_MIN").toString(), QStringLiteral("einachsig"));

    optics->OpenForMineral(7);
    optics->show();
    click(optics.get(), "btnEnd");
    EXPECT_FALSE(optics->isVisible()) << "no question without a change";
    EXPECT_EQ(messages.questions.size(), 2);
}

TEST_F(OpticsWindow, EmptyChoiceStoresNullAndAnOlderValueIsKept)
{
    // A stored value that is not among the box's items shows as an extra item and is kept while
    // other fields are saved.
    exec("insert into T_OPTIK_MIN (MINKEY, FLUORESZENZ, FLUORESZENZ2) values (7, 'teilweise', 'gelb')");
    optics->OpenForMineral(7);
    auto *fluorescence = child<QComboBox>(optics.get(), "comFLUORESZENZ");
    EXPECT_EQ(fluorescence->currentText(), QStringLiteral("teilweise"));
    type(optics.get(), "txtFLUORESZENZ2", QStringLiteral("gelbgruen"));
    click(optics.get(), "cmdSave");
    EXPECT_EQ(scalar("select FLUORESZENZ from T_OPTIK_MIN").toString(), QStringLiteral("teilweise"));

    choose(optics.get(), "comFLUORESZENZ", QStringLiteral("ja"));
    EXPECT_TRUE(optics->IsEditing());
    click(optics.get(), "cmdSave");
    EXPECT_EQ(scalar("select FLUORESZENZ from T_OPTIK_MIN").toString(), QStringLiteral("ja"));
    EXPECT_EQ(fluorescence->count(), 3) << "the older value is gone once another is stored";

    // The empty item stores null, and so does the cleared line editor.
    choose(optics.get(), "comFLUORESZENZ", QString());
    clear(optics.get(), "txtFLUORESZENZ2");
    click(optics.get(), "cmdSave");
    EXPECT_TRUE(scalar("select FLUORESZENZ from T_OPTIK_MIN").isNull());
    EXPECT_TRUE(scalar("select FLUORESZENZ2 from T_OPTIK_MIN").isNull());
}

TEST_F(OpticsWindow, GlossaryLinksLookUpTheirTerm)
{
    // Glossary clicks look up their term in T_GLOSSAR and preview this report only when an entry
    // is found.
    storeLineReport(data, 1, QStringLiteral("Glossar Suche"), QStringLiteral("select CAPTION as TEXT from T_GLOSSAR"));
    data.tBericht.close();
    int previews = 0;
    // Counts previews instead of showing them.
    engine.ShowPreview = [&](const report::PreparedReport &) { ++previews; };
    optics->OpenForMineral(7);

    // Without an entry nothing is shown.
    QTest::mouseClick(optics->txtDoppelbrechung, Qt::LeftButton);
    EXPECT_EQ(previews, 0);
    EXPECT_FALSE(optics->IsEditing()) << "a click alone changes nothing";
    EXPECT_EQ(data.qryGlossar.rowCount(), 0);

    exec("insert into T_GLOSSAR (ID, CAPTION) values (1, 'Doppelbrechung')");
    exec("insert into T_GLOSSAR (ID, CAPTION) values (2, 'Transparenz')");
    QTest::mouseClick(optics->txtDoppelbrechung, Qt::LeftButton);
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(data.qryGlossar.value(QStringLiteral("CAPTION")).toString(), QStringLiteral("Doppelbrechung"));
    optics->imgDoppelbrechung->clicked();
    EXPECT_EQ(previews, 2);
    // The label and the picture beside Transparenz look up the same term.
    for (parts::ClickLabel *link : {optics->Label1, optics->imgTransparenz}) {
        link->clicked();
        EXPECT_EQ(data.qryGlossar.value(QStringLiteral("CAPTION")).toString(), QStringLiteral("Transparenz"));
    }
    EXPECT_EQ(previews, 4);
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
}

TEST_F(OpticsWindow, SkinColoursTheButtonsAndPanelButNotTheStrips)
{
    // Colours are read as 0x00BBGGRR, so 0x000000FF is red; the solubility window's top and bottom
    // strips take that colour and the optics window's top strip does not, while both editor panels
    // take the background.
    engine.BackgroundColor = 0x00E0E0E0;
    engine.BorderColor = 0x000000FF;
    optics->ApplySkin();
    solubility->ApplySkin();
    EXPECT_EQ(optics->pnlEditors->palette().color(QPalette::Window), QColor(0xE0, 0xE0, 0xE0));
    EXPECT_NE(optics->pnlTop->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(solubility->pnlTop->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(solubility->pnlBottom->palette().color(QPalette::Window), QColor(255, 0, 0));
    EXPECT_EQ(solubility->pnlEditors->palette().color(QPalette::Window), QColor(0xE0, 0xE0, 0xE0));
}

TEST_F(SolubilityWindow, NineteenChoicesInTwoColumns)
{
    // Nineteen boxes: rows 0 to 9 in the first column pair and rows 0 to 8 in the second, each
    // with the items empty, ja and nein.
    auto *grid = qobject_cast<QGridLayout *>(solubility->pnlEditors->layout()->itemAt(0)->layout());
    ASSERT_NE(grid, nullptr);
    const auto labelAt = [grid](int r, int c) {
        QLayoutItem *item = grid->itemAtPosition(r, c);
        // An empty grid cell, such as row 9 of the second column, gives an empty text.
        return item ? qobject_cast<QLabel *>(item->widget())->text() : QString();
    };
    EXPECT_EQ(labelAt(0, 0), QStringLiteral("Absorption:"));
    EXPECT_EQ(labelAt(9, 0), QStringLiteral("Oxalsäure:"));
    EXPECT_EQ(labelAt(0, 2), QStringLiteral("Phosphorsäure:"));
    EXPECT_EQ(labelAt(8, 2), QStringLiteral("Wasserlöslich:"));
    EXPECT_TRUE(labelAt(9, 2).isEmpty());
    EXPECT_EQ(solubility->findChildren<QComboBox *>().size(), 19);
    for (QComboBox *box : solubility->findChildren<QComboBox *>()) {
        ASSERT_EQ(box->count(), 3) << box->objectName().toStdString();
        EXPECT_EQ(box->itemText(0), QString());
        EXPECT_EQ(box->itemText(1), QStringLiteral("ja"));
        EXPECT_EQ(box->itemText(2), QStringLiteral("nein"));
    }
    EXPECT_EQ(solubility->windowTitle(), QStringLiteral("Löslichkeit"));
}

TEST_F(SolubilityWindow, ChoicesAreStoredAndTheEmptyOneAsNull)
{
    // A stored value not among the items shows in its box and survives saving the other choices.
    exec("insert into T_LOESLICHKEIT_MIN (MINKEY, WAERME1) values (7, 'langsam')");
    solubility->OpenForMineral(7);
    EXPECT_EQ(child<QComboBox>(solubility.get(), "comWAERME1")->currentText(), QStringLiteral("langsam"));
    choose(solubility.get(), "comSALZSAEURE1", QStringLiteral("ja"));
    EXPECT_TRUE(solubility->IsEditing());
    choose(solubility.get(), "comWASSERLOESLICH1", QStringLiteral("nein"));
    click(solubility.get(), "cmdSave");
    EXPECT_FALSE(solubility->IsEditing());
    // One query joins the three values; a null in any of them would make the whole result null.
    EXPECT_EQ(scalar("select SALZSAEURE1 || '/' || WASSERLOESLICH1 || '/' || WAERME1 from T_LOESLICHKEIT_MIN").toString(),
              QStringLiteral("ja/nein/langsam"));
    choose(solubility.get(), "comSALZSAEURE1", QString());
    // Cancel restores the stored ja before the empty choice is saved as null.
    click(solubility.get(), "cmdCancel");
    EXPECT_EQ(child<QComboBox>(solubility.get(), "comSALZSAEURE1")->currentText(), QStringLiteral("ja"));
    choose(solubility.get(), "comSALZSAEURE1", QString());
    click(solubility.get(), "cmdSave");
    EXPECT_TRUE(scalar("select SALZSAEURE1 from T_LOESLICHKEIT_MIN").isNull());
}

} // namespace
