/*
 * The address book window: a searchable list of addresses on the left and, on the right, an
 * "Allgemein" page with the editors of the current address and a page of its group memberships.
 * The list is the selection the opener passed in, narrowed by an optional search that the filter
 * bar can switch off or clear. showList builds it through AddressData::listed and then reads the
 * groups of the row it reaches. An inactive address is shown read-only. Changing it does not enter
 * edit mode but reactivates it, through editStarting and fieldChanged, which share the flags
 * editGuard_, reactivating_ and loading_.
 */
#include "addresses/Adressverwaltung.h"

#include "core/Engine.h"
#include "core/MainData.h"
#include "parts/DataGrid.h"
#include "parts/MarkList.h"
#include "parts/ReportPicker.h"
#include "parts/WindowParts.h"
#include "platform/ui/GuiApplication.h"
#include "platform/ui/MessageBoxes.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/WaitCursor.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Position of NATPERS among the list's columns: 0 Ad. Nr., 1 Nachname, 2 Vorname, 3 Ort, 4 JP.
constexpr int kJpColumn = 4;

MaintenanceSetup addressSetup()
{
    MaintenanceSetup setup;
    setup.id = FormId::Adressverwaltung;
    setup.objectName = QStringLiteral("frmAdressverwaltung");
    setup.windowTitle = QStringLiteral("Adressverwaltung");
    setup.dataSet = &MainDataModule->tAdressen;
    setup.columns = {{QStringLiteral("ADRESSNUMMER"), QStringLiteral("Ad. Nr.")},
                     {QStringLiteral("NACHNAME"), QStringLiteral("Nachname")},
                     {QStringLiteral("VORNAME"), QStringLiteral("Vorname")},
                     {QStringLiteral("ORT"), QStringLiteral("Ort")},
                     {QStringLiteral("NATPERS"), QStringLiteral("JP")},
                     {QString(), QStringLiteral("M")}};
    setup.rules = AddressData::rules();
    setup.keyWhenSaved = true;
    setup.newCaption = QStringLiteral("neue Adresse");
    setup.deleteCaption = QStringLiteral("Adresse löschen");
    setup.deleteQuestion = QStringLiteral("Soll die ausgewählte Adresse wirklich gelöscht werden?");
    setup.nothingToDelete = QStringLiteral("Keine Adressen vorhanden.");
    setup.settingsGroup = QStringLiteral("Adressverwaltung");
    setup.helpTopic = topics::Adressen;
    setup.remembersPlacement = true;
    return setup;
}

// The column "JP": a ticked box for a legal person (1), an empty one otherwise.
class FlagDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The cell is drawn as usual but without its text, so the stored "0" or "1" does not show
        // under the box.
        QStyleOptionViewItem cell(option);
        initStyleOption(&cell, index);
        cell.text.clear();
        QStyle *style = cell.widget ? cell.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
        QStyleOptionButton box;
        // Any value other than the text "1", null included, draws an empty box.
        box.state = QStyle::State_Enabled | (index.data().toString() == QStringLiteral("1") ? QStyle::State_On : QStyle::State_Off);
        const QSize size = style->subElementRect(QStyle::SE_CheckBoxIndicator, &box, cell.widget).size();
        box.rect = QRect(option.rect.center() - QPoint(size.width() / 2, size.height() / 2), size);
        style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, cell.widget);
    }
};

QString quotedText(const QString &text)
{
    // German opening and closing quotes, as in „Müller“.
    return QStringLiteral("„") + text + QStringLiteral("“");
}

} // namespace

TfrmAdressverwaltung::TfrmAdressverwaltung(QWidget *parent)
    : FramedMaintenanceWindow(addressSetup(), QStringLiteral("Adressverwaltung"), MainDataModule->qryRep_Adressen, 23, parent),
      tAdresstypLink(data_.tAdresstypLink), qryMark(data_.qryMark), data_(MainDataModule->MinDB),
      opened_(AddressData::all()), groupChoices_(new QStandardItemModel(0, 2, this))
{
    setMinimumSize(760, 600);
    resize(980, 720);
    // The mark list shows qryMark, which PrepareAddressBook opens for the current user.
    addMarks(data_.qryMark);
    frame.cmdDelMark->hide();  // address marks are removed one by one
    cxGrid1->setItemDelegateForColumn(kJpColumn, new FlagDelegate(cxGrid1));
    // Widths for the first five columns; the sixth keeps the grid's default.
    const int widths[] = {60, 220, 160, 160, 40};
    for (int column = 0; column < 5; ++column)
        cxGrid1->setColumnWidth(column, widths[column]);
    // The list comes from the database by Nachname descending; the header says so.
    cxGrid1->horizontalHeader()->blockSignals(true);
    // Signals are blocked so that setting the indicator is not taken as a request to sort, and the
    // rows keep the order the SQL gives.
    cxGrid1->horizontalHeader()->setSortIndicator(1, Qt::DescendingOrder);
    cxGrid1->horizontalHeader()->blockSignals(false);

    auto *list = new QWidget;
    list->setObjectName(QStringLiteral("pnlList"));
    buildSearchBar(list);
    // The list panel goes before the detail pages in the splitter, starting at 300 pixels against
    // 380.
    frame.splitter->insertWidget(0, list);
    frame.splitter->setSizes({300, 380});

    buildGeneralPage(frame.addPage(QStringLiteral("Allgemein"), QStringLiteral("tsAllgemein")));
    buildGroupsPage(frame.addPage(QStringLiteral("Adressgruppen"), QStringLiteral("tsAdressgruppen")));

    connect(&dataSet(), &fb::DataSet::aboutToEdit, this, [this] { editStarting(); });
    connect(&dataSet(), &fb::DataSet::fieldChanged, this, [this](const QString &field) {
        // NP and JP share NATPERS, so after a change both boxes are written again from the stored
        // value and at most one stays ticked.
        if (field == QStringLiteral("NATPERS"))
            editors_.binding().refresh();
        // Every field change is passed on, so that a pending reactivation can run.
        fieldChanged();
    });
    finishSetup();
}

TfrmAdressverwaltung::~TfrmAdressverwaltung()
{
    // Hidden while its lists still exist.
    hide();
}

void TfrmAdressverwaltung::buildSearchBar(QWidget *list)
{
    auto *layout = new QVBoxLayout(list);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto *bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("suchen nach:"), list));
    comSuchenNach = new QComboBox(list);
    comSuchenNach->setObjectName(QStringLiteral("comSuchenNach"));
    // The choices follow fields() order, so a combo index equals the AddressField value;
    // PrepareAddressBook and searchIn rely on this.
    for (AddressField field : AddressData::fields())
        comSuchenNach->addItem(AddressData::caption(field));
    bar->addWidget(comSuchenNach);
    bar->addSpacing(12);
    bar->addWidget(new QLabel(QStringLiteral("Suche:"), list));
    txtSuche = new QLineEdit(list);
    txtSuche->setObjectName(QStringLiteral("txtSuche"));
    bar->addWidget(txtSuche, 1);
    cmdSuchen = parts::button(QStringLiteral("Suchen"), QStringLiteral("cmdSuchen"), list);
    cmdSuchen->setToolTip(QStringLiteral("Suche starten"));
    bar->addWidget(cmdSuchen);
    layout->addLayout(bar);

    pnlFilter = new QFrame(list);
    pnlFilter->setObjectName(QStringLiteral("pnlFilter"));
    pnlFilter->setFrameShape(QFrame::StyledPanel);
    auto *filter = new QHBoxLayout(pnlFilter);
    filter->setContentsMargins(6, 2, 6, 2);
    chkFilter = new QCheckBox(QStringLiteral("Filter:"), pnlFilter);
    chkFilter->setObjectName(QStringLiteral("chkFilter"));
    chkFilter->setToolTip(QStringLiteral("Filter ein- oder ausschalten"));
    lblFilter = new QLabel(pnlFilter);
    lblFilter->setObjectName(QStringLiteral("lblFilter"));
    cmdFilterClear = parts::button(QStringLiteral("Filter löschen"), QStringLiteral("cmdFilterClear"), pnlFilter);
    filter->addWidget(chkFilter);
    filter->addWidget(lblFilter, 1);
    filter->addWidget(cmdFilterClear);
    // Hidden until there is a search; showFilter shows it.
    pnlFilter->hide();
    layout->addWidget(pnlFilter);
    layout->addWidget(cxGrid1, 1);

    parts::onClick(cmdSuchen, [this] { cmdSuchenClick(); });
    // Return in the search text starts the same search as the button.
    connect(txtSuche, &QLineEdit::returnPressed, this, [this] { ui::guarded([this] { cmdSuchenClick(); }); });
    parts::onClick(chkFilter, [this] { chkFilterClick(chkFilter->isChecked()); });
    parts::onClick(cmdFilterClear, [this] { cmdFilterClearClick(); });
    // An index of -1, meaning nothing is chosen, falls back to Nachname.
    connect(comSuchenNach, &QComboBox::currentIndexChanged, this,
            [this](int index) { searchIn(AddressData::fields().value(index, AddressField::Nachname)); });
}

void TfrmAdressverwaltung::buildGeneralPage(QWidget *page)
{
    QGridLayout *grid = parts::pageGrid(page);
    // Adds the label and the editor, binds the editor to its column, and collects it for
    // showActiveState.
    const auto row = [&](int r, int c, const QString &label, QWidget *editor, const QString &column) {
        grid->addWidget(new QLabel(label, page), r, c);
        grid->addWidget(editors_.add(editor, column, label), r, c + 1);
        generalEditors_.append(editor);
        return editor;
    };
    // A read-only field that only displays its column and is not collected for showActiveState.
    const auto shown = [&](int r, int c, const QString &label, const QString &column, const QString &name) {
        auto *display = new QLineEdit(page);
        display->setObjectName(name);
        display->setReadOnly(true);
        display->setFocusPolicy(Qt::ClickFocus);
        grid->addWidget(new QLabel(label, page), r, c);
        grid->addWidget(display, r, c + 1);
        editors_.addCustom(display, column, [display](const QVariant &value) { display->setText(ui::editorText(value)); });
    };

    shown(0, 0, QStringLiteral("Adressnummer:"), QStringLiteral("ADRESSNUMMER"), QStringLiteral("txtADRESSNUMMER"));
    comAnrede = new QComboBox(page);
    comAnrede->setEditable(true);
    comAnrede->addItems({QString(), QStringLiteral("Herr"), QStringLiteral("Frau")});
    row(1, 0, QStringLiteral("Anrede:"), comAnrede, QStringLiteral("ANREDE"));
    row(2, 0, QStringLiteral("Nachname:"), new QLineEdit(page), QStringLiteral("NACHNAME"));
    row(3, 0, QStringLiteral("Vorname:"), new QLineEdit(page), QStringLiteral("VORNAME"));
    row(4, 0, QStringLiteral("Adresszusatz:"), new QLineEdit(page), QStringLiteral("ADRESSZUSATZ"));
    row(5, 0, QStringLiteral("Strasse:"), new QLineEdit(page), QStringLiteral("STRASSE"));
    grid->addWidget(new QLabel(QStringLiteral("PLZ / Ort:"), page), 6, 0);
    // PLZ and Ort share one row and one label, with PLZ kept narrow.
    auto *plz = editors_.add(new QLineEdit(page), QStringLiteral("PLZ"), QStringLiteral("PLZ / Ort:"));
    plz->setMaximumWidth(70);
    auto *ort = editors_.add(new QLineEdit(page), QStringLiteral("ORT"), QStringLiteral("PLZ / Ort:"));
    auto *place = new QHBoxLayout;
    place->addWidget(plz);
    place->addWidget(ort, 1);
    grid->addLayout(place, 6, 1);
    generalEditors_ += {plz, ort};
    row(7, 0, QStringLiteral("Land:"), new QLineEdit(page), QStringLiteral("LAND"));

    row(0, 2, QStringLiteral("Telefon P:"), new QLineEdit(page), QStringLiteral("TEL_P"));
    row(1, 2, QStringLiteral("Telefon G:"), new QLineEdit(page), QStringLiteral("TEL_G"));
    row(2, 2, QStringLiteral("Telefon N:"), new QLineEdit(page), QStringLiteral("TEL_N"));
    row(3, 2, QStringLiteral("Fax:"), new QLineEdit(page), QStringLiteral("FAX"));
    row(4, 2, QStringLiteral("E-Mail:"), new QLineEdit(page), QStringLiteral("EMAIL"));
    row(5, 2, QStringLiteral("Beruf:"), new QLineEdit(page), QStringLiteral("BERUF"));
    grid->addWidget(new QLabel(QStringLiteral("Geburtsdatum:"), page), 6, 2);
    // Bound like the other editors but not collected in generalEditors_, so showActiveState
    // handles it apart.
    txtGeburtsdatum = static_cast<QLineEdit *>(editors_.add(new QLineEdit(page), QStringLiteral("GEBURTSDATUM"),
                                                            QStringLiteral("Geburtsdatum:")));
    txtGeburtsdatum->setPlaceholderText(QStringLiteral("TT.MM.JJJJ"));
    txtGeburtsdatum->setMaximumWidth(110);
    grid->addWidget(txtGeburtsdatum, 6, 3, Qt::AlignLeft);
    shown(7, 2, QStringLiteral("Erfasst am:"), QStringLiteral("EROEFFNET_AM"), QStringLiteral("txtEROEFFNET_AM"));

    grid->addWidget(new QLabel(QStringLiteral("Bemerkung:"), page), 8, 0, Qt::AlignTop);
    memBemerkungen = new QPlainTextEdit(page);
    memBemerkungen->setTabChangesFocus(false);  // remarks may hold tab characters
    grid->addWidget(editors_.add(memBemerkungen, QStringLiteral("BEMERKUNGEN"), QStringLiteral("Bemerkung:")), 8, 1, 1, 3);
    generalEditors_.append(memBemerkungen);

    // Two boxes on one column: "NP" a natural person (0), "JP" a legal person (1).
    chkNP = new QCheckBox(QStringLiteral("NP"), page);
    chkNP->setObjectName(QStringLiteral("chkNP"));
    chkJP = new QCheckBox(QStringLiteral("JP"), page);
    chkJP->setObjectName(QStringLiteral("chkJP"));
    for (auto [box, value] : {std::pair{chkNP, 0}, std::pair{chkJP, 1}}) {
        // A box is ticked only when the stored value is its own, so null ticks neither box.
        const auto write = editors_.addCustom(box, QStringLiteral("NATPERS"), [box, value](const QVariant &stored) {
            box->setChecked(!stored.isNull() && stored.toInt() == value);
        });
        // A click writes the box's value into NATPERS; the resulting field change then refreshes
        // both boxes.
        connect(box, &QCheckBox::clicked, this, [this, write, value] { ui::guarded([&] { write(value); }); });
        generalEditors_.append(box);
    }
    auto *kind = new QHBoxLayout;
    kind->addWidget(chkNP);
    kind->addWidget(chkJP);
    kind->addStretch(1);
    grid->addLayout(kind, 9, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(8, 1);
}

void TfrmAdressverwaltung::buildGroupsPage(QWidget *page)
{
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(8, 8, 8, 8);
    // Shows the rows of tAdresstypLink, which openGroups rebinds to the current address.
    cxGridGruppen = new DataGrid(tAdresstypLink,
                                 {{QStringLiteral("ADRESSTYPID"), QStringLiteral("ID")},
                                  {QStringLiteral("CAPTION"), QStringLiteral("Adressgruppe")},
                                  {QStringLiteral("EROEFFNET_AM"), QStringLiteral("Datum")}},
                                 page);
    cxGridGruppen->setObjectName(QStringLiteral("cxGridGruppen"));
    cxGridGruppen->setColumnWidth(0, 50);
    cxGridGruppen->setColumnWidth(1, 300);
    cxGridGruppen->setColumnWidth(2, 100);
    layout->addWidget(cxGridGruppen, 1);

    comAdresstyp = new QComboBox(page);
    comAdresstyp->setObjectName(QStringLiteral("comAdresstyp"));
    groupChoices_->setHorizontalHeaderLabels({QStringLiteral("ID"), QStringLiteral("Name")});
    // The popup is a table with ID and name, while the closed combo shows only the name column.
    auto *view = new QTableView(comAdresstyp);
    view->verticalHeader()->hide();
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->horizontalHeader()->setStretchLastSection(true);
    comAdresstyp->setModel(groupChoices_);
    comAdresstyp->setView(view);
    comAdresstyp->setModelColumn(1);
    comAdresstyp->setMinimumWidth(220);
    view->setColumnWidth(0, 50);
    cmdAssign = parts::button(QStringLiteral("Adresstyp zuweisen"), QStringLiteral("cmdAssign"), page);
    cmdRemove = parts::button(QStringLiteral("Adresstyp entfernen"), QStringLiteral("cmdRemove"), page);
    cmdManage = parts::button(QStringLiteral("Adressgruppen verwalten"), QStringLiteral("cmdManage"), page);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(comAdresstyp);
    buttons->addWidget(cmdAssign);
    buttons->addWidget(cmdRemove);
    buttons->addStretch(1);
    buttons->addWidget(cmdManage);
    layout->addLayout(buttons);
    parts::onClick(cmdAssign, [this] { cmdAssignClick(); });
    parts::onClick(cmdRemove, [this] { cmdRemoveClick(); });
    parts::onClick(cmdManage, [this] { cmdManageClick(); });
}

void TfrmAdressverwaltung::ShowWithSelect(const Selection &selection)
{
    // While an address is being edited, the window is only brought forward. The selection is not
    // replaced, so the edit is kept.
    if (IsEditing()) {
        parts::showInFront(this);
        return;
    }
    opened_ = selection;
    PrepareAddressBook();
    parts::showInFront(this);
}

void TfrmAdressverwaltung::PrepareAddressBook()
{
    ui::WaitCursor wait;
    // A new opening starts with no edit handled, no search and the filter off, and showList reads
    // these values.
    editGuard_ = false;
    // A new opening starts without the last search.
    search_.reset();
    filterOn_ = false;
    showList();
    // Marks are those of the logged-in user, and the mark list's owner is set to the same user.
    data_.openMarks(Engine->UserName);
    marks_->setOwner(QStringLiteral("USERNAME"), Engine->UserName);
    // Each opening starts by searching in Nachname.
    comSuchenNach->setCurrentIndex(static_cast<int>(AddressField::Nachname));
    fillGroupChoices();
    // Opens in browse mode, whatever state the window was left in.
    LeaveEditMode();
}

void TfrmAdressverwaltung::showList()
{
    // loading_ keeps reopenDetails from reading groups for every row passed while the list is
    // read, and it is cleared even when reading throws.
    loading_ = true;
    try {
        // The search is kept while the filter is off, but applied only while it is on.
        MaintenanceWindow::ShowWithSelect(AddressData::listed(opened_, filterOn_ ? search_ : std::nullopt));
    } catch (...) {
        loading_ = false;
        throw;
    }
    loading_ = false;
    // Groups are read once, for the row the list ends on.
    data_.openGroups(currentKey());
    showActiveState();
    showFilter();
    // Moves the current cell into the chosen search column.
    searchIn(AddressData::fields().value(comSuchenNach->currentIndex(), AddressField::Nachname));
}

void TfrmAdressverwaltung::showFilter()
{
    pnlFilter->setVisible(search_.has_value());
    if (!search_)
        return;
    chkFilter->setChecked(filterOn_);
    const QString column = AddressData::caption(search_->field);
    // Examples: "Adressnummer = 42" for a key, and "Nachname wie „Mül*“" for text.
    lblFilter->setText(search_->field == AddressField::Adressnummer
                           ? QStringLiteral("%1 = %2").arg(column, search_->text.trimmed())
                           : QStringLiteral("%1 wie %2").arg(column, quotedText(search_->text.trimmed())));
}

void TfrmAdressverwaltung::searchIn(AddressField field)
{
    // Typing into the list searches the chosen column.
    const int column = static_cast<int>(field);
    // The column index is the enum value, so Ort is column 3, as in the list's columns. With no
    // current row the value is -1 and nothing is selected.
    const int row = dataSet().isOpen() ? cxGrid1->gridRow(dataSet().currentRow()) : -1;
    if (row >= 0)
        cxGrid1->selectionModel()->setCurrentIndex(cxGrid1->model()->index(row, column),
                                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TfrmAdressverwaltung::cmdSuchenClick()
{
    // Empty text is ignored without a message.
    if (txtSuche->text().trimmed().isEmpty())
        return;
    if (IsEditing()) {
        ui::showMessage(QStringLiteral("Suche im Bearbeitungsmodus nicht möglich"));
        return;
    }
    const AddressSearch search{AddressData::fields().value(comSuchenNach->currentIndex(), AddressField::Nachname),
                               txtSuche->text()};
    try {
        // Called only as a check, so a refused text is reported before the search or the filter
        // changes.
        AddressData::condition(search);
    } catch (const AddressSearchRefused &refused) {
        ui::showMessage(refused.message());
        return;
    }
    // The untrimmed text is kept, and showList builds the condition again from it.
    search_ = search;
    filterOn_ = true;
    ui::WaitCursor wait;
    showList();
}

void TfrmAdressverwaltung::chkFilterClick(bool on)
{
    // Unchecking keeps the search, so the bar stays and the box can switch it on again. Without a
    // search, or while editing, nothing happens.
    if (!search_ || IsEditing())
        return;
    filterOn_ = on;
    ui::WaitCursor wait;
    showList();
}

void TfrmAdressverwaltung::cmdFilterClearClick()
{
    if (IsEditing())
        return;
    // With no search left, showFilter also hides the filter bar.
    search_.reset();
    filterOn_ = false;
    ui::WaitCursor wait;
    showList();
}

void TfrmAdressverwaltung::reopenDetails(const QVariant &key)
{
    // While loading_ is set, showList or fieldChanged reads the groups once after it finishes.
    if (loading_)
        return;
    data_.openGroups(key);
    showActiveState();
}

void TfrmAdressverwaltung::showActiveState()
{
    // A row under edit counts as a row even before it is stored.
    const bool hasRow = IsEditing() || (dataSet().isOpen() && dataSet().currentRow() >= 0);
    const bool active = AddressData::isActive(dataSet());
    for (QWidget *editor : generalEditors_) {
        // On an inactive address, text editors stay enabled but read-only, so their text can still
        // be selected; other editors are disabled.
        if (auto *line = qobject_cast<QLineEdit *>(editor)) {
            line->setEnabled(hasRow);
            line->setReadOnly(!active);
        } else if (auto *text = qobject_cast<QPlainTextEdit *>(editor)) {
            text->setEnabled(hasRow);
            text->setReadOnly(!active);
        } else {
            editor->setEnabled(hasRow && active);
        }
    }
    // An inactive address is put back into use by a change of its birth date.
    txtGeburtsdatum->setEnabled(hasRow);
}

void TfrmAdressverwaltung::editStarting()
{
    // Ignored while the main data module is saving. Also ignored once this edit has been handled,
    // until browse mode or a new opening clears editGuard_.
    if (MainDataModule->Saving || editGuard_)
        return;
    editGuard_ = true;
    if (AddressData::isActive(dataSet())) {
        // The groups page is hidden in edit mode, so the view switches to Allgemein first.
        if (frame.tabSet->currentIndex() == kGruppenTab)
            frame.tabSet->setCurrentIndex(kAllgemeinTab);
        EnterEditMode();
    } else {
        // Taken back once the change has arrived: the address is put into use instead.
        reactivating_ = true;
    }
}

void TfrmAdressverwaltung::fieldChanged()
{
    if (!reactivating_)
        return;
    // The flag is used once: the change that started the edit is what triggers the reactivation.
    reactivating_ = false;
    // reactivate reopens the list and locates the row. loading_ keeps reopenDetails out meanwhile,
    // and the groups are read once below.
    loading_ = true;
    try {
        AddressData::reactivate(dataSet());
    } catch (...) {
        loading_ = false;
        // Also reset on failure, so that the next change is handled again.
        editGuard_ = false;
        throw;
    }
    loading_ = false;
    // The next change of the address is an ordinary edit again.
    editGuard_ = false;
    data_.openGroups(currentKey());
    showActiveState();
}

void TfrmAdressverwaltung::editModeEntered()
{
    if (frame.tabSet->currentIndex() == kGruppenTab)
        frame.tabSet->setCurrentIndex(kAllgemeinTab);
    // Memberships change only in browse mode, and the filter bar is disabled so the list is not
    // reread during an edit.
    setTabsVisible({kGruppenTab}, false);
    pnlFilter->setEnabled(false);
    showActiveState();
}

void TfrmAdressverwaltung::browseModeEntered()
{
    setTabsVisible({kGruppenTab}, true);
    pnlFilter->setEnabled(true);
    // After leaving edit mode, the next change goes through editStarting again.
    editGuard_ = false;
    showActiveState();
}

void TfrmAdressverwaltung::newRowAdded()
{
    // The new row is already being edited. The guard keeps editStarting from judging it by an
    // active flag that is not yet set.
    editGuard_ = true;
    frame.tabSet->setCurrentIndex(kAllgemeinTab);
    fb::DataSet &row = dataSet();
    row.setValue(QStringLiteral("EROEFFNET_AM"), QDate::currentDate());
    row.setValue(QStringLiteral("EROEFFNET_DURCH"), Engine->UserName);
    // The three flags start at 0 and the address as active (1), so isActive holds for it.
    for (const char *flag : {"IST_GESPERRT", "IST_ANFRAGE", "NATPERS"})
        row.setValue(QString::fromLatin1(flag), 0);
    row.setValue(QStringLiteral("ADRESSE_IST_AKTIV"), 1);
    // Lets the editors show the defaults just set.
    editors_.binding().refresh();
    showActiveState();
}

void TfrmAdressverwaltung::deleteCurrent()
{
    data_.deleteCurrent(dataSet());
}

void TfrmAdressverwaltung::fillGroupChoices()
{
    data_.openGroupChoices();
    // The model is rebuilt from the rows read, and no row stays chosen, so assigning needs a fresh
    // choice.
    groupChoices_->removeRows(0, groupChoices_->rowCount());
    fb::DataSet &groups = data_.qryGroups;
    const int id = groups.fieldIndex(QStringLiteral("ADRESSTYPID"));
    const int caption = groups.fieldIndex(QStringLiteral("CAPTION"));
    for (int r = 0; r < groups.rowCount(); ++r) {
        auto *key = new QStandardItem(groups.value(r, id).toString());
        // The group's ID value is kept in UserRole; the cell text is for display only.
        key->setData(groups.value(r, id), Qt::UserRole);
        groupChoices_->appendRow({key, new QStandardItem(groups.value(r, caption).toString())});
    }
    comAdresstyp->setCurrentIndex(-1);
}

void TfrmAdressverwaltung::cmdAssignClick()
{
    const QVariant address = currentKey();
    // Null when no address is current.
    if (address.isNull()) {
        ui::showMessage(QStringLiteral("Keine Adressen vorhanden."));
        return;
    }
    // The row chosen, not its caption: two groups may carry the same name.
    const int choice = comAdresstyp->currentIndex();
    if (choice < 0) {
        ui::showMessage(QStringLiteral("Wählen Sie zuerst eine Adressgruppe aus."));
        return;
    }
    // Example: choosing the third row of the popup takes the ID stored in model row 2, column 0.
    const QVariant group = groupChoices_->item(choice, 0)->data(Qt::UserRole);
    ui::WaitCursor wait;
    // false means the address already has this group and nothing was stored.
    if (!data_.assignGroup(address, group, Engine->UserName))
        ui::showMessage(QStringLiteral("Diese Gruppe wurde bereits zugewiesen."));
}

void TfrmAdressverwaltung::cmdRemoveClick()
{
    // Acts on the current row of the groups grid.
    if (!tAdresstypLink.isOpen() || tAdresstypLink.currentRow() < 0) {
        ui::showMessage(QStringLiteral("Keine Gruppe vorhanden."));
        return;
    }
    if (!ui::confirm(QStringLiteral("Soll die gewählte Gruppe wirklich gelöscht werden?")))
        return;
    ui::WaitCursor wait;
    data_.removeMembership(tAdresstypLink.value(QStringLiteral("ADRESSTYPLINKID")));
}

void TfrmAdressverwaltung::cmdManageClick()
{
    // Returns only when the groups window has been closed.
    navigator::showModal(FormId::Adresstypen);
    // Names may have changed, groups may be gone.
    fillGroupChoices();
    data_.openGroups(currentKey());
}

QList<QPushButton *> TfrmAdressverwaltung::skinnedButtons() const
{
    return {frame.btnEnd, cmdDelete, cmdNew,    cmdCancel, cmdSave, cmdSuchen, cmdFilterClear, cmdAssign,
            cmdRemove,    cmdManage, frame.reports->pdfButton(), frame.reports->showButton()};
}

void TfrmAdressverwaltung::ApplySkin()
{
    FramedMaintenanceWindow::ApplySkin();
    // The filter bar also takes the skin's background colour.
    parts::setPanelColor(pnlFilter, Engine->BackgroundColor);
}
