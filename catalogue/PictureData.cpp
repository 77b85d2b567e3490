#include "catalogue/PictureData.h"

#include "core/Forms.h"
#include "core/MainData.h"

#include <QWidget>

namespace {

const QString kCaption = QStringLiteral("CAPTION");
const QString kId = QStringLiteral("PICCATID");

fb::DataSet &categoryList()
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
    fb::DataSet &list = categoryList();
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
    fb::DataSet &pictures = MainDataModule->tBilder;
    const QVariant category = currentCategoryId();
    pictures.close();
    pictures.setParam(QStringLiteral("PicCatID"), category);
    pictures.open();
}

QString currentCategory()
{
    fb::DataSet &list = categoryList();
    return list.currentRow() >= 0 ? list.value(kCaption).toString() : QString();
}

QVariant currentCategoryId()
{
    fb::DataSet &list = categoryList();
    return list.currentRow() >= 0 ? list.value(kId) : QVariant();
}

QList<Category> categories()
{
    fb::DataSet &list = categoryList();
    list.fetchAll();
    const int caption = list.fieldIndex(kCaption);
    const int id = list.fieldIndex(kId);
    QList<Category> all;
    for (int row = 0; row < list.rowCount(); ++row)
        all.append({list.value(row, caption).toString(), list.value(row, id)});
    return all;
}

int pictureCount(const QVariant &categoryId)
{
    if (categoryId.isNull())
        return 0;
    fb::Statement count(MainDataModule->MinDB, QStringLiteral("SELECT count(*) from TPic WHERE PicCatID = :PicCatID"));
    count.setParam(QStringLiteral("PicCatID"), categoryId);
    count.execute();
    return count.fetch() ? count.value(0).toInt() : 0;
}

QString countText(const QVariant &categoryId)
{
    return QStringLiteral("%1 Bilder in dieser Kategorie vorhanden.").arg(pictureCount(categoryId));
}

QString shownCategory()
{
    const auto *window = dynamic_cast<const PictureCategoryView *>(form(FormId::BilderVerwalten));
    return window ? window->shownCategory() : QString();
}

void showPictureWindow()
{
    if (auto *window = dynamic_cast<PictureCategoryView *>(form(FormId::BilderVerwalten)))
        window->ShowCategoryOfList();
}

} // namespace picturedata

PreviewQuery::PreviewQuery(fb::Connection &db) : row(db, QStringLiteral("qryPreview"))
{
    row.setSelectSql(QStringLiteral("select * from TPIC WHERE PicKey = :PicKey"));
}

void PreviewQuery::open(const QVariant &pictureKey)
{
    row.close();
    row.setParam(QStringLiteral("PicKey"), pictureKey);
    row.open();
}

QString PreviewQuery::name()
{
    return row.isOpen() ? row.value(QStringLiteral("PIC_NAME")).toString() : QString();
}

QString PreviewQuery::copyright()
{
    return row.isOpen() ? row.value(QStringLiteral("COPYRIGHT")).toString() : QString();
}

QByteArray PreviewQuery::content()
{
    return row.isOpen() ? row.value(QStringLiteral("PIC_CONTENT")).toByteArray() : QByteArray();
}
