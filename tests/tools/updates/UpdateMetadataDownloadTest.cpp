/*
 * Runs the metadata download against a scripted QNetworkAccessManager, so that bad statuses,
 * redirects, broken transfers, size limits and stops can be produced at will. ScriptedNetwork
 * hands out replies that play a ReplyScript through the event loop and record in a shared ReplyLog
 * what the download did with them. The tests compare the returned bytes or the thrown error with
 * the script and the log. The last test uses no script and sends the default loader to a local TCP
 * server from a pool thread.
 */
#include "tools/updates/UpdateMetadataDownload.h"
#include "platform/concurrency/BackgroundPool.h"
#include "platform/foundation/AppError.h"
#include "tools/updates/InstalledAppUpdaterError.h"
#include "tools/updates/URLSessionAppStoreUpdateMetadataService.h"
#include "tools/updates/URLSessionVivuvarUpdateMetadataService.h"
#include "tools/updates/UpdateMetadataNetworkError.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

namespace corvane {
namespace {

// How a scripted server answers, and what the reading side did with it.
struct ReplyScript {
    std::optional<int> status = 200; // none: not an HTTP answer
    QUrl finalUrl; // where redirects ended; empty: the request's own address
    QByteArray body;
    // Small against the 5,000,000 bytes allowed for a feed, so chunksSent tells how far a transfer
    // got before the reader gave up.
    qint64 chunkBytes = 1'000'000;
    // Independent of the size of the body, so a header can promise more than is sent.
    std::optional<qint64> announcedLength;
    QNetworkReply::NetworkError error = QNetworkReply::NoError; // raised after the body
    QString errorText = QStringLiteral("Connection refused");
    bool hangs = false; // sends its headers, then nothing until aborted
    // Runs inside sendHeaders(), before the first chunk, which gives a test a known moment to act
    // in.
    std::function<void()> onHeaders;
};

// Held by shared_ptr in both the network and the reply, so a test can read it after the download
// has returned, whether or not the reply still exists.
struct ReplyLog {
    int requests = 0;
    QNetworkRequest request;
    qint64 bytesRead = 0;
    int chunksSent = 0;
    bool aborted = false;
};

// A reply that plays its script through the event loop, one chunk per turn, as a connection
// would; it is read unbuffered, so `bytesRead` is exactly what the reader asked for.
class ScriptedReply final : public QNetworkReply {
public:
    // The reply is opened at once, but its first signal waits for a queued call. The caller thus
    // gets the reply back and can connect its slots before anything is emitted.
    ScriptedReply(const QNetworkRequest& request, ReplyScript script, std::shared_ptr<ReplyLog> log, QObject* parent)
        : QNetworkReply(parent)
        , script_(std::move(script))
        , log_(std::move(log))
    {
        setRequest(request);
        setOperation(QNetworkAccessManager::GetOperation);
        setUrl(script_.finalUrl.isEmpty() ? request.url() : script_.finalUrl);
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        QMetaObject::invokeMethod(
            this, [this] { sendHeaders(); }, Qt::QueuedConnection);
    }

    // Sets the error, signals it and finishes before returning, so directly connected slots run
    // inside this call. Once the reply has ended it does nothing, which keeps aborted false for a
    // transfer that completed by itself.
    void abort() override
    {
        if (done_)
            return;
        log_->aborted = true;
        setError(OperationCanceledError, QStringLiteral("Operation canceled"));
        Q_EMIT errorOccurred(OperationCanceledError);
        end();
    }

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return waiting_.size() + QNetworkReply::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 count = std::min<qint64>(maxSize, waiting_.size());
        // QIODevice takes 0 as nothing yet and -1 as the end of the data, so the answer depends on
        // done_. Bytes still waiting after the end are handed out first.
        if (count == 0)
            return done_ ? -1 : 0;
        std::memcpy(data, waiting_.constData(), static_cast<size_t>(count));
        waiting_.remove(0, count);
        log_->bytesRead += count;
        return count;
    }

private:
    void sendHeaders()
    {
        // abort() can come before this queued call does, and an ended reply must not send headers.
        if (done_)
            return;
        if (script_.status)
            setAttribute(QNetworkRequest::HttpStatusCodeAttribute, *script_.status);
        if (script_.announcedLength)
            setHeader(QNetworkRequest::ContentLengthHeader, *script_.announcedLength);
        Q_EMIT metaDataChanged();
        // The hook may lead to abort(); sendNextChunk() then sees done_ and returns at once.
        if (script_.onHeaders)
            script_.onHeaders();
        if (!script_.hangs)
            sendNextChunk();
    }

    void sendNextChunk()
    {
        if (done_)
            return;
        // Sends at most chunkBytes per turn and queues the next turn. A body of 2,500,000 bytes
        // takes three turns with data and a fourth that finishes; an empty body finishes on its
        // first turn.
        if (sent_ < script_.body.size()) {
            const qint64 count = std::min<qint64>(script_.chunkBytes, script_.body.size() - sent_);
            waiting_.append(script_.body.mid(sent_, count));
            sent_ += count;
            ++log_->chunksSent;
            // A reader may abort from this signal. The turn queued below then finds done_ set and
            // sends nothing more, so chunksSent stays at the count reached.
            Q_EMIT readyRead();
            QMetaObject::invokeMethod(
                this, [this] { sendNextChunk(); }, Qt::QueuedConnection);
            return;
        }
        // Comes after the body, so a script can deliver part of an answer and then break off.
        if (script_.error != NoError) {
            setError(script_.error, script_.errorText);
            Q_EMIT errorOccurred(script_.error);
        }
        end();
    }

    void end()
    {
        // Set before the signal goes out, so a slot that reads or aborts from it already meets an
        // ended reply.
        done_ = true;
        setFinished(true);
        Q_EMIT finished();
    }

    ReplyScript script_;
    std::shared_ptr<ReplyLog> log_;
    QByteArray waiting_;
    qint64 sent_ = 0;
    bool done_ = false;
};

// Answers every request with a new reply that plays the same script, whatever operation was asked
// for.
class ScriptedNetwork final : public QNetworkAccessManager {
public:
    explicit ScriptedNetwork(ReplyScript script)
        : script_(std::move(script))
    {
    }

    std::shared_ptr<ReplyLog> log = std::make_shared<ReplyLog>();

protected:
    QNetworkReply* createRequest(Operation, const QNetworkRequest& request, QIODevice*) override
    {
        ++log->requests;
        log->request = request;
        // With the network as parent, a reply not deleted earlier goes away with it.
        return new ScriptedReply(request, script_, log, this);
    }

private:
    ReplyScript script_;
};

const QUrl storeAddress(QStringLiteral("https://itunes.apple.com/lookup?bundleId=a.b"));
const QUrl feedAddress(QStringLiteral("https://example.com/appcast.xml"));

UpdateMetadataDownload storeDownload(const QUrl& url = storeAddress)
{
    return URLSessionAppStoreUpdateMetadataService::lookupDownload(url);
}

// The sentence of what the download threw.
QString downloadFailure(ScriptedNetwork& network, const UpdateMetadataDownload& download, std::stop_token stop = {})
{
    // An empty result means that the download succeeded. An exception that is not an AppError
    // passes through to the test.
    try {
        downloadUpdateMetadata(network, download, std::move(stop));
    } catch (const AppError& error) {
        return error.description();
    }
    return {};
}

// Two kinds of failure are told apart. An answer that cannot be used gives the sentence of the
// service, while a broken transfer gives a loading sentence with the network's reason and the
// address without its query. The 404 row has both a bad status and a network error, and counts as
// an unusable answer.
TEST(UpdateMetadataDownload, UsesOnlyAnOkAnswerThatStaysOnHttps)
{
    const QString invalidStore = QStringLiteral("The App Store returned an invalid application metadata response.");
    const struct {
        const char* name;
        ReplyScript script;
        QString failure;
    } cases[] = {
        {"status 200", {.body = QByteArrayLiteral("{}")}, {}},
        {"a redirect ending on http",
         {.finalUrl = QUrl(QStringLiteral("http://itunes.apple.com/lookup")), .body = QByteArrayLiteral("{}")},
         invalidStore},
        {"a redirect refused for leaving https",
         {.status = std::nullopt, .error = QNetworkReply::InsecureRedirectError},
         invalidStore},
        {"status 404",
         {.status = 404, .body = QByteArrayLiteral("missing"), .error = QNetworkReply::ContentNotFoundError},
         invalidStore},
        {"status 204", {.status = 204}, invalidStore},
        {"no HTTP status", {.status = std::nullopt, .body = QByteArrayLiteral("{}")}, invalidStore},
        {"no connection",
         {.status = std::nullopt, .error = QNetworkReply::ConnectionRefusedError},
         QStringLiteral("Loading “https://itunes.apple.com/lookup” failed: Connection refused.")},
        {"a transfer broken after the headers",
         {.body = QByteArrayLiteral("{\"res"),
          .error = QNetworkReply::RemoteHostClosedError,
          .errorText = QStringLiteral("Connection closed")},
         QStringLiteral("Loading “https://itunes.apple.com/lookup” failed: Connection closed.")},
    };
    for (const auto& example : cases) {
        ScriptedNetwork network(example.script);
        EXPECT_EQ(downloadFailure(network, storeDownload()), example.failure) << example.name;
        // A failed answer is not asked for a second time.
        EXPECT_EQ(network.log->requests, 1) << example.name;
    }

    ScriptedNetwork network(ReplyScript{.body = QByteArrayLiteral("[1]")});
    EXPECT_EQ(downloadUpdateMetadata(network, storeDownload(), {}), QByteArrayLiteral("[1]"));
    // With this policy Qt refuses a redirect from https to http, which the InsecureRedirectError
    // row plays. The row with an http final address covers the check of where a reply ended.
    EXPECT_EQ(network.log->request.attribute(QNetworkRequest::RedirectPolicyAttribute).toInt(),
              int(QNetworkRequest::NoLessSafeRedirectPolicy));
}

// The address is judged before a request is made, hence the request count of 0. The second one has
// the right scheme but no host and is refused too.
TEST(UpdateMetadataDownload, RefusesAddressesOtherThanHttpsWithAHostWithoutAsking)
{
    const char* const addresses[] = {"http://example.com/appcast.xml", "https:///appcast.xml", "file:///etc/hosts",
                                     "ftp://example.com/a"};
    for (const char* address : addresses) {
        ScriptedNetwork network(ReplyScript{});
        EXPECT_EQ(
            downloadFailure(network,
                            URLSessionVivuvarUpdateMetadataService::feedDownload(QUrl(QString::fromLatin1(address)))),
            QStringLiteral("A developer updater returned an invalid Vivuvar appcast."))
            << address;
        EXPECT_EQ(network.log->requests, 0) << address;
        EXPECT_THROW(URLSessionVivuvarUpdateMetadataService::defaultDataLoader(QUrl(QString::fromLatin1(address)), {}),
                     InstalledAppUpdaterError)
            << address;
    }
}

// Five chunks bring exactly 5,000,000 bytes, which is still allowed. The sixth brings the byte
// that breaks the limit: one byte of it is read, giving 5,000,001, the reply is aborted, and the
// last two chunks of the 8,000,000 bytes are not sent.
TEST(UpdateMetadataDownload, AFeedIsAskedForWithItsAgentAndTimeLimitAndAbortedAtItsFirstByteOverTheLimit)
{
    ScriptedNetwork network(ReplyScript{.body = QByteArray(8'000'000, 'x')});
    const UpdateMetadataDownload download = URLSessionVivuvarUpdateMetadataService::feedDownload(feedAddress);
    EXPECT_EQ(downloadFailure(network, download),
              QStringLiteral("A developer updater returned an invalid Vivuvar appcast."));

    EXPECT_EQ(network.log->bytesRead, 5'000'001) << "nothing past the first byte over is read";
    EXPECT_TRUE(network.log->aborted);
    EXPECT_EQ(network.log->chunksSent, 6) << "the reply ends with the chunk that went over";
    EXPECT_EQ(network.log->request.rawHeader("User-Agent"), QByteArrayLiteral("Corvane/1 AppUpdaterMetadata"));
    // In milliseconds, so eight seconds for a feed against the 60 seconds of a store lookup.
    EXPECT_EQ(network.log->request.transferTimeout(), 8000);

    // The other side of the boundary: a body of exactly the limit is returned whole.
    ScriptedNetwork atTheLimit(ReplyScript{.body = QByteArray(5'000'000, 'x')});
    EXPECT_EQ(downloadUpdateMetadata(atTheLimit, download, {}).size(), 5'000'000);
    EXPECT_FALSE(atTheLimit.log->aborted);

    // The body has just 100 bytes, so the refusal can come only from the announced length, one
    // over the limit.
    ScriptedNetwork announced(ReplyScript{.body = QByteArray(100, 'x'), .announcedLength = 5'000'001});
    EXPECT_FALSE(downloadFailure(announced, download).isEmpty());
    EXPECT_EQ(announced.log->bytesRead, 0) << "a body announced too long is not read at all";
    EXPECT_TRUE(announced.log->aborted);

    const UpdateMetadataDownload lookup = storeDownload();
    EXPECT_TRUE(lookup.userAgent.isEmpty());
    EXPECT_EQ(lookup.timeLimit, std::chrono::seconds(60));
}

TEST(UpdateMetadataDownload, AStopAbortsTheReplyAndCancels)
{
    std::stop_source stop;
    // The script sends nothing after its headers and does not finish by itself, so the download
    // returns because of the stop requested in the hook.
    ScriptedNetwork network(ReplyScript{.hangs = true, .onHeaders = [&stop] { stop.request_stop(); }});
    EXPECT_THROW(downloadUpdateMetadata(network, storeDownload(), stop.get_token()), CancellationError);
    EXPECT_TRUE(network.log->aborted);

    // A stop requested beforehand is noticed before a request is made.
    std::stop_source stopped;
    stopped.request_stop();
    ScriptedNetwork untouched(ReplyScript{});
    EXPECT_THROW(downloadUpdateMetadata(untouched, storeDownload(), stopped.get_token()), CancellationError);
    EXPECT_EQ(untouched.log->requests, 0);
}

TEST(UpdateMetadataDownload, TheDefaultLoaderRunsOnAWorkerAndReportsAConnectionThatFails)
{
    // A local server that hangs up on every connection, so no secure answer ever comes.
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&server] {
        // One signal may stand for several pending connections, so the queue is emptied.
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            socket->close();
            socket->deleteLater();
        }
    });
    const QUrl address(QStringLiteral("https://127.0.0.1:%1/appcast.xml").arg(server.serverPort()));

    QEventLoop waiting;
    QString failure;
    // The loader runs on a pool thread while this thread stays in its event loop, which the server
    // needs to accept connections.
    corvane::backgroundPool().start([&] {
        try {
            URLSessionVivuvarUpdateMetadataService::defaultDataLoader(address, {});
        } catch (const UpdateMetadataNetworkError& error) {
            // Caught first, so the expected type leaves its plain sentence. Another AppError gets
            // a prefix that fails the final check.
            failure = error.description();
        } catch (const AppError& error) {
            failure = QStringLiteral("unexpected: ") + error.description();
        }
        // Queued because the worker may finish before exec() starts. The call then waits as an
        // event, whereas a direct quit that early would have no effect and the test would hang.
        QMetaObject::invokeMethod(&waiting, &QEventLoop::quit, Qt::QueuedConnection);
    });
    waiting.exec();
    // The task holds references to locals of this test, so it must have ended before they go out
    // of scope.
    corvane::backgroundPool().waitForDone();

    // Just the start is compared, since the port and the network's reason can differ between runs.
    EXPECT_TRUE(failure.startsWith(QStringLiteral("Loading “https://127.0.0.1:"))) << failure.toStdString();
}

} // namespace
} // namespace corvane
