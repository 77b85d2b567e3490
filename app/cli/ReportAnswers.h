#pragma once
// What `stufarium-cli report` checks and answers in place of a user: the current rows a report's
// SQL needs (its placeholders), and the fields of its dialog forms.

#include "core/Engine.h"
#include "core/MainData.h"

#include <QString>
#include <QStringList>
#include <map>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace fb {
class DataSet;
}

namespace report {
struct DialogPage;
struct Report;
}

// A command line that cannot run the report as asked; the command exits with code 2.
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const QString &text) : std::runtime_error(text.toStdString()) {}
};

// The current rows a report command is given with --fo, --min and --adr.
class CurrentRowOptions {
public:
    // Takes the option when it is one of the three (ok turns false for a value that is no number).
    bool take(const QString &option, const QString &value, bool &ok);
    // Moves each shared dataset to its row, as if the user had selected it in its window; raises
    // an error naming the dataset when there is no such row.
    void applyTo(TMainDataModule &data) const;

private:
    std::vector<std::tuple<fb::DataSet TMainDataModule::*, QString, int>> positions_;
};

// The data module and the engine of a report command, reachable as the windows reach them, on
// the database with the given rows current; released when the command ends.
class ReportSession {
public:
    ReportSession(const QString &database, const CurrentRowOptions &rows);
    ~ReportSession();
    ReportSession(const ReportSession &) = delete;
    ReportSession &operator=(const ReportSession &) = delete;

    TMainDataModule data;
    TEngine engine;
};

// Throws UsageError naming the first option the report's SQL texts (its three SQL texts and its
// layout's own queries) need but `given` lacks.
void requireRowOptions(const QString &reportName, const QStringList &sqlTexts, const report::Report &layout,
                       const QStringList &given);

// The answers of --dialog NAME=VALUE for the dialog forms of one report.
class DialogAnswers {
public:
    // Throws UsageError for an entry without "=".
    void add(const QString &entry);
    // Throws UsageError for an answer to a field the layout's forms do not have, or a value the
    // field cannot take; checked before the report runs, so nothing is written then.
    void checkAgainst(const report::Report &layout) const;
    // Fills the page's fields from the answers; names each field left at its stored value on stderr.
    void fill(report::DialogPage &page) const;

private:
    struct Answer {
        QString name, value;
    };
    std::map<QString, Answer> values_; // by the field's name in lower case
};
