// Dialogs and tables that report scripts build for themselves: the script form with its panels,
// edit boxes and combo boxes placed on it, a modal run ended by a button, and the in-memory dataset.

#include "core/update/uScriptForm.h"
#include "core/update/uScripting.h"
#include "tests/core/update/ScriptRun.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Runs a script on the host's shared items; its output lines joined with '|', or "error: ...".
std::string run(const QString &declarations, const QString &body)
{
    TdmScript host;
    return updatetest::runScript(host, declarations, body).toStdString();
}

const QString formVars = QStringLiteral("var F : TfrmScriptForm; E : TcxTextEdit; C : TcxComboBox; B : TButton;");

TEST(ScriptForm, HasItsCaptionSizeAndPanels)
{
    const std::string out = run(formVars, QStringLiteral(
        "F := TfrmScriptForm.Create(nil);\n"
        "WriteLn(F.Caption, ' ', F.Width, 'x', F.Height, ' ', F.Visible, ' ', F.ModalResult);\n"
        "WriteLn(F.pnlBottom.Top, ' ', F.pnlBottom.Height, ' ', F.pnlBottom.Width, ' ', F.pnlClient.Height);\n"
        "F.Width := 600; F.Height := 400; F.Caption := 'Fundorte wählen';\n"
        "WriteLn(F.Caption, ' ', F.pnlBottom.Top, ' ', F.pnlClient.Width, ' ', F.pnlClient.Height);\n"
        "F.Free;"));
    EXPECT_EQ(out, "Script Form 469x294 False 0|253 41 469 253|Fundorte wählen 359 600 359");
}

TEST(ScriptForm, ControlsOnTheClientPanelKeepTextsItemsAndPlaces)
{
    const std::string out = run(formVars, QStringLiteral(
        "F := TfrmScriptForm.Create(nil);\n"
        "E := TcxTextEdit.Create(F);\n"
        "E.Parent := F.pnlClient; E.Left := 10; E.Top := 20; E.Width := 200;\n"
        "E.Text := 'Quarz … €';\n"
        "C := TcxComboBox.Create(F);\n"
        "C.Parent := F.pnlClient; C.Top := 50;\n"
        "C.Properties.Items.Add('Binntal'); C.Items.Add('Lengenbach'); C.Properties.Items.Add('Gotthard');\n"
        "WriteLn(E.Text, ' ', E.Left, ',', E.Top, ',', E.Width, ' ', E.Visible, ' ', E.Enabled);\n"
        "WriteLn(C.Items.Count, ' ', C.ItemIndex, ' [', C.Text, ']');\n"
        "C.ItemIndex := 1; WriteLn(C.Text, ' ', C.ItemIndex);\n"
        "C.Text := 'Gotthard'; WriteLn(C.ItemIndex);\n"
        "C.Text := 'anderswo'; WriteLn(C.ItemIndex, ' ', C.Text);\n"
        "C.Items.Clear; WriteLn(C.Properties.Items.Count);\n"
        "E.Enabled := False; E.Visible := False; WriteLn(E.Enabled, ' ', E.Visible);\n"
        "WriteLn(E.Parent.Height = F.pnlClient.Height);\n"
        "F.Free;"));
    EXPECT_EQ(out, "Quarz … € 10,20,200 True True|3 -1 []|Lengenbach 1|2|-1 anderswo|0|False False|True");
}

TEST(ScriptForm, MisuseIsRefused)
{
    struct Case {
        const char *statements;
        const char *message;
    };
    const Case cases[] = {
        {"C.Items.Add('Binntal'); C.ItemIndex := 1;", "ItemIndex 1 liegt außerhalb der Liste (0 bis 0)."},
        {"C.Parent := C;", "Ein Steuerelement kann nicht in sich selbst gesetzt werden."},
        {"F.pnlClient.Parent := F.pnlClient;", "Ein Steuerelement kann nicht in sich selbst gesetzt werden."},
        {"E.Parent := F.pnlClient; F.pnlClient.Parent := E;", "Ein Steuerelement kann nicht in sich selbst gesetzt werden."},
        {"F.Parent := F.pnlClient;", "Ein Fenster kann nicht in ein anderes Steuerelement gesetzt werden."},
    };
    for (const Case &c : cases) {
        const std::string out = run(formVars, QStringLiteral(
            "F := TfrmScriptForm.Create(nil); E := TcxTextEdit.Create(F); C := TcxComboBox.Create(F);\n"
            "try %1 except on X: Exception do WriteLn(X.Message); end;\n"
            "F.Free;").arg(QString::fromUtf8(c.statements)));
        EXPECT_EQ(out, c.message) << c.statements;
    }
}

// The dialog is run for real; a zero-delay timer inside its event loop checks what it shows and
// presses the OK button, as the user would.
TEST(ScriptForm, ShowModalShowsTheControlsAndReturnsTheButtonsResult)
{
    QStringList seen;
    QTimer press; // belongs to this test only, so it cannot fire in another one
    press.setSingleShot(true);
    QObject::connect(&press, &QTimer::timeout, [&seen] {
        auto *form = qobject_cast<TfrmScriptForm *>(QApplication::activeModalWidget());
        if (!form)
            return;
        const auto *edit = form->pnlClient->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
        const auto *combo = form->pnlClient->findChild<QComboBox *>(QString(), Qt::FindDirectChildrenOnly);
        auto *button = form->pnlBottom->findChild<QPushButton *>();
        if (!edit || !combo || !button) {
            form->reject(); // end the run; the comparison below then shows what was missing
            return;
        }
        seen << form->windowTitle() << edit->text() << QString::number(combo->count()) << combo->itemText(1)
             << QString::number(edit->isVisible()) << button->text();
        button->click();
    });
    press.start(0);
    const std::string out = run(formVars, QStringLiteral(
        "F := TfrmScriptForm.Create(nil);\n"
        "F.Caption := 'Etiketten';\n"
        "E := TcxTextEdit.Create(F); E.Parent := F.pnlClient; E.Text := 'Rauchquarz';\n"
        "C := TcxComboBox.Create(F); C.Parent := F.pnlClient; C.Top := 40;\n"
        "C.Items.Add('A4'); C.Items.Add('A5');\n"
        "B := TButton.Create(F); B.Parent := F.pnlBottom; B.Caption := 'OK'; B.ModalResult := mrOk;\n"
        "WriteLn(F.ShowModal = mrOk, ' ', F.ModalResult, ' ', F.Visible);\n"
        "F.Free;"));
    EXPECT_EQ(seen.join(u'|').toStdString(), "Etiketten|Rauchquarz|2|A5|1|OK");
    EXPECT_EQ(out, "True 1 False");
}

TEST(ScriptForm, ClosingAModalRunGivesCancel)
{
    QTimer closer;
    closer.setSingleShot(true);
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (auto *form = qobject_cast<TfrmScriptForm *>(QApplication::activeModalWidget()))
            form->close();
    });
    closer.start(0);
    const std::string out = run(formVars, QStringLiteral(
        "F := TfrmScriptForm.Create(nil); F.ModalResult := mrOk;\n"
        "WriteLn(F.ShowModal = mrCancel);\n"
        "F.Show; WriteLn(F.Visible); F.Close; WriteLn(F.Visible);\n"
        "F.Free;"));
    EXPECT_EQ(out, "True|True|False");
}

TEST(ScriptForm, FreeOfHostObjectsDoesNothingAndFreedControlsAreGone)
{
    const std::string out = run(formVars, QStringLiteral(
        "F := TfrmScriptForm.Create(nil);\n"
        "F.pnlClient.Free; E := TcxTextEdit.Create(nil); E.Parent := F.pnlClient;\n"
        "E.Parent.Free;\n"
        "WriteLn(F.pnlClient.Height, ' ', E.Parent.Width);\n"
        "E.Free;\n"
        "try WriteLn(E.Text); except on X: Exception do WriteLn(X.Message); end;\n"
        "F.Free;\n"
        "try WriteLn(F.Caption); except on X: Exception do WriteLn(X.Message); end;"));
    EXPECT_EQ(out, "253 469|Zugriff auf ein freigegebenes Objekt|Zugriff auf ein freigegebenes Objekt");
}

TEST(ScriptForm, ControlsOnAFormGoWithIt)
{
    QPointer<QLineEdit> edit;
    {
        TdmScript host;
        host.fsScript.setSource(formVars + QStringLiteral(
            "begin F := TfrmScriptForm.Create(nil); E := TcxTextEdit.Create(F); E.Parent := F; E.Text := 'x'; F.Free; end."));
        host.fsScript.compile();
        host.fsScript.run();
        for (QWidget *w : QApplication::allWidgets())
            if (auto *e = qobject_cast<QLineEdit *>(w); e && e->text() == QLatin1String("x"))
                edit = e;
    }
    EXPECT_TRUE(edit.isNull());
}

const QString dataVars = QStringLiteral("var D : TClientDataSet; i : Integer;");
const QString makeTable = QStringLiteral(
    "D := TClientDataSet.Create(nil);\n"
    "D.FieldDefs.Add('NAME', ftString, 10);\n"
    "D.FieldDefs.Add('Anzahl', ftInteger);\n"
    "D.FieldDefs.Add('GEWICHT', ftFloat);\n"
    "D.CreateDataSet;\n");

TEST(ScriptDataSet, KeepsRowsAndWalksThem)
{
    const std::string out = run(dataVars, makeTable + QStringLiteral(
        "WriteLn(D.Active, ' ', D.RecordCount, ' ', D.Eof, ' ', D.IsEmpty);\n"
        "for i := 1 to 3 do begin\n"
        "  D.Append; D.FieldByName('name').AsString := 'Stufe ' + IntToStr(i);\n"
        "  D.FieldByName('ANZAHL').AsInteger := i * 10; D.FieldByName('Gewicht').AsFloat := i / 4; D.Post;\n"
        "end;\n"
        "D.First; D.Insert; D.FieldByName('NAME').AsVariant := 'Erste'; D.Post;\n"
        "D.First;\n"
        "while not D.Eof do begin\n"
        "  WriteLn(D.RecNo, ' ', D.FieldByName('NAME').AsString, ' ', D.FieldByName('ANZAHL').AsInteger, ' ',\n"
        "          D.FieldByName('GEWICHT').AsString, ' ', D.FieldByName('ANZAHL').IsNull);\n"
        "  D.Next;\n"
        "end;\n"
        "D.Last; D.Edit; D.FieldByName('ANZAHL').AsString := '42'; D.Prior;\n"
        "D.Last; WriteLn(D.FieldByName('ANZAHL').AsInteger, ' ', D.FieldByName('GEWICHT').AsFloat * 4);\n"
        "D.First; D.Delete; WriteLn(D.RecordCount, ' ', D.FieldByName('NAME').AsString);\n"
        "D.Close; WriteLn(D.Active); D.CreateDataSet; WriteLn(D.RecordCount);\n"
        "D.Free;"));
    EXPECT_EQ(out, "True 0 True True|1 Erste 0  True|2 Stufe 1 10 0.25 False|3 Stufe 2 20 0.5 False|"
                   "4 Stufe 3 30 0.75 False|42 3|3 Stufe 1|False|0");
}

TEST(ScriptDataSet, RefusesWhatDoesNotFit)
{
    struct Case {
        const char *statements;
        const char *message;
    };
    const Case cases[] = {
        {"D.Append; D.FieldByName('NAME').AsString := 'Lengenbach-Steinbruch';",
         "Der Text für das Feld \"NAME\" ist 21 Zeichen lang, erlaubt sind höchstens 10."},
        {"D.Append; D.FieldByName('ANZAHL').AsString := '12a';", "Das Feld \"Anzahl\" erwartet eine ganze Zahl, nicht \"12a\"."},
        {"D.Append; D.FieldByName('ANZAHL').AsFloat := 1.5;", "Das Feld \"Anzahl\" erwartet eine ganze Zahl, nicht \"1.5\"."},
        {"D.Append; D.FieldByName('GEWICHT').AsString := 'schwer';", "Das Feld \"GEWICHT\" erwartet eine Zahl, nicht \"schwer\"."},
        {"D.FieldByName('NAME').AsString := 'x';", "TClientDataSet: die Datenmenge ist nicht im Bearbeitungs- oder Einfügemodus."},
        {"D.FieldByName('FARBE');", "TClientDataSet: das Feld \"FARBE\" gibt es nicht."},
        {"D.Edit;", "TClientDataSet: die Datenmenge ist leer, es gibt keine Zeile zum Bearbeiten."},
        {"D.Close; D.Append;", "TClientDataSet: die Datenmenge ist nicht geöffnet."},
        {"D.FieldDefs.Add('Bild', 15);", "TClientDataSet: der Feldtyp 15 von \"Bild\" wird nicht unterstützt."},
    };
    for (const Case &c : cases) {
        const std::string out = run(dataVars, makeTable + QStringLiteral("try %1 except on X: Exception do WriteLn(X.Message); end;\n"
                                                                     "WriteLn(D.RecordCount);").arg(QString::fromUtf8(c.statements)));
        EXPECT_EQ(out, std::string(c.message) + "|0") << c.statements;
    }
}

TEST(ScriptDataSet, FieldFindsItsColumnAgainAfterTheTableIsMadeAnew)
{
    const std::string out = run(QStringLiteral("var D : TClientDataSet; F : TField;"), QStringLiteral(
        "D := TClientDataSet.Create(nil); D.FieldDefs.Add('A', ftString, 5); D.FieldDefs.Add('B', ftInteger); D.CreateDataSet;\n"
        "F := D.FieldByName('b');\n"
        "D.Close; D.FieldDefs.Clear; D.FieldDefs.Add('B', ftInteger); D.CreateDataSet;\n"
        "D.Append; F.AsInteger := 7; D.Post; WriteLn(D.FieldByName('B').AsInteger, ' ', F.FieldName);\n"
        "D.Close; D.FieldDefs.Clear; D.FieldDefs.Add('C', ftInteger); D.CreateDataSet;\n"
        "try WriteLn(F.AsInteger); except on X: EDatabaseError do WriteLn(X.Message); end;"));
    EXPECT_EQ(out, "7 B|TClientDataSet: das Feld \"B\" gibt es nicht.");
}

TEST(ScriptDataSet, RequiredFieldMustBeFilledBeforePost)
{
    const std::string out = run(dataVars, QStringLiteral(
        "D := TClientDataSet.Create(nil); D.FieldDefs.Add('NAME', ftString, 20, True); D.CreateDataSet;\n"
        "D.Append;\n"
        "try D.Post; except on E: EDatabaseError do WriteLn(E.Message); end;\n"
        "D.FieldByName('NAME').AsString := 'Pyrit'; D.Post; D.Cancel;\n"
        "WriteLn(D.RecordCount, ' ', D.FieldByName('NAME').AsString);"));
    EXPECT_EQ(out, "Das Feld \"NAME\" muss einen Wert haben.|1 Pyrit");
}

} // namespace
