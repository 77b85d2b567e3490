/*
 * Builds the program's main window: a top panel with title and tab strip, a stack of six pages,
 * and a bottom panel with the end button. The page builders fill group boxes through addButton,
 * which places each button disabled; the builder then enables those that have a handler. Handlers
 * open forms from the form registry, open navigators on all rows, run the search dialogs or ask
 * Engine for reports. The tab strip's index selects the page in the stack, so pages are added in
 * tab order. FormCreate loads the info text and the help system, closeEvent asks the other open
 * forms before quitting, and ApplySkin recolours widgets by object name.
 */
#include "main/Main.h"
#include "main/Datensicherung.h"

#include "addresses/AddressData.h"
#include "catalogue/LocalityData.h"
#include "catalogue/MineralData.h"
#include "catalogue/PictureData.h"
#include "collections/CollectionData.h"
#include "glossary/GlossaryData.h"
#include "main/CantonChoice.h"
#include "main/SearchTermDialog.h"
#include "main/UpdateError.h"
#include "main/uApplicationUpdate.h"
#include "parts/Navigator.h"
#include "parts/ReportPicker.h"
#include "parts/WindowParts.h"
#include "core/Engine.h"
#include "core/Forms.h"
#include "core/HelpTopics.h"
#include "core/Info.h"
#include "core/IniFile.h"
#include "core/MainData.h"
#include "platform/help/HelpSystem.h"
#include "platform/richtext/RichTextEditor.h"
#include "platform/ui/GuiApplication.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/WaitCursor.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QStackedWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

// Set in the constructor; the destructor clears it only while it still points at that window.
TfrmMain *frmMain = nullptr;

namespace {

// The pitch minus the height gives the 6-pixel vertical gap set between buttons in group().
constexpr int kButtonWidth = 230;
constexpr int kButtonHeight = 26;
constexpr int kButtonPitch = 32;
const QString kUpdateSection = QStringLiteral("Custom Settings");
const QString kUpdateKey = QStringLiteral("CheckUpdatesOnStartup");

// The buttons that ApplySkin gives the ordinary button colours, in its order.
const char *const kSkinnedButtons[] = {
    "btnFoSuche",  "btnFoSucheErw", "btnFoShow",     "btnFoPdf",        "btnFoSKarte",  "btnFoSKanton", "btnFoSHoehe",
    "btnFoSRegion", "btnReport1",   "btnReport2",    "btnReport3",      "btnMinSMineral", "btnMinSElement", "btnMinPdf",
    "btnMinShow",  "btnVFundort",   "btnVMineral",   "btnVBilder",      "cmdVAdressen", "btnVSammlung", "cmdPic",
    "cmdPic2",     "cmdPic3",       "btnBBerichte",  "btnBKategorie",   "btnZInfo",     "cmdGlossar",   "cmdSucheGlossar",
    "cmdSkin",     "cmdSkinNew",    "cmdSkinDelete", "btnAGB",          "btnUpdate",
};

// Column 0 holds the buttons, column 1 the help icons, and column 2 stretches to take the spare
// width, keeping both to the left.
QGroupBox *group(QWidget *parent, const QString &title)
{
    auto *box = new QGroupBox(title, parent);
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(10, 6, 10, 8);
    grid->setVerticalSpacing(kButtonPitch - kButtonHeight);
    grid->setColumnStretch(2, 1);
    return box;
}

// Adds a help icon beside the buttons of a group (in the row given, or beside the first).
void addHelp(QGroupBox *box, HelpTopic topic, int row = 0, const QString &hint = QStringLiteral("Hilfe anzeigen"))
{
    // The cast is unchecked, so the box must have been made by group() or otherwise carry a
    // QGridLayout.
    static_cast<QGridLayout *>(box->layout())->addWidget(parts::helpIcon(box, topic, hint), row, 1, Qt::AlignLeft | Qt::AlignTop);
}

const QString kViewerTitle = QStringLiteral("Stufarium Hilfe");

} // namespace

TfrmMain::TfrmMain(QWidget *parent) : QWidget(parent)
{
    frmMain = this;
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Stufarium"));
    setMinimumSize(718, 514);
    resize(718, 552);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    pnlTop = parts::panel(this, QStringLiteral("pnlTop"));
    auto *top = new QVBoxLayout(pnlTop);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    lblTitle = new QLabel(QStringLiteral("Hauptansicht"), pnlTop);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setAlignment(Qt::AlignCenter);
    lblTitle->setFixedHeight(25);
    lblTitle->setFont(parts::titleFont());
    tabSet = new ui::TabStrip(pnlTop);
    tabSet->setObjectName(QStringLiteral("tabSet"));
    top->addWidget(lblTitle);
    top->addWidget(tabSet);
    outer->addWidget(pnlTop);

    // The page at stack index i belongs to tab i; addPage keeps the two in step.
    cxPageControl1 = new QStackedWidget(this);
    cxPageControl1->setObjectName(QStringLiteral("cxPageControl1"));
    outer->addLayout(parts::framedMiddle(this, cxPageControl1, pnlLeft, pnlRight), 1);

    pnlBottom = parts::panel(this, QStringLiteral("pnlBottom"));
    pnlBottom->setFixedHeight(38);
    auto *bottom = new QHBoxLayout(pnlBottom);
    bottom->setContentsMargins(10, 5, 10, 5);
    btnEnd = parts::button(QStringLiteral("Programm beenden"), QStringLiteral("btnEnd"), pnlBottom);
    btnEnd->setMinimumWidth(150);
    bottom->addWidget(btnEnd);
    bottom->addStretch(1);
    outer->addWidget(pnlBottom);

    // The order fixes both the tab order and the stack order. ApplySkin's icon table is indexed by
    // tab position, so reordering pages changes their icons.
    buildGeneralPage(addPage(QStringLiteral("Allgemein"), QStringLiteral("tsAllgemein")));
    buildAdministrationPage(addPage(QStringLiteral("Verwaltung"), QStringLiteral("tsVerwaltung")));
    buildReportsPage(addPage(QStringLiteral("Berichte"), QStringLiteral("tsBerichte")));
    buildImportPage(addPage(QStringLiteral("Bildübernahme"), QStringLiteral("tsAdmin")));
    buildSettingsPage(addPage(QStringLiteral("Einstellungen"), QStringLiteral("tsColor")));
    buildInfoPage(addPage(QStringLiteral("Info"), QStringLiteral("tsPers")));

    connect(tabSet, &ui::TabStrip::currentChanged, this, [this](int index) { tabSetChange(index); });
    parts::onClick(btnEnd, [this] { btnEndClick(); });

    // As an application shortcut, F1 also fires while another window of the program is active.
    // HelpForActiveWindow then looks for that window's topic.
    auto *f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    f1->setContext(Qt::ApplicationShortcut);
    connect(f1, &QShortcut::activated, this, [this] { HelpForActiveWindow(); });

    // Runs after all pages exist, because it fills txtInfo from the Info page and selects the
    // first tab and page.
    FormCreate();
}

TfrmMain::~TfrmMain()
{
    // The help system goes with the main window, and with it every viewer window it opened.
    parts::setHelpHandler({});
    // The handler is cleared before the help system goes, so no help request can reach the
    // destroyed object.
    HelpSystem.reset();
    if (frmMain == this)
        frmMain = nullptr;
}

QWidget *TfrmMain::addPage(const QString &caption, const QString &name)
{
    // Each page is also kept in pages so that ApplySkin can give it the background colour.
    auto *page = new QWidget(cxPageControl1);
    page->setObjectName(name);
    page->setAutoFillBackground(true);
    cxPageControl1->addWidget(page);
    tabSet->addTab(caption);
    pages.append(page);
    return page;
}

QPushButton *TfrmMain::addButton(QWidget *box, const QString &name, const QString &caption, const QString &hint)
{
    auto *grid = static_cast<QGridLayout *>(box->layout());
    auto *b = parts::button(caption, name, box);
    b->setFixedSize(kButtonWidth, kButtonHeight);
    if (!hint.isEmpty())
        b->setToolTip(hint);
    // An empty QGridLayout still reports one row. The first button therefore goes to row 0 only
    // while cell (0,0) is empty, and each later button goes to a new row at rowCount(). Example:
    // empty grid → row 0; after that, rowCount 1 and (0,0) taken → row 1, then row 2.
    grid->addWidget(b, grid->rowCount() == 1 && !grid->itemAtPosition(0, 0) ? 0 : grid->rowCount(), 0);
    // Until its own step lands a button is shown but cannot be pressed; the ones that work enable themselves.
    b->setEnabled(false);
    return b;
}

void TfrmMain::buildGeneralPage(QWidget *page)
{
    auto *layout = new QGridLayout(page);
    layout->setContentsMargins(6, 8, 6, 6);
    layout->setHorizontalSpacing(10);
    layout->setVerticalSpacing(6);

    auto *localities = group(page, QStringLiteral("Suche nach Fundort"));
    // Enables a button made by addButton and connects its handler in one step.
    const auto enable = [](QPushButton *b, std::function<void()> handler) {
        b->setEnabled(true);
        parts::onClick(b, std::move(handler));
    };
    enable(addButton(localities, QStringLiteral("btnFoSuche"), QStringLiteral("suchen nach Ort"),
                     QStringLiteral("Durchsucht die Fundorte nach einem bestimmten Ort.")),
           [this] { btnFoSucheClick(); });
    enable(addButton(localities, QStringLiteral("btnFoSKarte"), QStringLiteral("suchen nach Karte"),
                     QStringLiteral("Durchsucht die Fundorte nach einer bestimmten Karte.")),
           [this] { btnFoSKarteClick(); });
    enable(addButton(localities, QStringLiteral("btnFoSKanton"), QStringLiteral("suchen nach Kanton"),
                     QStringLiteral("Durchsucht die Fundorte nach dem Kanton.")),
           [this] { btnFoSKantonClick(); });
    enable(addButton(localities, QStringLiteral("btnFoSHoehe"), QStringLiteral("suchen nach max. Höhe"),
                     QStringLiteral("Durchsucht die Fundorte nach der maximalen Höhe.")),
           [this] { btnFoSHoeheClick(); });
    enable(addButton(localities, QStringLiteral("btnFoSRegion"), QStringLiteral("suchen nach Region")),
           [this] { btnFoSRegionClick(); });
    enable(addButton(localities, QStringLiteral("btnFoSucheErw"), QStringLiteral("Erweiterte Suche")),
           [this] { btnFoSucheErwClick(); });
    // Row 0, column 1: the icon sits beside the first button of the group.
    addHelp(localities, topics::SucheFundort, 0, QStringLiteral("Hilfe anzeigen zu Suche nach Fundort"));
    // The localities group spans two rows of the page grid; the mineral group and "Weitere Infos"
    // share column 1.
    layout->addWidget(localities, 0, 0, 2, 1);

    auto *minerals = group(page, QStringLiteral("Suche nach Stufarium"));
    enable(addButton(minerals, QStringLiteral("btnMinSMineral"), QStringLiteral("suchen nach Mineral"),
                     QStringLiteral("Suche nach dem Mineral")),
           [this] { btnMinSMineralClick(); });
    enable(addButton(minerals, QStringLiteral("btnMinSElement"), QStringLiteral("suchen nach Element"),
                     QStringLiteral("Durchsucht die Stufarium nach einem bestimmten Element.")),
           [this] { btnMinSElementClick(); });
    addHelp(minerals, topics::SucheStufarium);
    layout->addWidget(minerals, 0, 1);

    auto *more = group(page, QStringLiteral("Weitere Infos"));
    // Caption and stored report name; the third differs on purpose (hyphen).
    const std::pair<const char *, const char *> fixedReports[] = {
        {"Verarbeitete Literatur", "Verarbeitete Literatur"},
        {"Patente und Verbote in der Schweiz", "Patente und Verbote in der Schweiz"},
        {"Stufariumrekorde", "Stufarium-Rekorde"}};
    // Counts 1 to 3, giving btnReport1..btnReport3, the names ApplySkin colours.
    int number = 1;
    for (const auto &[caption, reportName] : fixedReports) {
        auto *b = addButton(more, QStringLiteral("btnReport%1").arg(number++), QString::fromUtf8(caption));
        b->setEnabled(true);
        // Each lambda holds its own QString copy of the stored report name, not the loop's char
        // pointer.
        parts::onClick(b, [this, name = QString::fromUtf8(reportName)] { btnReportClick(name); });
    }
    // The fixed reports are explained with the report pickers.
    addHelp(more, topics::Berichte);
    layout->addWidget(more, 1, 1);

    auto *glossary = new QGroupBox(QStringLiteral("Glossar"), page);
    auto *glossaryRow = new QHBoxLayout(glossary);
    glossaryRow->setContentsMargins(10, 4, 10, 6);
    glossaryRow->addWidget(new QLabel(QStringLiteral("Suche im Glossar:"), glossary));
    txtGlossar = new QLineEdit(glossary);
    txtGlossar->setObjectName(QStringLiteral("txtGlossar"));
    txtGlossar->setToolTip(QStringLiteral("Glossar\r\nGeben Sie hier ein Suchbegriff ein..."));
    glossaryRow->addWidget(txtGlossar, 1);
    cmdSucheGlossar = parts::button(QStringLiteral("im Glossar suchen"), QStringLiteral("cmdSucheGlossar"), glossary);
    cmdSucheGlossar->setToolTip(QStringLiteral("Hier drücken, um die Suche im Glossar zu starten."));
    glossaryRow->addWidget(cmdSucheGlossar);
    parts::onClick(cmdSucheGlossar, [this] { cmdSucheGlossarClick(); });
    // Return in the box runs the same search as the button, wrapped in ui::guarded.
    connect(txtGlossar, &QLineEdit::returnPressed, this, [this] { ui::guarded([this] { cmdSucheGlossarClick(); }); });
    glossaryRow->addWidget(parts::helpIcon(glossary, topics::SucheGlossar));
    layout->addWidget(glossary, 2, 0, 1, 2);

    // Each picker gets its report query and the object names for its show and PDF buttons; those
    // names also appear in ApplySkin's list.
    reportsFo = new ReportPicker(MainDataModule->qryRep_Fo, QStringLiteral("btnFoShow"), QStringLiteral("btnFoPdf"), page, true);
    reportsFo->setTitle(QStringLiteral("Berichte (Fundort)"));
    comBerichtFO = reportsFo->combo();
    comBerichtFO->setObjectName(QStringLiteral("comBerichtFO"));
    reportsMin = new ReportPicker(MainDataModule->qryRep_Min, QStringLiteral("btnMinShow"), QStringLiteral("btnMinPdf"), page, true);
    reportsMin->setTitle(QStringLiteral("Berichte (Stufarium)"));
    comBerichtMin = reportsMin->combo();
    comBerichtMin->setObjectName(QStringLiteral("comBerichtMin"));
    // The main window has no current locality or mineral of its own.
    reportsFo->setOfferedRows({});
    reportsMin->setOfferedRows({});
    for (ReportPicker *picker : {reportsFo, reportsMin})
        static_cast<QGridLayout *>(picker->layout())->addWidget(parts::helpIcon(picker, topics::Berichte), 0, 2);
    layout->addWidget(reportsFo, 3, 0);
    layout->addWidget(reportsMin, 3, 1);
    // Row 4 is empty and takes the spare height, so the groups stay at the top.
    layout->setRowStretch(4, 1);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
}

void TfrmMain::buildAdministrationPage(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 8, 6, 6);
    layout->setSpacing(6);

    auto *general = group(page, QStringLiteral("Allgemeine Verwaltung"));
    auto *localities = addButton(general, QStringLiteral("btnVFundort"), QStringLiteral("Fundorte verwalten"),
                                 QStringLiteral("Verwaltet die Fundorte."));
    auto *minerals = addButton(general, QStringLiteral("btnVMineral"), QStringLiteral("Stufarium verwalten"),
                               QStringLiteral("Verwatung\r\nVerwaltet die Stufarium"));
    auto *pictures = addButton(general, QStringLiteral("btnVBilder"), QStringLiteral("Bilder verwalten"));
    // Each help icon goes to the row of its button: Fundorte row 0, Stufarium row 1, Bilder row 2.
    // This relies on the buttons having been added in that order.
    int row = 0;
    for (HelpTopic topic : {topics::Fundorte, topics::Stufarium, topics::Bilder})
        addHelp(general, topic, row++);
    localities->setEnabled(true);
    minerals->setEnabled(true);
    pictures->setEnabled(true);
    // The picture window is opened directly, not through the form registry.
    parts::onClick(pictures, [] { picturedata::showPictureWindow(); });
    parts::onClick(localities, [this] { btnVFundortClick(); });
    parts::onClick(minerals, [this] { btnVMineralClick(); });
    layout->addWidget(general);

    auto *collections = group(page, QStringLiteral("eigene Sammlungen verwalten"));
    auto *ownCollections = addButton(collections, QStringLiteral("btnVSammlung"), QStringLiteral("Sammlungen verwalten"),
                                     QStringLiteral("Verwaltet die eigenen Sammlungen."));
    ownCollections->setEnabled(true);
    parts::onClick(ownCollections, [this] { btnVSammlungClick(); });
    addHelp(collections, topics::Sammlung);
    layout->addWidget(collections);

    auto *addresses = group(page, QStringLiteral("Adressen verwalten"));
    auto *addressBook = addButton(addresses, QStringLiteral("cmdVAdressen"), QStringLiteral("Adressen verwalten"),
                                  QStringLiteral("Verwaltet die Adressen."));
    addressBook->setEnabled(true);
    parts::onClick(addressBook, [this] { cmdVAdressenClick(); });
    addHelp(addresses, topics::Adressen);
    layout->addWidget(addresses);

    auto *glossary = group(page, QStringLiteral("Glossar verwalten"));
    auto *manageGlossary = addButton(glossary, QStringLiteral("cmdGlossar"), QStringLiteral("Glossar verwalten"));
    manageGlossary->setEnabled(true);
    parts::onClick(manageGlossary, [this] { cmdGlossarClick(); });
    addHelp(glossary, topics::Glossar);
    layout->addWidget(glossary);
    layout->addStretch(1);
}

void TfrmMain::buildReportsPage(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 8, 6, 6);
    auto *reports = group(page, QStringLiteral("Berichte"));
    auto *manage = addButton(reports, QStringLiteral("btnBBerichte"), QStringLiteral("Berichte verwalten"),
                             QStringLiteral("Verwaltet alle Berichte und Exporte"));
    auto *categories = addButton(reports, QStringLiteral("btnBKategorie"), QStringLiteral("Berichtkategorien verwalten"));
    // Each handler captures only the form id and looks the form up on every click before bringing
    // it to the front.
    for (auto [button, id] : {std::pair{manage, FormId::Berichtverwaltung}, std::pair{categories, FormId::Berichtkategorien}}) {
        button->setEnabled(true);
        parts::onClick(button, [id] { parts::showInFront(form(id)); });
    }
    // Rows 0 and 1 match the order in which the two buttons were added.
    addHelp(reports, topics::Berichtverwaltung, 0);
    addHelp(reports, topics::Berichtkategorien, 1);
    layout->addWidget(reports);
    layout->addStretch(1);
}

void TfrmMain::buildImportPage(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 8, 6, 6);
    layout->setSpacing(6);
    // The three arrays are indexed together by the loop below and must each hold three entries.
    // The object names are built from them per group.
    const QString titles[] = {QStringLiteral("Bildübernahme von einem Verzeichnis"),
                              QStringLiteral("Direkte Stufariumbildübernahme anhand von Dateinamen"),
                              QStringLiteral("Direkte Fundortbildübernahme anhand von Dateinamen und Region")};
    const QString suffixes[] = {QString(), QStringLiteral("2"), QStringLiteral("3")};
    const QString copyright[] = {QStringLiteral("txtCopyRight"), QStringLiteral("txtCopyright2"), QStringLiteral("txtCopyRight3")};
    for (int i = 0; i < 3; ++i) {
        auto *box = new QGroupBox(titles[i], page);
        auto *grid = new QGridLayout(box);
        grid->setContentsMargins(10, 4, 10, 6);
        grid->setVerticalSpacing(3);
        grid->addWidget(new QLabel(QStringLiteral("Kategorie"), box), 0, 0);
        grid->addWidget(new QLabel(QStringLiteral("CopyRight"), box), 0, 1);
        grid->addWidget(new QLabel(QStringLiteral("Verzeichnis"), box), 0, 2);
        auto *category = new QComboBox(box);
        category->setObjectName(QStringLiteral("comPicCat") + suffixes[i]);
        auto *rights = new QLineEdit(box);
        rights->setObjectName(copyright[i]);
        auto *folder = new QComboBox(box);
        folder->setObjectName(QStringLiteral("comPath") + suffixes[i]);
        folder->setEditable(true);
        auto *start = parts::button(QStringLiteral("Übernahme starten"), QStringLiteral("cmdPic") + suffixes[i], box);
        grid->addWidget(category, 1, 0);
        grid->addWidget(rights, 1, 1);
        grid->addWidget(folder, 1, 2);
        grid->addWidget(start, 1, 3);
        grid->addWidget(parts::helpIcon(box, topics::Bilduebernahme), 1, 4);
        grid->setColumnStretch(2, 2);
        grid->setColumnStretch(0, 1);
        grid->setColumnStretch(1, 1);
        // The bulk import comes with its own step.
        for (QWidget *control : std::initializer_list<QWidget *>{category, rights, folder, start})
            control->setEnabled(false);
        layout->addWidget(box);
    }
    layout->addStretch(1);
}

void TfrmMain::buildSettingsPage(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 8, 6, 6);
    QGroupBox *style = buildSkinGroup(page);
    layout->addWidget(style);
    // The backup group opens the backup dialog on the database in use.
    layout->addWidget(TfrmDatensicherung::launcher(page));

    // Shown only when the program knows an update server.
    grpUpdates = new QGroupBox(QStringLiteral("Updates"), page);
    grpUpdates->setObjectName(QStringLiteral("grpUpdates"));
    auto *updateRow = new QHBoxLayout(grpUpdates);
    btnUpdate = parts::button(QStringLiteral("Auf Updates prüfen"), QStringLiteral("btnUpdate"), grpUpdates);
    btnUpdate->setFixedSize(kButtonWidth, kButtonHeight);
    chkUpdate = new QCheckBox(QStringLiteral("Beim Start auf Updates prüfen"), grpUpdates);
    chkUpdate->setObjectName(QStringLiteral("chkUpdate"));
    updateRow->addWidget(btnUpdate);
    updateRow->addWidget(chkUpdate);
    updateRow->addStretch(1);
    parts::onClick(btnUpdate, [this] { btnUpdateClick(); });
    parts::onClick(chkUpdate, [this] { chkUpdateClick(); });
    // Hidden here; showEvent decides on each show whether it appears.
    grpUpdates->hide();
    layout->addWidget(grpUpdates);
    layout->addStretch(1);
}

void TfrmMain::buildInfoPage(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 8, 6, 6);
    auto *info = group(page, QStringLiteral("Informationen"));
    auto *about = addButton(info, QStringLiteral("btnZInfo"), QStringLiteral("Info und Copyright"));
    about->setEnabled(true);
    parts::onClick(about, [this] { btnZInfoClick(); });
    auto *terms = addButton(info, QStringLiteral("btnAGB"), QStringLiteral("AGB"));
    terms->setEnabled(true);
    parts::onClick(terms, [this] { btnAGBClick(); });
    layout->addWidget(info);
    // Read-only rich-text view that LoadInfoText fills from text.rtf.
    txtInfo = new richtext::RichTextEditor(page);
    txtInfo->setObjectName(QStringLiteral("txtInfo"));
    txtInfo->setReadOnly(true);
    txtInfo->textEdit()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(txtInfo, 1);
}

void TfrmMain::FormCreate()
{
    // Tab strip and stack start on the same first page.
    tabSet->setCurrentIndex(0);
    cxPageControl1->setCurrentIndex(0);
    LoadInfoText(InfoTextPath());
    // The help system must exist before the handler is installed, since the handler calls
    // ShowHelpTopic, which dereferences HelpSystem.
    SetHelpFile(HelpFilePath());
    parts::setHelpHandler([this](const QString &topic) { ShowHelpTopic(topic); });
}

QString TfrmMain::HelpFilePath()
{
    // The help file is looked for beside the executable.
    return QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(kHelpFileName));
}

void TfrmMain::SetHelpFile(const QString &path)
{
    HelpFile = path;
    // Assigning a new HelpSystem destroys the previous one.
    HelpSystem = std::make_unique<help::HelpSystem>(HelpFile, kViewerTitle);
}

void TfrmMain::ShowHelpTopic(const QString &topic)
{
    // Errors from showing a topic are handled by ui::guarded instead of propagating to the caller.
    ui::guarded([&] { HelpSystem->showTopic(topic); });
}

void TfrmMain::btnAGBClick()
{
    ShowHelpTopic(topics::AGB.text());
}

void TfrmMain::HelpForActiveWindow()
{
    // For another active window, tool buttons named imgHelp are searched first, then Image1; the
    // first with a non-empty topic wins. If the main window is active, or no icon has a topic, an
    // empty topic is passed on.
    QWidget *active = QApplication::activeWindow();
    QString topic;
    if (active && active != this)
        for (const QToolButton *icon : active->findChildren<QToolButton *>(QStringLiteral("imgHelp")) +
                                           active->findChildren<QToolButton *>(QStringLiteral("Image1")))
            if (!parts::helpTopicOf(icon).isEmpty()) {
                topic = parts::helpTopicOf(icon);
                break;
            }
    ShowHelpTopic(topic);
}

QString TfrmMain::InfoTextPath()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("text.rtf"));
}

bool TfrmMain::LoadInfoText(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file leaves the info view empty and returns false.
    if (!file.open(QIODevice::ReadOnly)) {
        txtInfo->clear();
        return false;
    }
    txtInfo->setRtf(file.readAll());
    return true;
}

void TfrmMain::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Re-evaluated on every show. The group appears only if an update object exists and is
    // enabled. The check box reads the INI value, true when the key is absent.
    grpUpdates->setVisible(ApplicationUpdate && ApplicationUpdate->Enabled());
    if (Engine)
        chkUpdate->setChecked(IniFile(Engine->IniFileName).readBool(kUpdateSection, kUpdateKey, true));
}

bool TfrmMain::checkForUpdate()
{
    // The check waits for the server in a nested event loop: no second check meanwhile.
    btnUpdate->setEnabled(false);
    // The guard re-enables the button on return and when CheckForUpdate throws.
    const auto enable = qScopeGuard([this] { btnUpdate->setEnabled(true); });
    return ApplicationUpdate->CheckForUpdate();
}

void TfrmMain::btnUpdateClick()
{
    bool newer = false;
    {
        // The wait cursor is limited to the check itself, so it is gone before any message
        // appears.
        const ui::WaitCursor wait;
        newer = checkForUpdate();
    }
    if (!newer) {
        ui::showMessage(TApplicationUpdate::NoUpdates);
        return;
    }
    if (ui::confirm(TApplicationUpdate::UpdateQuestion))
        Engine->StartApplicationUpdate();
}

void TfrmMain::chkUpdateClick()
{
    IniFile(Engine->IniFileName).writeBool(kUpdateSection, kUpdateKey, chkUpdate->isChecked());
}

void TfrmMain::CheckUpdatesAtStart()
{
    // No check without an enabled update object and an Engine, or when the INI setting is off. A
    // missing key counts as on.
    if (!ApplicationUpdate || !ApplicationUpdate->Enabled() || !Engine
        || !IniFile(Engine->IniFileName).readBool(kUpdateSection, kUpdateKey, true))
        return;
    bool newer = false;
    try {
        newer = checkForUpdate();
    } catch (const UpdateError &) {
        return; // already in the update log; a server that does not answer is no reason to disturb
    }
    if (newer && ui::confirm(TApplicationUpdate::UpdateQuestion))
        ui::guarded([] { Engine->StartApplicationUpdate(); });
}

void TfrmMain::tabSetChange(int index)
{
    // Indexes outside the stack, such as -1 from an empty strip, are ignored.
    if (index >= 0 && index < cxPageControl1->count())
        cxPageControl1->setCurrentIndex(index);
}

void TfrmMain::openSearch(FormId dialog, SearchKind kind, bool applySkin)
{
    // If the registered form is not a SearchTermDialog, the click does nothing.
    auto *search = dynamic_cast<SearchTermDialog *>(form(dialog));
    if (!search)
        return;
    // The place and region searches apply the skin before preparing; the others use the dialog as
    // it is.
    if (applySkin)
        search->ApplySkin();
    // Prepare sets the search kind before the modal run.
    search->Prepare(kind);
    search->exec();
}

void TfrmMain::btnFoSucheClick()
{
    openSearch(FormId::SucheFundort, SearchKind::Place, true);
}

void TfrmMain::btnFoSucheErwClick()
{
    // The builder keeps the conditions of its last use.
    if (auto *search = dynamic_cast<QDialog *>(form(FormId::SucheFundortKomplex)))
        search->exec();
}

void TfrmMain::btnFoSKarteClick()
{
    openSearch(FormId::SucheFundort, SearchKind::MapSheet, false);
}

void TfrmMain::btnFoSHoeheClick()
{
    openSearch(FormId::SucheFundort, SearchKind::Height, false);
}

void TfrmMain::btnFoSRegionClick()
{
    openSearch(FormId::SucheFundort, SearchKind::Region, true);
}

void TfrmMain::btnMinSMineralClick()
{
    openSearch(FormId::SucheMineral, SearchKind::MineralName, false);
}

void TfrmMain::btnMinSElementClick()
{
    openSearch(FormId::SucheMineral, SearchKind::Element, false);
}

void TfrmMain::btnFoSKantonClick()
{
    auto *picker = dynamic_cast<CantonChoice *>(form(FormId::KantonSelect));
    if (!picker)
        return;
    // An empty canton means the choice was cancelled; nothing is searched.
    const QString canton = picker->PickCanton();
    if (canton.isEmpty())
        return;
    // The canton selection opens the localities navigator, and reportFound gets its result.
    reportFound(navigator::showFound(FormId::Fundorte, SearchData::selection(SearchKind::Canton, canton, false)), false,
                {});
}

void TfrmMain::btnVFundortClick()
{
    // Opens the localities navigator on all rows.
    navigator::open(FormId::Fundorte, LocalityData::all());
}

void TfrmMain::cmdVAdressenClick()
{
    navigator::open(FormId::Adressverwaltung, AddressData::all());
}

void TfrmMain::btnVMineralClick()
{
    navigator::open(FormId::Stufarium, MineralData::all());
}

void TfrmMain::btnVSammlungClick()
{
    navigator::open(FormId::MainSammlung, collectiondata::collectionRules().allRows);
}

void TfrmMain::btnReportClick(const QString &reportName)
{
    QString error;
    // True means the report was shown. Otherwise the error text is shown, or the standard
    // missing-report text when the error is empty.
    if (Engine->ShowReportByName(reportName, error))
        return;
    // The report rows are data of the database: a missing one is said, not silently ignored.
    ui::showMessage(error.isEmpty() ? TEngine::MissingReportText(reportName) : error);
}

void TfrmMain::cmdGlossarClick()
{
    // The window shows the entries as stored now.
    navigator::open(FormId::Glossar, GlossaryData::all(GlossaryData::Glossary));
}

void TfrmMain::cmdSucheGlossarClick()
{
    // An empty search term is refused with a message before any report starts.
    if (txtGlossar->text().isEmpty()) {
        ui::showMessage(QStringLiteral("Geben Sie einen Suchbegriff ein."));
        return;
    }
    // Box and button wait while the report runs, however it ends.
    txtGlossar->setEnabled(false);
    cmdSucheGlossar->setEnabled(false);
    const auto enableAgain = qScopeGuard([this] {
        txtGlossar->setEnabled(true);
        cmdSucheGlossar->setEnabled(true);
    });
    QString error;
    // The typed text is turned into a lookup pattern before the report query.
    if (Engine->ShowGlossarySearchReport(GlossaryData::lookupPattern(txtGlossar->text()), error))
        return;
    // Failure with an empty error counts as no match.
    ui::showMessage(error.isEmpty() ? QStringLiteral("Keine Suchresultate gefunden.") : error);
}

void TfrmMain::btnZInfoClick()
{
    if (auto *info = dynamic_cast<TfrmInfo *>(form(FormId::Info)))
        info->ShowCentred();
}

void TfrmMain::btnEndClick()
{
    if (ui::confirm(QStringLiteral("Wollen Sie das Programm wirklich beenden?")))
        close();
}

void TfrmMain::closeEvent(QCloseEvent *event)
{
    // Closing the main window ends the program. The open windows are asked first: one with an
    // unsaved edit may keep it, and then the program goes on with that window in front.
    for (const FormInfo &info : formList()) {
        // Each registered form is visited. Forms not yet created, this window and hidden windows
        // are skipped.
        QWidget *window = form(info.id);
        if (!window || window == this || !window->isVisible())
            continue;
        // close() returning false means the window refused. The main window then stays open, and
        // the refusing window comes to the front.
        if (!window->close()) {
            event->ignore();
            window->raise();
            window->activateWindow();
            return;
        }
    }
    // Only after every other window closed are help viewers shut and the event loop told to quit.
    event->accept();
    HelpSystem->closeViewers();
    QCoreApplication::quit();
}

void TfrmMain::ApplySkin()
{
    // The frame widgets all get the border colour.
    for (QWidget *panel : {static_cast<QWidget *>(pnlBottom), static_cast<QWidget *>(pnlTop),
                           static_cast<QWidget *>(lblTitle), static_cast<QWidget *>(pnlLeft),
                           static_cast<QWidget *>(pnlRight)})
        parts::setPanelColor(panel, Engine->BorderColor);
    parts::setTextColor(lblTitle, Engine->TitleColor);
    for (QWidget *page : pages)
        parts::setPanelColor(page, Engine->BackgroundColor);
    // Tab i shows SkinIcons[icons[i]]: the tabs get icons 0, 1, 2, 4, 5 and 0. The table has six
    // entries, one per page the constructor adds.
    static constexpr int icons[] = {0, 1, 2, 4, 5, 0};
    for (int i = 0; i < tabSet->count(); ++i)
        tabSet->setTabIcon(i, Engine->SkinIcons[static_cast<std::size_t>(icons[i])]);
    Engine->ApplyTabSetLook(tabSet);
    // Buttons are found by object name; a name without a matching button is skipped.
    for (const char *name : kSkinnedButtons)
        if (auto *b = findChild<QPushButton *>(QString::fromLatin1(name)))
            Engine->ApplyButtonColors(b);
    // The end button gets the close-button colours instead of the ordinary ones.
    Engine->ApplyCloseButtonColors(btnEnd);
}
