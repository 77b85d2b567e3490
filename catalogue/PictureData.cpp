#include "catalogue/PictureData.h"

#include "core/MainData.h"

namespace {

const QString kCaption = QStringLiteral("CAPTION");

fb::DataSet &categories()
{
    fb::DataSet &list = MainDataModule->qryPicCat;
    if (!list.isOpen())
        list.open();
    return list;
}

} // namespace

namespace picturedata {

bool locateCategory(const QString &caption)
{
    fb::DataSet &list = categories();
    list.fetchAll();
    const int field = list.fieldIndex(kCaption);
    for (int row = 0; row < list.rowCount(); ++row)
        if (list.value(row, field).toString() == caption) {
            list.setCurrentRow(row);
            return true;
        }
    return false;
}

void openPicturesOfCurrentCategory()
{
    fb::DataSet &list = categories();
    fb::DataSet &pictures = MainDataModule->tBilder;
    pictures.close();
    pictures.setParam(QStringLiteral("PicCatID"), list.currentRow() >= 0 ? list.value(QStringLiteral("PICCATID")) : QVariant());
    pictures.open();
}

QString currentCategory()
{
    fb::DataSet &list = categories();
    return list.currentRow() >= 0 ? list.value(kCaption).toString() : QString();
}

} // namespace picturedata
