#include "platform/fb/DataSet.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/TabStrip.h"
#include "reports/Berichtverwaltung.h"
#include "reports/ReportTree.h"
#include "platform/report/LayoutFormat.h"
#include "platform/report/designer/DesignerActions.h"
#include "platform/report/designer/ReportDesigner.h"
#include "tests/parts/WindowFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

class ReportManagement : public WindowFixture {
protected:
    void SetUp() override
    {
        ui::replaceFileDialogs([this](const ui::FileQuestion &question) {
            asked.push_back(question);
            return chosenFile;
        });
        data.ReopenLookups();
        window = std::make_unique<TfrmBerichtverwaltung>();
        window->show();
    }
    void TearDown() override { ui::replaceFileDialogs({}); }

    void addReport(int key, const QString &name, const QString &category, const QString &sql1 = {})
    {
        data.qryIB.setSql(QStringLiteral("insert into TREPORT (REPORTID, REPORTNAME, KATEGORY, SQL1) values (:k, :n, :c, :s)"));
        data.qryIB.setParam(QStringLiteral("k"), key);
        data.qryIB.setParam(QStringLiteral("n"), name);
        data.qryIB.setParam(QStringLiteral("c"), category.isEmpty() ? QVariant() : QVariant(category));
        data.qryIB.setParam(QStringLiteral("s"), sql1.isEmpty() ? QVariant() : QVariant(sql1));
        data.qryIB.execute();
        data.Commit();
    }
    void type(QWidget *editor, const QString &text)
    {
        if (auto *line = qobject_cast<QLineEdit *>(editor))
            line->selectAll();
        if (auto *memo = qobject_cast<QPlainTextEdit *>(editor))
            memo->selectAll();
        QTest::keyClicks(editor, text);
    }
    void newReport(const QString &name)
    {
        window->cmdNew->click();
        type(window->txtName, name);
        window->cmdSave->click();
    }
    // The groups and report names of the list as shown, "group: name, name".
    QStringList shownTree() const
    {
        QStringList lines;
        for (int g = 0; g < window->grdReports->topLevelItemCount(); ++g) {
            QTreeWidgetItem *group = window->grdReports->topLevelItem(g);
            if (group->isHidden())
                continue;
            QStringList names;
            for (int i = 0; i < group->childCount(); ++i)
                if (!group->child(i)->isHidden())
                    names << group->child(i)->text(0);
            lines << group->text(0) + QStringLiteral(": ") + names.join(QStringLiteral(", "));
        }
        return lines;
    }
    QString shownMessages() const { return messages.shown.join('\n'); }

    std::unique_ptr<TfrmBerichtverwaltung> window;
    std::vector<ui::FileQuestion> asked;
    QString chosenFile;
};

TEST_F(ReportManagement, FirstReportGetsKeyZeroTheNextOneAndNewFlagsStartAtZero)
{
    EXPECT_EQ(form(FormId::Berichtverwaltung), window.get());
    EXPECT_EQ(window->tabSet->currentIndex(), 0);
    newReport(QStringLiteral("Erster"));
    newReport(QStringLiteral("Zweiter"));
    EXPECT_FALSE(window->IsEditing());
    EXPECT_EQ(scalar("select REPORTNAME from TREPORT where REPORTID = 0").toString(), QStringLiteral("Erster"));
    EXPECT_EQ(scalar("select REPORTNAME from TREPORT where REPORTID = 1").toString(), QStringLiteral("Zweiter"));
    EXPECT_EQ(count("select VIS_IN_FUNDORT + VIS_IN_STUFARIUM + VIS_IN_EIGEN + VIS_IN_FUNDORT_MAIN + VIS_IN_STUFARIUM_MAIN"
                    " + VIS_IN_SAMMLUNG + VIS_1 + 1 from TREPORT where REPORTID = 0"),
              1);
    EXPECT_EQ(count("select count(*) from TREPORT where VIS_IN_ADRESSEN is null and VIS_IN_PIC is null"), 2);
    EXPECT_TRUE(messages.shown.isEmpty()) << shownMessages().toStdString();
}

TEST_F(ReportManagement, CancelledNewReportUsesNoKey)
{
    window->cmdNew->click();
    EXPECT_TRUE(window->IsEditing());
    EXPECT_FALSE(window->cmdShow->isVisible());
    EXPECT_FALSE(window->cmdDesign->isVisible());
    EXPECT_TRUE(window->cmdExport->isVisible());
    EXPECT_FALSE(window->grdReports->isEnabled());
    type(window->txtName, QStringLiteral("Verworfen"));
    window->cmdCancel->click();
    EXPECT_FALSE(window->IsEditing());
    EXPECT_TRUE(window->cmdShow->isVisible());
    EXPECT_EQ(count("select count(*) from TREPORT"), 0);
    newReport(QStringLiteral("Behalten"));
    EXPECT_EQ(count("select REPORTID from TREPORT"), 0);
}

TEST_F(ReportManagement, ListIsGroupedByCategoryWithNamesDescendingAndFilters)
{
    addReport(0, QStringLiteral("Alpha"), QStringLiteral("Mineralien"));
    addReport(1, QStringLiteral("Zeta"), QStringLiteral("Mineralien"));
    addReport(2, QStringLiteral("Karte"), {});
    addReport(3, QStringLiteral("Gipfel"), QStringLiteral("Fundorte"));
    data.tBericht.reopen();
    EXPECT_EQ(shownTree(), (QStringList{QStringLiteral("Ohne Kategorie: Karte"), QStringLiteral("Fundorte: Gipfel"),
                                        QStringLiteral("Mineralien: Zeta, Alpha")}));
    window->txtFilter->setText(QStringLiteral("?ET*"));
    EXPECT_EQ(shownTree(), QStringList{QStringLiteral("Mineralien: Zeta")});
    window->txtFilter->setText(QStringLiteral("a"));
    EXPECT_TRUE(shownTree().isEmpty()) << "the pattern covers the whole name";
    window->txtFilter->clear();
    EXPECT_EQ(shownTree().size(), 3);

    // Choosing a report in the list makes it the current row, and the other way round.
    QTreeWidgetItem *alpha = window->grdReports->topLevelItem(2)->child(1);
    window->grdReports->setCurrentItem(alpha);
    EXPECT_EQ(data.tBericht.value(QStringLiteral("REPORTNAME")).toString(), QStringLiteral("Alpha"));
    EXPECT_EQ(window->txtName->text(), QStringLiteral("Alpha"));
    data.tBericht.locate(QStringLiteral("REPORTNAME"), QStringLiteral("Gipfel"));
    EXPECT_EQ(window->grdReports->currentItem()->text(0), QStringLiteral("Gipfel"));
}

TEST_F(ReportManagement, TypingIntoAnEmptyListStartsNoEdit)
{
    QTest::keyClicks(window->txtName, QStringLiteral("x"));
    EXPECT_FALSE(window->IsEditing());
    EXPECT_TRUE(messages.shown.isEmpty()) << shownMessages().toStdString();
}

TEST_F(ReportManagement, NullFlagShowsUncheckedAndStaysNullUntilClicked)
{
    addReport(0, QStringLiteral("Alt"), {});
    data.tBericht.reopen();
    QCheckBox *fundort = window->chkVisible.at(0);
    EXPECT_FALSE(fundort->isChecked());
    type(window->txtName, QStringLiteral("Neu"));
    window->cmdSave->click();
    EXPECT_EQ(count("select count(*) from TREPORT where VIS_IN_FUNDORT is null"), 1);
    fundort->click();
    window->cmdSave->click();
    EXPECT_EQ(count("select VIS_IN_FUNDORT from TREPORT"), 1);
}

TEST_F(ReportManagement, TooLongTextNamesTheFieldAndKeepsTheEdit)
{
    addReport(0, QStringLiteral("Alt"), {});
    data.tBericht.reopen();
    type(window->txtDescription, QString(501, QLatin1Char('d')));
    window->cmdSave->click();
    EXPECT_TRUE(window->IsEditing());
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown.first().contains(QStringLiteral("Beschreibung"))) << shownMessages().toStdString();
    EXPECT_EQ(count("select count(*) from TREPORT where DESCRIPTION is null"), 1);
}

TEST_F(ReportManagement, DeleteSaysSoOnAnEmptyListAndAsksOtherwise)
{
    window->cmdDelete->click();
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Es sind keine Berichte vorhanden.")});
    addReport(0, QStringLiteral("Weg"), {});
    data.tBericht.reopen();
    messages.answer(true);
    window->cmdDelete->click();
    EXPECT_EQ(messages.questions, QStringList{QStringLiteral("Wollen Sie den ausgewählten Bericht wirklich löschen?")});
    EXPECT_EQ(count("select count(*) from TREPORT"), 0);
    EXPECT_TRUE(shownTree().isEmpty());
}

TEST_F(ReportManagement, ShowAndLayoutOnAnEmptyListSaySo)
{
    window->cmdShow->click();
    window->cmdDesign->click();
    EXPECT_EQ(messages.shown, QStringList(2, QStringLiteral("Kein Bericht vorhanden")));
}

TEST_F(ReportManagement, SavingInTheDesignerStoresTheLayoutAndLeavesTheWindowBrowsing)
{
    addReport(0, QStringLiteral("Fundortliste"), QStringLiteral("Fundorte"), QStringLiteral("select FO_KEY from TFUNDORT"));
    data.tBericht.reopen();
    bool opened = false;
    QTimer::singleShot(0, [&] {
        auto *designer = qobject_cast<report::ReportDesigner *>(QApplication::activeModalWidget());
        ASSERT_TRUE(designer);
        opened = true;
        report::designer::addBand(designer->document(), report::BandKind::MasterData);
        EXPECT_TRUE(designer->save());
        designer->reject();
    });
    window->cmdDesign->click();
    EXPECT_TRUE(opened);
    EXPECT_FALSE(window->IsEditing()) << "the designer's save is no edit of the user's";
    EXPECT_TRUE(window->cmdSave->isHidden());
    EXPECT_EQ(data.tBericht.state(), fb::DataSet::State::Browse);
    const auto stored = report::loadLayout(scalar("select REPORT from TREPORT where REPORTID = 0").toByteArray());
    ASSERT_EQ(stored->pages.front()->bands.size(), 1u);
    EXPECT_TRUE(messages.shown.isEmpty()) << messages.shown.join('\n').toStdString();
}

TEST_F(ReportManagement, ShowingAReportWithBadSqlShowsTheRunnersText)
{
    addReport(0, QStringLiteral("Kaputt"), {}, QStringLiteral("select NICHTDA from TFUNDORT"));
    data.tBericht.reopen();
    window->cmdShow->click();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown.first().startsWith(QStringLiteral("Fehler in Bericht-SQL1:"))) << shownMessages().toStdString();
}

TEST_F(ReportManagement, SqlTestShowsTheFieldsOfTheStatementAndEmptyTextKeepsEarlierRows)
{
    exec("insert into TFUNDORT (FO_KEY, FO_FUNDORT) values (1, 'Gotthard')");
    addReport(0, QStringLiteral("Test"), {});
    data.tBericht.reopen();
    window->tabSet->setCurrentIndex(2);
    // Unsaved text is what the test runs.
    type(window->txtSql.at(0), QStringLiteral("select FO_KEY, FO_FUNDORT from TFUNDORT"));
    window->btnTestSql.at(0)->click();
    EXPECT_EQ(window->tabSet->currentIndex(), TfrmBerichtverwaltung::kSqlTestPage);
    QAbstractItemModel *model = window->grdSqlTest->model();
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->columnCount(), 2);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("FO_FUNDORT"));
    EXPECT_EQ(model->index(0, 1).data().toString(), QStringLiteral("Gotthard"));

    window->btnTestSql.at(1)->click();
    EXPECT_TRUE(messages.shown.isEmpty()) << shownMessages().toStdString();
    EXPECT_EQ(window->grdSqlTest->model()->index(0, 1).data().toString(), QStringLiteral("Gotthard"));

    type(window->txtSql.at(2), QStringLiteral("select FO_KEY from NICHTDA"));
    window->btnTestSql.at(2)->click();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_TRUE(messages.shown.first().startsWith(QStringLiteral("Fehler in Bericht-SQL1:")));
}

TEST_F(ReportManagement, SqlTestChangesNoData)
{
    exec("insert into TFUNDORT (FO_KEY, FO_FUNDORT) values (1, 'Gotthard')");
    addReport(0, QStringLiteral("Gefahr"), {});
    data.tBericht.reopen();
    type(window->txtSql.at(0), QStringLiteral("delete from TFUNDORT"));
    window->btnTestSql.at(0)->click();
    window->cmdSave->click();
    EXPECT_EQ(count("select count(*) from TFUNDORT"), 1);
}

TEST_F(ReportManagement, ExportAndImportRoundTripWithNullVersion)
{
    addReport(0, QStringLiteral("Reise"), QStringLiteral("Fundorte"), QStringLiteral("select * from TFUNDORT"));
    exec("update TREPORT set REPORT = x'00FF10', VIS_IN_FUNDORT = 1 where REPORTID = 0");
    data.tBericht.reopen();
    chosenFile = folder.file(QStringLiteral("reise.hvrex"));
    window->cmdExport->click();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].purpose, ui::FileQuestion::Purpose::Save);
    EXPECT_EQ(asked[0].filter, QStringLiteral("Halvorn Berichtexport (*.hvrex)"));
    EXPECT_EQ(asked[0].defaultSuffix, QStringLiteral("hvrex"));
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Bericht wurde erfolgreicht exportiert.")});

    window->cmdImport->click();
    window->cmdImport->click();
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[1].purpose, ui::FileQuestion::Purpose::Open);
    EXPECT_TRUE(asked[1].filter.isEmpty());
    EXPECT_FALSE(window->IsEditing());
    // Two further reports under new keys; the flags that were null come back as 0.
    EXPECT_EQ(count("select count(*) from TREPORT where REPORTNAME = 'Reise' and KATEGORY = 'Fundorte'"
                    " and REPORTVERSION is null and REPORT = x'00FF10' and VIS_IN_FUNDORT = 1 and VIS_IN_PIC = 0"
                    " and SQL1 = 'select * from TFUNDORT' and REPORTID in (1, 2)"),
              2);
    EXPECT_EQ(data.tBericht.value(QStringLiteral("REPORTID")).toInt(), 2) << "the imported report is the current one";
    EXPECT_EQ(window->grdReports->currentItem()->data(0, Qt::UserRole).toInt(), data.tBericht.currentRow());
}

TEST_F(ReportManagement, ExportToAPlaceThatCannotBeWrittenSaysSoAndWritesNothing)
{
    addReport(0, QStringLiteral("Reise"), {});
    data.tBericht.reopen();
    chosenFile = folder.file(QStringLiteral("fehlt/reise.hvrex"));
    window->cmdExport->click();
    ASSERT_EQ(messages.shown.size(), 1);
    EXPECT_NE(messages.shown.first(), QStringLiteral("Bericht wurde erfolgreicht exportiert."));
    EXPECT_FALSE(QFile::exists(chosenFile));
}

TEST_F(ReportManagement, CancelledFileDialogsDoNothing)
{
    addReport(0, QStringLiteral("Reise"), {});
    data.tBericht.reopen();
    window->cmdExport->click();
    window->cmdImport->click();
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_TRUE(messages.shown.isEmpty()) << shownMessages().toStdString();
    EXPECT_EQ(count("select count(*) from TREPORT"), 1);
}

TEST_F(ReportManagement, DamagedFileIsRefusedWithTheReadersMessageAlone)
{
    chosenFile = folder.file(QStringLiteral("kaputt.hvrex"));
    QFile file(chosenFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("kein Bericht");
    file.close();
    window->cmdImport->click();
    EXPECT_EQ(messages.shown.size(), 1);
    EXPECT_EQ(count("select count(*) from TREPORT"), 0);
    newReport(QStringLiteral("Danach"));
    EXPECT_EQ(count("select REPORTID from TREPORT"), 0) << "no key was used";
}

TEST_F(ReportManagement, ImportDuringAnEditIsRefusedAndChangesNothing)
{
    addReport(0, QStringLiteral("Alt"), {});
    data.tBericht.reopen();
    chosenFile = folder.file(QStringLiteral("alt.hvrex"));
    window->cmdExport->click();
    messages.shown.clear();
    type(window->txtName, QStringLiteral("Ungespeichert"));
    window->cmdImport->click();
    EXPECT_EQ(messages.shown, QStringList{QStringLiteral("Bitte speichern oder verwerfen Sie zuerst Ihre Änderungen.")});
    EXPECT_EQ(asked.size(), 1u) << "no file was asked for";
    EXPECT_TRUE(window->IsEditing());
    EXPECT_EQ(scalar("select REPORTNAME from TREPORT").toString(), QStringLiteral("Alt"));
    EXPECT_EQ(count("select count(*) from TREPORT"), 1);
}

TEST_F(ReportManagement, ClosingWithYesDiscardsAndTypingEditsAgain)
{
    addReport(0, QStringLiteral("Alt"), {});
    data.tBericht.reopen();
    type(window->txtName, QStringLiteral("Neu"));
    messages.answer(false);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->IsEditing());
    messages.answer(true);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(scalar("select REPORTNAME from TREPORT").toString(), QStringLiteral("Alt"));
    window->show();
    EXPECT_EQ(window->txtName->text(), QStringLiteral("Alt"));
    type(window->txtName, QStringLiteral("Wieder"));
    EXPECT_TRUE(window->IsEditing());
}

TEST_F(ReportManagement, NewLocalityReportReachesThePickersOnlyWhenTheWindowCloses)
{
    data.OpenReportLists();
    window->cmdNew->click();
    type(window->txtName, QStringLiteral("Fundortbericht"));
    window->chkVisible.at(0)->click();  // "Sichtbar in Fundort"
    window->cmdSave->click();
    data.qryRep_Fo.fetchAll();
    EXPECT_FALSE(data.qryRep_Fo.locate(QStringLiteral("REPORTNAME"), QStringLiteral("Fundortbericht")));
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(data.qryRep_Fo.locate(QStringLiteral("REPORTNAME"), QStringLiteral("Fundortbericht")));
}

TEST_F(ReportManagement, CategoryDropDownOffersTheListAndTakesOtherText)
{
    exec("insert into TBERICHTCAT (ID, CAPTION) values (1, 'Mineralien')");
    exec("insert into TBERICHTCAT (ID, CAPTION) values (2, 'Adressen')");
    data.tBerichtCat.reopen();
    ASSERT_EQ(window->comKategorie->count(), 2);
    EXPECT_EQ(window->comKategorie->itemText(0), QStringLiteral("Adressen"));
    window->cmdNew->click();
    type(window->txtName, QStringLiteral("Eigen"));
    QTest::keyClicks(window->comKategorie, QStringLiteral("Sonstiges"));
    window->cmdSave->click();
    EXPECT_EQ(scalar("select KATEGORY from TREPORT").toString(), QStringLiteral("Sonstiges"));

    // Renaming or deleting a category leaves the reports' texts and their group as they were.
    exec("update TBERICHTCAT set CAPTION = 'Steine' where ID = 1");
    exec("delete from TBERICHTCAT where ID = 2");
    data.tBerichtCat.reopen();
    EXPECT_EQ(window->comKategorie->count(), 1);
    EXPECT_EQ(shownTree(), QStringList{QStringLiteral("Sonstiges: Eigen")});
}

} // namespace
