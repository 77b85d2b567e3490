#pragma once
// A fresh embedded database of a given schema version in a temporary folder.

#include "platform/fb/Connection.h"
#include "tests/support/TestSupport.h"

namespace testsupport {

// Copies the template database of that version (made on first use) into the folder and returns
// the parameters to open it.
fb::ConnectParams freshDatabase(const TempFolder &folder, int version, const QString &name = QStringLiteral("test.fdb"));

} // namespace testsupport
