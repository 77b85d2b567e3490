{ Datenbank von Version 1 auf Version 2: die Masse und der Preis der Sammlungsstücke erhalten die
  Domain D_FLOAT. }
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

function DomainExists(const Name : string) : Boolean;
begin
  Execute('select count(*) as ANZAHL from RDB$FIELDS where RDB$FIELD_NAME = ''' + Name + '''');
  Result := Q.FieldByName('ANZAHL').AsInteger > 0;
  Q.Close;
end;

procedure SetFloatDomain(const Column : string);
begin
  Execute('ALTER TABLE TSAMMLUNG_ITEM ALTER ' + Column + ' TYPE D_FLOAT');
  fbTransaction.CommitRetaining;
  MoveProgBar(1);
end;

begin
  Q := TpFIBQuery.Create(nil);
  try
    Q.Database := fbDataBase;
    Q.Transaction := fbTransaction;

    UpdateActionText('Passe Felder in T_SAMMLUNG_ITEM an...');
    { Ein Feld erhält eine Domain nur, wenn es sie gibt. Die Datenbanken der Grundversion haben
      D_FLOAT noch nicht; UPDATE_2_3 legt sie erst nachher an, wo sie noch fehlt. }
    if not DomainExists('D_FLOAT') then
    begin
      Execute('CREATE DOMAIN D_FLOAT AS DOUBLE PRECISION');
      fbTransaction.CommitRetaining;
    end;
    SetFloatDomain('EKPREIS');
    SetFloatDomain('BREITE');
    SetFloatDomain('LAENGE');
    SetFloatDomain('HOEHE');

    UpdateActionText('Erhöhe Version auf 2');
    Execute('Update T_GLOBAL SET DB_VERSION = 2 WHERE ID = 1');
    fbTransaction.CommitRetaining;
    MoveProgBar(1);
  finally
    Q.Free;
  end;
end.
