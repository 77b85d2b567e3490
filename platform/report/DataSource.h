#pragma once
// Rows a report reads, found by binding name ("frDBDataSetReportSQL1", ...). Adapters to the
// program's datasets implement ReportDataSource; the engine never closes a source.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace report {

class ReportDataSource {
public:
    virtual ~ReportDataSource() = default;
    virtual QStringList fieldNames() const = 0;
    virtual void first() = 0;
    virtual void next() = 0;
    virtual bool eof() const = 0;
    virtual QVariant value(int field) const = 0;
    virtual QByteArray blob(int field) const = 0; // pictures, rich text
    // Called around the engine's reading, so that an adapter can put a window's dataset back on the
    // row it stood on.
    virtual void beginRead() {}
    virtual void endRead() {}
};

// A data source held in memory: for tests, benchmarks and small lists built by the program.
class MemoryDataSource : public ReportDataSource {
public:
    explicit MemoryDataSource(QStringList fields) : fields_(std::move(fields)) {}
    void addRow(const QVariantList &values);
    QStringList fieldNames() const override { return fields_; }
    void first() override { row_ = 0; }
    void next() override { ++row_; }
    bool eof() const override { return row_ >= rows_.size(); }
    QVariant value(int field) const override;
    QByteArray blob(int field) const override { return value(field).toByteArray(); }
    int readPasses() const { return readPasses_; }
    void beginRead() override { ++readPasses_; }

private:
    QStringList fields_;
    std::vector<QVariantList> rows_;
    size_t row_ = 0;
    int readPasses_ = 0;
};

// The data sources a report may use, by binding name (case ignored). Does not own them.
class DataSources {
public:
    void bind(const QString &name, ReportDataSource *source) { sources_[name.toLower()] = source; }
    void unbind(const QString &name) { sources_.remove(name.toLower()); }
    ReportDataSource *find(const QString &name) const { return sources_.value(name.toLower()); }

private:
    QHash<QString, ReportDataSource *> sources_;
};

} // namespace report
