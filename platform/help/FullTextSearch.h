#pragma once
// Full-text search over the pages of a help file: the pages that hold every word asked for
// (case ignored), by title. The texts are read once, when the first search runs.

#include <QString>
#include <vector>

namespace help {

class ChmFile;

struct SearchHit {
    QString path;
    QString title;
};

class FullTextSearch {
public:
    explicit FullTextSearch(const ChmFile &file) : file_(file) {}
    std::vector<SearchHit> find(const QString &words);

private:
    struct Page {
        QString path;
        QString title;
        QString text;  // title and text, folded to lower case
    };
    const ChmFile &file_;
    std::vector<Page> pages_;
    bool read_ = false;
};

} // namespace help
