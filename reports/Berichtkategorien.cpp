#include "reports/Berichtkategorien.h"

#include "core/MainData.h"

#include <QLineEdit>

namespace {
MaintenanceSetup categoriesSetup()
{
    MaintenanceSetup s;
    s.id = FormId::Berichtkategorien;
    s.objectName = QStringLiteral("frmBerichtkategorien");
    s.windowTitle = QStringLiteral("Berichtkategorien verwalten");
    s.dataSet = &MainDataModule->tBerichtCat;
    s.columns = {{QStringLiteral("CAPTION"), QStringLiteral("Kategorie")}};
    s.rules.keyField = QStringLiteral("ID");
    s.rules.newKeyTable = QStringLiteral("TBERICHTCAT");
    s.rules.newKeyColumn = QStringLiteral("ID");
    s.newCaption = QStringLiteral("neue Berichtkategorie");
    s.deleteCaption = QStringLiteral("Berichtkategorie löschen");
    s.deleteQuestion = QStringLiteral("Wollen Sie die ausgewählte Kategorie wirklich löschen?");
    s.nothingToDelete = QStringLiteral("Keine Berichtkategorien vorhanden.");
    s.settingsGroup = QStringLiteral("Berichtkategorien");
    s.remembersPlacement = true;
    s.helpTopic = topics::Berichtkategorien;
    return s;
}
}

TfrmBerichtkategorien::TfrmBerichtkategorien(QWidget *parent) : TableEditorWindow(categoriesSetup(), parent)
{
    resize(420, 460);
    txtCaption = static_cast<QLineEdit *>(addEditor(QStringLiteral("Kategorie:"), new QLineEdit, QStringLiteral("CAPTION")));
    txtCaption->setMaxLength(100);
    finishSetup();
}
