#include "core/Info.h"

#include "core/Artwork.h"
#include "core/Maker.h"
#include "platform/ui/DesktopOpener.h"

#include <QMouseEvent>
#include <QUrl>
#include <QPushButton>
#include <QKeyEvent>
#include <QVBoxLayout>

#ifndef STUFARIUM_VERSION
#define STUFARIUM_VERSION "0.0.0.0"
#endif

TfrmInfo::TfrmInfo(QWidget *mainWindow)
    : QWidget(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                              | Qt::WindowCloseButtonHint),
      mainWindow_(mainWindow)
{
    setObjectName(QStringLiteral("frmInfo"));
    setWindowTitle(QStringLiteral("Info"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 22, 28, 22);
    layout->setSpacing(10);

    auto *icon = new QLabel(this);
    icon->setPixmap(artwork::programIcon().pixmap(64, 64));
    icon->setAlignment(Qt::AlignCenter);
    layout->addWidget(icon);

    lblProduct = new QLabel(QStringLiteral("Stufarium"), this);
    QFont big = lblProduct->font();
    big.setPointSizeF(big.pointSizeF() * 1.8);
    big.setBold(true);
    lblProduct->setFont(big);
    lblProduct->setAlignment(Qt::AlignCenter);
    layout->addWidget(lblProduct);

    lblVersion = new QLabel(VersionText(), this);
    lblVersion->setAlignment(Qt::AlignCenter);
    layout->addWidget(lblVersion);

    lblLink = new TLinkLabel(QStringLiteral("www.halvorn.ch"), QString::fromLatin1(kMakerUrl), this);
    lblLink->setAlignment(Qt::AlignCenter);
    layout->addWidget(lblLink);

    // Not every window manager draws a close box on a small fixed dialog: a button and Escape
    // close it too.
    btnClose = new QPushButton(QStringLiteral("Schliessen"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setDefault(true);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    layout->addWidget(btnClose, 0, Qt::AlignHCenter);
    setFixedSize(sizeHint().expandedTo(QSize(300, 0)));
}

void TfrmInfo::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

QString TfrmInfo::VersionText()
{
    return QStringLiteral("Version ") + QString::fromLatin1(STUFARIUM_VERSION);
}

void TfrmInfo::ShowCentred()
{
    if (mainWindow_) {
        QRect frame = frameGeometry();
        frame.moveCenter(mainWindow_->frameGeometry().center());
        move(frame.topLeft());
    }
    show();
    raise();
    activateWindow();
}

TLinkLabel::TLinkLabel(const QString &text, QString url, QWidget *parent) : QLabel(text, parent), url_(std::move(url))
{
    setCursor(Qt::PointingHandCursor);
    setHot(false);
}

void TLinkLabel::setHot(bool hot)
{
    hot_ = hot;
    setStyleSheet(hot ? QStringLiteral("color: red; text-decoration: underline;") : QStringLiteral("color: blue;"));
}

void TLinkLabel::enterEvent(QEnterEvent *event)
{
    setHot(true);
    QLabel::enterEvent(event);
}

void TLinkLabel::leaveEvent(QEvent *event)
{
    setHot(false);
    QLabel::leaveEvent(event);
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        ui::openOnDesktop(QUrl(url_));
    QLabel::mouseReleaseEvent(event);
}
