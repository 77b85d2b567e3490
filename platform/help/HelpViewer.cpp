#include "platform/help/HelpViewer.h"

#include "platform/help/ChmBrowser.h"
#include "platform/help/ChmFile.h"
#include "platform/help/PagePrinter.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTextDocument>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace help {

namespace {
constexpr int kTopicRole = Qt::UserRole;

QPushButton *toolButton(const QString &caption, const QString &name, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    return b;
}

bool samePage(const QString &a, const QString &b)
{
    return objectPath(a).compare(objectPath(b), Qt::CaseInsensitive) == 0;
}

// The entries of the index with their pages, flattened (a keyword with sub-keywords keeps its own page).
void flatten(const std::vector<SitemapEntry> &entries, const QString &prefix, QListWidget *list)
{
    for (const SitemapEntry &entry : entries) {
        const QString name = prefix.isEmpty() ? entry.name : prefix + QStringLiteral(", ") + entry.name;
        if (!entry.local.isEmpty()) {
            auto *item = new QListWidgetItem(name, list);
            item->setData(kTopicRole, entry.local);
        }
        flatten(entry.children, name, list);
    }
}
} // namespace

HelpViewer::HelpViewer(std::shared_ptr<const ChmFile> file, const QString &title)
    : QWidget(nullptr), file_(std::move(file)), search_(*file_)
{
    setObjectName(QStringLiteral("frmHilfe"));
    setWindowTitle(title);
    resize(980, 680);

    auto *outer = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    btnBack = toolButton(QStringLiteral("Zurück"), QStringLiteral("btnBack"), this);
    btnForward = toolButton(QStringLiteral("Vorwärts"), QStringLiteral("btnForward"), this);
    btnHome = toolButton(QStringLiteral("Startseite"), QStringLiteral("btnHome"), this);
    btnPrint = toolButton(QStringLiteral("Drucken"), QStringLiteral("btnPrint"), this);
    for (QPushButton *b : {btnBack, btnForward, btnHome, btnPrint})
        bar->addWidget(b);
    bar->addStretch(1);
    bar->addWidget(new QLabel(QStringLiteral("Auf der Seite suchen:"), this));
    txtFind = new QLineEdit(this);
    txtFind->setObjectName(QStringLiteral("txtFind"));
    txtFind->setClearButtonEnabled(true);
    txtFind->setMinimumWidth(180);
    bar->addWidget(txtFind);
    lblFind = new QLabel(this);
    lblFind->setObjectName(QStringLiteral("lblFind"));
    lblFind->setMinimumWidth(90);
    bar->addWidget(lblFind);
    outer->addLayout(bar);

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    tabs = new QTabWidget(splitter);
    tabs->setObjectName(QStringLiteral("tabs"));
    tabs->addTab(buildContents(), QStringLiteral("Inhalt"));
    tabs->addTab(buildIndex(), QStringLiteral("Index"));
    tabs->addTab(buildSearch(), QStringLiteral("Suchen"));
    browser = new ChmBrowser(file_, splitter);
    browser->setObjectName(QStringLiteral("browser"));
    splitter->addWidget(tabs);
    splitter->addWidget(browser);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({280, 700});
    outer->addWidget(splitter, 1);

    btnBack->setEnabled(false);
    btnForward->setEnabled(false);
    connect(browser, &QTextBrowser::backwardAvailable, btnBack, &QWidget::setEnabled);
    connect(browser, &QTextBrowser::forwardAvailable, btnForward, &QWidget::setEnabled);
    connect(btnBack, &QPushButton::clicked, browser, &QTextBrowser::backward);
    connect(btnForward, &QPushButton::clicked, browser, &QTextBrowser::forward);
    connect(btnHome, &QPushButton::clicked, this, [this] { btnHomeClick(); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { btnPrintClick(); });
    connect(txtFind, &QLineEdit::returnPressed, this, [this] { findOnPage(); });
    connect(txtFind, &QLineEdit::textChanged, lblFind, &QLabel::clear);
    // The signal comes before the browser's source is the new one.
    connect(browser, &QTextBrowser::sourceChanged, this, [this](const QUrl &url) { markCurrentPage(url.path().mid(1)); });
}

HelpViewer::~HelpViewer() = default;

QWidget *HelpViewer::buildContents()
{
    treeContents = new QTreeWidget;
    treeContents->setObjectName(QStringLiteral("treeContents"));
    treeContents->setHeaderHidden(true);
    addEntries(nullptr, file_->contents());
    treeContents->expandAll();
    connect(treeContents, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        const QString topic = item->data(0, kTopicRole).toString();
        if (!topic.isEmpty())
            showTopic(topic);
    });
    connect(treeContents, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) {
        const QString topic = item->data(0, kTopicRole).toString();
        if (!topic.isEmpty())
            showTopic(topic);
    });
    return treeContents;
}

QWidget *HelpViewer::buildIndex()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    txtIndex = new QLineEdit(page);
    txtIndex->setObjectName(QStringLiteral("txtIndex"));
    txtIndex->setPlaceholderText(QStringLiteral("Stichwort eingeben"));
    lstIndex = new QListWidget(page);
    lstIndex->setObjectName(QStringLiteral("lstIndex"));
    flatten(file_->index(), QString(), lstIndex);
    lstIndex->sortItems();
    layout->addWidget(txtIndex);
    layout->addWidget(lstIndex, 1);
    connect(txtIndex, &QLineEdit::textChanged, this, [this](const QString &text) { filterIndex(text); });
    connect(txtIndex, &QLineEdit::returnPressed, this, [this] {
        for (int i = 0; i < lstIndex->count(); ++i)
            if (!lstIndex->item(i)->isHidden()) {
                showTopic(lstIndex->item(i)->data(kTopicRole).toString());
                return;
            }
    });
    connect(lstIndex, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { showTopic(item->data(kTopicRole).toString()); });
    connect(lstIndex, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { showTopic(item->data(kTopicRole).toString()); });
    return page;
}

QWidget *HelpViewer::buildSearch()
{
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *row = new QHBoxLayout;
    txtSearch = new QLineEdit(page);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setPlaceholderText(QStringLiteral("Wörter eingeben"));
    btnSearch = toolButton(QStringLiteral("Suchen"), QStringLiteral("btnSearch"), page);
    row->addWidget(txtSearch, 1);
    row->addWidget(btnSearch);
    lblSearch = new QLabel(page);
    lblSearch->setObjectName(QStringLiteral("lblSearch"));
    lblSearch->setWordWrap(true);
    lstResults = new QListWidget(page);
    lstResults->setObjectName(QStringLiteral("lstResults"));
    layout->addLayout(row);
    layout->addWidget(lblSearch);
    layout->addWidget(lstResults, 1);
    connect(btnSearch, &QPushButton::clicked, this, [this] { runSearch(); });
    connect(txtSearch, &QLineEdit::returnPressed, this, [this] { runSearch(); });
    connect(lstResults, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { showTopic(item->data(kTopicRole).toString()); });
    connect(lstResults, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { showTopic(item->data(kTopicRole).toString()); });
    return page;
}

void HelpViewer::addEntries(QTreeWidgetItem *parent, const std::vector<SitemapEntry> &entries)
{
    for (const SitemapEntry &entry : entries) {
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(treeContents);
        item->setText(0, entry.name);
        item->setData(0, kTopicRole, entry.local);
        addEntries(item, entry.children);
    }
}

void HelpViewer::showTopic(const QString &topic)
{
    const QString wanted = topic.isEmpty() ? file_->startTopic() : topic;
    // The page is shown by the name it is stored under, so the contents can mark it.
    browser->setSource(ChmBrowser::urlOf(file_->resolve(wanted).value_or(wanted)));
}

QString HelpViewer::currentTopic() const
{
    return browser->currentTopic();
}

void HelpViewer::btnHomeClick()
{
    showTopic(QString());
}

void HelpViewer::btnPrintClick()
{
    printPage(*browser->document(), this);
}

void HelpViewer::findOnPage()
{
    const QString text = txtFind->text();
    if (text.isEmpty())
        return;
    if (browser->find(text))
        return;
    QTextCursor start = browser->textCursor();
    start.movePosition(QTextCursor::Start);
    browser->setTextCursor(start);
    lblFind->setText(browser->find(text) ? QString() : QStringLiteral("nicht gefunden"));
}

void HelpViewer::runSearch()
{
    lstResults->clear();
    const std::vector<SearchHit> hits = search_.find(txtSearch->text());
    for (const SearchHit &hit : hits) {
        auto *item = new QListWidgetItem(hit.title, lstResults);
        item->setData(kTopicRole, hit.path);
    }
    if (txtSearch->text().trimmed().isEmpty())
        lblSearch->setText(QStringLiteral("Geben Sie ein oder mehrere Wörter ein."));
    else if (hits.empty())
        lblSearch->setText(QStringLiteral("Keine Seite enthält alle diese Wörter."));
    else
        lblSearch->setText(hits.size() == 1 ? QStringLiteral("1 Seite gefunden.")
                                            : QStringLiteral("%1 Seiten gefunden.").arg(hits.size()));
}

void HelpViewer::filterIndex(const QString &text)
{
    const QString wanted = text.trimmed();
    for (int i = 0; i < lstIndex->count(); ++i)
        lstIndex->item(i)->setHidden(!lstIndex->item(i)->text().startsWith(wanted, Qt::CaseInsensitive));
}

void HelpViewer::markCurrentPage(const QString &current)
{
    QTreeWidgetItem *found = nullptr;
    for (QTreeWidgetItemIterator it(treeContents); *it && !found; ++it) {
        const QString topic = (*it)->data(0, kTopicRole).toString();
        if (!topic.isEmpty() && samePage(topic, current))
            found = *it;
    }
    const QSignalBlocker blocker(treeContents);
    if (found)
        treeContents->setCurrentItem(found);
    else
        treeContents->clearSelection();
}

} // namespace help
