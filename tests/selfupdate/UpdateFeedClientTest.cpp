/*
 * Runs an UpdateFeedClient against a fake transport, a fake notice center and a manual clock, so
 * checks need no network and a day passes at once. In the usual path the client sends a request,
 * the test answers it by its index with XML from feedOf, and the outcome appears in center, which
 * BannerUserDriver is built on. Clients made in one test share the same defaults, so a stored
 * setting or last check date carries over from one to the next. A check needs a successful start
 * first, which startedClient takes care of.
 */
#include "selfupdate/UpdateFeedClient.h"

#include "platform/concurrency/ManualClock.h"
#include "platform/foundation/UserDefaults.h"
#include "selfupdate/BannerUserDriver.h"
#include "selfupdate/UpdateFakes.h"
#include "selfupdate/UpdateSigningKey.h"
#include "support/TemporaryDirectory.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;
using namespace std::chrono_literals;

namespace {

// Tests fill this by position, so the order of the fields matters. Giving the version alone, as in
// {"2.0"}, keeps the default download address and an empty signature.
struct FeedRelease {
    QString version;
    QString downloadUrl = QStringLiteral("https://updates.corvane.app/Corvane-2.0.tar");
    QByteArray signature;
    bool informationOnly = false;
};

// Builds the XML by joining strings without escaping, so versions and addresses passed in must
// hold no XML special characters. The items keep the order of the list, and an empty list gives a
// channel with no items.
QByteArray feedOf(const QList<FeedRelease>& releases)
{
    QByteArray xml =
        "<?xml version=\"1.0\"?>\n<rss version=\"2.0\" xmlns:corvane=\"https://corvane.app/xml/update-feed\"><channel>";
    for (const FeedRelease& release : releases) {
        // The release page is derived from the version: "2.0" gives a link ending in releases/2.0,
        // which the tests later expect to be opened. The description is the same for each release,
        // and its first list item is the source of the "Faster scans." summary.
        xml += "<item><corvane:version>" + release.version.toUtf8() + "</corvane:version>"
            + "<description><![CDATA[<ul><li>Faster scans</li><li>Fixes</li></ul>]]></description>"
            + "<link>https://corvane.app/releases/" + release.version.toUtf8() + "</link>";
        if (release.informationOnly)
            xml += "<corvane:informationOnly/>";
        // An empty address leaves out the whole enclosure and the signature with it, since the
        // signature is an attribute of that element.
        if (!release.downloadUrl.isEmpty())
            xml += "<enclosure url=\"" + release.downloadUrl.toUtf8() + "\" corvane:signature=\"" + release.signature
                + "\"/>";
        xml += "</item>";
    }
    return xml + "</channel></rss>";
}

// Members are built in the order they are declared: defaults needs the path from folder, and
// driver is handed center. Tests keep their clients as locals, so a client is gone before the
// objects it was built from.
class UpdateFeedClientTest : public ::testing::Test {
protected:
    // The running version is "1.0", so a release must be above that to be offered. The public key
    // belongs to the pair generated for this one test.
    UpdateConfiguration configuration()
    {
        return {QUrl(QStringLiteral("https://updates.corvane.app/feed.xml")), key.publicKeyBase64(),
                QStringLiteral("1.0")};
    }

    // The observer is attached before start is called, so canCheckReports also catches the change
    // that start brings about. After a successful start it holds {false, true}.
    std::unique_ptr<UpdateFeedClient> makeClient(UpdateConfiguration settings)
    {
        auto made = std::make_unique<UpdateFeedClient>(std::move(settings), transport, driver, defaults, clock);
        made->observeCanCheckForUpdates([this](bool value) { canCheckReports.append(value); });
        return made;
    }

    std::unique_ptr<UpdateFeedClient> startedClient()
    {
        auto made = makeClient(configuration());
        // EXPECT is needed here because the ASSERT macros return from the function without a
        // value, which does not compile in a function that returns a client.
        EXPECT_EQ(made->start(), std::nullopt);
        return made;
    }

    TemporaryDirectory folder;
    UserDefaults defaults{folder.filePath(QStringLiteral("defaults.plist"))};
    ManualClock clock;
    FakeUpdateNotices center;
    QList<QUrl> opened;
    // Addresses are recorded in opened in place of being shown in a browser, so a test can compare
    // exactly what was opened.
    BannerUserDriver driver{center, [this](const QUrl& url) { opened.append(url); }};
    FakeUpdateTransport transport;
    UpdateSigningKey key;
    QList<bool> canCheckReports;
};

TEST_F(UpdateFeedClientTest, FeedMustBeServedOverHttps)
{
    for (const char* address : {"http://updates.corvane.app/feed.xml", "ftp://updates.corvane.app/feed.xml", "",
                                "https:///feed.xml", "file:///tmp/feed.xml"}) {
        SCOPED_TRACE(address);
        UpdateConfiguration settings = configuration();
        settings.feedUrl = QUrl(QString::fromLatin1(address));
        const auto client = makeClient(settings);
        // After a refused start both ways to check, by the user and by schedule, must do nothing,
        // so no request reaches the transport.
        EXPECT_NE(client->start(), std::nullopt);
        EXPECT_FALSE(client->canCheckForUpdates());
        client->checkForUpdates();
        client->checkIfDue();
        EXPECT_TRUE(transport.requests.isEmpty());
    }
}

// A build given no update site names one under ".invalid": nothing is asked, not even the
// resolver, while a name that merely holds the word is an ordinary site.
TEST_F(UpdateFeedClientTest, AFeedUnderTheReservedInvalidDomainIsNeverAsked)
{
    // Only the last label of the host counts, whatever its case and even with a trailing dot. So
    // "updates.corvane.invalid." is refused, while "invalid.example.com" and
    // "updates.invalidsite.com" start.
    const struct {
        const char* address;
        bool starts;
    } cases[] = {
        {"https://updates.corvane.invalid/feed.xml", false},  {"https://UPDATES.Corvane.INVALID/feed.xml", false},
        {"https://updates.corvane.invalid./feed.xml", false}, {"https://invalid/feed.xml", false},
        {"https://invalid.example.com/feed.xml", true},       {"https://updates.invalidsite.com/feed.xml", true},
    };
    for (const auto& [address, starts] : cases) {
        SCOPED_TRACE(address);
        // The transport is shared by all the cases, so without this the count below would include
        // the requests of earlier ones.
        transport.requests.clear();
        UpdateConfiguration settings = configuration();
        settings.feedUrl = QUrl(QString::fromLatin1(address));
        const auto client = makeClient(settings);
        const std::optional<QString> error = client->start();
        EXPECT_EQ(error == std::nullopt, starts);
        EXPECT_EQ(client->canCheckForUpdates(), starts);
        client->checkForUpdates();
        EXPECT_EQ(transport.requests.size(), starts ? 1 : 0);
    }
}

TEST_F(UpdateFeedClientTest, FirstStartAsksForAutomaticChecks)
{
    // Nothing is stored yet, and the first client still reports automatic checks as on. Turning
    // them off is written to defaults, so a second client built on the same defaults starts with
    // them off.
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
    EXPECT_EQ(canCheckReports, (QList<bool>{false, true}));

    // The second call falls while the first check is under way and is dropped, which is why there
    // is still a single request.
    client->checkForUpdates();
    EXPECT_EQ(center.update(), UpdateState::checking());
    EXPECT_FALSE(client->canCheckForUpdates());
    client->checkForUpdates();
    ASSERT_EQ(transport.requests.size(), 1);
    EXPECT_EQ(transport.requests[0].url, QUrl(QStringLiteral("https://updates.corvane.app/feed.xml")));
    // The date is stored when the request goes out, before any answer, so a check that later fails
    // has a date as well.
    EXPECT_EQ(defaults.dateValue(UpdateFeedClient::lastCheckDateKey()), clock.now());

    // The newest release sits in the middle of the list, so taking the first or the last item
    // would fail: of 0.9, 2.0 and 1.5, the offer must be 2.0.
    transport.respond(0, feedOf({{QStringLiteral("0.9")}, {QStringLiteral("2.0")}, {QStringLiteral("1.5")}}));
    EXPECT_EQ(center.update(), UpdateState::found(QStringLiteral("2.0"), QStringLiteral("Faster scans.")));
    // The answer has arrived, but the check counts as open until the user deals with the offer.
    EXPECT_FALSE(client->canCheckForUpdates());

    // Installing opens the release page and ends the offer. That allows the next check, which adds
    // the second false and true pair to the reports: false when the check began, true when the
    // offer closed.
    center.runInstallAction();
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://corvane.app/releases/2.0"))});
    EXPECT_EQ(center.update(), UpdateState::none());
    EXPECT_TRUE(client->canCheckForUpdates());
    EXPECT_EQ(transport.requests.size(), 1);
    EXPECT_EQ(canCheckReports, (QList<bool>{false, true, false, true}));
}

TEST_F(UpdateFeedClientTest, UserCheckOutcomes)
{
    // The first case lists the running version 1.0 itself, because an equal version is not an
    // update. The last body is one byte over the limit, the smallest size that must be refused.
    const struct {
        const char* name;
        QByteArray body;
        std::optional<QString> error;
        UpdateState shown;
    } cases[] = {
        {"nothing newer", feedOf({{QStringLiteral("1.0")}, {QStringLiteral("0.9")}}), std::nullopt,
         UpdateState::upToDate()},
        {"empty feed", feedOf({}), std::nullopt, UpdateState::upToDate()},
        {"network error", QByteArray(), QStringLiteral("Host not found"), UpdateState::failed()},
        {"not a feed", "<html><body>Moved</body></html>", std::nullopt, UpdateState::failed()},
        {"broken XML", "<rss><channel><item>", std::nullopt, UpdateState::failed()},
        {"too large", QByteArray(UpdateFeedClient::largestFeedBytes + 1, ' '), std::nullopt, UpdateState::failed()},
    };
    const auto client = startedClient();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        client->checkForUpdates();
        // Requests are not cleared between the cases, so the check under way is the last one in
        // the list.
        transport.respond(transport.requests.size() - 1, c.body, std::nullopt, 1024 * 1024, c.error);
        EXPECT_EQ(center.update(), c.shown);
        // A finished check leaves its outcome on show and allows the next one.
        EXPECT_TRUE(client->canCheckForUpdates());
    }
    // One request for each case also shows that a failed check does not repeat itself.
    EXPECT_EQ(transport.requests.size(), qsizetype(std::size(cases)));
}

TEST_F(UpdateFeedClientTest, NothingIsEverDownloaded)
{
    // Whatever the feed says of the release, installing opens its page; nothing installs here.
    const QByteArray update = QByteArray(5000, 'u');
    // The cases differ in the scheme, the signature and the presence of a download, and all of
    // them must end in the same offer and the same opened page.
    const struct {
        const char* name;
        FeedRelease release;
    } cases[] = {
        {"signed download over HTTPS",
         {QStringLiteral("2.0"), QStringLiteral("https://updates.corvane.app/Corvane-2.0.tar"),
          key.signBase64(update)}},
        {"download over HTTP",
         {QStringLiteral("2.0"), QStringLiteral("http://updates.corvane.app/Corvane-2.0.tar"), key.signBase64(update)}},
        {"no signature",
         {QStringLiteral("2.0"), QStringLiteral("https://updates.corvane.app/Corvane-2.0.tar"), QByteArray()}},
        {"information only", {QStringLiteral("2.0"), QString(), QByteArray(), true}},
    };
    const auto client = startedClient();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing both lists lets each case use request index 0 and compare opened with a single
        // address.
        opened.clear();
        transport.requests.clear();
        client->checkForUpdates();
        transport.respond(0, feedOf({c.release}));
        EXPECT_EQ(center.update(), UpdateState::found(QStringLiteral("2.0"), QStringLiteral("Faster scans.")));
        center.runInstallAction();
        EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://corvane.app/releases/2.0"))});
        // The one request is the feed itself, so running the install action has fetched nothing
        // more.
        EXPECT_EQ(transport.requests.size(), 1);
        EXPECT_EQ(center.update(), UpdateState::none());
        EXPECT_TRUE(client->canCheckForUpdates());
    }
}

TEST_F(UpdateFeedClientTest, LaterEndsTheOfferWithoutDownloading)
{
    const auto client = startedClient();
    client->checkForUpdates();
    transport.respond(
        0, feedOf({{QStringLiteral("2.0"), QStringLiteral("https://updates.corvane.app/u.tar"), key.signBase64("x")}}));
    // Putting the offer off closes it like installing does, but with no further request, and a new
    // check is allowed at once.
    center.later();
    EXPECT_EQ(center.update(), UpdateState::none());
    EXPECT_EQ(transport.requests.size(), 1);
    EXPECT_TRUE(client->canCheckForUpdates());
}

TEST_F(UpdateFeedClientTest, ScheduledChecksOncePerDay)
{
    const auto client = startedClient();
    ASSERT_TRUE(client->automaticallyChecksForUpdates());

    // This check sets the starting point for the times below: 23 hours later none is due, and at
    // exactly 24 hours the next one is.
    client->checkIfDue();
    ASSERT_EQ(transport.requests.size(), 1);
    transport.respond(0, feedOf({{QStringLiteral("1.0")}}));
    // Nothing new after a check nobody asked for: nothing to tell.
    EXPECT_EQ(center.update(), UpdateState::none());
    // Unlike a check the user asks for, a scheduled one does not even publish the checking state,
    // so the list stays empty when nothing is found.
    EXPECT_TRUE(center.published.isEmpty());

    clock.advance(23h);
    client->checkIfDue();
    EXPECT_EQ(transport.requests.size(), 1);

    clock.advance(1h);
    client->checkIfDue();
    ASSERT_EQ(transport.requests.size(), 2);
    transport.respond(1, feedOf({{QStringLiteral("3.0")}}));
    EXPECT_EQ(center.update(), UpdateState::found(QStringLiteral("3.0"), QStringLiteral("Faster scans.")));

    // While an offer is open no other check starts.
    clock.advance(48h);
    // Two more days have passed, so by date a check is due. Only the open offer holds it back, and
    // the count stays at 2.
    client->checkIfDue();
    EXPECT_EQ(transport.requests.size(), 2);
}

TEST_F(UpdateFeedClientTest, ScheduledCheckRules)
{
    // lastCheck only tells whether a date is stored; its value is not used. The date comes from
    // lastCheckHoursAgo: 24 gives now minus 86400 seconds, and -5 gives five hours ahead. A date
    // in the future counts as due, or a clock once set wrong could hold back checks for a long
    // time.
    const struct {
        const char* name;
        bool automatic;
        std::optional<QDateTime> lastCheck; // relative to the clock's now, filled below
        qint64 lastCheckHoursAgo;
        bool checks;
    } cases[] = {
        {"never checked", true, std::nullopt, 0, true},
        {"checked an hour ago", true, QDateTime(), 1, false},
        {"checked a day ago", true, QDateTime(), 24, true},
        {"last check in the future", true, QDateTime(), -5, true},
        {"automatic checks off", false, std::nullopt, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        transport.requests.clear();
        defaults.setValue(UpdateFeedClient::automaticChecksKey(), c.automatic);
        // Defaults outlive each pass, and a check stores its own date, so a case without a date
        // must remove what an earlier one left behind.
        if (c.lastCheck)
            defaults.setValue(UpdateFeedClient::lastCheckDateKey(), clock.now().addSecs(-3600 * c.lastCheckHoursAgo));
        else
            defaults.removeValue(UpdateFeedClient::lastCheckDateKey());
        const auto client = startedClient();
        client->checkIfDue();
        EXPECT_EQ(transport.requests.size(), c.checks ? 1 : 0);
    }
}

// A request can outlive the client that sent it. The late answer must be ignored, so the center
// keeps the checking state it had when the client was destroyed.
TEST_F(UpdateFeedClientTest, AnswerAfterTheClientIsGoneChangesNothing)
{
    auto client = startedClient();
    client->checkForUpdates();
    client.reset();
    transport.respond(0, feedOf({{QStringLiteral("2.0")}}));
    EXPECT_EQ(center.update(), UpdateState::checking());
}

} // namespace
