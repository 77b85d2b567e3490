#pragma once
// "Berichtlayout bearbeiten": the layout of the current report of the report list opened in the
// designer, with the report's data prepared so that the designer shows its fields; and the
// designer save, which writes the layout back into that report and commits.

#include "platform/report/PreparedReport.h"

#include <QByteArray>
#include <QStringList>
#include <optional>

class QWidget;
class TEngine;
class TMainDataModule;

// Stores the layout in the REPORT column of the report with that key (the current row of the report
// list) and commits. The list enters edit state through its edit hook, which sees the window's
// designing marker and stays in browse mode. On an error the row is left unchanged and the error
// propagates.
void SaveDesignedLayout(TMainDataModule &data, int reportKey, const QByteArray &layout);

// Opens the designer modally on the current report of the report list; `designing` is set while it
// is open. Shows "Kein Bericht vorhanden" for an empty list and the runner's error text when the
// report's SQL fails; a stored layout that cannot be read is replaced by a new one only if the user
// agrees, and only once the designer saves.
// Returns whether the designer saved the layout at least once.
bool EditReportLayout(TMainDataModule &data, TEngine &engine, bool &designing, QWidget *parent = nullptr);

// "Bearbeiten" in the preview of a stored report (always the current report of the report list):
// the designer on its layout, then the report prepared anew from what was saved; nothing when the
// designer saved nothing or a dialog form of the report was cancelled.
std::optional<report::PreparedReport> EditPreviewedReport(TMainDataModule &data, TEngine &engine, QWidget *parent);

// Whether the designer is open: a preview shown from it offers no "Bearbeiten" of its own.
bool IsReportDesignerOpen();
