/*
 * Turns each get() into one network request whose reply signals drive the caller's handlers. The
 * handlers move into shared storage held by every connected lambda, so they live as long as the
 * reply's connections do. A handler that answers false stops the transfer, and the outcome still
 * arrives through finished.
 */
#include "selfupdate/UpdateNetworkTransport.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <memory>

namespace corvane {

namespace {

// A stalled transfer gives up instead of leaving the update state waiting forever.
constexpr int transferTimeoutMilliseconds = 60'000;

} // namespace

UpdateNetworkTransport::UpdateNetworkTransport(QString userAgent, QObject* parent)
    : QObject(parent)
    , manager_(new QNetworkAccessManager(this))
    , userAgent_(std::move(userAgent))
{
}

UpdateNetworkTransport::~UpdateNetworkTransport() = default;

void UpdateNetworkTransport::get(const QUrl& url, Handlers handlers)
{
    auto shared = std::make_shared<Handlers>(std::move(handlers));
    if (url.scheme() != QLatin1String("https")) {
        // Queued so that finished runs from the event loop after get() has returned, as the
        // transport contract demands. With the transport as context, the call is dropped if the
        // transport is destroyed first.
        QMetaObject::invokeMethod(
            this,
            [shared, url] {
                shared->finished(
                    QStringLiteral("refused to fetch %1: not an HTTPS address").arg(url.toDisplayString()));
            },
            Qt::QueuedConnection);
        return;
    }

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent_);
    request.setTransferTimeout(transferTimeoutMilliseconds);
    QNetworkReply* reply = manager_->get(request);

    // The reply's metadata may change more than once; this shared flag keeps the length
    // announcement to one.
    auto lengthTold = std::make_shared<bool>(false);
    connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, shared, lengthTold] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (*lengthTold || !length.isValid())
            return;
        *lengthTold = true;
        if (shared->expectedLength && !shared->expectedLength(length.toLongLong()))
            reply->abort();
    });
    connect(reply, &QNetworkReply::readyRead, reply, [reply, shared] {
        const QByteArray chunk = reply->readAll();
        if (!chunk.isEmpty() && shared->received && !shared->received(chunk))
            reply->abort();
    });
    // abort() also ends in this signal, with the reply's error set, so a transfer stopped by a
    // handler is reported here too.
    connect(reply, &QNetworkReply::finished, reply, [reply, shared] {
        // Bytes that readyRead has not handed over are delivered before finished. Refusing them
        // can no longer abort the reply, so the error is set by hand.
        const QByteArray rest = reply->readAll();
        std::optional<QString> error;
        if (reply->error() != QNetworkReply::NoError)
            error = reply->errorString();
        else if (!rest.isEmpty() && shared->received && !shared->received(rest))
            error = QStringLiteral("the transfer was stopped");
        // Deferred, because the reply is still emitting this signal.
        reply->deleteLater();
        shared->finished(error);
    });
}

} // namespace corvane
