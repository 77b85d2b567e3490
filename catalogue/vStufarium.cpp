#include "catalogue/vStufarium.h"

#include "catalogue/CatalogueArt.h"
#include "catalogue/CatalogueDelete.h"
#include "catalogue/DataGrid.h"
#include "catalogue/Fundorte.h"
#include "catalogue/MarkList.h"
#include "catalogue/PicturesPage.h"
#include "catalogue/ReportPicker.h"
#include "catalogue/WindowParts.h"
#include "core/Engine.h"
#include "core/MainData.h"
#include "platform/ui/DataBinding.h"
#include "platform/ui/GuiApplication.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/WaitCursor.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

TfrmStufarium *frmStufarium = nullptr;

namespace {
const QString kSettingsGroup = QStringLiteral("Stufarium_Properties");
const QStringList kRememberedColumns = {QStringLiteral("HMINNAME"), QStringLiteral("FARBE"), QStringLiteral("ELEMENTE")};
const QString kSieheSelect = QStringLiteral("select * from THAUPTMINERAL WHERE Upper(HMINNAME) LIKE Upper(:SUCHE)");

QList<fb::ModelColumn> mineralColumns()
{
    return {{QStringLiteral("HMINNAME"), QStringLiteral("Name")},
            {QStringLiteral("SIEHE"), QStringLiteral("Siehe")},
            {QStringLiteral("FARBE"), QStringLiteral("Farbe")},
            {QStringLiteral("ELEMENTE"), QStringLiteral("Elemente")},
            {QString(), QStringLiteral("M")}};
}

QPlainTextEdit *memo(QWidget *parent, int lines = 2)
{
    auto *editor = new QPlainTextEdit(parent);
    editor->setTabChangesFocus(true);
    editor->setMinimumHeight(editor->fontMetrics().lineSpacing() * lines + 10);
    return editor;
}
}

TfrmStufarium::TfrmStufarium(QWidget *parent)
    : QWidget(parent, Qt::Window),
      cxGrid1(new DataGrid(MainDataModule->tStufarium, mineralColumns())),
      frame(this, QStringLiteral("Stufariumverwaltung"), QStringLiteral("Hilfe anzeigen"), cxGrid1,
            MainDataModule->qryRep_Min),
      qryFundort(MainDataModule->MinDB, QStringLiteral("qryFundort")),
      qryBilder(MainDataModule->MinDB, QStringLiteral("qryBilder")),
      editors_(MainDataModule->tStufarium),
      marks_(new MarkList(MainDataModule->qryMarkMin, QStringLiteral("MINKEY"), this))
{
    frmStufarium = this;
    setObjectName(QStringLiteral("frmStufarium"));
    setWindowTitle(QStringLiteral("Stufarium verwalten"));
    setMinimumSize(832, 667);
    resize(1000, 700);

    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->addMarkColumn(marks_, QStringLiteral("MINKEY"));
    cxGrid1->enableHeaderSorting();
    for (const auto &[column, width] : {std::pair{0, 220}, std::pair{1, 150}, std::pair{2, 240}, std::pair{3, 180}})
        cxGrid1->setColumnWidth(column, width);

    qryFundort.setSelectSql(QStringLiteral("select F.* from TFUNDORT F, T_FO_MIN_LINK L WHERE L.MIN_KEY = :MINKEY AND "
                                           "L.FO_KEY = F.FO_KEY ORDER By F.FO_Fundort"));
    qryBilder.setSelectSql(QStringLiteral("select H.*, L.* from T_MIN_PIC_LINK L, TPIC H WHERE H.PICKeY = L.PIC_KEY AND "
                                          "L.MIN_KEY = :MIN_KEY Order by SortOrder, H.PIC_NAME"));

    buildGeneralPage(frame.addPage(QStringLiteral("Allgemein"), QStringLiteral("tsAllgemein")));
    buildDetailsPage(frame.addPage(QStringLiteral("Details"), QStringLiteral("tsDetails")));
    buildFurtherPage(frame.addPage(QStringLiteral("Weitere Eigenschaften"), QStringLiteral("tsWeitere")));
    buildLocalitiesPage(frame.addPage(QStringLiteral("Fundort"), QStringLiteral("tsFundort")));
    picturesPage_ = std::make_unique<PicturesPage>(frame.addPage(QStringLiteral("Bilder"), QStringLiteral("tsBilder")),
                                                   qryBilder, QStringLiteral("Mineral"));
    cxGrid1DBCardView2 = picturesPage_->cards;
    lblPicDescr = picturesPage_->description;
    cmdChangeDescPic = picturesPage_->changeDescription;
    cmdDeletePic = picturesPage_->remove;
    cmdAddPic = picturesPage_->add;

    cmdDelete = parts::button(QStringLiteral("Mineral Löschen"), QStringLiteral("cmdDelete"), frame.pnlButtons);
    cmdCancel = parts::button(QStringLiteral("Abbrechen"), QStringLiteral("cmdCancel"), frame.pnlButtons);
    cmdNew = parts::button(QStringLiteral("Neues Mineral "), QStringLiteral("cmdNew"), frame.pnlButtons);
    cmdSave = parts::button(QStringLiteral("Speichern"), QStringLiteral("cmdSave"), frame.pnlButtons);
    for (QPushButton *b : {cmdDelete, cmdCancel, cmdNew, cmdSave})
        b->setMinimumWidth(130);
    frame.buttonRow->addWidget(cmdDelete);
    frame.buttonRow->addWidget(cmdCancel);
    frame.buttonRow->addWidget(cmdNew);
    frame.buttonRow->addWidget(cmdSave);
    frame.buttonRow->addStretch(1);
    frame.splitter->setSizes({280, 360});

    parts::onClick(cmdNew, [this] { cmdNewClick(); });
    parts::onClick(cmdSave, [this] { cmdSaveClick(); });
    parts::onClick(cmdCancel, [this] { cmdCancelClick(); });
    parts::onClick(cmdDelete, [this] { cmdDeleteClick(); });
    parts::onClick(frame.cmdDelMark, [this] { cmdDelMarkClick(); });
    parts::onClick(frame.btnEnd, [this] { btnEndClick(); });
    lblSiehe->clicked = [this] { lblSieheClick(); };
    imgSiehe->clicked = [this] { lblSieheClick(); };
    connect(frame.tabSet, &ui::TabStrip::currentChanged, this, [this](int index) { tabSetChange(index); });

    fb::DataSet &minerals = MainDataModule->tStufarium;
    connect(&minerals, &fb::DataSet::currentRowChanged, this, [this] { ui::guarded([this] { cxGrid1DBTableView1FocusedRecordChanged(); }); });
    connect(&minerals, &fb::DataSet::closed, this, [this] { ui::guarded([this] { cxGrid1DBTableView1FocusedRecordChanged(); }); });
    connect(&minerals, &fb::DataSet::rowChanged, this, [this] { showSieheLook(); });
    minerals.beforeEdit = [this] {
        if (!MainDataModule->Saving)
            EnterEditMode();
    };
    cxGridFundort->cellDoubleClicked = [this](int row, const QString &) { cxGridDBTableView1CellClick(row); };

    QSettings settings;
    cxGrid1->restoreWidths(settings, kSettingsGroup);
    restoreGeometry(settings.value(kSettingsGroup + QStringLiteral("/Geometry")).toByteArray());

    FormCreate();
}

TfrmStufarium::~TfrmStufarium()
{
    if (MainDataModule)
        MainDataModule->tStufarium.beforeEdit = nullptr;
    if (frmStufarium == this)
        frmStufarium = nullptr;
}

void TfrmStufarium::buildGeneralPage(QWidget *page)
{
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(10, 8, 10, 8);
    grid->setVerticalSpacing(4);
    const auto row = [&](int r, int c, const QString &label, QWidget *editor, const QString &column) {
        auto *caption = new QLabel(label, page);
        grid->addWidget(caption, r, c, editor->inherits("QPlainTextEdit") ? Qt::AlignTop : Qt::AlignVCenter);
        grid->addWidget(editors_.add(editor, column, label), r, c + 1);
    };
    row(0, 0, QStringLiteral("Stufariumname:"), new QLineEdit(page), QStringLiteral("HMINNAME"));
    row(1, 0, QStringLiteral("engl.:"), new QLineEdit(page), QStringLiteral("MINERAL_ENGL"));
    row(2, 0, QStringLiteral("IMA-Status:"), new QLineEdit(page), QStringLiteral("IMA_STATUS"));

    // "siehe:" is also the link to the mineral it names.
    lblSiehe = new parts::ClickLabel(QStringLiteral("siehe:"), page);
    lblSiehe->setObjectName(QStringLiteral("lblSiehe"));
    imgSiehe = new parts::ClickLabel(page);
    imgSiehe->setObjectName(QStringLiteral("imgSiehe"));
    imgSiehe->setPixmap(catalogueart::linkSymbol());
    imgSiehe->setCursor(Qt::PointingHandCursor);
    imgSiehe->hide();
    auto *sieheCaption = new QHBoxLayout;
    sieheCaption->setContentsMargins(0, 0, 0, 0);
    sieheCaption->addWidget(lblSiehe);
    sieheCaption->addWidget(imgSiehe);
    sieheCaption->addStretch(1);
    grid->addLayout(sieheCaption, 3, 0);
    grid->addWidget(editors_.add(new QLineEdit(page), QStringLiteral("SIEHE"), QStringLiteral("siehe:")), 3, 1);

    row(4, 0, QStringLiteral("Typlokalität:"), new QLineEdit(page), QStringLiteral("TYPLOKALITAET"));
    row(5, 0, QStringLiteral("Farbe:"), new QLineEdit(page), QStringLiteral("FARBE"));
    row(6, 0, QStringLiteral("Formel:"), new QLineEdit(page), QStringLiteral("FORMEL"));
    row(7, 0, QStringLiteral("Elemente:"), new QLineEdit(page), QStringLiteral("ELEMENTE"));

    row(0, 2, QStringLiteral("Strunz Reihe:"), new QLineEdit(page), QStringLiteral("STRUNZ_REIHE"));
    row(1, 2, QStringLiteral("Strunz Klasse:"), new QLineEdit(page), QStringLiteral("STRUNZ_KLASSE"));
    row(2, 2, QStringLiteral("Strunz Gruppe:"), new QLineEdit(page), QStringLiteral("STRUNZ_GRUPPE"));
    // The memos take two rows each beside the single-line editors.
    const auto memoRow = [&](int r, int span, const QString &label, const QString &column) {
        grid->addWidget(new QLabel(label, page), r, 2, Qt::AlignTop);
        QPlainTextEdit *editor = memo(page, span);
        editor->setMaximumHeight(editor->minimumHeight() + (span - 1) * 8);
        grid->addWidget(editors_.add(editor, column, label), r, 3, span, 1);
    };
    memoRow(3, 1, QStringLiteral("Strunz Abteilung:"), QStringLiteral("STRUNZ_ABTEILUNG"));
    memoRow(4, 2, QStringLiteral("Namensherkunft:"), QStringLiteral("NAMENSHERKUNFT"));
    memoRow(6, 2, QStringLiteral("Syn./Var./etc"), QStringLiteral("PSEUDO1"));

    // Present for the data, never shown.
    auto *key = editors_.add(new QLineEdit(page), QStringLiteral("HMINKEY"), QStringLiteral("Schlüssel:"));
    key->hide();
    auto *own = editors_.add(new QCheckBox(QStringLiteral("Eigenes Mineral"), page), QStringLiteral("EIGEN"),
                          QStringLiteral("Eigenes Mineral"));
    own->hide();
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(8, 1);
}

void TfrmStufarium::buildDetailsPage(QWidget *page)
{
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(10, 8, 10, 8);
    grid->setVerticalSpacing(4);
    const std::pair<const char *, const char *> fields[] = {
        {"Spaltbarkeit 1:", "SPALTBARKEIT"},  {"Spaltbarkeit 2:", "SPALTBARKEIT2"}, {"Spaltbarkeit 3:", "SPALTBARKEIT3"},
        {"Strich:", "STRICH"},                {"System:", "SYSTEM"},               {"System (erw.):", "SYSTEM_ERWEITERT"},
        {"Tenazität:", "TENAZITAET"},         {"Bruch:", "BRUCH"},                 {"Glanz:", "GLANZ"},
        {"Transparenz:", "TRANSPARENZ"},      {"Dichte von:", "DICHTE"},           {"Dichte bis:", "DICHTE_BIS"},
        {"Dichte ber.:", "DICHTE_BERECHNET"}, {"Härte von:", "HAERTE"},            {"Härte bis:", "HAERTE_BIS"},
    };
    int index = 0;
    for (const auto &[label, column] : fields) {
        const int r = index % 5;
        const int c = index / 5 * 2;
        grid->addWidget(new QLabel(QString::fromUtf8(label), page), r, c);
        grid->addWidget(editors_.add(new QLineEdit(page), QString::fromLatin1(column), QString::fromUtf8(label)), r, c + 1);
        ++index;
    }
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 3);
    grid->setColumnStretch(5, 1);
    grid->setRowStretch(5, 1);
}

void TfrmStufarium::buildFurtherPage(QWidget *page)
{
    auto *grid = new QGridLayout(page);
    grid->setContentsMargins(10, 8, 10, 8);
    grid->setVerticalSpacing(4);
    grid->addWidget(new QLabel(QStringLiteral("Beschreibung:"), page), 0, 0, Qt::AlignTop);
    grid->addWidget(editors_.add(memo(page, 4), QStringLiteral("DESCR"), QStringLiteral("Beschreibung:")), 0, 1, 4, 1);

    auto *magnet = new QComboBox(page);
    for (const QString &choice : {QString(), QStringLiteral("ja"), QStringLiteral("nein")})
        magnet->addItem(choice, choice);
    grid->addWidget(new QLabel(QStringLiteral("Magnetisch:"), page), 0, 2);
    grid->addWidget(editors_.add(magnet, QStringLiteral("MAGNETISMUS"), QStringLiteral("Magnetisch:")), 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Seltenheit:"), page), 1, 2);
    grid->addWidget(editors_.add(new QLineEdit(page), QStringLiteral("SELTENHEIT"), QStringLiteral("Seltenheit:")), 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Tracht:"), page), 2, 2, Qt::AlignTop);
    grid->addWidget(editors_.add(memo(page, 3), QStringLiteral("PRACHT"), QStringLiteral("Tracht:")), 2, 3);
    auto *radioactive = editors_.add(new QLineEdit(page), QStringLiteral("RADIOAKTIV"), QStringLiteral("Radioaktiv:"));
    radioactive->hide();

    // Optics and solubility have windows of their own, which come with a later step.
    cmdOptik = parts::button(QStringLiteral("Optik"), QStringLiteral("cmdOptik"), page);
    cmdLoes = parts::button(QStringLiteral("Löslichkeit"), QStringLiteral("cmdLoes"), page);
    cmdOptik->setEnabled(false);
    cmdLoes->setEnabled(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdOptik);
    buttons->addWidget(cmdLoes);
    buttons->addStretch(1);
    grid->addLayout(buttons, 3, 3);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 2);
    grid->setRowStretch(2, 1);
}

void TfrmStufarium::buildLocalitiesPage(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 6, 6, 6);
    cxGridFundort = new DataGrid(qryFundort,
                                 {{QStringLiteral("FO_FUNDORT"), QStringLiteral("Fundort")},
                                  {QStringLiteral("FO_KANTON"), QStringLiteral("Kanton")},
                                  {QStringLiteral("FO_KOORD1"), QStringLiteral("Koord1")},
                                  {QStringLiteral("FO_KOORD6"), QStringLiteral("Koord2")},
                                  {QStringLiteral("FO_HOEHE"), QStringLiteral("Höhe")}},
                                 page);
    cxGridFundort->setObjectName(QStringLiteral("cxGridFundort"));
    cxGridFundort->setColumnWidth(0, 300);
    layout->addWidget(cxGridFundort);
}

void TfrmStufarium::FormCreate()
{
    frame.tabSet->setCurrentIndex(0);
    frame.showPage(0);
    LeaveEditMode();
}

void TfrmStufarium::ShowWithSelect(const QString &selectSql)
{
    parts::showWithSelection(this, MainDataModule->tStufarium, selectSql, IsEditing());
}

bool TfrmStufarium::IsEditing() const
{
    return !cmdSave->isHidden();
}

void TfrmStufarium::EnterEditMode()
{
    editors_.setBorderColor(Engine->EnabledColor);
    cxGrid1->setEnabled(false);
    cmdSave->show();
    cmdCancel->show();
    cmdNew->hide();
    cmdDelete->hide();
    const int tab = frame.tabSet->currentIndex();
    if (tab == kFundortTab || tab == kBilderTab) {
        frame.tabSet->setCurrentIndex(0);
        frame.showPage(0);
    }
    frame.tabSet->setTabVisible(kFundortTab, false);
    frame.tabSet->setTabVisible(kBilderTab, false);
}

void TfrmStufarium::LeaveEditMode()
{
    editors_.setBorderColor(Engine->DisabledColor);
    cmdSave->hide();
    cmdCancel->hide();
    cmdNew->show();
    cmdDelete->show();
    frame.tabSet->setTabVisible(kFundortTab, true);
    frame.tabSet->setTabVisible(kBilderTab, true);
    cmdOptik->show();
    cmdLoes->show();
    cxGrid1->setEnabled(true);
    editingNew_ = false;
}

void TfrmStufarium::tabSetChange(int index)
{
    frame.showPage(index);
}

void TfrmStufarium::cxGrid1DBTableView1FocusedRecordChanged()
{
    ui::WaitCursor wait;
    fb::DataSet &minerals = MainDataModule->tStufarium;
    const QVariant key = minerals.isOpen() && minerals.currentRow() >= 0 ? minerals.value(QStringLiteral("MINKEY")) : QVariant();
    qryBilder.close();
    qryBilder.setParam(QStringLiteral("MIN_KEY"), key);
    qryBilder.open();
    qryFundort.close();
    qryFundort.setParam(QStringLiteral("MINKEY"), key);
    qryFundort.open();
    picturesPage_->showDescription();
    showSieheLook();
}

void TfrmStufarium::showSieheLook()
{
    fb::DataSet &minerals = MainDataModule->tStufarium;
    const bool link = minerals.isOpen() && minerals.currentRow() >= 0
                      && !minerals.value(QStringLiteral("SIEHE")).toString().isEmpty();
    lblSiehe->setStyleSheet(link ? QStringLiteral("color: rgb(0, 0, 255);") : QStringLiteral("color: black;"));
    lblSiehe->setCursor(link ? Qt::PointingHandCursor : Qt::ArrowCursor);
    imgSiehe->setVisible(link);
}

void TfrmStufarium::cmdNewClick()
{
    fb::DataSet &minerals = MainDataModule->tStufarium;
    const int key = MainDataModule->NewKey(QStringLiteral("tHauptmineral"), QStringLiteral("MinKey"));
    minerals.append();
    minerals.setValue(QStringLiteral("MINKEY"), key);
    EnterEditMode();
    editingNew_ = true;
    frame.tabSet->setCurrentIndex(0);
    frame.showPage(0);
    frame.tabSet->setTabVisible(kFundortTab, false);
    frame.tabSet->setTabVisible(kBilderTab, false);
    cmdOptik->hide();
    cmdLoes->hide();
}

void TfrmStufarium::cmdSaveClick()
{
    editors_.postWhileSaving();
    LeaveEditMode();
    cxGrid1DBTableView1FocusedRecordChanged();
}

void TfrmStufarium::cmdCancelClick()
{
    MainDataModule->tStufarium.cancel();
    LeaveEditMode();
    showSieheLook();
}

void TfrmStufarium::cmdDeleteClick()
{
    fb::DataSet &minerals = MainDataModule->tStufarium;
    if (!minerals.isOpen() || minerals.currentRow() < 0)
        return;
    if (!ui::confirm(QStringLiteral("Wollen Sie das ausgewählte Mineral wirklich löschen?")))
        return;
    ui::WaitCursor wait;
    DeleteMineral(minerals);
}

void TfrmStufarium::cmdDelMarkClick()
{
    ui::WaitCursor wait;
    marks_->removeAll();
    cxGrid1->viewport()->update();
}

void TfrmStufarium::lblSieheClick()
{
    if (IsEditing())
        return;
    fb::DataSet &minerals = MainDataModule->tStufarium;
    if (!minerals.isOpen() || minerals.currentRow() < 0)
        return;
    const QString siehe = minerals.value(QStringLiteral("SIEHE")).toString();
    if (siehe.isEmpty())
        return;
    fb::Statement &count = MainDataModule->qry;
    count.close();
    count.setSql(QStringLiteral("Select Count(*) from tHauptmineral WHERE Upper(HMINNAME) LIKE Upper(:SUCHE) "));
    count.setParam(QStringLiteral("SUCHE"), siehe);
    count.execute();
    const int found = count.fetch() ? count.value(0).toInt() : 0;
    count.close();
    if (found == 0) {
        ui::showMessage(QStringLiteral("Mineral ") + siehe + QStringLiteral(" nicht gefunden."));
        return;
    }
    ui::WaitCursor wait;
    minerals.close();
    minerals.setSelectSql(kSieheSelect);
    minerals.setParam(QStringLiteral("SUCHE"), siehe);
    minerals.open();
}

void TfrmStufarium::cxGridDBTableView1CellClick(int row)
{
    if (row < 0 || !frmFundorte)
        return;
    const QVariant key = qryFundort.value(row, qryFundort.fieldIndex(QStringLiteral("FO_KEY")));
    if (key.isNull())
        return;
    // The key is an integer read from the database, so it can stand in the statement as it is.
    frmFundorte->ShowWithSelect(QStringLiteral("select * from TFUNDORT WHERE FO_Key = ") + QString::number(key.toLongLong()));
}

void TfrmStufarium::btnEndClick()
{
    close();
}

void TfrmStufarium::closeEvent(QCloseEvent *event)
{
    if (IsEditing()) {
        if (!ui::confirm(Engine->CloseQuestion)) {
            event->ignore();
            return;
        }
        MainDataModule->tStufarium.cancel();
        LeaveEditMode();
    }
    saveSettings();
    event->accept();
}

void TfrmStufarium::saveSettings() const
{
    QSettings settings;
    cxGrid1->saveWidths(settings, kSettingsGroup, kRememberedColumns);
    settings.setValue(kSettingsGroup + QStringLiteral("/Geometry"), saveGeometry());
}

void TfrmStufarium::ApplySkin()
{
    frame.applySkin({frame.btnEnd, cmdDelete, cmdCancel, cmdSave, cmdNew, cmdOptik, cmdLoes, cmdChangeDescPic,
                     cmdDeletePic, cmdAddPic, frame.cmdDelMark});
    for (int i = 0; i < frame.tabSet->count(); ++i)
        frame.tabSet->setTabIcon(i, Engine->SkinIcons[static_cast<std::size_t>(11 + i)]);
}
