// Whole scripts grouped by feature, each with the output it prints or the error it ends with.

#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

using scripttest::runScript;

namespace {

struct Case {
    const char *name;
    const char *source;
    const char *output;
    const char *error; // "line: message" prefix, empty for success
};

void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

void check(const Case &c)
{
    const auto o = runScript(QString::fromUtf8(c.source));
    EXPECT_EQ(o.output.toStdString(), c.output);
    if (*c.error)
        EXPECT_TRUE(o.error.startsWith(QString::fromUtf8(c.error))) << o.error.toStdString();
    else
        EXPECT_EQ(o.error.toStdString(), "");
}

class Routines : public ::testing::TestWithParam<Case> {};
TEST_P(Routines, Run) { check(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Language, Routines, ::testing::Values(
    Case{"RecursionAndResult",
         "function Fak(n : Integer) : Integer;\nbegin\n  if n <= 1 then Result := 1 else Result := n * Fak(n - 1);\nend;\n"
         "begin WriteLn(Fak(10)); end.", "3628800", ""},
    Case{"AssignToFunctionName",
         "function Twice(x : Integer) : Integer; begin Twice := x * 2; end;\nbegin WriteLn(Twice(21)); end.", "42", ""},
    Case{"VarAndConstParams",
         "procedure Swap(var a, b : Integer); var t : Integer; begin t := a; a := b; b := t; end;\n"
         "procedure Show(const s : string); begin WriteLn(s); end;\n"
         "var x, y : Integer;\nbegin x := 1; y := 2; Swap(x, y); Show(IntToStr(x) + IntToStr(y)); end.", "21", ""},
    Case{"VarParamOnArrayElement",
         "procedure Bump(var v : Integer); begin v := v + 10; end;\nvar a : array of Integer;\n"
         "begin SetLength(a, 2); Bump(a[1]); WriteLn(a[1]); end.", "10", ""},
    Case{"DefaultParameters",
         "function Greet(const Name : string; const Prefix : string = 'Hallo ') : string; begin Result := Prefix + Name; end;\n"
         "begin WriteLn(Greet('Anna')); WriteLn(Greet('Ben', 'Gruezi ')); end.", "Hallo Anna\nGruezi Ben", ""},
    Case{"CallBeforeDeclaration",
         "procedure A; begin B; end;\nprocedure B; begin WriteLn('B'); end;\nbegin A; end.", "B", ""},
    Case{"ForwardDeclaration",
         "function IsEven(n : Integer) : Boolean; forward;\n"
         "function IsOdd(n : Integer) : Boolean; begin if n = 0 then Result := False else Result := IsEven(n - 1); end;\n"
         "function IsEven(n : Integer) : Boolean; begin if n = 0 then Result := True else Result := IsOdd(n - 1); end;\n"
         "begin WriteLn(IsEven(10)); end.", "True", ""},
    Case{"ExitWithAndWithoutValue",
         "function F(x : Integer) : string; begin if x > 0 then Exit('pos'); Result := 'neg'; end;\n"
         "procedure P; begin WriteLn('a'); Exit; WriteLn('b'); end;\nbegin WriteLn(F(1)); WriteLn(F(-1)); P; end.",
         "pos\nneg\na", ""},
    Case{"LocalConstAndInitialisedGlobals",
         "const Faktor = 3;\nvar Start : Integer = 4;\nfunction F : Integer; const Add = 1; begin Result := Start * Faktor + Add; end;\n"
         "begin WriteLn(F); end.", "13", ""},
    Case{"DeepRecursionIsAScriptError",
         "function Down(n : Integer) : Integer; begin Result := Down(n + 1); end;\nbegin Down(0); end.", "",
         "1: Stapelüberlauf"},
    Case{"WrongArgumentCount", "procedure P(a : Integer); begin end;\nbegin\n  P(1, 2);\nend.", "", "3: Zu viele Argumente"},
    Case{"VarParamNeedsVariable", "procedure P(var a : Integer); begin end;\nbegin\n  P(1 + 2);\nend.", "",
         "3: var-Parameter braucht eine Variable"}));

class Statements : public ::testing::TestWithParam<Case> {};
TEST_P(Statements, Run) { check(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Language, Statements, ::testing::Values(
    Case{"IfElseChains", "var i : Integer;\nbegin for i := 1 to 3 do if i = 1 then WriteLn('eins') else if i = 2 then WriteLn('zwei') else WriteLn('drei'); end.",
         "eins\nzwei\ndrei", ""},
    Case{"CaseOrdinalsRangesElse",
         "var i : Integer;\nbegin for i := 0 to 4 do case i of 0: WriteLn('null'); 1, 2: WriteLn('klein'); 3..9: WriteLn('gross'); end;\n"
         "case 'x' of 'a'..'m': WriteLn('vorne') else WriteLn('hinten') end; end.",
         "null\nklein\nklein\ngross\ngross\nhinten", ""},
    Case{"CaseStrings", "var s : string;\nbegin s := 'Quarz'; case s of 'Calcit': WriteLn('C'); 'Quarz': WriteLn('Q'); end; end.", "Q", ""},
    Case{"ForDowntoAndCharLoop", "var i : Integer; c : Char; s : string;\nbegin for i := 3 downto 1 do s := s + IntToStr(i); for c := 'a' to 'c' do s := s + c; WriteLn(s); end.",
         "321abc", ""},
    Case{"ForEmptyRangeRunsNever", "var i : Integer;\nbegin for i := 5 to 1 do WriteLn('nie'); WriteLn('fertig'); end.", "fertig", ""},
    Case{"WhileRepeatBreakContinue",
         "var i, s : Integer;\nbegin i := 0; s := 0; while True do begin Inc(i); if i mod 2 = 0 then Continue; if i > 9 then Break; s := s + i; end;\n"
         "repeat Dec(i) until i < 5; WriteLn(s, ' ', i); end.", "25 4", ""},
    Case{"BreakOutsideLoop", "begin\n  Break;\nend.", "", "2: Break ist nur in einer Schleife erlaubt"},
    Case{"StaticAndDynamicArrays",
         "var a : array[1..3] of Integer; b : array of string; m : array[0..1, 0..1] of Integer; i : Integer;\n"
         "begin for i := Low(a) to High(a) do a[i] := i * i; SetLength(b, 2); b[0] := 'x'; b[1] := 'y'; m[1, 0] := 7;\n"
         "WriteLn(a[1] + a[2] + a[3], ' ', Length(b), b[0], b[1], ' ', m[1][0], ' ', High(b)); end.", "14 2xy 7 1", ""},
    Case{"StaticArrayAssignmentCopies",
         "var a, b : array[0..1] of Integer;\nbegin a[0] := 1; b := a; b[0] := 2; WriteLn(a[0], b[0]); end.", "12", ""},
    Case{"DynamicArrayAssignmentShares",
         "var a, b : array of Integer;\nbegin SetLength(a, 1); b := a; b[0] := 5; WriteLn(a[0]); SetLength(b, 3); b[0] := 6; WriteLn(a[0], Length(a)); end.",
         "5\n51", ""},
    Case{"ArrayIndexOutOfRange", "var a : array[1..3] of Integer;\nbegin\n  a[4] := 1;\nend.", "",
         "3: Index 4 außerhalb des Bereichs (1..3)"},
    Case{"StringIndexAssignment", "var s : string;\nbegin s := 'abc'; s[2] := 'X'; WriteLn(s); end.", "aXc", ""},
    Case{"SetVariablesIncludeExclude",
         "var s : set of 0..31;\nbegin s := [1, 2]; Include(s, 5); Exclude(s, 1); WriteLn(5 in s, 1 in s, 2 in s); end.",
         "TrueFalseTrue", ""},
    Case{"TypeAliases", "type TListe = array of Integer;\nvar l : TListe;\nbegin SetLength(l, 4); WriteLn(Length(l)); end.", "4", ""},
    Case{"WithOnHostObject",
         "var l : TStringList;\nbegin l := TStringList.Create; with l do begin Add('a'); Add('b'); WriteLn(Count); end; l.Free; end.", "2", ""}));

class Exceptions : public ::testing::TestWithParam<Case> {};
TEST_P(Exceptions, Run) { check(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Language, Exceptions, ::testing::Values(
    Case{"RaiseAndCatchWithMessage",
         "begin try raise Exception.Create('Fehler X'); except on E: Exception do WriteLn(E.Message); end; end.", "Fehler X", ""},
    Case{"DivisionByZeroIsCatchable",
         "var a, b : Integer;\nbegin b := 0; try a := 1 div b; except on E: EDivByZero do WriteLn(E.ClassName, ': ', E.Message); end; end.",
         "EDivByZero: Division durch Null", ""},
    Case{"HandlerOrderAndElse",
         "begin try StrToInt('x'); except on E: EDivByZero do WriteLn('div'); on E: EConvertError do WriteLn('conv'); end;\n"
         "try raise Exception.Create('a'); except on E: EConvertError do WriteLn('no') else WriteLn('else'); end; end.",
         "conv\nelse", ""},
    Case{"FinallyRunsOnErrorAndExit",
         "procedure P; begin try Exit; finally WriteLn('fin1'); end; end;\n"
         "begin P; try try raise Exception.Create('x'); finally WriteLn('fin2'); end; except WriteLn('caught'); end; end.",
         "fin1\nfin2\ncaught", ""},
    Case{"ReRaise",
         "begin try try raise Exception.Create('inner'); except WriteLn('log'); raise; end; except on E: Exception do WriteLn(E.Message); end; end.",
         "log\ninner", ""},
    Case{"UncaughtReportsLine", "procedure P;\nbegin\n  raise Exception.Create('kaputt');\nend;\nbegin\n  P;\nend.", "", "3: kaputt"},
    Case{"NilObjectAccess", "var l : TStringList;\nbegin\n  l.Add('x');\nend.", "", "3: Zugriff auf nil-Objekt"},
    Case{"UseAfterFree", "var l : TStringList;\nbegin l := TStringList.Create; l.Free;\n  l.Add('x');\nend.", "",
         "3: Zugriff auf ein freigegebenes Objekt"},
    Case{"FreeOnNilIsHarmless", "var l : TStringList;\nbegin l := nil; FreeAndNil(l); WriteLn(Assigned(l)); end.", "False", ""}));

class CompileErrors : public ::testing::TestWithParam<Case> {};
TEST_P(CompileErrors, Run) { check(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Language, CompileErrors, ::testing::Values(
    Case{"UnknownIdentifier", "begin\n  x := 1;\nend.", "", "2: Unbekannter Bezeichner 'x'"},
    Case{"MissingSemicolon", "var i : Integer;\nbegin\n  i := 1\n  i := 2;\nend.", "", "4: ';' erwartet"},
    Case{"TypeMismatch", "var i : Integer;\nbegin\n  i := 'abc';\nend.", "", "3: Inkompatible Typen: 'String' und 'Integer'"},
    Case{"UnterminatedString", "begin\n  WriteLn('abc);\nend.", "", "2: Zeichenkette wird nicht geschlossen"},
    Case{"UnclosedComment", "begin { offen\nend.", "", "1: Kommentar wird nicht geschlossen"},
    Case{"DuplicateDeclaration", "var a : Integer;\nvar a : string;\nbegin end.", "", "2: Bezeichner 'a' ist bereits deklariert"},
    Case{"AssignToConstParam", "procedure P(const x : Integer);\nbegin\n  x := 1;\nend;\nbegin end.", "",
         "3: Konstante Parameter können nicht verändert werden"}));

class Library : public ::testing::TestWithParam<Case> {};
TEST_P(Library, Run) { check(GetParam()); }
INSTANTIATE_TEST_SUITE_P(Language, Library, ::testing::Values(
    Case{"Conversions",
         "begin WriteLn(StrToInt(' 42 ') + 1); WriteLn(StrToIntDef('x', -1)); WriteLn(FloatToStr(2.5)); WriteLn(StrToFloat('1.25') * 2);\n"
         "WriteLn(IntToHex(255, 4)); WriteLn(Round(2.5), Round(3.5), Trunc(-2.7)); end.",
         "43\n-1\n2.5\n2.5\n00FF\n24-2", ""},
    Case{"StringRoutines",
         "var s : string;\nbegin s := 'Bergkristall'; WriteLn(Copy(s, 5, 3), Pos('kri', s), UpperCase('ä'), LowerCase('QUARZ'));\n"
         "Delete(s, 1, 4); Insert('X', s, 1); WriteLn(s); WriteLn('[' + Trim('  a  ') + ']', QuotedStr('it''s'));\n"
         "WriteLn(StringReplace('a-b-c', '-', '+', [rfReplaceAll]), StringReplace('aXa', 'x', 'y', [rfIgnoreCase])); end.",
         "kri5Äquarz\nXkristall\n[a]'it''s'\na+b+caya", ""},
    Case{"Format",
         "begin WriteLn(Format('%d Stufen, %s, %.2f, %5d|%-4s|', [12, 'Quarz', 3.14159, 7, 'ab']));\n"
         "WriteLn(Format('%x %3.3d %n %%', [255, 5, 1234567.891])); end.",
         "12 Stufen, Quarz, 3.14,     7|ab  |\nFF 005 1'234'567.89 %", ""},
    Case{"FormatMismatchIsConvertError",
         "begin try Format('%d', ['x']); except on E: EConvertError do WriteLn('bad format'); end; end.", "bad format", ""},
    Case{"FormatFloat",
         "begin WriteLn(FormatFloat('0.00', 3.14159)); WriteLn(FormatFloat('#,##0.00', 1234567.5)); WriteLn(FormatFloat('0.###', 2.5));\n"
         "WriteLn(FormatFloat('000', 7)); WriteLn(FormatFloat('0.00', -0.001)); end.",
         "3.14\n1'234'567.50\n2.5\n007\n0.00", ""},
    Case{"Dates",
         "var d : TDateTime; y, m, t : Word;\nbegin d := EncodeDate(2024, 2, 29) + EncodeTime(13, 5, 9, 0); WriteLn(DateToStr(d), ' ', TimeToStr(d));\n"
         "WriteLn(FormatDateTime('dddd, d. mmmm yyyy hh:nn', d)); DecodeDate(d + 1, y, m, t); WriteLn(y, '-', m, '-', t);\n"
         "WriteLn(DateToStr(StrToDate('01.08.1291'))); WriteLn(DayOfWeek(d)); end.",
         "29.02.2024 13:05:09\nDonnerstag, 29. Februar 2024 13:05\n2024-3-1\n01.08.1291\n5", ""},
    Case{"MathRoutines", "begin WriteLn(Abs(-3), ' ', Sqr(4), ' ', Sqrt(16), ' ', Max(2, 7), ' ', Min(1.5, 2), ' ', Power(2, 10)); end.",
         "3 16 4 7 1.5 1024", ""},
    Case{"Variants",
         "var v : Variant; i : Integer;\nbegin v := 5; i := v + 1; WriteLn(i); v := 'Text'; WriteLn(v + '!'); v := '12'; WriteLn(v * 2);\n"
         "v := Null; WriteLn(VarIsNull(v), VarToStr(v) = ''); end.",
         "6\nText!\n24\nTrueTrue", ""},
    Case{"VariantConversionError", "var v : Variant; i : Integer;\nbegin\n  v := 'abc';\n  i := v;\nend.", "",
         "4: 'abc' kann nicht in Integer umgewandelt werden"},
    Case{"StringList",
         "var l : TStringList;\nbegin l := TStringList.Create;\ntry l.Add('b'); l.Add('a'); l.Sorted := True; WriteLn(l.CommaText, ' ', l[0], ' ', l.IndexOf('B'));\n"
         "l.Text := 'x=1'#13#10'y=2'; WriteLn(l.Values['y'], l.Names[0], l.Count); l.Strings[0] := 'z'; WriteLn(l[0]);\nfinally l.Free; end; end.",
         "a,b a 1\n2x2\nz", ""},
    Case{"ShowMessageGoesToHandler", "begin ShowMessage('Hallo'); end.", "[msg] Hallo", ""},
    Case{"IsAndAs",
         "var o : TObject; l : TStringList;\nbegin o := TStringList.Create; WriteLn(o is TStringList, o is Exception); l := o as TStringList; l.Add('x'); WriteLn(l.Count); end.",
         "TrueFalse\n1", ""}));

} // namespace
