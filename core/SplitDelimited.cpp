#include "core/SplitDelimited.h"

#include <cassert>

namespace {
bool isBlank(QChar c)
{
    return c.unicode() >= 1 && c.unicode() <= 32;
}
bool endsItem(QChar c, QChar delimiter)
{
    return c.unicode() <= 32 || c == delimiter;
}
}

void SplitDelimited(QChar delimiter, const QString &text, QStringList *list)
{
    assert(list && "SplitDelimited needs a list owned by the caller");
    list->clear();
    const QChar quote(QLatin1Char('"'));
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto skipBlanks = [&] {
        while (i < n && isBlank(text.at(i)))
            ++i;
    };
    skipBlanks();
    while (i < n) {
        QString item;
        if (text.at(i) == quote) {
            ++i;
            while (i < n) {
                if (text.at(i) == quote) {
                    if (i + 1 < n && text.at(i + 1) == quote) {
                        item += quote;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text.at(i++);
            }
        } else {
            const qsizetype start = i;
            while (i < n && !endsItem(text.at(i), delimiter))
                ++i;
            item = text.mid(start, i - start);
            // A NUL character ends an item but is no blank: step over it, or the loop stands still.
            if (i < n && text.at(i).isNull())
                ++i;
        }
        list->append(item);
        skipBlanks();
        if (i < n && text.at(i) == delimiter) {
            const bool last = i == n - 1;
            ++i;
            skipBlanks();
            if (last)
                list->append(QString());
        }
    }
}
