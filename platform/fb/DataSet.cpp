#include "platform/fb/DataSet.h"

#include "platform/fb/Connection.h"
#include "platform/fb/Errors.h"
#include "platform/fb/FixedPoint.h"

#include <algorithm>

#include <ibase.h>

namespace fb {

namespace {
constexpr int kFirstFetch = 100;

QString quoted(const QString &identifier)
{
    return QLatin1Char('"') + identifier + QLatin1Char('"');
}

QString oldKeyParam(const QString &keyColumn)
{
    return QStringLiteral("OLD_") + keyColumn;
}

const QString kVersionParam = QStringLiteral("OLD_RECORD_VERSION");

bool isBlobRef(const QVariant &v)
{
    return v.userType() == qMetaTypeId<BlobRef>();
}

// A write that waited for another client which then committed its own change of the row.
bool isUpdateConflict(const DatabaseError &e)
{
    return e.hasCode(isc_update_conflict) && !e.hasCode(isc_lock_timeout);
}

QString changedWhileEditing()
{
    return QStringLiteral("Der Datensatz wurde inzwischen an einem anderen Arbeitsplatz geändert. Angezeigt wird jetzt "
                          "der gespeicherte Stand mit Ihren Eingaben darüber; gespeichert ist davon noch nichts. Bitte "
                          "prüfen Sie die Werte und speichern Sie erneut, oder verwerfen Sie Ihre Eingaben mit "
                          "„Abbrechen“.");
}

QString deletedElsewhere()
{
    return QStringLiteral("Der Datensatz wurde inzwischen an einem anderen Arbeitsplatz gelöscht. Ihre Eingaben sind "
                          "nicht gespeichert; verwerfen Sie sie mit „Abbrechen“.");
}
}

DataSet::DataSet(Connection &connection, QString name, QObject *parent)
    : QObject(parent), connection_(connection), name_(std::move(name))
{
    setObjectName(name_);
}

DataSet::~DataSet() = default;

void DataSet::setSelectSql(const QString &sql)
{
    close();
    selectSql_ = sql;
    params_.clear();
}

void DataSet::setParam(const QString &name, const QVariant &value)
{
    const QString upper = name.toUpper();
    for (auto &p : params_) {
        if (p.first == upper) {
            p.second = value;
            return;
        }
    }
    params_.emplace_back(upper, value);
}

void DataSet::setUpdateTable(const QString &table, const QString &keyColumn, const QStringList &writable)
{
    setUpdateTable(table, QStringList{keyColumn}, writable);
}

void DataSet::setUpdateTable(const QString &table, const QStringList &keyColumns, const QStringList &writable)
{
    table_ = table.toUpper();
    keyColumns_.clear();
    for (const QString &column : keyColumns)
        keyColumns_.append(column.toUpper());
    writable_.clear();
    for (const QString &column : writable)
        writable_.append(column.toUpper());
}

void DataSet::open()
{
    if (isOpen())
        return;
    auto cursor = std::make_unique<Statement>(connection_, selectSql_);
    for (const auto &[name, value] : params_)
        if (cursor->hasParam(name))
            cursor->setParam(name, value);
    if (beforeOpen)
        beforeOpen(*cursor);
    cursor->execute();
    fields_.clear();
    for (int i = 0; i < cursor->fieldCount(); ++i)
        fields_.push_back(cursor->field(i));
    cursor_ = std::move(cursor);
    rows_.clear();
    pending_.reset();
    original_.reset();
    allFetched_ = false;
    state_ = State::Browse;
    fetchMore(kFirstFetch);
    current_ = rows_.empty() ? -1 : 0;
    eof_ = rows_.empty();
    emit opened();
    emit stateChanged(state_);
    emit currentRowChanged(current_);
}

void DataSet::close()
{
    if (!isOpen())
        return;
    cursor_.reset();
    rows_.clear();
    pending_.reset();
    original_.reset();
    current_ = -1;
    eof_ = true;
    allFetched_ = true;
    state_ = State::Inactive;
    emit closed();
    emit stateChanged(state_);
}

void DataSet::reopen()
{
    close();
    open();
}

void DataSet::requireOpen() const
{
    if (!isOpen())
        throw Error(QStringLiteral("Die Datenmenge \"%1\" ist nicht geöffnet.").arg(name_));
}

int DataSet::fetchMore(int count)
{
    if (allFetched_ || !cursor_)
        return 0;
    int fetched = 0;
    while (fetched < count) {
        if (!cursor_->fetch()) {
            allFetched_ = true;
            cursor_->close();
            break;
        }
        Row row(fields_.size());
        for (std::size_t i = 0; i < fields_.size(); ++i)
            row[i] = cursor_->valueOrBlobRef(static_cast<int>(i));
        rows_.push_back(std::move(row));
        ++fetched;
    }
    if (fetched > 0)
        emit rowsInserted(rowCount() - fetched, rowCount() - 1);
    return fetched;
}

void DataSet::fetchAll()
{
    while (!allFetched_)
        fetchMore(1000);
}

void DataSet::fetchInto(int row)
{
    while (!allFetched_ && row >= rowCount())
        fetchMore(std::max(kFirstFetch, row + 1 - rowCount()));
}

bool DataSet::isEmpty()
{
    requireOpen();
    return rows_.empty();
}

void DataSet::setCurrentRow(int row)
{
    requireOpen();
    fetchInto(row);
    if (rows_.empty())
        return;
    row = std::clamp(row, 0, rowCount() - 1);
    if (row == current_)
        return;
    if (isEditing())
        post();
    current_ = row;
    eof_ = false;
    emit currentRowChanged(current_);
}

void DataSet::first()
{
    setCurrentRow(0);
}

void DataSet::next()
{
    requireOpen();
    fetchInto(current_ + 1);
    if (current_ + 1 >= rowCount()) {
        eof_ = true;
        return;
    }
    setCurrentRow(current_ + 1);
}

void DataSet::last()
{
    fetchAll();
    setCurrentRow(rowCount() - 1);
}

bool DataSet::locate(const QString &field, const QVariant &value)
{
    requireOpen();
    const int index = fieldIndex(field);
    if (index < 0)
        throw Error(QStringLiteral("Das Feld \"%1\" gibt es nicht.").arg(field));
    for (int row = 0;; ++row) {
        fetchInto(row);
        if (row >= rowCount())
            return false;
        const QVariant v = this->value(row, index);
        const bool equal = (v.typeId() == QMetaType::QString || value.typeId() == QMetaType::QString)
                               ? v.toString().compare(value.toString(), Qt::CaseInsensitive) == 0
                               : v == value;
        if (equal && !(v.isNull() && !value.isNull())) {
            setCurrentRow(row);
            return true;
        }
    }
}

int DataSet::fieldIndex(const QString &name) const
{
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

QStringList DataSet::fieldNames() const
{
    QStringList names;
    for (const FieldInfo &f : fields_)
        names.append(f.name);
    return names;
}

QVariant DataSet::resolved(Row &row, int field)
{
    QVariant &v = row[static_cast<std::size_t>(field)];
    if (v.canConvert<BlobRef>() && v.userType() == qMetaTypeId<BlobRef>())
        v = connection_.readBlob(v.value<BlobRef>());
    return v;
}

QVariant DataSet::value(const QString &field)
{
    const int index = fieldIndex(field);
    if (index < 0)
        throw Error(QStringLiteral("Das Feld \"%1\" gibt es nicht.").arg(field));
    if (current_ < 0)
        return {};
    if (pending_)
        return resolved(*pending_, index);
    return value(current_, index);
}

QVariant DataSet::value(int row, int field)
{
    if (row == current_ && pending_)
        return resolved(*pending_, field);
    return resolved(rows_.at(static_cast<std::size_t>(row)), field);
}

void DataSet::setValue(const QString &field, const QVariant &value)
{
    const int index = fieldIndex(field);
    if (index < 0)
        throw Error(QStringLiteral("Das Feld \"%1\" gibt es nicht.").arg(field));
    const bool outOfDate = !isEditing() && beginEdit();
    (*pending_)[static_cast<std::size_t>(index)] = value;
    if (outOfDate)
        emit rowChanged(current_);
    emit fieldChanged(fields_[static_cast<std::size_t>(index)].name);
}

void DataSet::enterEditing(State state)
{
    if (state == State::Insert)
        emit aboutToInsert();
    else
        emit aboutToEdit();
    setState(state);
}

void DataSet::setState(State state)
{
    if (state_ == state)
        return;
    state_ = state;
    emit stateChanged(state_);
}

void DataSet::edit()
{
    if (beginEdit())
        emit rowChanged(current_);
}

// Enters edit state from the row as stored now; true when that differs from the row shown.
bool DataSet::beginEdit()
{
    requireOpen();
    if (isEditing())
        return false;
    if (isReadOnly())
        throw Error(QStringLiteral("Die Datenmenge \"%1\" kann nicht geändert werden.").arg(name_));
    if (current_ < 0)
        throw Error(QStringLiteral("Es ist keine Datenzeile zum Bearbeiten vorhanden."));
    bool outOfDate = false;
    storedVersion_ = QVariant();
    if (hasKeyFields()) {
        const std::optional<StoredRow> stored = readStored(keyOf(rows_[static_cast<std::size_t>(current_)]));
        if (!stored) {
            emit rowChanged(current_);
            throw DatabaseError(DatabaseError::Kind::RowDeleted,
                                QStringLiteral("Der Datensatz wurde inzwischen an einem anderen Arbeitsplatz gelöscht. "
                                               "Öffnen Sie die Liste bitte neu."));
        }
        outOfDate = takeStored(*stored);
        storedVersion_ = stored->version;
    }
    Row copy = rows_[static_cast<std::size_t>(current_)];
    for (int i = 0; i < fieldCount(); ++i)
        resolved(copy, i);
    enterEditing(State::Edit);
    original_ = copy;
    pending_ = std::move(copy);
    return outOfDate;
}

void DataSet::insert()
{
    requireOpen();
    if (isEditing())
        post();
    if (isReadOnly())
        throw Error(QStringLiteral("Die Datenmenge \"%1\" kann nicht geändert werden.").arg(name_));
    enterEditing(State::Insert);
    const int at = current_ < 0 ? 0 : current_ + 1;
    beforeInsert_ = current_;
    rows_.insert(rows_.begin() + at, Row(fields_.size()));
    pending_ = Row(fields_.size());
    original_.reset();
    current_ = at;
    eof_ = false;
    emit rowsInserted(at, at);
    emit currentRowChanged(current_);
}

void DataSet::append()
{
    requireOpen();
    fetchAll();
    if (!rows_.empty() && current_ != rowCount() - 1) {
        if (isEditing())
            post();
        current_ = rowCount() - 1;
        emit currentRowChanged(current_);
    }
    insert();
}

QVariant DataSet::storedValue(int field, const QVariant &value) const
{
    // An empty entry in a text field is stored as NULL (text blobs keep what they hold); an emptied
    // date field holds no date.
    const FieldKind kind = fields_[static_cast<std::size_t>(field)].kind;
    if (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty()
        && ((kind == FieldKind::Text && value.toString().isEmpty()) || kind == FieldKind::Date
            || kind == FieldKind::Timestamp))
        return {};
    return value;
}


QVariant DataSet::shownAsStored(int field, const QVariant &value) const
{
    // A fixed-point entry shows as the database rounded it ("0,5005" as 0.501 in three places).
    const FieldInfo &f = fields_[static_cast<std::size_t>(field)];
    if (f.kind != FieldKind::Fixed || value.isNull())
        return value;
    try {
        return fixedpoint::value(fixedpoint::toScaled(value, f.scale, {INT64_MIN, INT64_MAX}), f.scale);
    } catch (const ValueError &) {
        return value; // a column this dataset does not write keeps what it was given
    }
}

std::vector<int> DataSet::ownColumns() const
{
    std::vector<int> indexes;
    for (int i = 0; i < fieldCount(); ++i) {
        const FieldInfo &f = fields_[static_cast<std::size_t>(i)];
        if (f.relation.compare(table_, Qt::CaseInsensitive) == 0 && !f.column.isEmpty())
            indexes.push_back(i);
    }
    return indexes;
}

bool DataSet::hasKeyFields() const
{
    return !keyColumns_.isEmpty()
           && std::all_of(keyColumns_.begin(), keyColumns_.end(), [this](const QString &c) { return fieldIndex(c) >= 0; });
}

DataSet::Key DataSet::keyOf(const Row &row) const
{
    Key key;
    for (const QString &column : keyColumns_) {
        const int field = fieldIndex(column);
        if (field < 0)
            throw Error(QStringLiteral("Die Datenmenge \"%1\" enthält ihren Schlüssel %2 nicht.").arg(name_, column));
        key.push_back(row[static_cast<std::size_t>(field)]);
    }
    return key;
}

QString DataSet::keyCondition() const
{
    QStringList parts;
    for (const QString &column : keyColumns_)
        parts.append(QStringLiteral("%1 = :%2").arg(quoted(column), oldKeyParam(column)));
    return QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
}

void DataSet::bindKey(Statement &statement, const Key &key) const
{
    for (qsizetype i = 0; i < keyColumns_.size(); ++i)
        statement.setParam(oldKeyParam(keyColumns_[i]), key[static_cast<std::size_t>(i)]);
}

std::optional<DataSet::StoredRow> DataSet::readStored(const Key &key)
{
    const std::vector<int> own = ownColumns();
    QStringList names;
    for (int i : own)
        names.append(quoted(fields_[static_cast<std::size_t>(i)].column.toUpper()));
    names.append(QStringLiteral("RDB$RECORD_VERSION"));
    Statement statement(connection_, QStringLiteral("SELECT %1 FROM %2").arg(names.join(QStringLiteral(", ")), quoted(table_))
                                         + keyCondition());
    bindKey(statement, key);
    statement.execute();
    if (!statement.fetch())
        return std::nullopt;
    StoredRow stored{Row(fields_.size()), statement.value(static_cast<int>(own.size()))};
    for (std::size_t k = 0; k < own.size(); ++k)
        stored.values[static_cast<std::size_t>(own[k])] = statement.valueOrBlobRef(static_cast<int>(k));
    return stored;
}

// Puts the stored values into the current row; true when any of them differed.
bool DataSet::takeStored(const StoredRow &stored)
{
    Row &row = rows_[static_cast<std::size_t>(current_)];
    bool changed = false;
    for (int i : ownColumns()) {
        const std::size_t at = static_cast<std::size_t>(i);
        if (!sameValue(row[at], stored.values[at])) {
            row[at] = stored.values[at];
            changed = true;
        }
    }
    return changed;
}

bool DataSet::sameValue(QVariant a, QVariant b)
{
    if (isBlobRef(a) && isBlobRef(b)) {
        const BlobRef x = a.value<BlobRef>(), y = b.value<BlobRef>();
        if (x.high == y.high && x.low == y.low)
            return true;
    }
    try {
        if (isBlobRef(a))
            a = connection_.readBlob(a.value<BlobRef>());
        if (isBlobRef(b))
            b = connection_.readBlob(b.value<BlobRef>());
    } catch (const DatabaseError &) {
        return false;  // an old blob that is gone: the row has changed since
    }
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a == b;
}

bool DataSet::changedSince(const QVariant &version)
{
    const std::optional<StoredRow> now = readStored(keyOf(rows_[static_cast<std::size_t>(current_)]));
    return !now || now->version != version;
}

void DataSet::refuseChangedEdit(const QString &databaseText)
{
    const std::optional<StoredRow> stored = readStored(keyOf(*original_));
    if (!stored)
        throw DatabaseError(DatabaseError::Kind::RowDeleted, deletedElsewhere(), databaseText);
    takeStored(*stored);
    Row now = rows_[static_cast<std::size_t>(current_)];
    for (int i = 0; i < fieldCount(); ++i)
        resolved(now, i);
    Row mine = std::move(*pending_);
    Row merged = now;
    for (std::size_t i = 0; i < merged.size(); ++i)
        if (!sameValue(mine[i], (*original_)[i]))
            merged[i] = mine[i];
    original_ = std::move(now);
    pending_ = std::move(merged);
    storedVersion_ = stored->version;
    emit rowChanged(current_);
    throw DatabaseError(DatabaseError::Kind::RowChanged, changedWhileEditing(), databaseText);
}

void DataSet::refuseChangedRemoval(const StoredRow &stored, const QString &databaseText)
{
    pending_.reset();
    original_.reset();
    storedVersion_ = QVariant();
    setState(State::Browse);
    takeStored(stored);
    emit rowChanged(current_);
    throw DatabaseError(DatabaseError::Kind::RowChanged,
                        QStringLiteral("Der Datensatz wurde inzwischen an einem anderen Arbeitsplatz geändert und "
                                       "deshalb nicht gelöscht. Angezeigt wird jetzt der gespeicherte Stand; bitte "
                                       "prüfen Sie ihn und löschen Sie ihn gegebenenfalls erneut."),
                        databaseText);
}

void DataSet::writeRow(const Row &values)
{
    QStringList columns;
    std::vector<int> indexes;
    for (int i : ownColumns()) {
        const FieldInfo &f = fields_[static_cast<std::size_t>(i)];
        if (writable_.isEmpty() || writable_.contains(f.column.toUpper())) {
            columns.append(f.column.toUpper());
            indexes.push_back(i);
        }
    }
    // An update writes only over the row version that editing started from.
    const bool checkVersion = state_ == State::Edit && storedVersion_.isValid();
    QString sql;
    if (state_ == State::Insert) {
        QStringList names, markers;
        for (const QString &c : columns) {
            names.append(quoted(c));
            markers.append(QLatin1Char(':') + c);
        }
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(quoted(table_), names.join(QStringLiteral(", ")),
                                                                   markers.join(QStringLiteral(", ")));
    } else {
        QStringList assignments;
        for (const QString &c : columns)
            assignments.append(quoted(c) + QStringLiteral(" = :") + c);
        sql = QStringLiteral("UPDATE %1 SET %2").arg(quoted(table_), assignments.join(QStringLiteral(", "))) + keyCondition();
        if (checkVersion)
            sql += QStringLiteral(" AND RDB$RECORD_VERSION = :") + kVersionParam;
    }
    Statement statement(connection_, sql);
    for (std::size_t k = 0; k < indexes.size(); ++k)
        statement.setParam(columns[static_cast<qsizetype>(k)], storedValue(indexes[k], values[static_cast<std::size_t>(indexes[k])]));
    // The database stores NUMERIC(15,3) in a 64-bit integer and would take more digits than declared.
    const bool anyFixed = std::any_of(indexes.begin(), indexes.end(),
                                      [&](int i) { return fields_[static_cast<std::size_t>(i)].kind == FieldKind::Fixed; });
    if (anyFixed) {
        const QHash<QString, int> precisions = fixedpoint::declaredPrecisions(connection_, table_);
        for (const QString &column : columns)
            if (precisions.contains(column))
                statement.setParamPrecision(column, precisions.value(column));
    }
    if (state_ == State::Edit) {
        bindKey(statement, keyOf(*original_));
        if (checkVersion)
            statement.setParam(kVersionParam, storedVersion_);
    }
    try {
        statement.execute();
    } catch (const DatabaseError &e) {
        // The engine reports a held row and a row changed meanwhile alike; the stored version
        // tells them apart.
        if (checkVersion && isUpdateConflict(e) && changedSince(storedVersion_))
            refuseChangedEdit(e.databaseText());
        throw;
    }
    if (checkVersion && statement.rowsAffected() == 0)
        refuseChangedEdit({});
}

void DataSet::post()
{
    if (!isEditing())
        return;
    writeRow(*pending_);
    Row stored = std::move(*pending_);
    for (int i = 0; i < fieldCount(); ++i)
        stored[static_cast<std::size_t>(i)] = shownAsStored(i, storedValue(i, stored[static_cast<std::size_t>(i)]));
    rows_[static_cast<std::size_t>(current_)] = std::move(stored);
    pending_.reset();
    original_.reset();
    storedVersion_ = QVariant();
    setState(State::Browse);
    // The row as the table now holds it (numbers typed as text, defaults), so that a later
    // comparison with the stored row finds only other clients' changes.
    if (hasKeyFields())
        if (const std::optional<StoredRow> now = readStored(keyOf(rows_[static_cast<std::size_t>(current_)])))
            takeStored(*now);
    emit rowChanged(current_);
}

void DataSet::cancel()
{
    if (!isEditing())
        return;
    const bool inserted = state_ == State::Insert;
    pending_.reset();
    original_.reset();
    setState(State::Browse);
    if (inserted) {
        const int row = current_;
        rows_.erase(rows_.begin() + row);
        current_ = rows_.empty() ? -1 : std::clamp(beforeInsert_, 0, rowCount() - 1);
        eof_ = rows_.empty();
        emit rowRemoved(row);
        emit currentRowChanged(current_);
    } else {
        emit rowChanged(current_);
    }
}

void DataSet::remove()
{
    requireOpen();
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    if (isReadOnly())
        throw Error(QStringLiteral("Die Datenmenge \"%1\" kann nicht geändert werden.").arg(name_));
    if (current_ < 0)
        throw Error(QStringLiteral("Es ist keine Datenzeile zum Löschen vorhanden."));
    // While editing, the row shown is the one read when editing began.
    const Row &row = isEditing() && original_ ? *original_ : rows_[static_cast<std::size_t>(current_)];
    const Key keyValue = keyOf(row);
    const std::optional<StoredRow> stored = readStored(keyValue);
    if (stored) {
        bool changed = isEditing() && stored->version != storedVersion_;
        for (int i : ownColumns())
            changed = changed || (!isEditing() && !sameValue(row[static_cast<std::size_t>(i)], stored->values[static_cast<std::size_t>(i)]));
        if (changed)
            refuseChangedRemoval(*stored, {});
        Statement statement(connection_, QStringLiteral("DELETE FROM %1").arg(quoted(table_)) + keyCondition()
                                             + QStringLiteral(" AND RDB$RECORD_VERSION = :") + kVersionParam);
        bindKey(statement, keyValue);
        statement.setParam(kVersionParam, stored->version);
        QString conflict;
        try {
            statement.execute();
        } catch (const DatabaseError &e) {
            if (!isUpdateConflict(e) || !changedSince(stored->version))
                throw;
            conflict = e.databaseText();
        }
        if (!conflict.isEmpty() || statement.rowsAffected() == 0)
            if (const std::optional<StoredRow> now = readStored(keyValue))
                refuseChangedRemoval(*now, conflict);
    }
    // A row another client deleted already is simply gone from the list as well.
    pending_.reset();
    original_.reset();
    storedVersion_ = QVariant();
    setState(State::Browse);
    const int removed = current_;
    rows_.erase(rows_.begin() + removed);
    fetchInto(removed);
    current_ = rows_.empty() ? -1 : std::min(removed, rowCount() - 1);
    eof_ = rows_.empty();
    emit rowRemoved(removed);
    emit currentRowChanged(current_);
}

} // namespace fb
