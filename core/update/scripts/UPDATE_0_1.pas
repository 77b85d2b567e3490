{ Datenbank von Version 0 auf Version 1 }
var
  Q : TpFIBQuery;

function getMaxSteps : Integer;
begin
  { Diese Funktion muss in jedem Skript vorhanden sein. }
  Result := 1;
end;

begin
  Q := TpFIBQuery.Create(nil);
  try
    Q.Database := fbDataBase;
    Q.Transaction := fbTransaction;

    UpdateActionText('Erhöhe Version auf 1');
    Q.SQL.Text := 'Update T_GLOBAL SET DB_VERSION = 1 WHERE ' + ' ID = 1';
    Q.ExecQuery;
    fbTransaction.CommitRetaining;
    MoveProgBar(1);
  finally
    Q.Free;
  end;
end.
