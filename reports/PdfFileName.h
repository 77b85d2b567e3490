#pragma once
// The file name the PDF save dialog proposes: the report's name with ".pdf", in the folder of the
// last export, so that Enter never overwrites the file of another report.

#include <QString>

// lastFile: the file chosen last since the program started (empty at first: then the name alone).
QString proposedPdfFileName(const QString &lastFile, const QString &reportName);
