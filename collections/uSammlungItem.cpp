/*
 * Builds the collection item window on FramedMaintenanceWindow. It has item editors, three link
 * pages (locality, mineral and origin address) that switch between a linked and an unlinked panel,
 * a pictures page and an empty page. CollectionItemDetails holds the datasets of the linked rows.
 * RefreshItem is the central redraw: it reopens those datasets from the current item's link
 * columns and shows the tabs only when an item exists. Link buttons change a link column through
 * setLink, which redraws at once. ShowWithSelect records the collection key from its selection,
 * and newRowAdded writes that key into each new item.
 */
#include "collections/uSammlungItem.h"

#include "collections/PriceCalculator.h"

#include "addresses/AddressData.h"
#include "catalogue/CatalogueArt.h"
#include "catalogue/LocalityData.h"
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

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Link column names used both to read the item's links and to set them.
const QString kFoKey = QStringLiteral("FO_KEY");
const QString kMinKey = QStringLiteral("MINKEY");
const QString kOrigin = QStringLiteral("EKADNR");
const QString kPictureCategory = QStringLiteral("Eigene Stufarium");
// The link descriptions are edited in the description dialog with this limit.

MaintenanceSetup itemsSetup()
{
    // The list shows the name, the capture date and an unnamed M column.
    MaintenanceSetup setup;
    setup.id = FormId::SammlungItem;
    setup.objectName = QStringLiteral("frmSammlungItem");
    setup.windowTitle = QStringLiteral("Sammlung verwalten");
    setup.dataSet = &MainDataModule->tSammlungItem;
    setup.columns = {{QStringLiteral("CAPTION"), QStringLiteral("Name")},
                     {QStringLiteral("SDATE"), QStringLiteral("Erfasst am")},
                     {QString(), QStringLiteral("M")}};
    setup.rules = collectiondata::itemRules();
    setup.newCaption = QStringLiteral("neues Sammlungsstück erfassen");
    setup.deleteCaption = QStringLiteral("Sammlungsstück löschen");
    setup.deleteQuestion = QStringLiteral("Wollen Sie das ausgewählte Sammlungsstück wirklich löschen?");
    setup.settingsGroup = QStringLiteral("SammlungItem");
    setup.remembersPlacement = true;
    setup.helpTopic = topics::Sammlung;
    return setup;
}

QPlainTextEdit *remarksEditor(QWidget *parent)
{
    auto *editor = new QPlainTextEdit(parent);
    editor->setTabChangesFocus(true);
    // Remarks editors are capped at 90 pixels, so the panel above them keeps most of the page.
    editor->setMaximumHeight(90);
    return editor;
}

} // namespace

// The four dataset references bind to datasets owned by details_, all opened on the minerals
// connection.
TfrmSammlungItem::TfrmSammlungItem(QWidget *parent)
    : FramedMaintenanceWindow(itemsSetup(), QString(), MainDataModule->qryRep_SammlungMain, 27, parent),
      details_(MainDataModule->MinDB),
      tFundort(details_.tFundort),
      tStufarium(details_.tStufarium),
      tAdresse(details_.tAdresse),
      qryBild(details_.qryBild)
{
    setMinimumSize(640, 600);
    resize(900, 700);
    frame.cmdDelMark->hide();
    addMarks(MainDataModule->qryMarkSammlungItem);
    cxGrid1->setColumnWidth(0, 380);
    cxGrid1->setColumnWidth(1, 110);
    // Only the name and the capture date can be edited directly in the list.
    cxGrid1->setEditableFields({QStringLiteral("CAPTION"), QStringLiteral("SDATE")});
    // A name or date typed in the list shows in the editors at once.
    cxGrid1->dataModel()->edited = [this](const QString &) { editors_.binding().refresh(); };

    buildGeneralPage(frame.addPage(QStringLiteral("Allgemein"), QStringLiteral("tsAllgemein")));
    buildDetailsPage(frame.addPage(QStringLiteral("Details"), QStringLiteral("tsDetails")));
    buildLocalityPage(frame.addPage(QStringLiteral("Fundort"), QStringLiteral("tsFundort")));
    buildMineralPage(frame.addPage(QStringLiteral("Stufarium"), QStringLiteral("tsMineral")));
    buildOriginPage(frame.addPage(QStringLiteral("Herkunft"), QStringLiteral("tsHerkunft")));
    // Pictures are linked through T_SAMMLUNG_PIC_LINK by SAMMLUNG_ITEM_KEY. itemStored is handed
    // over as the page's check that the item is in a state pictures can be linked to.
    picturesPage = std::make_unique<PicturesPage>(
        frame.addPage(QStringLiteral("Bilder"), QStringLiteral("tsBilder")), qryBild,
        PictureLinkSetup{QStringLiteral("T_SAMMLUNG_PIC_LINK"), QStringLiteral("SAMMLUNG_ITEM_KEY"),
                         QStringLiteral("Sammlungsstück"), kPictureCategory,
                         QStringLiteral("Diesem Sammlungsstück sind keine Bilder zugewiesen."),
                         QStringLiteral("Kein Sammlungsstück ausgewählt."), true, 0, [this] { return currentKey(); },
                         [this] { return itemStored(); }});
    // The empty page goes into the page stack and frame.pages without a tab, because it is not
    // added through addPage.
    buildEmptyPage();

    finishSetup();
}

TfrmSammlungItem::~TfrmSammlungItem()
{
    hide();
}

QLineEdit *TfrmSammlungItem::shownField(QWidget *parent, fb::DataSet &rows, const QString &column)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QStringLiteral("lbl") + column);
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::ClickFocus);
    // Fields are grouped by the dataset they show. showLink fills every field registered for its
    // dataset, so a shown field must be created here to stay up to date.
    shownFields_[&rows].append({field, column});
    return field;
}

void TfrmSammlungItem::buildGeneralPage(QWidget *page)
{
    QGridLayout *grid = parts::pageGrid(page);
    grid->addWidget(new QLabel(QStringLiteral("Name:"), page), 0, 0);
    grid->addWidget(editors_.add(new QLineEdit(page), QStringLiteral("CAPTION"), QStringLiteral("Name:")), 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Erfasst am:"), page), 1, 0);
    auto *date = editors_.add(new QLineEdit(page), QStringLiteral("SDATE"), QStringLiteral("Erfasst am:"));
    static_cast<QLineEdit *>(date)->setPlaceholderText(QStringLiteral("TT.MM.JJJJ"));
    date->setMaximumWidth(120);
    grid->addWidget(date, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Beschreibung:"), page), 2, 0, Qt::AlignTop);
    auto *text = new QPlainTextEdit(page);
    text->setTabChangesFocus(true);
    grid->addWidget(editors_.add(text, QStringLiteral("DESCR"), QStringLiteral("Beschreibung:")), 2, 1, 1, 2);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(2, 1);
}

void TfrmSammlungItem::buildDetailsPage(QWidget *page)
{
    QGridLayout *grid = parts::pageGrid(page);
    const std::pair<const char *, const char *> fields[] = {
        {"Breite (cm):", "BREITE"}, {"Länge (cm):", "LAENGE"}, {"Höhe (cm):", "HOEHE"}, {"Gewicht (g):", "GEWICHT"}};
    int r = 0;
    for (const auto &[label, column] : fields) {
        grid->addWidget(new QLabel(QString::fromUtf8(label), page), r, 0);
        auto *editor = editors_.add(new QLineEdit(page), QString::fromLatin1(column), QString::fromUtf8(label));
        static_cast<QLineEdit *>(editor)->setAlignment(Qt::AlignRight);
        editor->setMaximumWidth(120);
        grid->addWidget(editor, r++, 1);
    }
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(r, 1);
}

QGridLayout *TfrmSammlungItem::linkPage(QWidget *page, QStackedWidget *&pages, const QString &notice, QPushButton *assign,
                                        std::initializer_list<QPushButton *> linkedButtons, const QString &remarksLabel,
                                        const QString &remarksColumn)
{
    // Builds the stacked panel shared by the three link pages. The linked panel holds the returned
    // field grid and the linked buttons, and the unlinked panel holds the notice and the assign
    // button. The remarks editor below the stack stays visible in both states. pages is an out
    // parameter that callers read back through widget(kLinked).
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(10, 8, 10, 8);
    pages = new QStackedWidget(page);
    auto *linked = new QWidget(pages);
    linked->setObjectName(page->objectName() + QStringLiteral("Linked"));
    linked->setAutoFillBackground(true);
    auto *linkedLayout = new QVBoxLayout(linked);
    linkedLayout->setContentsMargins(0, 0, 0, 0);
    auto *fields = new QGridLayout;
    fields->setVerticalSpacing(4);
    linkedLayout->addLayout(fields);
    linkedLayout->addLayout(parts::rightButtonRow(linkedButtons));
    linkedLayout->addStretch(1);

    auto *unlinked = new QWidget(pages);
    unlinked->setObjectName(page->objectName() + QStringLiteral("None"));
    unlinked->setAutoFillBackground(true);
    auto *unlinkedLayout = new QVBoxLayout(unlinked);
    unlinkedLayout->setContentsMargins(0, 0, 0, 0);
    auto *text = new QLabel(notice, unlinked);
    // The notice label takes the page name without its first two letters, so a page named
    // tsFundort gives lblNoFundort.
    text->setObjectName(QStringLiteral("lblNo") + page->objectName().mid(2));
    unlinkedLayout->addWidget(text);
    unlinkedLayout->addLayout(parts::rightButtonRow({assign}));
    unlinkedLayout->addStretch(1);
    pages->addWidget(linked);
    pages->addWidget(unlinked);
    outer->addWidget(pages, 1);

    outer->addWidget(new QLabel(remarksLabel, page));
    outer->addWidget(editors_.add(remarksEditor(page), remarksColumn, remarksLabel));
    return fields;
}

void TfrmSammlungItem::buildLocalityPage(QWidget *page)
{
    cmdAddFO = parts::button(QStringLiteral("Fundort zuweisen"), QStringLiteral("cmdAddFO"), page);
    cmdDelFO = parts::button(QStringLiteral("Fundortverweis entfernen"), QStringLiteral("cmdDelFO"), page);
    cmdGotoFO = parts::button(QStringLiteral("zu Fundort wechseln"), QStringLiteral("cmdGotoFO"), page);
    // DESCR_FO is a column of the item, so the locality remarks stay editable whether or not a
    // locality is linked.
    QGridLayout *fields = linkPage(page, pcFundort, QStringLiteral("Diesem Sammlungsstück wurde kein Fundort zugewiesen."), cmdAddFO,
                                   {cmdDelFO, cmdGotoFO}, QStringLiteral("Bemerkungen zum Fundort:"), QStringLiteral("DESCR_FO"));
    pcFundort->setObjectName(QStringLiteral("pcFundort"));
    QWidget *linked = pcFundort->widget(kLinked);
    fields->addWidget(new QLabel(QStringLiteral("Fundort:"), linked), 0, 0);
    fields->addWidget(shownField(linked, tFundort, QStringLiteral("FO_FUNDORT")), 0, 1, 1, 3);
    fields->addWidget(new QLabel(QStringLiteral("Kanton:"), linked), 1, 0);
    // The canton is a label with a flag rather than a shown field, because RefreshItem sets both
    // from the trimmed FO_KANTON value.
    lblKantonFlag = new QLabel(linked);
    lblKantonFlag->setObjectName(QStringLiteral("lblKantonFlag"));
    lblKantonFlag->setFixedSize(20, 20);
    lblKanton = new QLabel(linked);
    lblKanton->setObjectName(QStringLiteral("lblKanton"));
    auto *canton = new QHBoxLayout;
    canton->addWidget(lblKantonFlag);
    canton->addWidget(lblKanton, 1);
    fields->addLayout(canton, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("Region:"), linked), 2, 0);
    fields->addWidget(shownField(linked, tFundort, QStringLiteral("FO_REGION")), 2, 1, 1, 3);
    fields->setColumnStretch(3, 1);
    parts::onClick(cmdAddFO, [this] { cmdAddFOClick(); });
    parts::onClick(cmdDelFO, [this] { cmdDelFOClick(); });
    parts::onClick(cmdGotoFO, [this] { cmdGotoFOClick(); });
}

void TfrmSammlungItem::buildMineralPage(QWidget *page)
{
    cmdAddMin = parts::button(QStringLiteral("Mineral zuweisen"), QStringLiteral("cmdAddMin"), page);
    cmdDelMin = parts::button(QStringLiteral("Stufariumverweis entfernen"), QStringLiteral("cmdDelMin"), page);
    cmdGotoMin = parts::button(QStringLiteral("zu Mineral wechseln"), QStringLiteral("cmdGotoMin"), page);
    QGridLayout *fields = linkPage(page, pcMineral, QStringLiteral("Diesem Sammlungsstück wurde kein Mineral zugewiesen."), cmdAddMin,
                                   {cmdDelMin, cmdGotoMin}, QStringLiteral("Bemerkungen zum Mineral:"), QStringLiteral("DESCR_MIN"));
    pcMineral->setObjectName(QStringLiteral("pcMineral"));
    QWidget *linked = pcMineral->widget(kLinked);
    const std::pair<const char *, const char *> rows[] = {{"Stufariumname:", "HMINNAME"}, {"engl.:", "MINERAL_ENGL"},
                                                          {"IMA-Status:", "IMA_STATUS"},  {"Farbe:", "FARBE"},
                                                          {"Formel:", "FORMEL"}};
    int r = 0;
    for (const auto &[label, column] : rows) {
        fields->addWidget(new QLabel(QString::fromUtf8(label), linked), r, 0);
        fields->addWidget(shownField(linked, tStufarium, QString::fromLatin1(column)), r++, 1);
    }
    fields->setColumnStretch(1, 1);
    parts::onClick(cmdAddMin, [this] { cmdAddMinClick(); });
    parts::onClick(cmdDelMin, [this] { cmdDelMinClick(); });
    parts::onClick(cmdGotoMin, [this] { cmdGotoMinClick(); });
}

void TfrmSammlungItem::buildOriginPage(QWidget *page)
{
    cmdAddAdr = parts::button(QStringLiteral("Herkunftsadresse zuweisen"), QStringLiteral("cmdAddAdr"), page);
    cmdDelAdr = parts::button(QStringLiteral("Adressverweis entfernen"), QStringLiteral("cmdDelAdr"), page);
    cmdGotoAdr = parts::button(QStringLiteral("zu Adresse wechseln"), QStringLiteral("cmdGotoAdr"), page);
    QGridLayout *fields = linkPage(page, pcAdresse, QStringLiteral("Diesem Sammlungsstück wurde keine Herkunft zugewiesen"), cmdAddAdr,
                                   {cmdDelAdr, cmdGotoAdr}, QStringLiteral("Bemerkungen zum Herkunkft:"),
                                   QStringLiteral("DESCR_HERKUNFT"));
    pcAdresse->setObjectName(QStringLiteral("pcAdresse"));
    QWidget *linked = pcAdresse->widget(kLinked);
    fields->addWidget(new QLabel(QStringLiteral("Nachname:"), linked), 0, 0);
    fields->addWidget(shownField(linked, tAdresse, QStringLiteral("NACHNAME")), 0, 1, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("Vorname:"), linked), 1, 0);
    fields->addWidget(shownField(linked, tAdresse, QStringLiteral("VORNAME")), 1, 1, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("Strasse:"), linked), 2, 0);
    fields->addWidget(shownField(linked, tAdresse, QStringLiteral("STRASSE")), 2, 1, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("PLZ / Ort:"), linked), 3, 0);
    QLineEdit *postcode = shownField(linked, tAdresse, QStringLiteral("PLZ"));
    postcode->setMaximumWidth(70);
    fields->addWidget(postcode, 3, 1);
    fields->addWidget(shownField(linked, tAdresse, QStringLiteral("ORT")), 3, 2);
    fields->setColumnStretch(2, 1);
    parts::onClick(cmdAddAdr, [this] { cmdAddAdrClick(); });
    parts::onClick(cmdDelAdr, [this] { cmdDelAdrClick(); });
    parts::onClick(cmdGotoAdr, [this] { cmdGotoAdrClick(); });

    // The purchase below the remarks.
    auto *purchase = new QGridLayout;
    purchase->addWidget(new QLabel(QStringLiteral("Datum:"), page), 0, 0);
    auto *date = editors_.add(new QLineEdit(page), QStringLiteral("EKDATE"), QStringLiteral("Datum:"));
    static_cast<QLineEdit *>(date)->setPlaceholderText(QStringLiteral("TT.MM.JJJJ"));
    date->setMaximumWidth(120);
    purchase->addWidget(date, 0, 1);
    purchase->addWidget(new QLabel(QStringLiteral("EK Preis (CHF):"), page), 0, 2);
    txtPreis = static_cast<QLineEdit *>(editors_.add(new QLineEdit(page), QStringLiteral("EKPREIS"), QStringLiteral("EK Preis (CHF):")));
    txtPreis->setObjectName(QStringLiteral("txtPreis"));
    txtPreis->setAlignment(Qt::AlignRight);
    txtPreis->setMaximumWidth(120);
    purchase->addWidget(txtPreis, 0, 3);
    calculator = new PriceCalculator(page);
    calculator->setObjectName(QStringLiteral("cmdCalculator"));
    // Starts from the price text exactly as shown; open accepts a comma decimal.
    calculator->startValue = [this] { return txtPreis->text(); };
    // Writes the result into the item's EKPREIS and refreshes the editors, so the price field
    // shows it. Without an item nothing happens.
    calculator->taken = [this](double price) {
        if (!hasItem())
            return;
        dataSet().setValue(QStringLiteral("EKPREIS"), price);
        editors_.binding().refresh();
    };
    purchase->addWidget(calculator, 0, 4);
    purchase->setColumnStretch(5, 1);
    // The page layout is the QVBoxLayout that linkPage created, so the purchase row lands below
    // the remarks.
    static_cast<QVBoxLayout *>(page->layout())->addLayout(purchase);
}

void TfrmSammlungItem::buildEmptyPage()
{
    // Shown in place of the tabs when there is no current item, with a help icon and a notice.
    tsEmpty = new QWidget(frame.cxPageControl1);
    tsEmpty->setObjectName(QStringLiteral("tsEmpty"));
    tsEmpty->setAutoFillBackground(true);
    auto *layout = new QHBoxLayout(tsEmpty);
    layout->setContentsMargins(12, 12, 12, 12);
    imgEmptyHelp = parts::helpIcon(tsEmpty, topics::Sammlung);
    imgEmptyHelp->setObjectName(QStringLiteral("imgEmptyHelp"));
    auto *text = new QLabel(QStringLiteral("Keine Sammlungsstücke vorhanden. "), tsEmpty);
    text->setObjectName(QStringLiteral("lblEmpty"));
    layout->addWidget(imgEmptyHelp, 0, Qt::AlignTop);
    layout->addWidget(text, 1, Qt::AlignTop);
    frame.cxPageControl1->addWidget(tsEmpty);
    frame.pages.append(tsEmpty);
}

void TfrmSammlungItem::ShowWithSelect(const Selection &selection)
{
    // The collection key and title are taken only outside editing and only when the selection has
    // parameters, so an item in progress keeps its collection. The first parameter is the one
    // itemsOf sets, SammlungKey.
    if (!IsEditing() && !selection.params.isEmpty()) {
        collectionKey_ = selection.params.first().second;
        frame.lblTitle->setText(collectiondata::caption(dataSet().connection(), collectionKey_) + QStringLiteral(" verwalten"));
    }
    FramedMaintenanceWindow::ShowWithSelect(selection);
    // Text limits are applied after the base has opened the selection. RefreshItem then redraws
    // the links for the current item.
    editors_.limitTextLengths();
    RefreshItem();
}

bool TfrmSammlungItem::hasItem() const
{
    // An empty selection leaves currentKey null, so this is false.
    return !currentKey().isNull();
}

QVariant TfrmSammlungItem::linkOf(const QString &column) const
{
    // Without an item the link reads as null, which showLink treats the same as kNoLink.
    return hasItem() ? dataSet().value(column) : QVariant();
}

void TfrmSammlungItem::reopenDetails(const QVariant &)
{
    RefreshItem();
}

void TfrmSammlungItem::RefreshItem()
{
    const bool items = hasItem();
    // Read before the tabs change, to know whether the stack must leave the empty page.
    const bool emptyShowing = frame.cxPageControl1->currentWidget() == tsEmpty;
    // All tabs hide together when there is no item.
    for (int tab = 0; tab < frame.tabSet->count(); ++tab)
        frame.tabSet->setTabVisible(tab, items);
    if (!items) {
        frame.cxPageControl1->setCurrentWidget(tsEmpty);
    } else if (emptyShowing) {
        frame.tabSet->setCurrentIndex(Allgemein);
        frame.showPage(Allgemein);
    }
    // Outside editing, the delete button is offered only when there is an item.
    if (!IsEditing())
        cmdDelete->setVisible(items);

    showLink(pcFundort, kFoKey, tFundort, &CollectionItemDetails::openLocality);
    // FO_KANTON is read only when the locality dataset is open and has a current row. It is
    // trimmed, and an empty canton clears both the text and the flag.
    const QString canton = tFundort.isOpen() && tFundort.currentRow() >= 0 ? tFundort.value(QStringLiteral("FO_KANTON")).toString().trimmed() : QString();
    lblKanton->setText(canton);
    lblKantonFlag->setPixmap(canton.isEmpty() ? QPixmap() : catalogueart::cantonIcon(canton).pixmap(18, 18));
    showLink(pcMineral, kMinKey, tStufarium, &CollectionItemDetails::openMineral);
    showLink(pcAdresse, kOrigin, tAdresse, &CollectionItemDetails::openAddress);
    // A null key when there is no item finds no pictures.
    details_.openPictures(items ? currentKey() : QVariant());
    picturesPage->showDescription();
}

void TfrmSammlungItem::showLink(QStackedWidget *pages, const QString &linkColumn, fb::DataSet &rows,
                                void (CollectionItemDetails::*open)(const QVariant &))
{
    // For example, FO_KEY = 12 reopens the locality with 12 and shows the linked panel. FO_KEY =
    // -1 or null reopens it with a null parameter and shows the notice.
    const QVariant key = linkOf(linkColumn);
    const bool linked = !key.isNull() && key.toLongLong() != collectiondata::kNoLink;
    (details_.*open)(linked ? key : QVariant());
    pages->setCurrentIndex(linked ? kLinked : kNotLinked);
    // A link to a row that no longer exists shows empty fields.
    const bool found = rows.currentRow() >= 0;
    for (const ShownField &field : shownFields_.value(&rows))
        field.editor->setText(found ? ui::editorText(rows.value(field.column)) : QString());
}

void TfrmSammlungItem::setLink(const QString &column, const QVariant &key)
{
    // Writes into the current item row; RefreshItem then shows the changed link straight away.
    dataSet().setValue(column, key);
    RefreshItem();
}

void TfrmSammlungItem::removeLink(const QString &column, const QString &question)
{
    // The link is set to kNoLink (-1) rather than null, the same value newRowAdded gives a new
    // item.
    if (!hasItem() || !ui::confirm(question))
        return;
    setLink(column, collectiondata::kNoLink);
}

void TfrmSammlungItem::cmdAddFOClick()
{
    if (!hasItem())
        return;
    // A null result from the picker leaves the link unchanged.
    const QVariant key = dialogs::pick(FormId::FOSelect);
    if (!key.isNull())
        setLink(kFoKey, key);
}

void TfrmSammlungItem::cmdDelFOClick()
{
    removeLink(kFoKey, QStringLiteral("Wollen Sie dem Verweis wirklich entfernen?"));
}

void TfrmSammlungItem::cmdGotoFOClick()
{
    // Without its row the jump would have no key to show.
    if (tFundort.currentRow() < 0) {
        ui::showMessage(QStringLiteral("Der verknüpfte Fundort ist nicht mehr vorhanden."));
        return;
    }
    // The wait cursor holds until navigation returns, because it is released when wait leaves
    // scope.
    ui::WaitCursor wait;
    // The key is read from the locality row itself, not from the item's link column.
    navigator::open(FormId::Fundorte, LocalityData::withKey(tFundort.value(kFoKey).toLongLong()));
}

void TfrmSammlungItem::cmdAddMinClick()
{
    if (!hasItem())
        return;
    const QVariant key = dialogs::pick(FormId::MineralSelect);
    if (!key.isNull())
        setLink(kMinKey, key);
}

void TfrmSammlungItem::cmdDelMinClick()
{
    removeLink(kMinKey, QStringLiteral("Wollen Sie den Verweis auf dieses Mineral wirklich entfernen?"));
}

void TfrmSammlungItem::cmdGotoMinClick()
{
    // Same guard as for the locality: without the mineral row there is no key to open.
    if (tStufarium.currentRow() < 0) {
        ui::showMessage(QStringLiteral("Das verknüpfte Mineral ist nicht mehr vorhanden."));
        return;
    }
    ui::WaitCursor wait;
    navigator::open(FormId::Stufarium, MineralData::withKey(tStufarium.value(kMinKey).toLongLong()));
}

void TfrmSammlungItem::cmdAddAdrClick()
{
    if (!hasItem())
        return;
    // A null result from the picker leaves the origin unchanged.
    const QVariant key = dialogs::pick(FormId::AdressenSelect);
    if (!key.isNull())
        setLink(kOrigin, key);
}

void TfrmSammlungItem::cmdDelAdrClick()
{
    removeLink(kOrigin, QStringLiteral("Wollen Sie den Verweis auf diese Adresse wirklich entfernen?"));
}

void TfrmSammlungItem::cmdGotoAdrClick()
{
    if (tAdresse.currentRow() < 0) {
        ui::showMessage(QStringLiteral("Die verknüpfte Adresse ist nicht mehr vorhanden."));
        return;
    }
    ui::WaitCursor wait;
    // The origin address is opened by its ADRESSNUMMER from the address row.
    navigator::open(FormId::Adressverwaltung, AddressData::withKey(tAdresse.value(QStringLiteral("ADRESSNUMMER")).toLongLong()));
}

bool TfrmSammlungItem::itemStored()
{
    // Without an item there is nothing to link pictures to.
    if (!hasItem())
        return false;
    // A link committed under the key of an unsaved item would pass to the next new item.
    if (dataSet().state() == fb::DataSet::State::Insert) {
        ui::showMessage(QStringLiteral("Speichern Sie das Sammlungsstück zuerst."));
        return false;
    }
    return true;
}

void TfrmSammlungItem::newRowAdded()
{
    // The new item belongs to the collection that ShowWithSelect recorded; a window opened without
    // parameters leaves that key null.
    dataSet().setValue(QStringLiteral("SAMMLUNGKEY"), collectionKey_);
    // Link columns start as kNoLink, so each link page shows its notice and not an empty linked
    // panel.
    for (const char *column : {"FO_KEY", "MINKEY", "ADRESSNUMMER", "EKADNR"})
        dataSet().setValue(QString::fromLatin1(column), collectiondata::kNoLink);
    RefreshItem();
}

void TfrmSammlungItem::editCancelled()
{
    ui::WaitCursor wait;
    // Cancelling restores the stored link columns, so the linked rows are reopened.
    RefreshItem();
}

void TfrmSammlungItem::browseModeEntered()
{
    cmdDelete->setVisible(hasItem());
}

void TfrmSammlungItem::deleteCurrent()
{
    // The item, its picture links and its mark go in one commit. RefreshItem then redraws for the
    // new current row or shows the empty page.
    collectiondata::deleteItem(dataSet());
    RefreshItem();
}

void TfrmSammlungItem::closeEvent(QCloseEvent *event)
{
    FramedMaintenanceWindow::closeEvent(event);
    // The collections main window comes to the front only when the base accepted the close; a
    // refused close leaves this window as it is.
    if (event->isAccepted())
        parts::showInFront(form(FormId::MainSammlung));
}

QList<QPushButton *> TfrmSammlungItem::skinnedButtons() const
{
    // Includes the report buttons of frame.reports. frame.btnEnd is coloured separately in
    // ApplySkin.
    return {cmdDelete, cmdNew, cmdCancel, cmdSave, cmdAddFO, cmdDelFO, cmdGotoFO, cmdAddMin, cmdDelMin, cmdGotoMin, cmdAddAdr, cmdDelAdr,
            cmdGotoAdr, picturesPage->add, picturesPage->remove, picturesPage->changeDescription, frame.reports->pdfButton(),
            frame.reports->showButton()};
}

void TfrmSammlungItem::ApplySkin()
{
    // The stacked panels fill their own background, so each panel gets the skin's background
    // colour after the base has applied the skin.
    FramedMaintenanceWindow::ApplySkin();
    Engine->ApplyCloseButtonColors(frame.btnEnd);
    for (QStackedWidget *pages : {pcFundort, pcMineral, pcAdresse})
        for (int i = 0; i < pages->count(); ++i)
            parts::setPanelColor(pages->widget(i), Engine->BackgroundColor);
}
