#pragma once
// "Berichtverwaltung": where the collector makes, tests, designs, deletes and exchanges the stored
// reports of the report list, grouped by category. The key of a new report is given when it is
// saved, so a new report that is given up uses none.

#include "parts/MaintenanceWindow.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QStackedWidget;
class QTableView;
class QToolButton;
class ReportTree;

namespace ui {
class TabStrip;
}

class TfrmBerichtverwaltung : public MaintenanceWindow {
public:
    explicit TfrmBerichtverwaltung(QWidget *parent = nullptr);
    ~TfrmBerichtverwaltung() override;

    void ApplySkin() override;

    void cmdShowClick();
    void cmdDesignClick();
    void cmdScriptClick();
    void cmdTestSqlClick(int n);
    void cmdExportClick();
    void cmdImportClick();

    ReportTree *grdReports;
    QLineEdit *txtFilter;
    ui::TabStrip *tabSet;
    QStackedWidget *pages;
    QLineEdit *txtName;
    QComboBox *comKategorie;
    QPlainTextEdit *txtDescription;
    QList<QCheckBox *> chkVisible;
    QList<QPlainTextEdit *> txtSql;
    QList<QToolButton *> btnTestSql;
    QPushButton *cmdScript;
    QTableView *grdSqlTest;
    QPushButton *cmdShow;
    QPushButton *cmdDesign;
    QPushButton *cmdExport;
    QPushButton *cmdImport;
    QPushButton *btnEnd;
    QToolButton *imgHelp;
    QFrame *pnlTop;
    QFrame *pnlBottom;
    QFrame *pnlClient;

    static constexpr int kSqlTestPage = 6;

protected:
    void newRowAdded() override;
    void editModeEntered() override;
    void browseModeEntered() override;
    void reopenDetails(const QVariant &key) override;
    bool keepsBrowseMode() const override { return designing_; }
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *buildGeneralPage();
    QWidget *buildExportPage();
    QWidget *buildSqlPage(int n);
    QWidget *buildScriptPage();
    QWidget *buildTestPage();
    void fillCategories();
    void enableEditors();

    bool designing_ = false;
    fb::DataSetModel *testModel_ = nullptr;
};
