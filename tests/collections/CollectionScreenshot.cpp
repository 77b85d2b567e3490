// Shows a collection window on a database, to be photographed on a real display:
//   /work/shared/tools/screenshot OUT.png 5 build/tests/collections/collection_screenshot DB WHAT
// WHAT: "collections", "empty" (the items of a collection without items) or the number of a tab
// of the items window (0 "Allgemein" to 5 "Bilder") on the first item of collection 1.
// Not part of the test run.

#include "collections/uSammlungItem.h"
#include "collections/uSammlungMain.h"
#include "core/Engine.h"
#include "core/MainData.h"
#include "platform/ui/TabStrip.h"

#include <QApplication>
#include <QTemporaryDir>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 3)
        return 2;
    QTemporaryDir folder;
    TMainDataModule data;
    data.Connect(QString::fromLocal8Bit(argv[1]));
    MainDataModule = &data;
    TEngine engine(folder.filePath(QStringLiteral("stufarium.ini")));
    Engine = &engine;
    engine.InitCloseQuestion();
    TfrmMainSammlung collections;
    TfrmSammlungItem items;
    engine.LoadLookups();
    collections.ApplySkin();
    items.ApplySkin();
    const QString what = QString::fromLocal8Bit(argv[2]);
    collections.ShowWithSelect(collectiondata::collectionRules().allRows);
    collections.move(40, 30);
    items.move(40, 30);
    if (what != QLatin1String("collections")) {
        data.tSammlung.locate(QStringLiteral("SAMMLUNGKEY"), what == QLatin1String("empty") ? 3 : 1);
        collections.cmdEditClick();
        data.tSammlungItem.locate(QStringLiteral("SAMMLUNG_ITEM_KEY"), 1);
        if (what != QLatin1String("empty"))
            items.frame.tabSet->setCurrentIndex(what.toInt());
    }
    return app.exec();
}
