#include "selfupdate/UpdateFeedClient.h"

#include "selfupdate/UpdateFakes.h"
#include "selfupdate/UpdateSigningKey.h"
#include "selfupdate/BannerUserDriver.h"
#include "selfupdate/UpdateInstaller.h"
#include "selfupdate/UpdateTransport.h"
#include "platform/concurrency/ManualClock.h"
#include "platform/foundation/UserDefaults.h"
#include "support/TemporaryDirectory.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;
using namespace std::chrono_literals;

namespace {

// Answers requests only when the test says so, as a network would, later.
class FakeUpdateTransport final : public UpdateTransport {
public:
    struct Request {
        QUrl url;
        Handlers handlers;
    };

    void get(const QUrl& url, Handlers handlers) override { requests.append({ url, std::move(handlers) }); }

    void respond(qsizetype index, const QByteArray& body, std::optional<qint64> announced = std::nullopt,
        qsizetype chunkSize = 400'000, std::optional<QString> error = std::nullopt)
    {
        Handlers& handlers = requests[index].handlers;
        if (announced && !handlers.expectedLength(*announced)) {
            handlers.finished(QStringLiteral("stopped"));
            return;
        }
        for (qsizetype at = 0; at < body.size(); at += chunkSize) {
            if (!handlers.received(body.mid(at, chunkSize))) {
                handlers.finished(QStringLiteral("stopped"));
                return;
            }
        }
        handlers.finished(error);
    }

    QList<Request> requests;
};

class FakeInstaller final : public UpdateInstaller {
public:
    std::optional<QString> installAndRelaunch(const QByteArray& update, const QString& version) override
    {
        installed.append({ update, version });
        return std::nullopt;
    }
    QList<std::pair<QByteArray, QString>> installed;
};

struct FeedRelease {
    QString version;
    QString downloadUrl = QStringLiteral("https://updates.corvane.app/Corvane-2.0.tar");
    QByteArray signature;
    bool informationOnly = false;
};

QByteArray feedOf(const QList<FeedRelease>& releases)
{
    QByteArray xml = "<?xml version=\"1.0\"?>\n<rss version=\"2.0\" xmlns:corvane=\"https://corvane.app/xml/update-feed\"><channel>";
    for (const FeedRelease& release : releases) {
        xml += "<item><corvane:version>" + release.version.toUtf8() + "</corvane:version>"
            + "<description><![CDATA[<ul><li>Faster scans</li><li>Fixes</li></ul>]]></description>"
            + "<link>https://corvane.app/releases/" + release.version.toUtf8() + "</link>";
        if (release.informationOnly)
            xml += "<corvane:informationOnly/>";
        if (!release.downloadUrl.isEmpty())
            xml += "<enclosure url=\"" + release.downloadUrl.toUtf8() + "\" corvane:signature=\"" + release.signature + "\"/>";
        xml += "</item>";
    }
    return xml + "</channel></rss>";
}

class UpdateFeedClientTest : public ::testing::Test {
protected:
    UpdateConfiguration configuration()
    {
        return { QUrl(QStringLiteral("https://updates.corvane.app/feed.xml")), key.publicKeyBase64(), QStringLiteral("1.0") };
    }

    std::unique_ptr<UpdateFeedClient> makeClient(UpdateConfiguration settings, UpdateInstaller* withInstaller)
    {
        auto made = std::make_unique<UpdateFeedClient>(std::move(settings), transport, driver, defaults, clock, withInstaller);
        made->observeCanCheckForUpdates([this](bool value) { canCheckReports.append(value); });
        return made;
    }

    std::unique_ptr<UpdateFeedClient> startedClient(UpdateInstaller* withInstaller = nullptr)
    {
        auto made = makeClient(configuration(), withInstaller);
        EXPECT_EQ(made->start(), std::nullopt);
        return made;
    }

    TemporaryDirectory folder;
    UserDefaults defaults { folder.filePath(QStringLiteral("defaults.plist")) };
    ManualClock clock;
    FakeUpdateNotices center;
    QList<QUrl> opened;
    BannerUserDriver driver { center, [this](const QUrl& url) { opened.append(url); } };
    FakeUpdateTransport transport;
    FakeInstaller installer;
    UpdateSigningKey key;
    QList<bool> canCheckReports;
};

TEST_F(UpdateFeedClientTest, FeedMustBeServedOverHttps)
{
    for (const char* address : { "http://updates.corvane.app/feed.xml", "ftp://updates.corvane.app/feed.xml", "", "https:///feed.xml",
             "file:///tmp/feed.xml" }) {
        SCOPED_TRACE(address);
        UpdateConfiguration settings = configuration();
        settings.feedUrl = QUrl(QString::fromLatin1(address));
        const auto client = makeClient(settings, nullptr);
        EXPECT_NE(client->start(), std::nullopt);
        EXPECT_FALSE(client->canCheckForUpdates());
        client->checkForUpdates();
        client->checkIfDue();
        EXPECT_TRUE(transport.requests.isEmpty());
    }
}

TEST_F(UpdateFeedClientTest, FirstStartAsksForAutomaticChecks)
{
    EXPECT_FALSE(defaults.contains(UpdateFeedClient::automaticChecksKey()));
    const auto first = startedClient();
    EXPECT_TRUE(first->automaticallyChecksForUpdates());

    first->setAutomaticallyChecksForUpdates(false);
    const auto later = startedClient();
    EXPECT_FALSE(later->automaticallyChecksForUpdates());
    EXPECT_EQ(defaults.boolValue(UpdateFeedClient::automaticChecksKey()), false);
}

TEST_F(UpdateFeedClientTest, UserCheckOffersTheReleasePageWhereNothingInstalls)
{
    const auto client = startedClient();
    EXPECT_FALSE(client->installsUpdates());
    EXPECT_EQ(canCheckReports, (QList<bool> { false, true }));

    client->checkForUpdates();
    EXPECT_EQ(center.update(), UpdateState::checking());
    EXPECT_FALSE(client->canCheckForUpdates());
    client->checkForUpdates();
    ASSERT_EQ(transport.requests.size(), 1);
    EXPECT_EQ(transport.requests[0].url, QUrl(QStringLiteral("https://updates.corvane.app/feed.xml")));
    EXPECT_EQ(defaults.dateValue(UpdateFeedClient::lastCheckDateKey()), clock.now());

    transport.respond(0, feedOf({ { QStringLiteral("0.9") }, { QStringLiteral("2.0") }, { QStringLiteral("1.5") } }));
    EXPECT_EQ(center.update(), UpdateState::found(QStringLiteral("2.0"), QStringLiteral("Faster scans.")));
    EXPECT_FALSE(client->canCheckForUpdates());

    center.runInstallAction();
    EXPECT_EQ(opened, QList<QUrl> { QUrl(QStringLiteral("https://corvane.app/releases/2.0")) });
    EXPECT_EQ(center.update(), UpdateState::none());
    EXPECT_TRUE(client->canCheckForUpdates());
    EXPECT_EQ(transport.requests.size(), 1);
    EXPECT_EQ(canCheckReports, (QList<bool> { false, true, false, true }));
}

TEST_F(UpdateFeedClientTest, UserCheckOutcomes)
{
    const struct {
        const char* name;
        QByteArray body;
        std::optional<QString> error;
        UpdateState shown;
    } cases[] = {
        { "nothing newer", feedOf({ { QStringLiteral("1.0") }, { QStringLiteral("0.9") } }), std::nullopt, UpdateState::upToDate() },
        { "empty feed", feedOf({}), std::nullopt, UpdateState::upToDate() },
        { "network error", QByteArray(), QStringLiteral("Host not found"), UpdateState::failed() },
        { "not a feed", "<html><body>Moved</body></html>", std::nullopt, UpdateState::failed() },
        { "broken XML", "<rss><channel><item>", std::nullopt, UpdateState::failed() },
        { "too large", QByteArray(UpdateFeedClient::largestFeedBytes + 1, ' '), std::nullopt, UpdateState::failed() },
    };
    const auto client = startedClient();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        client->checkForUpdates();
        transport.respond(transport.requests.size() - 1, c.body, std::nullopt, 1024 * 1024, c.error);
        EXPECT_EQ(center.update(), c.shown);
        // A finished check leaves its outcome on show and allows the next one.
        EXPECT_TRUE(client->canCheckForUpdates());
    }
    EXPECT_EQ(transport.requests.size(), qsizetype(std::size(cases)));
}

TEST_F(UpdateFeedClientTest, VerifiedDownloadIsReadyAndInstalls)
{
    const QByteArray update = QByteArray(1'300'000, 'u');
    const auto client = startedClient(&installer);
    EXPECT_TRUE(client->installsUpdates());
    client->checkForUpdates();
    transport.respond(0, feedOf({ { QStringLiteral("2.0"), QStringLiteral("https://updates.corvane.app/Corvane-2.0.tar"), key.signBase64(update) } }));
    EXPECT_EQ(center.update(), UpdateState::found(QStringLiteral("2.0"), QStringLiteral("Faster scans.")));

    center.runInstallAction();
    ASSERT_EQ(transport.requests.size(), 2);
    EXPECT_EQ(transport.requests[1].url, QUrl(QStringLiteral("https://updates.corvane.app/Corvane-2.0.tar")));
    EXPECT_EQ(center.update(), UpdateState::downloading(QStringLiteral("2.0"), 0, 0));

    QList<UpdateState> shown;
    QObject::connect(&center, &UpdateNotices::updateChanged, [&] { shown.append(center.update()); });
    transport.respond(1, update, update.size());
    EXPECT_EQ(shown, (QList<UpdateState> {
        UpdateState::downloading(QStringLiteral("2.0"), 0, 1'300'000),
        UpdateState::downloading(QStringLiteral("2.0"), 1'200'000, 1'300'000),
        UpdateState::downloading(QStringLiteral("2.0"), 1'300'000, 1'300'000),
        UpdateState::ready(QStringLiteral("2.0"), QStringLiteral("A few improvements and fixes.")),
    }));
    EXPECT_TRUE(installer.installed.isEmpty());

    center.runInstallAction();
    ASSERT_EQ(installer.installed.size(), 1);
    EXPECT_EQ(installer.installed[0].first, update);
    EXPECT_EQ(installer.installed[0].second, QStringLiteral("2.0"));
}

TEST_F(UpdateFeedClientTest, DownloadsThatAreRefused)
{
    const QByteArray update = QByteArray(5000, 'u');
    const struct {
        const char* name;
        QString downloadUrl;
        QByteArray signature;
        bool keyInBuild;
        bool downloads; // whether the transfer is even started
    } cases[] = {
        { "served over HTTP", QStringLiteral("http://updates.corvane.app/Corvane-2.0.tar"), key.signBase64(update), true, false },
        { "no download", QString(), key.signBase64(update), true, false },
        { "no key in the build", QStringLiteral("https://updates.corvane.app/Corvane-2.0.tar"), key.signBase64(update), false, false },
        { "no signature", QStringLiteral("https://updates.corvane.app/Corvane-2.0.tar"), QByteArray(), true, false },
        { "signature of other bytes", QStringLiteral("https://updates.corvane.app/Corvane-2.0.tar"), key.signBase64("other"), true, true },
        { "signed by another key", QStringLiteral("https://updates.corvane.app/Corvane-2.0.tar"), UpdateSigningKey().signBase64(update), true, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        transport.requests.clear();
        UpdateConfiguration settings = configuration();
        if (!c.keyInBuild)
            settings.publicKey.clear();
        const auto client = makeClient(settings, &installer);
        ASSERT_EQ(client->start(), std::nullopt);
        client->checkForUpdates();
        transport.respond(0, feedOf({ { QStringLiteral("2.0"), c.downloadUrl, c.signature } }));
        center.runInstallAction();
        EXPECT_EQ(transport.requests.size(), c.downloads ? 2 : 1);
        if (c.downloads)
            transport.respond(1, update);
        EXPECT_EQ(center.update(), UpdateState::failed());
        EXPECT_TRUE(installer.installed.isEmpty());
        EXPECT_TRUE(client->canCheckForUpdates());
    }
}

TEST_F(UpdateFeedClientTest, OversizedDownloadIsStopped)
{
    const auto client = startedClient(&installer);
    client->checkForUpdates();
    transport.respond(0, feedOf({ { QStringLiteral("2.0"), QStringLiteral("https://updates.corvane.app/u.tar"), key.signBase64("x") } }));
    center.runInstallAction();
    transport.respond(1, "x", UpdateFeedClient::largestUpdateBytes + 1);
    EXPECT_EQ(center.update(), UpdateState::failed());
    EXPECT_TRUE(installer.installed.isEmpty());
}

TEST_F(UpdateFeedClientTest, LaterEndsTheOfferWithoutDownloading)
{
    const auto client = startedClient(&installer);
    client->checkForUpdates();
    transport.respond(0, feedOf({ { QStringLiteral("2.0"), QStringLiteral("https://updates.corvane.app/u.tar"), key.signBase64("x") } }));
    center.later();
    EXPECT_EQ(center.update(), UpdateState::none());
    EXPECT_EQ(transport.requests.size(), 1);
    EXPECT_TRUE(client->canCheckForUpdates());
}

TEST_F(UpdateFeedClientTest, ScheduledChecksOncePerDay)
{
    const auto client = startedClient();
    ASSERT_TRUE(client->automaticallyChecksForUpdates());

    client->checkIfDue();
    ASSERT_EQ(transport.requests.size(), 1);
    transport.respond(0, feedOf({ { QStringLiteral("1.0") } }));
    // Nothing new after a check nobody asked for: nothing to tell.
    EXPECT_EQ(center.update(), UpdateState::none());
    EXPECT_TRUE(center.published.isEmpty());

    clock.advance(23h);
    client->checkIfDue();
    EXPECT_EQ(transport.requests.size(), 1);

    clock.advance(1h);
    client->checkIfDue();
    ASSERT_EQ(transport.requests.size(), 2);
    transport.respond(1, feedOf({ { QStringLiteral("3.0") } }));
    EXPECT_EQ(center.update(), UpdateState::found(QStringLiteral("3.0"), QStringLiteral("Faster scans.")));

    // While an offer is open no other check starts.
    clock.advance(48h);
    client->checkIfDue();
    EXPECT_EQ(transport.requests.size(), 2);
}

TEST_F(UpdateFeedClientTest, ScheduledCheckRules)
{
    const struct {
        const char* name;
        bool automatic;
        std::optional<QDateTime> lastCheck; // relative to the clock's now, filled below
        qint64 lastCheckHoursAgo;
        bool checks;
    } cases[] = {
        { "never checked", true, std::nullopt, 0, true },
        { "checked an hour ago", true, QDateTime(), 1, false },
        { "checked a day ago", true, QDateTime(), 24, true },
        { "last check in the future", true, QDateTime(), -5, true },
        { "automatic checks off", false, std::nullopt, 0, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        transport.requests.clear();
        defaults.setValue(UpdateFeedClient::automaticChecksKey(), c.automatic);
        if (c.lastCheck)
            defaults.setValue(UpdateFeedClient::lastCheckDateKey(), clock.now().addSecs(-3600 * c.lastCheckHoursAgo));
        else
            defaults.removeValue(UpdateFeedClient::lastCheckDateKey());
        const auto client = startedClient();
        client->checkIfDue();
        EXPECT_EQ(transport.requests.size(), c.checks ? 1 : 0);
    }
}

TEST_F(UpdateFeedClientTest, AnswerAfterTheClientIsGoneChangesNothing)
{
    auto client = startedClient();
    client->checkForUpdates();
    client.reset();
    transport.respond(0, feedOf({ { QStringLiteral("2.0") } }));
    EXPECT_EQ(center.update(), UpdateState::checking());
}

} // namespace
