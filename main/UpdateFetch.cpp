/*
 * Downloads one update file into a device. fetch checks the address, then calls fetchOnce once per
 * hop. fetchOnce runs a local event loop for a single request, handles redirects by hand, and
 * returns the next address or an empty one when the body is complete. Each hop's target passes the
 * redirect rules before it is requested, and only bodies of HTTP 200 answers reach the sink, so
 * redirect pages never mix into the file.
 */
#include "main/UpdateFetch.h"

#include "main/UpdateAddress.h"
#include "main/UpdateError.h"

#include <QEventLoop>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <memory>

namespace {

bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

} // namespace

UpdateFetch::UpdateFetch(QNetworkAccessManager &network, QByteArray agent, std::chrono::milliseconds noDataTimeout)
    : network_(network), agent_(std::move(agent)), noDataTimeout_(noDataTimeout)
{
}

void UpdateFetch::fetch(const QUrl &url, QIODevice &sink, qint64 maxBytes, const Progress &progress) const
{
    QUrl current = url;
    update_address::requireAllowed(current);
    // redirects counts the hops already followed; when it has reached kMaxRedirects and another
    // redirect comes back, the fetch stops, so at most kMaxRedirects redirects are followed.
    for (int redirects = 0;; ++redirects) {
        const QUrl next = fetchOnce(current, sink, maxBytes, progress);
        if (next.isEmpty())
            return;
        if (redirects == kMaxRedirects)
            throw UpdateError(QStringLiteral("Der Update-Server leitet %1 mehr als %2 Mal um; der Abruf wird abgebrochen.")
                                  .arg(url.toString())
                                  .arg(kMaxRedirects));
        update_address::requireAllowedRedirect(current, next);
        current = next;
    }
}

QUrl UpdateFetch::fetchOnce(const QUrl &url, QIODevice &sink, qint64 maxBytes, const Progress &progress) const
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, agent_);
    // Qt does not follow redirects, so fetch can check each target before it is requested;
    // AlwaysNetwork keeps a cached copy from replacing the server's answer.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> reply(network_.get(request),
                                                                      [](QNetworkReply *r) {
                                                                          // Disconnecting first keeps the handlers below,
                                                                          // which capture locals of this call, from running
                                                                          // before the deferred deletion.
                                                                          r->disconnect();
                                                                          r->deleteLater();
                                                                      });

    enum class Stop { None, TooLarge, Cancelled, Silent, WriteFailed } stop = Stop::None;
    qint64 received = 0;
    QEventLoop loop;
    QTimer silence;
    silence.setSingleShot(true);
    silence.setInterval(noDataTimeout_);
    auto abort = [&](Stop why) {
        // Only the first reason is kept; abort makes the reply finish, which ends the loop.
        if (stop == Stop::None)
            stop = why;
        reply->abort();
    };
    // The timer restarts on headers and on every chunk, so it fires only after noDataTimeout
    // passes without any data, including while connecting.
    QObject::connect(&silence, &QTimer::timeout, &loop, [&] { abort(Stop::Silent); });
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, [&] { silence.start(); });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
        silence.start();
        // The chunk is read even when it is thrown away, so the reply's buffer does not keep
        // growing.
        const QByteArray chunk = reply->readAll();
        // The body of a redirect or an error page is not the file.
        if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200 || stop != Stop::None)
            return;
        received += chunk.size();
        // The limit is checked before writing: with maxBytes 1000, 900 bytes received and a
        // 200-byte chunk, 1100 exceeds the limit and the chunk is not written.
        if (received > maxBytes)
            return abort(Stop::TooLarge);
        if (sink.write(chunk) != chunk.size())
            return abort(Stop::WriteFailed);
        if (progress && !progress(received))
            abort(Stop::Cancelled);
    });
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    silence.start();
    // A reply that has already finished would not emit finished again, and the loop would wait
    // forever.
    if (!reply->isFinished())
        loop.exec();
    silence.stop();

    const QString address = url.toString();
    // Stops made here are reported before the reply's own error, which after abort would only say
    // the operation was cancelled.
    switch (stop) {
    case Stop::TooLarge:
        throw UpdateError(QStringLiteral("Die Datei %1 ist grösser als angekündigt (mehr als %2 Bytes); sie wird verworfen.")
                              .arg(address)
                              .arg(maxBytes));
    case Stop::Cancelled:
        throw UpdateError(QStringLiteral("Das Update wurde abgebrochen."));
    case Stop::Silent:
        throw UpdateError(QStringLiteral("Der Update-Server hat %1 Sekunden lang keine Daten gesendet (%2); der Abruf "
                                         "wurde abgebrochen.")
                              .arg(QString::number(noDataTimeout_.count() / 1000.0, 'g', 3), address));
    case Stop::WriteFailed:
        throw UpdateError(QStringLiteral("Die heruntergeladene Datei %1 kann nicht gespeichert werden: %2")
                              .arg(address, sink.errorString()));
    case Stop::None:
        break;
    }
    // Without an HTTP answer, for example when the host cannot be reached, the status attribute is
    // missing and reads 0.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (isRedirect(status)) {
        const QUrl location = QUrl::fromEncoded(reply->rawHeader("Location").trimmed());
        if (location.isEmpty())
            throw UpdateError(QStringLiteral("Der Update-Server leitet %1 um, ohne ein Ziel zu nennen.").arg(address));
        // Relative targets are resolved against the current address: a Location of c on path /a/b
        // gives /a/c on the same host.
        return url.resolved(location);
    }
    if (status == 404)
        throw UpdateError(QStringLiteral("Die Datei %1 gibt es auf dem Update-Server nicht (HTTP 404).").arg(address));
    if (status != 0 && status != 200)
        throw UpdateError(QStringLiteral("Der Update-Server beantwortet die Anfrage nach %1 mit HTTP %2 %3.")
                              .arg(address)
                              .arg(status)
                              .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString()));
    if (reply->error() != QNetworkReply::NoError) {
        if (status == 0)
            throw UpdateError(QStringLiteral("Der Update-Server ist nicht erreichbar (%1): %2").arg(address, reply->errorString()));
        throw UpdateError(QStringLiteral("Die Übertragung von %1 ist abgebrochen: %2").arg(address, reply->errorString()));
    }
    // A connection closed before the announced length is a broken transfer, not a short file.
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    // Without a Content-Length header, for example with chunked transfer, only the size limit
    // applies.
    if (length.isValid() && length.toLongLong() != received)
        throw UpdateError(QStringLiteral("Die Übertragung von %1 ist abgebrochen: %2 von %3 Bytes erhalten.")
                              .arg(address)
                              .arg(received)
                              .arg(length.toLongLong()));
    // An empty address tells fetch that the file is complete.
    return {};
}
