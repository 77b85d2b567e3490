// The built-in library every script sees below the host's registrations.

#include "platform/script/Errors.h"
#include "platform/script/Registry.h"
#include "platform/script/Runtime.h"
#include "platform/script/StringList.h"
#include "platform/script/Text.h"

#include <QDateTime>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <cmath>

namespace script {

namespace {

[[noreturn]] void convertError(const QString &message)
{
    throw ScriptException(QStringLiteral("EConvertError"), message);
}

QString fixed(double v, int decimals, bool thousands)
{
    QString s = QString::number(std::fabs(v), 'f', decimals);
    if (thousands) {
        const qsizetype dot = s.indexOf(u'.');
        s = text::groupThousands(dot < 0 ? s : s.left(dot)) + (dot < 0 ? QString() : s.mid(dot));
    }
    const bool zero = !s.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return (v < 0 && !zero ? QStringLiteral("-") : QString()) + s;
}

QString scientific(double v, int precision)
{
    const int decimals = std::clamp(precision, 1, 18) - 1;
    QString s = QString::number(v, 'e', decimals); // 1.23e+03
    const qsizetype e = s.indexOf(u'e');
    const QString mantissa = s.left(e);
    const int exponent = s.mid(e + 1).toInt();
    return mantissa + QStringLiteral("E") + (exponent < 0 ? QStringLiteral("-") : QStringLiteral("+"))
        + QStringLiteral("%1").arg(std::abs(exponent), 3, 10, QLatin1Char('0'));
}

// Pascal's Format: %[index:][-][width][.precision]type with d u x e f g n m s p.
QString formatText(const QString &fmt, const std::vector<Value> &args)
{
    QString out;
    size_t next = 0;
    const qsizetype n = fmt.size();
    const auto bad = [&] { convertError(QStringLiteral("Format '%1' ungültig oder nicht kompatibel mit Argument").arg(fmt)); };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = fmt[i];
        if (c != u'%') {
            out += c;
            continue;
        }
        if (++i >= n)
            bad();
        if (fmt[i] == u'%') {
            out += u'%';
            continue;
        }
        auto number = [&]() -> int {
            if (i < n && fmt[i] == u'*') {
                ++i;
                if (next >= args.size())
                    bad();
                return int(args[next++].toInt());
            }
            int v = -1;
            while (i < n && fmt[i].isDigit()) {
                v = std::max(v, 0) * 10 + fmt[i].digitValue();
                if (v > 100000)
                    bad();
                ++i;
            }
            return v;
        };
        int first = number();
        if (i < n && fmt[i] == u':') {
            if (first < 0)
                bad();
            next = size_t(first);
            ++i;
            first = -1;
        }
        bool left = false;
        if (first < 0 && i < n && fmt[i] == u'-') {
            left = true;
            ++i;
        }
        int width = first >= 0 ? first : number();
        int precision = -1;
        if (i < n && fmt[i] == u'.') {
            ++i;
            precision = std::max(number(), 0);
        }
        if (i >= n || next >= args.size())
            bad();
        const Value &v = args[next++];
        QString s;
        try {
            switch (fmt[i].toLower().unicode()) {
            case 'd':
            case 'u': {
                if (v.kind() != Kind::Integer && v.kind() != Kind::Empty)
                    bad();
                const int64_t x = v.toInt();
                s = QString::number(x < 0 ? -x : x);
                while (precision > 0 && s.size() < precision)
                    s.prepend(u'0');
                if (x < 0)
                    s.prepend(u'-');
                break;
            }
            case 'x': {
                if (v.kind() != Kind::Integer)
                    bad();
                s = QString::number(quint64(v.toInt()), 16).toUpper();
                while (precision > 0 && s.size() < precision)
                    s.prepend(u'0');
                break;
            }
            case 'f': s = fixed(v.toFloat(), precision < 0 ? 2 : precision, false); break;
            case 'n': s = fixed(v.toFloat(), precision < 0 ? 2 : precision, true); break;
            case 'm': s = QStringLiteral("CHF ") + fixed(v.toFloat(), precision < 0 ? 2 : precision, true); break;
            case 'e': s = scientific(v.toFloat(), precision < 0 ? 15 : precision); break;
            case 'g': s = QString::number(v.toFloat(), 'g', precision < 0 ? 15 : std::max(precision, 1)).toUpper(); break;
            case 's':
                s = v.toString();
                if (precision >= 0)
                    s = s.left(precision);
                break;
            case 'p': s = QString::number(quint64(v.toInt()), 16).toUpper().rightJustified(8, u'0'); break;
            default: bad();
            }
        } catch (const ScriptException &) {
            bad();
        }
        if (width > s.size())
            s = left ? s.leftJustified(width) : s.rightJustified(width);
        out += s;
    }
    return out;
}

std::vector<Value> arrayArgs(const Value &v)
{
    if (v.kind() != Kind::Array)
        return {v};
    return v.rawArray()->items;
}

Value none() { return Value(); }

double now() { return text::toDateTime(QDateTime::currentDateTime()); }

void checkDate(bool ok, const QString &what)
{
    if (!ok)
        convertError(QStringLiteral("Ungültiges Datum oder ungültige Zeit: %1").arg(what));
}

void registerStrings(Scope &s)
{
    s.addFunction("function IntToStr(Value : Int64) : string", [](CallArgs &a) { return Value(QString::number(a[0].rawInt())); });
    s.addFunction("function IntToHex(Value : Int64; Digits : Integer) : string", [](CallArgs &a) {
        return Value(QString::number(quint64(a[0].rawInt()), 16).toUpper().rightJustified(int(std::clamp<int64_t>(a[1].rawInt(), 0, 64)), u'0'));
    });
    s.addFunction("function StrToInt(const S : string) : Integer", [](CallArgs &a) {
        const auto v = text::parseInt(a[0].rawString());
        if (!v)
            convertError(QStringLiteral("'%1' ist kein gültiger Integerwert").arg(a[0].rawString()));
        return Value(*v);
    });
    s.addFunction("function StrToIntDef(const S : string; Default : Integer) : Integer", [](CallArgs &a) {
        const auto v = text::parseInt(a[0].rawString());
        return v ? Value(*v) : a[1];
    });
    s.addFunction("function StrToFloat(const S : string) : Extended", [](CallArgs &a) {
        const auto v = text::parseFloat(a[0].rawString());
        if (!v)
            convertError(QStringLiteral("'%1' ist kein gültiger Gleitkommawert").arg(a[0].rawString()));
        return Value(*v);
    });
    s.addFunction("function StrToFloatDef(const S : string; Default : Extended) : Extended", [](CallArgs &a) {
        const auto v = text::parseFloat(a[0].rawString());
        return v ? Value(*v) : a[1];
    });
    s.addFunction("function FloatToStr(Value : Extended) : string", [](CallArgs &a) { return Value(text::floatToStr(a[0].rawFloat())); });
    s.addFunction("function FormatFloat(const Format : string; Value : Extended) : string",
                  [](CallArgs &a) { return Value(text::formatFloat(a[0].rawString(), a[1].rawFloat())); });
    s.addFunction("function Format(const Fmt : string; const Args : array of const) : string",
                  [](CallArgs &a) { return Value(formatText(a[0].rawString(), arrayArgs(a[1]))); });
    s.addFunction("function Pos(const SubStr, S : string) : Integer", [](CallArgs &a) {
        if (a[0].rawString().isEmpty())
            return Value(int64_t(0));
        return Value(int64_t(a[1].rawString().indexOf(a[0].rawString()) + 1));
    });
    s.addFunction("function UpperCase(const S : string) : string", [](CallArgs &a) { return Value(a[0].rawString().toUpper()); });
    s.addFunction("function LowerCase(const S : string) : string", [](CallArgs &a) { return Value(a[0].rawString().toLower()); });
    s.addFunction("function AnsiUpperCase(const S : string) : string", [](CallArgs &a) { return Value(a[0].rawString().toUpper()); });
    s.addFunction("function AnsiLowerCase(const S : string) : string", [](CallArgs &a) { return Value(a[0].rawString().toLower()); });
    s.addFunction("function UpCase(C : Char) : Char", [](CallArgs &a) {
        return Value::character(QChar(char16_t(a[0].rawInt())).toUpper().unicode());
    });
    s.addFunction("function Trim(const S : string) : string", [](CallArgs &a) { return Value(a[0].rawString().trimmed()); });
    s.addFunction("function TrimLeft(const S : string) : string", [](CallArgs &a) {
        const QString &t = a[0].rawString();
        qsizetype i = 0;
        while (i < t.size() && t[i].unicode() <= 32)
            ++i;
        return Value(t.mid(i));
    });
    s.addFunction("function TrimRight(const S : string) : string", [](CallArgs &a) {
        QString t = a[0].rawString();
        while (!t.isEmpty() && t.back().unicode() <= 32)
            t.chop(1);
        return Value(t);
    });
    s.addFunction("function StringReplace(const S, OldPattern, NewPattern : string; Flags : TReplaceFlags) : string",
                  [](CallArgs &a) {
                      const SetBits flags = a[3].toSet();
                      const QString &src = a[0].rawString();
                      const QString &old = a[1].rawString();
                      if (old.isEmpty())
                          return Value(src);
                      const Qt::CaseSensitivity cs = flags.test(1) ? Qt::CaseInsensitive : Qt::CaseSensitive;
                      if (flags.test(0))
                          return Value(QString(src).replace(old, a[2].rawString(), cs));
                      QString out = src;
                      const qsizetype at = out.indexOf(old, 0, cs);
                      if (at >= 0)
                          out.replace(at, old.size(), a[2].rawString());
                      return Value(out);
                  });
    s.addConstant("rfReplaceAll", Value(int64_t(0)));
    s.addConstant("rfIgnoreCase", Value(int64_t(1)));
    s.addFunction("function QuotedStr(const S : string) : string", [](CallArgs &a) {
        return Value(QLatin1Char('\'') + QString(a[0].rawString()).replace(u'\'', QStringLiteral("''")) + QLatin1Char('\''));
    });
    s.addFunction("function StringOfChar(C : Char; Count : Integer) : string", [](CallArgs &a) {
        const int64_t n = std::clamp<int64_t>(a[1].rawInt(), 0, 100'000'000);
        return Value(QString(qsizetype(n), QChar(char16_t(a[0].rawInt()))));
    });
    s.addFunction("function CompareStr(const S1, S2 : string) : Integer",
                  [](CallArgs &a) { return Value(int64_t(QString::compare(a[0].rawString(), a[1].rawString(), Qt::CaseSensitive))); });
    s.addFunction("function CompareText(const S1, S2 : string) : Integer",
                  [](CallArgs &a) { return Value(int64_t(QString::compare(a[0].rawString(), a[1].rawString(), Qt::CaseInsensitive))); });
    s.addFunction("function AnsiCompareText(const S1, S2 : string) : Integer",
                  [](CallArgs &a) { return Value(int64_t(QString::compare(a[0].rawString(), a[1].rawString(), Qt::CaseInsensitive))); });
    s.addFunction("function SameText(const S1, S2 : string) : Boolean",
                  [](CallArgs &a) { return Value(QString::compare(a[0].rawString(), a[1].rawString(), Qt::CaseInsensitive) == 0); });
    s.addFunction("function BoolToStr(B : Boolean; UseBoolStrs : Boolean = False) : string", [](CallArgs &a) {
        if (a[1].rawBool())
            return Value(a[0].rawBool() ? QStringLiteral("True") : QStringLiteral("False"));
        return Value(a[0].rawBool() ? QStringLiteral("-1") : QStringLiteral("0"));
    });
    s.addFunction("function StrToBool(const S : string) : Boolean", [](CallArgs &a) {
        try {
            return Value(Value(a[0].rawString()).toBool());
        } catch (const ScriptException &) {
            convertError(QStringLiteral("'%1' ist kein gültiger Boolescher Wert").arg(a[0].rawString()));
        }
    });
    s.addFunction("function VarToStr(const V : Variant) : string", [](CallArgs &a) { return Value(a[0].toString()); });
    s.addFunction("function VarIsNull(const V : Variant) : Boolean", [](CallArgs &a) { return Value(a[0].isNull()); });
    s.addFunction("function VarIsEmpty(const V : Variant) : Boolean", [](CallArgs &a) { return Value(a[0].isEmpty()); });
    s.addConstant("Null", Value::null());
    s.addConstant("Unassigned", Value());
    s.addConstant("True", Value(true));
    s.addConstant("False", Value(false));
    s.addConstant("MaxInt", Value(int64_t(2147483647)));
    s.addFunction("procedure ShowMessage(const Msg : string)", [](CallArgs &a) {
        a.runtime().showMessage(a[0].rawString());
        return none();
    });
}

void registerMath(Scope &s)
{
    const auto finite = [](double v, const char *what) {
        if (!std::isfinite(v))
            throw ScriptException(QStringLiteral("EInvalidOp"), QStringLiteral("Ungültige Gleitkommaoperation in %1").arg(QLatin1String(what)));
        return Value(v);
    };
    const auto toInt = [](double v) {
        if (!(v > -9.2e18 && v < 9.2e18))
            throw ScriptException(QStringLiteral("EInvalidOp"), QStringLiteral("Wert ist zu gross für eine ganze Zahl"));
        return v;
    };
    s.addFunction("function Round(X : Extended) : Int64", [toInt](CallArgs &a) { return Value(int64_t(std::nearbyint(toInt(a[0].rawFloat())))); });
    s.addFunction("function Trunc(X : Extended) : Int64", [toInt](CallArgs &a) { return Value(int64_t(std::trunc(toInt(a[0].rawFloat())))); });
    s.addFunction("function Ceil(X : Extended) : Integer", [toInt](CallArgs &a) { return Value(int64_t(std::ceil(toInt(a[0].rawFloat())))); });
    s.addFunction("function Floor(X : Extended) : Integer", [toInt](CallArgs &a) { return Value(int64_t(std::floor(toInt(a[0].rawFloat())))); });
    s.addFunction("function Int(X : Extended) : Extended", [](CallArgs &a) { return Value(std::trunc(a[0].rawFloat())); });
    s.addFunction("function Frac(X : Extended) : Extended", [](CallArgs &a) { return Value(a[0].rawFloat() - std::trunc(a[0].rawFloat())); });
    s.addFunction("function Sqrt(X : Extended) : Extended", [finite](CallArgs &a) { return finite(std::sqrt(a[0].rawFloat()), "Sqrt"); });
    s.addFunction("function Sin(X : Extended) : Extended", [](CallArgs &a) { return Value(std::sin(a[0].rawFloat())); });
    s.addFunction("function Cos(X : Extended) : Extended", [](CallArgs &a) { return Value(std::cos(a[0].rawFloat())); });
    s.addFunction("function ArcTan(X : Extended) : Extended", [](CallArgs &a) { return Value(std::atan(a[0].rawFloat())); });
    s.addFunction("function Exp(X : Extended) : Extended", [finite](CallArgs &a) { return finite(std::exp(a[0].rawFloat()), "Exp"); });
    s.addFunction("function Ln(X : Extended) : Extended", [finite](CallArgs &a) { return finite(std::log(a[0].rawFloat()), "Ln"); });
    s.addFunction("function Power(Base, Exponent : Extended) : Extended",
                  [finite](CallArgs &a) { return finite(std::pow(a[0].rawFloat(), a[1].rawFloat()), "Power"); });
    s.addFunction("function Pi : Extended", [](CallArgs &) { return Value(M_PI); });
    s.addFunction("procedure Randomize", [](CallArgs &) { return none(); });
}

void registerDates(Scope &s)
{
    s.addFunction("function Now : TDateTime", [](CallArgs &) { return Value::dateTime(now()); });
    s.addFunction("function Date : TDateTime", [](CallArgs &) { return Value::dateTime(std::floor(now())); });
    s.addFunction("function Time : TDateTime", [](CallArgs &) { return Value::dateTime(now() - std::floor(now())); });
    s.addFunction("function DateToStr(D : TDateTime) : string",
                  [](CallArgs &a) { return Value(text::formatDateTime(QStringLiteral("dd.mm.yyyy"), a[0].rawFloat())); });
    s.addFunction("function TimeToStr(D : TDateTime) : string",
                  [](CallArgs &a) { return Value(text::formatDateTime(QStringLiteral("hh:nn:ss"), a[0].rawFloat())); });
    s.addFunction("function DateTimeToStr(D : TDateTime) : string", [](CallArgs &a) { return Value(text::dateTimeToStr(a[0].rawFloat())); });
    s.addFunction("function FormatDateTime(const Format : string; D : TDateTime) : string",
                  [](CallArgs &a) { return Value(text::formatDateTime(a[0].rawString(), a[1].rawFloat())); });
    s.addFunction("function StrToDate(const S : string) : TDateTime", [](CallArgs &a) {
        const auto d = text::parseDate(a[0].rawString());
        checkDate(d.has_value(), a[0].rawString());
        return Value::dateTime(*d);
    });
    s.addFunction("function StrToDateTime(const S : string) : TDateTime", [](CallArgs &a) {
        const auto d = text::parseDateTime(a[0].rawString());
        checkDate(d.has_value(), a[0].rawString());
        return Value::dateTime(*d);
    });
    s.addFunction("function EncodeDate(Year, Month, Day : Word) : TDateTime", [](CallArgs &a) {
        const QDate d(int(a[0].rawInt()), int(a[1].rawInt()), int(a[2].rawInt()));
        checkDate(d.isValid() && a[0].rawInt() > 0 && a[0].rawInt() < 10000, QStringLiteral("%1-%2-%3").arg(a[0].rawInt()).arg(a[1].rawInt()).arg(a[2].rawInt()));
        return Value::dateTime(text::toDateTime(QDateTime(d, QTime(0, 0))));
    });
    s.addFunction("function EncodeTime(Hour, Min, Sec, MSec : Word) : TDateTime", [](CallArgs &a) {
        const QTime t(int(a[0].rawInt()), int(a[1].rawInt()), int(a[2].rawInt()), int(a[3].rawInt()));
        checkDate(t.isValid(), QStringLiteral("%1:%2:%3").arg(a[0].rawInt()).arg(a[1].rawInt()).arg(a[2].rawInt()));
        return Value::dateTime(t.msecsSinceStartOfDay() / 86400000.0);
    });
    s.addFunction("procedure DecodeDate(const D : TDateTime; var Year, Month, Day : Word)", [](CallArgs &a) {
        const QDate d = text::fromDateTime(a[0].rawFloat()).date();
        a[1] = Value(int64_t(d.year()));
        a[2] = Value(int64_t(d.month()));
        a[3] = Value(int64_t(d.day()));
        return none();
    });
    s.addFunction("procedure DecodeTime(const D : TDateTime; var Hour, Min, Sec, MSec : Word)", [](CallArgs &a) {
        const QTime t = text::fromDateTime(a[0].rawFloat()).time();
        a[1] = Value(int64_t(t.hour()));
        a[2] = Value(int64_t(t.minute()));
        a[3] = Value(int64_t(t.second()));
        a[4] = Value(int64_t(t.msec()));
        return none();
    });
    s.addFunction("function DayOfWeek(const D : TDateTime) : Integer",
                  [](CallArgs &a) { return Value(int64_t(text::fromDateTime(a[0].rawFloat()).date().dayOfWeek() % 7 + 1)); });
    s.addFunction("function IncMonth(const D : TDateTime; NumberOfMonths : Integer = 1) : TDateTime", [](CallArgs &a) {
        const QDateTime dt = text::fromDateTime(a[0].rawFloat());
        return Value::dateTime(text::toDateTime(QDateTime(dt.date().addMonths(int(a[1].rawInt())), dt.time())));
    });
}

StringListObject &list(CallArgs &a) { return a.selfAs<StringListObject>(); }

int64_t checkedIndex(const StringListObject &l, const Value &index)
{
    const int64_t i = index.toInt();
    if (i < 0 || i >= l.lines.size())
        throw ScriptException(QStringLiteral("EStringListError"),
                              QStringLiteral("Listenindex überschreitet das Maximum (%1)").arg(i));
    return i;
}

void registerClasses(Scope &s)
{
    s.addClass("TObject", QString())
        .constructor("constructor Create", [](CallArgs &) { return Value(std::make_shared<Object>()); })
        .method("procedure Free", [](CallArgs &a) {
            a.self()->free();
            return none();
        })
        .method("function ClassName : string", [](CallArgs &a) {
            const auto &cls = a.self()->scriptClass();
            return Value(cls ? cls->name() : QStringLiteral("TObject"));
        });
    const auto message = [](CallArgs &a) { return Value(a.selfAs<ExceptionObject>().message); };
    s.addClass("Exception", "TObject")
        .constructor("constructor Create(const Msg : string)",
                     [](CallArgs &a) { return Value(std::shared_ptr<Object>(std::make_shared<ExceptionObject>(a[0].rawString()))); })
        .constructor("constructor CreateFmt(const Msg : string; const Args : array of const)", [](CallArgs &a) {
            return Value(std::shared_ptr<Object>(std::make_shared<ExceptionObject>(formatText(a[0].rawString(), arrayArgs(a[1])))));
        })
        .property("property Message : string", message, [](CallArgs &a) {
            a.selfAs<ExceptionObject>().message = a[0].rawString();
            return none();
        });
    for (const char *name : {"EConvertError", "EDivByZero", "EZeroDivide", "ERangeError", "EVariantError", "EAccessViolation",
                             "EStackOverflow", "EInvalidCast", "EInvalidOp", "EAbort", "EOutOfMemory", "EStringListError",
                             "EDatabaseError"})
        s.addClass(name, "Exception");

    s.addClass("TPersistent", "TObject");
    s.addClass("TComponent", "TPersistent");
    s.addClass("TStrings", "TPersistent")
        .method("function Add(const S : string) : Integer", [](CallArgs &a) { return Value(int64_t(list(a).add(a[0].rawString()))); })
        .method("procedure Delete(Index : Integer)", [](CallArgs &a) {
            auto &l = list(a);
            l.lines.removeAt(qsizetype(checkedIndex(l, a[0])));
            return none();
        })
        .method("procedure Insert(Index : Integer; const S : string)", [](CallArgs &a) {
            auto &l = list(a);
            const int64_t i = a[0].rawInt();
            if (i < 0 || i > l.lines.size())
                checkedIndex(l, a[0]);
            l.lines.insert(qsizetype(i), a[1].rawString());
            return none();
        })
        .method("procedure Clear", [](CallArgs &a) {
            list(a).lines.clear();
            return none();
        })
        .method("function IndexOf(const S : string) : Integer", [](CallArgs &a) {
            const auto &l = list(a).lines;
            for (qsizetype i = 0; i < l.size(); ++i)
                if (l[i].compare(a[0].rawString(), Qt::CaseInsensitive) == 0)
                    return Value(int64_t(i));
            return Value(int64_t(-1));
        })
        .method("procedure Sort", [](CallArgs &a) {
            list(a).lines.sort(Qt::CaseInsensitive);
            return none();
        })
        .method("procedure LoadFromFile(const FileName : string)", [](CallArgs &a) {
            QFile f(a[0].rawString());
            if (!f.open(QIODevice::ReadOnly))
                throw ScriptException(QStringLiteral("EFOpenError"),
                                      QStringLiteral("Datei %1 kann nicht geöffnet werden").arg(a[0].rawString()));
            list(a).setText(QString::fromUtf8(f.readAll()));
            return none();
        })
        .method("procedure SaveToFile(const FileName : string)", [](CallArgs &a) {
            QFile f(a[0].rawString());
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(list(a).text().toUtf8()) < 0)
                throw ScriptException(QStringLiteral("EFCreateError"),
                                      QStringLiteral("Datei %1 kann nicht geschrieben werden").arg(a[0].rawString()));
            return none();
        })
        .property("property Count : Integer", [](CallArgs &a) { return Value(int64_t(list(a).lines.size())); })
        .property("property Strings[Index : Integer] : string; default",
                  [](CallArgs &a) {
                      auto &l = list(a);
                      return Value(l.lines[qsizetype(checkedIndex(l, a[0]))]);
                  },
                  [](CallArgs &a) {
                      auto &l = list(a);
                      l.lines[qsizetype(checkedIndex(l, a[0]))] = a[1].rawString();
                      return none();
                  })
        .property("property Text : string", [](CallArgs &a) { return Value(list(a).text()); },
                  [](CallArgs &a) {
                      list(a).setText(a[0].rawString());
                      return none();
                  })
        .property("property CommaText : string", [](CallArgs &a) { return Value(list(a).commaText()); },
                  [](CallArgs &a) {
                      list(a).setCommaText(a[0].rawString());
                      return none();
                  })
        .property("property Names[Index : Integer] : string",
                  [](CallArgs &a) {
                      auto &l = list(a);
                      const QString &line = l.lines[qsizetype(checkedIndex(l, a[0]))];
                      const qsizetype eq = line.indexOf(u'=');
                      return Value(eq < 0 ? QString() : line.left(eq));
                  })
        .property("property Values[const Name : string] : string",
                  [](CallArgs &a) {
                      for (const QString &line : list(a).lines)
                          if (line.startsWith(a[0].rawString() + u'=', Qt::CaseInsensitive))
                              return Value(line.mid(a[0].rawString().size() + 1));
                      return Value(QString());
                  },
                  [](CallArgs &a) {
                      auto &l = list(a).lines;
                      const QString prefix = a[0].rawString() + u'=';
                      for (qsizetype i = 0; i < l.size(); ++i)
                          if (l[i].startsWith(prefix, Qt::CaseInsensitive)) {
                              if (a[1].rawString().isEmpty())
                                  l.removeAt(i);
                              else
                                  l[i] = prefix + a[1].rawString();
                              return none();
                          }
                      if (!a[1].rawString().isEmpty())
                          l.append(prefix + a[1].rawString());
                      return none();
                  });
    s.addClass("TStringList", "TStrings")
        .constructor("constructor Create", [](CallArgs &) { return Value(std::shared_ptr<Object>(std::make_shared<StringListObject>())); })
        .property("property Sorted : Boolean", [](CallArgs &a) { return Value(list(a).sorted); },
                  [](CallArgs &a) {
                      auto &l = list(a);
                      l.sorted = a[0].rawBool();
                      if (l.sorted)
                          l.lines.sort(Qt::CaseInsensitive);
                      return none();
                  });
}

} // namespace

void registerBuiltins(Scope &scope)
{
    registerStrings(scope);
    registerMath(scope);
    registerDates(scope);
    registerClasses(scope);
}

// ---------------------------------------------------------------- StringListObject

QString StringListObject::text() const
{
    QString out;
    for (const QString &l : lines)
        out += l + QStringLiteral("\r\n");
    return out;
}

void StringListObject::setText(const QString &text)
{
    lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    if (sorted)
        lines.sort(Qt::CaseInsensitive);
}

QString StringListObject::commaText() const
{
    QStringList parts;
    for (const QString &l : lines) {
        if (l.isEmpty() || l.contains(u',') || l.contains(u' ') || l.contains(u'"'))
            parts << QLatin1Char('"') + QString(l).replace(u'"', QStringLiteral("\"\"")) + QLatin1Char('"');
        else
            parts << l;
    }
    return parts.join(u',');
}

void StringListObject::setCommaText(const QString &text)
{
    lines.clear();
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        while (i < n && text[i] == u' ')
            ++i;
        QString item;
        if (i < n && text[i] == u'"') {
            ++i;
            while (i < n) {
                if (text[i] == u'"') {
                    if (i + 1 < n && text[i + 1] == u'"') {
                        item += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
            while (i < n && text[i] != u',' && text[i] != u' ')
                item += text[i++];
        } else {
            while (i < n && text[i] != u',' && text[i] != u' ')
                item += text[i++];
        }
        lines << item;
        while (i < n && text[i] == u' ')
            ++i;
        if (i < n && text[i] == u',')
            ++i;
    }
    if (sorted)
        lines.sort(Qt::CaseInsensitive);
}

int StringListObject::add(const QString &line)
{
    if (!sorted) {
        lines << line;
        return int(lines.size() - 1);
    }
    qsizetype i = 0;
    while (i < lines.size() && lines[i].compare(line, Qt::CaseInsensitive) <= 0)
        ++i;
    lines.insert(i, line);
    return int(i);
}

} // namespace script
