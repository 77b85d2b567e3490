#include "catalogue/FOMin.h"

#include "core/Forms.h"

TfrmFOMin::TfrmFOMin(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmFOMin"));
    setWindowTitle(QStringLiteral("Stufarium zu Fundort"));
    registerForm(FormId::FOMin, this);
}

TfrmFOMin::~TfrmFOMin()
{
    unregisterForm(FormId::FOMin, this);
}
