#pragma once

#include "platform/foundation/AppError.h"

#include <QFuture>
#include <QSslConfiguration>
#include <QString>
#include <QUrl>

#include <chrono>

class QByteArray;
class QNetworkAccessManager;

namespace corvane {

struct SupportReport;

// How sending a report ended without an identifier.
class SupportSendFailure final : public AppError {
public:
    enum class Case { refused, offline, noSite };

    // The text to show, as the endpoint gave it or our default.
    static SupportSendFailure refused(QString text);
    // `host` is named in the sentence.
    static SupportSendFailure offline(QString host);
    // The build names no report site, so nothing is sent and being online would not help.
    static SupportSendFailure noSite();

    Case failureCase() const { return case_; }
    QString description() const override;

    bool operator==(const SupportSendFailure& other) const { return case_ == other.case_ && text_ == other.text_; }

private:
    SupportSendFailure(Case failureCase, QString text);

    Case case_;
    QString text_;
};

// The connection a report travels over. The TLS configuration is Qt's default with its ordinary
// certificate checks; tests give one that trusts their own authority instead.
struct SupportSenderSession {
    QNetworkAccessManager* network = nullptr;
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    // The longest the request may stay without progress.
    std::chrono::milliseconds quietLimit{30'000};

    // Qt's default checks, plus the authority the build names for its report host, if any.
    static SupportSenderSession forBuild(QNetworkAccessManager* network);
};

namespace SupportSender {

// The endpoint's reply is untrusted: no more than this is read.
inline constexpr qint64 maximumReplyBytes = 1024 * 1024;

// https://<the build's report host>/api/report
QUrl endpoint();
QUrl endpointFor(const QString& host);

// The identifier in the endpoint's reply; throws SupportSendFailure::refused when there is none.
QString reportID(const QByteArray& data, int statusCode, const QString& host);

// POSTs the report as JSON and finishes with the endpoint's identifier, or fails with
// SupportSendFailure. Only an https endpoint is asked, never one under the reserved ".invalid"
// domain, redirects are not followed, and the report's text is neither logged nor cached. GUI
// thread (the manager's).
QFuture<QString> send(const SupportReport& report, const SupportSenderSession& session, const QUrl& endpoint,
                      const QString& appVersion);
// To the build's endpoint, with the version of this copy.
QFuture<QString> send(const SupportReport& report, const SupportSenderSession& session);

} // namespace SupportSender

} // namespace corvane
