#include "platform/report/DialogForm.h"
#include "platform/report/LayoutFormat.h"
#include "platform/report/PascalScriptHost.h"
#include "platform/report/ReportEngine.h"
#include "platform/report/ReportError.h"
#include "tests/platform/report/LayoutBuilder.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>

using namespace reporttest;

namespace {

DialogControl control(DialogControl::Kind kind, const QString &name, QRect geometry, const QString &text = {})
{
    DialogControl c;
    c.kind = kind;
    c.name = name;
    c.geometry = geometry;
    c.text = text;
    return c;
}

// "Jahr, Kanton, mit Bildern?" with every kind of control.
DialogPage questions()
{
    using K = DialogControl::Kind;
    DialogPage p;
    p.name = "DialogPage1";
    p.caption = "Fundorte auswählen";
    p.size = QSize(320, 240);
    p.controls.push_back(control(K::Label, "Label1", {8, 8, 100, 20}, "Kanton:"));
    p.controls.push_back(control(K::Edit, "Edit1", {110, 8, 120, 22}, "Uri"));
    p.controls.push_back(control(K::Memo, "Memo1", {8, 40, 220, 50}, "Zeile 1\nZeile 2"));
    DialogControl check = control(K::CheckBox, "CheckBox1", {8, 100, 150, 20}, "mit Bildern?");
    check.checked = true;
    p.controls.push_back(check);
    DialogControl combo = control(K::ComboBox, "ComboBox1", {8, 130, 150, 22}, "Wallis");
    combo.items = QStringList{"Graubünden", "Wallis", "Tessin"};
    combo.itemIndex = 1;
    p.controls.push_back(combo);
    DialogControl date = control(K::DateEdit, "DateEdit1", {8, 160, 150, 22});
    date.date = QDate(2024, 5, 17);
    p.controls.push_back(date);
    DialogControl ok = control(K::Button, "Button1", {150, 200, 75, 25}, "OK");
    ok.modalResult = DialogControl::ModalResult::Ok;
    p.controls.push_back(ok);
    DialogControl cancel = control(K::Button, "Button2", {235, 200, 75, 25}, "Abbrechen");
    cancel.modalResult = DialogControl::ModalResult::Cancel;
    cancel.visible = false;
    p.controls.push_back(cancel);
    return p;
}

// Answers each dialog page as told, and counts the pages it was shown.
class FakeDialogs : public DialogHost {
public:
    bool show(DialogPage &page) override
    {
        shown << page.name;
        if (fill)
            fill(page);
        return !cancel.contains(page.name);
    }
    std::function<void(DialogPage &)> fill;
    QStringList cancel;
    QStringList shown;
};

// A report whose title prints the dialog's answers, through expressions and through the script.
std::unique_ptr<Report> askingLayout()
{
    auto r = newReport();
    r->dialogs.push_back(questions());
    Band &title = addBand(firstPage(*r), BandKind::ReportTitle, "ReportTitle1", 40);
    addText(title, "Memo1", "[Edit1.Text]|[ComboBox1.Text]|[ComboBox1.ItemIndex]|[FormatDateTime('dd.mm.yyyy', DateEdit1.Date)]",
            {0, 0, 180, 6});
    addText(title, "Memo2", "", {0, 8, 180, 6});
    addText(title, "Memo3", "[CheckBox1.Checked] Seite [Page#] von [TotalPages#]", {0, 16, 180, 6});
    r->script = "begin\n  if CheckBox1.Checked then Memo2.Text := 'mit Bildern' else Memo2.Text := 'ohne Bilder';\nend.";
    return r;
}

PreparedReport prepare(const Report &layout, DialogHost &dialogs)
{
    DataSources sources;
    PascalScriptHost script;
    return ReportEngine(sources, &script, &dialogs).prepare(layout);
}

} // namespace

TEST(ReportDialogs, LayoutKeepsDialogPagesAndTheirControls)
{
    auto layout = newReport();
    layout->dialogs.push_back(questions());
    DialogPage hidden;
    hidden.name = "DialogPage2";
    hidden.visible = false;
    layout->dialogs.push_back(hidden);
    const QByteArray bytes = saveLayout(*layout);
    const auto loaded = loadLayout(bytes);
    EXPECT_EQ(loaded->dialogs, layout->dialogs);
    EXPECT_EQ(saveLayout(*loaded), bytes);
    EXPECT_EQ(layout->clone()->dialogs, layout->dialogs);

    const auto older = loadLayout("<?xml version=\"1.0\"?><StufariumReport version=\"1\"><Page name=\"Page1\"/></StufariumReport>");
    EXPECT_TRUE(older->dialogs.empty());
}

TEST(ReportDialogs, RefusesDamagedDialogPages)
{
    const struct {
        const char *xml;
        const char *message;
    } cases[] = {
        {"<StufariumReport version=\"1\"><Dialog><Slider/></Dialog></StufariumReport>", "Slider"},
        {"<StufariumReport version=\"1\"><Dialog><ComboBox itemIndex=\"2\"><Item>a</Item></ComboBox></Dialog></StufariumReport>",
         "itemIndex"},
        {"<StufariumReport version=\"1\"><Dialog><DateEdit date=\"31.12.2024\"/></Dialog></StufariumReport>", "date"},
        {"<StufariumReport version=\"1\"><Dialog><Button modalResult=\"Retry\"/></Dialog></StufariumReport>", "modalResult"},
        {"<StufariumReport version=\"1\"><Dialog width=\"-5\"/></StufariumReport>", "width"},
    };
    for (const auto &c : cases)
        try {
            loadLayout(c.xml);
            ADD_FAILURE() << c.xml << ": loaded";
        } catch (const ReportError &e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QLatin1String(c.message))) << e.what();
        }
}

TEST(ReportDialogs, AnswersReachExpressionsAndScriptAndShowOnceWithTotalPages)
{
    const auto layout = askingLayout();
    const QByteArray before = saveLayout(*layout);
    FakeDialogs dialogs;
    dialogs.fill = [](DialogPage &page) {
        page.control("Edit1")->text = "Bern";
        page.control("CheckBox1")->checked = false;
        page.control("ComboBox1")->itemIndex = 2;
        page.control("ComboBox1")->text = "Tessin";
        page.control("DateEdit1")->date = QDate(2025, 1, 31);
    };
    const PreparedReport pages = prepare(*layout, dialogs);
    EXPECT_EQ(pages.texts(0), (QStringList{"Bern|Tessin|2|31.01.2025", "ohne Bilder", "False Seite 1 von 1"}));
    EXPECT_EQ(dialogs.shown, QStringList{"DialogPage1"}) << "the second pass for TotalPages asks nothing";
    EXPECT_EQ(saveLayout(*layout), before) << "the answers stay out of the layout";

    FakeDialogs untouched;
    EXPECT_EQ(prepare(*layout, untouched).texts(0),
              (QStringList{"Uri|Wallis|1|17.05.2024", "mit Bildern", "True Seite 1 von 1"}));
}

TEST(ReportDialogs, CancelStopsThePreparationAndHiddenPagesAreNotShown)
{
    auto layout = askingLayout();
    for (const char *name : {"DialogPage2", "DialogPage3", "DialogPage4"}) {
        DialogPage p;
        p.name = name;
        layout->dialogs.push_back(p);
    }
    layout->dialogs[2].visible = false;
    FakeDialogs dialogs;
    dialogs.cancel = QStringList{"DialogPage4"};
    EXPECT_THROW(prepare(*layout, dialogs), ReportCancelled);
    EXPECT_EQ(dialogs.shown, (QStringList{"DialogPage1", "DialogPage2", "DialogPage4"}));

    FakeDialogs noCancel;
    EXPECT_EQ(prepare(*layout, noCancel).pageCount(), 1);
}

TEST(ReportDialogs, ScriptMayChangeControlsAndComboIndexFollowsItems)
{
    auto layout = askingLayout();
    layout->script = "begin\n  ComboBox1.ItemIndex := 0;\n  Edit1.Text := ComboBox1.Text + ' ' + IntToStr(ComboBox1.ItemIndex);\n"
                     "  ComboBox1.ItemIndex := 7;\nend.";
    FakeDialogs dialogs;
    const PreparedReport pages = prepare(*layout, dialogs);
    EXPECT_EQ(pages.texts(0).front(), "Graubünden 0||-1|17.05.2024") << "an index beyond the items chooses none";
}

namespace {
// Runs `act` on the modal form as soon as the event loop shows it.
void whenShown(const std::function<void(QWidget &form)> &act)
{
    QTimer::singleShot(0, [act] {
        QWidget *form = QApplication::activeModalWidget();
        ASSERT_NE(form, nullptr);
        act(*form);
    });
}

void press(QWidget &form, int key)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(&form, &down);
}
} // namespace

TEST(DialogForm, BuildsTheControlsOfThePage)
{
    const DialogPage page = questions();
    DialogForm form(page);
    EXPECT_EQ(form.windowTitle(), "Fundorte auswählen");
    EXPECT_EQ(form.size(), QSize(320, 240));
    EXPECT_EQ(form.findChild<QLabel *>("Label1")->text(), "Kanton:");
    EXPECT_EQ(form.findChild<QLineEdit *>("Edit1")->geometry(), QRect(110, 8, 120, 22));
    EXPECT_EQ(form.findChild<QPlainTextEdit *>("Memo1")->toPlainText(), "Zeile 1\nZeile 2");
    EXPECT_TRUE(form.findChild<QCheckBox *>("CheckBox1")->isChecked());
    EXPECT_EQ(form.findChild<QComboBox *>("ComboBox1")->currentText(), "Wallis");
    EXPECT_EQ(form.findChild<QDateEdit *>("DateEdit1")->date(), QDate(2024, 5, 17));
    EXPECT_TRUE(form.findChild<QPushButton *>("Button1")->isDefault());
    EXPECT_TRUE(form.findChild<QPushButton *>("Button2")->isHidden());
}

TEST(DialogForm, OkCopiesTheValuesBackAndCancelLeavesThem)
{
    FormDialogHost host;
    DialogPage page = questions();
    whenShown([](QWidget &form) {
        form.findChild<QLineEdit *>("Edit1")->setText("Glarus");
        form.findChild<QPlainTextEdit *>("Memo1")->setPlainText("neu");
        form.findChild<QCheckBox *>("CheckBox1")->setChecked(false);
        form.findChild<QComboBox *>("ComboBox1")->setCurrentIndex(0);
        form.findChild<QDateEdit *>("DateEdit1")->setDate(QDate(2023, 2, 1));
        form.findChild<QPushButton *>("Button1")->click();
    });
    ASSERT_TRUE(host.show(page));
    EXPECT_EQ(page.control("Edit1")->text, "Glarus");
    EXPECT_EQ(page.control("Memo1")->text, "neu");
    EXPECT_FALSE(page.control("CheckBox1")->checked);
    EXPECT_EQ(page.control("ComboBox1")->itemIndex, 0);
    EXPECT_EQ(page.control("ComboBox1")->text, "Graubünden");
    EXPECT_EQ(page.control("DateEdit1")->date, QDate(2023, 2, 1));
    EXPECT_EQ(page.control("Label1")->text, "Kanton:");

    const DialogPage confirmed = page;
    for (const auto &cancel : std::vector<std::function<void(QWidget &)>>{
             [](QWidget &form) { form.findChild<QPushButton *>("Button2")->click(); },
             [](QWidget &form) { press(form, Qt::Key_Escape); },
             [](QWidget &form) { form.close(); }}) {
        whenShown([cancel](QWidget &form) {
            form.findChild<QLineEdit *>("Edit1")->setText("verworfen");
            cancel(form);
        });
        EXPECT_FALSE(host.show(page));
        EXPECT_EQ(page, confirmed);
    }

    whenShown([](QWidget &form) {
        form.findChild<QLineEdit *>("Edit1")->setText("mit Enter");
        press(form, Qt::Key_Return);
    });
    EXPECT_TRUE(host.show(page)) << "Enter presses the OK button";
    EXPECT_EQ(page.control("Edit1")->text, "mit Enter");
}
