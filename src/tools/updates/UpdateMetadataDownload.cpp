/*
 * Performs one bounded GET and blocks until it ends. Signal handlers collect the body while a
 * local event loop runs, and the outcome is judged after the loop: first a stop, then the size,
 * the status and the transfer error. The handlers share body and overLimit and run on the calling
 * thread; only the stop request may come from another one.
 */
#include "tools/updates/UpdateMetadataDownload.h"

#include "platform/concurrency/StopToken.h"
#include "platform/foundation/AppError.h"
#include "tools/applications/SecureWebAddress.h"
#include "tools/updates/UpdateMetadataNetworkError.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <memory>

namespace corvane {

namespace {

// Qt keeps no more than this unread, so the connection is drained only as fast as it is read.
constexpr qint64 metadataReadBufferBytes = 64 * 1024;

} // namespace

QByteArray downloadUpdateMetadata(QNetworkAccessManager& network, const UpdateMetadataDownload& download,
                                  std::stop_token stop)
{
    const InstalledAppUpdaterError invalid(download.invalidResponse);
    if (!isSecureWebAddress(download.url))
        throw invalid;
    throwIfStopped(stop);

    QNetworkRequest request(download.url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(static_cast<int>(download.timeLimit.count()));
    if (!download.userAgent.isEmpty())
        request.setRawHeader("User-Agent", download.userAgent);
    const std::unique_ptr<QNetworkReply> reply(network.get(request));
    reply->setReadBufferSize(metadataReadBufferBytes);

    QByteArray body;
    bool overLimit = false;
    const auto refuse = [&] {
        // Set before abort(), which can emit signals before it returns, so that a handler entered
        // from there reads nothing more.
        overLimit = true;
        reply->abort();
    };
    const auto readArrived = [&] {
        while (!overLimit && reply->bytesAvailable() > 0) {
            // One byte past the limit is enough to refuse the body; nothing beyond it is read.
            const QByteArray piece = reply->read(maximumUpdateMetadataBytes + 1 - body.size());
            if (piece.isEmpty())
                break;
            body.append(piece);
            if (body.size() > maximumUpdateMetadataBytes)
                refuse();
        }
    };

    QEventLoop loop;
    // An announced length over the limit ends the request without waiting for the body; without
    // one, the count in readArrived decides. The loop is the context object, so the connections
    // end with it, before the variables they capture.
    QObject::connect(reply.get(), &QNetworkReply::metaDataChanged, &loop, [&] {
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        if (!overLimit && announced.isValid() && announced.toLongLong() > maximumUpdateMetadataBytes)
            refuse();
    });
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, readArrived);
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    {
        // The callback may run on the thread that requests the stop, so it only queues the abort
        // for the reply's thread. The block ends its registration before the reply is destroyed.
        const std::stop_callback onStop(stop, [target = reply.get()] {
            QMetaObject::invokeMethod(
                target, [target] { target->abort(); }, Qt::QueuedConnection);
        });
        // A quit() before exec() is lost, so a reply that has already finished must not enter the
        // loop.
        if (!reply->isFinished())
            loop.exec();
    }
    // Takes what was still buffered when the reply finished.
    readArrived();

    // An aborted reply carries an error of its own, so the stop is looked at first.
    throwIfStopped(stop);
    if (overLimit)
        throw invalid;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Qt also reports statuses such as 404 as errors; testing the status first makes them an
    // unusable answer, not a network failure.
    if (status.isValid() && status.toInt() != 200)
        throw invalid;
    // A redirect that would leave https ends here, and counts as an unusable answer.
    if (reply->error() == QNetworkReply::InsecureRedirectError)
        throw invalid;
    if (reply->error() != QNetworkReply::NoError)
        throw UpdateMetadataNetworkError(download.url, reply->errorString());
    if (!status.isValid() || !isSecureWebAddress(reply->url()))
        throw invalid;
    return body;
}

QByteArray downloadUpdateMetadata(const UpdateMetadataDownload& download, std::stop_token stop)
{
    // Refused addresses are refused before anything of the network layer is made.
    if (!isSecureWebAddress(download.url))
        throw InstalledAppUpdaterError(download.invalidResponse);
    QNetworkAccessManager network;
    return downloadUpdateMetadata(network, download, std::move(stop));
}

} // namespace corvane
