#pragma once
// Which addresses the update may fetch: https (Qt checks the certificate), or plain http only on
// this machine's loopback, so that neither the control file nor its hashes can be swapped on the way.

#include <QUrl>

namespace update_address {

// The control file always lies at this path of the update server.
inline constexpr const char *kControlFilePath = "/stufarium_demo.inf";

// The control file's address on the server that url names.
QUrl controlFile(const QUrl &server);

// 127.0.0.0/8, ::1 or "localhost".
bool isLoopback(const QUrl &url);

// Raises UpdateError for an address that may not be fetched; checked before any connection.
void requireAllowed(const QUrl &url);

// Raises UpdateError for a redirect that may not be followed (https to http, or a forbidden target).
void requireAllowedRedirect(const QUrl &from, const QUrl &to);

} // namespace update_address
