#pragma once
// The data a report prints, opened by name: the layout's own queries first, then the sources the
// program bound. Each is read once into memory, so that the preparation moves through its rows
// freely (groups, details, keep-together) while the bound dataset is read a single time. Blob
// fields that pictures and rich text show are read as bytes.

#include "platform/report/DataSource.h"
#include "platform/report/QueryRunner.h"
#include "platform/report/ReportModel.h"
#include "platform/report/preparation/Template.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace report::prep {

struct Table {
    QStringList fields;
    std::vector<QVariant> cells;
    int rows = 0;
    int current = 0;
    QHash<int, QHash<QString, std::vector<int>>> indexes; // by key field: rows per key
    int query = -1; // index of the layout query it holds, if it is one

    void clearRows();
    int fieldIndex(const QString &name) const;
    QVariant value(int field) const
    {
        return current >= 0 && current < rows ? cells[size_t(current) * fields.size() + field] : QVariant();
    }
    const std::vector<int> &rowsWithKey(int field, const QString &key);
};

// A layout query's parameters are [expressions] of the report.
class QueryParameters {
public:
    // Returns the compiled expression's index.
    virtual int compileParameter(const QString &expression) = 0;
    virtual QVariant parameterValue(const Template &parameter) = 0;

protected:
    ~QueryParameters() = default;
};

class DataTables {
public:
    DataTables(const Report &layout, const DataSources &sources, QueryRunner *runner, QueryParameters &parameters);

    // Opens the source of that name when first asked; returns its index.
    int open(const QString &name);
    Table &operator[](int index) { return tables_[size_t(index)]; }
    const Table &operator[](int index) const { return tables_[size_t(index)]; }
    int fieldOf(int table, const QString &dataSet, const QString &field) const;

    // Before a data band prints the rows of a query: opens it again if its parameters now have
    // other values (they read the current row of a master band).
    void refresh(int table);

private:
    // A layout query as it was opened.
    struct OpenQuery {
        const ReportQuery *query = nullptr;
        std::vector<std::pair<QString, Template>> parameters; // name, compiled expression
        QVariantMap openedWith;
    };

    void collectBlobFields();
    void readRows(Table &t, ReportDataSource &source, const QString &name);
    int compileQuery(const ReportQuery &q);
    QVariantMap parameterValues(const OpenQuery &q);
    void readQuery(Table &t, const OpenQuery &q);

    const Report &layout_;
    const DataSources &sources_;
    QueryRunner *runner_;
    QueryParameters &parameters_;
    QSet<QString> blobFields_;
    std::vector<Table> tables_;
    QHash<QString, int> tableIndex_;
    std::vector<OpenQuery> openQueries_;
    QSet<QString> compilingQueries_;
};

} // namespace report::prep
