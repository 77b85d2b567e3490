#include "core/Progress.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

TfrmProgress::TfrmProgress(QWidget *owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint), owner_(owner)
{
    setObjectName(QStringLiteral("frmProgress"));
    setWindowTitle(QStringLiteral("Progress"));
    setFixedSize(523, 65);
    setStyleSheet(QStringLiteral("TfrmProgress { border: 1px solid #7a8799; }"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 6, 12, 8);
    layout->setSpacing(4);
    lblText = new QLabel(DefaultText(), this);
    lblText->setObjectName(QStringLiteral("lblText"));
    layout->addWidget(lblText);
    auto *row = new QHBoxLayout;
    progBar = new QProgressBar(this);
    progBar->setObjectName(QStringLiteral("progBar"));
    progBar->setTextVisible(false);
    progBar->setStyleSheet(QStringLiteral(
        "QProgressBar { border: 1px solid #7a8799; border-radius: 3px; background: #eef1f5; height: 18px; }"
        "QProgressBar::chunk { background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #3d6fb6, stop:1 #7fb2ec); }"));
    row->addWidget(progBar, 1);
    btnCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->hide();
    row->addWidget(btnCancel);
    layout->addLayout(row);
}

QString TfrmProgress::DefaultText() { return QStringLiteral("Bildübernahme wird durchgeführt. Bitte warten..."); }

void TfrmProgress::ShowCentred()
{
    if (owner_) {
        QRect frame = frameGeometry();
        frame.moveCenter(owner_->frameGeometry().center());
        move(frame.topLeft());
    }
    show();
    repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
