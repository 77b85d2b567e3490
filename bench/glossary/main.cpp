// The glossary window on a large glossary against reading the same entries bare.
//
//   tools/build.sh bench_glossary && build/bench/glossary/bench_glossary [entries]
//
// Fills a fresh database with 10,000 entries (or the number given) of about 4 KB of formatted RTF
// each, then times, best of several rounds:
// - opening the window as "Glossar verwalten" does, until its list and the first entry show, against
//   the bare fetch of the first 100 rows of the same statement with the first entry's RTF loaded
//   into a document;
// - stepping through 300 entries in the list (the editor loads each), against reading the same 300
//   blobs through a plain statement and loading each with richtext::loadDocument.
// Goal: each at most 1.5 times its bare counterpart.

#include "bench/support/BenchSession.h"
#include "core/Engine.h"
#include "core/MainData.h"
#include "core/schema/Schema.h"
#include "glossary/GlossaryData.h"
#include "glossary/uGlossar.h"
#include "platform/fb/Statement.h"
#include "platform/richtext/RichText.h"
#include "platform/richtext/RichTextEditor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>
#include <cstdio>

namespace {

constexpr int kRounds = 5;
constexpr int kSteps = 300;

// About 4 KB of RTF: paragraphs with bold and italic words, a bulleted list and a formula.
QByteArray entryRtf(int n)
{
    QByteArray rtf("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fnil\\fcharset2 Symbol;}}\\f0\\fs20 ");
    int paragraph = 0;
    while (rtf.size() < 3800) {
        rtf += "\\pard\\sa120 Eintrag " + QByteArray::number(n) + ", Absatz " + QByteArray::number(++paragraph)
               + ": Ein {\\b Kristall} w\\'e4chst in einer {\\i alpinen Kluft} aus heissen L\\'f6sungen; "
                 "die Formel von Quarz ist SiO{\\sub 2}, die von Calcit CaCO{\\sub 3}. Begleiter sind Adular, "
                 "Chlorit und H\\'e4matit.\\par\n";
        rtf += "\\pard\\fi-300\\li600{\\pntext\\f1 \\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb \\'b7}}"
               "Punkt einer Liste\\par\n";
    }
    return rtf + "}";
}

void fill(TMainDataModule &data, int entries)
{
    fb::Statement insert(data.MinDB, QStringLiteral("insert into T_GLOSSAR (ID, CAPTION, CONTENT_RTF) values (:id, :c, :t)"));
    for (int n = 1; n <= entries; ++n) {
        insert.setParam(QStringLiteral("id"), n);
        insert.setParam(QStringLiteral("c"), QStringLiteral("Begriff %1").arg(n * 7919 % entries, 5, 10, QLatin1Char('0')));
        insert.setParam(QStringLiteral("t"), entryRtf(n));
        insert.execute();
    }
    data.Commit();
}

const QString &listSql()
{
    static const QString sql = GlossaryData::all(GlossaryData::Glossary).sql;
    return sql;
}

double bareOpen(TMainDataModule &data)
{
    QElapsedTimer timer;
    timer.start();
    fb::Statement select(data.MinDB, listSql());
    select.execute();
    QByteArray first;
    QVariant sink;
    for (int rows = 0; rows < 100 && select.fetch(); ++rows) {
        if (rows == 0)
            first = select.fieldValue(QStringLiteral("CONTENT_RTF")).toByteArray();
        for (int field = 0; field < select.fieldCount(); ++field)
            sink = select.valueOrBlobRef(field);
    }
    select.close();
    QTextDocument document;
    richtext::loadDocument(document, first);
    return timer.nsecsElapsed() / 1e6;
}

double windowOpen(TfrmGlossar &window)
{
    QElapsedTimer timer;
    timer.start();
    navigator::open(FormId::Glossar, GlossaryData::all(GlossaryData::Glossary));
    window.repaint();
    QApplication::processEvents();
    const double ms = timer.nsecsElapsed() / 1e6;
    window.hide();
    QApplication::processEvents();
    return ms;
}

double bareSteps(TMainDataModule &data)
{
    QElapsedTimer timer;
    timer.start();
    fb::Statement select(data.MinDB, listSql());
    select.execute();
    for (int step = 0; step < kSteps && select.fetch(); ++step) {
        QTextDocument document;
        richtext::loadDocument(document, select.fieldValue(QStringLiteral("CONTENT_RTF")).toByteArray());
    }
    select.close();
    return timer.nsecsElapsed() / 1e6;
}

// The whole stepping, and (in loading) the part spent moving the row and loading the editor,
// without painting.
double windowSteps(TfrmGlossar &window, TMainDataModule &data, double &loading)
{
    navigator::open(FormId::Glossar, GlossaryData::all(GlossaryData::Glossary));
    QApplication::processEvents();
    QElapsedTimer timer;
    timer.start();
    loading = 0;
    for (int step = 0; step < kSteps; ++step) {
        QElapsedTimer move;
        move.start();
        data.tGlossar.setCurrentRow(step);
        loading += move.nsecsElapsed() / 1e6;
        QApplication::processEvents();
    }
    const double ms = timer.nsecsElapsed() / 1e6;
    if (window.cxRichEdit1->textEdit()->toPlainText().isEmpty())
        std::printf("the editor shows nothing\n");
    window.hide();
    QApplication::processEvents();
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    BenchApplication app(argc, argv);
    const int entries = argc > 1 ? std::atoi(argv[1]) : 10000;

    BenchDatabase bench;
    TMainDataModule &data = bench.data;
    bench.connect();
    QElapsedTimer fillTimer;
    fillTimer.start();
    fill(data, entries);
    std::printf("%d entries of %d bytes inserted in %.1f s\n", entries, int(entryRtf(1).size()), fillTimer.elapsed() / 1000.0);

    TfrmGlossar window;
    window.resize(820, 683);
    double bare = 1e9, open = 1e9, bareStep = 1e9, step = 1e9, loading = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        bare = std::min(bare, bareOpen(data));
        open = std::min(open, windowOpen(window));
        bareStep = std::min(bareStep, bareSteps(data));
        double roundLoading = 0;
        step = std::min(step, windowSteps(window, data, roundLoading));
        loading = std::min(loading, roundLoading);
    }
    std::printf("bare: first 100 rows and the first entry: %8.2f ms\n", bare);
    std::printf("opening \"Glossar\":                       %8.2f ms  (%.2f x, goal at most 1.5)\n", open, open / bare);
    std::printf("bare: %d blobs read and loaded:          %8.2f ms\n", kSteps, bareStep);
    std::printf("stepping through %d entries:             %8.2f ms  (%.2f x, goal at most 1.5)\n", kSteps, step,
                step / bareStep);
    std::printf("  of which moving and loading the editor: %8.2f ms  (%.2f x; the rest is painting)\n", loading,
                loading / bareStep);
    return open <= 1.5 * bare && step <= 1.5 * bareStep ? 0 : 1;
}
