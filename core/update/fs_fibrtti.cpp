#include "core/update/fs_fibrtti.h"

#include "platform/fb/Connection.h"
#include "platform/fb/Errors.h"
#include "platform/fb/Statement.h"
#include "platform/script/Errors.h"
#include "platform/script/StringList.h"
#include "platform/script/Text.h"

#include <QDateTime>
#include <QRegularExpression>

using script::CallArgs;
using script::Value;

namespace {

Value none() { return Value(); }

// Errors of the database classes reach scripts as EDatabaseError, so that "on E: EDatabaseError"
// catches a failing statement as well as a misuse of a query.
[[noreturn]] void fail(const QString &message) { throw script::ScriptException(QStringLiteral("EDatabaseError"), message); }

// A member that talks to the database: its errors become EDatabaseError with the database's text.
template <class F> script::NativeFunction databaseCall(F body)
{
    return [body](CallArgs &a) -> Value {
        try {
            return body(a);
        } catch (const fb::Error &e) {
            fail(e.message());
        }
    };
}

// ---------------------------------------------------------------- database and transaction

class FibDatabase : public script::Object {
public:
    explicit FibDatabase(ConnectionSource c) : connection(std::move(c)) {}
    ConnectionSource connection;
};

// The connection keeps one Firebird transaction running for the whole program. A script's Commit or
// Rollback ends "its" transaction: the work is committed or undone, the connection goes on with a
// fresh one, and this object refuses work until the script starts the transaction again.
class FibTransaction : public script::Object {
public:
    explicit FibTransaction(ConnectionSource c) : connection(std::move(c)) {}

    fb::Connection &requireActive()
    {
        if (!active)
            fail(QStringLiteral("Die Transaktion ist nicht aktiv."));
        return connection();
    }
    void commit()
    {
        requireActive().commitAndRestart();
        active = false;
    }
    void commitRetaining() { requireActive().commitRetaining(); }
    void rollbackRetaining() { requireActive().executeImmediate(QStringLiteral("ROLLBACK RETAIN")); }
    void rollback()
    {
        fb::Connection &c = requireActive();
        c.executeImmediate(QStringLiteral("ROLLBACK RETAIN"));
        c.commitAndRestart(); // nothing left to commit: this only ends the transaction's snapshot
        active = false;
    }
    void start()
    {
        if (active)
            fail(QStringLiteral("Die Transaktion ist bereits aktiv."));
        active = true;
    }

    ConnectionSource connection;
    bool active = true;
};

// COMMIT, ROLLBACK and SET TRANSACTION sent as SQL text would end or replace the connection's
// transaction behind its back; they go through the transaction object instead.
// In an SQL script, COMMIT and ROLLBACK end the work done so far and the script goes on in a fresh
// transaction, so that later statements see the tables made before.
enum class AfterEnd { Stop, Continue };

void runTransactionStatement(const QString &sql, FibTransaction &transaction, bool &handled, AfterEnd after = AfterEnd::Stop)
{
    static const QRegularExpression commit(QStringLiteral("^COMMIT(\\s+WORK)?(\\s+(RETAIN|RETAINING))?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression rollback(QStringLiteral("^ROLLBACK(\\s+WORK)?(\\s+(RETAIN|RETAINING))?$"),
                                             QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression setTransaction(QStringLiteral("^SET\\s+TRANSACTION\\b"),
                                                   QRegularExpression::CaseInsensitiveOption);
    QString text = sql.trimmed();
    if (text.endsWith(QLatin1Char(';')))
        text.chop(1);
    text = text.trimmed();
    handled = true;
    if (const auto m = commit.match(text); m.hasMatch())
        m.capturedLength(2) ? transaction.commitRetaining() : transaction.commit();
    else if (const auto m = rollback.match(text); m.hasMatch())
        m.capturedLength(2) ? transaction.rollbackRetaining() : transaction.rollback();
    else if (setTransaction.match(text).hasMatch())
        fail(QStringLiteral("SET TRANSACTION ist in Skripten nicht erlaubt: das Programm arbeitet mit einer Transaktion."));
    else
        handled = false;
    if (handled && after == AfterEnd::Continue && !transaction.active)
        transaction.start();
}

// The statements of an SQL script. "SET TERM ^ ;" changes the terminator, so that the bodies of
// procedures and triggers with ";" inside stay whole; quoted text and comments are respected.
QStringList scriptStatements(const QString &text)
{
    static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)$"), QRegularExpression::CaseInsensitiveOption);
    QStringList statements;
    QString terminator = QStringLiteral(";");
    QString current;
    const auto finish = [&] {
        const QString statement = current.trimmed();
        current.clear();
        if (statement.isEmpty())
            return;
        if (const auto m = setTerm.match(statement); m.hasMatch())
            terminator = m.captured(1);
        else
            statements << statement;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\'' || c == u'"') {
            const qsizetype end = text.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? text.size() : end + 1;
            current += text.mid(i, stop - i);
            i = stop - 1;
        } else if (text.mid(i, 2) == QLatin1String("--")) {
            const qsizetype end = text.indexOf(u'\n', i);
            i = end < 0 ? text.size() : end;
            current += u'\n';
        } else if (text.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype end = text.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? text.size() : end + 1;
            current += u' ';
        } else if (QStringView(text).mid(i).startsWith(terminator)) {
            i += terminator.size() - 1;
            finish();
        } else {
            current += c;
        }
    }
    finish();
    return statements;
}

// The database and transaction a query or SQL script has been given, checked before use.
struct Target {
    fb::Connection *connection;
    FibTransaction *transaction;
};

Target targetOf(const Value &database, const Value &transaction, const char *what)
{
    auto *db = dynamic_cast<FibDatabase *>(database.toObject().get());
    if (!db)
        fail(QStringLiteral("%1: es ist keine Datenbank (Database) zugewiesen.").arg(QLatin1String(what)));
    auto *tr = dynamic_cast<FibTransaction *>(transaction.toObject().get());
    if (!tr)
        fail(QStringLiteral("%1: es ist keine Transaktion (Transaction) zugewiesen.").arg(QLatin1String(what)));
    fb::Connection &c = tr->requireActive();
    if (&c != &db->connection())
        fail(QStringLiteral("%1: Datenbank und Transaktion gehören nicht zusammen.").arg(QLatin1String(what)));
    return {&c, tr};
}

Value objectOrNil(const Value &v) { return v.isObject() ? v : Value::nil(); }

// ---------------------------------------------------------------- values

Value toScript(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return Value::null();
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::LongLong:
    case QMetaType::UInt:
        return Value(int64_t(v.toLongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return Value(v.toDouble());
    case QMetaType::Bool:
        return Value(v.toBool());
    case QMetaType::QDate:
        return Value::dateTime(script::text::toDateTime(QDateTime(v.toDate(), QTime(0, 0))));
    case QMetaType::QTime:
        return Value::dateTime(double(v.toTime().msecsSinceStartOfDay()) / 86400000.0);
    case QMetaType::QDateTime:
        return Value::dateTime(script::text::toDateTime(v.toDateTime()));
    case QMetaType::QByteArray:
        // Bytes of a binary blob, one character each.
        return Value(QString::fromLatin1(v.toByteArray()));
    default:
        return Value(v.toString());
    }
}

// ---------------------------------------------------------------- query and field

class FibQuery : public script::Object, public std::enable_shared_from_this<FibQuery> {
public:
    void execQuery()
    {
        const Target target = targetOf(database, transaction, "TpFIBQuery");
        const QString text = sql->text().trimmed();
        if (text.isEmpty())
            fail(QStringLiteral("TpFIBQuery: die Abfrage hat keinen SQL-Text."));
        close();
        bool handled = false;
        runTransactionStatement(text, *target.transaction, handled);
        if (handled)
            return;
        if (!paramCheck && !looksLikeSelect(text)) {
            // Without the parameter scan the text reaches the server unchanged (":NEW.X" in a trigger body).
            target.connection->executeImmediate(text);
            return;
        }
        if (!statement || statementOn != target.connection) {
            statement = std::make_unique<fb::Statement>(*target.connection);
            statementOn = target.connection;
        }
        statement->setSql(text);
        statement->execute();
        if (statement->isSelect()) {
            hasRow = statement->fetch();
            rowNumber = hasRow ? 1 : 0;
        }
    }
    void close()
    {
        if (statement)
            statement->close();
        hasRow = false;
        rowNumber = 0;
    }
    void next()
    {
        if (!statement || !statement->isOpen())
            fail(QStringLiteral("TpFIBQuery: die Abfrage ist nicht geöffnet."));
        if (hasRow) {
            hasRow = statement->fetch();
            ++rowNumber;
        }
    }
    int fieldIndex(const QString &name)
    {
        const int index = statement && statement->isOpen() ? statement->fieldIndex(name) : -1;
        if (index < 0)
            fail(QStringLiteral("TpFIBQuery: das Feld \"%1\" gibt es nicht.").arg(name));
        return index;
    }
    QVariant value(int index) const { return hasRow ? statement->value(index) : QVariant(); }

    std::shared_ptr<script::StringListObject> sql = std::make_shared<script::StringListObject>();
    Value database = Value::nil();
    Value transaction = Value::nil();
    bool paramCheck = true;
    bool hasRow = false;
    int rowNumber = 0;

protected:
    void onFree() override { statement.reset(); }

private:
    static bool looksLikeSelect(const QString &text)
    {
        static const QRegularExpression select(QStringLiteral("^(SELECT|WITH)\\b"), QRegularExpression::CaseInsensitiveOption);
        return select.match(text).hasMatch();
    }

    std::unique_ptr<fb::Statement> statement;
    fb::Connection *statementOn = nullptr;
};

// A field of the query's current row: reads follow the query as it moves on.
class FibField : public script::Object {
public:
    FibField(std::shared_ptr<FibQuery> q, int i) : query(std::move(q)), index(i) {}
    Value value() const
    {
        try {
            return toScript(query->value(index));
        } catch (const fb::Error &e) {
            fail(e.message());
        }
    }

    std::shared_ptr<FibQuery> query;
    int index;
};

// ---------------------------------------------------------------- SQL script

class FibScript : public script::Object {
public:
    void execute()
    {
        const Target target = targetOf(database, transaction, "TpFIBScript");
        for (const QString &statement : scriptStatements(script->text())) {
            bool handled = false;
            runTransactionStatement(statement, *target.transaction, handled, AfterEnd::Continue);
            if (!handled)
                target.connection->executeImmediate(statement);
        }
    }

    std::shared_ptr<script::StringListObject> script = std::make_shared<script::StringListObject>();
    Value database = Value::nil();
    Value transaction = Value::nil();
};

// ---------------------------------------------------------------- registration helpers

template <class T, class M> void addObjectProperty(script::ClassDef &cls, const char *declaration, M T::*member)
{
    cls.property(
        QString::fromLatin1(declaration), [member](CallArgs &a) { return a.selfAs<T>().*member; },
        [member](CallArgs &a) {
            a.selfAs<T>().*member = objectOrNil(a[0]);
            return none();
        });
}

template <class T> Value makeObject() { return Value(std::shared_ptr<script::Object>(std::make_shared<T>())); }

void registerTransaction(script::Registrations &r)
{
    r.addClass(QStringLiteral("TFIBTransaction"), QStringLiteral("TComponent"));
    const auto call = [](void (FibTransaction::*op)()) {
        return databaseCall([op](CallArgs &a) {
            (a.selfAs<FibTransaction>().*op)();
            return none();
        });
    };
    r.addClass(QStringLiteral("TpFIBTransaction"), QStringLiteral("TFibTransaction"))
        .method(QStringLiteral("procedure Commit"), call(&FibTransaction::commit))
        .method(QStringLiteral("procedure CommitRetaining"), call(&FibTransaction::commitRetaining))
        .method(QStringLiteral("procedure Rollback"), call(&FibTransaction::rollback))
        .method(QStringLiteral("procedure RollbackRetaining"), call(&FibTransaction::rollbackRetaining))
        .method(QStringLiteral("procedure StartTransaction"), call(&FibTransaction::start))
        .property(
            QStringLiteral("property Active : Boolean"), [](CallArgs &a) { return Value(a.selfAs<FibTransaction>().active); },
            databaseCall([](CallArgs &a) {
                auto &t = a.selfAs<FibTransaction>();
                const bool wanted = a[0].toBool();
                if (wanted && !t.active)
                    t.start();
                else if (!wanted && t.active)
                    t.rollback();
                return none();
            }));
}

void registerField(script::Registrations &r)
{
    // Reading gives the field's value in the type asked for; writing is accepted and has no effect.
    const auto ignore = [](CallArgs &) { return none(); };
    r.addClass(QStringLiteral("TFIBXSQLVAR"), QStringLiteral("TObject"))
        .property(
            QStringLiteral("property ASSTRING : String"),
            [](CallArgs &a) {
                const Value v = a.selfAs<FibField>().value();
                return Value(v.isNull() ? QString() : v.toString());
            },
            ignore)
        .property(
            QStringLiteral("property ASBOOLEAN : Boolean"),
            [](CallArgs &a) {
                const Value v = a.selfAs<FibField>().value();
                return Value(!v.isNull() && v.toBool());
            },
            ignore)
        .property(
            QStringLiteral("property ASINTEGER : Integer"),
            [](CallArgs &a) {
                const Value v = a.selfAs<FibField>().value();
                return Value(int64_t(v.isNull() ? 0 : v.toInt()));
            },
            ignore)
        .property(
            QStringLiteral("property ASVARIANT : Variant"), [](CallArgs &a) { return a.selfAs<FibField>().value(); }, ignore);
}

void registerQuery(script::Registrations &r)
{
    r.addClass(QStringLiteral("TFIBQuery"), QStringLiteral("TComponent"));
    auto &query = r.addClass(QStringLiteral("TpFIBQuery"), QStringLiteral("TFibQuery"));
    query.constructor(QStringLiteral("constructor Create(AOwner : TComponent)"), [](CallArgs &) { return makeObject<FibQuery>(); })
        .method(QStringLiteral("procedure Close"),
                databaseCall([](CallArgs &a) {
                    a.selfAs<FibQuery>().close();
                    return none();
                }))
        .method(QStringLiteral("procedure ExecQuery"),
                databaseCall([](CallArgs &a) {
                    a.selfAs<FibQuery>().execQuery();
                    return none();
                }))
        .method(QStringLiteral("procedure Next"),
                databaseCall([](CallArgs &a) {
                    a.selfAs<FibQuery>().next();
                    return none();
                }))
        .method(QStringLiteral("function eof : boolean"), [](CallArgs &a) { return Value(!a.selfAs<FibQuery>().hasRow); })
        .method(QStringLiteral("function bof : boolean"),
                [](CallArgs &a) {
                    const auto &q = a.selfAs<FibQuery>();
                    return Value(q.hasRow && q.rowNumber == 1);
                })
        .method(QStringLiteral("function FieldByName(const fieldname : string) : TFIBXSQLVAR"),
                [](CallArgs &a) {
                    auto &q = a.selfAs<FibQuery>();
                    const int index = q.fieldIndex(a[0].toString());
                    return Value(std::shared_ptr<script::Object>(std::make_shared<FibField>(q.shared_from_this(), index)));
                })
        .property(
            QStringLiteral("property ParamCheck : Boolean"), [](CallArgs &a) { return Value(a.selfAs<FibQuery>().paramCheck); },
            [](CallArgs &a) {
                a.selfAs<FibQuery>().paramCheck = a[0].toBool();
                return none();
            })
        .property(QStringLiteral("property SQL : TStrings"),
                  [](CallArgs &a) { return Value(std::shared_ptr<script::Object>(a.selfAs<FibQuery>().sql)); });
    addObjectProperty(query, "property Database : TFIBDatabase", &FibQuery::database);
    addObjectProperty(query, "property Transaction : TFIBTransaction", &FibQuery::transaction);
}

void registerScript(script::Registrations &r)
{
    auto &cls = r.addClass(QStringLiteral("TpFIBScript"), QStringLiteral("TComponent"));
    cls.constructor(QStringLiteral("constructor Create(AOwner : TComponent)"), [](CallArgs &) { return makeObject<FibScript>(); })
        .method(QStringLiteral("procedure ExecuteScript"),
                databaseCall([](CallArgs &a) {
                    a.selfAs<FibScript>().execute();
                    return none();
                }))
        .property(QStringLiteral("property Script : TStrings"),
                  [](CallArgs &a) { return Value(std::shared_ptr<script::Object>(a.selfAs<FibScript>().script)); });
    addObjectProperty(cls, "property Database : TFIBDatabase", &FibScript::database);
    addObjectProperty(cls, "property Transaction : TFIBTransaction", &FibScript::transaction);
}

} // namespace

std::shared_ptr<script::Object> fibDatabaseObject(ConnectionSource connection)
{
    return std::make_shared<FibDatabase>(std::move(connection));
}

std::shared_ptr<script::Object> fibTransactionObject(ConnectionSource connection)
{
    return std::make_shared<FibTransaction>(std::move(connection));
}

TFibFunctions::TFibFunctions(script::Scope &scope) : registrations_(scope)
{
    registrations_.addClass(QStringLiteral("TFIBDatabase"), QStringLiteral("TComponent"))
        .property(QStringLiteral("property Connected : Boolean"),
                  [](CallArgs &a) { return Value(a.selfAs<FibDatabase>().connection().isOpen()); })
        .property(QStringLiteral("property DBName : String"),
                  [](CallArgs &a) { return Value(a.selfAs<FibDatabase>().connection().params().database); });
    registerTransaction(registrations_);
    registrations_.addClass(QStringLiteral("TFIBCustomDataSet"), QStringLiteral("TDataSet"));
    // TfrmScriptForm is registered with its members by the script host and stays; a bare class of
    // the same name here would hide it while the database classes are registered.
    registerField(registrations_);
    registerQuery(registrations_);
    registerScript(registrations_);
}

TFibFunctions::~TFibFunctions() = default;
