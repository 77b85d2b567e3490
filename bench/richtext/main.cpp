// Reading and writing a 1 MB RTF document, against QTextDocument's own HTML import and export
// of the same content. Goal: RTF at most twice the time of the HTML path.
//
//   cmake --build build-richtext --target bench_richtext
//   QT_QPA_PLATFORM=offscreen build-richtext/bench/richtext/bench_richtext
#include "platform/richtext/RichText.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Formatted paragraphs, lists and small tables, as a long glossary or information text has them.
void fill(QTextDocument &document, qsizetype targetRtfBytes)
{
    QTextCursor cursor(&document);
    QTextCharFormat plain;
    plain.setFontFamilies({QStringLiteral("Arial")});
    plain.setFontPointSize(10);
    QTextCharFormat bold = plain;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat red = plain;
    red.setForeground(QColor(180, 0, 0));
    QTextCharFormat italic = plain;
    italic.setFontItalic(true);
    italic.setFontFamilies({QStringLiteral("Times New Roman")});
    const QString words = QString::fromUtf8(
        "Quarz ist ein Mineral mit der chemischen Zusammensetzung SiO₂ und trigonaler Symmetrie. "
        "Er ist nach den Feldspäten das häufigste Mineral der Erdkruste; Fundstellen im Wallis, "
        "im Tessin und in Graubünden liefern klare Bergkristalle von über 20 cm Länge. ");
    int section = 0;
    while (true) {
        ++section;
        QTextBlockFormat heading;
        heading.setAlignment(Qt::AlignHCenter);
        heading.setTopMargin(8);
        cursor.insertBlock(heading);
        cursor.insertText(QStringLiteral("Abschnitt %1").arg(section), bold);
        for (int p = 0; p < 4; ++p) {
            QTextBlockFormat body;
            body.setAlignment(p % 2 ? Qt::AlignJustify : Qt::AlignLeft);
            body.setLeftMargin(p * 10);
            cursor.insertBlock(body);
            cursor.insertText(words, plain);
            cursor.insertText(QStringLiteral("Härte 7"), bold);
            cursor.insertText(QStringLiteral(", Glanz: "), plain);
            cursor.insertText(QStringLiteral("Glasglanz"), italic);
            cursor.insertText(QStringLiteral(", Farbe "), plain);
            cursor.insertText(QStringLiteral("rosa bis violett. "), red);
            cursor.insertText(words, plain);
        }
        cursor.insertBlock(QTextBlockFormat());
        QTextListFormat list;
        list.setStyle(section % 2 ? QTextListFormat::ListDisc : QTextListFormat::ListDecimal);
        cursor.createList(list);
        for (int i = 0; i < 4; ++i) {
            if (i)
                cursor.insertBlock();
            cursor.insertText(QStringLiteral("Fundort %1: ").arg(i + 1), bold);
            cursor.insertText(QString::fromUtf8("Göschenen, Kanton Uri"), plain);
        }
        cursor.insertBlock(QTextBlockFormat());
        QTextTable *table = cursor.insertTable(3, 3);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                table->cellAt(r, c).firstCursorPosition().insertText(QStringLiteral("Zelle %1/%2").arg(r).arg(c), plain);
        cursor = table->lastCursorPosition();
        cursor.movePosition(QTextCursor::NextBlock);
        if (section % 10 == 0 && richtext::toRtf(document).size() >= targetRtfBytes)
            return;
    }
}

// The best of several runs, in milliseconds.
double best(int runs, const std::function<void()> &work)
{
    double fastest = 1e9;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        fastest = std::min(fastest, timer.nsecsElapsed() / 1e6);
    }
    return fastest;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QTextDocument source;
    fill(source, 1024 * 1024);
    const QByteArray rtf = richtext::toRtf(source);
    const QString html = source.toHtml();
    std::printf("document: %d paragraphs, RTF %lld bytes, HTML %lld characters\n", source.blockCount(),
                static_cast<long long>(rtf.size()), static_cast<long long>(html.size()));

    const int runs = 5;
    const double rtfRead = best(runs, [&] {
        QTextDocument document;
        richtext::loadDocument(document, rtf);
    });
    const double htmlRead = best(runs, [&] {
        QTextDocument document;
        document.setHtml(html);
    });
    QTextDocument loaded;
    richtext::loadDocument(loaded, rtf);
    const double rtfWrite = best(runs, [&] { (void)richtext::toRtf(loaded); });
    const double htmlWrite = best(runs, [&] { (void)loaded.toHtml(); });

    std::printf("read:  RTF %8.1f ms   HTML %8.1f ms   ratio %.2f (goal <= 2)\n", rtfRead, htmlRead, rtfRead / htmlRead);
    std::printf("write: RTF %8.1f ms   HTML %8.1f ms   ratio %.2f (goal <= 2)\n", rtfWrite, htmlWrite, rtfWrite / htmlWrite);
    return 0;
}
