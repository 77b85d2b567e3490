#pragma once
// The image area of the picture preview: one JPEG picture upright, scaled down to fit with its
// proportions (never enlarged), fitted again when the area changes size. It decodes no more
// pixels than the area shows. Its context menu copies the picture or saves the stored bytes;
// cut, paste, delete and load change only what is shown.

#include <QByteArray>
#include <QImage>
#include <QTimer>
#include <QWidget>

class PreviewArea : public QWidget {
public:
    explicit PreviewArea(QWidget *parent = nullptr);

    // Shows the JPEG bytes (none: an empty area). Throws image::ImageError for bytes that are no JPEG.
    void setJpeg(const QByteArray &bytes);
    void clear();

    // The size a picture of that size is shown at in an area of that size.
    static QSize fitted(QSize picture, QSize area);

    const QImage &shown() const { return shown_; }
    QSize pictureSize() const { return pictureSize_; }

    void copy();
    void cut();
    void paste();
    void remove();
    void load();
    // Writes the stored JPEG bytes unchanged (a picture pasted or loaded from elsewhere as its own JPEG).
    void save();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void refit();
    void showImage(const QImage &picture);

    QByteArray bytes_;
    QImage pasted_;     // a picture shown that did not come as JPEG bytes
    QImage shown_;      // the picture at the size it is drawn
    QSize pictureSize_; // its full upright size
    QTimer refitLater_;
};
