#include "catalogue/Fundorte.h"

#include "catalogue/CatalogueArt.h"
#include "catalogue/LocalityLinks.h"
#include "catalogue/MineralData.h"
#include "core/Engine.h"
#include "core/MainData.h"
#include "parts/DataGrid.h"
#include "parts/Dialogs.h"
#include "parts/ReportPicker.h"
#include "parts/WindowParts.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/WaitCursor.h"

#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

MaintenanceSetup localitiesSetup()
{
    MaintenanceSetup setup;
    setup.id = FormId::Fundorte;
    setup.objectName = QStringLiteral("frmFundorte");
    setup.windowTitle = QStringLiteral("Fundorte verwalten");
    setup.dataSet = &MainDataModule->tFundort;
    setup.columns = {{QStringLiteral("FO_FUNDORT"), QStringLiteral("Fundort")}, {QStringLiteral("FO_REGION"), QStringLiteral("Region")},
                     {QStringLiteral("FO_KANTON"), QStringLiteral("Kanton")},   {QStringLiteral("FO_KARTE"), QStringLiteral("Karte")},
                     {QStringLiteral("FO_KOORD1"), QStringLiteral("Koord1")},   {QStringLiteral("FO_KOORD6"), QStringLiteral("Koord2")},
                     {QStringLiteral("FO_HOEHE"), QStringLiteral("Höhe")},      {QString(), QStringLiteral("M")}};
    setup.rules = LocalityData::rules();
    setup.newCaption = QStringLiteral("neuer Fundort");
    setup.deleteCaption = QStringLiteral("Fundort löschen");
    setup.deleteQuestion = QStringLiteral("Wollen Sie den ausgewählten Fundort wirklich löschen?");
    setup.settingsGroup = QStringLiteral("Fundorte_Properties");
    setup.helpTopic = topics::Fundorte;
    // The localities window does not keep its placement, only its column widths.
    return setup;
}

} // namespace

TfrmFundorte::TfrmFundorte(QWidget *parent)
    : FramedMaintenanceWindow(localitiesSetup(), QStringLiteral("Fundorteverwaltung"), MainDataModule->qryRep_Fo, 7, parent),
      data_(MainDataModule->MinDB),
      qryMineral(data_.minerals),
      qryBilder(data_.pictures),
      qryKarte(data_.mapSheet)
{
    setMinimumSize(667, 600);
    resize(1000, 700);
    addMarks(MainDataModule->qryMarkFo);
    const int widths[] = {260, 150, 60, 60, 80, 80, 60};
    for (int column = 0; column < 7; ++column)
        cxGrid1->setColumnWidth(column, widths[column]);

    buildGeneralPage(frame.addPage(QStringLiteral("Allgemein"), QStringLiteral("tsAllgemein")));
    buildDetailsPage(frame.addPage(QStringLiteral("Details"), QStringLiteral("tsDetails")));
    buildMineralsPage(frame.addPage(QStringLiteral("Stufarium"), QStringLiteral("tsStufarium")));
    picturesPage_ = std::make_unique<PicturesPage>(
        frame.addPage(QStringLiteral("Bilder"), QStringLiteral("tsBilder")), qryBilder,
        PictureLinkSetup{QStringLiteral("T_FO_PIC_LINK"), QStringLiteral("FO_KEY"), QStringLiteral("Fundort"),
                         QStringLiteral("Fundorte"), QStringLiteral("Diesem Fundort sind keine Bilder zugewiesen."),
                         QStringLiteral("Kein Fundort ausgewählt."), false, 2, [this] { return currentKey(); }, {}});
    cxGridMineral->cellDoubleClicked = [this](int row, const QString &) { cxGridDBTableView1CellClick(row); };

    finishSetup();
}

TfrmFundorte::~TfrmFundorte()
{
    // Hidden while its queries still exist: hiding lets the minerals list measure its rows.
    hide();
}

void TfrmFundorte::buildGeneralPage(QWidget *page)
{
    QGridLayout *grid = parts::pageGrid(page);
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

    // "..." edits a link in the hyperlink dialog; its caption opens it.
    for (int n = 1; n <= 3; ++n) {
        const QString number = QString::number(n);
        grid->addWidget(new QLabel(QStringLiteral("Link %1:").arg(n), page), 4 + n, 0);
        auto *edit = parts::button(QStringLiteral("..."), QStringLiteral("btnLink") + number, page);
        edit->setProperty("tag", n);
        edit->setFixedWidth(30);
        parts::onClick(edit, [this, n] { btnLinkClick(n); });
        auto *caption = new parts::ClickLabel(page);
        caption->setObjectName(QStringLiteral("cxDBLabel") + number);
        caption->setStyleSheet(QStringLiteral("color: rgb(0, 64, 128);"));
        caption->setCursor(Qt::PointingHandCursor);
        caption->clicked = [this, n] { cxDBLabel1Click(n); };
        editors_.addCustom(caption, LocalityLinks::captionColumn(n),
                           [caption](const QVariant &value) { caption->setText(value.toString()); });
        // A caption from the dialog shows at once, before it is saved.
        connect(&dataSet(), &fb::DataSet::fieldChanged, caption, [this, caption, n](const QString &field) {
            if (field == LocalityLinks::captionColumn(n))
                caption->setText(dataSet().value(field).toString());
        });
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
    QGridLayout *grid = parts::pageGrid(page);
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
    cmdChangeDesc = parts::button(QStringLiteral("Beschreibung ändern"), QStringLiteral("cmdChangeDesc"), pnlStufarium);
    cmdDeleteMin = parts::button(QStringLiteral("Mineral von Fundort entfernen"), QStringLiteral("cmdDeleteMin"), pnlStufarium);
    cmdAddMin = parts::button(QStringLiteral("Mineral zu Fundort hinzufügen"), QStringLiteral("cmdAddMin"), pnlStufarium);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {cmdChangeDesc, cmdDeleteMin, cmdAddMin})
        buttons->addWidget(button);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    parts::onClick(cmdAddMin, [this] { cmdAddMinClick(); });
    parts::onClick(cmdDeleteMin, [this] { cmdDeleteMinClick(); });
    parts::onClick(cmdChangeDesc, [this] { cmdChangeDescClick(); });
}

bool TfrmFundorte::hasLinkedMineral()
{
    if (qryMineral.hasCurrentRow())
        return true;
    ui::showMessage(QStringLiteral("Diesem Fundort sind keine Stufarium zugewiesen."));
    return false;
}

void TfrmFundorte::cmdAddMinClick()
{
    // A link without a locality would name no locality at all.
    const QVariant locality = currentKey();
    if (locality.isNull()) {
        ui::showMessage(QStringLiteral("Es ist kein Fundort ausgewählt, dem ein Mineral hinzugefügt werden kann."));
        return;
    }
    const QVariant mineral = dialogs::pick(FormId::MineralSelect);
    if (!mineral.isNull())
        data_.linkMineral(locality, mineral);
}

void TfrmFundorte::cmdDeleteMinClick()
{
    if (!hasLinkedMineral() || !ui::confirm(QStringLiteral("Wollen Sie das ausgewählte Mineral wirklich löschen?")))
        return;
    data_.unlinkMineral(qryMineral.value(QStringLiteral("ID")));
}

void TfrmFundorte::cmdChangeDescClick()
{
    if (!hasLinkedMineral())
        return;
    const QVariant link = qryMineral.value(QStringLiteral("ID"));
    const std::optional<QString> text = dialogs::editDescription(qryMineral.value(QStringLiteral("MINTEXT")).toString());
    if (!text)
        return;
    ui::WaitCursor wait;
    data_.describeMineral(link, *text);
}

void TfrmFundorte::reopenDetails(const QVariant &key)
{
    data_.openDetails(key);
    picturesPage_->showDescription();
    ShowMapSheetName();
}

void TfrmFundorte::ShowMapSheetName()
{
    const bool row = dataSet().hasCurrentRow();
    lblKarte->setText(data_.mapSheetName(row ? dataSet().value(QStringLiteral("FO_KARTE")) : QVariant()));
}

void TfrmFundorte::beforePost()
{
    dataSet().setValue(QStringLiteral("MUTIERT_AM"), QDateTime::currentDateTime());
}

void TfrmFundorte::editModeEntered()
{
    pnlStufarium->hide();
}

void TfrmFundorte::browseModeEntered()
{
    pnlStufarium->show();
    setTabsVisible({kStufariumTab, kBilderTab}, true);
}

void TfrmFundorte::newRowAdded()
{
    setTabsVisible({kStufariumTab, kBilderTab}, false);
    ShowMapSheetName();
}

void TfrmFundorte::editCancelled()
{
    ShowMapSheetName();
}

void TfrmFundorte::deleteCurrent()
{
    LocalityData::deleteCurrent(dataSet());
}

void TfrmFundorte::btnLinkClick(int n)
{
    LocalityLinks(dataSet()).edit(n);
}

void TfrmFundorte::cxDBLabel1Click(int n)
{
    LocalityLinks(dataSet()).open(n);
}

void TfrmFundorte::cxGridDBTableView1CellClick(int row)
{
    const QVariant key = parts::keyAt(qryMineral, row, QStringLiteral("MINKEY"));
    if (!key.isNull())
        navigator::open(FormId::Stufarium, MineralData::withKey(key.toLongLong()));
}

QList<QPushButton *> TfrmFundorte::skinnedButtons() const
{
    return {frame.btnEnd, cmdDelete, cmdNew, cmdCancel, cmdSave, cmdChangeDesc, picturesPage_->changeDescription, cmdDeleteMin,
            picturesPage_->remove, cmdAddMin, picturesPage_->add, frame.reports->pdfButton(), frame.reports->showButton(),
            frame.cmdDelMark};
}

void TfrmFundorte::ApplySkin()
{
    FramedMaintenanceWindow::ApplySkin();
    parts::setPanelColor(pnlStufarium, Engine->BackgroundColor);
}
