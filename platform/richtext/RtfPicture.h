#pragma once
// One \pict group: its kind, its measures and its data. PNG and JPEG pictures can be shown;
// metafiles and device-dependent bitmaps are passed over.

#include <QByteArray>
#include <QImage>
#include <QSizeF>

namespace richtext {

struct RtfPicture {
    enum Kind { Unsupported, Png, Jpeg };
    Kind kind = Unsupported;
    int goalWidth = 0;     // \picwgoal, twips
    int goalHeight = 0;
    int scaleX = 100;      // \picscalex, percent
    int scaleY = 100;
    QByteArray hex;        // the data as written, hexadecimal digits and white space
    QByteArray binary;     // the data of \binN

    QByteArray data() const;
    // The picture's encoded bytes decode to an image (null for other kinds or broken data).
    QImage decode(const QByteArray &bytes) const;
    // The size to show it at, in layout pixels; empty for the picture's own size.
    QSizeF displaySize(QSize pixels) const;
};

} // namespace richtext
