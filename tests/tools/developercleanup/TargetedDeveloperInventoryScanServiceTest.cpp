/*
 * Scans a made-up home for cleanable places and checks the events, findings and inventory records
 * that come out. A service first plans its work units from the catalogue rows of its scope, then
 * walks them one area at a time, sending progress and adding what it counts to findings and, if it
 * has a store, to a session. The fixture's scripted reader passes real listings through unless a
 * test replaces one, and its hook runs just before a folder is listed, so tests can cancel, pause
 * or delete at a known point. Time comes from a manual clock.
 */
#include "tools/developercleanup/TargetedDeveloperInventoryScanService.h"

#include "DeveloperScanFixtures.h"
#include "platform/concurrency/ManualClock.h"
#include "storage/LiveFileInventoryStore.h"
#include "support/HomeFixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <sys/mount.h>

namespace corvane {
namespace {

using TargetedService = TargetedDeveloperInventoryScanService;
using Scope = TargetedService::Scope;
using test::readAll;

class TargetedDeveloperScanTest : public testing::Test {
protected:
    // Each call builds a new service around the same reader and clock, so a hook or listing set on
    // the reader applies to it too. The service keeps a pointer to the clock and must not outlive
    // the fixture. A null inventory means a scan without records.
    std::unique_ptr<TargetedService> service(Scope scope, std::shared_ptr<FileInventoryStore> inventory)
    {
        return std::make_unique<TargetedService>(test::scanRoot(home.homePath(), QStringLiteral("Home")),
                                                 std::move(inventory), reader, scope,
                                                 TargetedService::Environment{&clock});
    }

    QString addAged(const QString& relative, int days)
    {
        const QString path = home.addFile(relative, QByteArray("data"));
        // The age counts back from the manual clock, which is the clock the service compares
        // against, and not from the time of the call.
        home.setModificationTime(relative, clock.now().addDays(-days));
        return path;
    }

    QStringList unitPaths(const QString& rootPath, Scope scope)
    {
        QStringList paths;
        for (const auto& unit : service(scope, nullptr)->workUnits(rootPath))
            paths.append(unit.path.mid(QDir(home.homePath()).canonicalPath().size() + 1));
        return paths;
    }

    InventoryScanSession onlySession()
    {
        const auto sessions = store->sessions();
        EXPECT_EQ(sessions.size(), 1);
        // With no session, value(0) gives a default one, so the test reports a failure and does
        // not crash.
        return sessions.value(0);
    }

    test::HomeFixture home;
    // Starts at the present so that newly written files look new, and then stands still until a
    // test advances it.
    ManualClock clock{QDateTime::currentDateTimeUtc()};
    std::shared_ptr<test::ScriptedDirectoryReader> reader = std::make_shared<test::ScriptedDirectoryReader>();
    std::shared_ptr<LiveFileInventoryStore> store = LiveFileInventoryStore::openIsolated();
};

TEST_F(TargetedDeveloperScanTest, ScopesTakeTheirRowsOfTheCatalogue)
{
    // These totals pin the catalogue: a row added, removed or moved to another scope changes them
    // and has to be reflected here.
    EXPECT_EQ(TargetedService::rows(Scope::allCleanup).size(), 58);
    EXPECT_EQ(TargetedService::rows(Scope::developerCleanup).size(), 32);
    EXPECT_EQ(TargetedService::rows(Scope::alongsideSystemJunk).size(), 35);

    for (const char* place : {"Library/Logs", ".Trash", "Library/Application Support/MobileSync/Backup",
                              "Library/Caches/com.apple.helpd", ".m2/repository"})
        home.addDirectory(QString::fromUtf8(place));
    // Logs and the Trash exist too but are left out of this scope, and so is the Maven repository,
    // which turns up only in the developer scope below.
    EXPECT_EQ(unitPaths(home.homePath(), Scope::alongsideSystemJunk),
              (QStringList{QStringLiteral("Library/Application Support/MobileSync/Backup"),
                           QStringLiteral("Library/Caches/com.apple.helpd")}));
    EXPECT_EQ(unitPaths(home.homePath(), Scope::developerCleanup), QStringList{QStringLiteral(".m2/repository")});
}

// The .npm folder is a link, so the cache behind it yields no unit, although the path exists. The
// plain file at .cache/yarn does yield one, because a place need not be a folder.
TEST_F(TargetedDeveloperScanTest, PlacesReachedThroughALinkAreLeftOutButALinkedHomeIsNot)
{
    const QString elsewhere = home.addDirectory(home.rootPath() + QStringLiteral("/elsewhere/_cacache"));
    home.addDirectory(QStringLiteral(".cache"));
    home.addSymlink(QStringLiteral(".npm"), home.rootPath() + QStringLiteral("/elsewhere"));
    home.addFile(QStringLiteral(".cache/yarn"), QByteArray("a file, not a folder"));
    home.addDirectory(QStringLiteral(".gradle/caches"));
    EXPECT_EQ(unitPaths(home.homePath(), Scope::developerCleanup),
              (QStringList{QStringLiteral(".cache/yarn"), QStringLiteral(".gradle/caches")}));

    // HOME under a linked folder.
    const QString linkedUsers =
        home.addSymlink(home.rootPath() + QStringLiteral("/LinkedUsers"), home.rootPath() + QStringLiteral("/Users"));
    EXPECT_EQ(unitPaths(linkedUsers + QStringLiteral("/tester"), Scope::developerCleanup),
              (QStringList{QStringLiteral(".cache/yarn"), QStringLiteral(".gradle/caches")}));
    (void)elsewhere;
}

// Four areas hold two files each and are walked in the order derived data, Xcode cache, npm,
// cargo. The fraction moves by whole areas, while the item count also appears inside an area.
TEST_F(TargetedDeveloperScanTest, ProgressCountsAreasAndTheFilesOfTheAreaInWalk)
{
    for (const char* place : {"Library/Developer/Xcode/DerivedData/App-abcdefghijklmnop",
                              "Library/Caches/com.apple.dt.Xcode", ".npm/_cacache", ".cargo/registry/cache"}) {
        home.addFile(QString::fromUtf8(place) + QStringLiteral("/one"), QByteArray("1"));
        home.addFile(QString::fromUtf8(place) + QStringLiteral("/two"), QByteArray("2"));
    }
    // The clock moves nowhere else, so the npm walk is the one during which time passes, and it is
    // the one whose running item count is looked for below.
    reader->beforeListing = [&](const QByteArray& path) {
        if (path.endsWith("/.npm/_cacache"))
            clock.advance(std::chrono::seconds(1));
    };
    const QList<ScanEvent> events = readAll(service(Scope::developerCleanup, nullptr)->scan());
    ASSERT_EQ(events.last().current(), ScanEvent::Case::completed);
    // Three findings from four areas, since npm and cargo are added up in one.
    EXPECT_EQ(events.last().completedResult()->findings.size(), 3); // derived data, Xcode caches, packages
    // The checks sit inside conditions and would pass silently if the message never came, so the
    // flags make sure that each was seen.
    bool sawInWalk = false;
    bool sawEnd = false;
    for (const ScanProgress& progress : test::progressOf(events)) {
        if (progress.currentCategory == QStringLiteral("Checking npm Download Cache · 1 item")) {
            // Two of four areas are done when npm is walked; its own files do not move the
            // fraction.
            EXPECT_EQ(progress.fraction, 0.5);
            sawInWalk = true;
        }
        if (progress.currentCategory == QStringLiteral("3 of 4 cleanup areas complete")) {
            EXPECT_EQ(progress.fraction, 0.75);
            // Three finished areas of two files each.
            EXPECT_EQ(progress.scannedItemCount, 6);
            sawEnd = true;
        }
    }
    EXPECT_TRUE(sawInWalk);
    EXPECT_TRUE(sawEnd);
    EXPECT_EQ(test::progressOf(events).first().currentCategory,
              QStringLiteral("Checking Xcode Derived Data · area 1 of 4"));
}

// One file shows how a record is filled in, 650 files show the batching, and a store that refuses
// them shows how the scan ends when records cannot be saved.
TEST_F(TargetedDeveloperScanTest, CountedFilesAreRecordedInBatches)
{
    home.addFile(QStringLiteral(".cargo/registry/cache/crate.crate"), QByteArray(5000, 'c'));
    const QList<ScanEvent> events = readAll(service(Scope::developerCleanup, store)->scan());
    ASSERT_EQ(events.last().current(), ScanEvent::Case::completed);
    const InventoryScanSession session = onlySession();
    EXPECT_EQ(session.status, InventoryScanStatus::completed);
    const auto records = store->records(session.id);
    ASSERT_EQ(records.size(), 1);
    const FileInventoryRecord& record = records.at(0);
    EXPECT_EQ(record.relativePath, QStringLiteral(".cargo/registry/cache/crate.crate"));
    EXPECT_EQ(record.category, QStringLiteral("Package Managers"));
    EXPECT_EQ(record.cleanupRisk, QStringLiteral("low"));
    EXPECT_EQ(record.recoverability, QStringLiteral("planned"));
    EXPECT_EQ(record.cleanupConfidence, 1.0);
    EXPECT_EQ(record.cleanupRuleIdentifier, QStringLiteral("developer.package.download-cache.v1"));
    // Optional values stay empty where nothing is known, and are not filled with a placeholder
    // text.
    EXPECT_EQ(record.ownerBundleIdentifier, std::nullopt);
    EXPECT_EQ(record.cloudState, QStringLiteral("local"));
    EXPECT_EQ(record.contentType, std::nullopt);
    EXPECT_EQ(record.lastAccessDate, std::nullopt);
    EXPECT_EQ(record.logicalSize, 5000);

    for (int index = 0; index < 649; ++index)
        home.addFile(QStringLiteral(".cargo/registry/cache/f%1").arg(index), QByteArray("x"));
    auto flaky = std::make_shared<test::FlakyInventoryStore>();
    readAll(service(Scope::developerCleanup, flaky)->scan());
    // The crate from above is still there, so 1 + 649 files make 650 records: two full batches of
    // 300 and a last one of 50, which has to be sent when the walk ends.
    EXPECT_EQ(flaky->appendedBatchSizes, (QList<qsizetype>{300, 300, 50}));

    flaky->failsAppend = true;
    const QList<ScanEvent> failing = readAll(service(Scope::developerCleanup, flaky)->scan());
    // Losing records does not fail the scan. It ends as limited and names the loss, so the user
    // still gets the findings.
    ASSERT_EQ(failing.last().current(), ScanEvent::Case::completedLimited);
    EXPECT_EQ(failing.last().limitedResult()->inaccessibleLocations,
              QStringList{QStringLiteral("The cleanup inventory could not be fully saved")});
    // The same store already closed the earlier session, so the value limited shows that the
    // failing run closed its own as well.
    EXPECT_EQ(flaky->completedStatus, InventoryScanStatus::limited);
}

// One scan over several awkward inputs: files on either side of the age limit, one file under two
// names, a symbolic link, a listing that contains the dot entries, and a folder that disappears
// after planning.
TEST_F(TargetedDeveloperScanTest, AgesLinksVanishedFoldersAndReaderDots)
{
    // Only the file aged 31 days is counted, so the limit for simulator data lies between these
    // two ages.
    addAged(QStringLiteral("Library/Developer/CoreSimulator/Devices/D/young"), 29);
    addAged(QStringLiteral("Library/Developer/CoreSimulator/Devices/D/old"), 31);
    const QString brew = home.addFile(QStringLiteral("Library/Caches/Homebrew/bottle.tar.gz"), QByteArray("b"));
    home.addHardLink(QStringLiteral(".cache/yarn/bottle-link"), brew);
    home.addSymlink(QStringLiteral(".cache/yarn/link"), brew);
    const QString xcodeCache = home.addFile(QStringLiteral("Library/Caches/com.apple.dt.Xcode/x"), QByteArray("x"));
    const QByteArray devices =
        QFile::encodeName(home.path(QStringLiteral("Library/Developer/CoreSimulator/Devices/D")));
    // Read from disk after the aged files were written, so the replaced listing still holds them
    // and differs only by the two dot entries. Following those would lead back into the same
    // folder or out of it.
    auto listing = makeStandardDirectoryReader()->entries(devices);
    listing.push_back(test::listedFolder("."));
    listing.push_back(test::listedFolder(".."));
    reader->listings.insert(devices, listing);
    // The Xcode cache goes between the planning and its walk.
    reader->beforeListing = [&](const QByteArray& path) {
        // Derived data is walked first, so its listing is the moment when the Xcode cache is
        // already planned but not yet walked. The second condition removes the folder at the
        // latest just before its own listing; repeating the removal does no harm.
        if (path.endsWith("/DerivedData") || path.endsWith("/Caches/com.apple.dt.Xcode"))
            QDir(QFileInfo(xcodeCache).path()).removeRecursively();
    };
    // Empty, so it adds nothing to the counts, but it has to exist to become an area and trigger
    // the hook.
    home.addDirectory(QStringLiteral("Library/Developer/Xcode/DerivedData"));

    const QList<ScanEvent> events = readAll(service(Scope::developerCleanup, nullptr)->scan());
    ASSERT_EQ(events.last().current(), ScanEvent::Case::completedLimited);
    const auto* limited = events.last().limitedResult();
    // The vanished cache counts as one item that could not be read, which makes the result limited
    // while the other areas still deliver.
    EXPECT_EQ(limited->inaccessibleLocations, QStringList{QStringLiteral("1 cache items could not be inspected")});
    QHash<QString, qint64> counts;
    for (const ScanFinding& finding : limited->result.findings)
        counts.insert(finding.name, finding.itemCount);
    EXPECT_EQ(counts.value(QStringLiteral("Simulator Data")), 1);
    EXPECT_EQ(counts.value(QStringLiteral("Package Download Caches")), 1); // one file, two links
}

// The scan has to leave out whatever the clean would refuse, or it would promise space that is not
// freed. Here the two device lists, a saved document and a protected folder name stay out of both
// findings and records.
TEST_F(TargetedDeveloperScanTest, WhatTheCleanWouldKeepIsNeverOffered)
{
    // The simulator registry and an app's Documents, which the simulator data clean refuses.
    const QString devices = QStringLiteral("Library/Developer/CoreSimulator/Devices/");
    // At 40 days the simulator files are all old enough, so one that is missing from the result
    // was held back by its path and not by its age.
    addAged(devices + QStringLiteral("device_set.plist"), 40);
    addAged(devices + QStringLiteral("ABC/device.plist"), 40);
    addAged(devices + QStringLiteral("ABC/data/Containers/Data/Application/APP/Documents/save.dat"), 40);
    addAged(devices + QStringLiteral("ABC/data/Containers/Data/Application/APP/Library/Caches/img"), 40);
    addAged(devices + QStringLiteral("ABC/data/Library/Logs/sim.log"), 40);
    // A child of a folder place with a protected name, which the folder clean keeps.
    home.addFile(QStringLiteral("Library/Developer/Xcode/DerivedData/Documents/notes"), QByteArray("n"));
    // Written just now and still counted, as the age limit does not apply to derived data.
    home.addFile(QStringLiteral("Library/Developer/Xcode/DerivedData/App-abcdefghijklmnop/Build/a.o"), QByteArray("a"));

    const QList<ScanEvent> events = readAll(service(Scope::developerCleanup, store)->scan());
    ASSERT_EQ(events.last().current(), ScanEvent::Case::completed);
    QHash<QString, qint64> counts;
    for (const ScanFinding& finding : events.last().completedResult()->findings)
        counts.insert(finding.name, finding.itemCount);
    EXPECT_EQ(
        counts,
        (QHash<QString, qint64>{{QStringLiteral("Simulator Data"), 2}, {QStringLiteral("Xcode Derived Data"), 1}}));
    QStringList recorded;
    for (const FileInventoryRecord& record : store->records(onlySession().id))
        recorded.append(record.relativePath);
    // The order of the walk is no promise, so the paths are sorted before they are compared.
    recorded.sort();
    EXPECT_EQ(recorded,
              (QStringList{devices + QStringLiteral("ABC/data/Containers/Data/Application/APP/Library/Caches/img"),
                           devices + QStringLiteral("ABC/data/Library/Logs/sim.log"),
                           QStringLiteral("Library/Developer/Xcode/DerivedData/App-abcdefghijklmnop/Build/a.o")}));
}

// Uses the same rule as the Maven clean: version 1 came from a remote and counts, version 2 names
// none and does not, and a stray file outside a version folder is ignored.
TEST_F(TargetedDeveloperScanTest, MavenCountsOnlyWholeDownloadedVersionFolders)
{
    home.addFile(QStringLiteral(".m2/repository/stray.txt"), QByteArray("s"));
    home.addFile(QStringLiteral(".m2/repository/g/a/1/a-1.jar"), QByteArray("jar"));
    home.addFile(QStringLiteral(".m2/repository/g/a/1/_remote.repositories"), QByteArray("a-1.jar>central=\n"));
    home.addFile(QStringLiteral(".m2/repository/g/a/2/a-2.jar"), QByteArray("jar"));
    home.addFile(QStringLiteral(".m2/repository/g/a/2/_remote.repositories"), QByteArray("a-2.jar>=\n"));
    const QList<ScanEvent> events = readAll(service(Scope::developerCleanup, nullptr)->scan());
    const ScanFinding finding = events.last().completedResult()->findings.value(0);
    // The jar and its _remote.repositories, since the folder would go as a whole.
    EXPECT_EQ(finding.itemCount, 2);
    ASSERT_EQ(finding.breakdowns.size(), 1);
    // The breakdown names the repository as a whole and not the single version folder that was
    // counted.
    EXPECT_EQ(finding.breakdowns.at(0).relativePathPrefix, QStringLiteral(".m2/repository"));
    EXPECT_EQ(finding.breakdowns.at(0).displayName, QStringLiteral("Maven Repository Cache"));
    // Scanned is not the same as offered: all five files were looked at, and two of them are
    // cleanable.
    EXPECT_EQ(test::progressOf(events).last().scannedItemCount, 5);
}

// Checked twice, first with a listing that marks an ordinary folder as a mount point, which needs
// no special rights, and then with a real mount where the system allows one.
TEST_F(TargetedDeveloperScanTest, MountPointsAreNotEntered)
{
    const QString cache = home.addDirectory(QStringLiteral(".npm/_cacache"));
    home.addFile(QStringLiteral(".npm/_cacache/kept"), QByteArray("k"));
    // A listing that marks a folder as a mount point, as a mounted volume shows.
    const QString mounted = home.addFile(QStringLiteral(".npm/_cacache/mounted/inside"), QByteArray("m"));
    // Taken from the real folder after its contents were written, so the mark is the one
    // difference.
    auto listing = makeStandardDirectoryReader()->entries(QFile::encodeName(cache));
    for (auto& entry : listing) {
        if (entry.name == EntryName("mounted"))
            entry.isMountPoint = true;
    }
    reader->listings.insert(QFile::encodeName(cache), listing);
    QList<ScanEvent> events = readAll(service(Scope::developerCleanup, nullptr)->scan());
    // Just the file named kept; the one inside the marked folder is not reached.
    EXPECT_EQ(events.last().completedResult()->findings.value(0).itemCount, 1);
    (void)mounted;

    // A real tmpfs, where this process may mount one.
    reader->listings.clear();
    const QString target = home.addDirectory(QStringLiteral(".npm/_cacache/tmpfs"));
    if (::mount("tmpfs", QFile::encodeName(target).constData(), "tmpfs", 0, "size=1m") != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    home.addFile(QStringLiteral(".npm/_cacache/tmpfs/inside"), QByteArray("t"));
    events = readAll(service(Scope::developerCleanup, nullptr)->scan());
    ::umount(QFile::encodeName(target).constData());
    // The files kept and mounted/inside, without the one on the tmpfs. The volume is unmounted
    // before this check, so a failure leaves nothing mounted.
    EXPECT_EQ(events.last().completedResult()->findings.value(0).itemCount, 2);
}

// A scan without a store is still a complete one and not limited. A missing home is different: it
// gives a single failed event and opens no session.
TEST_F(TargetedDeveloperScanTest, EndingsWithoutAStoreAndWithoutAFolder)
{
    home.addFile(QStringLiteral(".npm/_cacache/x"), QByteArray("x"));
    QList<ScanEvent> events = readAll(service(Scope::developerCleanup, nullptr)->scan());
    EXPECT_EQ(events.last().current(), ScanEvent::Case::completed);

    // Built while the home still exists, so the loss is noticed when the scan starts and not when
    // the service is made.
    auto scanner = service(Scope::developerCleanup, store);
    ASSERT_TRUE(QDir(home.homePath()).removeRecursively());
    events = readAll(scanner->scan());
    ASSERT_EQ(events.size(), 1);
    ASSERT_EQ(events.at(0).current(), ScanEvent::Case::failed);
    EXPECT_EQ(events.at(0).failure()->issue.message(),
              QStringLiteral("The selected folder is not currently available."));
    EXPECT_TRUE(store->sessions().isEmpty());
}

// Inode numbers are unique only within one device, so a record id has to take in both; with the
// inode alone these two files would get the same id.
TEST_F(TargetedDeveloperScanTest, TwoFilesOfOneInodeOnTwoDevicesKeepTwoRecords)
{
    const QString cache = home.addDirectory(QStringLiteral(".npm/_cacache"));
    // The files exist only in this listing and the folder on disk is empty. They share inode 42 on
    // devices 1 and 2.
    reader->listings.insert(QFile::encodeName(cache), {test::listedFile("one", 1, 42), test::listedFile("two", 2, 42)});
    readAll(service(Scope::developerCleanup, store)->scan());
    const auto records = store->records(onlySession().id);
    ASSERT_EQ(records.size(), 2);
    EXPECT_NE(records.at(0).id, records.at(1).id);
}

// Cancelling happens just before the second area is listed, so the first is finished and its
// finding has to survive in the partial result.
TEST_F(TargetedDeveloperScanTest, CancellingKeepsTheFindingsSoFar)
{
    home.addFile(QStringLiteral("Library/Caches/com.apple.dt.Xcode/a"), QByteArray("a"));
    home.addFile(QStringLiteral(".npm/_cacache/b"), QByteArray("b"));
    auto scanner = service(Scope::developerCleanup, store);
    // The hook refers to the scanner variable, which therefore has to outlive the scan.
    reader->beforeListing = [&](const QByteArray& path) {
        if (path.endsWith("/_cacache"))
            scanner->cancel();
    };
    const QList<ScanEvent> events = readAll(scanner->scan());
    ASSERT_EQ(events.last().current(), ScanEvent::Case::cancelled);
    const auto& partial = *events.last().cancelledPartialResult();
    ASSERT_TRUE(partial.has_value());
    EXPECT_EQ(partial->findings.size(), 1);
    // The session is closed as partial and not left open, so its records can be told from those of
    // a full scan.
    EXPECT_EQ(onlySession().status, InventoryScanStatus::partial);
    // No cloud values at all means a local file. For a file that has them, the second value
    // decides between downloaded and cloud.
    EXPECT_EQ(TargetedService::cloudState(std::nullopt), QStringLiteral("local"));
    EXPECT_EQ(TargetedService::cloudState(TargetedService::UbiquityValues{true, true}), QStringLiteral("downloaded"));
    EXPECT_EQ(TargetedService::cloudState(TargetedService::UbiquityValues{true, false}), QStringLiteral("cloud"));
}

// The pause is asked for while the first area is being listed. That area is still finished and
// reported, and the scan then stops before the second.
TEST_F(TargetedDeveloperScanTest, APauseHoldsTheScanBeforeTheNextAreaUntilResumed)
{
    home.addFile(QStringLiteral("Library/Caches/com.apple.dt.Xcode/a"), QByteArray("a"));
    home.addFile(QStringLiteral(".npm/_cacache/b"), QByteArray("b"));
    auto scanner = service(Scope::developerCleanup, nullptr);
    // Atomic because the hook may run on the scan's thread while the test reads the flag.
    std::atomic<bool> listedSecond = false;
    reader->beforeListing = [&](const QByteArray& path) {
        if (path.endsWith("/com.apple.dt.Xcode"))
            scanner->pause();
        if (path.endsWith("/_cacache"))
            listedSecond = true;
    };
    ScanEventStream stream = scanner->scan();
    // Reads only as far as the report that the first area is done; reading on would block, since a
    // paused scan sends no end.
    while (auto event = stream.next()) {
        const ScanProgress* progress = event->progressValue();
        if (progress && progress->currentCategory == QStringLiteral("1 of 2 cleanup areas complete"))
            break;
    }
    EXPECT_TRUE(scanner->isPaused());
    EXPECT_FALSE(listedSecond);
    scanner->resume();
    // The stream continues where the loop stopped, so the rest holds the events after the pause.
    // The final result still covers both areas.
    const QList<ScanEvent> rest = readAll(std::move(stream));
    ASSERT_EQ(rest.last().current(), ScanEvent::Case::completed);
    EXPECT_EQ(rest.last().completedResult()->findings.size(), 2);
    EXPECT_TRUE(listedSecond);
}

} // namespace
} // namespace corvane
