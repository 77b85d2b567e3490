// Thumbnail maker against its floor and two alternatives, over generated 12 and 24 megapixel photos.
//
//   cmake --build build-image --target bench_thumbnail && build-image/bench/thumbnail/bench_thumbnail
//   build-image/bench/thumbnail/bench_thumbnail --sheet /tmp/thumbnails.png   (also draws a contact sheet)
//
// Per picture it prints the fastest of several rounds of: makeThumbnail from file bytes to thumbnail bytes; libjpeg-turbo's
// 1/8-scaled decode alone (the floor: no thumbnail can be made faster from a JPEG); Qt's QImageReader with
// setScaledSize plus our drawing and encoding; ImageMagick's "convert IN -thumbnail 150x150 OUT" as a process.
// Goals: ours at most 1.15 times the floor and at least twice as fast as ImageMagick.

#include "platform/image/JpegDecoder.h"
#include "platform/image/JpegEncoder.h"
#include "platform/image/Thumbnail.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QRadialGradient>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <jpeglib.h>
#include <random>
#include <vector>

namespace {

QTextStream out(stdout);

// Something like a specimen photo: soft background light, crystals with shaded faces and sharp
// edges, fine surface texture and sensor noise, so that the JPEG is as dense as a camera's.
QImage photo(QSize size, unsigned seed)
{
    std::mt19937 random(seed);
    auto channel = [&](int low, int high) { return low + int(random() % unsigned(high - low + 1)); };
    QImage coarse(16, 12, QImage::Format_RGB32);
    for (int y = 0; y < coarse.height(); ++y)
        for (int x = 0; x < coarse.width(); ++x)
            coarse.setPixel(x, y, qRgb(channel(40, 200), channel(40, 190), channel(30, 180)));
    QImage picture = coarse.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32);

    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const int unit = size.width() / 20;
    for (int i = 0; i < 40; ++i) {
        const QPointF centre(channel(0, size.width()), channel(0, size.height()));
        QPolygonF crystal;
        const int corners = channel(4, 7);
        for (int k = 0; k < corners; ++k) {
            const double angle = 6.2832 * k / corners + channel(0, 50) / 100.0;
            const double radius = unit * channel(30, 150) / 100.0;
            crystal << centre + QPointF(radius * std::cos(angle), radius * std::sin(angle) * 1.6);
        }
        QRadialGradient shade(centre, unit * 1.5);
        shade.setColorAt(0, QColor(channel(120, 255), channel(100, 255), channel(100, 255)));
        shade.setColorAt(1, QColor(channel(0, 120), channel(0, 120), channel(0, 140)));
        painter.setBrush(shade);
        painter.setPen(QPen(QColor(20, 20, 20, 160), 3));
        painter.drawPolygon(crystal);
    }
    painter.end();

    quint32 state = seed * 2654435761u + 1;
    for (int y = 0; y < picture.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            state = state * 1664525u + 1013904223u;
            const int grain = int(state >> 27) - 16; // -16 .. 15
            const int texture = ((x / 3 + y / 2) * 7 & 15) - 8;
            auto add = [&](int v) { return std::clamp(v + grain / 2 + texture / 2, 0, 255); };
            line[x] = qRgb(add(qRed(line[x])), add(qGreen(line[x])), add(qBlue(line[x])));
        }
    }
    return picture;
}

QByteArray withOrientation(const QByteArray &jpeg, int orientation)
{
    QByteArray body("Exif\0\0II*\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0", 24);
    body += char(orientation);
    body += QByteArray(7, 0);
    QByteArray segment("\xff\xe1", 2);
    segment += char((body.size() + 2) >> 8);
    segment += char((body.size() + 2) & 0xff);
    return jpeg.left(2) + segment + body + jpeg.mid(2);
}

// The floor: libjpeg-turbo decoding at 1/8 scale, nothing else.
void decodeEighth(const QByteArray &jpeg, std::vector<unsigned char> &pixels)
{
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char *>(jpeg.constData()), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&cinfo, TRUE);
    cinfo.scale_num = 1;
    cinfo.scale_denom = 8;
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    const std::size_t stride = std::size_t(cinfo.output_width) * 3;
    pixels.resize(stride * cinfo.output_height);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = pixels.data() + cinfo.output_scanline * stride;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
}

QByteArray qtThumbnail(const QByteArray &jpeg)
{
    QBuffer buffer;
    buffer.setData(jpeg);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    reader.setAutoTransform(true);
    const bool turned = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    const QSize stored = reader.size();
    const QSize upright = turned ? stored.transposed() : stored;
    const image::ThumbnailGeometry geometry = image::ThumbnailGeometry::forSource(upright);
    const QSize drawn = geometry.drawn.size();
    reader.setScaledSize(turned ? drawn.transposed() : drawn);
    return image::encodeJpeg(image::drawThumbnail(reader.read(), geometry));
}

// The machine is shared, so the ways are timed in turn, round after round, and each keeps its
// fastest round: the least disturbed measurement of the same work.
std::vector<double> fastestMs(int rounds, const std::vector<std::function<void()>> &ways)
{
    std::vector<double> best(ways.size(), 1e300);
    for (const auto &way : ways)
        way(); // warm caches and code
    for (int round = 0; round < rounds; ++round)
        for (std::size_t i = 0; i < ways.size(); ++i) {
            QElapsedTimer timer;
            timer.start();
            ways[i]();
            best[i] = std::min(best[i], timer.nsecsElapsed() / 1e6);
        }
    return best;
}

struct Picture {
    QString name;
    QString path;
    QByteArray jpeg;
};

void drawSheet(const std::vector<Picture> &pictures, const QString &path)
{
    std::vector<std::pair<QString, QImage>> tiles;
    for (const Picture &p : pictures)
        tiles.emplace_back(p.name, image::decodeJpeg(image::makeThumbnail(p.jpeg)));
    const QByteArray small = image::encodeJpeg(photo({1200, 800}, 99), 90);
    for (int orientation : {1, 3, 6, 8})
        tiles.emplace_back(QStringLiteral("EXIF %1").arg(orientation),
                           image::decodeJpeg(image::makeThumbnail(withOrientation(small, orientation))));
    tiles.emplace_back("96 x 64", image::decodeJpeg(image::makeThumbnail(image::encodeJpeg(photo({96, 64}, 5)))));
    tiles.emplace_back("600 x 30", image::decodeJpeg(image::makeThumbnail(image::encodeJpeg(photo({600, 30}, 6)))));

    const int columns = 4;
    const int cell = 170;
    QImage sheet(columns * cell, int((tiles.size() + columns - 1) / columns) * (cell + 20), QImage::Format_RGB32);
    sheet.fill(QColor(90, 90, 90));
    QPainter painter(&sheet);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const int x = int(i % columns) * cell + 10;
        const int y = int(i / columns) * (cell + 20) + 10;
        painter.drawImage(x, y, tiles[i].second);
        painter.setPen(Qt::white);
        painter.drawText(x, y + 165, tiles[i].first + QStringLiteral(" (%1 x %2)").arg(tiles[i].second.width()).arg(tiles[i].second.height()));
    }
    painter.end();
    sheet.save(path);
    out << "Contact sheet: " << path << '\n';
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qsizetype sheetAt = args.indexOf("--sheet");

    QTemporaryDir folder;
    std::vector<Picture> pictures;
    const QSize sizes[] = {{4000, 3000}, {4000, 3000}, {4000, 3000}, {6000, 4000}, {6000, 4000}, {6000, 4000}};
    out << "Generating pictures..." << Qt::endl;
    for (int i = 0; i < 6; ++i) {
        QByteArray jpeg = image::encodeJpeg(photo(sizes[i], 11 + i), 90);
        if (i == 1 || i == 4)
            jpeg = withOrientation(jpeg, 6); // held upright: a portrait photo from a phone
        Picture p{QStringLiteral("%1 MP #%2").arg(sizes[i].width() * sizes[i].height() / 1'000'000).arg(i % 3 + 1),
                  folder.filePath(QStringLiteral("photo%1.jpg").arg(i)), jpeg};
        QFile file(p.path);
        if (!file.open(QIODevice::WriteOnly) || file.write(jpeg) != jpeg.size())
            return 1;
        pictures.push_back(p);
    }

    const QString magick = QFileInfo::exists("/usr/bin/convert") ? "/usr/bin/convert" : "convert";
    out << QStringLiteral("%1 %2 %3 %4 %5 %6\n")
               .arg("picture", -12).arg("MB", 6).arg("ours ms", 9).arg("floor ms", 9).arg("Qt ms", 9).arg("magick ms", 10);
    double ours = 0, floor = 0, qt = 0, magickTotal = 0;
    std::vector<unsigned char> pixels;
    for (const Picture &p : pictures) {
        const std::vector<double> inProcess = fastestMs(9, {[&] { image::makeThumbnail(p.jpeg); },
                                                            [&] { decodeEighth(p.jpeg, pixels); },
                                                            [&] { qtThumbnail(p.jpeg); }});
        const QString target = folder.filePath("magick.jpg");
        const double m = fastestMs(3, {[&] { QProcess::execute(magick, {p.path, "-thumbnail", "150x150", target}); }})[0];
        const double o = inProcess[0], f = inProcess[1], q = inProcess[2];
        ours += o;
        floor += f;
        qt += q;
        magickTotal += m;
        out << QStringLiteral("%1 %2 %3 %4 %5 %6\n")
                   .arg(p.name, -12)
                   .arg(p.jpeg.size() / 1e6, 6, 'f', 1)
                   .arg(o, 9, 'f', 1)
                   .arg(f, 9, 'f', 1)
                   .arg(q, 9, 'f', 1)
                   .arg(m, 10, 'f', 1);
        out.flush();
    }
    out << QStringLiteral("\nours / floor: %1 (goal at most 1.15)\n").arg(ours / floor, 0, 'f', 3);
    out << QStringLiteral("magick / ours: %1 (goal at least 2)\n").arg(magickTotal / ours, 0, 'f', 1);
    out << QStringLiteral("Qt path / ours: %1\n").arg(qt / ours, 0, 'f', 2);

    if (sheetAt >= 0 && sheetAt + 1 < args.size())
        drawSheet(pictures, args[sheetAt + 1]);
    return 0;
}
