#include "catalogue/PreviewArea.h"

#include "platform/image/JpegDecoder.h"
#include "platform/image/JpegEncoder.h"
#include "platform/ui/FileDialogs.h"
#include "platform/ui/GuiApplication.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QSaveFile>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <stdexcept>

namespace {

const QString kJpegFilter = QStringLiteral("JPEG-Grafikdatei (*.jpg);;JPEG-Grafikdatei (*.jpeg)");

} // namespace

PreviewArea::PreviewArea(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("imgPreview"));
    setMinimumSize(1, 1);
    // Resizing by dragging sends many sizes; the picture is decoded once they settle.
    refitLater_.setSingleShot(true);
    refitLater_.setInterval(0);
    connect(&refitLater_, &QTimer::timeout, this, [this] { ui::guarded([this] { refit(); }); });
}

QSize PreviewArea::fitted(QSize picture, QSize area)
{
    if (picture.isEmpty() || area.isEmpty())
        return {};
    if (picture.width() <= area.width() && picture.height() <= area.height())
        return picture;
    return picture.scaled(area, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

void PreviewArea::setJpeg(const QByteArray &bytes)
{
    pasted_ = QImage();
    bytes_ = bytes;
    pictureSize_ = QSize();
    shown_ = QImage();
    if (!bytes_.isEmpty())
        pictureSize_ = image::JpegDecoder(bytes_).size();
    refit();
}

void PreviewArea::clear()
{
    bytes_.clear();
    pasted_ = QImage();
    pictureSize_ = QSize();
    shown_ = QImage();
    update();
}

void PreviewArea::showImage(const QImage &picture)
{
    bytes_.clear();
    pasted_ = picture;
    pictureSize_ = picture.size();
    refit();
}

void PreviewArea::refit()
{
    const QSize size = fitted(pictureSize_, this->size());
    if (size.isEmpty()) {
        shown_ = QImage();
    } else if (shown_.size() != size) {
        // Decoded at the smallest DCT scale that covers the area, then smoothly scaled the rest of the way.
        const QImage decoded = bytes_.isEmpty() ? pasted_ : image::JpegDecoder(bytes_).decode(size);
        shown_ = decoded.size() == size ? decoded : decoded.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    update();
}

void PreviewArea::paintEvent(QPaintEvent *)
{
    if (shown_.isNull())
        return;
    QPainter painter(this);
    // A size not fitted yet (while resizing) is drawn scaled until the new one is decoded.
    const QSize size = fitted(pictureSize_, this->size());
    const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, shown_);
}

void PreviewArea::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    refitLater_.start();
}

void PreviewArea::copy()
{
    if (!bytes_.isEmpty())
        QGuiApplication::clipboard()->setImage(image::decodeJpeg(bytes_));
    else if (!pasted_.isNull())
        QGuiApplication::clipboard()->setImage(pasted_);
}

void PreviewArea::cut()
{
    copy();
    clear();
}

void PreviewArea::paste()
{
    const QImage picture = QGuiApplication::clipboard()->image();
    if (!picture.isNull())
        showImage(picture.convertToFormat(QImage::Format_RGB32));
}

void PreviewArea::remove()
{
    clear();
}

void PreviewArea::load()
{
    ui::FileQuestion question;
    question.filter = kJpegFilter;
    question.defaultSuffix = QStringLiteral("jpg");
    const QString path = ui::askFileName(this, question);
    if (path.isEmpty())
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Die Datei „%1“ kann nicht gelesen werden: %2").arg(path, file.errorString()).toStdString());
    setJpeg(file.readAll());
}

void PreviewArea::save()
{
    if (bytes_.isEmpty() && pasted_.isNull())
        return;
    ui::FileQuestion question;
    question.purpose = ui::FileQuestion::Purpose::Save;
    question.filter = kJpegFilter;
    question.defaultSuffix = QStringLiteral("jpg");
    const QString path = ui::askFileName(this, question);
    if (path.isEmpty())
        return;
    const QByteArray bytes = bytes_.isEmpty() ? image::encodeJpeg(pasted_) : bytes_;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error(QStringLiteral("Die Datei „%1“ kann nicht geschrieben werden: %2").arg(path, file.errorString()).toStdString());
}

void PreviewArea::contextMenuEvent(QContextMenuEvent *event)
{
    const bool showing = !bytes_.isEmpty() || !pasted_.isNull();
    QMenu menu(this);
    const auto add = [&](const QString &text, bool enabled, void (PreviewArea::*action)()) {
        QAction *entry = menu.addAction(text);
        entry->setEnabled(enabled);
        connect(entry, &QAction::triggered, this, [this, action] { ui::guarded([this, action] { (this->*action)(); }); });
    };
    add(QStringLiteral("Ausschneiden"), showing, &PreviewArea::cut);
    add(QStringLiteral("Kopieren"), showing, &PreviewArea::copy);
    add(QStringLiteral("Einfügen"), !QGuiApplication::clipboard()->image().isNull(), &PreviewArea::paste);
    add(QStringLiteral("Löschen"), showing, &PreviewArea::remove);
    menu.addSeparator();
    add(QStringLiteral("Laden..."), true, &PreviewArea::load);
    add(QStringLiteral("Speichern unter..."), showing, &PreviewArea::save);
    menu.exec(event->globalPos());
}
