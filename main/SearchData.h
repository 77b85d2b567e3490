#pragma once
// The searches by one term: which column each kind searches, which terms are refused, the LIKE
// pattern made from a term and the selection handed to the localities or minerals list. The
// search dialogs, the canton search and stufarium-cli all search through here, so a term finds
// the same rows wherever it is typed. The term is always a bound parameter, never statement text.

#include "core/Selection.h"

#include <QList>
#include <QPair>
#include <QString>
#include <optional>

namespace fb {
class Connection;
}

enum class SearchKind { Place, MapSheet, Height, Region, Canton, MineralName, Element };

class SearchData {
public:
    // The kind's text in a search dialog ("Fundort:", "Karte:" …); the dialog reads it back.
    static QString label(SearchKind kind);
    static std::optional<SearchKind> kindOfLabel(const QString &label);
    // Whether the dialog offers "exakte Suche" for the kind.
    static bool offersExact(SearchKind kind);
    static bool findsMinerals(SearchKind kind);

    // The German message refusing a term, empty when it can be searched.
    static QString refusal(SearchKind kind, const QString &term);
    // The value bound to SUCHE: "*" and "?" become "%" and "_"; the term may stand anywhere in
    // the value unless the search is exact or the kind is a map sheet, height or canton.
    static QString pattern(SearchKind kind, const QString &term, bool exact);
    static Selection selection(SearchKind kind, const QString &term, bool exact);

    // The codes of the 26 cantons, as FO_KANTON holds them.
    static const QStringList &cantonCodes();

    // Key and name of every row of a search's selection, in the statement's order.
    static QList<QPair<QString, QString>> keysAndNames(fb::Connection &db, SearchKind kind, const Selection &found);
};
