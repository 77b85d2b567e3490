/*
 * Builds a window with no outer margins holding one client panel, registers it under
 * FormId::QueryGlossar for as long as it exists, and recolours that panel with the engine's
 * background colour whenever the skin is applied.
 */
#include "glossary/QueryGlossar.h"

#include "core/Engine.h"
#include "core/Forms.h"
#include "parts/WindowParts.h"

#include <QFrame>
#include <QVBoxLayout>

TfrmQueryGlossar::TfrmQueryGlossar(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmQueryGlossar"));
    setWindowTitle(QStringLiteral("Suchen im Glossar"));
    resize(400, 300);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pnlClient = parts::panel(this, QStringLiteral("pnlClient"));
    layout->addWidget(pnlClient);
    // The destructor removes this same id and pointer pair again.
    registerForm(FormId::QueryGlossar, this);
}

TfrmQueryGlossar::~TfrmQueryGlossar()
{
    unregisterForm(FormId::QueryGlossar, this);
}

void TfrmQueryGlossar::ApplySkin()
{
    parts::setPanelColor(pnlClient, Engine->BackgroundColor);
}
