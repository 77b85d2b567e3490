/*
 * Tests the canton picker dialog and the main window's search by canton. The picker fixture opens
 * TfrmKantonSelect modally through pick(), which queues a click on one canton spot, or a close, so
 * it runs inside the modal loop. The map tests check each spot's place, size, cursor and tooltip,
 * that it sits on land and that it returns its code. CantonSearch adds localities whose canton
 * codes differ in case and length, then presses the main window's canton button to check the
 * query, the rows found and the message when nothing matches.
 */
#include "main/Main.h"
#include "main/uKantonSelect.h"
#include "tests/catalogue/CatalogueFixture.h"

#include <QLabel>
#include <QTimer>
#include <QToolButton>

namespace {

class CantonPicker : public CatalogueFixture {
protected:
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        picker = std::make_unique<TfrmKantonSelect>();
    }

    // Shows the picker modally and clicks the spot of code (or closes it when code is empty).
    QString pick(const QString &code)
    {
        // A zero-delay timer runs the click after PickCanton has entered its modal loop; called
        // directly it would happen before the dialog opens. Capturing code by reference is fine
        // because PickCanton returns before pick does.
        QTimer::singleShot(0, picker.get(), [&] {
            if (code.isEmpty())
                picker->close();
            else
                picker->spot(code)->click();
        });
        return picker->PickCanton();
    }

    std::unique_ptr<TfrmKantonSelect> picker;
};

// Some pixel of the country within 8 pixels of point (Basel-Stadt is smaller than a spot).
bool landNear(const QImage &map, QPoint point)
{
    // Scans a 17 by 17 pixel square centred on the point. A pixel with non-zero alpha is land, and
    // a transparent one is background.
    for (int dx = -8; dx <= 8; ++dx)
        for (int dy = -8; dy <= 8; ++dy)
            if (qAlpha(map.pixel(point + QPoint(dx, dy))) > 0)
                return true;
    return false;
}

struct Spot {
    const char *code;
    int left;
    int top;
};

TEST_F(CantonPicker, EverySpotLiesOnItsCantonAndChoosesIt)
{
    // Each entry is a spot's top-left corner. The spot is 33 by 33, so its middle is at left plus
    // 16: for BE, (272, 264) gives (288, 280).
    const Spot spots[] = {
        {"BE", 272, 264}, {"VS", 272, 408}, {"FR", 192, 280}, {"VD", 88, 312},  {"TI", 464, 368}, {"GR", 592, 288},
        {"UR", 448, 256}, {"LU", 352, 192}, {"JU", 200, 128}, {"SO", 288, 152}, {"AG", 368, 120}, {"ZG", 416, 176},
        {"SH", 440, 56},  {"ZH", 440, 120}, {"SZ", 464, 200}, {"GL", 512, 216}, {"SG", 528, 168}, {"TG", 504, 72},
        {"BL", 272, 112}, {"BS", 272, 72},  {"GE", 24, 400},  {"NE", 144, 216}, {"OW", 368, 248}, {"NW", 408, 248},
        {"AI", 576, 144}, {"AR", 536, 120},
    };
    const QImage map = picker->imgMap->pixmap().toImage();
    ASSERT_EQ(map.size(), QSize(771, 542));
    QStringList codes;
    for (const Spot &s : spots) {
        const QString code = QString::fromLatin1(s.code);
        SCOPED_TRACE(s.code);
        QToolButton *spot = picker->spot(code);
        ASSERT_NE(spot, nullptr);
        EXPECT_EQ(spot->geometry(), QRect(s.left, s.top, 33, 33));
        EXPECT_EQ(spot->iconSize(), QSize(32, 32));
        EXPECT_EQ(spot->cursor().shape(), Qt::PointingHandCursor);
        // Only the SO spot carries a tooltip; every other spot must have an empty one.
        EXPECT_EQ(spot->toolTip().isEmpty(), code != QLatin1String("SO"));
        // The map is drawn from the top-left corner: the spot's middle is on the country, not on
        // the empty background around it.
        EXPECT_TRUE(landNear(map, QPoint(s.left + 16, s.top + 16)));
        // The pick must return the spot's code and leave the dialog hidden.
        EXPECT_EQ(pick(code), code);
        EXPECT_FALSE(picker->isVisible());
        codes << code;
    }
    // After sorting, the 26 codes must equal the full canton list, which catches a missing or
    // duplicated spot.
    codes.sort();
    EXPECT_EQ(codes, SearchData::cantonCodes());
    EXPECT_EQ(picker->spot(QStringLiteral("SO"))->toolTip(), "Solothurn\r\n\r\nKantonshauptort: Solothurn");
}

TEST_F(CantonPicker, FixedSizeTitleAndContentArea)
{
    EXPECT_EQ(picker->windowTitle(), "Kanton auswählen");
    EXPECT_EQ(picker->minimumSize(), QSize(807, 598));
    EXPECT_EQ(picker->maximumSize(), QSize(807, 598));
    EXPECT_EQ(picker->lblTitle->text(), "Kantonsauswahl");
    EXPECT_EQ(picker->pnlContent->size(), QSize(779, 529));
    EXPECT_EQ(picker->imgMap->pos(), QPoint(0, 0));
}

TEST_F(CantonPicker, ClosingWithoutASpotChoosesNothingAndAPickClearsTheLastChoice)
{
    EXPECT_EQ(pick(QStringLiteral("UR")), "UR");
    // Closing without a click returns an empty code even right after a pick of UR, and
    // SelectedCanton is cleared.
    EXPECT_EQ(pick(QString()), QString());
    EXPECT_TRUE(picker->SelectedCanton.isEmpty());
}

class CantonSearch : public CantonPicker {
protected:
    void SetUp() override
    {
        CantonPicker::SetUp();
        // 'UR' and 'ur' must both match a search for UR because of the Upper() comparison. 'URI'
        // must not, since the LIKE pattern carries no wildcard.
        for (const char *sql : {"insert into TFUNDORT (FO_KEY, FO_FUNDORT, FO_KANTON) values (0, 'Göscheneralp', 'UR')",
                                "insert into TFUNDORT (FO_KEY, FO_FUNDORT, FO_KANTON) values (1, 'Fibbia', 'ur')",
                                "insert into TFUNDORT (FO_KEY, FO_FUNDORT, FO_KANTON) values (2, 'Binntal', 'VS')",
                                "insert into TFUNDORT (FO_KEY, FO_FUNDORT, FO_KANTON) values (3, 'Urnerboden', 'URI')"})
            exec(QString::fromLatin1(sql));
        main = std::make_unique<TfrmMain>();
    }
    void TearDown() override { main.reset(); }
    void pressCanton(const QString &code)
    {
        // Queued like pick(): the button click opens the picker modally, and the timer acts once
        // it is open.
        QTimer::singleShot(0, picker.get(), [&] {
            if (code.isEmpty())
                picker->close();
            else
                picker->spot(code)->click();
        });
        main->findChild<QPushButton *>(QStringLiteral("btnFoSKanton"))->click();
    }
    std::unique_ptr<TfrmMain> main;
};

TEST_F(CantonSearch, FindsTheLocalitiesOfTheCantonClicked)
{
    pressCanton(QStringLiteral("UR"));
    EXPECT_TRUE(localities->isVisible());
    EXPECT_EQ(data.tFundort.selectSql(),
              "select * from TFUNDORT WHERE Upper(FO_Kanton) LIKE Upper(:SUCHE) Order by Fo_Fundort");
    data.tFundort.fetchAll();
    // Only the two case variants of UR match, ordered by locality name, so Fibbia comes before
    // Göscheneralp.
    ASSERT_EQ(data.tFundort.rowCount(), 2);
    EXPECT_EQ(data.tFundort.value(0, data.tFundort.fieldIndex("FO_FUNDORT")).toString(), "Fibbia");
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(CantonSearch, NoLocalityThereSaysSoInTheStandardWindow)
{
    pressCanton(QStringLiteral("GE"));
    EXPECT_EQ(messages.shown, QStringList{"Keine Suchresultate"});
    EXPECT_EQ(messages.titles, QStringList{QString()});
    EXPECT_FALSE(localities->isVisible());
}

TEST_F(CantonSearch, ClosingThePickerSearchesNothing)
{
    // With the table closed first, the check that it is still closed shows that a cancelled pick
    // ran no search.
    data.tFundort.close();
    pressCanton(QString());
    EXPECT_FALSE(data.tFundort.isOpen());
    EXPECT_TRUE(messages.shown.isEmpty());
}

} // namespace
