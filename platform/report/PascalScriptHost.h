#pragma once
// Report expressions and report scripts in our Pascal interpreter.
//
// - General [expressions] are compiled once each into a small function and called per use. Inside
//   them <DataSet."FIELD"> reads a field; Page, TotalPages, Line and LineThrough (Line#) are
//   functions.
// - The layout's script is compiled and its main block run once per preparation; before-print
//   events call its procedures with the band or object as Sender.
// - Bands and objects are script objects under their names (MasterData1.Visible := False,
//   Memo1.Text := '...'), classes TfrxBand, TfrxMemoView, TfrxPictureView, ... with Name, Left,
//   Top, Width, Height (millimetres) and Visible. Bands add StartNewPage; objects add Color (the fill,
//   clNone for none; a line's own colour) and Frame (Typ, a set of ftLeft ...; Color; Width); memos
//   add Text, Font (Name, Size, Color, Style as a set of fsBold ...), HAlign (haLeft ...), VAlign
//   (vaTop ...), AllowHTMLTags and WordWrap; bar codes add Text and Expression. Colours are numbers
//   $00BBGGRR with the usual names clRed ... (ScriptColor.h). What a script sets stays for the rest
//   of the preparation.
// - Dialog pages and their controls are script objects too, with the values the user entered:
//   Edit1.Text, Memo1.Text, CheckBox1.Checked, ComboBox1.Text and .ItemIndex, DateEdit1.Date,
//   Label1.Caption, Button1.Caption; every control has Name, Left, Top, Width, Height and Visible.
// - Names of the shared scope (the host items registered by the program) stay visible.

#include "platform/report/ScriptHost.h"

#include <QHash>
#include <memory>

namespace script {
class Interpreter;
class Scope;
} // namespace script

namespace report {

class PascalScriptHost : public ScriptHost {
public:
    PascalScriptHost();
    ~PascalScriptHost() override;

    void start(ReportRuntime &runtime) override;
    QVariant evaluate(const QString &expression) override;
    void runEvent(const QString &procedure, const QString &sender) override;
    void finish() override;

private:
    void registerRuntime();
    void registerLayout();
    void registerDialogs();

    ReportRuntime *runtime_ = nullptr;
    std::unique_ptr<script::Scope> scope_; // this report's host items; parent: the shared scope
    std::unique_ptr<script::Interpreter> main_;
    QHash<QString, std::shared_ptr<script::Interpreter>> expressions_;
};

// The expression with <DataSet."FIELD"> and the '#' names rewritten for the interpreter; string
// literals stay as they are.
QString scriptExpression(const QString &expression);

} // namespace report
