#pragma once
// Bar codes through libzint: every kind it offers, named like "Code128", "EAN13", "QRCode",
// "DataMatrix", "PDF417" (zint's own names without "BARCODE_" serve as well).

#include "platform/report/PreparedReport.h"

#include <QString>
#include <memory>

namespace report {

// zint's number of the kind, or 0 when there is no such kind.
int barcodeKind(const QString &symbology);
// Throws ReportError with zint's reason when the data cannot be encoded in this kind.
std::shared_ptr<const BarcodeSymbol> makeBarcode(const QString &symbology, const QString &data, bool showText);

} // namespace report
