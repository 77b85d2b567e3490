#include "platform/ui/QtTranslations.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {
QString cancelText()
{
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    return box.button(QDialogButtonBox::Cancel)->text().remove(u'&');
}
}

TEST(QtTranslations, QtsOwnButtonsAndFileDialogQuestionsSpeakGerman)
{
    ASSERT_EQ(cancelText(), "Cancel");
    QTranslator *german = ui::installGermanQtTranslations(*qApp);
    ASSERT_NE(german, nullptr) << "Qt's German translations are not installed (qt6-translations-l10n)";
    EXPECT_EQ(cancelText(), "Abbrechen");
    const QString replace = QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?");
    EXPECT_TRUE(replace.contains("existiert bereits")) << replace.toStdString();
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:").remove(u'&'), "Dateiname:");
    QCoreApplication::removeTranslator(german);
    delete german;
}
