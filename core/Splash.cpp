#include "core/Splash.h"

#include "core/Artwork.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <stdexcept>

namespace {
const char *const kStageTexts[TfrmSplash::kStageCount] = {
    "Datenbankverbindung wird hergestellt",
    "Interne Struktur wird erstellt",
    "Daten werden geladen",
    "Skins werden geladen",
};
}

TfrmSplash::TfrmSplash() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(359, 269);
    background_ = artwork::splashBackground(size());
    QFont bold = font();
    bold.setBold(true);
    for (int i = 0; i < kStageCount; ++i) {
        Row &r = rows_[static_cast<std::size_t>(i)];
        const int y = 150 + i * 26;
        r.icon = new QLabel(this);
        r.icon->setGeometry(24, y, 17, 17);
        r.icon->setPixmap(artwork::pendingIcon());
        r.icon->hide();
        r.label = new QLabel(QString::fromUtf8(kStageTexts[i]), this);
        r.label->setFont(bold);
        r.label->setStyleSheet(QStringLiteral("color: #f2efe6;"));
        r.label->setGeometry(50, y - 1, 300, 19);
        r.label->hide();
    }
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame = geometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

TfrmSplash::Row &TfrmSplash::row(int stage)
{
    if (stage < 1 || stage > kStageCount)
        throw std::out_of_range("splash stage");
    return rows_[static_cast<std::size_t>(stage - 1)];
}

const TfrmSplash::Row &TfrmSplash::row(int stage) const
{
    return const_cast<TfrmSplash *>(this)->row(stage);
}

void TfrmSplash::ShowStage(int stage)
{
    Row &r = row(stage);
    r.icon->show();
    r.label->show();
    repaintNow();
}

void TfrmSplash::MarkStageDone(int stage)
{
    Row &r = row(stage);
    r.done = true;
    r.icon->setPixmap(artwork::doneIcon());
    repaintNow();
}

bool TfrmSplash::isStageShown(int stage) const
{
    return row(stage).label->isVisibleTo(this);
}

bool TfrmSplash::isStageDone(int stage) const
{
    return row(stage).done;
}

QString TfrmSplash::stageText(int stage) const
{
    return row(stage).label->text();
}

void TfrmSplash::repaintNow()
{
    repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmSplash::paintEvent(QPaintEvent *)
{
    QPainter(this).drawPixmap(0, 0, background_);
}
