{ Datenbank von Version 2 auf Version 3: die Domain D_FLOAT. }
var
  Q : TpFIBQuery;

function getMaxSteps : Integer;
begin
  { Diese Funktion muss in jedem Skript vorhanden sein. }
  Result := 2;
end;

procedure Execute(const Sql : string);
begin
  Q.Close;
  Q.SQL.Text := Sql;
  Q.ExecQuery;
end;

begin
  Q := TpFIBQuery.Create(nil);
  try
    Q.Database := fbDataBase;
    Q.Transaction := fbTransaction;

    try
      UpdateActionText('Passe Felder in T_SAMMLUNG_ITEM an...');
      Execute('CREATE DOMAIN D_FLOAT AS DOUBLE PRECISION');
      fbTransaction.CommitRetaining;
      MoveProgBar(1);
    except
      { Die Domain besteht bereits. Der Schritt zählt trotzdem, damit der Balken voll wird. }
      MoveProgBar(1);
    end;

    UpdateActionText('Erhöhe Version auf 3');
    Execute('Update T_GLOBAL SET DB_VERSION = 3 WHERE ID = 1');
    fbTransaction.CommitRetaining;
    MoveProgBar(1);
  finally
    Q.Free;
  end;
end.
