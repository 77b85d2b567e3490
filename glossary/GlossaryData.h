#pragma once
// What the glossary and its twin, the help texts, do to the database: the rows of a table of
// titled rich-text entries, the key rule, the look-up pattern of the main window and the
// explanation of one entry as plain text.

#include "core/RecordRules.h"
#include "core/Selection.h"

#include <optional>

namespace fb {
class Connection;
}

class GlossaryData {
public:
    // The tables of titled rich-text entries.
    static const QString Glossary; // "T_GLOSSAR"
    static const QString HelpTexts; // "T_HELP"

    // Key ID (highest plus 1, 1 in an empty table); a term may stay empty (stored as null).
    static RecordRules rules(const QString &table);
    // Every entry, by term with case ignored.
    static Selection all(const QString &table);

    // The look-up pattern for what the user typed: the text anywhere in the term. "%" and "_" in
    // the text stay wildcards; the value is bound, never pasted into the statement.
    static QString lookupPattern(const QString &text);

    // The explanation of a glossary entry as plain text, list items with their number or bullet;
    // nothing when there is no such entry.
    static std::optional<QString> explanation(fb::Connection &db, int id);
};
