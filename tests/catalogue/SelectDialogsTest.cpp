#include "core/SkinColor.h"
#include "parts/Dialogs.h"
#include "parts/PictureCards.h"
#include "tests/catalogue/DialogFixture.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QSettings>

namespace {

class SelectDialogs : public DialogFixture {
protected:
    struct Picker {
        FormId id;
        PickDialog *dialog;
        fb::DataSet *list;
        QString caption;
        QString heading;
        QStringList headers;
        QString nothingChosen;
    };
    QList<Picker> pickers()
    {
        return {{FormId::MineralSelect, mineralSelect.get(), &mineralSelect->qryMineral, QStringLiteral("Mineral auswählen"),
                 QStringLiteral("Stufariumauswahl"),
                 {QStringLiteral("Name"), QStringLiteral("Farbe"), QStringLiteral("Elemente")},
                 QStringLiteral("Kein Mineral ausgewählt.")},
                {FormId::FOSelect, localitySelect.get(), &localitySelect->qryFundort, QStringLiteral("Fundort auswählen"),
                 QStringLiteral("Fundortauswahl"),
                 {QStringLiteral("Fundort"), QStringLiteral("Region"), QStringLiteral("Kanton")},
                 QStringLiteral("Kein Fundort ausgewählt.")}};
    }
    static QStringList headers(const PickDialog &dialog)
    {
        QStringList texts;
        const QAbstractItemModel *model = dialog.cxGrid->model();
        for (int c = 0; c < model->columnCount(); ++c)
            texts << model->headerData(c, Qt::Horizontal).toString();
        return texts;
    }
    void insertCategory(int key, const QString &caption)
    {
        data.qryIB.setSql(QStringLiteral("insert into TPICCAT (PICCATID, CAPTION) values (:k, :c)"));
        data.qryIB.setParam(QStringLiteral("k"), key);
        data.qryIB.setParam(QStringLiteral("c"), caption);
        data.qryIB.execute();
        data.Commit();
    }
    QStringList cards() const
    {
        QStringList names;
        for (int row = 0; row < pictureSelect->cxGrid1->count(); ++row)
            names << pictureSelect->cxGrid1->item(row)->text();
        return names;
    }
};

TEST_F(SelectDialogs, PickersOfferEveryRowByNameAndReturnTheConfirmedKey)
{
    insertMineral(5, QStringLiteral("Quarz"));
    insertMineral(3, QStringLiteral("Anatas"));
    insertLocality(4, QStringLiteral("Binntal"));
    insertLocality(9, QStringLiteral("Amsteg"));
    const int firstKeys[] = {3, 9};
    const int secondKeys[] = {5, 4};
    int n = 0;
    for (const Picker &picker : pickers()) {
        SCOPED_TRACE(picker.caption.toStdString());
        EXPECT_EQ(form(picker.id), picker.dialog);
        EXPECT_EQ(picker.dialog->windowTitle(), picker.caption);
        EXPECT_EQ(picker.dialog->lblTitle->text(), picker.heading);
        EXPECT_EQ(headers(*picker.dialog), picker.headers);

        whenModal([&](QDialog &) { picker.dialog->cmdOK->click(); });
        EXPECT_EQ(dialogs::pick(picker.id).toInt(), firstKeys[n]) << "the first by name, unmoved";
        whenModal([&](QDialog &) {
            picker.list->setCurrentRow(1);
            picker.dialog->cmdOK->click();
        });
        EXPECT_EQ(dialogs::pick(picker.id).toInt(), secondKeys[n]);
        whenModal([&](QDialog &) {
            EXPECT_EQ(picker.list->currentRow(), 0) << "each use starts afresh at the first row";
            picker.dialog->cmdCancel->click();
        });
        EXPECT_TRUE(dialogs::pick(picker.id).isNull()) << "cancelled";
        ++n;
    }
    EXPECT_FALSE(stayedOpen);
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(SelectDialogs, PickersRefuseToConfirmAnEmptyList)
{
    for (const Picker &picker : pickers()) {
        messages.shown.clear();
        stayedOpen = false;
        bool visibleAfterRefusal = false;
        whenModal([&](QDialog &dialog) {
            picker.dialog->cmdOK->click();
            visibleAfterRefusal = dialog.isVisible();
        });
        EXPECT_TRUE(dialogs::pick(picker.id).isNull());
        EXPECT_TRUE(visibleAfterRefusal) << picker.caption.toStdString();
        EXPECT_EQ(picker.dialog->DialogResult, -1);
        EXPECT_EQ(messages.shown, QStringList{picker.nothingChosen});
    }
}

TEST_F(SelectDialogs, MineralPickerKeepsTheMineralsWindowsWidthsAndItsPlace)
{
    {
        QSettings settings;
        settings.setValue(QStringLiteral("Stufarium_Properties/HMINNAME"), 300);
        settings.setValue(QStringLiteral("Stufarium_Properties/FARBE"), 100);
        settings.setValue(QStringLiteral("Stufarium_Properties/ELEMENTE"), 100);
    }
    auto picker = std::make_unique<TfrmMineralSelect>();
    picker->resize(700, 500);
    picker->show();
    QHeaderView *header = picker->cxGrid->horizontalHeader();
    EXPECT_NEAR(double(header->sectionSize(0)) / header->sectionSize(1), 3.0, 0.1) << "the minerals window's widths";

    header->resizeSection(1, 150);
    picker->move(40, 60);
    const QRect placed = picker->geometry();
    picker->cmdCancel->click();
    EXPECT_EQ(QSettings().value(QStringLiteral("Stufarium_Properties/FARBE")).toInt(), 150);
    EXPECT_FALSE(QSettings().contains(QStringLiteral("Stufarium_Properties/PSEUDO1"))) << "the pseudonym is hidden";

    picker = std::make_unique<TfrmMineralSelect>();
    picker->show();
    EXPECT_EQ(picker->geometry(), placed);
}

TEST_F(SelectDialogs, DescriptionLongerThanItsLimitIsRefusedAndTheDialogStaysOpen)
{
    EXPECT_EQ(form(FormId::ChangeDescr), changeDescr.get());
    EXPECT_EQ(changeDescr->windowTitle(), QStringLiteral("Beschreibung ändern"));
    EXPECT_EQ(changeDescr->minimumSize(), changeDescr->maximumSize()) << "a fixed border";
    bool openAfterRefusal = false;
    whenModal([&](QDialog &dialog) {
        EXPECT_EQ(changeDescr->txtDescr->toPlainText(), QStringLiteral("alt"));
        changeDescr->txtDescr->setPlainText(QString(256, QLatin1Char('a')));
        changeDescr->cmdSave->click();
        openAfterRefusal = dialog.isVisible();
        EXPECT_EQ(changeDescr->txtDescr->toPlainText().size(), 256) << "the text stays for shortening";
        changeDescr->txtDescr->setPlainText(QString(255, QLatin1Char('a')));
        changeDescr->cmdSave->click();
    });
    EXPECT_EQ(dialogs::editDescription(QStringLiteral("alt"), 255), QString(255, QLatin1Char('a')));
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Die Beschreibung darf höchstens 255 Zeichen lang sein; sie "
                                                         "hat 256 Zeichen. Bitte kürzen Sie sie.")});

    whenModal([this](QDialog &) {
        EXPECT_EQ(changeDescr->DialogResult, -1) << "reset when shown";
        changeDescr->cmdCancel->click();
    });
    EXPECT_FALSE(dialogs::editDescription(QStringLiteral("alt"), 255).has_value());

    whenModal([this](QDialog &dialog) {
        changeDescr->txtDescr->setPlainText(QString(5000, QLatin1Char('b')));
        changeDescr->cmdSave->click();
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(dialogs::editDescription(QString(), dialogs::kAnyLength)->size(), 5000);
    EXPECT_EQ(messages.shown.size(), 1);
}

TEST_F(SelectDialogs, PicturePickerOpensOnTheCategoryOfExactlyThatCaption)
{
    insertCategory(1, QStringLiteral("Stufarium"));
    insertCategory(2, QStringLiteral("Fundorte"));
    insertCategory(3, QStringLiteral("fundorte"));
    insertPicture(10, 2, QStringLiteral("Planggenstock"));
    insertPicture(11, 2, QStringLiteral("Binntal"));
    insertPicture(12, 1, QStringLiteral("Quarz"));
    insertPicture(13, 3, QStringLiteral("klein geschrieben"));
    data.ReopenLookups();
    EXPECT_EQ(form(FormId::BildSelect), pictureSelect.get());

    whenModal([this](QDialog &) {
        EXPECT_EQ(pictureSelect->comCat->currentText(), QStringLiteral("Fundorte"));
        EXPECT_EQ(cards(), (QStringList{QStringLiteral("Binntal"), QStringLiteral("Planggenstock")}));
        EXPECT_TRUE(pictureSelect->txtDescr->toPlainText().isEmpty());
        QTest::keyClicks(pictureSelect->txtDescr, QStringLiteral("Blick vom Grat"));
        pictureSelect->comCat->setCurrentText(QStringLiteral("Stufarium"));
        pictureSelect->comCatPropertiesCloseUp();
        EXPECT_EQ(cards(), QStringList{QStringLiteral("Quarz")});
        pictureSelect->comCat->setCurrentText(QStringLiteral("Fundorte"));
        pictureSelect->comCatPropertiesCloseUp();
        pictureSelect->cxGrid1->setCurrentRow(1);
        pictureSelect->cmdOK->click();
    });
    const std::optional<PictureChoice> choice = dialogs::pickPicture(QStringLiteral("Fundorte"));
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(choice->pictureKey.toInt(), 10);
    EXPECT_EQ(choice->description, QStringLiteral("Blick vom Grat")) << "kept across the category change";
    EXPECT_EQ(data.qryPicCat.value(QStringLiteral("PICCATID")).toInt(), 2) << "the chosen category is current";

    whenModal([this](QDialog &) {
        EXPECT_TRUE(pictureSelect->txtDescr->toPlainText().isEmpty()) << "emptied for the next link";
        EXPECT_EQ(pictureSelect->comCat->currentText(), QStringLiteral("Fundorte")) << "no such caption: current row";
        pictureSelect->cmdCancel->click();
    });
    EXPECT_FALSE(dialogs::pickPicture(QStringLiteral("Mineralien")).has_value());
    EXPECT_TRUE(messages.shown.isEmpty());
}

TEST_F(SelectDialogs, PicturePickerRefusesAnEmptyCategory)
{
    insertCategory(1, QStringLiteral("Stufarium"));
    data.ReopenLookups();
    whenModal([this](QDialog &) { pictureSelect->cmdOK->click(); });
    EXPECT_FALSE(dialogs::pickPicture(QStringLiteral("Stufarium")).has_value());
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Kein Bild ausgewählt.")});
}

TEST_F(SelectDialogs, PictureDescriptionTakesAtMost255Characters)
{
    QPlainTextEdit *box = pictureSelect->txtDescr;
    QTest::keyClicks(box, QString(250, QLatin1Char('a')) + QStringLiteral("bcdefghij"));
    EXPECT_EQ(box->toPlainText(), QString(250, QLatin1Char('a')) + QStringLiteral("bcdef")) << "typing stops at 255";

    QTextCursor cursor = box->textCursor();
    cursor.setPosition(3);
    box->setTextCursor(cursor);
    QTest::keyClicks(box, QStringLiteral("X"));
    EXPECT_EQ(box->toPlainText().left(4), QStringLiteral("aaaa")) << "a full box takes no more, wherever typed";

    box->clear();
    box->insertPlainText(QString(300, QLatin1Char('z')));
    EXPECT_EQ(box->toPlainText(), QString(255, QLatin1Char('z'))) << "pasted text is cut";
    box->setPlainText(QStringLiteral("Zeile 1\nZeile 2") + QString(300, QLatin1Char('y')));
    EXPECT_EQ(box->toPlainText().size(), 255);
    EXPECT_TRUE(box->toPlainText().startsWith(QStringLiteral("Zeile 1\nZeile 2")));
}

TEST_F(SelectDialogs, SkinColoursTheStripsPanelsAndButtons)
{
    engine.BorderColor = 0x00336699;
    engine.BackgroundColor = 0x00CCDDEE;
    engine.TitleColor = 0x00000080;
    engine.NormalButtonColors.states[1] = 0x0000FF00;
    const QString buttonColour = toQColor(engine.NormalButtonColors.states[1]).name();
    const QColor border = toQColor(engine.BorderColor);
    const QColor background = toQColor(engine.BackgroundColor);
    for (PickDialog *picker : {static_cast<PickDialog *>(mineralSelect.get()), static_cast<PickDialog *>(localitySelect.get())}) {
        picker->ApplySkin();
        for (QFrame *strip : {picker->pnlTop, picker->pnlLeft, picker->pnlRight, picker->pnlBottom})
            EXPECT_EQ(strip->palette().color(QPalette::Window), border) << strip->objectName().toStdString();
        EXPECT_EQ(picker->lblTitle->palette().color(QPalette::WindowText), toQColor(engine.TitleColor));
        for (QPushButton *button : {picker->cmdOK, picker->cmdCancel})
            EXPECT_TRUE(button->styleSheet().contains(buttonColour)) << button->objectName().toStdString();
    }
    pictureSelect->ApplySkin();
    for (QFrame *strip : {pictureSelect->pnlTop, pictureSelect->pnlLeft, pictureSelect->pnlRight, pictureSelect->pnlBottom})
        EXPECT_EQ(strip->palette().color(QPalette::Window), border) << strip->objectName().toStdString();
    EXPECT_EQ(pictureSelect->pnlCategory->palette().color(QPalette::Window), background);
    EXPECT_EQ(pictureSelect->pnlDescription->palette().color(QPalette::Window), background);
    for (QPushButton *button : {pictureSelect->cmdOK, pictureSelect->cmdCancel})
        EXPECT_TRUE(button->styleSheet().contains(buttonColour)) << button->objectName().toStdString();
}

} // namespace
