#pragma once
// Fetches one address of the update in the GUI thread: a nested event loop waits for the reply,
// so the progress window stays usable and no worker thread is needed.
//
// Rules: the address rules are checked before connecting and for every redirect (at most five,
// never from https to http); the request gives up when no data comes for the no-data timeout;
// the body stops at its announced size.

#include <QByteArray>
#include <QUrl>
#include <chrono>
#include <functional>

class QIODevice;
class QNetworkAccessManager;

class UpdateFetch {
public:
    // Told the bytes received so far; false cancels the transfer.
    using Progress = std::function<bool(qint64 received)>;

    UpdateFetch(QNetworkAccessManager &network, QByteArray agent, std::chrono::milliseconds noDataTimeout);

    // Writes the body of url into sink. Raises UpdateError when the transfer fails, is cancelled, or
    // the body grows beyond maxBytes.
    void fetch(const QUrl &url, QIODevice &sink, qint64 maxBytes, const Progress &progress = {}) const;

    static constexpr int kMaxRedirects = 5;

private:
    // One request without following redirects; returns the redirect target, or an empty URL when
    // the body was written.
    QUrl fetchOnce(const QUrl &url, QIODevice &sink, qint64 maxBytes, const Progress &progress) const;

    QNetworkAccessManager &network_;
    QByteArray agent_;
    std::chrono::milliseconds noDataTimeout_;
};
