#include "parts/ReportPicker.h"
#include "platform/ui/FileDialogs.h"
#include "platform/report/PdfOptions.h"
#include "platform/report/Preview.h"
#include "platform/report/PreviewPageView.h"
#include "platform/report/designer/DesignerDocument.h"
#include "platform/report/designer/ReportDesigner.h"
#include "platform/report/ReportModel.h"
#include "tests/catalogue/CatalogueFixture.h"
#include "tests/catalogue/StoredReports.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QAction>
#include <QTimer>

namespace {

class ReportButtons : public CatalogueFixture {
protected:
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        insertLocality(0, QStringLiteral("Lengenbach"));
        insertLocality(1, QStringLiteral("Val Giuv"));
        engine.ShowPreview = [this](const report::PreparedReport &pages) {
            QStringList texts;
            for (int p = 0; p < pages.pageCount(); ++p)
                texts << pages.texts(p);
            previews << texts.join(QLatin1Char('|'));
        };
        engine.AskPdfOptions = [this](const report::PreparedReport &) -> std::optional<report::PdfOptions> {
            ++optionsAsked;
            if (!confirmOptions)
                return std::nullopt;
            return report::PdfOptions{};
        };
        PdfSaveDialog::forgetLastName();
        ui::replaceFileDialogs([this](const ui::FileQuestion &question) {
            proposedNames << question.proposedName;
            return pdfFile;
        });
    }
    void TearDown() override { ui::replaceFileDialogs({}); }

    void storeReport(int id, const QString &name, const QString &sql1, const QString &category = {})
    {
        storeLineReport(data, id, name, sql1, category);
    }
    // The localities window on `locality` with `report` chosen in its picker.
    void choose(const QString &locality, const QString &reportName)
    {
        data.ReopenLookups();
        data.OpenReportLists();
        localities->ShowWithSelect(kSelectAllLocalities);
        ASSERT_TRUE(data.tFundort.locate(QStringLiteral("FO_FUNDORT"), locality));
        picker()->setCurrentIndex(picker()->findText(reportName));
    }
    QComboBox *picker() { return child<QComboBox>(localities.get(), "comBericht"); }

    QStringList previews;
    QStringList proposedNames;
    QString pdfFile;
    int optionsAsked = 0;
    bool confirmOptions = true;
};

const QString kLocalityNameSql = QStringLiteral("select FO_FUNDORT as TEXT from TFUNDORT where FO_KEY = :afo_key");

TEST_F(ReportButtons, ShowWithoutAChoiceSaysSoAndRunsNothing)
{
    storeReport(1, QStringLiteral("Fundortblatt"), kLocalityNameSql);
    choose(QStringLiteral("Val Giuv"), QString());
    click(localities.get(), "btnMinShow");
    click(localities.get(), "btnMinPdf");
    EXPECT_EQ(messages.shown, (QStringList{"Sie haben kein Bericht gewählt.", "Sie haben kein Bericht gewählt."}));
    EXPECT_TRUE(previews.isEmpty());
    EXPECT_TRUE(proposedNames.isEmpty());
    EXPECT_EQ(localities->focusWidget(), picker());
}

TEST_F(ReportButtons, ShowRunsTheChosenReportOnTheCurrentLocality)
{
    storeReport(1, QStringLiteral("Fundortblatt"), kLocalityNameSql);
    choose(QStringLiteral("Val Giuv"), QStringLiteral("Fundortblatt"));
    click(localities.get(), "btnMinShow");
    EXPECT_EQ(previews, QStringList{"Val Giuv"});
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
}

TEST_F(ReportButtons, SameNameInAnotherCaseRunsTheFirstInCategoryOrder)
{
    storeReport(1, QStringLiteral("Liste"), QStringLiteral("select 'zweite' as TEXT from RDB$DATABASE"), QStringLiteral("B"));
    storeReport(2, QStringLiteral("LISTE"), QStringLiteral("select 'erste' as TEXT from RDB$DATABASE"), QStringLiteral("A"));
    choose(QStringLiteral("Lengenbach"), QStringLiteral("Liste"));
    click(localities.get(), "btnMinShow");
    EXPECT_EQ(previews, QStringList{"erste"});
}

TEST_F(ReportButtons, AWrongSqlShowsItsErrorInsteadOfThePreview)
{
    storeReport(1, QStringLiteral("Kaputt"), QStringLiteral("select NICHTDA as TEXT from TFUNDORT"));
    choose(QStringLiteral("Lengenbach"), QStringLiteral("Kaputt"));
    click(localities.get(), "btnMinShow");
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown.first().startsWith(QStringLiteral("Fehler in Bericht-SQL1: \r\n")));
    EXPECT_TRUE(messages.shown.first().contains(QStringLiteral("NICHTDA"), Qt::CaseInsensitive));
    EXPECT_TRUE(previews.isEmpty());
}

TEST_F(ReportButtons, AReportDeletedSinceTheListWasReadRunsNoOtherReport)
{
    storeReport(1, QStringLiteral("Fundortblatt"), kLocalityNameSql);
    storeReport(2, QStringLiteral("Andere"), QStringLiteral("select 'falsch' as TEXT from RDB$DATABASE"));
    choose(QStringLiteral("Lengenbach"), QStringLiteral("Fundortblatt"));
    ASSERT_TRUE(data.tBericht.locate(QStringLiteral("REPORTNAME"), QStringLiteral("Andere")));
    exec("delete from TREPORT where REPORTID = 1");
    data.tBericht.close();
    click(localities.get(), "btnMinShow");
    EXPECT_EQ(messages.shown, QStringList{"Der Bericht „Fundortblatt“ ist nicht gespeichert."});
    EXPECT_TRUE(previews.isEmpty());
}

TEST_F(ReportButtons, PdfAsksForTheFileThenExportsAndRemembersTheName)
{
    storeReport(1, QStringLiteral("Fundortblatt"), kLocalityNameSql);
    choose(QStringLiteral("Lengenbach"), QStringLiteral("Fundortblatt"));

    // Cancelling the file dialog: nothing else happens.
    click(localities.get(), "btnMinPdf");
    EXPECT_EQ(optionsAsked, 0);
    EXPECT_TRUE(messages.shown.isEmpty());

    // Cancelling the options: no file, no message.
    pdfFile = folder.file(QStringLiteral("blatt.pdf"));
    confirmOptions = false;
    click(localities.get(), "btnMinPdf");
    EXPECT_EQ(optionsAsked, 1);
    EXPECT_FALSE(QFile::exists(pdfFile));
    EXPECT_TRUE(messages.shown.isEmpty());

    confirmOptions = true;
    click(localities.get(), "btnMinPdf");
    EXPECT_TRUE(QFile::exists(pdfFile));
    EXPECT_EQ(messages.shown, QStringList{"Bericht wurde erfolgreich exportiert."});
    EXPECT_EQ(PdfSaveDialog::lastName(), pdfFile);
    // The dialog proposes the report's name, in the folder of the last export once there is one,
    // so that Enter does not overwrite the previous report's file.
    storeReport(2, QStringLiteral("Fundorte: A/B"), kLocalityNameSql);
    choose(QStringLiteral("Lengenbach"), QStringLiteral("Fundorte: A/B"));
    click(localities.get(), "btnMinPdf");
    EXPECT_EQ(proposedNames, (QStringList{"Fundortblatt.pdf", "Fundortblatt.pdf", folder.file("Fundortblatt.pdf"),
                                          folder.file("Fundorte_ A_B.pdf")}));
}

// The windows the program gives the engine: the preview and the PDF options dialog.
TEST_F(ReportButtons, InstalledPreviewIsModalMaximisedAndNamedAfterTheReport)
{
    storeReport(1, QStringLiteral("Fundortblatt"), kLocalityNameSql);
    InstallReportWindows(engine);
    choose(QStringLiteral("Val Giuv"), QStringLiteral("Fundortblatt"));
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto *preview = dynamic_cast<report::PreviewDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr);
        seen = true;
        EXPECT_TRUE(preview->windowState() & Qt::WindowMaximized);
        EXPECT_EQ(preview->windowTitle(), "Vorschau - Fundortblatt");
        EXPECT_DOUBLE_EQ(preview->pageView->zoom(), 1.0);
        EXPECT_EQ(preview->pageView->report()->texts(0), QStringList{"Val Giuv"});
        preview->reject();
    });
    click(localities.get(), "btnMinShow");
    EXPECT_TRUE(seen);
}

TEST_F(ReportButtons, EditingFromThePreviewStoresTheLayoutAndShowsTheReportAnew)
{
    storeReport(1, QStringLiteral("Fundortblatt"), kLocalityNameSql);
    InstallReportWindows(engine);
    choose(QStringLiteral("Val Giuv"), QStringLiteral("Fundortblatt"));
    QStringList shownAfterEdit;
    bool designerSeen = false, innerPreviewEditable = true;
    QTimer::singleShot(0, [&] {
        auto *preview = dynamic_cast<report::PreviewDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr);
        ASSERT_TRUE(preview->actEdit->isEnabled());
        QTimer::singleShot(0, [&] {
            auto *designer = dynamic_cast<report::ReportDesigner *>(QApplication::activeModalWidget());
            ASSERT_NE(designer, nullptr);
            designerSeen = true;
            designer->document().change(QStringLiteral("Text"), [](report::Report &layout, auto &) {
                auto *memo = static_cast<report::TextObject *>(layout.object(QStringLiteral("Memo1")));
                memo->text = QStringLiteral("Fundort: ") + memo->text;
            });
            // The designer's own preview offers no editing of the layout being designed.
            QTimer::singleShot(0, [&] {
                auto *inner = dynamic_cast<report::PreviewDialog *>(QApplication::activeModalWidget());
                ASSERT_NE(inner, nullptr);
                innerPreviewEditable = inner->actEdit->isEnabled();
                inner->reject();
            });
            designer->preview();
            ASSERT_TRUE(designer->save());
            designer->reject();
        });
        preview->actEdit->trigger();
        shownAfterEdit = preview->pageView->report()->texts(0);
        preview->reject();
    });
    click(localities.get(), "btnMinShow");
    EXPECT_TRUE(designerSeen);
    EXPECT_FALSE(innerPreviewEditable);
    EXPECT_EQ(shownAfterEdit, QStringList{"Fundort: Val Giuv"});
    // The layout is stored in the report.
    data.tBericht.close();
    data.tBericht.open();
    ASSERT_TRUE(data.tBericht.locate(QStringLiteral("REPORTID"), 1));
    EXPECT_EQ(engine.PrepareLayout(data.tBericht.value(QStringLiteral("REPORT")).toByteArray()).texts(0),
              QStringList{"Fundort: Val Giuv"});
}

TEST_F(ReportButtons, CancellingTheInstalledOptionsDialogWritesNoFile)
{
    storeReport(1, QStringLiteral("Fundortblatt"), kLocalityNameSql);
    InstallReportWindows(engine);
    choose(QStringLiteral("Val Giuv"), QStringLiteral("Fundortblatt"));
    pdfFile = folder.file(QStringLiteral("blatt.pdf"));
    for (bool confirm : {false, true}) {
        QTimer::singleShot(0, [confirm] {
            auto *dialog = dynamic_cast<report::PdfOptionsDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(dialog->compressed->isChecked());
            // The writer always embeds the glyphs it uses; the box shows it and cannot be changed.
            EXPECT_TRUE(dialog->embedFonts->isChecked() && !dialog->embedFonts->isEnabled());
            confirm ? dialog->accept() : dialog->reject();
        });
        click(localities.get(), "btnMinPdf");
        EXPECT_EQ(QFile::exists(pdfFile), confirm);
    }
    EXPECT_EQ(messages.shown, QStringList{"Bericht wurde erfolgreich exportiert."});
}

} // namespace

namespace {

TEST_F(ReportButtons, ASheetOfTheCurrentLocalityWhereThereIsNoneSaysSoAndRunsNothing)
{
    storeReport(1, QStringLiteral("Fundortblatt"), kLocalityNameSql);
    choose(QStringLiteral("Val Giuv"), QStringLiteral("Fundortblatt"));
    // A search that found nothing leaves the list without a current locality.
    localities->ShowWithSelect(QStringLiteral("select * from TFUNDORT where FO_KEY = 99"));
    child<QPushButton>(localities.get(), "btnMinShow")->click();
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Kein Fundort ausgewählt.")});

    // A picker of a window without a current locality (the main window's) refuses even while
    // another window stands on one.
    localities->ShowWithSelect(kSelectAllLocalities);
    ReportPicker mainPicker(data.qryRep_Fo, QStringLiteral("btnFoShow"), QStringLiteral("btnFoPdf"), nullptr, true);
    mainPicker.setOfferedRows({});
    mainPicker.combo()->setCurrentIndex(mainPicker.combo()->findText(QStringLiteral("Fundortblatt")));
    mainPicker.showButton()->click();
    pdfFile = folder.file(QStringLiteral("blatt.pdf"));
    mainPicker.pdfButton()->click();
    EXPECT_EQ(messages.shown, QStringList(3, QStringLiteral("Kein Fundort ausgewählt.")));
    EXPECT_TRUE(previews.isEmpty());
    EXPECT_FALSE(QFile::exists(pdfFile));

    // The localities window on a locality runs it.
    child<QPushButton>(localities.get(), "btnMinShow")->click();
    EXPECT_EQ(previews, QStringList{QStringLiteral("Lengenbach")});
}

} // namespace
