#pragma once
// The main window: six pages chosen with a tab strip carry the buttons that open every
// maintenance window, the searches, report pickers, the glossary search, the skin choice, the
// picture import and the information page. Closing it ends the program.

#include "core/SkinnedWindow.h"
#include "core/Forms.h"
#include "main/SearchData.h"

#include <QWidget>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class ReportPicker;
namespace help {
class HelpSystem;
}
namespace richtext {
class RichTextEditor;
}
namespace ui {
class TabStrip;
}

class TfrmMain : public QWidget, public SkinnedWindow {
public:
    explicit TfrmMain(QWidget *parent = nullptr);
    ~TfrmMain() override;

    // Shows a rich-text file on the page "Info"; a missing or unreadable file leaves it empty.
    bool LoadInfoText(const QString &path);
    static QString InfoTextPath();
    void ApplySkin() override;

    void FormCreate();
    void tabSetChange(int index);
    // The searches by one term: the dialog of the kind, modal (the skin first where given).
    void btnFoSucheClick();
    void btnFoSucheErwClick();
    void btnFoSKarteClick();
    void btnFoSHoeheClick();
    void btnFoSRegionClick();
    void btnMinSMineralClick();
    void btnMinSElementClick();
    // The canton picker, then the localities of the canton clicked.
    void btnFoSKantonClick();
    void btnVFundortClick();
    void btnVSammlungClick();
    void btnVMineralClick();
    void cmdVAdressenClick();
    // The fixed report buttons of "Weitere Infos" show the stored report of that name.
    void btnReportClick(const QString &reportName);
    // "Glossar verwalten": the glossary window with the entries as stored now.
    void cmdGlossarClick();
    // The glossary look-up: the entries whose term contains the text, printed by "Glossar Suche".
    void cmdSucheGlossarClick();
    void btnZInfoClick();
    void btnEndClick();
    // "Auf Updates prüfen": the message when nothing is newer, else the question, then the update.
    void btnUpdateClick();
    void chkUpdateClick();
    // Once after the main window appears, when the box is ticked: asks only when a newer version is
    // announced; no update or no answer from the server stays silent (the update log says why).
    void CheckUpdatesAtStart();
    // Opens a page of the manual in the help viewer (the handler of every help icon); returns at once.
    // A missing or damaged help file is said once, and the program goes on.
    void ShowHelpTopic(const QString &topic);
    void btnAGBClick();
    // F1: the page of the active window's help icon; the start page for the main window.
    void HelpForActiveWindow();

    // The manual beside the program, and the help system bound to it.
    static QString HelpFilePath();
    QString HelpFile;
    std::unique_ptr<help::HelpSystem> HelpSystem;
    // Binds the help system to another file (a test's manual).
    void SetHelpFile(const QString &path);
    // The skin controls of "Stil wählen".
    void comSkinCloseUp();
    void cmdSkinClick();
    void cmdSkinNewClick();
    void cmdSkinDeleteClick();

    ui::TabStrip *tabSet;
    QStackedWidget *cxPageControl1;
    QFrame *pnlTop;
    QLabel *lblTitle;
    QFrame *pnlBottom;
    QFrame *pnlLeft;
    QFrame *pnlRight;
    QPushButton *btnEnd;
    QList<QWidget *> pages;
    ReportPicker *reportsFo;
    ReportPicker *reportsMin;
    QComboBox *comBerichtFO;
    QComboBox *comBerichtMin;
    QLineEdit *txtGlossar;
    QPushButton *cmdSucheGlossar;
    QComboBox *comSkin;
    QGroupBox *grpUpdates;
    QPushButton *btnUpdate;
    QCheckBox *chkUpdate;
    richtext::RichTextEditor *txtInfo;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void openSearch(FormId dialog, SearchKind kind, bool applySkin);
    bool checkForUpdate();
    QPushButton *addButton(QWidget *group, const QString &name, const QString &caption, const QString &hint = {});
    QWidget *addPage(const QString &caption, const QString &name);
    void buildGeneralPage(QWidget *page);
    void buildAdministrationPage(QWidget *page);
    void buildReportsPage(QWidget *page);
    void buildImportPage(QWidget *page);
    void buildSettingsPage(QWidget *page);
    QGroupBox *buildSkinGroup(QWidget *page);
    void buildInfoPage(QWidget *page);
};

extern TfrmMain *frmMain;
