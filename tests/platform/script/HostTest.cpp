// The host side: registering classes the way the database bindings do, scopes and their withdrawal,
// compile once and run many, stopping a runaway script.

#include "ScriptTestSupport.h"
#include "platform/script/StringList.h"

#include <QThread>
#include <gtest/gtest.h>
#include <thread>

using namespace script;

namespace {

// A stand-in for a database query: SQL is a string list, ExecQuery "runs" it against a fixed table.
struct FakeField : Object {
    Value value;
};

struct FakeQuery : Object {
    std::shared_ptr<StringListObject> sql = std::make_shared<StringListObject>();
    QStringList executed;
    int row = -1;
    std::vector<int> rows;
    bool paramCheck = true;
    Value database;
};

// Registers the fake classes as the binding module would: parents, a constructor taking nil, methods,
// read/write and indexed properties, a field object whose writes have no effect.
void registerFakeDatabase(Registrations &r, std::vector<std::string> *log)
{
    r.addClass("TFIBXSQLVAR", "TObject")
        .property("property AsInteger : Integer", [](CallArgs &a) { return Value(a.selfAs<FakeField>().value.toInt()); },
                  [](CallArgs &) { return Value(); })
        .property("property AsString : String", [](CallArgs &a) { return Value(a.selfAs<FakeField>().value.toString()); },
                  [](CallArgs &) { return Value(); })
        .property("property AsVariant : Variant", [](CallArgs &a) { return a.selfAs<FakeField>().value; });
    r.addClass("TFIBDatabase", "TComponent");
    r.addClass("TpFIBQuery", "TFibQuery")
        .constructor("constructor Create(AOwner : TComponent)", [log](CallArgs &a) {
            if (log)
                log->push_back(a[0].toObject() ? "owner" : "nil owner");
            return Value(std::shared_ptr<Object>(std::make_shared<FakeQuery>()));
        })
        .method("procedure ExecQuery", [](CallArgs &a) {
            auto &q = a.selfAs<FakeQuery>();
            const QString text = q.sql->text().trimmed();
            if (text.startsWith(QLatin1String("fail"), Qt::CaseInsensitive))
                throw std::runtime_error("Tabelle nicht gefunden");
            q.executed << text;
            q.rows = {17, 18};
            q.row = 0;
            return Value();
        })
        .method("procedure Next", [](CallArgs &a) {
            ++a.selfAs<FakeQuery>().row;
            return Value();
        })
        .method("function eof : boolean", [](CallArgs &a) {
            auto &q = a.selfAs<FakeQuery>();
            return Value(q.row < 0 || q.row >= int(q.rows.size()));
        })
        .method("function FieldByName(const fieldname : string) : TFIBXSQLVAR", [](CallArgs &a) {
            auto &q = a.selfAs<FakeQuery>();
            auto f = std::make_shared<FakeField>();
            if (a[0].toString().compare(QLatin1String("X"), Qt::CaseInsensitive) == 0 && q.row >= 0 && q.row < int(q.rows.size()))
                f->value = Value(int64_t(q.rows[size_t(q.row)]));
            return Value(std::shared_ptr<Object>(f));
        })
        .property("property SQL : TStrings", [](CallArgs &a) { return Value(std::shared_ptr<Object>(a.selfAs<FakeQuery>().sql)); })
        .property("property ParamCheck : Boolean", [](CallArgs &a) { return Value(a.selfAs<FakeQuery>().paramCheck); },
                  [](CallArgs &a) {
                      a.selfAs<FakeQuery>().paramCheck = a[0].toBool();
                      return Value();
                  })
        .property("property Database : TFIBDatabase", [](CallArgs &a) { return a.selfAs<FakeQuery>().database; },
                  [](CallArgs &a) {
                      a.selfAs<FakeQuery>().database = a[0];
                      return Value();
                  })
        .property("property Rows[Index : Integer] : Integer; default",
                  [](CallArgs &a) { return Value(int64_t(a.selfAs<FakeQuery>().rows.at(size_t(a[0].toInt())))); });
}

TEST(HostBindings, FakeQueryClassWorksLikeTheDatabaseBindings)
{
    std::vector<std::string> log;
    Registrations db(sharedScope());
    registerFakeDatabase(db, &log);
    auto database = std::make_shared<Object>();
    Interpreter in;
    QStringList out;
    scripttest::capture(in, out);
    in.scope().addObject("fbDataBase", "TFIBDatabase", database);
    in.setSource(R"(
var Q : TpFIBQuery;
begin
  Q := TpFIBQuery.Create(nil);
  try
    Q.Database := fbDataBase;
    Q.ParamCheck := False;
    Q.SQL.Text := 'select X from T';
    Q.ExecQuery;
    WriteLn(Q.FieldByName('X').AsInteger + 1);
    Q.FieldByName('X').AsString := 'ignored';
    WriteLn(Q.FieldByName('x').ASSTRING, ' ', Q[1], ' ', Q.ParamCheck);
    Q.Next; Q.Next;
    WriteLn(Q.eof);
    try
      Q.SQL.Text := 'fail';
      Q.ExecQuery;
    except
      on E: Exception do WriteLn('Fehler: ', E.Message);
    end;
  finally
    Q.Free;
  end;
end.)");
    in.compile();
    in.run();
    EXPECT_EQ(out.join(u'\n').toStdString(), "18\n17 18 False\nTrue\nFehler: Tabelle nicht gefunden");
    EXPECT_EQ(log, std::vector<std::string>{"nil owner"});
}

TEST(HostBindings, WithdrawnRegistrationsAreGoneForNewCompiles)
{
    auto db = std::make_unique<Registrations>(sharedScope());
    registerFakeDatabase(*db, nullptr);
    Interpreter in;
    in.setSource("var Q : TpFIBQuery; begin Q := TpFIBQuery.Create(nil); Q.Free; end.");
    in.compile();
    db.reset();
    EXPECT_NO_THROW(in.run()); // compiled code keeps what it resolved
    EXPECT_THROW(in.compile(), CompileError);
}

TEST(HostBindings, NameLookupScriptThenOwnThenSharedThenBuiltins)
{
    Registrations shared(sharedScope());
    shared.addFunction("function Quelle : string", [](CallArgs &) { return Value("shared"); });
    shared.addFunction("function IntToStr(i : Integer) : string", [](CallArgs &) { return Value("shared IntToStr"); });
    Interpreter in;
    QStringList out;
    scripttest::capture(in, out);
    in.scope().addFunction("function Quelle : string", [](CallArgs &) { return Value("own"); });
    in.setSource("function Eigen : string; begin Result := 'script'; end;\n"
                 "begin WriteLn(Quelle); WriteLn(IntToStr(1)); WriteLn(Eigen); WriteLn(UpperCase('builtin')); end.");
    in.compile();
    in.run();
    EXPECT_EQ(out.join(u'|').toStdString(), "own|shared IntToStr|script|BUILTIN");
}

TEST(HostBindings, ProceduresDeclaredBySignatureTextWithVarParameters)
{
    Interpreter in;
    int steps = 0;
    in.scope().addFunction("procedure MoveProgBar(steps : integer)", [&steps](CallArgs &a) {
        steps += int(a[0].toInt());
        return Value();
    });
    in.scope().addFunction("procedure Twice(var x : Integer)", [](CallArgs &a) {
        a[0] = Value(a[0].toInt() * 2);
        return Value();
    });
    const auto debug = in.scope().addVariable("debug", "boolean", Value(false));
    in.setSource("var n : Integer;\nbegin if not debug then MoveProgBar(2); n := 21; Twice(n); MoveProgBar(n); debug := True; end.");
    in.compile();
    in.run();
    EXPECT_EQ(steps, 44);
    EXPECT_TRUE(debug->toBool());
}

TEST(HostBindings, HostExceptionsCarryScriptNameAndLine)
{
    Interpreter in;
    in.setScriptName("update_1_2");
    in.scope().addFunction("procedure Reconnect()", [](CallArgs &) -> Value { throw std::runtime_error("Verbindung verloren"); });
    in.setSource("begin\n  WriteLn('x');\n  Reconnect();\nend.");
    in.compile();
    try {
        in.run();
        FAIL() << "no error";
    } catch (const RuntimeError &e) {
        EXPECT_EQ(e.scriptName().toStdString(), "update_1_2");
        EXPECT_EQ(e.line(), 3);
        EXPECT_EQ(e.message().toStdString(), "Verbindung verloren");
        EXPECT_EQ(std::string(e.what()), "update_1_2, Zeile 3: Verbindung verloren");
    }
}

TEST(HostBindings, CompileOnceCallFunctionsAndRunManyTimes)
{
    Interpreter in;
    QStringList out;
    scripttest::capture(in, out);
    in.setSource("var Zaehler : Integer;\n"
                 "function getMaxSteps : Integer;\nbegin\n  { Diese Funktion muss in jedem Skript vorhanden sein. }\n  Result := 5;\nend;\n"
                 "begin Inc(Zaehler); WriteLn(Zaehler); end.");
    in.compile();
    EXPECT_TRUE(in.hasRoutine("GetMaxSteps"));
    EXPECT_FALSE(in.hasRoutine("Fehlt"));
    EXPECT_EQ(in.call("GetMaxSteps").toInt(), 5);
    in.run();
    in.run();
    EXPECT_EQ(out.join(u',').toStdString(), "1,1"); // globals start fresh each run
}

TEST(HostBindings, CompileErrorCarriesLineAndColumn)
{
    Interpreter in;
    in.setSource("begin\n  WriteLn(1 +);\nend.");
    try {
        in.compile();
        FAIL() << "compiled";
    } catch (const CompileError &e) {
        EXPECT_EQ(e.line(), 2);
        EXPECT_EQ(e.column(), 14);
        EXPECT_EQ(e.message().toStdString(), "Ausdruck erwartet, aber ')' gefunden");
    }
    EXPECT_FALSE(in.isCompiled());
}

TEST(HostBindings, RunawayScriptStopsFromTheLineHookAndFromAnotherThread)
{
    Interpreter in;
    in.setSource("var i : Integer;\nbegin while True do Inc(i); end.");
    in.compile();
    int calls = 0;
    in.debugger().setLineHook([&](int) {
        if (++calls == 1000)
            in.stop();
    });
    EXPECT_THROW(in.run(), ScriptAborted);
    in.debugger().setLineHook({});

    std::thread stopper([&in] {
        while (!in.isRunning())
            std::this_thread::yield();
        QThread::msleep(20);
        in.stop();
    });
    EXPECT_THROW(in.run(), ScriptAborted);
    stopper.join();
    EXPECT_FALSE(in.isRunning());
}

TEST(HostBindings, StopCannotBeCaughtByTheScript)
{
    Interpreter in;
    in.setSource("var i : Integer;\nbegin try while True do Inc(i); except WriteLn('gefangen'); end; end.");
    QStringList out;
    scripttest::capture(in, out);
    in.compile();
    int calls = 0;
    in.debugger().setLineHook([&](int) {
        if (++calls == 100)
            in.stop();
    });
    EXPECT_THROW(in.run(), ScriptAborted);
    EXPECT_TRUE(out.isEmpty());
}

TEST(HostBindings, KnownNamesListScriptHostAndBuiltins)
{
    Interpreter in;
    in.scope().addFunction("procedure UpdateActionText(text : string)", [](CallArgs &) { return Value(); });
    in.setSource("function Summe(a, b : Integer) : Integer; begin Result := a + b; end;\nbegin end.");
    in.compile();
    QHash<QString, QString> names;
    for (const NameInfo &n : in.knownNames())
        names.insert(n.name, n.signature);
    EXPECT_EQ(names.value("Summe").toStdString(), "function Summe(a : Integer; b : Integer) : Integer");
    EXPECT_EQ(names.value("UpdateActionText").toStdString(), "procedure UpdateActionText(text : string)");
    EXPECT_TRUE(names.contains("IntToStr"));
    EXPECT_TRUE(names.contains("TStringList"));
    EXPECT_TRUE(names.contains("SetLength"));
    std::vector<std::string> members;
    for (const NameInfo &n : in.membersOf("TStringList.Create"))
        members.push_back(n.name.toStdString());
    EXPECT_NE(std::find(members.begin(), members.end(), "Add"), members.end());
    EXPECT_NE(std::find(members.begin(), members.end(), "Sorted"), members.end());
}

} // namespace
