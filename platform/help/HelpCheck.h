#pragma once
// Checks a help file as a reader would meet it: every topic the program opens, every page's
// links, pictures and style sheets, and every entry of the contents lead to something stored.

#include <QStringList>

namespace help {

class ChmFile;

struct CheckResult {
    int pages = 0;
    QStringList errors;  // German, one per fault, naming the page and what it misses
};

CheckResult checkHelpFile(const ChmFile &file, const QStringList &topics);

} // namespace help
