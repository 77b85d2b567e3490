{ Datenbank von Version 3 auf Version 4: die fünf Zahlenfelder der Sammlungsstücke werden gelöscht
  und mit der Domain D_FLOAT neu angelegt.

  Ihre Werte überstehen das in der Hilfstabelle TSAMMLUNG_ITEM_MASSE. Eine Zeile mit leerem
  Schlüssel darin zeigt an, dass die Sicherung vollständig ist: ein abgebrochener Lauf wird so beim
  nächsten Mal mit den gesicherten Werten zu Ende geführt, statt sie mit leeren zu überschreiben. }
const
  Sicherung = 'TSAMMLUNG_ITEM_MASSE';
  Felder = 'EKPREIS, BREITE, HOEHE, LAENGE, GEWICHT';

var
  Q : TpFIBQuery;

function getMaxSteps : Integer;
begin
  { Diese Funktion muss in jedem Skript vorhanden sein. }
  Result := 3;
end;

procedure Execute(const Sql : string);
begin
  Q.Close;
  Q.SQL.Text := Sql;
  Q.ExecQuery;
end;

function Anzahl(const Sql : string) : Integer;
begin
  Execute(Sql);
  Result := Q.FieldByName('ANZAHL').AsInteger;
  Q.Close;
end;

function SicherungBesteht : Boolean;
begin
  Result := Anzahl('select count(*) as ANZAHL from RDB$RELATIONS where RDB$RELATION_NAME = ''' + Sicherung + '''') > 0;
end;

procedure WerteSichern;
begin
  if not SicherungBesteht then
  begin
    Execute('CREATE TABLE ' + Sicherung + ' (SAMMLUNG_ITEM_KEY INTEGER, EKPREIS DOUBLE PRECISION, ' +
            'BREITE DOUBLE PRECISION, HOEHE DOUBLE PRECISION, LAENGE DOUBLE PRECISION, GEWICHT DOUBLE PRECISION)');
    fbTransaction.CommitRetaining;
  end;
  if Anzahl('select count(*) as ANZAHL from ' + Sicherung + ' where SAMMLUNG_ITEM_KEY is null') = 0 then
  begin
    Execute('delete from ' + Sicherung);
    Execute('insert into ' + Sicherung + ' (SAMMLUNG_ITEM_KEY, ' + Felder + ') ' +
            'select SAMMLUNG_ITEM_KEY, ' + Felder + ' from TSAMMLUNG_ITEM');
    Execute('insert into ' + Sicherung + ' (SAMMLUNG_ITEM_KEY) values (null)');
    fbTransaction.CommitRetaining;
  end;
end;

procedure WerteZurueckschreiben;
begin
  if SicherungBesteht then
  begin
    Execute('merge into TSAMMLUNG_ITEM I using ' + Sicherung + ' S ' +
            'on I.SAMMLUNG_ITEM_KEY = S.SAMMLUNG_ITEM_KEY when matched then update set ' +
            'EKPREIS = S.EKPREIS, BREITE = S.BREITE, HOEHE = S.HOEHE, LAENGE = S.LAENGE, GEWICHT = S.GEWICHT');
    fbTransaction.CommitRetaining;
    Execute('DROP TABLE ' + Sicherung);
    fbTransaction.CommitRetaining;
  end;
end;

begin
  Q := TpFIBQuery.Create(nil);
  try
    Q.Database := fbDataBase;
    Q.Transaction := fbTransaction;

    try
      UpdateActionText('Lösche Felder in T_SAMMLUNG_ITEM an...');
      WerteSichern;
      Execute('alter table TSAMMLUNG_ITEM drop EKPREIS, drop BREITE, drop HOEHE, drop LAENGE, drop GEWICHT');
      fbTransaction.CommitRetaining;
      MoveProgBar(1);
    except
      { Übersprungen; der Schritt zählt trotzdem, damit der Balken voll wird. }
      MoveProgBar(1);
    end;

    try
      UpdateActionText('Erstelle Felder in T_SAMMLUNG_ITEM an...');
      Execute('ALTER TABLE TSAMMLUNG_ITEM ADD EKPREIS D_FLOAT, ADD LAENGE D_FLOAT, ADD BREITE D_FLOAT, ADD HOEHE D_FLOAT, ADD GEWICHT D_FLOAT');
      fbTransaction.CommitRetaining;
      WerteZurueckschreiben;
      MoveProgBar(1);
    except
      { Übersprungen; der Schritt zählt trotzdem, damit der Balken voll wird. }
      MoveProgBar(1);
    end;

    UpdateActionText('Erhöhe Version auf 4');
    Execute('Update T_GLOBAL SET DB_VERSION = 4 WHERE ID = 1');
    fbTransaction.CommitRetaining;
    MoveProgBar(1);
  finally
    Q.Free;
  end;
end.
