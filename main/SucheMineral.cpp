/*
 * The one-term search dialog bound to its target form, starting on the mineral-name kind.
 */
#include "main/SucheMineral.h"

TfrmSucheMineral::TfrmSucheMineral(QWidget *parent)
    : SearchTermDialog(FormId::SucheMineral, FormId::Stufarium, QStringLiteral("Suche nach Mineral"),
                       SearchKind::MineralName, parent)
{
    setObjectName(QStringLiteral("frmSucheMineral"));
}
