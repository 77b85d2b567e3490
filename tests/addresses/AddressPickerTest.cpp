#include "tests/addresses/AddressFixture.h"

#include "parts/Dialogs.h"

#include <QLabel>
#include <QTimer>

namespace {

class AddressPicker : public AddressFixture {};

TEST_F(AddressPicker, ListsFiveColumnsByNameAndConfirmsTheChosenAddress)
{
    insertAddress(0, QStringLiteral("Zurbriggen"), QStringLiteral("Beat"), QStringLiteral("Saas-Fee"));
    insertAddress(1, QStringLiteral("Amstutz"), QStringLiteral("Eva"), QStringLiteral("Meiringen"));
    EXPECT_EQ(picker->windowTitle(), QStringLiteral("Adresse auswählen"));
    EXPECT_EQ(picker->lblTitle->text(), QStringLiteral("Adressauswahl"));
    QTimer::singleShot(0, picker.get(), [this] {
        QAbstractItemModel *model = picker->cxGrid->model();
        QStringList captions;
        for (int c = 0; c < model->columnCount(); ++c)
            captions.append(model->headerData(c, Qt::Horizontal).toString());
        EXPECT_EQ(captions, (QStringList{"Nachname", "Vorname", "Strasse", "PLZ", "Ort"}));
        EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("Amstutz"));
        picker->cxGrid->setFocus();
        QTest::keyClicks(picker->cxGrid, QStringLiteral("zur"));
        picker->cmdOK->click();
    });
    EXPECT_EQ(dialogs::pick(FormId::AdressenSelect), QVariant(0));
    EXPECT_EQ(picker->DialogResult, 1);

    QTimer::singleShot(0, picker.get(), [this] { picker->cmdCancel->click(); });
    EXPECT_TRUE(dialogs::pick(FormId::AdressenSelect).isNull());
    EXPECT_EQ(picker->DialogResult, -1);
}

TEST_F(AddressPicker, HinzufuegenInAnEmptyPickerConfirmsNothing)
{
    picker->PrepareSelection();
    picker->cmdOKClick();
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Keine Adresse ausgewählt.")});
    EXPECT_EQ(picker->DialogResult, -1);
}

} // namespace
