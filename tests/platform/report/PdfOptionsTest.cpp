/*
 * Tests PdfOptions' page choice and the dialog that edits it. chosenPages(pageCount, currentPage)
 * turns All, Current or a typed List into sorted page numbers and throws ReportError for a list it
 * cannot use. The dialog starts from a preset, keeps OK disabled and shows a reason while the
 * typed list is invalid, and its ask helper returns an empty optional when cancelled. These tests
 * create widgets, so they need a running QApplication; the ask test drives the modal dialog from a
 * zero-delay timer.
 */
#include "platform/report/PdfOptions.h"
#include "platform/report/ReportError.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using report::PdfOptions;
using report::PdfOptionsDialog;

TEST(PdfOptions, ChoosesPagesByKind)
{
    struct Case {
        PdfOptions::Pages pages;
        QString list;
        std::vector<int> expected;
    };
    // The cases use 12 pages with page 4 current. "11-40" is cut to the last page, giving 11 and
    // 12.
    const Case cases[] = {
        {PdfOptions::Pages::All, {}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {PdfOptions::Pages::Current, {}, {4}},
        {PdfOptions::Pages::List, QStringLiteral("1,3,5-7"), {1, 3, 5, 6, 7}},
        {PdfOptions::Pages::List, QStringLiteral("11-40"), {11, 12}},
    };
    for (const Case &c : cases) {
        PdfOptions options;
        options.pages = c.pages;
        options.pageList = c.list;
        EXPECT_EQ(options.chosenPages(12, 4), c.expected) << c.list.toStdString();
    }
    PdfOptions list;
    list.pages = PdfOptions::Pages::List;
    // Unlike parsePageRange, an empty or blank list is refused. A range lying wholly past the last
    // page ("20-30") is refused as well, while "11-40" above is cut to fit.
    for (const char *bad : {"", "  ", "1;3", "0", "20-30", "4-2"}) {
        list.pageList = QString::fromLatin1(bad);
        EXPECT_THROW(list.chosenPages(12, 4), report::ReportError) << bad;
    }
}

TEST(PdfOptionsDialog, StartsFromThePresetAndReturnsTheChoice)
{
    PdfOptions preset; // the export filter's settings: compressed, nothing else
    // 12 pages with page 4 current, the same numbers chosenPages receives below.
    PdfOptionsDialog dialog(preset, 12, 4);
    EXPECT_TRUE(dialog.allPages->isChecked());
    EXPECT_TRUE(dialog.compressed->isChecked());
    for (QCheckBox *off : {dialog.printOptimized, dialog.outline, dialog.background, dialog.openAfterExport})
        EXPECT_FALSE(off->isChecked()) << off->text().toStdString();
    EXPECT_TRUE(dialog.okButton->isEnabled());
    // The PDF writer always embeds the glyphs it uses: the box says so and cannot be changed.
    EXPECT_TRUE(dialog.embedFonts->isChecked());
    // The box is ticked and disabled, so options() always reports embedFonts as true.
    EXPECT_FALSE(dialog.embedFonts->isEnabled());
    EXPECT_EQ(dialog.embedFonts->text(), QStringLiteral("Schriften einbetten (immer: nur die verwendeten Zeichen)"));
    EXPECT_FALSE(dialog.embedFonts->toolTip().isEmpty());

    dialog.currentPage->setChecked(true);
    dialog.compressed->setChecked(false);
    const PdfOptions chosen = dialog.options();
    EXPECT_EQ(chosen.pages, PdfOptions::Pages::Current);
    EXPECT_TRUE(chosen.embedFonts);
    EXPECT_FALSE(chosen.compressed);
    EXPECT_EQ(chosen.chosenPages(12, 4), std::vector<int>{4});
}

TEST(PdfOptionsDialog, ABadPageListExplainsItselfAndBlocksOk)
{
    // A default preset with 12 pages and page 1 current.
    PdfOptionsDialog dialog({}, 12, 1);
    dialog.show();
    QTest::keyClicks(dialog.pageListEdit, QStringLiteral("1,3,x"));
    EXPECT_TRUE(dialog.pageList->isChecked()); // typing a list chooses it
    EXPECT_FALSE(dialog.okButton->isEnabled());
    EXPECT_TRUE(dialog.problemLabel->isVisible());
    EXPECT_TRUE(dialog.problemLabel->text().contains(QStringLiteral("ungültig"))) << dialog.problem().toStdString();
    // Backspace removes the "x", leaving "1,3,", and the next keys complete the list to
    // "1,3,5-12".
    QTest::keyClick(dialog.pageListEdit, Qt::Key_Backspace);
    QTest::keyClicks(dialog.pageListEdit, QStringLiteral("5-12"));
    EXPECT_TRUE(dialog.okButton->isEnabled());
    EXPECT_FALSE(dialog.problemLabel->isVisible());
    EXPECT_EQ(dialog.options().chosenPages(12, 1), (std::vector<int>{1, 3, 5, 6, 7, 8, 9, 10, 11, 12}));
}

TEST(PdfOptionsDialog, AskGivesNothingWhenCancelledAndTheChoiceOnOk)
{
    for (bool confirm : {false, true}) {
        // A zero-delay timer fires only once ask's modal loop is running, so activeModalWidget is
        // the dialog by then.
        QTimer::singleShot(0, [confirm] {
            auto *dialog = dynamic_cast<PdfOptionsDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            // The outline box is ticked before either choice, so on OK the result must carry it
            // and on cancel nothing comes back.
            dialog->outline->setChecked(true);
            if (confirm)
                dialog->okButton->click();
            else
                dialog->reject();
        });
        const std::optional<PdfOptions> result = PdfOptionsDialog::ask({}, 3, 1);
        ASSERT_EQ(result.has_value(), confirm);
        if (confirm) {
            EXPECT_TRUE(result->outline);
        }
    }
}
