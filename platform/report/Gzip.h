#pragma once
// gzip streams for compressed layouts.

#include <QByteArray>

namespace report {

bool isGzip(const QByteArray &bytes);
QByteArray gzipCompress(const QByteArray &bytes);
// Throws ReportError on a damaged stream or one that unpacks to more than maxSize bytes.
QByteArray gzipDecompress(const QByteArray &bytes, qsizetype maxSize = 256 * 1024 * 1024);

} // namespace report
