#include "platform/report/DataSource.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/TextMetrics.h"
#include "tests/platform/report/LayoutBuilder.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace reporttest;

namespace {

const QString Src = QStringLiteral("frDBDataSetReportSQL1");

// One row whose TEXT holds numbered sentences, enough for several pages.
std::unique_ptr<MemoryDataSource> longDescription(int sentences)
{
    QStringList words;
    for (int i = 1; i <= sentences; ++i)
        words << QStringLiteral("Satz%1 über eine alpine Kluft mit Quarz und Adular.").arg(i);
    auto ds = std::make_unique<MemoryDataSource>(QStringList{"TEXT", "RTF"});
    ds->addRow({words.join(u' '), QStringLiteral("{\\rtf1 %1}").arg(words.join(QStringLiteral("\\par ")))});
    return ds;
}

// A title, then one stretching band: the object above the long one, and one below it.
std::unique_ptr<Report> sheet(ReportObject::Kind kind)
{
    auto r = newReport();
    ReportPage &page = firstPage(*r);
    addText(addBand(page, BandKind::ReportTitle, "Title", 20), "Titel", "Fundortblatt", {0, 0, 100, 8});
    Band &data = addBand(page, BandKind::MasterData, "MasterData1", 30, Src);
    data.stretch = true;
    addText(data, "Kopf", "Beschreibung", {0, 0, 60, 5});
    if (kind == ReportObject::Kind::Text) {
        TextObject &t = addText(data, "Lang", QStringLiteral("[%1.\"TEXT\"]").arg(Src), {0, 6, 150, 5});
        t.stretch = StretchMode::ActualHeight;
    } else {
        auto &t = addObject<RichTextObject>(data, "Lang", {0, 6, 150, 5});
        t.dataSet = Src;
        t.dataField = "RTF";
        t.stretch = StretchMode::ActualHeight;
    }
    addText(data, "Fuss", "Ende der Beschreibung", {0, 20, 80, 5});
    return r;
}

PreparedReport prepared(const Report &layout, int sentences)
{
    auto rows = longDescription(sentences);
    DataSources sources;
    sources.bind(Src, rows.get());
    return ReportEngine(sources).prepare(layout);
}

// The sentence numbers in the order they are printed.
std::vector<int> sentenceNumbers(const QString &printed)
{
    std::vector<int> numbers;
    static const QRegularExpression sentence(QStringLiteral("Satz(\\d+)"));
    for (const auto &m : sentence.globalMatch(printed))
        numbers.push_back(m.captured(1).toInt());
    return numbers;
}

std::vector<int> oneTo(int n)
{
    std::vector<int> all(n);
    for (int i = 0; i < n; ++i)
        all[i] = i + 1;
    return all;
}

} // namespace

TEST(BandSplit, TextTallerThanAPageContinuesOnTheNextPagesWithoutLosingALine)
{
    const PreparedReport pages = prepared(*sheet(ReportObject::Kind::Text), 400);
    ASSERT_GE(pages.pageCount(), 3);
    QString printed;
    for (int p = 0; p < pages.pageCount(); ++p) {
        for (const auto &item : pages.pages[p].items) {
            printed += item.text + u' ';
            EXPECT_LE(item.rect.bottom(), 287 + 1e-6) << "page " << p + 1 << ": below the bottom margin";
        }
    }
    EXPECT_EQ(sentenceNumbers(printed), oneTo(400));
    EXPECT_EQ(pages.texts(pages.pageCount() - 1).last(), "Ende der Beschreibung");
    EXPECT_EQ(pages.texts(0).at(1), "Beschreibung");
}

TEST(BandSplit, RichTextContinuesWhereTheLastPageEnded)
{
    const PreparedReport pages = prepared(*sheet(ReportObject::Kind::RichText), 300);
    ASSERT_GE(pages.pageCount(), 3);
    std::vector<const PreparedItem *> parts;
    for (const auto &page : pages.pages)
        for (const auto &item : page.items)
            if (item.kind == ItemKind::RichText)
                parts.push_back(&item);
    ASSERT_EQ(parts.size(), size_t(pages.pageCount()));
    EXPECT_EQ(parts.front()->documentTop, 0);
    for (size_t i = 1; i < parts.size(); ++i) {
        const PreparedItem &before = *parts[i - 1];
        // Each part starts below the one before, and no further down than that one showed.
        EXPECT_GT(parts[i]->documentTop, before.documentTop);
        EXPECT_LE(parts[i]->documentTop, before.documentTop + mmToReference(before.rect.height()) + 1e-6);
    }
    const PreparedItem &last = *parts.back();
    EXPECT_GE(last.documentTop + mmToReference(last.rect.height()), last.document->size().height() - 1);
    EXPECT_EQ(pages.texts(pages.pageCount() - 1).last(), "Ende der Beschreibung");
}

TEST(BandSplit, ShortBandsAndOversizedPicturesStayWhole)
{
    EXPECT_EQ(prepared(*sheet(ReportObject::Kind::Text), 3).pageCount(), 1);
    auto layout = sheet(ReportObject::Kind::Text);
    Band &data = *firstPage(*layout).band("MasterData1");
    addObject<PictureObject>(data, "Riesenbild", {0, 30, 100, 400});
    data.height = 430;
    const PreparedReport pages = prepared(*layout, 3);
    // The band starts under the title; the picture cannot be broken: it is printed from the top
    // of the next page, cut off at its end, and the preparation ends.
    ASSERT_EQ(pages.pageCount(), 2);
    EXPECT_EQ(pages.texts(0).last(), "Ende der Beschreibung");
    ASSERT_EQ(pages.pages[1].items.size(), 1u);
    EXPECT_EQ(pages.pages[1].items.front().kind, ItemKind::Picture);
    EXPECT_DOUBLE_EQ(pages.pages[1].items.front().rect.top(), 10);
}

TEST(BandSplit, TextWithHtmlTagsKeepsItsStylesOnEveryPage)
{
    QStringList sentences;
    for (int i = 1; i <= 300; ++i)
        sentences << QStringLiteral("<b>Satz%1</b> über eine <i>alpine</i> Kluft mit Quarz und Adular.").arg(i);
    auto layout = sheet(ReportObject::Kind::Text);
    auto &longText = static_cast<TextObject &>(*firstPage(*layout).band("MasterData1")->objects.at(1));
    longText.text = sentences.join(u' ');
    longText.htmlTags = true;
    const PreparedReport pages = prepared(*layout, 1);
    ASSERT_GE(pages.pageCount(), 2);
    QString printed;
    int boldSentences = 0;
    for (const auto &page : pages.pages)
        for (const auto &item : page.items) {
            printed += item.text + u' ';
            if (!item.runs)
                continue;
            // Every part carries the styles of its own characters: each "SatzN" is bold.
            for (const StyledRun &run : *item.runs) {
                ASSERT_LE(run.start + run.length, item.text.size());
                const QString styled = item.text.mid(run.start, run.length);
                if (styled.startsWith(QStringLiteral("Satz"))) {
                    EXPECT_TRUE(run.font.bold) << styled.toStdString();
                    ++boldSentences;
                }
            }
        }
    EXPECT_EQ(boldSentences, 300);
    EXPECT_EQ(sentenceNumbers(printed), oneTo(300));
    EXPECT_FALSE(printed.contains(QStringLiteral("<b>")));
}
