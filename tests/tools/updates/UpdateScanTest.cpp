/*
 * Runs the update scan service over application bundles laid out by a home fixture, with the App
 * Store lookup and the feeds replaced by in-memory fakes. ScanFixture writes the bundles and hands
 * out services wired to the same folders, fakes, system version and clock, so a test adds bundles
 * and answers first, scans, and then compares candidates, source counts and progress reports.
 * Bundles and fakes persist between the scans of one fixture, while each scan gets a newly built
 * service. The last two tests go one layer deeper and replace only the loaders, so that real store
 * and feed answers are parsed as well.
 */
#include "support/HomeFixture.h"
#include "support/TestConstants.h"
#include "tools/updates/AppStoreUpdateMetadataFetching.h"
#include "tools/updates/InstalledAppUpdateCheck.h"
#include "tools/updates/InstalledAppUpdateScanService.h"
#include "tools/updates/InstalledAppUpdaterError.h"
#include "tools/updates/URLSessionAppStoreUpdateMetadataService.h"
#include "tools/updates/UpdateMetadataNetworkError.h"
#include "tools/updates/VivuvarUpdateMetadataFetching.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <mutex>

namespace corvane {
namespace {

using test::AppBundleDescription;
using test::fixedNow;
using test::HomeFixture;

// Ties a bundle to its answer: the bundle's SUFeedURL and the key in FakeFeeds are both built
// here, so both need the same name, case included. "Banana" gives a path ending in Banana.xml.
QUrl appcastAddressOf(const QString& name)
{
    return QUrl(QStringLiteral("https://feeds.example.com/%1.xml").arg(name));
}

// What the store answers: a table, or a failure when there is none. Asked on the scanning thread.
class FakeAppStore final : public AppStoreUpdateMetadataFetching {
public:
    // An empty table is a store that answers but knows none of the applications; no table at all
    // makes the lookup throw.
    std::optional<QHash<QString, AppStoreUpdateMetadata>> table = QHash<QString, AppStoreUpdateMetadata>();
    // One entry per lookup, so its size tells how many requests a scan made. There is no lock, so
    // tests read it after the scan has returned.
    mutable QList<QStringList> asked;

    QHash<QString, AppStoreUpdateMetadata> metadata(const QStringList& bundleIdentifiers,
                                                    std::stop_token) const override
    {
        // Recorded before the failure below, so a lookup that throws is counted too.
        asked.append(bundleIdentifiers);
        if (!table)
            throw UpdateMetadataNetworkError(QUrl(QStringLiteral("https://store.example.com")), QStringLiteral("off"));
        // The whole table goes back whatever was asked for; picking the right entry by identifier
        // is left to the scan.
        return *table;
    }

    // Needs a table, so it has to come before any table.reset(). A second offer for an identifier
    // replaces the first.
    void offer(const QString& identifier, const QString& version)
    {
        AppStoreUpdateMetadata metadata;
        metadata.bundleIdentifier = identifier;
        metadata.version = version;
        table->insert(identifier, metadata);
    }
};

// Each listed feed's items; any other feed fails. Asked from several threads at once.
class FakeFeeds final : public VivuvarUpdateMetadataFetching {
public:
    // Filled before a scan and left alone while it runs, which is why metadata() looks it up
    // without the lock. A feed listed with no items counts as answered; a feed that is not listed
    // is an unreadable one.
    QHash<QUrl, QList<VivuvarUpdateMetadata>> feeds;

    QList<VivuvarUpdateMetadata> metadata(const QUrl& feedURL, std::stop_token) const override
    {
        {
            // Guards the counter alone. The count goes up before the lookup, so reads that end in
            // an exception are included.
            const std::lock_guard lock(mutex_);
            ++reads_;
        }
        // constFind tells a feed that is missing from one that is listed with an empty list, and
        // never alters the table that other threads are reading.
        const auto found = feeds.constFind(feedURL);
        if (found == feeds.cend())
            throw InstalledAppUpdaterError(InstalledAppUpdaterError::Case::invalidVivuvarFeed);
        return *found;
    }

    int reads() const
    {
        const std::lock_guard lock(mutex_);
        return reads_;
    }

private:
    mutable std::mutex mutex_;
    mutable int reads_ = 0;
};

// An item without a build leaves only the version to compare, and one without a minimum system is
// allowed on every system.
VivuvarUpdateMetadata feedItem(const QString& version, std::optional<QString> build = std::nullopt,
                               std::optional<QString> minimumSystem = std::nullopt)
{
    VivuvarUpdateMetadata item;
    item.version = version;
    item.buildVersion = std::move(build);
    item.minimumSystemVersion = std::move(minimumSystem);
    return item;
}

// Applications in the system's and the user's Applications folders, the store and the feeds
// as fakes, the system at 15.1.0 and the clock at a fixed moment.
struct ScanFixture {
    HomeFixture home;
    std::shared_ptr<FakeAppStore> store = std::make_shared<FakeAppStore>();
    std::shared_ptr<FakeFeeds> feeds = std::make_shared<FakeFeeds>();
    // Bundle paths in the order in which a scan asked for their last-opened dates, added up over
    // all scans of the fixture.
    QStringList lastOpenedAsked;

    QString userApplications() const { return home.path(QStringLiteral("Applications")); }

    // The receipt file is what makes the bundle a store application for the scan; without it, and
    // without a feed address, a bundle is inspected but has no source to check. An empty folder
    // stands for the system's Applications folder.
    QString addStoreApp(const QString& name, const QString& identifier, const QString& version = QStringLiteral("1.0"),
                        const QString& folder = {})
    {
        const QString bundle = home.addApplication(
            {.name = name, .bundleIdentifier = identifier, .shortVersion = version, .parentFolder = folder});
        home.addFile(bundle + QStringLiteral("/Contents/_MASReceipt/receipt"), QByteArray("receipt"));
        return bundle;
    }

    // The identifier is lower-cased but the feed address keeps the name as given: "Viewer" becomes
    // com.example.viewer with a feed at Viewer.xml.
    QString addFeedApp(const QString& name, const QString& version = QStringLiteral("1.0"),
                       const QString& build = QStringLiteral("100"))
    {
        return home.addApplication({.name = name,
                                    .bundleIdentifier = QStringLiteral("com.example.") + name.toLower(),
                                    .shortVersion = version,
                                    .version = build,
                                    .extraInfo = {{QStringLiteral("SUFeedURL"), appcastAddressOf(name).toString()}}});
    }

    // Returns a new service each time, so a test may change one before scanning without touching
    // the next. The services share the two fakes, and lastOpenedDate holds a pointer to this
    // fixture, which therefore has to outlive them.
    InstalledAppUpdateScanService service()
    {
        InstalledAppUpdateScanService made;
        made.inventoryService = InstalledApplicationInventoryService::make(
            {home.applicationsPath(), userApplications()}, home.libraryPath(), RelatedDataScope::bundleOnly);
        made.appStoreMetadataService = store;
        made.vivuvarMetadataService = feeds;
        made.operatingSystemVersion = QStringLiteral("15.1.0");
        made.now = [] { return fixedNow; };
        // Records the path and answers with a date one day before the fixed moment, so that tests
        // can check both which applications were asked about and that the date reaches the
        // candidate.
        made.lastOpenedDate = [this](const QString& bundlePath) {
            lastOpenedAsked.append(bundlePath);
            return std::optional<QDateTime>(fixedNow.addDays(-1));
        };
        return made;
    }

    // Without a list the reports are dropped. The empty stop token can never request a stop, so
    // these scans run to their end.
    InstalledAppUpdateScanResult scan(QList<InstalledAppUpdateScanProgress>* reports = nullptr)
    {
        return service().scan(
            [reports](const InstalledAppUpdateScanProgress& progress) {
                if (reports)
                    reports->append(progress);
            },
            {});
    }
};

QStringList candidateNames(const QList<InstalledAppUpdateCandidate>& candidates)
{
    QStringList names;
    for (const InstalledAppUpdateCandidate& candidate : candidates)
        names.append(candidate.application.displayName);
    return names;
}

// False covers both a scan that succeeds and one that ends in another updater error. An exception
// of any other type is not caught here and fails the test itself.
bool failsWithMetadataUnavailable(ScanFixture& fixture)
{
    try {
        fixture.scan();
    } catch (const InstalledAppUpdaterError& error) {
        return error.errorCase() == InstalledAppUpdaterError::Case::metadataUnavailable;
    }
    return false;
}

// Pieces are compared as numbers, so "1.10" is above "1.9", and missing ones count as zero, so
// "2.0.0" equals "2". Empty pieces and outer whitespace do not count. Mixed pieces compare by
// their runs of digits: in "3.1b2" against "3.1b10" it is 2 against 10, hence -1.
TEST(InstalledAppUpdateScan, ComparesVersionsPieceByPiece)
{
    const struct {
        const char* first;
        const char* second;
        // The result for first against second: 1 when first is newer, 0 when they are equal, -1
        // when it is older.
        int expected;
    } cases[] = {
        {"1.0.0.1", "1", 1},
        {"1.2a", "1.2", 1},
        {"99999999999999999999", "100000000000000000000", -1}, // no 64-bit value: digit runs
        {"", "0", 0},
        {"1.10", "1.9", 1},
        {"2.0", "2", 0},
        {"2.0.0", "2", 0},
        {"01", "1", 0},
        {"3.1b2", "3.1b10", -1},
        {"1..2", "1.2", 0},
        {" 1.2\n", "1.2", 0},
        {"+1", "1", -1}, // a sign takes the piece out of the integers
        {"9223372036854775807", "9223372036854775808", -1},
        {"15.1.0", "99.0", -1},
    };
    for (const auto& c : cases) {
        const QString first = QString::fromUtf8(c.first);
        const QString second = QString::fromUtf8(c.second);
        EXPECT_EQ(InstalledAppUpdateScanService::compareVersions(first, second), c.expected)
            << c.first << " vs " << c.second;
        // Swapping the two has to flip the sign, or else picking the highest item would depend on
        // the order in which items are compared.
        EXPECT_EQ(InstalledAppUpdateScanService::compareVersions(second, first), -c.expected)
            << c.second << " vs " << c.first;
    }
}

TEST(InstalledAppUpdateScan, CountsSourcesPerApplicationAndReportsEachAsItFinishes)
{
    ScanFixture fixture;
    fixture.addStoreApp(QStringLiteral("App 10"), QStringLiteral("com.example.ten"));
    fixture.addStoreApp(QStringLiteral("app 2"), QStringLiteral("com.example.two"));
    // Installed at 3.0 while the store offers 2.9, so it counts as a checked source but must not
    // become a candidate.
    fixture.addStoreApp(QStringLiteral("Stale"), QStringLiteral("com.example.stale"), QStringLiteral("3.0"));
    fixture.addFeedApp(QStringLiteral("Banana"));
    fixture.addFeedApp(QStringLiteral("Cherry"));
    fixture.home.addApplication({.name = QStringLiteral("Plain"), .bundleIdentifier = QStringLiteral("com.plain")});

    AppStoreUpdateMetadata ten;
    ten.bundleIdentifier = QStringLiteral("com.example.ten");
    ten.version = QStringLiteral("1.1");
    // The blank space around the text is there to be trimmed; the candidate below carries just
    // "Faster."
    ten.releaseNotes = QStringLiteral("\n  Faster.  \n");
    ten.downloadSize = 300;
    ten.trackViewURL = QUrl(QStringLiteral("https://apps.example.com/ten"));
    // Ten addresses go in, more than a candidate keeps; the check below expects the first six in
    // their order.
    for (int index = 0; index < 10; ++index)
        ten.screenshotURLs.append(QUrl(QStringLiteral("https://apps.example.com/shot%1.png").arg(index)));
    fixture.store->table->insert(ten.bundleIdentifier, ten);
    fixture.store->offer(QStringLiteral("com.example.two"), QStringLiteral("2"));
    fixture.store->offer(QStringLiteral("com.example.stale"), QStringLiteral("2.9"));
    VivuvarUpdateMetadata banana = feedItem(QStringLiteral("1.5"), QStringLiteral("150"));
    banana.releaseNotes = QStringLiteral(" Notes ");
    banana.downloadSize = 42;
    fixture.feeds->feeds.insert(appcastAddressOf(QStringLiteral("Banana")), {banana});
    // The same version as the installed one, and no build to tell them apart: checked, yet no
    // update.
    fixture.feeds->feeds.insert(appcastAddressOf(QStringLiteral("Cherry")), {feedItem(QStringLiteral("1.0"))});

    QList<InstalledAppUpdateScanProgress> reports;
    const InstalledAppUpdateScanResult result = fixture.scan(&reports);

    // Five of the six applications have a source. The three store applications share one lookup
    // and finish together, so the count jumps from 0 to 3, and then each of the two feeds adds
    // one. The total stays the same throughout.
    EXPECT_EQ(reports, (QList<InstalledAppUpdateScanProgress>{{0, 5}, {3, 5}, {4, 5}, {5, 5}}));
    // The plain application is inspected as well, though it adds nothing to the checked sources.
    EXPECT_EQ(result.inspectedApplicationCount, 6);
    EXPECT_EQ(result.checkedSourceCount, 5);
    EXPECT_EQ(result.failedSourceCount, 0);
    EXPECT_EQ(result.checkedAt, fixedNow);
    // Names are ordered without regard to case and with their numbers read as numbers, so "app 2"
    // stands before "App 10". This has to be an ASSERT, since the candidates at 1 and 2 are read
    // below.
    ASSERT_EQ(candidateNames(result.candidates),
              (QStringList{QStringLiteral("app 2"), QStringLiteral("App 10"), QStringLiteral("Banana")}));
    EXPECT_EQ(fixture.store->asked.size(), 1) << "one lookup for every App Store application";

    // Index 1 is "App 10", the one entry inserted with all its fields filled in; "app 2" was
    // offered with a version only.
    const InstalledAppUpdateCandidate& store = result.candidates[1];
    EXPECT_EQ(store.source, InstalledAppUpdateSource::appStore);
    EXPECT_EQ(store.availableVersion, QStringLiteral("1.1"));
    // The store gives no build, and the candidate shows that as absent, not as empty text.
    EXPECT_EQ(store.availableBuildVersion, std::nullopt);
    EXPECT_EQ(store.releaseNotes, QStringLiteral("Faster."));
    EXPECT_EQ(store.downloadSize, 300);
    EXPECT_EQ(store.detailURL, ten.trackViewURL);
    EXPECT_EQ(store.screenshotURLs, ten.screenshotURLs.mid(0, 6));
    EXPECT_EQ(store.lastOpenedDate, fixedNow.addDays(-1));

    const InstalledAppUpdateCandidate& feed = result.candidates[2];
    EXPECT_EQ(feed.source, InstalledAppUpdateSource::vivuvar);
    EXPECT_EQ(feed.availableVersion, QStringLiteral("1.5"));
    EXPECT_EQ(feed.availableBuildVersion, QStringLiteral("150"));
    EXPECT_EQ(feed.releaseNotes, QStringLiteral("Notes"));
    EXPECT_EQ(feed.downloadSize, 42);
    EXPECT_EQ(feed.detailURL, std::nullopt);
    EXPECT_TRUE(feed.screenshotURLs.isEmpty());
    // Of the five sources checked, the stale store application and Cherry yield no candidate, so
    // their dates are never asked for.
    EXPECT_EQ(fixture.lastOpenedAsked.size(), 3) << "dates are read for candidates only";
}

TEST(InstalledAppUpdateScan, AFailedLookupCountsEveryStoreAppAsFailedWhileTheFeedsGoOn)
{
    ScanFixture fixture;
    fixture.addStoreApp(QStringLiteral("Notes"), QStringLiteral("com.example.notes"));
    fixture.addStoreApp(QStringLiteral("Pages"), QStringLiteral("com.example.pages"));
    fixture.addFeedApp(QStringLiteral("Viewer"));
    // One lookup serves both store applications, so its failure counts twice: 2 of the 3 sources
    // fail. The scan still returns normally because the feed answers.
    fixture.store->table.reset();
    fixture.feeds->feeds.insert(appcastAddressOf(QStringLiteral("Viewer")), {feedItem(QStringLiteral("2.0"))});

    const InstalledAppUpdateScanResult result = fixture.scan();

    EXPECT_EQ(candidateNames(result.candidates), QStringList{QStringLiteral("Viewer")});
    EXPECT_EQ(result.checkedSourceCount, 3);
    EXPECT_EQ(result.failedSourceCount, 2);
    EXPECT_EQ(result.unreadableSourceCount, 0) << "the store was not reached";
}

// A feed that answers with what is no feed was reached: it is counted apart from those that
// were not.
TEST(InstalledAppUpdateScan, AFeedThatAnswersWithWhatCannotBeReadCountsAsUnreadable)
{
    ScanFixture fixture;
    fixture.addFeedApp(QStringLiteral("Viewer"));
    fixture.addFeedApp(QStringLiteral("Reader"));
    // Only Viewer gets an answer. Reader is missing from the table, so its read throws
    // invalidVivuvarFeed, which raises both the failed and the unreadable count. The store's
    // network error in the test above raises the failed count alone.
    fixture.feeds->feeds.insert(appcastAddressOf(QStringLiteral("Viewer")), {feedItem(QStringLiteral("2.0"))});

    const InstalledAppUpdateScanResult result = fixture.scan();

    EXPECT_EQ(result.checkedSourceCount, 2);
    EXPECT_EQ(result.failedSourceCount, 1);
    EXPECT_EQ(result.unreadableSourceCount, 1);
}

// Three scans over one growing fixture: first no source at all, then three sources that all fail,
// then one of the three answering. Only the second may throw, since having nothing to check is not
// the same as reaching nothing.
TEST(InstalledAppUpdateScan, WithoutSourcesItReportsOnceAndFindsNothingWhileEveryFailedSourceThrows)
{
    ScanFixture fixture;
    fixture.home.addApplication({.name = QStringLiteral("Plain"), .bundleIdentifier = QStringLiteral("com.plain")});
    QList<InstalledAppUpdateScanProgress> reports;
    const InstalledAppUpdateScanResult empty = fixture.scan(&reports);
    // A single report with a total of zero still goes out, so a listener hears from a scan that
    // has nothing to check.
    EXPECT_EQ(reports, (QList<InstalledAppUpdateScanProgress>{{0, 0}}));
    EXPECT_TRUE(empty.candidates.isEmpty());
    EXPECT_EQ(empty.inspectedApplicationCount, 1);
    EXPECT_EQ(empty.checkedSourceCount, 0);
    EXPECT_EQ(empty.failedSourceCount, 0);
    // With no store application there is nothing to look up, so the store is not contacted with an
    // empty list.
    EXPECT_TRUE(fixture.store->asked.isEmpty());

    fixture.addStoreApp(QStringLiteral("Notes"), QStringLiteral("com.example.notes"));
    fixture.addFeedApp(QStringLiteral("Viewer"));
    fixture.addFeedApp(QStringLiteral("Reader"));
    // Neither feed has an entry either, so the store's failure and the two feeds leave no source
    // that answered.
    fixture.store->table.reset();
    EXPECT_TRUE(failsWithMetadataUnavailable(fixture));
    // Both feeds were read although the store failed, so the scan tries all its sources before it
    // gives up. The first scan had no feeds and adds nothing to this count.
    EXPECT_EQ(fixture.feeds->reads(), 2);

    // One source that answers, even with nothing newer, is enough.
    fixture.feeds->feeds.insert(appcastAddressOf(QStringLiteral("Reader")), {feedItem(QStringLiteral("1.0"))});
    // Reader answers with the version that is installed, 1.0. That gives no candidate but keeps
    // the scan from throwing; Notes and Viewer make up the two failures.
    const InstalledAppUpdateScanResult partly = fixture.scan();
    EXPECT_TRUE(partly.candidates.isEmpty());
    EXPECT_EQ(partly.checkedSourceCount, 3);
    EXPECT_EQ(partly.failedSourceCount, 2);
}

TEST(InstalledAppUpdateScan, AnUnreadableApplicationsFolderFailsTheScanBeforeAnyReport)
{
    ScanFixture fixture;
    fixture.addFeedApp(QStringLiteral("Viewer"));
    InstalledAppUpdateScanService service = fixture.service();
    // Replaces the folder listing of this one service by a permission error, with no need to
    // change permissions on the disk.
    service.inventoryService.listFolder = [](const QString&, QList<FolderChild>*) { return EACCES; };
    QList<InstalledAppUpdateScanProgress> reports;
    EXPECT_ANY_THROW(service.scan([&](const auto& progress) { reports.append(progress); }, {}));
    // The total of sources is known only after the applications are listed, so not even an opening
    // report with zero checked may appear.
    EXPECT_TRUE(reports.isEmpty());
}

// Each row installs one application and passes its feed through a full scan. Where both sides have
// a build the builds decide: 120 is newer than 119 though both versions read 1.0, and two items
// with build 200 are equal though one is called "2.0 final". An item that needs system 99.0 is
// skipped on 15.1.0, which leaves 1.5.
TEST(InstalledAppUpdateScan, TheBestFeedItemIsTheHighestNewerOneThisSystemAllows)
{
    const struct {
        const char* name;
        const char* installedVersion;
        const char* installedBuild;
        QList<VivuvarUpdateMetadata> items;
        // No value means that no candidate is expected. An item without a build leaves the part
        // after the slash empty, as in "1.5/".
        std::optional<QString> offered; // the offered item's version and build, "version/build"
    } cases[] = {
        {"too new a system is passed over",
         "1.0",
         "100",
         {feedItem(QStringLiteral("2.0"), std::nullopt, QStringLiteral("99.0")), feedItem(QStringLiteral("1.5"))},
         QStringLiteral("1.5/")},
        {"a higher build is newer under the same version",
         "1.0",
         "119",
         {feedItem(QStringLiteral("1.0"), QStringLiteral("120"))},
         QStringLiteral("1.0/120")},
        {"without an installed build the versions decide",
         "1.0",
         "",
         {feedItem(QStringLiteral("1.0"), QStringLiteral("120"))},
         std::nullopt},
        {"of equal items the first in the feed",
         "1.0",
         "100",
         {feedItem(QStringLiteral("2.0"), QStringLiteral("200")),
          feedItem(QStringLiteral("2.0 final"), QStringLiteral("200")),
          feedItem(QStringLiteral("1.5"), QStringLiteral("150"))},
         QStringLiteral("2.0/200")},
        {"the highest wherever it stands",
         "1.0",
         "100",
         {feedItem(QStringLiteral("1.5"), QStringLiteral("150")),
          feedItem(QStringLiteral("3.0"), QStringLiteral("300")),
          feedItem(QStringLiteral("2.0"), QStringLiteral("200"))},
         QStringLiteral("3.0/300")},
        {"an empty installed version never has an update",
         "",
         "100",
         {feedItem(QStringLiteral("2.0"), QStringLiteral("200"))},
         std::nullopt},
    };
    for (const auto& c : cases) {
        // A new fixture for each row, as every row installs the same application with another
        // version and feed.
        ScanFixture fixture;
        fixture.addFeedApp(QStringLiteral("Viewer"), QString::fromUtf8(c.installedVersion),
                           QString::fromUtf8(c.installedBuild));
        fixture.feeds->feeds.insert(appcastAddressOf(QStringLiteral("Viewer")), c.items);

        const InstalledAppUpdateScanResult result = fixture.scan();

        // A feed whose items are all too old or not allowed here has still answered, so it never
        // counts as failed.
        EXPECT_EQ(result.failedSourceCount, 0) << c.name;
        if (!c.offered) {
            EXPECT_TRUE(result.candidates.isEmpty()) << c.name;
            continue;
        }
        // Guards first() below, which needs a list that is not empty. A failed ASSERT leaves the
        // whole test, so the rows after it do not run.
        ASSERT_EQ(result.candidates.size(), 1) << c.name;
        const InstalledAppUpdateCandidate& candidate = result.candidates.first();
        EXPECT_EQ(candidate.availableVersion + u'/' + candidate.availableBuildVersion.value_or(QString()), *c.offered)
            << c.name;
    }
}

TEST(InstalledAppUpdateScan, StoreVersionsMustBeNewerAndAllowedHere)
{
    ScanFixture fixture;
    fixture.addStoreApp(QStringLiteral("Newer"), QStringLiteral("com.example.newer"));
    fixture.addStoreApp(QStringLiteral("Later System"), QStringLiteral("com.example.later"));
    // The empty version overrides the helper's default of 1.0. With no installed version there is
    // nothing to be newer than, so 2.0 is not offered.
    fixture.addStoreApp(QStringLiteral("Unversioned"), QStringLiteral("com.example.unversioned"), QString());
    fixture.addStoreApp(QStringLiteral("Unknown"), QStringLiteral("com.example.unknown"));
    // Just one more piece than the installed 1.0: the fourth comparison, 1 against a missing
    // piece, makes it newer.
    fixture.store->offer(QStringLiteral("com.example.newer"), QStringLiteral("1.0.1"));
    fixture.store->offer(QStringLiteral("com.example.later"), QStringLiteral("2.0"));
    (*fixture.store->table)[QStringLiteral("com.example.later")].minimumSystemVersion = QStringLiteral("15.2");
    fixture.store->offer(QStringLiteral("com.example.unversioned"), QStringLiteral("2.0"));
    // Differs from the installed identifier in case only, and must not match it: the application
    // counts as unknown to the store.
    fixture.store->offer(QStringLiteral("COM.EXAMPLE.UNKNOWN"), QStringLiteral("2.0"));

    InstalledAppUpdateScanResult result = fixture.scan();
    EXPECT_EQ(candidateNames(result.candidates), QStringList{QStringLiteral("Newer")});
    EXPECT_EQ(result.failedSourceCount, 0) << "an application the store does not know is no failure";

    // Without a system version no minimum rules a version out.
    InstalledAppUpdateScanService unknownSystem = fixture.service();
    // The minimum of 15.2 held back "Later System" on 15.1.0; with the system version empty it is
    // let through. The unversioned and the unknown application stay out, as the system was not
    // what excluded them.
    unknownSystem.operatingSystemVersion.clear();
    result = unknownSystem.scan({});
    EXPECT_EQ(candidateNames(result.candidates),
              (QStringList{QStringLiteral("Later System"), QStringLiteral("Newer")}));
}

// Lookups go by identifier but candidates go by bundle: two copies of one application share a
// request and each still gets its own entry.
TEST(InstalledAppUpdateScan, OneStoreAppInBothFoldersIsTwoCandidatesAskedForOnce)
{
    ScanFixture fixture;
    const QString system = fixture.addStoreApp(QStringLiteral("Notes"), QStringLiteral("com.example.notes"));
    const QString user = fixture.addStoreApp(QStringLiteral("Notes"), QStringLiteral("com.example.notes"),
                                             QStringLiteral("1.0"), fixture.userApplications());
    QList<QUrl> requests;
    InstalledAppUpdateScanService service = fixture.service();
    // Takes the place of the fixture's fake store with the real service over a loader that records
    // each address and answers in the store's JSON form.
    service.appStoreMetadataService = std::make_shared<URLSessionAppStoreUpdateMetadataService>(
        QStringLiteral("us"), QStringLiteral("us"), [&requests](const QUrl& url, std::stop_token) {
            requests.append(url);
            // A single result comes back for the two bundles; the scan has to apply it to both.
            const QJsonObject result{{QStringLiteral("bundleId"), QStringLiteral("com.example.notes")},
                                     {QStringLiteral("version"), QStringLiteral("2.0")}};
            return QJsonDocument(
                       QJsonObject{{QStringLiteral("resultCount"), 1}, {QStringLiteral("results"), QJsonArray{result}}})
                .toJson();
        });

    const InstalledAppUpdateScanResult result = service.scan({});

    // ASSERT, since first() below needs a request to read.
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(QUrlQuery(requests.first()).queryItemValue(QStringLiteral("bundleId"), QUrl::FullyDecoded),
              QStringLiteral("com.example.notes"));
    ASSERT_EQ(result.candidates.size(), 2);
    // A candidate's id is its bundle path, which is what tells the two copies apart. They are
    // compared as sets because both have the same name, which says nothing about their order.
    EXPECT_EQ((QSet<QString>{result.candidates[0].id(), result.candidates[1].id()}), (QSet<QString>{system, user}));
    // Sources are counted per application and not per request, so one request makes two.
    EXPECT_EQ(result.checkedSourceCount, 2);
}

// Goes through the check built from roots and loaders instead of a service put together by the
// fixture. An empty list would mean that nothing is newer, so a failed scan has to give no value
// instead.
TEST(InstalledAppUpdateScan, TheCheckNamesTheCandidatesOrNothingWhenTheScanFails)
{
    ScanFixture fixture;
    fixture.addFeedApp(QStringLiteral("Viewer"));
    InstalledAppUpdateSources sources;
    sources.applicationRoots = {fixture.home.applicationsPath()};
    sources.libraryRoot = fixture.home.libraryPath();
    // Records a test failure instead of throwing, because an exception could be taken for a source
    // that failed and go unnoticed.
    sources.appStoreLoader = [](const QUrl& url, std::stop_token) -> QByteArray {
        ADD_FAILURE() << "no App Store application, yet the store was asked: " << url.toString().toStdString();
        return {};
    };
    // Captured by reference, so clearing it later takes the feed down for the same sources object.
    bool feedUp = true;
    sources.feedLoader = [&feedUp](const QUrl& url, std::stop_token) -> QByteArray {
        if (!feedUp)
            throw UpdateMetadataNetworkError(url, QStringLiteral("offline"));
        // Offers version 2.0 with build 200 against the installed 1.0 with build 100, and names no
        // minimum system, so the system version set below does not hold it back.
        return R"(<rss xmlns:vivuvar="http://www.example.com/xml-namespaces/vivuvar"><channel><item>
                  <enclosure url="https://feeds.example.com/v.zip" vivuvar:shortVersionString="2.0" vivuvar:version="200"/>
                  </item></channel></rss>)";
    };
    InstalledAppUpdateCheckSettings settings;
    settings.operatingSystemVersion = QStringLiteral("15.0.0");

    EXPECT_EQ(checkInstalledAppUpdates(sources, settings, {}), QStringList{QStringLiteral("Viewer")});
    feedUp = false;
    // The one feed is the only source, so with it offline every source has failed and the scan
    // throws; the check turns that into no value.
    EXPECT_EQ(installedAppUpdateCheck(sources)(settings, {}), std::nullopt);
}

} // namespace
} // namespace corvane
