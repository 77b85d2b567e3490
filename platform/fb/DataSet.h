#pragma once
// An editable, scrollable result set on the connection: a select statement, rows fetched as they
// are needed, a current row, and the states browse, edit and insert. Posting writes one row through
// statements made from the table's name, its key and the columns it may write.
//
// Other clients may change the same rows. Editing starts from the row as stored now; a save or a
// delete of a row that another client changed since then is refused (DatabaseError of kind
// RowChanged or RowDeleted): the stored row is shown, and after a refused save the user's own
// changes are laid over it again, still pending.

#include "platform/fb/Statement.h"

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

namespace fb {

class Connection;

class DataSet : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };

    DataSet(Connection &connection, QString name, QObject *parent = nullptr);
    ~DataSet() override;

    const QString &name() const { return name_; }
    Connection &connection() { return connection_; }

    // The select statement; a closed dataset takes a new one, an open one is closed first.
    void setSelectSql(const QString &sql);
    const QString &selectSql() const { return selectSql_; }
    void setParam(const QString &name, const QVariant &value);

    // Makes the dataset editable: the table, its key column and the columns that insert and
    // update write (empty: every selected column of the table). Update, delete and refresh find
    // the row by the old value of its key.
    void setUpdateTable(const QString &table, const QString &keyColumn, const QStringList &writable = {});
    // The same for a table whose key is several columns together: a row is found by all of them.
    void setUpdateTable(const QString &table, const QStringList &keyColumns, const QStringList &writable = {});
    bool isReadOnly() const { return table_.isEmpty(); }

    void open();
    void close();
    void reopen();
    bool isOpen() const { return state_ != State::Inactive; }
    State state() const { return state_; }
    bool isEditing() const { return state_ == State::Edit || state_ == State::Insert; }

    // Rows fetched so far; all of them once allFetched().
    int rowCount() const { return static_cast<int>(rows_.size()); }
    bool allFetched() const { return allFetched_; }
    // Fetches up to count more rows; returns how many arrived.
    int fetchMore(int count);
    void fetchAll();
    bool isEmpty();

    int currentRow() const { return current_; }
    // Whether there is a row to read: open and positioned on one.
    bool hasCurrentRow() const { return isOpen() && current_ >= 0; }
    // Moves to a row (fetching up to it as needed); an edit in progress is posted first.
    void setCurrentRow(int row);
    void first();
    void next();
    void last();
    bool eof() const { return eof_; }
    // The first row whose field equals value (text compared without regard to case); moves there.
    bool locate(const QString &field, const QVariant &value);

    int fieldCount() const { return static_cast<int>(fields_.size()); }
    int fieldIndex(const QString &name) const;
    const FieldInfo &field(int index) const { return fields_.at(static_cast<std::size_t>(index)); }
    QStringList fieldNames() const;

    // The current row (with pending changes while editing); a null QVariant for NULL or no row.
    QVariant value(const QString &field);
    QVariant value(int row, int field);
    // Enters edit state when browsing (the edit hook runs first) and sets the value.
    void setValue(const QString &field, const QVariant &value);

    // Runs with the prepared select before open() executes it; throwing leaves the dataset closed.
    std::function<void(Statement &)> beforeOpen;

    // Reads the current row from the table first, so that editing starts from what is stored now.
    void edit();
    // Inserts an empty row after the current one and enters insert state.
    void insert();
    void append();
    // Writes the pending row; a refused value, a lock held elsewhere or a row changed elsewhere
    // leaves the edit pending.
    void post();
    void cancel();
    // Deletes the current row in the database and from the dataset.
    void remove();

signals:
    // The edit hooks, which any number of listeners may join: the dataset is about to enter edit
    // state (a browsed row is changed) or insert state (a new row). A listener that throws keeps
    // the dataset in browse state.
    void aboutToEdit();
    void aboutToInsert();
    void opened();
    void closed();
    void currentRowChanged(int row);
    void stateChanged(fb::DataSet::State state);
    // A row's values changed (posted, cancelled or edited).
    void rowChanged(int row);
    void fieldChanged(const QString &field);
    void rowsInserted(int first, int last);
    void rowRemoved(int row);

private:
    using Row = std::vector<QVariant>;
    void requireOpen() const;
    void fetchInto(int row);
    void enterEditing(State state);
    void setState(State state);
    QVariant resolved(Row &row, int field);
    void writeRow(const Row &values);
    QVariant storedValue(int field, const QVariant &value) const;
    QVariant shownAsStored(int field, const QVariant &value) const;

    // The row as the table holds it now, found by its key, with its record version.
    struct StoredRow {
        Row values;
        QVariant version;
    };
    using Key = std::vector<QVariant>;
    std::vector<int> ownColumns() const;
    bool hasKeyFields() const;
    // The key columns' values in a row; raises when the dataset does not select them all.
    Key keyOf(const Row &row) const;
    // " WHERE k1 = :OLD_k1 AND …" and its parameters.
    QString keyCondition() const;
    void bindKey(Statement &statement, const Key &key) const;
    std::optional<StoredRow> readStored(const Key &key);
    bool takeStored(const StoredRow &stored);
    bool sameValue(QVariant a, QVariant b);
    bool changedSince(const QVariant &version);
    bool beginEdit();
    [[noreturn]] void refuseChangedEdit(const QString &databaseText);
    [[noreturn]] void refuseChangedRemoval(const StoredRow &stored, const QString &databaseText);

    Connection &connection_;
    QString name_;
    QString selectSql_;
    std::vector<std::pair<QString, QVariant>> params_;
    QString table_;
    QStringList keyColumns_;
    QStringList writable_;
    std::unique_ptr<Statement> cursor_;
    std::vector<FieldInfo> fields_;
    std::vector<Row> rows_;
    std::optional<Row> pending_;
    std::optional<Row> original_;
    QVariant storedVersion_;  // record version of the row being edited when editing began
    int current_ = -1;
    int beforeInsert_ = -1;  // the row to return to when an insert is cancelled
    bool eof_ = true;
    bool allFetched_ = true;
    State state_ = State::Inactive;
};

} // namespace fb
