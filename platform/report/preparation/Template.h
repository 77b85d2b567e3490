#pragma once
// A text with [expressions] as the preparation compiled it.

#include <QString>
#include <utility>
#include <vector>

namespace report::prep {

struct Template {
    QString source;
    std::vector<std::pair<QString, int>> parts; // literal text, or expression index (>= 0)
    bool singleExpression() const { return parts.size() == 1 && parts[0].second >= 0; }
};

} // namespace report::prep
