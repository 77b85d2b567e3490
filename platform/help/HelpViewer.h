#pragma once
// The help viewer: a window of its own on the desktop with the contents, the index and a
// full-text search on the left and the page on the right; back, forward, start page, print and
// find on the page above.

#include "platform/help/FullTextSearch.h"

#include <QWidget>
#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace help {

class ChmBrowser;
class ChmFile;
struct SitemapEntry;

class HelpViewer : public QWidget {
public:
    HelpViewer(std::shared_ptr<const ChmFile> file, const QString &title);
    ~HelpViewer() override;

    // Shows a page by its path (case ignored); empty for the start page.
    void showTopic(const QString &topic);
    QString currentTopic() const;
    const ChmFile &file() const { return *file_; }

    void btnHomeClick();
    void btnPrintClick();
    // Finds the text of the find box on the page, after the selection, from the top again at the end.
    void findOnPage();
    void runSearch();

    QTabWidget *tabs;
    QTreeWidget *treeContents;
    QLineEdit *txtIndex;
    QListWidget *lstIndex;
    QLineEdit *txtSearch;
    QPushButton *btnSearch;
    QListWidget *lstResults;
    QLabel *lblSearch;
    ChmBrowser *browser;
    QPushButton *btnBack;
    QPushButton *btnForward;
    QPushButton *btnHome;
    QPushButton *btnPrint;
    QLineEdit *txtFind;
    QLabel *lblFind;

private:
    QWidget *buildContents();
    QWidget *buildIndex();
    QWidget *buildSearch();
    void addEntries(QTreeWidgetItem *parent, const std::vector<SitemapEntry> &entries);
    void filterIndex(const QString &text);
    void markCurrentPage(const QString &current);

    std::shared_ptr<const ChmFile> file_;
    FullTextSearch search_;
};

} // namespace help
