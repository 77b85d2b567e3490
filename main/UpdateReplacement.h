#pragma once
// Puts the downloaded files of an update in place, all or nothing. Each target is replaced by one
// rename, so it is never missing or half written; its previous file stays in the staging folder
// until every file is in place, and all are put back when any step fails.

#include "main/UpdateControlFile.h"

#include <QList>
#include <QString>

class UpdateStaging;

// The downloads of staging (in the order of files) replace their targets in programFolder, each
// keeping its target's permissions. Raises UpdateError after putting everything back.
void replaceUpdateFiles(const QString &programFolder, UpdateStaging &staging, const QList<UpdateFileEntry> &files);
