// Opening "Bilder verwalten" on a large category, and stepping through big pictures in the preview.
//
//   QT_QPA_PLATFORM=offscreen build/bench/pictures/bench_pictures [pictures] [bigPictures]
//
// Fills a fresh database with 5,000 pictures of one category (or the number given), each with a
// real thumbnail, then times, best of several rounds: the bare fetch through a plain statement of
// the first 50 rows of the picture list's statement with their thumbnails decoded (the floor), and
// opening the picture window as the main window's button does until its cards are painted.
// Goal: the window at most 2 times the bare fetch (cards beyond those in view come as the user scrolls).
// Then ">" in the preview through 24-megapixel pictures (6000 x 4000, 3 by default) against
// libjpeg's decode of the same pictures at the same DCT scale. Goal: at most 1.3 times.

#include "bench/support/BenchSession.h"
#include "catalogue/BilderVerwalten.h"
#include "catalogue/Bildvorschau.h"
#include "catalogue/PictureData.h"
#include "catalogue/PreviewArea.h"
#include "core/Engine.h"
#include "core/MainData.h"
#include "core/PictureStore.h"
#include "core/schema/Schema.h"
#include "parts/PictureCards.h"
#include "platform/fb/Statement.h"
#include "platform/image/JpegDecoder.h"
#include "platform/image/JpegEncoder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int kRounds = 5;

QByteArray picture(QSize size, int seed)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(image.rect(), QColor::fromHsv(seed * 37 % 360, 120, 200));
    p.setBrush(QColor::fromHsv(seed * 53 % 360, 200, 120));
    p.drawEllipse(image.rect().adjusted(size.width() / 5, size.height() / 5, -size.width() / 5, -size.height() / 5));
    p.end();
    return image::encodeJpeg(image, 85);
}

void fill(TMainDataModule &data, int pictures)
{
    data.RunQry(QStringLiteral("insert into TPICCAT (PICCATID, CAPTION) values (1, 'Stufarium')"));
    const QByteArray thumbnail = PreparedPicture::fromBytes(picture({1600, 1200}, 1)).thumbnail;
    fb::Statement insert(data.MinDB, QStringLiteral("insert into TPIC (PICKEY, PICCATID, PIC_NAME, PIC_THUMB) values (:k, 1, :n, :t)"));
    for (int key = 0; key < pictures; ++key) {
        insert.setParam(QStringLiteral("k"), key);
        insert.setParam(QStringLiteral("n"), QStringLiteral("Bild %1").arg(key, 5, 10, QLatin1Char('0')));
        insert.setParam(QStringLiteral("t"), thumbnail);
        insert.execute();
    }
    data.Commit();
}

double bareFetch(TMainDataModule &data)
{
    QElapsedTimer timer;
    timer.start();
    fb::Statement select(data.MinDB, data.tBilder.selectSql());
    select.setParam(QStringLiteral("PicCatID"), 1);
    select.execute();
    const int thumb = select.fieldIndex(QStringLiteral("PIC_THUMB"));
    int rows = 0;
    while (rows < 50 && select.fetch()) {
        QImage decoded;
        decoded.loadFromData(select.value(thumb).toByteArray(), "JPEG");
        ++rows;
    }
    select.close();
    return timer.nsecsElapsed() / 1e6;
}

double openWindow(TfrmBilderVerwalten &window)
{
    QElapsedTimer timer;
    timer.start();
    picturedata::showPictureWindow();
    window.cxGrid1->viewport()->repaint();
    QApplication::processEvents();
    const double ms = timer.nsecsElapsed() / 1e6;
    window.hide();
    QApplication::processEvents();
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    BenchApplication app(argc, argv);
    const int pictures = argc > 1 ? std::atoi(argv[1]) : 5000;
    const int big = argc > 2 ? std::atoi(argv[2]) : 3;

    BenchDatabase bench;
    TMainDataModule &data = bench.data;
    bench.connect();
    QElapsedTimer fillTimer;
    fillTimer.start();
    fill(data, pictures);
    data.ReopenLookups();
    std::printf("%d pictures inserted in %.1f s\n", pictures, fillTimer.elapsed() / 1000.0);

    int result = 0;
    TfrmBilderVerwalten window;
    window.resize(640, 560);
    double bare = 1e9;
    double open = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        bare = std::min(bare, bareFetch(data));
        open = std::min(open, openWindow(window));
    }
    std::printf("bare fetch of the first 50 rows, thumbnails decoded: %8.2f ms\n", bare);
    std::printf("opening \"Bilder verwalten\":                         %8.2f ms  (%.2f x, goal at most 2)\n", open, open / bare);
    std::printf("rows fetched by the window: %d of %d\n", data.tBilder.rowCount(), pictures);
    if (open > 2 * bare)
        result = 1;

    // The big pictures, in a category of their own.
    data.RunQry(QStringLiteral("insert into TPICCAT (PICCATID, CAPTION) values (2, 'Gross')"));
    data.Commit();
    PictureStore store(data.MinDB);
    std::vector<QByteArray> contents;
    for (int i = 0; i < big; ++i) {
        contents.push_back(picture({6000, 4000}, i + 7));
        NewPicture row;
        row.name = QStringLiteral("Gross %1").arg(i);
        row.category = 2;
        store.add(row, PreparedPicture::fromBytes(contents.back()));
    }
    data.ReopenLookups();
    picturedata::locateCategory(QStringLiteral("Gross"));
    window.ShowCategoryOfList();
    TfrmBildVorschau preview;
    preview.resize(1000, 750);
    preview.showPreview(data.tBilder, 1);
    QApplication::processEvents();
    const QSize area = preview.imgPreview->size();
    double stepping = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        data.tBilder.first();
        preview.showPreview(data.tBilder, 1);
        QElapsedTimer timer;
        timer.start();
        for (int i = 1; i < big; ++i)
            preview.cmdNextClick();
        stepping = std::min(stepping, timer.nsecsElapsed() / 1e6 / std::max(1, big - 1));
    }
    double decoding = 1e9;
    const QSize fitted = PreviewArea::fitted({6000, 4000}, area);
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        for (int i = 1; i < big; ++i)
            image::JpegDecoder(contents[std::size_t(i)]).decode(fitted);
        decoding = std::min(decoding, timer.nsecsElapsed() / 1e6 / std::max(1, big - 1));
    }
    std::printf("libjpeg decode of a 24 MP picture at the DCT scale for %dx%d: %8.2f ms\n", fitted.width(), fitted.height(), decoding);
    std::printf("\">\" in the preview:                                   %8.2f ms  (%.2f x, goal at most 1.3)\n", stepping,
                stepping / decoding);
    if (stepping > 1.3 * decoding)
        result = 1;
    return result;
}
