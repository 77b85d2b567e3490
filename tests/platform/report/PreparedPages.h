#pragma once
// Prepared pages made up for the preview tests.

#include "platform/report/PreparedReport.h"

// A4 pages, each with the line "<prefix> n" and the lines "Zeile n.1" .. "Zeile n.k"; "Quarz" on
// every fifth page.
inline report::PreparedReport pagesOfLines(int count, int linesPerPage = 3, const QString &prefix = QStringLiteral("Seite"))
{
    auto look = std::make_shared<report::ItemLook>();
    report::PreparedReport pages;
    for (int p = 1; p <= count; ++p) {
        report::PreparedPage page;
        page.size = QSizeF(210, 297);
        auto add = [&](const QString &text, double top) {
            report::PreparedItem item;
            item.rect = QRectF(20, top, 120, 6);
            item.text = text;
            item.look = look;
            page.items.push_back(item);
        };
        add(QStringLiteral("%1 %2").arg(prefix).arg(p), 15);
        for (int l = 1; l <= linesPerPage; ++l)
            add(QStringLiteral("Zeile %1.%2").arg(p).arg(l), 20 + 8 * l);
        if (p % 5 == 0)
            add(QStringLiteral("Quarz"), 250);
        pages.pages.push_back(std::move(page));
    }
    return pages;
}
