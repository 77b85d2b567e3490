/*
 * Checks that navigator::open shows a catalogue window bound to a given selection, and that a
 * narrowed list reports its share of all rows. Each test runs on CatalogueFixture, which provides
 * the mineral and locality windows, the data module with its data sets and the recorded message
 * boxes. Rows are inserted first, then windows are driven and their bound data sets are fetched
 * and read. The first test walks a table of cases, one per target window. The other tests cover a
 * window that no longer exists and the "Auswahl" label with its show-all button.
 */
#include "catalogue/LocalityData.h"
#include "catalogue/MineralData.h"
#include "parts/Navigator.h"
#include "tests/catalogue/CatalogueFixture.h"

#include <QLabel>

namespace {

// An empty subclass gives these tests their own suite name over the shared fixture.
class Navigation : public CatalogueFixture {};

TEST_F(Navigation, OpensEachWindowWithABoundSelectionWhoseTextHoldsAQuote)
{
    insertMineral(0, QStringLiteral("Quarz"));
    insertMineral(1, QStringLiteral("Gmelin'sches Salz"));
    insertLocality(0, QStringLiteral("Binntal"));
    insertLocality(1, QStringLiteral("Piz d'Err"));
    // One navigation: the form to open, the window that must become visible, the data set it
    // binds, the selection, and the field to read with its expected value. An empty shown means no
    // row may match.
    struct Case {
        FormId target;
        QWidget *window;
        fb::DataSet *rows;
        Selection selection;
        QString field;
        QString shown;
    };
    // The lower-case pattern with a trailing % is expected to find "Gmelin'sches Salz". The
    // locality case passes its name as the bound parameter NAME. The last pattern holds a quote
    // followed by "or 1=1". Pasted into the statement text, it would match every mineral.
    // Expecting zero rows shows it is compared as a plain value.
    const Case cases[] = {
        {FormId::Stufarium, minerals.get(), &data.tStufarium, MineralData::named(QStringLiteral("gmelin'sches%")),
         QStringLiteral("HMINNAME"), QStringLiteral("Gmelin'sches Salz")},
        {FormId::Fundorte, localities.get(), &data.tFundort,
         Selection(QStringLiteral("select * from TFUNDORT where FO_FUNDORT = :NAME"), {{QStringLiteral("NAME"), QStringLiteral("Piz d'Err")}}),
         QStringLiteral("FO_FUNDORT"), QStringLiteral("Piz d'Err")},
        {FormId::Stufarium, minerals.get(), &data.tStufarium, MineralData::named(QStringLiteral("x' or 1=1 or HMINNAME = '")),
         QStringLiteral("HMINNAME"), QString()},
    };
    for (const Case &c : cases) {
        // The window is hidden first, so a visible window afterwards can only come from open.
        c.window->hide();
        ASSERT_TRUE(navigator::open(c.target, c.selection));
        EXPECT_TRUE(c.window->isVisible());
        // Every row is fetched before counting, so rowCount covers the whole selection.
        c.rows->fetchAll();
        if (c.shown.isEmpty()) {
            EXPECT_EQ(c.rows->rowCount(), 0) << "the quote is data, not part of the statement";
        } else {
            ASSERT_EQ(c.rows->rowCount(), 1) << c.shown.toStdString();
            EXPECT_EQ(c.rows->value(c.field).toString(), c.shown);
        }
    }
    // No case may raise a message box. Any messages are joined into the failure text.
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
}

TEST_F(Navigation, AWindowThatIsGoneIsNotOpened)
{
    // Destroying the mineral window leaves no form registered for Stufarium. open must then report
    // failure instead of showing anything.
    minerals.reset();
    EXPECT_EQ(form(FormId::Stufarium), nullptr);
    EXPECT_FALSE(navigator::open(FormId::Stufarium, MineralData::all()));
    EXPECT_FALSE(navigator::open(FormId::Info, MineralData::all())) << "a window without a list takes no selection";
}

TEST_F(Navigation, ANarrowedListSaysHowManyOfAllItShowsAndCanShowAllAgain)
{
    insertMineral(0, QStringLiteral("Quarz"));
    insertMineral(1, QStringLiteral("Anatas"));
    insertMineral(2, QStringLiteral("Bergkristall"), QStringLiteral("Quarz"));
    insertLocality(0, QStringLiteral("Planggenstock"));
    // Only locality 0 is linked, and only to mineral 0. Clicking that locality therefore narrows
    // the minerals to 1 of the 3 inserted.
    exec("insert into T_FO_MIN_LINK (ID, FO_KEY, MIN_KEY) values (0, 0, 0)");
    localities->ShowWithSelect(LocalityData::all());
    EXPECT_TRUE(localities->lblSelection->isHidden()) << "all rows: nothing to say";

    // A click on the locality's first row opens the mineral window on the minerals linked to it.
    // One row of three gives "Auswahl: 1 von 3".
    localities->cxGridDBTableView1CellClick(0);
    EXPECT_FALSE(minerals->lblSelection->isHidden());
    EXPECT_EQ(minerals->lblSelection->text(), QStringLiteral("Auswahl: 1 von 3"));
    EXPECT_FALSE(minerals->btnShowAll->isHidden());

    // Show-all reloads every mineral, 3 rows here, and hides both the label and the button again.
    minerals->btnShowAll->click();
    data.tStufarium.fetchAll();
    EXPECT_EQ(data.tStufarium.rowCount(), 3);
    EXPECT_TRUE(minerals->lblSelection->isHidden());
    EXPECT_TRUE(minerals->btnShowAll->isHidden());
}

} // namespace
