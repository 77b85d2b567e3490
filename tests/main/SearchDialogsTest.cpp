/*
 * Drives the place and mineral search dialogs the way a user does, against a catalogue seeded in
 * SetUp with six localities and four minerals. It checks the rows each kind of search returns, the
 * statement it runs, the messages it shows and which windows end up visible. The SearchDialogs
 * fixture fills the tables and commits, then builds one dialog per family. search() picks the
 * dialog through SearchData::findsMinerals, prepares it for the kind, enters the term and presses
 * Suchen. SearchButtons adds the main window and opens the same dialogs modally through its
 * buttons, inspecting them from a zero-delay timer while their event loop runs.
 */
#include "main/Main.h"
#include "main/SearchData.h"
#include "main/SucheFundort.h"
#include "main/SucheMineral.h"
#include "tests/catalogue/CatalogueFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QTimer>

namespace {

// One TFUNDORT row; height is a QVariant so a locality without a height can be stored as NULL.
struct LocalityRow {
    int key;
    const char *name;
    const char *sheet;
    QVariant height;
    const char *region;
};

class SearchDialogs : public CatalogueFixture {
protected:
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        // Rows chosen for the searches below: three names contain "quarz", two map sheets start
        // with "11", Lengenbach has no height, and row 5 holds a quote and a percent sign to show
        // they are matched as plain characters.
        const LocalityRow rows[] = {
            {0, "Quarzbruch", "1191", 1450, "Oberwallis"},
            {1, "Alter Quarzstollen", "1192", 2000, "Binntal"},
            {2, "Quarz", "1251", 1999, "Urserental"},
            {3, "Göscheneralp", "1231", 1780, "Urserental"},
            {4, "Lengenbach", "1270", QVariant(), "Binntal"},
            {5, "O'Brien 50% Stollen", "2191", 800, "Tessin"},
        };
        for (const LocalityRow &r : rows) {
            data.qryIB.setSql(QStringLiteral("insert into TFUNDORT (FO_KEY, FO_FUNDORT, FO_KARTE, FO_HOEHE, FO_REGION) "
                                             "values (:k, :n, :m, :h, :r)"));
            data.qryIB.setParam(QStringLiteral("k"), r.key);
            data.qryIB.setParam(QStringLiteral("n"), QString::fromUtf8(r.name));
            data.qryIB.setParam(QStringLiteral("m"), QString::fromUtf8(r.sheet));
            data.qryIB.setParam(QStringLiteral("h"), r.height);
            data.qryIB.setParam(QStringLiteral("r"), QString::fromUtf8(r.region));
            data.qryIB.execute();
        }
        // Mineral "S" has the element list "S", so an exact element search for S finds it alone,
        // while a plain one also matches the "Si" in Quarz.
        for (const auto &[key, name, elements] : {std::tuple{0, "Quarz", "Si,O"}, std::tuple{1, "Pyrit", "Fe,S"},
                                                  std::tuple{2, "Anatas", "Ti,O"}, std::tuple{3, "S", "S"}}) {
            data.qryIB.setSql(QStringLiteral("insert into THAUPTMINERAL (MINKEY, HMINNAME, ELEMENTE) values (:k, :n, :e)"));
            data.qryIB.setParam(QStringLiteral("k"), key);
            data.qryIB.setParam(QStringLiteral("n"), QString::fromLatin1(name));
            data.qryIB.setParam(QStringLiteral("e"), QString::fromLatin1(elements));
            data.qryIB.execute();
        }
        // Committed before the dialogs are built so the searches they run see the seeded rows.
        data.Commit();
        placeSearch = std::make_unique<TfrmSucheFundort>();
        mineralSearch = std::make_unique<TfrmSucheMineral>();
    }

    // Runs a search as the user does: kind, term, "exakte Suche", "Suchen".
    void search(SearchKind kind, const QString &term, bool exact = false)
    {
        SearchTermDialog &dialog = dialogFor(kind);
        // Prepare comes first because it sets the dialog up for the kind and unticks "exakte
        // Suche", so the box is set after it.
        dialog.Prepare(kind);
        dialog.txtSuche->setText(term);
        dialog.chkKind->setChecked(exact);
        dialog.cmdSave->click();
    }
    SearchTermDialog &dialogFor(SearchKind kind)
    {
        // The mineral dialog is cast to the shared base so both branches of the conditional have
        // one type.
        return SearchData::findsMinerals(kind) ? static_cast<SearchTermDialog &>(*mineralSearch) : *placeSearch;
    }
    static QStringList names(fb::DataSet &list, const char *field)
    {
        // Every row is fetched first so rowCount counts all rows and not only those fetched so
        // far.
        list.fetchAll();
        QStringList result;
        for (int row = 0; row < list.rowCount(); ++row)
            result << list.value(row, list.fieldIndex(QString::fromLatin1(field))).toString();
        return result;
    }
    QStringList foundLocalities() { return names(data.tFundort, "FO_FUNDORT"); }

    std::unique_ptr<TfrmSucheFundort> placeSearch;
    std::unique_ptr<TfrmSucheMineral> mineralSearch;
};

struct SearchCase {
    SearchKind kind;
    const char *term;
    bool exact;
    QStringList found; // names in the list's order
};

TEST_F(SearchDialogs, EachKindFindsWhatItsColumnHolds)
{
    // Traces: "quarz" without exact matches anywhere in the name with case ignored, and lists by
    // FO_FUNDORT; exact matches the whole name only; "Quarz*" exact becomes "Quarz%", so
    // Quarzbruch joins Quarz; a map sheet gets no wildcards, so "119" finds nothing while "11*"
    // finds 1191 and 1192; height finds rows below the term, so 2000 itself and NULL Lengenbach
    // drop out, and "+1500" leaves 1450 and 800.
    const SearchCase cases[] = {
        {SearchKind::Place, "quarz", false, {"Alter Quarzstollen", "Quarz", "Quarzbruch"}},
        {SearchKind::Place, "quarz", true, {"Quarz"}},
        {SearchKind::Place, "Qu?rz", false, {"Alter Quarzstollen", "Quarz", "Quarzbruch"}},
        {SearchKind::Place, "Quarz*", true, {"Quarz", "Quarzbruch"}},
        {SearchKind::Place, "%stollen", true, {"Alter Quarzstollen", "O'Brien 50% Stollen"}},
        {SearchKind::MapSheet, "1191", false, {"Quarzbruch"}},
        {SearchKind::MapSheet, "11*", false, {"Alter Quarzstollen", "Quarzbruch"}},
        {SearchKind::MapSheet, "119", false, {}},
        {SearchKind::Height, "2000", false, {"Göscheneralp", "O'Brien 50% Stollen", "Quarz", "Quarzbruch"}},
        {SearchKind::Height, "+1500", false, {"O'Brien 50% Stollen", "Quarzbruch"}},
        {SearchKind::Region, "binn", false, {"Alter Quarzstollen", "Lengenbach"}},
        {SearchKind::Region, "binn", true, {}},
        {SearchKind::Region, "URSERENTAL", true, {"Göscheneralp", "Quarz"}},
    };
    for (const SearchCase &c : cases) {
        SCOPED_TRACE(std::string(c.term) + (c.exact ? " exakt" : ""));
        // Cleared per case so the check sees only this search's message.
        messages.shown.clear();
        search(c.kind, QString::fromUtf8(c.term), c.exact);
        QStringList expected = c.found;
        EXPECT_EQ(foundLocalities(), expected);
        // The localities window opens only when something was found; an empty result shows "Keine
        // Suchresultate" instead.
        EXPECT_EQ(localities->isVisible(), !expected.isEmpty());
        EXPECT_EQ(messages.shown, expected.isEmpty() ? QStringList{"Keine Suchresultate"} : QStringList{});
        // Hidden again so the next case's visibility check starts from a closed window.
        localities->hide();
    }
}

TEST_F(SearchDialogs, MineralSearchesByNameAndElement)
{
    // Name "a" matches Anatas and Quarz, and exact "s" only the mineral named S.
    const SearchCase cases[] = {
        {SearchKind::MineralName, "a", false, {"Anatas", "Quarz"}},
        {SearchKind::MineralName, "s", true, {"S"}},
        // Element S without "exakte Suche" also finds Si.
        {SearchKind::Element, "S", false, {"Pyrit", "Quarz", "S"}},
        {SearchKind::Element, "s", true, {"S"}},
        {SearchKind::Element, "ti,o", true, {"Anatas"}},
    };
    for (const SearchCase &c : cases) {
        SCOPED_TRACE(c.term);
        search(c.kind, QString::fromUtf8(c.term), c.exact);
        EXPECT_EQ(names(data.tStufarium, "HMINNAME"), c.found);
        EXPECT_TRUE(minerals->isVisible());
    }
    // Every case finds something, so no search may have shown a message.
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(SearchDialogs, StatementsAreTheKindsOwnWithTheTermBound)
{
    search(SearchKind::Place, QStringLiteral("Qu?rz"));
    // Each kind has its own fixed statement, and the term reaches it only through :SUCHE; height
    // compares with < and no Upper, and element searches use the THauptMineral spelling.
    EXPECT_EQ(data.tFundort.selectSql(),
              "select * from TFUNDORT WHERE Upper(FO_Fundort) LIKE Upper(:SUCHE) Order by Fo_Fundort");
    search(SearchKind::MapSheet, QStringLiteral("1191"));
    EXPECT_EQ(data.tFundort.selectSql(), "select * from TFUNDORT WHERE Upper(FO_KARTE) LIKE Upper(:SUCHE) Order by Fo_Fundort");
    search(SearchKind::Height, QStringLiteral("2000"));
    EXPECT_EQ(data.tFundort.selectSql(), "select * from TFUNDORT WHERE FO_HOEHE < :SUCHE Order by Fo_Fundort");
    search(SearchKind::Region, QStringLiteral("binn"));
    EXPECT_EQ(data.tFundort.selectSql(), "select * from TFUNDORT WHERE Upper(FO_Region) LIKE Upper(:SUCHE) Order by Fo_Fundort");
    search(SearchKind::MineralName, QStringLiteral("quarz"));
    EXPECT_EQ(data.tStufarium.selectSql(),
              "select * from THAUPTMINERAL WHERE Upper(HMINNAME) LIKE Upper(:SUCHE) Order by HMINNAME");
    search(SearchKind::Element, QStringLiteral("Si"));
    EXPECT_EQ(data.tStufarium.selectSql(),
              "select * from THauptMineral WHERE Upper(ELEMENTE) LIKE Upper(:SUCHE) Order by HMINNAME");

    // pattern wraps place terms in % and turns ? into _ and * into %, so "Quarz*" gives
    // "%Quarz%%"; map sheets get no wrapping, and heights pass unchanged, sign included.
    EXPECT_EQ(SearchData::pattern(SearchKind::Place, QStringLiteral("Qu?rz"), false), "%Qu_rz%");
    EXPECT_EQ(SearchData::pattern(SearchKind::Place, QStringLiteral("Quarz*"), false), "%Quarz%%");
    EXPECT_EQ(SearchData::pattern(SearchKind::MapSheet, QStringLiteral("11*"), false), "11%");
    EXPECT_EQ(SearchData::pattern(SearchKind::Height, QStringLiteral("+2000"), false), "+2000");
}

TEST_F(SearchDialogs, RefusedTermsSearchNothing)
{
    // Refused: empty terms, heights that are no whole number or lie outside the 32-bit int range
    // (2147483648 is one above its maximum, -2147483649 one below its minimum), and map sheets
    // longer than 4 characters.
    const std::tuple<SearchKind, const char *, const char *> cases[] = {
        {SearchKind::Place, "", "Geben Sie einen Suchbegriff ein."},
        {SearchKind::MineralName, "", "Geben Sie einen Suchbegriff ein."},
        {SearchKind::Height, "abc", "Geben Sie einen nummerischen Wert ein."},
        {SearchKind::Height, "12.5", "Geben Sie einen nummerischen Wert ein."},
        {SearchKind::Height, "2147483648", "Geben Sie einen nummerischen Wert ein."},
        {SearchKind::Height, "-2147483649", "Geben Sie einen nummerischen Wert ein."},
        {SearchKind::MapSheet, "12345", "Geben Sie maximal 4 Zeichen ein."},
    };
    for (const auto &[kind, term, message] : cases) {
        SCOPED_TRACE(term);
        messages.shown.clear();
        // Both data sets are closed first so the isOpen checks prove that no statement ran.
        data.tFundort.close();
        data.tStufarium.close();
        search(kind, QString::fromUtf8(term));
        EXPECT_EQ(messages.shown, QStringList{QString::fromUtf8(message)});
        EXPECT_FALSE(data.tFundort.isOpen());
        EXPECT_FALSE(data.tStufarium.isOpen());
        EXPECT_FALSE(localities->isVisible() || minerals->isVisible());
    }
    // The widest heights the column holds are searched.
    search(SearchKind::Height, QStringLiteral("-2147483648"));
    EXPECT_TRUE(data.tFundort.isOpen());
}

TEST_F(SearchDialogs, NoResultSaysSoTitledSucheAndKeepsDialogAndTerm)
{
    localities->show();
    placeSearch->Prepare(SearchKind::Place);
    placeSearch->txtSuche->setText(QStringLiteral("Nirgendwo"));
    // Shown with open() rather than exec(), so the test goes on and isVisible can show the dialog
    // stays up after a search with no result.
    placeSearch->open();
    placeSearch->cmdSave->click();
    EXPECT_EQ(messages.shown, QStringList{"Keine Suchresultate"});
    EXPECT_EQ(messages.titles, QStringList{"Suche"});
    EXPECT_TRUE(placeSearch->isVisible());
    EXPECT_EQ(placeSearch->txtSuche->text(), "Nirgendwo");
    // The open localities window shows the empty result.
    EXPECT_TRUE(data.tFundort.isEmpty());

    // A term that finds a row closes the dialog with Accepted.
    placeSearch->txtSuche->setText(QStringLiteral("Lengenbach"));
    placeSearch->cmdSave->click();
    EXPECT_FALSE(placeSearch->isVisible());
    EXPECT_EQ(placeSearch->result(), QDialog::Accepted);
}

TEST_F(SearchDialogs, ASearchKeepsAPendingEditAndSaysWhy)
{
    // The exact search leaves only Quarzbruch, whose name is then edited without saving.
    search(SearchKind::Place, QStringLiteral("Quarzbruch"), true);
    ASSERT_TRUE(localities->isVisible());
    type(localities.get(), "txtFO_FUNDORT", QStringLiteral("Quarzbruch Nord"));
    ASSERT_TRUE(localities->IsEditing());
    // The statement before the refused search, to show that it is not replaced.
    const QString before = data.tFundort.selectSql();

    messages.shown.clear();
    // A second locality search while the edit is pending is refused: the edit, the current value
    // and the statement all stay, and one message gives the reason.
    search(SearchKind::Region, QStringLiteral("binn"));
    EXPECT_TRUE(localities->IsEditing());
    EXPECT_EQ(data.tFundort.value(QStringLiteral("FO_FUNDORT")).toString(), "Quarzbruch Nord");
    EXPECT_EQ(data.tFundort.selectSql(), before);
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].contains("gerade bearbeitet")) << messages.shown[0].toStdString();
    EXPECT_TRUE(localities->isVisible());
    EXPECT_FALSE(placeSearch->isVisible());

    // The minerals are not held up by an edit of a locality.
    search(SearchKind::MineralName, QStringLiteral("Pyrit"));
    EXPECT_EQ(names(data.tStufarium, "HMINNAME"), QStringList{"Pyrit"});
}

TEST_F(SearchDialogs, TermsArePlainDataNeverStatementText)
{
    // Terms are bound as data: one quote matches the quote in O'Brien, two quotes match nothing
    // since no name holds two, "50%" finds the one name with that text, % and * match all six, and
    // statement fragments match no name.
    const std::pair<const char *, QStringList> cases[] = {
        {"O'Brien", {"O'Brien 50% Stollen"}},
        {"'", {"O'Brien 50% Stollen"}},
        {"''", {}},
        {"50%", {"O'Brien 50% Stollen"}},
        {"%", {"Alter Quarzstollen", "Göscheneralp", "Lengenbach", "O'Brien 50% Stollen", "Quarz", "Quarzbruch"}},
        {"*", {"Alter Quarzstollen", "Göscheneralp", "Lengenbach", "O'Brien 50% Stollen", "Quarz", "Quarzbruch"}},
        {"Qua?z", {"Alter Quarzstollen", "Quarz", "Quarzbruch"}},
        {"x' OR '1'='1", {}},
        {"'; delete from TFUNDORT; --", {}},
        {"') or 1=1 --", {}},
        {"\" union select * from THAUPTMINERAL --", {}},
    };
    for (const auto &[term, found] : cases) {
        SCOPED_TRACE(term);
        search(SearchKind::Place, QString::fromUtf8(term));
        EXPECT_EQ(foundLocalities(), found);
    }
    // A height term with statement text is no number and is refused; the row count and row 5's
    // name then show that none of the terms above changed the table.
    search(SearchKind::Height, QStringLiteral("1 or 1=1"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from TFUNDORT")), 6);
    EXPECT_EQ(scalar(QStringLiteral("select FO_FUNDORT from TFUNDORT where FO_KEY = 5")).toString(), "O'Brien 50% Stollen");
}

// Adds the main window so the dialogs are reached through its buttons; TearDown destroys it.
class SearchButtons : public SearchDialogs {
protected:
    void SetUp() override
    {
        SearchDialogs::SetUp();
        main = std::make_unique<TfrmMain>();
    }
    void TearDown() override { main.reset(); }

    // Presses a main window button; inspect runs while its modal dialog is up, then the dialog closes.
    void press(const char *button, SearchTermDialog &dialog, const std::function<void()> &inspect)
    {
        bool inspected = false;
        // The zero-delay timer fires inside the modal loop the click starts, since click() returns
        // only after the dialog closes; with the dialog as context object, the timer is dropped if
        // the dialog is destroyed.
        QTimer::singleShot(0, &dialog, [&] {
            inspect();
            inspected = true;
            // A check that already closed the dialog, such as a successful Return, needs no
            // reject; otherwise reject ends the modal loop so click() returns.
            if (dialog.isVisible())
                dialog.reject();
        });
        main->findChild<QPushButton *>(QString::fromLatin1(button))->click();
        // Stays false when the dialog ran no loop for the timer to fire in.
        EXPECT_TRUE(inspected) << button;
    }

    std::unique_ptr<TfrmMain> main;
};

TEST_F(SearchButtons, EachButtonOpensItsKindWithExactSearchUntickedAndTheTermKept)
{
    // Per button: the dialog it opens, its label text, and whether "exakte Suche" is shown, which
    // it is for place, region, mineral and element but not for map sheet or height.
    const std::tuple<const char *, SearchTermDialog *, const char *, bool> cases[] = {
        {"btnFoSuche", placeSearch.get(), "Fundort:", true},      {"btnFoSKarte", placeSearch.get(), "Karte:", false},
        {"btnFoSHoehe", placeSearch.get(), "max Höhe:", false},   {"btnFoSRegion", placeSearch.get(), "Region:", true},
        {"btnMinSMineral", mineralSearch.get(), "Stufariumname:", true},
        {"btnMinSElement", mineralSearch.get(), "Element:", true},
    };
    // Typed once and never reset, to show that each opening keeps the term.
    placeSearch->txtSuche->setText(QStringLiteral("Binn"));
    for (const auto &[button, dialog, label, exactShown] : cases) {
        SCOPED_TRACE(button);
        // Ticked before each press so the check shows that opening unticks it.
        dialog->chkKind->setChecked(true);
        // Init-captures copy the structured bindings, which a C++17 lambda cannot capture by name.
        press(button, *dialog, [&, dialog = dialog, label = label, exactShown = exactShown] {
            EXPECT_EQ(dialog->lblBegriff->text(), QString::fromUtf8(label));
            EXPECT_FALSE(dialog->chkKind->isChecked());
            EXPECT_EQ(dialog->chkKind->isVisible(), exactShown);
            EXPECT_EQ(dialog->focusWidget(), dialog->txtSuche);
        });
        EXPECT_TRUE(main->findChild<QPushButton *>(QString::fromLatin1(button))->isEnabled());
    }
    EXPECT_EQ(placeSearch->txtSuche->text(), "Binn");
    EXPECT_EQ(placeSearch->size(), QSize(322, 129));
    EXPECT_EQ(placeSearch->windowTitle(), "Suche nach Fundort");
    EXPECT_EQ(mineralSearch->windowTitle(), "Suche nach Mineral");
}

TEST_F(SearchButtons, EnterSearchesAndAPlaceNameTooLongForAMapSheetIsRefused)
{
    // Return in the term field runs the search; the single match closes the dialog.
    press("btnFoSuche", *placeSearch, [&] {
        placeSearch->txtSuche->setText(QStringLiteral("Quarzbruch"));
        QTest::keyClick(placeSearch->txtSuche, Qt::Key_Return);
        EXPECT_FALSE(placeSearch->isVisible());
    });
    EXPECT_EQ(foundLocalities(), QStringList{"Quarzbruch"});
    EXPECT_TRUE(messages.shown.isEmpty());

    // The map sheet dialog opens with the kept term "Quarzbruch", ten characters, so Return is
    // refused and the dialog stays open for press to reject.
    press("btnFoSKarte", *placeSearch, [&] {
        EXPECT_EQ(placeSearch->txtSuche->text(), "Quarzbruch");
        QTest::keyClick(placeSearch->txtSuche, Qt::Key_Return);
        EXPECT_TRUE(placeSearch->isVisible());
    });
    EXPECT_EQ(messages.shown, QStringList{"Geben Sie maximal 4 Zeichen ein."});
}

} // namespace
