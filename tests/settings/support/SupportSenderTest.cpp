#include "settings/support/SupportSender.h"
#include "settings/support/SupportReport.h"

#include "TestReportServer.h"
#include "TestTlsAuthority.h"
#include "support/FutureWait.h"
#include "support/TestConstants.h"

#include <QNetworkAccessManager>
#include <QSslSocket>
#include <QTcpServer>

#include <gtest/gtest.h>

namespace corvane {
namespace {

using test::TestReportServer;

const QString defaultRefusal =
    QStringLiteral("127.0.0.1 couldn\u2019t take the report just now. Please try again in a moment.");
const QString offlineText = QStringLiteral("Couldn\u2019t reach 127.0.0.1. Check you\u2019re online and try again.");

SupportReport sampleReport()
{
    return {SupportReport::Kind::contact, "Question", "Hello \"there\"", "", "1.2 (45)", std::nullopt};
}

// What a finished send came to: the identifier, or the failure's text.
struct SendOutcome {
    std::optional<QString> id;
    QString failure;
};

SendOutcome finishedSend(QFuture<QString> future)
{
    EXPECT_TRUE(test::finishesThroughEventLoop(future, test::waitMs));
    try {
        return {future.result(), {}};
    } catch (const SupportSendFailure& failure) {
        return {std::nullopt, failure.description()};
    }
}

class SupportSenderTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { authority_ = new test::TestTlsAuthority(test::TestTlsAuthority::make()); }
    static void TearDownTestSuite()
    {
        delete authority_;
        authority_ = nullptr;
    }

    void SetUp() override
    {
        if (!QSslSocket::supportsSsl())
            GTEST_SKIP() << "no TLS backend";
    }

    SupportSenderSession trustingSession()
    {
        SupportSenderSession session{&network_};
        session.tls.setCaCertificates({authority_->authority});
        return session;
    }

    std::unique_ptr<TestReportServer> server(TestReportServer::Answer answer)
    {
        return std::make_unique<TestReportServer>(authority_->serverCertificate, authority_->serverKey, answer);
    }

    static QUrl endpointAt(quint16 port, const QString& scheme = QStringLiteral("https"))
    {
        QUrl url = SupportSender::endpointFor(QStringLiteral("127.0.0.1"));
        url.setScheme(scheme);
        url.setPort(port);
        return url;
    }

    static test::TestTlsAuthority* authority_;
    QNetworkAccessManager network_;
};

test::TestTlsAuthority* SupportSenderTest::authority_ = nullptr;

TEST(SupportSenderReply, IdentifierOrRefusalText)
{
    const struct {
        int status;
        QByteArray body;
        std::optional<QString> id;
        QString failure;
    } cases[] = {
        {202, R"({"id":"R-1"})", "R-1", {}},
        {201, R"({"id":""})", "", {}},
        {200, R"({"id":"X","error":"ignored"})", "X", {}},
        {200, R"({"id":5})", std::nullopt, "h couldn’t take the report just now. Please try again in a moment."},
        {200, "not json", std::nullopt, "h couldn’t take the report just now. Please try again in a moment."},
        {200, R"(["id"])", std::nullopt, "h couldn’t take the report just now. Please try again in a moment."},
        {0, R"({"id":"R-1"})", std::nullopt, "h couldn’t take the report just now. Please try again in a moment."},
        {404, R"({"id":"R-1"})", std::nullopt, "h couldn’t take the report just now. Please try again in a moment."},
        {500, R"({"error":"Busy, sorry"})", std::nullopt, "Busy, sorry"},
        {200, R"({"error":"No id"})", std::nullopt, "No id"},
        {500, R"({"error":""})", std::nullopt, "h couldn’t take the report just now. Please try again in a moment."},
        {500, R"({"error":3})", std::nullopt, "h couldn’t take the report just now. Please try again in a moment."},
    };
    for (const auto& c : cases) {
        try {
            const QString id = SupportSender::reportID(c.body, c.status, QStringLiteral("h"));
            EXPECT_EQ(std::optional<QString>(id), c.id) << c.body.toStdString();
        } catch (const SupportSendFailure& failure) {
            EXPECT_FALSE(c.id.has_value()) << c.body.toStdString();
            EXPECT_EQ(failure.failureCase(), SupportSendFailure::Case::refused);
            EXPECT_EQ(failure.description(), c.failure) << c.body.toStdString();
        }
    }
}

TEST(SupportSenderEndpoint, HttpsReportPathOfTheHost)
{
    EXPECT_EQ(SupportSender::endpointFor(QStringLiteral("reports.example.invalid")).toString(),
              QStringLiteral("https://reports.example.invalid/api/report"));
    EXPECT_EQ(SupportSender::endpoint().scheme(), QStringLiteral("https"));
    EXPECT_FALSE(SupportSender::endpoint().host().isEmpty());
}

TEST_F(SupportSenderTest, PostsTheReportAndReadsTheAnswer)
{
    // A usable answer but for its size: only the size limit refuses it.
    const QByteArray twoMiB = R"({"id":"R-1","padding":")" + QByteArray(2 * test::MiB, 'x') + R"("})";
    const struct {
        const char* name;
        TestReportServer::Answer answer;
        std::optional<QString> id;
        QString failure;
    } cases[] = {
        {"accepted", {202, R"({"id":"R-1"})"}, "R-1", {}},
        {"refused with a reason", {500, R"({"error":"Busy, sorry"})"}, std::nullopt, "Busy, sorry"},
        {"redirect not followed", {302, R"({"id":"R-1"})"}, std::nullopt, defaultRefusal},
        {"2 MiB with its length", {200, twoMiB, true}, std::nullopt, defaultRefusal},
        {"2 MiB up to the close", {200, twoMiB, false}, std::nullopt, defaultRefusal},
    };
    for (const auto& c : cases) {
        const auto reportServer = server(c.answer);
        const SendOutcome outcome = finishedSend(
            SupportSender::send(sampleReport(), trustingSession(), endpointAt(reportServer->port()), "1.2"));
        EXPECT_EQ(outcome.id, c.id) << c.name;
        EXPECT_EQ(outcome.failure, c.failure) << c.name;
        ASSERT_EQ(reportServer->requests().size(), 1) << c.name;
        const TestReportServer::Request& request = reportServer->requests().first();
        EXPECT_TRUE(request.head.startsWith("POST /api/report HTTP/1.1\r\n")) << c.name;
        EXPECT_TRUE(request.head.contains("\r\nContent-Type: application/json\r\n")) << c.name;
        EXPECT_TRUE(request.head.contains("\r\nUser-Agent: Corvane/1.2\r\n")) << c.name;
        EXPECT_EQ(request.body, sampleReport().toJson()) << c.name;
    }
}

// A build that names no report site says so and asks nobody: being online would not help.
TEST(SupportSenderNoSite, AReservedHostIsNeverAskedAndTheSentenceSaysTheBuildNamesNoSite)
{
    QNetworkAccessManager network;
    for (const char* host : {"reports.corvane.invalid", "REPORTS.Example.Invalid", "invalid"}) {
        SCOPED_TRACE(host);
        QFuture<QString> future = SupportSender::send(sampleReport(), SupportSenderSession{&network},
                                                      SupportSender::endpointFor(QString::fromLatin1(host)), "1.2");
        ASSERT_TRUE(future.isFinished()) << "failed before any request";
        try {
            future.waitForFinished();
            ADD_FAILURE() << "sent";
        } catch (const SupportSendFailure& failure) {
            EXPECT_EQ(failure.failureCase(), SupportSendFailure::Case::noSite);
            EXPECT_EQ(failure.description(),
                      QStringLiteral("This build names no report site, so nothing can be sent from here."));
        }
    }
}

TEST_F(SupportSenderTest, UnreachableOrUntrustedEndpointIsOffline)
{
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        closedPort = probe.serverPort();
    }
    EXPECT_EQ(
        finishedSend(SupportSender::send(sampleReport(), trustingSession(), endpointAt(closedPort), "1.2")).failure,
        offlineText);

    // The server's certificate is one this session was never told to trust.
    const auto untrusted = server({202, R"({"id":"R-1"})"});
    const SendOutcome outcome = finishedSend(
        SupportSender::send(sampleReport(), SupportSenderSession{&network_}, endpointAt(untrusted->port()), "1.2"));
    EXPECT_EQ(outcome.id, std::nullopt);
    EXPECT_EQ(outcome.failure, offlineText);
    EXPECT_TRUE(untrusted->requests().isEmpty());
}

TEST_F(SupportSenderTest, PlainHttpEndpointIsNeverContacted)
{
    QTcpServer plain;
    ASSERT_TRUE(plain.listen(QHostAddress::LocalHost));
    const SendOutcome outcome = finishedSend(
        SupportSender::send(sampleReport(), trustingSession(), endpointAt(plain.serverPort(), "http"), "1.2"));
    EXPECT_EQ(outcome.failure, offlineText);
    EXPECT_FALSE(plain.hasPendingConnections());
}

TEST_F(SupportSenderTest, SilentEndpointEndsAsOfflineAfterTheQuietLimit)
{
    const auto silent = server({.silent = true});
    SupportSenderSession session = trustingSession();
    session.quietLimit = std::chrono::milliseconds(200);
    const SendOutcome outcome =
        finishedSend(SupportSender::send(sampleReport(), session, endpointAt(silent->port()), "1.2"));
    EXPECT_EQ(outcome.failure, offlineText);
    EXPECT_EQ(silent->requests().size(), 1);
}

} // namespace
} // namespace corvane
