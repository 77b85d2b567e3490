#include "DesignerFixture.h"

#include "platform/report/LayoutFormat.h"
#include "platform/report/designer/LayoutEdits.h"
#include "platform/ui/MessageBoxes.h"

#include <Qsci/qsciscintilla.h>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>

using namespace report;
using namespace report::designer;

namespace {
template <class W> W *editor(report::ReportDesigner &d, const char *key)
{
    return d.findChild<W *>(QStringLiteral("prop_") + QLatin1String(key));
}
} // namespace

TEST_F(DesignerTest, PropertyEditsChangeTheModelAndCanBeUndone)
{
    doc().select({0, 1, 0});
    auto *text = editor<QPlainTextEdit>(*designer, "text");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->toPlainText(), QStringLiteral("Fundort"));
    text->setPlainText(QStringLiteral("Seite [Page#]"));
    editor<QComboBox>(*designer, "hAlign")->setCurrentIndex(2);
    editor<QDoubleSpinBox>(*designer, "fontSize")->setValue(14);
    editor<QComboBox>(*designer, "rotation")->setCurrentIndex(1);
    auto *left = editor<QDoubleSpinBox>(*designer, "left");
    left->setValue(12.5);

    const auto &memo = static_cast<const TextObject &>(object("Memo1"));
    EXPECT_EQ(memo.text, QStringLiteral("Seite [Page#]"));
    EXPECT_EQ(memo.hAlign, HAlign::Right);
    EXPECT_EQ(memo.font.size, 14);
    EXPECT_EQ(memo.rotation, 90);
    EXPECT_EQ(memo.geometry.left(), 12.5);

    for (int i = 0; i < 5; ++i)
        action("actionUndo")->trigger();
    const auto &undone = static_cast<const TextObject &>(object("Memo1"));
    EXPECT_EQ(undone.text, QStringLiteral("Fundort"));
    EXPECT_EQ(undone.hAlign, HAlign::Left);
    EXPECT_EQ(editor<QPlainTextEdit>(*designer, "text")->toPlainText(), QStringLiteral("Fundort")) << "the editor follows undo";
}

TEST_F(DesignerTest, BandPropertiesFitTheBandKind)
{
    doc().select({0, 1, -1});
    auto *dataSet = editor<QComboBox>(*designer, "dataSet");
    ASSERT_TRUE(dataSet);
    EXPECT_EQ(dataSet->currentText(), QStringLiteral("frDBDataSetReportSQL1"));
    EXPECT_EQ(dataSet->count(), 2) << "the bound data sources are offered";
    dataSet->lineEdit()->setText(QStringLiteral("frDBGlossar"));
    emit dataSet->lineEdit()->editingFinished();
    EXPECT_EQ(doc().currentPage()->bands[1]->dataSet, QStringLiteral("frDBGlossar"));
    EXPECT_FALSE(editor<QWidget>(*designer, "condition")) << "only group headers have a condition";

    editor<QComboBox>(*designer, "kind")->setCurrentIndex(int(BandKind::GroupHeader));
    QCoreApplication::processEvents(); // the editor rebuilds for the new kind after the edit
    EXPECT_TRUE(editor<QLineEdit>(*designer, "condition"));
    EXPECT_FALSE(editor<QWidget>(*designer, "dataSet"));
}

TEST_F(DesignerTest, ATakenNameIsRefusedWithAMessage)
{
    ui::RecordedMessages messages;
    doc().select({0, 1, 0});
    auto *name = editor<QLineEdit>(*designer, "name");
    name->setText(QStringLiteral("pageheader1"));
    emit name->editingFinished();
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Der Name „pageheader1“ ist schon vergeben.")});
    EXPECT_EQ(object("Memo1").name, QStringLiteral("Memo1"));
    EXPECT_EQ(doc().undoStack().count(), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(editor<QLineEdit>(*designer, "name")->text(), QStringLiteral("Memo1")) << "the editor shows the name that stayed";
}

TEST_F(DesignerTest, SavingHandsOverBytesThatReadBackEqual)
{
    QByteArray saved;
    int saves = 0;
    designer->setSaveHandler([&](const QByteArray &bytes) {
        saved = bytes;
        ++saves;
    });
    action("band_ReportSummary")->trigger();
    doc().select({0, 1, 0});
    editor<QDoubleSpinBox>(*designer, "frameWidth")->setValue(0.5);
    designer->findChild<QsciScintilla *>()->setText(QStringLiteral("procedure Memo1OnBeforePrint(Sender: TObject);\nbegin\nend;\n\nbegin\nend."));
    EXPECT_TRUE(designer->isModified());

    action("actionSave")->trigger();
    ASSERT_EQ(saves, 1);
    const auto back = loadLayout(saved);
    EXPECT_EQ(saveLayout(*back), saveLayout(designer->layout()));
    EXPECT_TRUE(back->script.startsWith(QStringLiteral("procedure Memo1OnBeforePrint")));
    EXPECT_EQ(back->pages.front()->bands.back()->kind, BandKind::ReportSummary);
    EXPECT_FALSE(designer->isModified());

    action("actionSaveAs")->trigger();
    EXPECT_EQ(saves, 2) << "saving under another name stores through the same callback";
}

TEST_F(DesignerTest, ARefusedSaveKeepsTheChangesAndTheDesignerOpen)
{
    ui::RecordedMessages messages;
    designer->setSaveHandler([](const QByteArray &) { throw std::runtime_error("Die Datenbank ist gesperrt."); });
    action("band_ReportTitle")->trigger();
    messages.answer(true); // save the changes?
    designer->close();
    EXPECT_TRUE(designer->isVisible());
    EXPECT_TRUE(designer->isModified());
    EXPECT_EQ(messages.shown.last(), QStringLiteral("Die Datenbank ist gesperrt."));

    messages.answer(false); // discard them
    designer->reject();
    EXPECT_FALSE(designer->isVisible());
}

TEST_F(DesignerTest, PreviewShowsTheLayoutAsItStands)
{
    EXPECT_FALSE(action("actionPreview")->isEnabled());
    QString previewed;
    designer->setPreviewHandler([&](const Report &layout) { previewed = layout.pages.front()->bands.front()->name; });
    action("band_ReportTitle")->trigger();
    action("actionPreview")->trigger();
    EXPECT_EQ(previewed, QStringLiteral("ReportTitle1"));
}

TEST_F(DesignerTest, PagesAreTabsFollowedByTheCode)
{
    auto *tabs = designer->findChild<QTabBar *>(QStringLiteral("pageTabs"));
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Page1"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Code"));
    action("actionAddPage")->trigger();
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->currentIndex(), 1) << "the new page is shown";
    EXPECT_TRUE(doc().currentPage()->bands.empty());
    tabs->setCurrentIndex(2);
    EXPECT_FALSE(action("actionUndo")->isEnabled()) << "the code editor has its own undo";
    tabs->setCurrentIndex(0);
    EXPECT_EQ(doc().selection().page, 0);
    EXPECT_TRUE(action("actionUndo")->isEnabled());
}

TEST(ReportDesignerDefaults, ANewLayoutStartsAsA4WithTenMillimetreMargins)
{
    DataSources none;
    ReportDesigner designer(newReport(), none, {});
    const Report &r = designer.layout();
    EXPECT_EQ(r.scriptLanguage, QStringLiteral("PascalScript"));
    ASSERT_EQ(r.pages.size(), 1u);
    const ReportPage &page = *r.pages.front();
    EXPECT_EQ(page.size(), QSizeF(210, 297));
    EXPECT_EQ(QList<double>({page.marginLeft, page.marginTop, page.marginRight, page.marginBottom}),
              QList<double>({10, 10, 10, 10}));
    EXPECT_FALSE(designer.findChild<QAction *>(QStringLiteral("actionSave"))->isEnabled()) << "no save without a caller";
}

TEST_F(DesignerTest, HtmlTagsAreATextPropertySwitchedOnByACheckBox)
{
    doc().select({0, 1, 0});
    auto *check = editor<QCheckBox>(*designer, "htmlTags");
    ASSERT_TRUE(check);
    auto *form = qobject_cast<QFormLayout *>(check->parentWidget()->layout());
    ASSERT_TRUE(form);
    auto *label = qobject_cast<QLabel *>(form->labelForField(check));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), QStringLiteral("HTML-Tags"));
    EXPECT_FALSE(check->isChecked());
    check->setChecked(true);
    EXPECT_TRUE(static_cast<const TextObject &>(object("Memo1")).htmlTags);
}
