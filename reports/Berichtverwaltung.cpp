#include "reports/Berichtverwaltung.h"

#include "core/Engine.h"
#include "core/MainData.h"
#include "parts/DataGrid.h"
#include "parts/Navigator.h"
#include "parts/WindowParts.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/TabStrip.h"
#include "reports/DesignerSave.h"
#include "reports/ReportTransfer.h"
#include "reports/ReportTree.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const char *const kReportFields[] = {"REPORTID", "REPORTNAME", "AUTHOR"};

MaintenanceSetup reportsSetup()
{
    MaintenanceSetup s;
    s.id = FormId::Berichtverwaltung;
    s.objectName = QStringLiteral("frmBerichtverwaltung");
    s.windowTitle = QStringLiteral("Berichtverwaltung");
    s.dataSet = &MainDataModule->tBericht;
    s.columns = {{QStringLiteral("REPORTNAME"), QStringLiteral("Berichtname")}, {QStringLiteral("AUTHOR"), QStringLiteral("Autor")}};
    s.rules.keyField = QStringLiteral("REPORTID");
    s.rules.newKeyTable = QStringLiteral("TREPORT");
    s.rules.newKeyColumn = QStringLiteral("ReportID");
    s.keyWhenSaved = true;
    s.newCaption = QStringLiteral("neuer Bericht");
    s.deleteCaption = QStringLiteral("Bericht löschen");
    s.deleteQuestion = QStringLiteral("Wollen Sie den ausgewählten Bericht wirklich löschen?");
    s.nothingToDelete = QStringLiteral("Es sind keine Berichte vorhanden.");
    s.settingsGroup = QStringLiteral("Berichtverwaltung");
    s.remembersPlacement = true;
    return s;
}

// The check boxes of the visibility flags, in the order of the page.
const std::pair<const char *, const char *> kVisibility[] = {
    {"Sichtbar in Fundort", "VIS_IN_FUNDORT"},
    {"Sichtbar in Stufarium", "VIS_IN_STUFARIUM"},
    {"Sichtbar in eigenen Berichten", "VIS_IN_EIGEN"},
    {"Sichtbar in Fundort (Main)", "VIS_IN_FUNDORT_MAIN"},
    {"Sichtbar in Stufarium (Main)", "VIS_IN_STUFARIUM_MAIN"},
    {"Sichtbar in Sammlungen", "VIS_IN_SAMMLUNG"},
    {"Sichtbar in Sammlungsverwaltung", "VIS_1"},
};

// The flags a new report starts with 0; the others stay null.
const char *const kNewReportFlags[] = {"VIS_IN_STUFARIUM_MAIN", "VIS_IN_FUNDORT_MAIN", "VIS_IN_STUFARIUM", "VIS_IN_FUNDORT",
                                       "VIS_IN_SAMMLUNG",       "VIS_IN_EIGEN",        "VIS_1"};
}

TfrmBerichtverwaltung::TfrmBerichtverwaltung(QWidget *parent) : MaintenanceWindow(reportsSetup(), parent)
{
    resize(760, 680);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    pnlTop = parts::panel(this, QStringLiteral("pnlTop"));
    auto *top = new QHBoxLayout(pnlTop);
    top->setContentsMargins(10, 4, 10, 4);
    imgHelp = parts::helpIcon(pnlTop, topics::Berichtverwaltung);
    top->addStretch(1);
    top->addWidget(imgHelp);
    outer->addWidget(pnlTop);

    pnlClient = parts::panel(this, QStringLiteral("pnlClient"));
    auto *client = new QVBoxLayout(pnlClient);
    client->setContentsMargins(8, 8, 8, 8);
    txtFilter = new QLineEdit(pnlClient);
    txtFilter->setObjectName(QStringLiteral("txtFilter"));
    txtFilter->setPlaceholderText(QStringLiteral("Filter (* und ? als Platzhalter)"));
    txtFilter->setClearButtonEnabled(true);
    client->addWidget(txtFilter);
    grdReports = new ReportTree(dataSet(), pnlClient);
    grdReports->setObjectName(QStringLiteral("grdReports"));
    client->addWidget(grdReports, 1);
    connect(txtFilter, &QLineEdit::textChanged, grdReports, &ReportTree::setFilter);
    // The grouped list takes the place of the base's flat one, which stays out of sight.
    cxGrid1->setParent(this);
    cxGrid1->hide();

    tabSet = new ui::TabStrip(pnlClient);
    tabSet->setObjectName(QStringLiteral("tabSet"));
    for (const char *tab : {"Allgemein", "Export Details", "SQL 1", "SQL 2", "SQL 3", "Script", "SQL Test"})
        tabSet->addTab(QString::fromUtf8(tab));
    client->addWidget(tabSet);
    pages = new QStackedWidget(pnlClient);
    pages->setObjectName(QStringLiteral("pages"));
    pages->addWidget(buildGeneralPage());
    pages->addWidget(buildExportPage());
    for (int n = 1; n <= 3; ++n)
        pages->addWidget(buildSqlPage(n));
    pages->addWidget(buildScriptPage());
    pages->addWidget(buildTestPage());
    pages->setMinimumHeight(260);
    client->addWidget(pages);
    connect(tabSet, &ui::TabStrip::currentChanged, pages, &QStackedWidget::setCurrentIndex);

    cmdShow = parts::button(QStringLiteral("Bericht anzeigen"), QStringLiteral("cmdShow"), pnlClient);
    cmdDesign = parts::button(QStringLiteral("Berichtlayout bearbeiten"), QStringLiteral("cmdDesign"), pnlClient);
    cmdExport = parts::button(QStringLiteral("Bericht exportieren"), QStringLiteral("cmdExport"), pnlClient);
    cmdImport = parts::button(QStringLiteral("Bericht importieren"), QStringLiteral("cmdImport"), pnlClient);
    auto *row1 = new QHBoxLayout;
    for (QPushButton *b : {cmdShow, cmdDesign, cmdNew, cmdDelete, cmdSave, cmdCancel})
        row1->addWidget(b);
    row1->addStretch(1);
    client->addLayout(row1);
    auto *row2 = new QHBoxLayout;
    row2->addWidget(cmdExport);
    row2->addWidget(cmdImport);
    row2->addStretch(1);
    client->addLayout(row2);
    outer->addWidget(pnlClient, 1);

    QHBoxLayout *bottom = parts::strip(this, QStringLiteral("pnlBottom"), pnlBottom);
    btnEnd = parts::button(QStringLiteral("Fenster schliessen"), QStringLiteral("btnEnd"), pnlBottom);
    bottom->addStretch(1);
    bottom->addWidget(btnEnd);
    outer->addWidget(pnlBottom);

    parts::onClick(cmdShow, [this] { cmdShowClick(); });
    parts::onClick(cmdDesign, [this] { cmdDesignClick(); });
    parts::onClick(cmdExport, [this] { cmdExportClick(); });
    parts::onClick(cmdImport, [this] { cmdImportClick(); });
    parts::onClick(btnEnd, [this] { btnEndClick(); });

    fb::DataSet &categories = MainDataModule->tBerichtCat;
    for (auto signal : {&fb::DataSet::opened, &fb::DataSet::closed})
        connect(&categories, signal, this, [this] { fillCategories(); });
    connect(&categories, &fb::DataSet::rowRemoved, this, [this] { fillCategories(); });
    connect(&categories, &fb::DataSet::stateChanged, this, [this](fb::DataSet::State state) {
        if (state == fb::DataSet::State::Browse)
            fillCategories();
    });
    fillCategories();
    finishSetup();
    tabSet->setCurrentIndex(0);
}

TfrmBerichtverwaltung::~TfrmBerichtverwaltung() = default;

QWidget *TfrmBerichtverwaltung::buildGeneralPage()
{
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    txtName = new QLineEdit(page);
    txtName->setObjectName(QStringLiteral("txtREPORTNAME"));
    form->addRow(QStringLiteral("Berichtname:"), editors_.add(txtName, QStringLiteral("REPORTNAME"), QStringLiteral("Berichtname")));
    comKategorie = new QComboBox(page);
    comKategorie->setObjectName(QStringLiteral("comKATEGORY"));
    comKategorie->setEditable(true);
    comKategorie->setInsertPolicy(QComboBox::NoInsert);
    form->addRow(QStringLiteral("Kategorie:"), editors_.add(comKategorie, QStringLiteral("KATEGORY"), QStringLiteral("Kategorie")));
    txtDescription = new QPlainTextEdit(page);
    txtDescription->setObjectName(QStringLiteral("txtDESCRIPTION"));
    txtDescription->setMaximumHeight(80);
    form->addRow(QStringLiteral("Beschreibung:"),
                 editors_.add(txtDescription, QStringLiteral("DESCRIPTION"), QStringLiteral("Beschreibung")));
    auto *flags = new QGridLayout;
    int i = 0;
    for (const auto &[caption, column] : kVisibility) {
        auto *box = new QCheckBox(QString::fromUtf8(caption), page);
        box->setObjectName(QStringLiteral("chk") + QLatin1String(column));
        chkVisible.append(box);
        flags->addWidget(editors_.add(box, QLatin1String(column), QString::fromUtf8(caption)), i % 4, i / 4);
        ++i;
    }
    form->addRow(flags);
    return page;
}

QWidget *TfrmBerichtverwaltung::buildExportPage()
{
    auto *page = new QWidget;
    auto *form = new QFormLayout(page);
    for (const auto &[label, column] : {std::pair{"Author:", "AUTHOR"}, std::pair{"Subject:", "SUBJECT"},
                                        std::pair{"Title:", "TITLE"}, std::pair{"Keywords:", "KEYWORDS"}}) {
        auto *edit = new QLineEdit(page);
        edit->setObjectName(QStringLiteral("txt") + QLatin1String(column));
        const QString caption = QString::fromUtf8(label);
        form->addRow(caption, editors_.add(edit, QLatin1String(column), caption.chopped(1)));
    }
    return page;
}

QWidget *TfrmBerichtverwaltung::buildSqlPage(int n)
{
    auto *page = new QWidget;
    auto *row = new QHBoxLayout(page);
    auto *test = new QToolButton(page);
    test->setObjectName(QStringLiteral("btnTestSQL%1").arg(n));
    test->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    test->setIconSize(QSize(24, 24));
    test->setToolTip(QStringLiteral("SQL %1 testen").arg(n));
    btnTestSql.append(test);
    parts::onClick(test, [this, n] { cmdTestSqlClick(n); });
    row->addWidget(test, 0, Qt::AlignTop);
    auto *sql = new QPlainTextEdit(page);
    sql->setObjectName(QStringLiteral("txtSQL%1").arg(n));
    sql->setFont(QFont(QStringLiteral("Monospace")));
    txtSql.append(sql);
    row->addWidget(editors_.add(sql, QStringLiteral("SQL%1").arg(n), QStringLiteral("SQL %1").arg(n)), 1);
    return page;
}

QWidget *TfrmBerichtverwaltung::buildScriptPage()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    cmdScript = parts::button(QStringLiteral("Script bearbeiten"), QStringLiteral("cmdScript"), page);
    parts::onClick(cmdScript, [this] { cmdScriptClick(); });
    auto *row = new QHBoxLayout;
    row->addWidget(cmdScript);
    row->addStretch(1);
    column->addLayout(row);
    column->addStretch(1);
    return page;
}

QWidget *TfrmBerichtverwaltung::buildTestPage()
{
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    grdSqlTest = new QTableView(page);
    grdSqlTest->setObjectName(QStringLiteral("grdSqlTest"));
    grdSqlTest->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdSqlTest->verticalHeader()->hide();
    grdSqlTest->setWordWrap(false);
    grdSqlTest->horizontalHeader()->setStretchLastSection(true);
    column->addWidget(grdSqlTest);
    return page;
}

void TfrmBerichtverwaltung::fillCategories()
{
    // The typed text of the current report stays; only the offered names change.
    const QString shown = comKategorie->currentText();
    QStringList names;
    fb::DataSet &categories = MainDataModule->tBerichtCat;
    if (categories.isOpen()) {
        categories.fetchAll();
        const int caption = categories.fieldIndex(QStringLiteral("CAPTION"));
        for (int row = 0; row < categories.rowCount(); ++row) {
            const QString name = categories.value(row, caption).toString();
            if (!name.isEmpty())
                names.append(name);
        }
    }
    names.sort(Qt::CaseInsensitive);
    const QSignalBlocker quiet(comKategorie);
    comKategorie->clear();
    for (const QString &name : names)
        comKategorie->addItem(name, name);
    comKategorie->setCurrentIndex(-1);
    comKategorie->setEditText(shown);
}

void TfrmBerichtverwaltung::newRowAdded()
{
    for (const char *flag : kNewReportFlags)
        dataSet().setValue(QLatin1String(flag), 0);
    tabSet->setCurrentIndex(0);
}

void TfrmBerichtverwaltung::editModeEntered()
{
    grdReports->setEnabled(false);
    txtFilter->setEnabled(false);
    cmdShow->hide();
    cmdDesign->hide();
    enableEditors();
}

void TfrmBerichtverwaltung::browseModeEntered()
{
    grdReports->setEnabled(true);
    txtFilter->setEnabled(true);
    cmdShow->show();
    cmdDesign->show();
    enableEditors();
}

void TfrmBerichtverwaltung::reopenDetails(const QVariant &)
{
    enableEditors();
}

void TfrmBerichtverwaltung::enableEditors()
{
    // Without a report there is nothing to edit: the editors wait for "neuer Bericht".
    const bool hasRow = IsEditing() || (dataSet().hasCurrentRow());
    for (QWidget *editor : editors_.editors())
        editor->setEnabled(hasRow);
    for (QToolButton *test : btnTestSql)
        test->setEnabled(hasRow);
}

void TfrmBerichtverwaltung::ApplySkin()
{
    for (QWidget *strip : {static_cast<QWidget *>(pnlTop), static_cast<QWidget *>(pnlBottom)})
        parts::setPanelColor(strip, Engine->BorderColor);
    parts::setPanelColor(pnlClient, Engine->BackgroundColor);
    for (QPushButton *b : {cmdShow, cmdDesign, cmdNew, cmdDelete, cmdSave, cmdCancel, cmdExport, cmdImport, cmdScript})
        Engine->ApplyButtonColors(b);
    Engine->ApplyCloseButtonColors(btnEnd);
    Engine->ApplyTabSetLook(tabSet);
    editors_.setBorderColor(IsEditing() ? Engine->EnabledColor : Engine->DisabledColor);
}

void TfrmBerichtverwaltung::cmdShowClick()
{
    fb::DataSet &reports = dataSet();
    if (!reports.isOpen() || reports.isEmpty()) {
        ui::showMessage(QStringLiteral("Kein Bericht vorhanden"));
        return;
    }
    QString errorText;
    if (!Engine->PrepareReportData(reports.value(QStringLiteral("REPORTID")).toInt(), errorText)) {
        ui::showError(errorText);
        return;
    }
    Engine->ShowStoredReport(reports.value(QStringLiteral("REPORT")).toByteArray());
}

void TfrmBerichtverwaltung::cmdScriptClick()
{
    fb::DataSet &reports = dataSet();
    if (!reports.isOpen() || reports.currentRow() < 0) {
        ui::showMessage(QStringLiteral("Kein Bericht vorhanden"));
        return;
    }
    // The report's own script is loaded; a report without one gets what the IDE last held.
    const auto text = navigator::editText(FormId::DebugForm, reports.value(QStringLiteral("SCRIPT")).toString());
    if (!text)
        return;
    if (!reports.isEditing())
        reports.edit();
    reports.setValue(QStringLiteral("SCRIPT"), text->isEmpty() ? QVariant() : QVariant(*text));
}

void TfrmBerichtverwaltung::cmdDesignClick()
{
    EditReportLayout(*MainDataModule, *Engine, designing_, this);
}

void TfrmBerichtverwaltung::cmdTestSqlClick(int n)
{
    fb::DataSet &reports = dataSet();
    if (!reports.hasCurrentRow())
        return;
    // The text as it stands in the editor, unsaved edits included.
    const QString sql = reports.value(QStringLiteral("SQL%1").arg(n)).toString();
    QString errorText;
    if (!Engine->TestReportSql(sql, errorText)) {
        ui::showError(errorText);
        return;
    }
    // The columns are those of the statement just run, so the grid is built anew each time.
    fb::DataSet &result = MainDataModule->ReportSQL1;
    QList<fb::ModelColumn> columns;
    if (result.isOpen())
        for (const QString &field : result.fieldNames())
            columns.append({field, field});
    auto *model = new fb::DataSetModel(result, columns, grdSqlTest);
    grdSqlTest->setModel(model);
    delete testModel_;
    testModel_ = model;
    grdSqlTest->resizeColumnsToContents();
    tabSet->setCurrentIndex(kSqlTestPage);
}

void TfrmBerichtverwaltung::cmdExportClick()
{
    fb::DataSet &reports = dataSet();
    if (!reports.hasCurrentRow()) {
        ui::showMessage(QStringLiteral("Kein Bericht vorhanden"));
        return;
    }
    ui::FileQuestion question;
    question.purpose = ui::FileQuestion::Purpose::Save;
    question.filter = QString::fromUtf8(kExchangeFilter);
    question.defaultSuffix = QStringLiteral("hvrex");
    question.confirmOverwrite = false;
    const QString path = ui::askFileName(this, question);
    if (path.isEmpty())
        return;
    ExportReport(reports, path);
    ui::showMessage(QString::fromUtf8(kExportDone));
}

void TfrmBerichtverwaltung::cmdImportClick()
{
    // Storing the imported report would store a pending edit with it, unasked.
    if (IsEditing()) {
        ui::showMessage(QStringLiteral("Bitte speichern oder verwerfen Sie zuerst Ihre Änderungen."));
        return;
    }
    ui::FileQuestion question;
    question.defaultSuffix = QStringLiteral("hvrex");
    const QString path = ui::askFileName(this, question);
    if (path.isEmpty())
        return;
    ImportReport(*MainDataModule, path);
}

void TfrmBerichtverwaltung::closeEvent(QCloseEvent *event)
{
    MaintenanceWindow::closeEvent(event);
    // Every picker shows the reports as they are now stored.
    if (event->isAccepted())
        Engine->OpenReportLists();
}
