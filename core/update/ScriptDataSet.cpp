#include "core/update/ScriptDataSet.h"

#include "platform/script/Errors.h"
#include "platform/script/Text.h"

#include <cmath>

using script::CallArgs;
using script::Value;

namespace {

Value none() { return Value(); }

[[noreturn]] void fail(const QString &message) { throw script::ScriptException(QStringLiteral("EDatabaseError"), message); }

enum class FieldKind { Text, Integer, Float, Boolean, DateTime };

// The field types the table keeps, by the ordinal values of TFieldType that Pascal scripts use.
struct FieldTypeName {
    const char *name;
    int type;
    FieldKind kind;
};
constexpr FieldTypeName kFieldTypes[] = {
    {"ftString", 1, FieldKind::Text},        {"ftSmallint", 2, FieldKind::Integer}, {"ftInteger", 3, FieldKind::Integer},
    {"ftWord", 4, FieldKind::Integer},       {"ftBoolean", 5, FieldKind::Boolean},  {"ftFloat", 6, FieldKind::Float},
    {"ftCurrency", 7, FieldKind::Float},     {"ftBCD", 8, FieldKind::Float},        {"ftDate", 9, FieldKind::DateTime},
    {"ftTime", 10, FieldKind::DateTime},     {"ftDateTime", 11, FieldKind::DateTime}, {"ftMemo", 16, FieldKind::Text},
    {"ftFixedChar", 18, FieldKind::Text},    {"ftWideString", 24, FieldKind::Text}, {"ftLargeint", 25, FieldKind::Integer},
    {"ftWideMemo", 38, FieldKind::Text}};

struct FieldDef {
    QString name;
    FieldKind kind;
    int size;   // texts: the most characters; 0 for no limit
    bool required;
};

class FieldDefs : public script::Object {
public:
    std::vector<FieldDef> defs;
};

class ClientDataSet : public script::Object, public std::enable_shared_from_this<ClientDataSet> {
public:
    enum class State { Inactive, Browse, Edit, Insert };

    std::shared_ptr<FieldDefs> fieldDefs = std::make_shared<FieldDefs>();
    std::vector<FieldDef> fields;
    std::vector<std::vector<Value>> rows;
    std::vector<Value> buffer; // the row being edited or inserted
    State state = State::Inactive;
    qsizetype current = -1;
    qsizetype insertAt = 0;
    bool eof = true;
    bool bof = true;

    void createDataSet()
    {
        if (fieldDefs->defs.empty())
            fail(QStringLiteral("TClientDataSet: es sind keine Felder definiert (FieldDefs)."));
        fields = fieldDefs->defs;
        rows.clear();
        state = State::Browse;
        moveTo(-1);
    }
    void close()
    {
        fields.clear();
        rows.clear();
        buffer.clear();
        state = State::Inactive;
        moveTo(-1);
    }
    void requireActive() const
    {
        if (state == State::Inactive)
            fail(QStringLiteral("TClientDataSet: die Datenmenge ist nicht geöffnet."));
    }
    bool editing() const { return state == State::Edit || state == State::Insert; }

    // Moving away from a changed row keeps the change, as scripts expect of any dataset.
    void leaveRow()
    {
        requireActive();
        if (editing())
            post();
    }
    void startInsert(qsizetype position)
    {
        leaveRow();
        buffer.assign(fields.size(), Value::null());
        insertAt = position;
        state = State::Insert;
    }
    void edit()
    {
        requireActive();
        if (editing())
            return;
        if (current < 0)
            fail(QStringLiteral("TClientDataSet: die Datenmenge ist leer, es gibt keine Zeile zum Bearbeiten."));
        buffer = rows[size_t(current)];
        state = State::Edit;
    }
    void post()
    {
        if (!editing())
            fail(QStringLiteral("TClientDataSet: die Datenmenge ist nicht im Bearbeitungs- oder Einfügemodus."));
        for (size_t i = 0; i < fields.size(); ++i)
            if (fields[i].required && buffer[i].isNull())
                fail(QStringLiteral("Das Feld \"%1\" muss einen Wert haben.").arg(fields[i].name));
        if (state == State::Insert) {
            rows.insert(rows.begin() + insertAt, buffer);
            current = insertAt;
        } else {
            rows[size_t(current)] = buffer;
        }
        state = State::Browse;
        eof = bof = false;
    }
    void cancel()
    {
        if (editing())
            state = State::Browse;
    }
    void remove()
    {
        requireActive();
        if (state == State::Insert) {
            cancel();
            return;
        }
        if (current < 0)
            fail(QStringLiteral("TClientDataSet: die Datenmenge ist leer, es gibt keine Zeile zum Löschen."));
        state = State::Browse;
        rows.erase(rows.begin() + current);
        moveTo(qMin(current, qsizetype(rows.size()) - 1));
    }
    void moveTo(qsizetype row)
    {
        current = rows.empty() ? -1 : row;
        eof = bof = rows.empty();
    }
    void next()
    {
        leaveRow();
        if (current + 1 < qsizetype(rows.size())) {
            ++current;
            bof = false;
        } else {
            eof = true;
        }
    }
    void prior()
    {
        leaveRow();
        if (current > 0) {
            --current;
            eof = false;
        } else {
            bof = true;
        }
    }
    size_t fieldIndex(const QString &name) const
    {
        requireActive();
        for (size_t i = 0; i < fields.size(); ++i)
            if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
                return i;
        fail(QStringLiteral("TClientDataSet: das Feld \"%1\" gibt es nicht.").arg(name));
    }
    Value value(size_t field) const
    {
        requireActive();
        if (editing())
            return buffer[field];
        return current < 0 ? Value::null() : rows[size_t(current)][field];
    }
    void setValue(size_t field, const Value &v)
    {
        if (!editing())
            fail(QStringLiteral("TClientDataSet: die Datenmenge ist nicht im Bearbeitungs- oder Einfügemodus."));
        buffer[field] = stored(fields[field], v);
    }

private:
    // The value in the field's own type; what does not fit is refused, nothing is cut.
    static Value stored(const FieldDef &f, const Value &v)
    {
        if (v.isNull() || v.isEmpty())
            return Value::null();
        const bool isText = v.kind() == script::Kind::String || v.kind() == script::Kind::Char;
        const QString text = isText ? v.toString().trimmed() : QString();
        if (isText && text.isEmpty() && f.kind != FieldKind::Text)
            return Value::null();
        const auto refuse = [&f, &v](const char *what) -> Value {
            fail(QStringLiteral("Das Feld \"%1\" erwartet %2, nicht \"%3\".").arg(f.name, QString::fromUtf8(what), v.toString()));
        };
        switch (f.kind) {
        case FieldKind::Text: {
            const QString s = v.kind() == script::Kind::Float ? script::text::floatToStr(v.rawFloat())
                            : v.kind() == script::Kind::DateTime ? script::text::dateTimeToStr(v.rawFloat())
                                                                 : v.toString();
            if (f.size > 0 && s.size() > f.size)
                fail(QStringLiteral("Der Text für das Feld \"%1\" ist %2 Zeichen lang, erlaubt sind höchstens %3.")
                         .arg(f.name)
                         .arg(s.size())
                         .arg(f.size));
            return Value(s);
        }
        case FieldKind::Integer: {
            if (isText) {
                const auto n = script::text::parseInt(text);
                return n ? Value(*n) : refuse("eine ganze Zahl");
            }
            const double d = v.toFloat();
            return d == std::floor(d) && std::fabs(d) < 9.0e18 ? Value(int64_t(d)) : refuse("eine ganze Zahl");
        }
        case FieldKind::Float: {
            if (isText) {
                const auto n = script::text::parseFloat(text);
                return n ? Value(*n) : refuse("eine Zahl");
            }
            return Value(v.toFloat());
        }
        case FieldKind::Boolean:
            if (isText) {
                if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
                    return Value(true);
                if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
                    return Value(false);
                return refuse("True oder False");
            }
            return Value(v.toBool());
        case FieldKind::DateTime: {
            if (isText) {
                const auto d = script::text::parseDateTime(text);
                return d ? Value::dateTime(*d) : refuse("ein Datum");
            }
            return Value::dateTime(v.toFloat());
        }
        }
        return Value::null();
    }
};

// A field of the dataset's current row (or of the row being edited). It finds its column again by
// name when the dataset was closed and created anew with other fields.
class DataSetField : public script::Object {
public:
    DataSetField(std::shared_ptr<ClientDataSet> d, size_t i) : dataSet(std::move(d)), index(i), name(dataSet->fields[i].name) {}
    Value value() { return dataSet->value(column()); }
    void set(const Value &v) { dataSet->setValue(column(), v); }

    std::shared_ptr<ClientDataSet> dataSet;
    size_t index;
    QString name;

private:
    size_t column()
    {
        if (index >= dataSet->fields.size() || dataSet->fields[index].name.compare(name, Qt::CaseInsensitive) != 0)
            index = dataSet->fieldIndex(name);
        return index;
    }
};

QString asString(const Value &v)
{
    switch (v.kind()) {
    case script::Kind::Null: return QString();
    case script::Kind::Float: return script::text::floatToStr(v.rawFloat());
    case script::Kind::DateTime: return script::text::dateTimeToStr(v.rawFloat());
    default: return v.toString();
    }
}

int64_t asInteger(const Value &v)
{
    if (v.isNull())
        return 0;
    if (v.kind() == script::Kind::String) {
        const auto n = script::text::parseInt(v.rawString());
        if (!n)
            fail(QStringLiteral("\"%1\" ist keine ganze Zahl.").arg(v.rawString()));
        return *n;
    }
    if (v.kind() == script::Kind::Float)
        return std::llround(v.rawFloat());
    return v.toInt();
}

double asFloat(const Value &v)
{
    if (v.isNull())
        return 0.0;
    if (v.kind() == script::Kind::String) {
        const auto n = script::text::parseFloat(v.rawString());
        if (!n)
            fail(QStringLiteral("\"%1\" ist keine Zahl.").arg(v.rawString()));
        return *n;
    }
    return v.toFloat();
}

void registerField(script::Registrations &r)
{
    const auto field = [](CallArgs &a) -> DataSetField & { return a.selfAs<DataSetField>(); };
    const auto setter = [field](CallArgs &a) {
        field(a).set(a[0]);
        return none();
    };
    r.addClass(QStringLiteral("TField"), QStringLiteral("TObject"))
        .property(QStringLiteral("property FieldName : String"),
                  [field](CallArgs &a) { return Value(field(a).name); })
        .property(QStringLiteral("property IsNull : Boolean"), [field](CallArgs &a) { return Value(field(a).value().isNull()); })
        .property(QStringLiteral("property AsString : String"), [field](CallArgs &a) { return Value(asString(field(a).value())); }, setter)
        .property(QStringLiteral("property AsInteger : Integer"), [field](CallArgs &a) { return Value(asInteger(field(a).value())); },
                  setter)
        .property(QStringLiteral("property AsFloat : Double"), [field](CallArgs &a) { return Value(asFloat(field(a).value())); }, setter)
        .property(QStringLiteral("property AsBoolean : Boolean"),
                  [field](CallArgs &a) {
                      const Value v = field(a).value();
                      return Value(!v.isNull() && v.toBool());
                  },
                  setter)
        .property(QStringLiteral("property AsVariant : Variant"), [field](CallArgs &a) { return field(a).value(); }, setter)
        .property(QStringLiteral("property Value : Variant"), [field](CallArgs &a) { return field(a).value(); }, setter)
        .method(QStringLiteral("procedure Clear"), [field](CallArgs &a) {
            field(a).set(Value::null());
            return none();
        });
}

void registerFieldDefs(script::Registrations &r)
{
    const auto defs = [](CallArgs &a) -> std::vector<FieldDef> & { return a.selfAs<FieldDefs>().defs; };
    r.addClass(QStringLiteral("TFieldDefs"), QStringLiteral("TPersistent"))
        .method(QStringLiteral("procedure Add(const Name : string; DataType : Integer; Size : Integer = 0; Required : Boolean = False)"),
                [defs](CallArgs &a) {
                    const QString name = a[0].toString().trimmed();
                    if (name.isEmpty())
                        fail(QStringLiteral("TClientDataSet: ein Feld braucht einen Namen."));
                    for (const FieldDef &f : defs(a))
                        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
                            fail(QStringLiteral("TClientDataSet: das Feld \"%1\" gibt es schon.").arg(name));
                    const int type = int(a[1].toInt());
                    const auto *known = std::find_if(std::begin(kFieldTypes), std::end(kFieldTypes),
                                                     [type](const FieldTypeName &t) { return t.type == type; });
                    if (known == std::end(kFieldTypes))
                        fail(QStringLiteral("TClientDataSet: der Feldtyp %1 von \"%2\" wird nicht unterstützt.").arg(type).arg(name));
                    defs(a).push_back({name, known->kind, int(qMax<int64_t>(0, a[2].toInt())), a[3].toBool()});
                    return none();
                })
        .method(QStringLiteral("procedure Clear"),
                [defs](CallArgs &a) {
                    defs(a).clear();
                    return none();
                })
        .property(QStringLiteral("property Count : Integer"), [defs](CallArgs &a) { return Value(int64_t(defs(a).size())); });
    for (const FieldTypeName &t : kFieldTypes)
        r.addConstant(QString::fromLatin1(t.name), Value(t.type));
}

void registerDataSet(script::Registrations &r)
{
    const auto ds = [](CallArgs &a) -> ClientDataSet & { return a.selfAs<ClientDataSet>(); };
    const auto op = [ds](void (ClientDataSet::*f)()) {
        return [ds, f](CallArgs &a) {
            (ds(a).*f)();
            return none();
        };
    };
    r.addClass(QStringLiteral("TClientDataSet"), QStringLiteral("TDataSet"))
        .constructor(QStringLiteral("constructor Create(AOwner : TComponent)"),
                     [](CallArgs &) { return Value(std::shared_ptr<script::Object>(std::make_shared<ClientDataSet>())); })
        .property(QStringLiteral("property FieldDefs : TFieldDefs"),
                  [ds](CallArgs &a) { return Value(std::shared_ptr<script::Object>(ds(a).fieldDefs)); })
        .method(QStringLiteral("procedure CreateDataSet"), op(&ClientDataSet::createDataSet))
        .method(QStringLiteral("procedure Close"), op(&ClientDataSet::close))
        .method(QStringLiteral("procedure Append"),
                [ds](CallArgs &a) {
                    auto &d = ds(a);
                    d.startInsert(qsizetype(d.rows.size()));
                    return none();
                })
        .method(QStringLiteral("procedure Insert"),
                [ds](CallArgs &a) {
                    auto &d = ds(a);
                    d.leaveRow();
                    d.startInsert(qMax<qsizetype>(0, d.current));
                    return none();
                })
        .method(QStringLiteral("procedure Edit"), op(&ClientDataSet::edit))
        .method(QStringLiteral("procedure Post"), op(&ClientDataSet::post))
        .method(QStringLiteral("procedure Cancel"), op(&ClientDataSet::cancel))
        .method(QStringLiteral("procedure Delete"), op(&ClientDataSet::remove))
        .method(QStringLiteral("procedure First"),
                [ds](CallArgs &a) {
                    auto &d = ds(a);
                    d.leaveRow();
                    d.moveTo(0);
                    return none();
                })
        .method(QStringLiteral("procedure Last"),
                [ds](CallArgs &a) {
                    auto &d = ds(a);
                    d.leaveRow();
                    d.moveTo(qsizetype(d.rows.size()) - 1);
                    return none();
                })
        .method(QStringLiteral("procedure Next"), op(&ClientDataSet::next))
        .method(QStringLiteral("procedure Prior"), op(&ClientDataSet::prior))
        .method(QStringLiteral("function FieldByName(const FieldName : string) : TField"),
                [](CallArgs &a) {
                    auto &d = a.selfAs<ClientDataSet>();
                    const size_t index = d.fieldIndex(a[0].toString());
                    return Value(std::shared_ptr<script::Object>(std::make_shared<DataSetField>(d.shared_from_this(), index)));
                })
        .property(QStringLiteral("property Active : Boolean"), [ds](CallArgs &a) { return Value(ds(a).state != ClientDataSet::State::Inactive); },
                  [ds](CallArgs &a) {
                      auto &d = ds(a);
                      const bool wanted = a[0].toBool();
                      if (wanted && d.state == ClientDataSet::State::Inactive)
                          d.createDataSet();
                      else if (!wanted)
                          d.close();
                      return none();
                  })
        .property(QStringLiteral("property Eof : Boolean"), [ds](CallArgs &a) { return Value(ds(a).eof); })
        .property(QStringLiteral("property Bof : Boolean"), [ds](CallArgs &a) { return Value(ds(a).bof); })
        .property(QStringLiteral("property RecordCount : Integer"), [ds](CallArgs &a) { return Value(int64_t(ds(a).rows.size())); })
        .property(QStringLiteral("property RecNo : Integer"), [ds](CallArgs &a) { return Value(int64_t(ds(a).current + 1)); })
        .property(QStringLiteral("property FieldCount : Integer"), [ds](CallArgs &a) { return Value(int64_t(ds(a).fields.size())); })
        .method(QStringLiteral("function IsEmpty : Boolean"), [ds](CallArgs &a) { return Value(ds(a).rows.empty()); });
}

} // namespace

void registerClientDataSet(script::Registrations &registrations)
{
    registerField(registrations);
    registerFieldDefs(registrations);
    registerDataSet(registrations);
}
