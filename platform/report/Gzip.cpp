#include "platform/report/Gzip.h"

#include "platform/report/ReportError.h"

#include <zlib.h>

namespace report {

bool isGzip(const QByteArray &bytes)
{
    return bytes.size() >= 2 && uchar(bytes[0]) == 0x1f && uchar(bytes[1]) == 0x8b;
}

QByteArray gzipCompress(const QByteArray &bytes)
{
    z_stream zs{};
    if (deflateInit2(&zs, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw ReportError(QStringLiteral("Das Berichtlayout kann nicht komprimiert werden."));
    QByteArray out(qsizetype(deflateBound(&zs, uLong(bytes.size()))) + 32, Qt::Uninitialized);
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
    zs.avail_in = uInt(bytes.size());
    zs.next_out = reinterpret_cast<Bytef *>(out.data());
    zs.avail_out = uInt(out.size());
    const int rc = deflate(&zs, Z_FINISH);
    out.resize(qsizetype(zs.total_out));
    deflateEnd(&zs);
    if (rc != Z_STREAM_END)
        throw ReportError(QStringLiteral("Das Berichtlayout kann nicht komprimiert werden."));
    return out;
}

QByteArray gzipDecompress(const QByteArray &bytes, qsizetype maxSize)
{
    const QString damaged = QStringLiteral("Das komprimierte Berichtlayout ist beschädigt.");
    z_stream zs{};
    if (inflateInit2(&zs, 15 + 16) != Z_OK)
        throw ReportError(damaged);
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.constData()));
    zs.avail_in = uInt(bytes.size());
    QByteArray out;
    char chunk[64 * 1024];
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        zs.next_out = reinterpret_cast<Bytef *>(chunk);
        zs.avail_out = sizeof chunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) {
            inflateEnd(&zs);
            throw ReportError(damaged);
        }
        const qsizetype produced = qsizetype(sizeof chunk - zs.avail_out);
        if (out.size() + produced > maxSize) {
            inflateEnd(&zs);
            throw ReportError(QStringLiteral("Das komprimierte Berichtlayout ist zu gross."));
        }
        out.append(chunk, produced);
        // Input used up without the end of the stream: the stream was cut off.
        if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) {
            inflateEnd(&zs);
            throw ReportError(damaged);
        }
    }
    inflateEnd(&zs);
    return out;
}

} // namespace report
