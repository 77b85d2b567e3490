// The database classes and host items that scripts see: queries on the program's connection,
// fields whose writes have no effect, the transaction calls, SQL scripts, and what stays registered
// after the host is released.

#include "UpdateTestSupport.h"
#include "core/schema/Schema.h"
#include "core/update/uScripting.h"
#include "platform/script/Errors.h"
#include "tests/core/update/ScriptRun.h"

using namespace updatetest;

namespace {

class ScriptBindings : public UpdateFixture {
protected:
    void SetUp() override
    {
        open(schema::kCurrentVersion);
        exec("insert into TFUNDORT (FO_KEY, FO_FUNDORT, FO_HOEHE, FO_KOORD1) values (1, 'Göscheneralp … €', 1800, 2.5)");
        exec("insert into TFUNDORT (FO_KEY, FO_FUNDORT) values (2, 'Binntal')");
    }

    // Runs the script with a prepared host; the output lines joined with '|', or "error: ..." .
    QString run(const QString &body, const QString &declarations = QString())
    {
        TdmScript host;
        host.PrepareForRun();
        return runScript(host, declarations, body);
    }

    static QString query(const QString &sql)
    {
        return QStringLiteral("  Q := TpFIBQuery.Create(nil);\n  Q.Database := fbDataBase;\n  Q.Transaction := fbTransaction;\n"
                              "  Q.SQL.Text := '%1';\n  Q.ExecQuery;\n").arg(sql);
    }
    const QString varQ = QStringLiteral("var Q : TpFIBQuery; F : TFIBXSQLVAR;");
};

TEST_F(ScriptBindings, QueryOnTheHostConnectionReadsTheFirstRowThenMovesOn)
{
    const QString out = run(query("select FO_KEY as X, FO_FUNDORT from TFUNDORT order by FO_KEY") +
                                "  WriteLn(Q.FieldByName('X').ASINTEGER, ' ', Q.bof, ' ', Q.eof);\n"
                                "  Q.Next;\n"
                                "  WriteLn(Q.FieldByName('x').AsInteger, ' ', Q.FieldByName('FO_FUNDORT').AsString, ' ', Q.bof);\n"
                                "  Q.Next;\n"
                                "  WriteLn(Q.eof); Q.Next; WriteLn(Q.eof);\n"
                                "  Q.Close; WriteLn(Q.eof);\n"
                                "  Q.Free;",
                            varQ);
    EXPECT_EQ(out, "1 True False|2 Binntal False|True|True|True");
}

TEST_F(ScriptBindings, FieldReadsGiveTheAskedTypeAndWritesHaveNoEffect)
{
    const QString out = run(query("select FO_FUNDORT, FO_HOEHE, FO_KOORD1, FO_REGION from TFUNDORT where FO_KEY = 1") +
                                "  F := Q.FieldByName('FO_FUNDORT');\n"
                                "  F.ASSTRING := 'geändert'; F.ASINTEGER := 7; F.ASBOOLEAN := True; F.ASVARIANT := 3;\n"
                                "  WriteLn(F.ASSTRING);\n"
                                "  WriteLn(Q.FieldByName('FO_HOEHE').ASINTEGER + 1, ' ', Q.FieldByName('FO_HOEHE').ASBOOLEAN, ' ',\n"
                                "          Q.FieldByName('FO_KOORD1').ASVARIANT * 2, ' ', Q.FieldByName('FO_HOEHE').ASSTRING);\n"
                                "  F := Q.FieldByName('FO_REGION');\n"
                                "  WriteLn('[', F.ASSTRING, '] ', F.ASINTEGER, ' ', F.ASBOOLEAN, ' ', VarIsNull(F.ASVARIANT));\n"
                                "  Q.Free;",
                            varQ);
    EXPECT_EQ(out, "Göscheneralp … €|1801 True 5 1800|[] 0 False True");
    EXPECT_EQ(single("select FO_FUNDORT from TFUNDORT where FO_KEY = 1").toString(), "Göscheneralp … €");
}

TEST_F(ScriptBindings, FieldFollowsTheQueryToTheNextRow)
{
    const QString out = run(query("select FO_KEY from TFUNDORT order by FO_KEY") +
                                "  F := Q.FieldByName('FO_KEY');\n"
                                "  WriteLn(F.AsInteger); Q.Next; WriteLn(F.AsInteger); Q.Next; WriteLn(VarIsNull(F.AsVariant));\n"
                                "  Q.Free;",
                            varQ);
    EXPECT_EQ(out, "1|2|True");
}

TEST_F(ScriptBindings, ErrorsReachTheScriptsHandlerOrLeaveTheScript)
{
    EXPECT_EQ(run("  try\n" + query("select * from KEINE_TABELLE") +
                      "  except\n    on E: EDatabaseError do WriteLn('gefangen');\n  end;\n"
                      "  try Q.FieldByName('GIBTESNICHT'); except on E: Exception do WriteLn(E.Message); end;\n"
                      "  Q.Free;",
                  varQ),
              "gefangen|TpFIBQuery: das Feld \"GIBTESNICHT\" gibt es nicht.");
    EXPECT_TRUE(run(query("delete from KEINE_TABELLE"), varQ).startsWith("error: "));
    EXPECT_EQ(run("  Q := TpFIBQuery.Create(nil);\n  Q.SQL.Text := 'select 1 from RDB$DATABASE';\n"
                  "  try Q.ExecQuery; except on E: Exception do WriteLn(E.Message); end;",
                  varQ),
              "TpFIBQuery: es ist keine Datenbank (Database) zugewiesen.");
}

TEST_F(ScriptBindings, CommitAndRollbackEndTheTransactionUntilItStartsAgain)
{
    const QString out = run(query("insert into T_MARK_FO (FO_KEY) values (1)") +
                                "  fbTransaction.Rollback;\n"
                                "  WriteLn(fbTransaction.Active);\n"
                                "  try Q.ExecQuery; except on E: Exception do WriteLn(E.Message); end;\n"
                                "  fbTransaction.StartTransaction;\n"
                                "  Q.SQL.Text := 'insert into T_MARK_FO (FO_KEY) values (2)'; Q.ExecQuery;\n"
                                "  fbTransaction.Commit;\n"
                                "  WriteLn(fbTransaction.Active);\n"
                                "  fbTransaction.Active := True;\n"
                                "  Q.SQL.Text := 'insert into T_MARK_FO (FO_KEY) values (3)'; Q.ExecQuery;\n"
                                "  fbTransaction.RollbackRetaining;\n"
                                "  Q.SQL.Text := 'insert into T_MARK_FO (FO_KEY) values (4)'; Q.ExecQuery;\n"
                                "  fbTransaction.CommitRetaining;\n"
                                "  WriteLn(fbTransaction.Active);\n"
                                "  Q.Free;",
                            varQ);
    EXPECT_EQ(out, "False|Die Transaktion ist nicht aktiv.|False|True");
    data.MinDB.reconnect(); // whatever was not committed is gone now
    data.RunQry("select FO_KEY from T_MARK_FO order by FO_KEY");
    QStringList keys;
    while (data.qry.fetch())
        keys << data.qry.value(0).toString();
    EXPECT_EQ(keys, QStringList({"2", "4"}));
}

TEST_F(ScriptBindings, TransactionStatementsInSqlTextGoThroughTheTransaction)
{
    const QString out = run(query("insert into T_MARK_FO (FO_KEY) values (5)") +
                                "  Q.SQL.Text := 'COMMIT'; Q.ExecQuery;\n"
                                "  WriteLn(fbTransaction.Active);\n"
                                "  fbTransaction.StartTransaction;\n"
                                "  Q.SQL.Text := 'set transaction read committed';\n"
                                "  try Q.ExecQuery; except on E: Exception do WriteLn('abgelehnt'); end;\n"
                                "  Q.Free;",
                            varQ);
    EXPECT_EQ(out, "False|abgelehnt");
    EXPECT_EQ(single("select count(*) from T_MARK_FO where FO_KEY = 5").toInt(), 1);
    EXPECT_NO_THROW(data.Commit()) << "the program's own transaction still works";
}

TEST_F(ScriptBindings, WithoutParamCheckTheTextReachesTheServerUnchanged)
{
    const QString block = "execute block as declare variable n integer; begin n = 7; insert into T_MARK_FO (FO_KEY) values (:n); end";
    const QString out = run("  Q := TpFIBQuery.Create(nil); Q.Database := fbDataBase; Q.Transaction := fbTransaction;\n"
                            "  Q.SQL.Text := '" + block + "';\n"
                            "  try Q.ExecQuery; WriteLn('ausgeführt'); except WriteLn('Parameter'); end;\n"
                            "  Q.ParamCheck := False; Q.ExecQuery; WriteLn(Q.ParamCheck);\n"
                            "  fbTransaction.CommitRetaining; Q.Free;",
                            varQ);
    EXPECT_EQ(out, "Parameter|False");
    EXPECT_EQ(single("select count(*) from T_MARK_FO where FO_KEY = 7").toInt(), 1);
}

TEST_F(ScriptBindings, SqlScriptRunsItsStatementsOneAfterAnotherAndGoesOnAfterCommit)
{
    const QString out = run("  S := TpFIBScript.Create(nil); S.Database := fbDataBase; S.Transaction := fbTransaction;\n"
                            "  S.Script.Add('-- Markiert ein Mineral; ein ; im Kommentar trennt nichts');\n"
                            "  S.Script.Add('SET TERM ^ ;');\n"
                            "  S.Script.Add('CREATE PROCEDURE MARKIERE (K INTEGER) AS BEGIN');\n"
                            "  S.Script.Add('  INSERT INTO T_MARK_MIN (MINKEY) VALUES (:K); END^');\n"
                            "  S.Script.Add('SET TERM ; ^');\n"
                            "  S.Script.Add('commit;');\n"
                            "  S.Script.Add('EXECUTE PROCEDURE MARKIERE 3; insert into T_MARK_MIN (MINKEY) values (4);');\n"
                            "  S.Script.Add('insert into T_MARK_FO (FO_KEY) values (1) /* ; */;');\n"
                            "  S.Script.Add('commit;');\n"
                            "  S.ExecuteScript;\n"
                            "  WriteLn(fbTransaction.Active);\n"
                            "  S.Free;",
                            "var S : TpFIBScript;");
    EXPECT_EQ(out, "True");
    EXPECT_EQ(single("select list(MINKEY) from (select MINKEY from T_MARK_MIN order by MINKEY)").toString(), "3,4");
    EXPECT_EQ(single("select count(*) from T_MARK_FO").toInt(), 1);
}

TEST_F(ScriptBindings, DatabaseObjectNamesTheConnectedDatabase)
{
    EXPECT_EQ(run("  WriteLn(fbDataBase.Connected, ' ', fbDataBase.DBName = '" + params.database + "');"), "True True");
}

TEST_F(ScriptBindings, DatabaseClassesLeaveTheSharedScopeWithTheHostButItsItemsStay)
{
    {
        TdmScript host;
        host.PrepareForRun();
    }
    exec("insert into T_MARK_FO (FO_KEY) values (9)");
    data.RunQry("insert into T_MARK_FO (FO_KEY) values (10)"); // not committed: Reconnect drops it
    script::Interpreter report;
    QStringList out;
    report.setOutputHandler([&out](const QString &line) { out << line; });
    report.setSource("var V : Variant;\nbegin\n  Reconnect();\n  V := isDesigning();\n  StopReport();\n"
                     "  UpdateActionText('nichts'); MoveProgBar(3);\n"
                     "  WriteLn(V, ' ', debug);\nend.");
    report.compile();
    report.run();
    // isDesigning sets no result: a boolean function without one gives False.
    EXPECT_EQ(out, QStringList({"False False"}));
    EXPECT_TRUE(data.MinDB.isOpen());
    EXPECT_EQ(single("select count(*) from T_MARK_FO").toInt(), 1);

    report.setSource("var Q : TpFIBQuery; begin end.");
    EXPECT_THROW(report.compile(), script::CompileError);
}

} // namespace
