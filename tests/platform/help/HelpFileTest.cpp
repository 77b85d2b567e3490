#include "platform/help/ChmFile.h"
#include "platform/help/HelpCheck.h"
#include "platform/help/HelpError.h"
#include "platform/help/PageText.h"
#include "platform/help/Sitemap.h"
#include "tests/support/TestSupport.h"

#include <QImage>
#include <gtest/gtest.h>

using help::ChmFile;

namespace {

const QString kFixture = QStringLiteral(HELP_FIXTURE);

QString errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const help::HelpError &e) {
        return QString::fromStdString(e.what());
    }
    return {};
}

} // namespace

TEST(HelpFile, TopicsAreFoundWithAnyCaseAndWithOrWithoutLeadingSlash)
{
    const ChmFile file(kFixture);
    for (const char *topic : {"html/Kapitel/Unterseite.html", "/html/kapitel/unterseite.HTML", "HTML/KAPITEL/UNTERSEITE.HTML"})
        EXPECT_EQ(file.resolve(QString::fromLatin1(topic)), QStringLiteral("html/Kapitel/Unterseite.html")) << topic;
    EXPECT_FALSE(file.resolve(QStringLiteral("html/weg.html")));
    // A folder is stored too, but is no page.
    EXPECT_FALSE(file.resolve(QStringLiteral("html/Kapitel/")));
    EXPECT_FALSE(file.resolve(QString(300, QLatin1Char('x'))));
}

TEST(HelpFile, ReadsPagesPicturesAndStyleSheetsWhole)
{
    const ChmFile file(kFixture);
    EXPECT_TRUE(file.read(QStringLiteral("html/START.html")).contains("Grüezi"));
    EXPECT_EQ(file.read(QStringLiteral("html/stil.css")), QByteArray("h1 { color: #aa0000; }\n"));
    QImage picture;
    ASSERT_TRUE(picture.loadFromData(file.read(QStringLiteral("bilder/punkt.png"))));
    EXPECT_EQ(picture.size(), QSize(4, 3));
    EXPECT_EQ(errorOf([&] { file.read(QStringLiteral("html/weg.html")); }),
              QStringLiteral("Die Seite „html/weg.html“ ist in der Hilfedatei „%1“ nicht enthalten.").arg(kFixture));
}

TEST(HelpFile, ListsStoredFilesWithoutFoldersOrCompilerInternals)
{
    QStringList files = ChmFile(kFixture).list();
    files.sort();
    EXPECT_EQ(files, (QStringList{QStringLiteral("Inhalt.hhc"), QStringLiteral("_#_README_#_"), QStringLiteral("bilder/punkt.png"),
                                  QStringLiteral("html/Kapitel/Unterseite.html"), QStringLiteral("html/start.html"),
                                  QStringLiteral("html/stil.css")}));
}

TEST(HelpFile, StartPageAndNestedContentsComeFromTheFile)
{
    const ChmFile file(kFixture);
    EXPECT_EQ(file.startTopic(), QStringLiteral("html/start.html"));
    const auto contents = file.contents();
    ASSERT_EQ(contents.size(), 2u);
    EXPECT_EQ(contents[0].name, QStringLiteral("Startseite"));
    EXPECT_EQ(contents[0].local, QStringLiteral("html/start.html"));
    ASSERT_EQ(contents[0].children.size(), 1u);
    const auto &chapter = contents[0].children[0];
    EXPECT_EQ(chapter.name, QStringLiteral("Kapitel & Mehr"));
    EXPECT_TRUE(chapter.local.isEmpty());
    ASSERT_EQ(chapter.children.size(), 1u);
    EXPECT_EQ(chapter.children[0].local, QStringLiteral("html/Kapitel/Unterseite.html"));
    EXPECT_EQ(contents[1].name, QStringLiteral("Verloren"));
    EXPECT_TRUE(file.index().empty());
}

TEST(HelpFile, SitemapKeepsSiblingsAfterANestedListAndSkipsOtherObjects)
{
    const auto entries = help::parseSitemap(
        "<ul><li><object type='text/sitemap'><param name='Name' value='A'><param name='Local' value='a.html'></object>"
        "<ul><li><object type=\"text/sitemap\"><param name=\"Name\" value=\"A1\"></object></ul>"
        "<li><object type=\"text/sitemap\"><param name=Name value=B></object>"
        "<object type=\"text/site properties\"><param name=\"Name\" value=\"nicht\"></object></ul>");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].children.size(), 1u);
    EXPECT_EQ(entries[0].children[0].name, QStringLiteral("A1"));
    EXPECT_EQ(entries[1].name, QStringLiteral("B"));
    EXPECT_TRUE(help::parseSitemap("</ul></ul><param name=Name value=x>").empty());
}

TEST(HelpFile, MissingEmptyAndForeignFilesAreRefusedWithTheirName)
{
    testsupport::TempFolder folder;
    const QString missing = folder.file(QStringLiteral("weg.chm"));
    EXPECT_EQ(errorOf([&] { ChmFile file(missing); }), QStringLiteral("Die Hilfedatei „%1“ wurde nicht gefunden.").arg(missing));
    for (const auto &[name, bytes] : {std::pair{"leer.chm", QByteArray()}, std::pair{"text.chm", QByteArray("Kein Hilfetext\n")},
                                      std::pair{"kopf.chm", QByteArray("ITSF").append(QByteArray(200, '\xff'))}}) {
        folder.write(QString::fromLatin1(name), bytes);
        const QString path = folder.file(QString::fromLatin1(name));
        EXPECT_EQ(errorOf([&] { ChmFile file(path); }),
                  QStringLiteral("Die Hilfedatei „%1“ ist beschädigt oder keine Hilfedatei.").arg(path))
            << name;
    }
}

TEST(HelpFile, TruncatedOrCorruptedFilesGiveAMessageNeverACrash)
{
    testsupport::TempFolder folder;
    const QByteArray whole = testsupport::readFile(kFixture);
    ASSERT_GT(whole.size(), 1000);
    std::vector<QByteArray> damaged;
    for (qsizetype length = 0; length < whole.size(); length += std::max<qsizetype>(1, whole.size() / 97))
        damaged.push_back(whole.left(length));
    for (qsizetype at = 0x60; at < whole.size(); at += whole.size() / 53) {
        QByteArray corrupted = whole;
        for (qsizetype i = at; i < std::min(at + 64, corrupted.size()); ++i)
            corrupted[i] = static_cast<char>(corrupted[i] ^ 0x5a);
        damaged.push_back(corrupted);
    }
    int opened = 0;
    for (std::size_t n = 0; n < damaged.size(); ++n) {
        const QString path = folder.file(QStringLiteral("kaputt%1.chm").arg(n));
        folder.write(QStringLiteral("kaputt%1.chm").arg(n), damaged[n]);
        try {
            const ChmFile file(path);
            ++opened;
            (void)file.contents();
            for (const QString &stored : file.list())
                errorOf([&] { file.read(stored); });
            errorOf([&] { file.read(QStringLiteral("html/start.html")); });
        } catch (const help::HelpError &e) {
            EXPECT_TRUE(QString::fromStdString(e.what()).contains(path));
        }
    }
    // Some damage lies where only a page is hurt: the file opens and the rest stays readable.
    EXPECT_GT(opened, 0);
}

TEST(HelpFile, CheckNamesEveryMissingTopicLinkPictureAndContentsEntry)
{
    const help::CheckResult result =
        help::checkHelpFile(ChmFile(kFixture), {QStringLiteral("html/start.html"), QStringLiteral("html/fort.html")});
    EXPECT_EQ(result.pages, 2);
    EXPECT_EQ(result.errors, (QStringList{QStringLiteral("Das Thema „html/fort.html“ fehlt."),
                                          QStringLiteral("Inhalt: „Verloren“ zeigt auf „html/weg.html“, das fehlt."),
                                          QStringLiteral("html/start.html: „fehlt.html“ fehlt."),
                                          QStringLiteral("html/start.html: „../bilder/fehlt.png“ fehlt.")}));
}

TEST(HelpFile, PageTextTitleAndReferences)
{
    const QByteArray html = "<html><head><title>Quarz &amp; Calcit</title></head><body><p>Erste&nbsp;Zeile</p>"
                            "<img src=\"../b.png\"><p><a href='x.html#a'>Zweite</a></p></body></html>";
    EXPECT_EQ(help::pageTitle(html), QStringLiteral("Quarz & Calcit"));
    EXPECT_EQ(help::pageText(html), QStringLiteral("Erste Zeile\nZweite"));
    EXPECT_EQ(help::pageReferences(html), (QStringList{QStringLiteral("../b.png"), QStringLiteral("x.html#a")}));
    EXPECT_EQ(help::referencedPath(QStringLiteral("html/a/b.html"), QStringLiteral("../c.html#x")), QStringLiteral("html/c.html"));
    EXPECT_TRUE(help::referencedPath(QStringLiteral("html/b.html"), QStringLiteral("mailto:a@b.ch")).isEmpty());
    EXPECT_TRUE(help::referencedPath(QStringLiteral("html/b.html"), QStringLiteral("#oben")).isEmpty());
}
