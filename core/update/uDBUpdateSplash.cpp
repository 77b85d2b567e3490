#include "core/update/uDBUpdateSplash.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

TfrmDBUpdateSplash::TfrmDBUpdateSplash() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmDBUpdateSplash"));
    setFixedSize(361, 137);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("TfrmDBUpdateSplash { border: 1px solid #7a7a7a; }"));

    auto *title = new QLabel(QStringLiteral("Datenbankupdate wird durchgeführt"), this);
    title->setGeometry(12, 10, 337, 30);
    // As large as the line allows with the fonts of the system at hand.
    QFont large = title->font();
    large.setBold(true);
    for (int size = 14; size > 8; --size) {
        large.setPointSize(size);
        if (QFontMetrics(large).horizontalAdvance(title->text()) <= title->width())
            break;
    }
    title->setFont(large);

    auto *wait = new QLabel(QStringLiteral("Bitte warten..."), this);
    wait->setGeometry(12, 44, 337, 20);

    lblActionText = new QLabel(this);
    lblActionText->setObjectName(QStringLiteral("lblActionText"));
    lblActionText->setGeometry(12, 72, 337, 20);

    progBar = new QProgressBar(this);
    progBar->setObjectName(QStringLiteral("progBar"));
    progBar->setGeometry(12, 100, 337, 22);
    progBar->setRange(0, 0);
    progBar->setValue(0);
    progBar->setTextVisible(false);

    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = geometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

void TfrmDBUpdateSplash::SetActionText(const QString &text)
{
    lblActionText->setText(text);
    repaintNow();
}

void TfrmDBUpdateSplash::SetMaximum(int maximum)
{
    progBar->setMaximum(maximum);
    repaintNow();
}

void TfrmDBUpdateSplash::MoveProgBar(int steps)
{
    // Beyond the maximum the bar stays full; the count of steps is only an estimate of the scripts.
    progBar->setValue(qMin(progBar->value() + steps, progBar->maximum()));
    repaintNow();
}

void TfrmDBUpdateSplash::repaintNow()
{
    repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
