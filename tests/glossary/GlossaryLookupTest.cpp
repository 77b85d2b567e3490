#include "glossary/GlossaryData.h"
#include "glossary/uGlossar.h"
#include "main/Main.h"
#include "platform/report/LayoutFormat.h"
#include "platform/report/PreparedReport.h"
#include "platform/richtext/RichText.h"
#include "tests/parts/WindowFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

// "Glossar Suche" as the look-up needs it: one line per entry found, its term.
QByteArray termLayout()
{
    auto layout = report::newReport();
    auto band = std::make_unique<report::Band>();
    band->name = QStringLiteral("MasterData1");
    band->dataSet = QStringLiteral("frDBGlossarQuery");
    auto text = std::make_unique<report::TextObject>();
    text->name = QStringLiteral("Memo1");
    text->text = QStringLiteral("[frDBGlossarQuery.\"CAPTION\"]");
    text->geometry = QRectF(0, 0, 150, 6);
    band->objects.push_back(std::move(text));
    layout->pages.front()->bands.push_back(std::move(band));
    return report::saveLayout(*layout);
}

class GlossaryLookup : public WindowFixture {
protected:
    void SetUp() override
    {
        const std::pair<const char *, const char *> entries[] = {
            {"Gang", "Mit Mineralien gefüllte Spalte."},
            {"Erzgang", "Gang mit Erzen."},
            {"Kluft", "Ein Riss; kein Gang im Sinn des Bergmanns."},
            {"100% Quarz", "Ein Term mit Prozentzeichen."},
        };
        int id = 1;
        for (const auto &[caption, text] : entries) {
            data.qryIB.setSql(QStringLiteral("insert into T_GLOSSAR (ID, CAPTION, CONTENT_RTF) values (:id, :c, :t)"));
            data.qryIB.setParam(QStringLiteral("id"), id++);
            data.qryIB.setParam(QStringLiteral("c"), QString::fromUtf8(caption));
            data.qryIB.setParam(QStringLiteral("t"), richtext::plainTextToRtf(QString::fromUtf8(text)));
            data.qryIB.execute();
        }
        data.Commit();
        data.ReopenLookups();
        main = std::make_unique<TfrmMain>();
        engine.ShowPreview = [this](const report::PreparedReport &pages) {
            previews << pages.texts(0).join(QLatin1Char('|'));
            // While the preview is up, box and button wait.
            boxEnabledDuringPreview = main->txtGlossar->isEnabled() || main->cmdSucheGlossar->isEnabled();
        };
    }
    void storeReport(const QVariant &sql1 = {})
    {
        data.qryIB.setSql(QStringLiteral("insert into TREPORT (REPORTID, REPORTNAME, SQL1, REPORT) values (7, 'Glossar Suche', :sql, :layout)"));
        data.qryIB.setParam(QStringLiteral("sql"), sql1);
        data.qryIB.setParam(QStringLiteral("layout"), termLayout());
        data.qryIB.execute();
        data.Commit();
        data.tBericht.reopen();
    }
    void lookUp(const QString &text, bool byEnter = false)
    {
        main->txtGlossar->setText(text);
        if (byEnter)
            QTest::keyClick(main->txtGlossar, Qt::Key_Return);
        else
            main->cmdSucheGlossar->click();
        EXPECT_TRUE(main->txtGlossar->isEnabled() && main->cmdSucheGlossar->isEnabled()) << "enabled again";
    }

    std::unique_ptr<TfrmMain> main;
    QStringList previews;
    bool boxEnabledDuringPreview = true;
};

TEST_F(GlossaryLookup, FindsTheTermAnywhereInTheCaptionNeverInTheExplanation)
{
    storeReport();
    const struct {
        const char *typed;
        bool byEnter;
        const char *shown; // empty: nothing found
    } cases[] = {
        {"gang", false, "Erzgang|Gang"},      // any case, anywhere in the term; "Kluft" only mentions it
        {"GANG", true, "Erzgang|Gang"},       // Enter in the box does the same
        {"Kristall*", false, ""},             // * is no wildcard
        {"g_ng", false, "Erzgang|Gang"},      // typed % and _ stay wildcards
        {"100%", false, "100% Quarz"},
        {"Riss", false, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        previews.clear();
        messages.shown.clear();
        lookUp(QString::fromUtf8(c.typed), c.byEnter);
        if (*c.shown) {
            ASSERT_EQ(previews.size(), 1);
            QStringList terms = previews[0].split(u'|');
            terms.sort();
            EXPECT_EQ(terms.join(u'|'), QString::fromUtf8(c.shown));
            EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
            EXPECT_FALSE(boxEnabledDuringPreview);
        } else {
            EXPECT_TRUE(previews.isEmpty());
            EXPECT_EQ(messages.shown, QStringList{"Keine Suchresultate gefunden."});
        }
    }
}

TEST_F(GlossaryLookup, EmptyBoxAsksForATermAndRunsNothing)
{
    storeReport();
    lookUp(QString());
    EXPECT_EQ(messages.shown, QStringList{"Geben Sie einen Suchbegriff ein."});
    EXPECT_TRUE(previews.isEmpty());
    EXPECT_FALSE(data.qryGlossar.isOpen());
}

// A missing report or failing SQL used to pass for a look-up that showed something.
TEST_F(GlossaryLookup, MissingReportOrFailingSqlIsSaid)
{
    lookUp(QStringLiteral("gang"));
    EXPECT_EQ(messages.shown, QStringList{"Der Bericht „Glossar Suche“ ist nicht gespeichert."});

    messages.shown.clear();
    storeReport(QStringLiteral("select NICHTDA from T_GLOSSAR"));
    lookUp(QStringLiteral("gang"));
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown[0].startsWith("Fehler in Bericht-SQL1: \r\n")) << messages.shown[0].toStdString();
    EXPECT_TRUE(previews.isEmpty());

    QString error;
    EXPECT_FALSE(engine.ShowGlossarySearchReport(QStringLiteral("%gang%"), error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(GlossaryLookup, ManageButtonShowsTheEntriesAsStoredNow)
{
    TfrmGlossar glossary(main.get());
    auto *manage = main->findChild<QPushButton *>(QStringLiteral("cmdGlossar"));
    ASSERT_TRUE(manage->isEnabled());
    manage->click();
    EXPECT_TRUE(glossary.isVisible());
    EXPECT_EQ(data.tGlossar.rowCount(), 4);
    glossary.close();
    exec("delete from T_GLOSSAR where ID = 4");
    manage->click();
    EXPECT_EQ(data.tGlossar.rowCount(), 3);
}

} // namespace
