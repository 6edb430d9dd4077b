/*
 * Posts one report to the endpoint and turns whatever happens into a future holding either an
 * identifier or a SupportSendFailure. Preconditions are checked first and fail without touching
 * the network. After that the reply's signals collect the body up to a fixed limit, and the
 * finished handler alone settles the promise. Text the endpoint gives as its error is passed on to
 * the user; other refusals get a default sentence naming the host.
 */
#include "settings/support/SupportSender.h"

#include "platform/foundation/NoSiteHost.h"
#include "settings/support/SupportBuildSettings.h"
#include "settings/support/SupportMail.h"
#include "settings/support/SupportReport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPromise>
#include <QSslCertificate>

#include <memory>
#include <utility>

namespace corvane {

SupportSendFailure::SupportSendFailure(Case failureCase, QString text)
    : case_(failureCase)
    , text_(std::move(text))
{
}

SupportSendFailure SupportSendFailure::refused(QString text)
{
    return SupportSendFailure(Case::refused, std::move(text));
}

SupportSendFailure SupportSendFailure::offline(QString host)
{
    return SupportSendFailure(Case::offline,
                              QStringLiteral("Couldn\u2019t reach ") + host
                                  + QStringLiteral(". Check you\u2019re online and try again."));
}

SupportSendFailure SupportSendFailure::noSite()
{
    return SupportSendFailure(Case::noSite,
                              QStringLiteral("This build names no report site, so nothing can be sent from here."));
}

QString SupportSendFailure::description() const
{
    return text_;
}

SupportSenderSession SupportSenderSession::forBuild(QNetworkAccessManager* network)
{
    SupportSenderSession session{network};
    const QByteArray authority = SupportBuildSettings::fromBuild().reportAuthority;
    // The certificates are added to the default ones, not put in their place. One PEM block may
    // hold several, and data that parses to none changes nothing.
    if (!authority.isEmpty())
        session.tls.addCaCertificates(QSslCertificate::fromData(authority, QSsl::Pem));
    return session;
}

namespace SupportSender {

namespace {

QString supportSenderDefaultRefusal(const QString& host)
{
    return host + QStringLiteral(" couldn\u2019t take the report just now. Please try again in a moment.");
}

// An HTTP answer arrived (Qt reports 4xx and 5xx statuses as errors of these ranges); anything
// else means the endpoint was not reached or the exchange broke off.
bool supportSenderGotHttpAnswer(QNetworkReply::NetworkError error)
{
    // Timeouts and aborts end as OperationCanceledError, which lies outside these ranges and so
    // counts as not reached.
    return error == QNetworkReply::NoError
        || (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError)
        || (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
}

// State shared by the reply's handlers, which keep it alive through their captured pointers. If
// the reply is destroyed before it finishes, the handlers go with it, and the promise's destructor
// cancels the future, which then ends without a result.
struct SupportSendProgress {
    QPromise<QString> promise;
    QByteArray body;
    bool tooLong = false;
};

void supportSenderFail(SupportSendProgress& progress, const SupportSendFailure& failure)
{
    // The exception pointer keeps the concrete type, so code waiting on the future can catch
    // SupportSendFailure itself. Call this at most once per promise, and not after a result has
    // been finished.
    progress.promise.setException(std::make_exception_ptr(failure));
    progress.promise.finish();
}

} // namespace

QUrl endpointFor(const QString& host)
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(host);
    url.setPath(QStringLiteral("/api/report"));
    return url;
}

QUrl endpoint()
{
    return endpointFor(SupportBuildSettings::fromBuild().reportHost);
}

QString reportID(const QByteArray& data, int statusCode, const QString& host)
{
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(data, &parseError);
    // Malformed JSON or a root that is not an object becomes an empty object, so both lookups
    // below miss and the default refusal is thrown.
    const QJsonObject object =
        parseError.error == QJsonParseError::NoError && document.isObject() ? document.object() : QJsonObject();
    const QJsonValue id = object.value(QStringLiteral("id"));
    // Both conditions must hold. Status 200 with {"id":"a1"} returns "a1"; status 500 with the
    // same body is refused with the default text, and status 500 with {"error":"Busy"} is refused
    // with "Busy".
    if (statusCode >= 200 && statusCode <= 299 && id.isString())
        return id.toString();
    const QJsonValue error = object.value(QStringLiteral("error"));
    if (error.isString() && !error.toString().isEmpty())
        throw SupportSendFailure::refused(error.toString());
    throw SupportSendFailure::refused(supportSenderDefaultRefusal(host));
}

QFuture<QString> send(const SupportReport& report, const SupportSenderSession& session, const QUrl& endpoint,
                      const QString& appVersion)
{
    auto progress = std::make_shared<SupportSendProgress>();
    progress->promise.start();
    QFuture<QString> future = progress->promise.future();
    const QString host = endpoint.host();

    // Tested before the general check so that the user reads that this build has no report site,
    // not advice to check the connection. Both early exits return a future that is already
    // finished.
    if (isNoSiteHost(host)) {
        supportSenderFail(*progress, SupportSendFailure::noSite());
        return future;
    }
    // Only an https endpoint with a host is asked: anything else would send the text in the clear.
    if (endpoint.scheme() != QLatin1String("https") || host.isEmpty() || session.network == nullptr) {
        supportSenderFail(*progress, SupportSendFailure::offline(host));
        return future;
    }

    QNetworkRequest request(endpoint);
    // The limit is in milliseconds and restarts whenever bytes move, so a slow but steady transfer
    // is not cut off.
    request.setTransferTimeout(static_cast<int>(session.quietLimit.count()));
    request.setSslConfiguration(session.tls);
    // A redirect is delivered as an ordinary answer. Its 3xx status fails the 2xx test in
    // reportID, so it ends as refused and the report is not posted to another address.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setRawHeader(QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json"));
    request.setRawHeader(QByteArrayLiteral("User-Agent"), QByteArrayLiteral("Corvane/") + appVersion.toUtf8());

    QNetworkReply* reply = session.network->post(request, report.toJson());
    const auto readReplyPart = [reply, progress] {
        if (progress->tooLong || !reply->isOpen())
            return;
        // Asks for one byte beyond the limit, so that a body of exactly 1,048,576 bytes passes and
        // a longer one is noticed. With 1,048,570 bytes held, room is 7, and a full read reaches
        // 1,048,577 and stops the transfer.
        const qint64 room = maximumReplyBytes + 1 - progress->body.size();
        progress->body += reply->read(room);
        if (progress->body.size() > maximumReplyBytes) {
            // Set before the abort, because abort emits finished and that handler must already see
            // the flag. Otherwise an oversized reply would be reported as an unreachable host.
            progress->tooLong = true;
            reply->abort();
        }
    };
    // Turns away a reply that declares too great a length before its body is collected. The header
    // may be absent, so the running count in readReplyPart is still needed.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, progress] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > maximumReplyBytes && !progress->tooLong) {
            progress->tooLong = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, readReplyPart);
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, progress, host, readReplyPart] {
        // Deletion is deferred because this runs inside the reply's own signal. Scheduling it
        // first covers each return below.
        reply->deleteLater();
        // Picks up bytes still buffered when the reply finished, and may itself set tooLong, so it
        // has to come before the check.
        readReplyPart();
        if (progress->tooLong) {
            supportSenderFail(*progress, SupportSendFailure::refused(supportSenderDefaultRefusal(host)));
            return;
        }
        if (!supportSenderGotHttpAnswer(reply->error())) {
            supportSenderFail(*progress, SupportSendFailure::offline(host));
            return;
        }
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        try {
            // A missing status becomes 0, which is outside 200 to 299 and therefore refused.
            progress->promise.addResult(reportID(progress->body, status.isValid() ? status.toInt() : 0, host));
            progress->promise.finish();
        } catch (const SupportSendFailure& failure) {
            supportSenderFail(*progress, failure);
        }
    });
    return future;
}

QFuture<QString> send(const SupportReport& report, const SupportSenderSession& session)
{
    // The version comes from the mail details rather than the raw build setting, so a build
    // without one announces itself as "Corvane/Development".
    return send(report, session, endpoint(), SupportMail::Details::current().appVersion);
}

} // namespace SupportSender

} // namespace corvane
