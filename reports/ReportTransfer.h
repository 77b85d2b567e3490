#pragma once
// Moving one stored report between installations as a report exchange file (".hvrex").

#include <QString>

class TMainDataModule;

namespace fb {
class DataSet;
}

// Writes the current row of the report list (unsaved edits included) to the file; the key is not
// exported. An existing file is replaced only once the new one is complete.
void ExportReport(fb::DataSet &reports, const QString &path);

// Reads the file and stores its report as a further report under a new key, which becomes the
// current row of the report list; returns the key. On any error nothing is stored.
int ImportReport(TMainDataModule &data, const QString &path);

inline constexpr const char *kExportDone = "Bericht wurde erfolgreicht exportiert.";
inline constexpr const char *kExchangeFilter = "Halvorn Berichtexport (*.hvrex)";
