/*
 * Builds the mineral maintenance window on top of FramedMaintenanceWindow. mineralsSetup supplies
 * the shared minerals dataset, the list columns, the record rules and the captions. The
 * constructor then adds five tab pages, and each editor on them is registered in editors_ under
 * its column name. The localities grid and the pictures page read the two queries owned by data_,
 * which reopenDetails reloads for the key it is given before the pictures description and the
 * "siehe" link look are redrawn. Mode hooks hide the Fundort and Bilder tabs, and on a new row the
 * Optik and Löslichkeit buttons, until browseModeEntered shows them again.
 */
#include "catalogue/vStufarium.h"

#include "catalogue/CatalogueArt.h"
#include "catalogue/LocalityData.h"
#include "core/Engine.h"
#include "core/MainData.h"
#include "parts/DataGrid.h"
#include "parts/WindowParts.h"
#include "platform/ui/DataBinding.h"
#include "platform/ui/GuiApplication.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/WaitCursor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

MaintenanceSetup mineralsSetup()
{
    // Collects what the framed base window needs for minerals. The constructor calls this inside
    // the base initialiser, so it reads only MainDataModule and never a member of the window. The
    // fifth list column has no field name, only the caption M. rememberedColumns names three of
    // the four data columns and leaves SIEHE out.
    MaintenanceSetup setup;
    setup.id = FormId::Stufarium;
    setup.objectName = QStringLiteral("frmStufarium");
    setup.windowTitle = QStringLiteral("Stufarium verwalten");
    setup.dataSet = &MainDataModule->tStufarium;
    setup.columns = {{QStringLiteral("HMINNAME"), QStringLiteral("Name")},
                     {QStringLiteral("SIEHE"), QStringLiteral("Siehe")},
                     {QStringLiteral("FARBE"), QStringLiteral("Farbe")},
                     {QStringLiteral("ELEMENTE"), QStringLiteral("Elemente")},
                     {QString(), QStringLiteral("M")}};
    setup.rules = MineralData::rules();
    setup.newCaption = QStringLiteral("Neues Mineral ");
    setup.deleteCaption = QStringLiteral("Mineral Löschen");
    setup.deleteQuestion = QStringLiteral("Wollen Sie das ausgewählte Mineral wirklich löschen?");
    setup.settingsGroup = QStringLiteral("Stufarium_Properties");
    setup.helpTopic = topics::Stufarium;
    setup.rememberedColumns = {QStringLiteral("HMINNAME"), QStringLiteral("FARBE"), QStringLiteral("ELEMENTE")};
    setup.remembersPlacement = true;
    return setup;
}

QPlainTextEdit *memo(QWidget *parent, int lines = 2)
{
    // Builds a multi-line editor whose minimum height is `lines` text lines plus 10 pixels. For
    // example, a line spacing of 16 with lines = 2 gives a minimum of 42. Tab moves focus onward
    // instead of inserting a tab character.
    auto *editor = new QPlainTextEdit(parent);
    editor->setTabChangesFocus(true);
    editor->setMinimumHeight(editor->fontMetrics().lineSpacing() * lines + 10);
    return editor;
}

} // namespace

// The base receives the setup, a title, the minerals report query and the number 11. The header
// declares data_ before qryFundort and qryBilder, so data_ is built from the minerals connection
// first. The two references can then bind to its localities and pictures datasets.
TfrmStufarium::TfrmStufarium(QWidget *parent)
    : FramedMaintenanceWindow(mineralsSetup(), QStringLiteral("Stufariumverwaltung"), MainDataModule->qryRep_Min, 11, parent),
      data_(MainDataModule->MinDB),
      qryFundort(data_.localities),
      qryBilder(data_.pictures)
{
    setMinimumSize(832, 667);
    resize(1000, 700);
    addMarks(MainDataModule->qryMarkMin);
    // Sets widths for the four data columns only; the M column keeps its default width.
    for (const auto &[column, width] : {std::pair{0, 220}, std::pair{1, 150}, std::pair{2, 240}, std::pair{3, 180}})
        cxGrid1->setColumnWidth(column, width);

    // Pages are added in this order so that Fundort lands at index 3 and Bilder at index 4, which
    // are the kFundortTab and kBilderTab values in the header. Reordering the pages would make the
    // edit-mode hooks hide the wrong tabs.
    buildGeneralPage(frame.addPage(QStringLiteral("Allgemein"), QStringLiteral("tsAllgemein")));
    buildDetailsPage(frame.addPage(QStringLiteral("Details"), QStringLiteral("tsDetails")));
    buildFurtherPage(frame.addPage(QStringLiteral("Weitere Eigenschaften"), QStringLiteral("tsWeitere")));
    buildLocalitiesPage(frame.addPage(QStringLiteral("Fundort"), QStringLiteral("tsFundort")));
    // Pictures are linked through T_MIN_PIC_LINK by MIN_KEY. The page asks currentKey through the
    // lambda instead of being handed a fixed key, so it follows the current row. The trailing
    // empty callable is where the collection item window passes its itemStored check; this window
    // passes none.
    picturesPage_ = std::make_unique<PicturesPage>(
        frame.addPage(QStringLiteral("Bilder"), QStringLiteral("tsBilder")), qryBilder,
        PictureLinkSetup{QStringLiteral("T_MIN_PIC_LINK"), QStringLiteral("MIN_KEY"), QStringLiteral("Mineral"),
                         QStringLiteral("Stufarium"), QStringLiteral("Diesem Mineral sind keine Bilder zugewiesen."),
                         QStringLiteral("Kein Mineral ausgewählt."), true, 3, [this] { return currentKey(); }, {}});

    // The caption and the icon share one handler, so both behave alike, including the refusal
    // while editing.
    lblSiehe->clicked = [this] { lblSieheClick(); };
    imgSiehe->clicked = [this] { lblSieheClick(); };
    // The link look depends on the current row's SIEHE value, so every row change of the minerals
    // dataset recolours the caption.
    connect(&dataSet(), &fb::DataSet::rowChanged, this, [this] { showSieheLook(); });
    // Only the row is needed to find the locality key; the cell text is ignored.
    cxGridFundort->cellDoubleClicked = [this](int row, const QString &) { cxGridDBTableView1CellClick(row); };

    // Called last, once every page, editor and handler exists.
    finishSetup();
}

TfrmStufarium::~TfrmStufarium() = default;

void TfrmStufarium::buildGeneralPage(QWidget *page)
{
    QGridLayout *grid = parts::pageGrid(page);
    // Puts a caption in column c and its editor in column c + 1. Multi-line editors get a
    // top-aligned caption so that it sits beside their first line. editors_.add binds the editor
    // to the column and returns it for placing.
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
    // Hidden until showSieheLook finds a SIEHE value on the current row.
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
    // Row 3 uses a caption layout with the clickable label and icon instead of a plain label, so
    // it cannot use the row helper.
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
        // Each extra row lets the memo grow by only 8 more pixels. For example, span 2 with a 42
        // pixel minimum is capped at 50.
        editor->setMaximumHeight(editor->minimumHeight() + (span - 1) * 8);
        grid->addWidget(editors_.add(editor, column, label), r, 3, span, 1);
    };
    // Abteilung fills row 3, Namensherkunft covers rows 4–5 and Syn./Var./etc covers rows 6–7.
    // Together they line up with rows 3–7 of the left pair.
    memoRow(3, 1, QStringLiteral("Strunz Abteilung:"), QStringLiteral("STRUNZ_ABTEILUNG"));
    memoRow(4, 2, QStringLiteral("Namensherkunft:"), QStringLiteral("NAMENSHERKUNFT"));
    memoRow(6, 2, QStringLiteral("Syn./Var./etc"), QStringLiteral("PSEUDO1"));

    // Present for the data, never shown.
    auto *key = editors_.add(new QLineEdit(page), QStringLiteral("HMINKEY"), QStringLiteral("Schlüssel:"));
    key->hide();
    auto *own = editors_.add(new QCheckBox(QStringLiteral("Eigenes Mineral"), page), QStringLiteral("EIGEN"),
                          QStringLiteral("Eigenes Mineral"));
    // Hidden but still bound, so the key and the EIGEN flag travel with the record like any other
    // field.
    own->hide();
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    // Row 8 is the first empty row; stretching it keeps all fields at the top of the page.
    grid->setRowStretch(8, 1);
}

void TfrmStufarium::buildDetailsPage(QWidget *page)
{
    QGridLayout *grid = parts::pageGrid(page);
    // Fifteen label/column pairs, placed five per label/editor column pair.
    const std::pair<const char *, const char *> fields[] = {
        {"Spaltbarkeit 1:", "SPALTBARKEIT"},  {"Spaltbarkeit 2:", "SPALTBARKEIT2"}, {"Spaltbarkeit 3:", "SPALTBARKEIT3"},
        {"Strich:", "STRICH"},                {"System:", "SYSTEM"},               {"System (erw.):", "SYSTEM_ERWEITERT"},
        {"Tenazität:", "TENAZITAET"},         {"Bruch:", "BRUCH"},                 {"Glanz:", "GLANZ"},
        {"Transparenz:", "TRANSPARENZ"},      {"Dichte von:", "DICHTE"},           {"Dichte bis:", "DICHTE_BIS"},
        {"Dichte ber.:", "DICHTE_BERECHNET"}, {"Härte von:", "HAERTE"},            {"Härte bis:", "HAERTE_BIS"},
    };
    int index = 0;
    for (const auto &[label, column] : fields) {
        // Fills down before across. For example, index 7 (Bruch) gives r = 7 % 5 = 2 and c = 7 / 5
        // * 2 = 2, so its label goes to grid column 2 and its editor to column 3.
        const int r = index % 5;
        const int c = index / 5 * 2;
        // Labels contain umlauts and are read as UTF-8; the column names are plain ASCII and are
        // read with fromLatin1.
        grid->addWidget(new QLabel(QString::fromUtf8(label), page), r, c);
        grid->addWidget(editors_.add(new QLineEdit(page), QString::fromLatin1(column), QString::fromUtf8(label)), r, c + 1);
        ++index;
    }
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 3);
    grid->setColumnStretch(5, 1);
    // Row 5 lies just below the five filled rows.
    grid->setRowStretch(5, 1);
}

void TfrmStufarium::buildFurtherPage(QWidget *page)
{
    QGridLayout *grid = parts::pageGrid(page);
    grid->addWidget(new QLabel(QStringLiteral("Beschreibung:"), page), 0, 0, Qt::AlignTop);
    // The description memo spans rows 0–3 of column 1, beside the fields of the right pair.
    grid->addWidget(editors_.add(memo(page, 4), QStringLiteral("DESCR"), QStringLiteral("Beschreibung:")), 0, 1, 4, 1);

    auto *magnet = new QComboBox(page);
    // The first choice is an empty string, so magnetism can stay unset. Each item's data equals
    // its text.
    for (const QString &choice : {QString(), QStringLiteral("ja"), QStringLiteral("nein")})
        magnet->addItem(choice, choice);
    grid->addWidget(new QLabel(QStringLiteral("Magnetisch:"), page), 0, 2);
    grid->addWidget(editors_.add(magnet, QStringLiteral("MAGNETISMUS"), QStringLiteral("Magnetisch:")), 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Seltenheit:"), page), 1, 2);
    grid->addWidget(editors_.add(new QLineEdit(page), QStringLiteral("SELTENHEIT"), QStringLiteral("Seltenheit:")), 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Tracht:"), page), 2, 2, Qt::AlignTop);
    grid->addWidget(editors_.add(memo(page, 3), QStringLiteral("PRACHT"), QStringLiteral("Tracht:")), 2, 3);
    auto *radioactive = editors_.add(new QLineEdit(page), QStringLiteral("RADIOAKTIV"), QStringLiteral("Radioaktiv:"));
    // Kept bound but hidden, like the key and EIGEN editors on the general page.
    radioactive->hide();

    // Optics and solubility have modal windows of their own.
    cmdOptik = parts::button(QStringLiteral("Optik"), QStringLiteral("cmdOptik"), page);
    cmdLoes = parts::button(QStringLiteral("Löslichkeit"), QStringLiteral("cmdLoes"), page);
    parts::onClick(cmdOptik, [this] { cmdOptikClick(); });
    parts::onClick(cmdLoes, [this] { cmdLoesClick(); });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdOptik);
    buttons->addWidget(cmdLoes);
    buttons->addStretch(1);
    // The buttons sit in row 3 of the right pair, below the Tracht memo.
    grid->addLayout(buttons, 3, 3);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 2);
    grid->setRowStretch(2, 1);
}

void TfrmStufarium::buildLocalitiesPage(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 6, 6, 6);
    // The grid shows qryFundort directly, so it always reflects whatever data_ last opened. FO_KEY
    // is not a visible column; the double-click handler reads it from the query.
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

void TfrmStufarium::reopenDetails(const QVariant &key)
{
    // data_ reopens the localities and pictures for the key first. Only then are the pictures
    // description and the siehe look redrawn, so both work from the freshly loaded rows.
    data_.openDetails(key);
    picturesPage_->showDescription();
    showSieheLook();
}

void TfrmStufarium::showSieheLook()
{
    // A link exists only when there is a current row with non-empty SIEHE text. With no current
    // row, the caption returns to black with an arrow cursor and the icon hides.
    const bool link = dataSet().hasCurrentRow() && !dataSet().value(QStringLiteral("SIEHE")).toString().isEmpty();
    lblSiehe->setStyleSheet(link ? QStringLiteral("color: rgb(0, 0, 255);") : QStringLiteral("color: black;"));
    lblSiehe->setCursor(link ? Qt::PointingHandCursor : Qt::ArrowCursor);
    imgSiehe->setVisible(link);
}

void TfrmStufarium::editModeEntered()
{
    const int tab = frame.tabSet->currentIndex();
    // If the user is on a tab that is about to be hidden, the first page is shown first, so the
    // visible page is never a hidden tab.
    if (tab == kFundortTab || tab == kBilderTab)
        showFirstPage();
    setTabsVisible({kFundortTab, kBilderTab}, false);
}

void TfrmStufarium::browseModeEntered()
{
    // Restores what editModeEntered and newRowAdded took away.
    setTabsVisible({kFundortTab, kBilderTab}, true);
    cmdOptik->show();
    cmdLoes->show();
}

void TfrmStufarium::newRowAdded()
{
    // A new row moves to the first page and loses the tabs and buttons that act on the stored
    // mineral, until browseModeEntered restores them.
    showFirstPage();
    setTabsVisible({kFundortTab, kBilderTab}, false);
    cmdOptik->hide();
    cmdLoes->hide();
}

void TfrmStufarium::editCancelled()
{
    // Cancelling brings back the old SIEHE value, so the link look is recomputed.
    showSieheLook();
}

void TfrmStufarium::deleteCurrent()
{
    // MineralData performs the deletion on the current row of the minerals dataset.
    MineralData::deleteCurrent(dataSet());
}

void TfrmStufarium::lblSieheClick()
{
    // While editing, SIEHE may hold unsaved text, so the jump is refused.
    if (IsEditing())
        return;
    fb::DataSet &minerals = dataSet();
    if (!minerals.hasCurrentRow())
        return;
    const QString siehe = minerals.value(QStringLiteral("SIEHE")).toString();
    if (siehe.isEmpty())
        return;
    // A name that matches no mineral only shows a message. For example, SIEHE "Quarz" with no such
    // mineral shows "Mineral Quarz nicht gefunden.".
    if (data_.countNamed(siehe) == 0) {
        ui::showMessage(QStringLiteral("Mineral ") + siehe + QStringLiteral(" nicht gefunden."));
        return;
    }
    // Opens the minerals window with the selection MineralData::named builds for that name.
    navigator::open(FormId::Stufarium, MineralData::named(siehe));
}

void TfrmStufarium::cmdOptikClick()
{
    // Each button opens its own modal window for the current mineral's key. Both buttons are
    // hidden for a new row.
    navigator::showModalFor(FormId::Optik, currentKey());
}

void TfrmStufarium::cmdLoesClick()
{
    navigator::showModalFor(FormId::Loeslichkeit, currentKey());
}

void TfrmStufarium::cxGridDBTableView1CellClick(int row)
{
    // The key comes from the query row behind the clicked grid row. A null FO_KEY opens nothing.
    const QVariant key = parts::keyAt(qryFundort, row, QStringLiteral("FO_KEY"));
    if (!key.isNull())
        navigator::open(FormId::Fundorte, LocalityData::withKey(key.toLongLong()));
}

QList<QPushButton *> TfrmStufarium::skinnedButtons() const
{
    // Lists the base window's buttons, this window's two buttons and the pictures page's buttons,
    // so picturesPage_ must already exist when this is called.
    return {frame.btnEnd, cmdDelete, cmdCancel, cmdSave, cmdNew, cmdOptik, cmdLoes, picturesPage_->changeDescription,
            picturesPage_->remove, picturesPage_->add, frame.cmdDelMark};
}
