{ Datenbank von Version 4 auf Version 5: Code, Hyperlinks und Änderungsdatum der Fundorte, das
  längere Feld Radioaktivität und das Änderungsdatum der Mineralien. }
var
  Q : TpFIBQuery;

function getMaxSteps : Integer;
begin
  { Diese Funktion muss in jedem Skript vorhanden sein. }
  Result := 5;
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
      UpdateActionText('Erstelle Domain D_DATE...');
      Execute('CREATE DOMAIN D_DATE AS TIMESTAMP');
      fbTransaction.CommitRetaining;
    except
    end;
    MoveProgBar(1);

    try
      UpdateActionText('Erstelle Felder in TFUNDORT...');
      Execute('ALTER TABLE TFUNDORT ADD FO_CODE D_TEXT50, ADD LINK1 D_TEXT500, ADD LINK2 D_TEXT500, ' +
              'ADD LINK3 D_TEXT500, ADD LINK1CAPTION D_TEXT500, ADD LINK2CAPTION D_TEXT500, ' +
              'ADD LINK3CAPTION D_TEXT500, ADD MUTIERT_AM D_DATE');
      fbTransaction.CommitRetaining;
    except
      ShowMessage('Fehler beim Erstellen der Felder in TFUNDORT!');
    end;
    MoveProgBar(1);

    try
      UpdateActionText('Anpassen von Feld Radioaktivität...');
      Execute('ALTER TABLE THAUPTMINERAL ALTER RADIOAKTIV TYPE D_TEXT255');
      fbTransaction.CommitRetaining;
    except
      on E: Exception do
        ShowMessage('Fehler beim Anpassen des Feldes RADIOAKTIV in THAUPTMINERAL!' + #13#10 + E.Message);
    end;
    MoveProgBar(1);

    try
      UpdateActionText('Erstellen von Feld Mutiert_am in THauptmineral..');
      Execute('ALTER TABLE THAUPTMINERAL ADD MUTIERT_AM D_DATE ');
      fbTransaction.CommitRetaining;
    except
      on E: Exception do
        ShowMessage('Fehler beim Erstellen des Feldes MUTIERT_AM in THAUPTMINERAL!' + #13#10 + E.Message);
    end;
    MoveProgBar(1);

    UpdateActionText('Erhöhe Version auf 5');
    Execute('Update T_GLOBAL SET DB_VERSION = 5 WHERE ID = 1');
    fbTransaction.CommitRetaining;
    MoveProgBar(1);
  finally
    Q.Free;
  end;
end.
