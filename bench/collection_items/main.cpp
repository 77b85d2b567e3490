// Opening "Sammlung verwalten" on a large collection and stepping through its items, against the
// same statements run bare.
//
//   QT_QPA_PLATFORM=offscreen build/bench/collection_items/bench_collection_items [items]
//
// Fills a fresh database with one collection of 20,000 items (or the number given), each linked to
// a locality, a mineral and an address and to two pictures with thumbnails. Then times, best of
// several rounds: opening the items window as "Sammlung bearbeiten" does until its list has painted,
// against a bare fetch of the first 50 items and of the first item's locality, mineral, address and
// pictures; and stepping through 500 items (each step reopens the three detail queries and the
// pictures, whose cards show the thumbnails), against the same four statements per item run bare.
// Goals: opening at most 2 times, stepping at most 1.5 times the bare statements.

#include "bench/support/BenchSession.h"
#include "collections/CollectionData.h"
#include "collections/uSammlungItem.h"
#include "core/Engine.h"
#include "parts/DataGrid.h"
#include "core/MainData.h"
#include "core/schema/Schema.h"
#include "platform/fb/Statement.h"
#include "platform/image/JpegEncoder.h"
#include "platform/ui/TabStrip.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>

namespace {

constexpr int kRounds = 5;
constexpr int kSteps = 500;
constexpr int kLocalities = 300;
constexpr int kMinerals = 500;
constexpr int kAddresses = 100;
constexpr int kPictures = 200;

void run(fb::Statement &statement, const QList<QPair<QString, QVariant>> &params)
{
    for (const auto &[name, value] : params)
        statement.setParam(name, value);
    statement.execute();
}

void fill(TMainDataModule &data, int items)
{
    fb::Connection &db = data.MinDB;
    data.RunQry(QStringLiteral("insert into TSAMMLUNG (SAMMLUNGKEY, CAPTION) values (1, 'Bench')"));
    fb::Statement locality(db, QStringLiteral("insert into TFUNDORT (FO_KEY, FO_FUNDORT, FO_KANTON, FO_REGION) values (:k, :n, 'VS', 'Binntal')"));
    for (int k = 0; k < kLocalities; ++k)
        run(locality, {{QStringLiteral("k"), k}, {QStringLiteral("n"), QStringLiteral("Fundort %1").arg(k)}});
    fb::Statement mineral(db, QStringLiteral("insert into THAUPTMINERAL (MINKEY, HMINNAME, FORMEL, FARBE) values (:k, :n, 'SiO2', 'farblos')"));
    for (int k = 0; k < kMinerals; ++k)
        run(mineral, {{QStringLiteral("k"), k}, {QStringLiteral("n"), QStringLiteral("Mineral %1").arg(k)}});
    fb::Statement address(db, QStringLiteral("insert into ADRESSEN (ADRESSNUMMER, NACHNAME, VORNAME, ORT) values (:k, :n, 'Toni', 'Binn')"));
    for (int k = 0; k < kAddresses; ++k)
        run(address, {{QStringLiteral("k"), k}, {QStringLiteral("n"), QStringLiteral("Händler %1").arg(k)}});
    QImage picture(640, 480, QImage::Format_RGB32);
    picture.fill(QColor(120, 130, 140));
    const QByteArray content = image::encodeJpeg(picture, 90);
    const QByteArray thumb = TEngine::MakeThumbnail(content);
    fb::Statement pic(db, QStringLiteral("insert into TPIC (PICKEY, PIC_NAME, PIC_CONTENT, PIC_THUMB) values (:k, :n, :c, :t)"));
    for (int k = 0; k < kPictures; ++k)
        run(pic, {{QStringLiteral("k"), k}, {QStringLiteral("n"), QStringLiteral("Bild %1").arg(k)}, {QStringLiteral("c"), content},
                  {QStringLiteral("t"), thumb}});
    fb::Statement item(db, QStringLiteral("insert into TSAMMLUNG_ITEM (SAMMLUNG_ITEM_KEY, SAMMLUNGKEY, CAPTION, SDATE, FO_KEY, MINKEY, "
                                          "EKADNR, ADRESSNUMMER, EKPREIS, BREITE, LAENGE, HOEHE, GEWICHT, DESCR) values (:k, 1, :n, "
                                          "'2024-05-01', :f, :m, :a, -1, 85.5, 4, 5, 3, 120, 'Stufe aus der Kluft')"));
    fb::Statement link(db, QStringLiteral("insert into T_SAMMLUNG_PIC_LINK (ID, PIC_KEY, SAMMLUNG_ITEM_KEY, DESCR) values (:i, :p, :k, 'Ansicht')"));
    for (int k = 1; k <= items; ++k) {
        run(item, {{QStringLiteral("k"), k}, {QStringLiteral("n"), QStringLiteral("Stufe %1").arg(k)},
                   {QStringLiteral("f"), k % kLocalities}, {QStringLiteral("m"), k % kMinerals}, {QStringLiteral("a"), k % kAddresses}});
        for (int n = 0; n < 2; ++n)
            run(link, {{QStringLiteral("i"), 2 * k + n}, {QStringLiteral("p"), (2 * k + n) % kPictures}, {QStringLiteral("k"), k}});
        if (k % 5000 == 0)
            data.Commit();
    }
    data.Commit();
}

// The statements of the window, prepared once as a caller of platform/fb would.
struct BareStatements {
    explicit BareStatements(fb::Connection &db)
        : items(db, QStringLiteral("SELECT * FROM tSAMMLUNG_Item\nWHERE SammlungKey = :SammlungKey")),
          locality(db, QStringLiteral("select F.* from TFUNDORT F\nWHERE F.FO_KEY = :FO_KEY")),
          mineral(db, QStringLiteral("select M.* from THAUPTMINERAL M\nWHERE M.MINKEY = :MINKEY")),
          address(db, QStringLiteral("select * from ADRESSEN WHERE ADRESSNUMMER = :ADRESSNUMMER")),
          pictures(db, QStringLiteral("select H.*, L.* from T_SAMMLUNG_PIC_LINK L, TPIC H WHERE\nH.PICKeY =  L.PIC_KEY AND "
                                      "\nL.SAMMLUNG_ITEM_KEY = :SAMMLUNG_ITEM_KEY"))
    {
    }
    static void fetchAll(fb::Statement &s, int limit = INT_MAX)
    {
        QVariant sink;
        for (int row = 0; row < limit && s.fetch(); ++row)
            for (int field = 0; field < s.fieldCount(); ++field)
                sink = s.value(field);
        s.close();
    }
    void details(int item)
    {
        const int key = item;
        run(locality, {{QStringLiteral("FO_KEY"), key % kLocalities}});
        fetchAll(locality);
        run(mineral, {{QStringLiteral("MINKEY"), key % kMinerals}});
        fetchAll(mineral);
        run(address, {{QStringLiteral("ADRESSNUMMER"), key % kAddresses}});
        fetchAll(address);
        run(pictures, {{QStringLiteral("SAMMLUNG_ITEM_KEY"), key}});
        fetchAll(pictures);
    }
    fb::Statement items, locality, mineral, address, pictures;
};

double ms(const QElapsedTimer &timer) { return timer.nsecsElapsed() / 1e6; }

} // namespace

int main(int argc, char **argv)
{
    BenchApplication app(argc, argv);
    const int items = argc > 1 ? std::atoi(argv[1]) : 20000;

    BenchDatabase bench;
    TMainDataModule &data = bench.data;
    bench.connect();
    QElapsedTimer fillTimer;
    fillTimer.start();
    fill(data, items);
    data.ReopenLookups();
    std::printf("%d items with %d picture links inserted in %.1f s\n", items, 2 * items, fillTimer.elapsed() / 1000.0);

    BareStatements bare(data.MinDB);
    TfrmSammlungItem window;
    window.resize(1000, 700);
    window.frame.tabSet->setCurrentIndex(TfrmSammlungItem::Bilder);
    double bareOpen = 1e9, open = 1e9, bareSteps = 1e9, steps = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        run(bare.items, {{QStringLiteral("SammlungKey"), 1}});
        BareStatements::fetchAll(bare.items, 50);
        bare.details(1);
        bareOpen = std::min(bareOpen, ms(timer));

        timer.restart();
        window.ShowWithSelect(collectiondata::itemsOf(1));
        window.cxGrid1->viewport()->repaint();
        QApplication::processEvents();
        open = std::min(open, ms(timer));

        timer.restart();
        for (int item = 1; item <= kSteps; ++item)
            bare.details(item);
        bareSteps = std::min(bareSteps, ms(timer));

        timer.restart();
        for (int row = 1; row <= kSteps; ++row) {
            data.tSammlungItem.setCurrentRow(row);
            QApplication::processEvents();
        }
        steps = std::min(steps, ms(timer));
        window.hide();
        QApplication::processEvents();
    }
    std::printf("bare: first 50 items and the first item's details: %8.2f ms\n", bareOpen);
    std::printf("opening \"Sammlung verwalten\":                     %8.2f ms  (%.2f x, goal at most 2)\n", open, open / bareOpen);
    std::printf("bare: details of %d items:                        %8.2f ms\n", kSteps, bareSteps);
    std::printf("stepping through %d items in the window:          %8.2f ms  (%.2f x, goal at most 1.5)\n", kSteps, steps,
                steps / bareSteps);
    return open <= 2 * bareOpen && steps <= 1.5 * bareSteps ? 0 : 1;
}
