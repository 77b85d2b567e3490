#include "core/update/uScriptForm.h"

#include <QFrame>

namespace {
constexpr int kBottomPanelHeight = 41;
}

TfrmScriptForm::TfrmScriptForm(QWidget *parent)
    : QDialog(parent), pnlBottom(new QFrame(this)), pnlClient(new QFrame(this))
{
    setWindowTitle(QStringLiteral("Script Form"));
    pnlBottom->setObjectName(QStringLiteral("pnlBottom"));
    pnlClient->setObjectName(QStringLiteral("pnlClient"));
    for (QFrame *panel : {pnlBottom, pnlClient})
        panel->setFrameShape(QFrame::StyledPanel);
    SetSize(469, 294);
}

int TfrmScriptForm::ShowModal()
{
    modalResult_ = mrNone;
    exec();
    return modalResult_;
}

void TfrmScriptForm::SetModalResult(int result)
{
    modalResult_ = result;
    if (result != mrNone && isModal() && isVisible())
        done(result);
}

void TfrmScriptForm::CloseForm()
{
    if (isModal() && isVisible())
        SetModalResult(mrCancel);
    else
        hide();
}

void TfrmScriptForm::SetSize(int width, int height)
{
    resize(width, height);
    // A hidden window gets its resize event only when shown; scripts read panel sizes before that.
    layoutPanels();
}

void TfrmScriptForm::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    layoutPanels();
}

void TfrmScriptForm::reject()
{
    modalResult_ = mrCancel;
    QDialog::reject();
}

void TfrmScriptForm::layoutPanels()
{
    const int clientHeight = qMax(0, height() - kBottomPanelHeight);
    pnlClient->setGeometry(0, 0, width(), clientHeight);
    pnlBottom->setGeometry(0, clientHeight, width(), kBottomPanelHeight);
}
