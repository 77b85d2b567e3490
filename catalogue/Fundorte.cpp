#include "catalogue/Fundorte.h"

#include "catalogue/CatalogueArt.h"
#include "catalogue/CatalogueDelete.h"
#include "catalogue/DataGrid.h"
#include "catalogue/MarkList.h"
#include "catalogue/PicturesPage.h"
#include "catalogue/ReportPicker.h"
#include "catalogue/WindowParts.h"
#include "catalogue/vStufarium.h"
#include "core/Engine.h"
#include "core/MainData.h"
#include "platform/ui/GuiApplication.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/WaitCursor.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QVBoxLayout>

TfrmFundorte *frmFundorte = nullptr;

namespace {
const QString kSettingsGroup = QStringLiteral("Fundorte_Properties");

QList<fb::ModelColumn> localityColumns()
{
    return {{QStringLiteral("FO_FUNDORT"), QStringLiteral("Fundort")}, {QStringLiteral("FO_REGION"), QStringLiteral("Region")},
            {QStringLiteral("FO_KANTON"), QStringLiteral("Kanton")},   {QStringLiteral("FO_KARTE"), QStringLiteral("Karte")},
            {QStringLiteral("FO_KOORD1"), QStringLiteral("Koord1")},   {QStringLiteral("FO_KOORD6"), QStringLiteral("Koord2")},
            {QStringLiteral("FO_HOEHE"), QStringLiteral("Höhe")},      {QString(), QStringLiteral("M")}};
}
}

TfrmFundorte::TfrmFundorte(QWidget *parent)
    : QWidget(parent, Qt::Window),
      cxGrid1(new DataGrid(MainDataModule->tFundort, localityColumns())),
      frame(this, QStringLiteral("Fundorteverwaltung"), QStringLiteral("Hilfe anzeigen"), cxGrid1, MainDataModule->qryRep_Fo),
      qryMineral(MainDataModule->MinDB, QStringLiteral("qryMineral")),
      qryBilder(MainDataModule->MinDB, QStringLiteral("qryBilder")),
      qryKarte(MainDataModule->MinDB, QStringLiteral("qryKarte")),
      editors_(MainDataModule->tFundort),
      marks_(new MarkList(MainDataModule->qryMarkFo, QStringLiteral("FO_KEY"), this))
{
    frmFundorte = this;
    setObjectName(QStringLiteral("frmFundorte"));
    setWindowTitle(QStringLiteral("Fundorte verwalten"));
    setMinimumSize(667, 600);
    resize(1000, 700);

    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->addMarkColumn(marks_, QStringLiteral("FO_KEY"));
    cxGrid1->enableHeaderSorting();
    const int widths[] = {260, 150, 60, 60, 80, 80, 60};
    for (int column = 0; column < 7; ++column)
        cxGrid1->setColumnWidth(column, widths[column]);

    qryMineral.setSelectSql(QStringLiteral("select H.*, L.* from T_FO_MIN_LINK L, THAUPTMINERAL H WHERE H.MINKEY = L.MIN_KEY "
                                           "AND L.FO_KEY = :FO_KEY ORDER By H.HMINNAME"));
    qryBilder.setSelectSql(QStringLiteral("select H.*, L.* from T_FO_PIC_LINK L, TPIC H WHERE H.PICKeY = L.PIC_KEY AND "
                                          "L.FO_KEY = :FO_KEY"));
    qryKarte.setSelectSql(QStringLiteral("select * FROM TKarte WHERE KartKey = :KartKey"));

    buildGeneralPage(frame.addPage(QStringLiteral("Allgemein"), QStringLiteral("tsAllgemein")));
    buildDetailsPage(frame.addPage(QStringLiteral("Details"), QStringLiteral("tsDetails")));
    buildMineralsPage(frame.addPage(QStringLiteral("Stufarium"), QStringLiteral("tsStufarium")));
    picturesPage_ = std::make_unique<PicturesPage>(frame.addPage(QStringLiteral("Bilder"), QStringLiteral("tsBilder")),
                                                   qryBilder, QStringLiteral("Fundort"));
    cxGrid1DBCardView2 = picturesPage_->cards;
    lblPicDescr = picturesPage_->description;
    cmdChangeDescPic = picturesPage_->changeDescription;
    cmdDeletePic = picturesPage_->remove;
    cmdAddPic = picturesPage_->add;

    cmdDelete = parts::button(QStringLiteral("Fundort löschen"), QStringLiteral("cmdDelete"), frame.pnlButtons);
    cmdCancel = parts::button(QStringLiteral("Abbrechen"), QStringLiteral("cmdCancel"), frame.pnlButtons);
    cmdNew = parts::button(QStringLiteral("neuer Fundort"), QStringLiteral("cmdNew"), frame.pnlButtons);
    cmdSave = parts::button(QStringLiteral("Speichern"), QStringLiteral("cmdSave"), frame.pnlButtons);
    for (QPushButton *b : {cmdDelete, cmdCancel, cmdNew, cmdSave}) {
        b->setMinimumWidth(130);
        frame.buttonRow->addWidget(b);
    }
    frame.buttonRow->addStretch(1);
    frame.splitter->setSizes({280, 360});

    parts::onClick(cmdNew, [this] { cmdNewClick(); });
    parts::onClick(cmdSave, [this] { cmdSaveClick(); });
    parts::onClick(cmdCancel, [this] { cmdCancelClick(); });
    parts::onClick(cmdDelete, [this] { cmdDeleteClick(); });
    parts::onClick(frame.cmdDelMark, [this] { cmdDelMarkClick(); });
    parts::onClick(frame.btnEnd, [this] { btnEndClick(); });
    connect(frame.tabSet, &ui::TabStrip::currentChanged, this, [this](int index) { tabSetChange(index); });

    fb::DataSet &localities = MainDataModule->tFundort;
    connect(&localities, &fb::DataSet::currentRowChanged, this, [this] { ui::guarded([this] { cxGrid1DBTableView1FocusedRecordChanged(); }); });
    connect(&localities, &fb::DataSet::closed, this, [this] { ui::guarded([this] { cxGrid1DBTableView1FocusedRecordChanged(); }); });
    localities.beforeEdit = [this] {
        if (!MainDataModule->Saving)
            EnterEditMode();
    };
    cxGridMineral->cellDoubleClicked = [this](int row, const QString &) { cxGridDBTableView1CellClick(row); };

    QSettings settings;
    cxGrid1->restoreWidths(settings, kSettingsGroup);

    FormCreate();
}

TfrmFundorte::~TfrmFundorte()
{
    if (MainDataModule)
        MainDataModule->tFundort.beforeEdit = nullptr;
    if (frmFundorte == this)
        frmFundorte = nullptr;
}

void TfrmFundorte::buildGeneralPage(QWidget *page)
{
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(10, 8, 10, 8);
    grid->setVerticalSpacing(4);
    const auto row = [&](int r, int c, const QString &label, QWidget *editor, const QString &column, int span = 1) {
        grid->addWidget(new QLabel(label, page), r, c);
        grid->addWidget(editors_.add(editor, column, label), r, c + 1, 1, span);
    };
    row(0, 0, QStringLiteral("Fundort:"), new QLineEdit(page), QStringLiteral("FO_FUNDORT"), 3);
    row(1, 0, QStringLiteral("Region:"), new QLineEdit(page), QStringLiteral("FO_REGION"));

    comKanton = new QComboBox(page);
    for (const QString &code : catalogueart::cantonCodes())
        comKanton->addItem(catalogueart::cantonIcon(code), code, code);
    row(1, 2, QStringLiteral("Kanton:"), comKanton, QStringLiteral("FO_KANTON"));
    comKanton->setObjectName(QStringLiteral("comKanton"));

    row(2, 0, QStringLiteral("Koord1:"), new QLineEdit(page), QStringLiteral("FO_KOORD1"));
    row(2, 2, QStringLiteral("Koord2:"), new QLineEdit(page), QStringLiteral("FO_KOORD6"));
    row(3, 0, QStringLiteral("Höhe:"), new QLineEdit(page), QStringLiteral("FO_HOEHE"));
    row(3, 2, QStringLiteral("Code:"), new QLineEdit(page), QStringLiteral("FO_CODE"));

    grid->addWidget(new QLabel(QStringLiteral("Karte:"), page), 4, 0);
    auto *map = editors_.add(new QLineEdit(page), QStringLiteral("FO_KARTE"), QStringLiteral("Karte:"));
    map->setMaximumWidth(80);
    lblKarte = new QLabel(page);
    lblKarte->setObjectName(QStringLiteral("lblKarte"));
    auto *mapRow = new QHBoxLayout;
    mapRow->addWidget(map);
    mapRow->addWidget(lblKarte, 1);
    grid->addLayout(mapRow, 4, 1, 1, 3);

    // The links are edited and opened with the hyperlink dialog, which comes with a later step.
    for (int n = 1; n <= 3; ++n) {
        const QString number = QString::number(n);
        grid->addWidget(new QLabel(QStringLiteral("Link %1:").arg(n), page), 4 + n, 0);
        auto *edit = parts::button(QStringLiteral("..."), QStringLiteral("btnLink") + number, page);
        edit->setProperty("tag", n);
        edit->setFixedWidth(30);
        edit->setEnabled(false);
        auto *caption = new QLabel(page);
        caption->setObjectName(QStringLiteral("cxDBLabel") + number);
        caption->setStyleSheet(QStringLiteral("color: rgb(0, 64, 128);"));
        editors_.addCustom(caption, QStringLiteral("LINK%1CAPTION").arg(n),
                           [caption](const QVariant &value) { caption->setText(value.toString()); });
        auto *linkRow = new QHBoxLayout;
        linkRow->addWidget(edit);
        linkRow->addWidget(caption, 1);
        grid->addLayout(linkRow, 4 + n, 1, 1, 3);
        btnLink.append(edit);
        cxDBLabel.append(caption);
    }
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(8, 1);
}

void TfrmFundorte::buildDetailsPage(QWidget *page)
{
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(10, 8, 10, 8);
    grid->setVerticalSpacing(4);
    const std::pair<const char *, const char *> fields[] = {{"Autor:", "FO_AUTOR"}, {"Ausgabe:", "FO_AUS"}, {"Vol:", "FO_VOL"}};
    int r = 0;
    for (const auto &[label, column] : fields) {
        grid->addWidget(new QLabel(QString::fromUtf8(label), page), r, 0);
        grid->addWidget(editors_.add(new QLineEdit(page), QString::fromLatin1(column), QString::fromUtf8(label)), r, 1);
        ++r;
    }
    grid->addWidget(new QLabel(QStringLiteral("Text:"), page), r, 0, Qt::AlignTop);
    auto *text = new QPlainTextEdit(page);
    text->setTabChangesFocus(true);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid->addWidget(editors_.add(text, QStringLiteral("FO_TEXT"), QStringLiteral("Text:")), r, 1);
    grid->setRowStretch(r, 1);
    grid->setColumnStretch(1, 1);
}

void TfrmFundorte::buildMineralsPage(QWidget *page)
{
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    // Hidden while the locality is being edited.
    pnlStufarium = new QWidget(page);
    pnlStufarium->setObjectName(QStringLiteral("pnlStufarium"));
    outer->addWidget(pnlStufarium);
    auto *layout = new QVBoxLayout(pnlStufarium);
    layout->setContentsMargins(6, 6, 6, 6);
    cxGridMineral = new DataGrid(qryMineral,
                                 {{QStringLiteral("HMINNAME"), QStringLiteral("Name")},
                                  {QStringLiteral("SIEHE"), QStringLiteral("Siehe")},
                                  {QStringLiteral("IMA_STATUS"), QStringLiteral("IMA Status")},
                                  {QStringLiteral("MINTEXT"), QStringLiteral("Beschreibung")}},
                                 pnlStufarium);
    cxGridMineral->setObjectName(QStringLiteral("cxGridMineral"));
    cxGridMineral->setWordWrap(true);
    cxGridMineral->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    layout->addWidget(cxGridMineral, 1);
    // Linking minerals comes with the selection dialogs.
    cmdChangeDesc = parts::button(QStringLiteral("Beschreibung ändern"), QStringLiteral("cmdChangeDesc"), pnlStufarium);
    cmdDeleteMin = parts::button(QStringLiteral("Mineral von Fundort entfernen"), QStringLiteral("cmdDeleteMin"), pnlStufarium);
    cmdAddMin = parts::button(QStringLiteral("Mineral zu Fundort hinzufügen"), QStringLiteral("cmdAddMin"), pnlStufarium);
    layout->addLayout(parts::laterButtonRow({cmdChangeDesc, cmdDeleteMin, cmdAddMin}));
}

void TfrmFundorte::FormCreate()
{
    frame.tabSet->setCurrentIndex(0);
    frame.showPage(0);
    LeaveEditMode();
}

void TfrmFundorte::ShowWithSelect(const QString &selectSql)
{
    parts::showWithSelection(this, MainDataModule->tFundort, selectSql, IsEditing());
}

bool TfrmFundorte::IsEditing() const
{
    return !cmdSave->isHidden();
}

void TfrmFundorte::EnterEditMode()
{
    editors_.setBorderColor(Engine->EnabledColor);
    cxGrid1->setEnabled(false);
    cmdSave->show();
    cmdCancel->show();
    cmdNew->hide();
    cmdDelete->hide();
    pnlStufarium->hide();
}

void TfrmFundorte::LeaveEditMode()
{
    editors_.setBorderColor(Engine->DisabledColor);
    cmdSave->hide();
    cmdCancel->hide();
    cmdNew->show();
    cmdDelete->show();
    pnlStufarium->show();
    cxGrid1->setEnabled(true);
    frame.tabSet->setTabVisible(kStufariumTab, true);
    frame.tabSet->setTabVisible(kBilderTab, true);
}

void TfrmFundorte::tabSetChange(int index)
{
    frame.showPage(index);
}

void TfrmFundorte::cxGrid1DBTableView1FocusedRecordChanged()
{
    ui::WaitCursor wait;
    fb::DataSet &localities = MainDataModule->tFundort;
    const QVariant key = localities.isOpen() && localities.currentRow() >= 0 ? localities.value(QStringLiteral("FO_KEY")) : QVariant();
    qryMineral.close();
    qryMineral.setParam(QStringLiteral("FO_KEY"), key);
    qryMineral.open();
    qryBilder.close();
    qryBilder.setParam(QStringLiteral("FO_KEY"), key);
    qryBilder.open();
    picturesPage_->showDescription();
    ShowMapSheetName();
}

void TfrmFundorte::ShowMapSheetName()
{
    fb::DataSet &localities = MainDataModule->tFundort;
    const QVariant sheet = localities.isOpen() && localities.currentRow() >= 0 ? localities.value(QStringLiteral("FO_KARTE")) : QVariant();
    qryKarte.close();
    qryKarte.setParam(QStringLiteral("KartKey"), sheet.isNull() ? QVariant() : QVariant(sheet.toString()));
    qryKarte.open();
    lblKarte->setText(qryKarte.isEmpty() ? QString() : qryKarte.value(QStringLiteral("KARTENNAME")).toString());
}

void TfrmFundorte::cmdNewClick()
{
    fb::DataSet &localities = MainDataModule->tFundort;
    const int key = MainDataModule->NewKey(QStringLiteral("tFundort"), QStringLiteral("FO_Key"));
    localities.append();
    localities.setValue(QStringLiteral("FO_KEY"), key);
    frame.tabSet->setTabVisible(kStufariumTab, false);
    frame.tabSet->setTabVisible(kBilderTab, false);
    ShowMapSheetName();
    EnterEditMode();
}

void TfrmFundorte::cmdSaveClick()
{
    MainDataModule->tFundort.setValue(QStringLiteral("MUTIERT_AM"), QDateTime::currentDateTime());
    editors_.postWhileSaving();
    LeaveEditMode();
    cxGrid1DBTableView1FocusedRecordChanged();
}

void TfrmFundorte::cmdCancelClick()
{
    MainDataModule->tFundort.cancel();
    LeaveEditMode();
    ShowMapSheetName();
}

void TfrmFundorte::cmdDeleteClick()
{
    fb::DataSet &localities = MainDataModule->tFundort;
    if (!localities.isOpen() || localities.currentRow() < 0)
        return;
    if (!ui::confirm(QStringLiteral("Wollen Sie den ausgewählten Fundort wirklich löschen?")))
        return;
    ui::WaitCursor wait;
    DeleteLocality(localities);
}

void TfrmFundorte::cmdDelMarkClick()
{
    ui::WaitCursor wait;
    marks_->removeAll();
    cxGrid1->viewport()->update();
}

void TfrmFundorte::cxGridDBTableView1CellClick(int row)
{
    if (row < 0 || !frmStufarium)
        return;
    const QVariant key = qryMineral.value(row, qryMineral.fieldIndex(QStringLiteral("MINKEY")));
    if (key.isNull())
        return;
    // The key is an integer read from the database, so it can stand in the statement as it is.
    frmStufarium->ShowWithSelect(QStringLiteral("select * from THAUPTMINERAL WHERE MinKey = ") + QString::number(key.toLongLong())
                                 + QStringLiteral(" Order By HMINName"));
}

void TfrmFundorte::btnEndClick()
{
    close();
}

void TfrmFundorte::closeEvent(QCloseEvent *event)
{
    if (IsEditing()) {
        if (!ui::confirm(Engine->CloseQuestion)) {
            event->ignore();
            return;
        }
        cmdCancelClick();
    }
    QSettings settings;
    cxGrid1->saveWidths(settings, kSettingsGroup);
    event->accept();
}

void TfrmFundorte::ApplySkin()
{
    frame.applySkin({frame.btnEnd, cmdDelete, cmdNew, cmdCancel, cmdSave, cmdChangeDesc, cmdChangeDescPic, cmdDeleteMin,
                     cmdDeletePic, cmdAddMin, cmdAddPic, frame.reports->pdfButton(), frame.reports->showButton(),
                     frame.cmdDelMark});
    parts::setPanelColor(pnlStufarium, Engine->BackgroundColor);
    for (int i = 0; i < frame.tabSet->count(); ++i)
        frame.tabSet->setTabIcon(i, Engine->SkinIcons[static_cast<std::size_t>(7 + i)]);
}
