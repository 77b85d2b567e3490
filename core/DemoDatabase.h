#pragma once

#include "platform/fb/Connection.h"

// Creates a database of the current version filled with the demo data (real minerals and Swiss
// localities, pictures drawn for it, so a QGuiApplication must exist). Refuses to overwrite an
// existing file; removes a half-made one.
void CreateDemoDatabase(const fb::ConnectParams &params);
