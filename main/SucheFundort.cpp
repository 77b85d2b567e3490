/*
 * The one-term search dialog bound to the localities window, starting on the place kind.
 */
#include "main/SucheFundort.h"

TfrmSucheFundort::TfrmSucheFundort(QWidget *parent)
    : SearchTermDialog(FormId::SucheFundort, FormId::Fundorte, QStringLiteral("Suche nach Fundort"), SearchKind::Place,
                       parent)
{
    setObjectName(QStringLiteral("frmSucheFundort"));
}
