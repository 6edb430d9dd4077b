#include "tools/screenshots/ScreenshotScanService.h"

#include "tools/screenshots/ScreenshotScanFixture.h"
#include "tools/screenshots/ScreenshotSkipReason.h"

#include "support/Gate.h"

#include <QDir>
#include <QFile>

#include <atomic>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {
namespace {

using test::addScreenshotFile;
using test::fixedNow;
using test::listedFile;
using test::plistXml;
using test::ScreenshotScanRecord;
using test::ScreenshotScanTest;
using test::waitUntil;

// Lacks the word "capture", so the fixture's index does not mark it. It has to be recognised by
// its name and folder, which makes it likely rather than confirmed.
const QString likelyName = QStringLiteral("Screenshot 2024-03-05 at 10.15.00.png");

// Keeps the order in which the phases were announced. Progress events also carry a phase, but they
// are not counted here.
QList<ScreenshotScanPhase> phasesOf(const ScreenshotScanRecord& record)
{
    QList<ScreenshotScanPhase> phases;
    for (const auto& phase : record.all<ScreenshotScanEvent::Phase>())
        phases.append(phase.phase);
    return phases;
}

// None of these paths is created, so the answers rest on the text of the path, the home and the
// root.
TEST(ScreenshotSkipReasonTest, NamesBelowTheRootAndTheHomeLibraryAreLeftOut)
{
    const QString home = QStringLiteral("/home/sam");
    struct Case {
        const char* path;
        const char* root;
        std::optional<ScreenshotSkipReason> reason;
    };
    // Whole path components are compared, so LibraryBackup and Builds pass where Library and Build
    // do not. Suffixes match whatever their case, as with .APP and .PhotosLibrary. The home's
    // Library is left out even when the root itself lies inside it, while the other rules look
    // only at names below the root.
    const Case cases[] = {
        {"/home/sam/Library", "/home/sam", ScreenshotSkipReason::insideLibrary},
        {"/home/sam/Library/Shots/a.png", "/home/sam/Library/Shots", ScreenshotSkipReason::insideLibrary},
        {"/home/sam/LibraryBackup/a.png", "/home/sam", std::nullopt},
        {"/home/sam/Desktop/.git/a.png", "/home/sam", ScreenshotSkipReason::hidden},
        {"/home/sam/Pictures/Photos Library.PhotosLibrary/a.png", "/home/sam", ScreenshotSkipReason::photoLibrary},
        {"/home/sam/Desktop/Tool.APP/Contents/a.png", "/home/sam", ScreenshotSkipReason::package},
        {"/home/sam/Desktop/Old.xcarchive/a.png", "/home/sam", ScreenshotSkipReason::package},
        {"/home/sam/Code/DerivedData/a.png", "/home/sam", ScreenshotSkipReason::developerFolder},
        {"/home/sam/Code/Pods/a.png", "/home/sam", ScreenshotSkipReason::developerFolder},
        {"/home/sam/Code/Build", "/home/sam", ScreenshotSkipReason::developerFolder},
        {"/home/sam/Code/node_modules/x/a.png", "/home/sam", ScreenshotSkipReason::developerFolder},
        {"/home/sam/Code/Assets.xcassets/a.png", "/home/sam", ScreenshotSkipReason::assetCatalog},
        {"/home/sam/Code/AppIcon.appiconset/a.png", "/home/sam", ScreenshotSkipReason::assetCatalog},
        {"/home/sam/Code/Builds/a.png", "/home/sam", std::nullopt},
        {"/home/sam/Desktop/Screenshot 2024.png", "/home/sam", std::nullopt},
        // The user chose to look there: names of the root and above it count for nothing.
        {"/build/vendor/Desktop/a.png", "/build/vendor", std::nullopt},
        {"/mnt/.backup/Pictures/a.png", "/mnt/.backup/Pictures", std::nullopt},
        {"/mnt/.backup/Pictures/Build/a.png", "/mnt/.backup/Pictures", ScreenshotSkipReason::developerFolder},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.path);
        EXPECT_EQ(screenshotSkipReason(QString::fromUtf8(example.path), home, QString::fromUtf8(example.root)),
                  example.reason);
    }
}

TEST_F(ScreenshotScanTest, WithTheTurnFreeTheScanStartsAtOnceAndRunsItsPassesInOrder)
{
    const QString found = addScreenshotFile(home, QStringLiteral("Desktop/") + likelyName);
    const ScreenshotScanRecord record = scan({homeRoot()});

    // A default-constructed ending stands for a scan that finished normally. The same comparison
    // opens the checks of later tests.
    ASSERT_EQ(record.ending, ScreenshotScanEnding{});
    ASSERT_FALSE(record.events.isEmpty());
    // With the turn free there is no queued phase ahead of the index pass.
    EXPECT_EQ(record.events.first(),
              (ScreenshotScanEvent{scanID, ScreenshotScanEvent::Phase{ScreenshotScanPhase::spotlight}}));
    EXPECT_EQ(phasesOf(record),
              (QList<ScreenshotScanPhase>{ScreenshotScanPhase::spotlight, ScreenshotScanPhase::quickLocations,
                                          ScreenshotScanPhase::deepScan}));
    // The summary comes last, so a consumer can take it as final for everything sent before it.
    ASSERT_TRUE(record.events.last().as<ScreenshotScanEvent::Completed>());
    for (const ScreenshotScanEvent& event : record.events)
        EXPECT_EQ(event.scanID, scanID);
    EXPECT_EQ(record.itemPaths(), QStringList{found});
    EXPECT_EQ(spotlight->askedTimeout, std::chrono::seconds(2));
}

TEST_F(ScreenshotScanTest, WithAnotherJobHoldingTheTurnTheScanQueuesAndStartsWhenItIsGivenBack)
{
    addScreenshotFile(home, QStringLiteral("Desktop/capture.png"));
    // Taken before the scan is started, so the scan finds the turn occupied and has to wait in
    // line.
    std::optional<DiskWorkTurn> other = diskWork.tryAcquire();
    ASSERT_TRUE(other);

    // The scan() helper would wait here for an ending that cannot come while this test holds the
    // turn, so the stream is read by hand. The record is declared before the stream, whose
    // callbacks refer to it, and so outlives them.
    ScreenshotScanRecord record;
    QObject consumer;
    const std::shared_ptr<ScreenshotScanService> service = makeService();
    ScreenshotScanStream stream = service->scan(scanID, {homeRoot()});
    stream.listen(
        &consumer, [&record](const ScreenshotScanEvent& event) { record.events.append(event); },
        [&record](const ScreenshotScanEnding& ending) { record.ending = ending; });
    // Both conditions are needed: the scan may already be in line before its queued event has
    // reached the consumer.
    ASSERT_TRUE(waitUntil([&] { return diskWork.waiterCount() == 1 && !record.events.isEmpty(); }));
    // Waiting in line, it can have sent nothing else.
    EXPECT_EQ(record.events,
              (QList<ScreenshotScanEvent>{{scanID, ScreenshotScanEvent::Phase{ScreenshotScanPhase::queued}}}));

    other->release();
    ASSERT_TRUE(waitUntil([&] { return record.ending.has_value(); }));
    // After queued come the same three phases, in the same order, as in a scan that starts at
    // once.
    EXPECT_EQ(phasesOf(record),
              (QList<ScreenshotScanPhase>{ScreenshotScanPhase::queued, ScreenshotScanPhase::spotlight,
                                          ScreenshotScanPhase::quickLocations, ScreenshotScanPhase::deepScan}));
    ASSERT_TRUE(record.summary());
    EXPECT_EQ(record.summary()->confirmedItemCount, 1);
}

TEST_F(ScreenshotScanTest, NoUsableFolderFailsBeforeTheIndexIsAsked)
{
    // The grant is kept while its folder is removed, so it points at a path where nothing exists.
    const AuthorizedScanRoot gone = rootAt(QStringLiteral("Gone"));
    QDir(home.path(QStringLiteral("Gone"))).removeRecursively();
    home.addDirectory(home.applicationsPath());
    struct Case {
        const char* name;
        QList<AuthorizedScanRoot> roots;
    };
    // The Applications folder is refused in two ways. The third case has the built-in identifier
    // but the path of the home, which exists, so the identifier alone must rule it out. The fourth
    // has a fresh identifier and the real Applications path, so there the path must decide.
    const Case cases[] = {
        {"no folder", {}},
        {"a folder that is gone", {gone}},
        {"the built-in Applications root",
         {makeBuiltInScanRoot(applicationsRootID, applicationsRootDisplayName(), home.homePath(), fixedNow)}},
        {"a grant of the Applications folder",
         {makeBuiltInScanRoot(QUuid::createUuid(), QStringLiteral("Apps"), home.applicationsPath(), fixedNow)}},
    };
    for (const Case& example : cases) {
        SCOPED_TRACE(example.name);
        const ScreenshotScanRecord record = scan(example.roots);
        EXPECT_EQ(record.ending,
                  (ScreenshotScanEnding{ScreenshotScanEnding::Kind::failed,
                                        QStringLiteral("Corvane no longer has permission to inspect this folder.")}));
        // A refused scan sends nothing at all, not even a phase; the ending is the only thing the
        // consumer gets.
        EXPECT_TRUE(record.events.isEmpty());
        // The next case must begin with the turn free, or it could queue and send an event of its
        // own.
        EXPECT_TRUE(waitUntil([this] { return !diskWork.isOccupied(); }));
    }
    EXPECT_TRUE(spotlight->askedScopes.isEmpty());
}

TEST_F(ScreenshotScanTest, OfTwoGrantsWithOneIdTheFirstWinsAndAGrantThatNoLongerResolvesIsDropped)
{
    const QUuid shared = QUuid::createUuid();
    const QString first = addScreenshotFile(home, QStringLiteral("Projects/capture one.png"));
    addScreenshotFile(home, QStringLiteral("Archive/capture two.png"));
    const AuthorizedScanRoot gone = rootAt(QStringLiteral("Gone"));
    QDir(home.path(QStringLiteral("Gone"))).removeRecursively();

    // Both folders hold a file that the index marks, so only the rule for duplicate identifiers
    // can keep the second out. Projects comes earlier in the list than Archive and wins.
    const ScreenshotScanRecord record =
        scan({gone, rootAt(QStringLiteral("Projects"), shared), rootAt(QStringLiteral("Archive"), shared)});

    ASSERT_EQ(record.ending, ScreenshotScanEnding{});
    EXPECT_EQ(record.itemPaths(), QStringList{first});
    ASSERT_EQ(record.items().size(), 1);
    // An item's id is the root's identifier in upper case without braces, then a colon and the
    // path below the root.
    EXPECT_EQ(record.items().first().id,
              shared.toString(QUuid::WithoutBraces).toUpper() + QStringLiteral(":capture one.png"));
    // A grant that does not resolve is left out before the walk and is not counted as a location
    // that could not be read.
    EXPECT_EQ(record.summary()->inaccessibleLocationCount, 0);
    EXPECT_EQ(spotlight->askedScopes,
              (QList<QList<QUrl>>{{QUrl::fromLocalFile(home.path(QStringLiteral("Projects")))}}));
}

TEST_F(ScreenshotScanTest, AConfiguredScreenshotFolderInsideLibraryIsNoQuickLocationAndNothingInItIsReported)
{
    // The settings name a screenshot folder inside Library, with "~" standing for the home. The
    // index is also made to report a file from it, so the folder is offered by the settings, by
    // the index and by the walk of the home, and must be turned down each time.
    home.addFile(QStringLiteral("Library/Preferences/com.apple.screencapture.plist"),
                 plistXml({{QStringLiteral("location"), QStringLiteral("~/Library/Shots")}}));
    const QString hidden = addScreenshotFile(home, QStringLiteral("Library/Shots/capture.png"));
    addScreenshotFile(home, QStringLiteral("Library/Shots/Screenshot 2024-03-05 at 10.15.00.png"));
    spotlight->answer = {QUrl::fromLocalFile(hidden)};
    QStringList listed;
    // Records each folder just before it is listed, which shows what the walk opened and not
    // merely what it reported.
    reader->beforeListing = [&listed](const QByteArray& path) { listed.append(QFile::decodeName(path)); };

    const ScreenshotScanRecord record = scan({homeRoot()});

    ASSERT_EQ(record.ending, ScreenshotScanEnding{});
    EXPECT_TRUE(record.items().isEmpty());
    EXPECT_FALSE(listed.contains(home.path(QStringLiteral("Library/Shots"))));
    EXPECT_FALSE(listed.contains(home.libraryPath()));
    // The skip is decided from the path, before any metadata is read.
    EXPECT_TRUE(metadata->inspectedPaths().isEmpty());
    // The deep walk meets Library and leaves it unread as protected.
    EXPECT_EQ(record.summary()->protectedLocationCount, 1);
}

TEST_F(ScreenshotScanTest, IndexResultsInPackagesPhotoLibrariesOrOutsideTheRootsCountAsInspectedButAreNotReported)
{
    // All four names contain "capture", so the index marks would make each a confirmed screenshot.
    // Only their location can keep the first three out.
    const QString inApp = addScreenshotFile(home, QStringLiteral("Pictures/Tool.app/Contents/capture.png"));
    const QString inLibrary = addScreenshotFile(home, QStringLiteral("Pictures/Photos.photoslibrary/capture.png"));
    const QString outside = addScreenshotFile(home, QStringLiteral("Elsewhere/capture.png"));
    const QString kept = addScreenshotFile(home, QStringLiteral("Pictures/capture kept.png"));
    spotlight->answer = {QUrl::fromLocalFile(inApp), QUrl::fromLocalFile(inLibrary), QUrl::fromLocalFile(outside),
                         QUrl::fromLocalFile(kept)};

    const ScreenshotScanRecord record = scan({rootAt(QStringLiteral("Pictures"))});

    ASSERT_EQ(record.ending, ScreenshotScanEnding{});
    const auto progress = record.all<ScreenshotScanEvent::Progress>();
    ASSERT_FALSE(progress.isEmpty());
    // The four results of the index count as inspected and one as found.
    EXPECT_EQ(progress.first().progress,
              (ScreenshotScanProgress{ScreenshotScanPhase::spotlight, 4, 1,
                                      QStringLiteral("Checking the macOS screenshot index")}));
    // Found by the index first and met again by the walk, it is sent once and counted once.
    EXPECT_EQ(record.itemPaths(), QStringList{kept});
    EXPECT_EQ(record.summary()->confirmedItemCount, 1);
    // A result inside a package is dropped on its path alone, without opening the file.
    EXPECT_FALSE(metadata->inspectedPaths().contains(inApp));
    // Pictures is the root and a quick location: walked once, in the quick pass. Its two packages
    // are not entered.
    EXPECT_EQ(record.summary()->protectedLocationCount, 2);
}

TEST_F(ScreenshotScanTest, NestedRootsAreAskedAndWalkedOnceThroughTheOuterOne)
{
    const QString picture = addScreenshotFile(home, QStringLiteral("Pictures/capture.png"));
    const QString document = addScreenshotFile(home, QStringLiteral("Notes/capture.png"));
    QStringList listed;
    reader->beforeListing = [&listed](const QByteArray& path) { listed.append(QFile::decodeName(path)); };

    // The inner root is given first, so the outer one has to take over whatever the order of the
    // list.
    const ScreenshotScanRecord record = scan({rootAt(QStringLiteral("Pictures")), homeRoot()});

    ASSERT_EQ(record.ending, ScreenshotScanEnding{});
    // The home already covers Pictures, so the index is asked about one folder and not two.
    EXPECT_EQ(spotlight->askedScopes, (QList<QList<QUrl>>{{QUrl::fromLocalFile(home.homePath())}}));
    // The quick pass and the deep walk share the work: a folder listed by one must not be listed
    // again by the other.
    EXPECT_EQ(listed.count(home.path(QStringLiteral("Pictures"))), 1);
    EXPECT_EQ(listed.count(home.path(QStringLiteral("Desktop"))), 1);
    EXPECT_EQ(listed.count(home.homePath()), 1);
    // Items take the deepest root: the picture is Pictures', the note the home's.
    QHash<QString, QString> relativeByPath;
    for (const ScreenshotItem& item : record.items())
        relativeByPath.insert(item.url.toLocalFile(), item.relativePath);
    EXPECT_EQ(relativeByPath,
              (QHash<QString, QString>{{picture, QStringLiteral("capture.png")},
                                       {document, QStringLiteral("Notes/capture.png")}}));
}

TEST_F(ScreenshotScanTest, TheWalkSkipsHiddenExcludedAndUnsupportedEntriesAndCountsWhatItLeftUnread)
{
    // The extension is matched whatever its case, so .PNG is accepted. The .pdf would be marked by
    // the index too, but its type rules it out before its metadata is read.
    const QString upper = addScreenshotFile(home, QStringLiteral("Work/capture.PNG"));
    const QString pdf = addScreenshotFile(home, QStringLiteral("Work/capture.pdf"));
    addScreenshotFile(home, QStringLiteral("Work/node_modules/capture.png"));
    addScreenshotFile(home, QStringLiteral("Work/App/Build/capture.png"));
    addScreenshotFile(home, QStringLiteral("Work/.git/capture.png"));
    addScreenshotFile(home, QStringLiteral("Work/.capture.png"));
    // The failure is scripted in the reader and not set through file permissions, which would not
    // stop a test that runs as root.
    reader->failures.insert(QFile::encodeName(home.path(QStringLiteral("Work/Locked"))), EACCES);
    home.addDirectory(QStringLiteral("Work/Locked"));

    const ScreenshotScanRecord record = scan({rootAt(QStringLiteral("Work"))});

    ASSERT_EQ(record.ending, ScreenshotScanEnding{});
    EXPECT_EQ(record.itemPaths(), QStringList{upper});
    EXPECT_FALSE(metadata->inspectedPaths().contains(pdf));
    const ScreenshotScanSummary summary = *record.summary();
    EXPECT_EQ(summary.protectedLocationCount, 2); // node_modules, Build; .git is never visited
    EXPECT_EQ(summary.inaccessibleLocationCount, 1);
    // capture.PNG, capture.pdf, node_modules, App, Build, Locked: the hidden ones are not visited.
    EXPECT_EQ(summary.inspectedItemCount, 6);
}

// The application's walker reads folders for names and kinds alone; it must find and send what a
// walk reading every entry does, wherever the two could part.
TEST_F(ScreenshotScanTest, ReadingFoldersForKindsAloneSendsWhatReadingEveryEntrySends)
{
    // Folders and links are given names that look like screenshots, because a walk that sees only
    // names and kinds could mistake them for files.
    enum class Kind { file, folder, link };
    struct Case {
        const char* description;
        QString relative;
        Kind kind;
        QString linkTarget;
        bool reported;
    };
    const QString second = QStringLiteral("Screenshot 2024-03-05 at 10.16.00.png");
    const QString folderNamed = QStringLiteral("Desktop/Screenshot 2024-03-05 at 10.17.00.png");
    // The order matters: symlink() creates no parent folders, so each link follows a case that has
    // already put something in its folder. A link is not reported even when its target is, while a
    // folder with a picture's name is still entered and its contents are reported.
    const std::vector<Case> cases{
        {"a screenshot", QStringLiteral("Desktop/") + likelyName, Kind::file, {}, true},
        {"a link to it, named as one", QStringLiteral("Desktop/") + second, Kind::link, likelyName, false},
        {"a folder named as one", folderNamed, Kind::folder, {}, false},
        {"a screenshot inside that folder",
         folderNamed + QStringLiteral("/Screenshot 2024-03-05 at 10.18.00.png"),
         Kind::file,
         {},
         true},
        {"a capture in a folder with a picture's name",
         QStringLiteral("Work/album.png/capture.png"),
         Kind::file,
         {},
         true},
        {"a link to that folder", QStringLiteral("Work/linked.png"), Kind::link, QStringLiteral("album.png"), false},
        {"a link to a capture", QStringLiteral("Work/capture link.png"), Kind::link,
         QStringLiteral("album.png/capture.png"), false},
        {"a broken link with a picture's name", QStringLiteral("Work/broken capture.png"), Kind::link,
         QStringLiteral("nowhere.png"), false},
        {"a capture too small to be one", QStringLiteral("Work/tiny capture.png"), Kind::file, {}, false},
    };
    QStringList expected;
    for (const Case& testCase : cases) {
        switch (testCase.kind) {
        case Kind::file:
            // Five bytes instead of 4096. The name is one the index marks, so the size alone has
            // to keep the file out.
            if (testCase.relative.contains(QLatin1String("tiny")))
                home.addFile(testCase.relative, "small");
            else
                addScreenshotFile(home, testCase.relative);
            break;
        case Kind::folder:
            home.addDirectory(testCase.relative);
            break;
        case Kind::link:
            // A relative target is resolved from the folder that holds the link:
            // "album.png/capture.png" in Work leads to Work/album.png/capture.png. symlink() does
            // not check that the target exists, so the broken link is created as well.
            ASSERT_EQ(symlink(QFile::encodeName(testCase.linkTarget).constData(),
                              QFile::encodeName(home.path(testCase.relative)).constData()),
                      0)
                << testCase.description;
            break;
        }
        if (testCase.reported)
            expected.append(home.path(testCase.relative));
    }

    // Both scans see the same tree, with the same scan identifier and the same fixed home root, so
    // their events can be compared as they are.
    walker = ScreenshotScanService::standardWalker();
    const ScreenshotScanRecord kinds = scan({homeRoot()});
    walker = BulkMetadataTreeWalker(makeStandardDirectoryReader());
    const ScreenshotScanRecord everything = scan({homeRoot()});

    ASSERT_EQ(kinds.ending, ScreenshotScanEnding{});
    // Compares complete events in order, so differing counts, progress or batches fail as well as
    // differing items.
    EXPECT_EQ(kinds.events, everything.events);
    // The walk need not meet the files in the order of the table, so both lists are sorted before
    // they are compared.
    QStringList reported = kinds.itemPaths();
    reported.sort();
    expected.sort();
    EXPECT_EQ(reported, expected);
}

TEST_F(ScreenshotScanTest, OnlyPicturesWhoseNameFolderOrIndexMarkLeaveThemAChanceAreRead)
{
    struct Case {
        QString relative;
        bool pictured;
    };
    // A screenshot's name is enough on the Desktop but not in Work, and a plain name is not enough
    // even on the Desktop. The index mark counts in any folder, which is why capture.png is read
    // in Work.
    const std::vector<Case> cases{
        {QStringLiteral("Desktop/") + likelyName, true},
        {QStringLiteral("Desktop/IMG_0001.png"), false},
        {QStringLiteral("Work/") + likelyName, false},
        {QStringLiteral("Work/capture.png"), true}, // marked by the index
    };
    QStringList inspected;
    QStringList pictured;
    for (const Case& testCase : cases) {
        // Every file is expected to be inspected for its attributes, while reading the picture
        // itself is expected only for some.
        inspected.append(addScreenshotFile(home, testCase.relative));
        if (testCase.pictured)
            pictured.append(inspected.last());
    }

    const ScreenshotScanRecord record = scan({homeRoot()});

    ASSERT_EQ(record.ending, ScreenshotScanEnding{});
    QStringList inspectedPaths = metadata->inspectedPaths();
    QStringList picturedPaths = metadata->picturedPaths();
    QStringList found = record.itemPaths();
    // The loop goes through pointers so that the lists themselves are sorted and not copies of
    // them.
    for (QStringList* paths : {&inspected, &pictured, &inspectedPaths, &picturedPaths, &found})
        paths->sort();
    EXPECT_EQ(inspectedPaths, inspected);
    EXPECT_EQ(picturedPaths, pictured);
    EXPECT_EQ(found, pictured);
}

TEST_F(ScreenshotScanTest, AWalkReportsProgressEvery512EntriesAndSendsItemsIn32s)
{
    const QString folder = home.addDirectory(QStringLiteral("Big"));
    // The listing is scripted, so 1030 entries need no files on disk. That number is 2 × 512 + 6:
    // two progress reports, then six entries too few for a third.
    std::vector<VevirOduzDirectoryEntry> entries;
    for (int index = 0; index < 1030; ++index)
        entries.push_back(listedFile(QStringLiteral("note %1.txt").arg(index).toUtf8().constData(), 1, quint64(index)));
    reader->listings.insert(QFile::encodeName(folder), entries);
    // One more than a batch of 32, so a full batch and a remainder of one must both be sent. These
    // 33 entries bring the total to 1063, still short of the next report at 1536.
    for (int index = 0; index < 33; ++index)
        addScreenshotFile(home, QStringLiteral("Shots/capture %1.png").arg(index));

    const ScreenshotScanRecord record = scan({rootAt(QStringLiteral("Big")), rootAt(QStringLiteral("Shots"))});

    ASSERT_EQ(record.ending, ScreenshotScanEnding{});
    QList<ScreenshotScanProgress> walkProgress;
    for (const auto& progress : record.all<ScreenshotScanEvent::Progress>()) {
        // The index pass reports progress too, so only the reports of the deep walk are kept.
        if (progress.progress.phase == ScreenshotScanPhase::deepScan)
            walkProgress.append(progress.progress);
    }
    // The count runs on from one report to the next and does not restart at 512. Nothing has been
    // found by then, because the text files in Big are no screenshots.
    EXPECT_EQ(walkProgress,
              (QList<ScreenshotScanProgress>{
                  {ScreenshotScanPhase::deepScan, 512, 0, QStringLiteral("Big")},
                  {ScreenshotScanPhase::deepScan, 1024, 0, QStringLiteral("Big")},
              }));
    QList<qsizetype> batches;
    for (const auto& upsert : record.all<ScreenshotScanEvent::Upsert>())
        batches.append(upsert.items.size());
    EXPECT_EQ(batches, (QList<qsizetype>{32, 1}));
    EXPECT_EQ(record.summary()->inspectedItemCount, 1030 + 33);
}

TEST_F(ScreenshotScanTest, AFoundScreenshotCarriesItsRootAndTheFileAsInspected)
{
    const QUuid rootID = QUuid::createUuid();
    const QString path = addScreenshotFile(home, QStringLiteral("Desktop/") + likelyName);
    // The file's state is taken before the scan as the reference for what the item must carry.
    // lstat() describes the entry itself and does not follow a link.
    struct stat status {};
    ASSERT_EQ(lstat(QFile::encodeName(path).constData(), &status), 0);

    const ScreenshotScanRecord record = scan({rootAt(QStringLiteral("Desktop"), rootID)});

    ASSERT_EQ(record.items().size(), 1);
    const ScreenshotItem item = record.items().first();
    EXPECT_EQ(item.id, rootID.toString(QUuid::WithoutBraces).toUpper() + QLatin1Char(':') + likelyName);
    EXPECT_EQ(item.authorizedRootIdentifier, rootID);
    EXPECT_EQ(item.relativePath, likelyName);
    // Name and folder speak for a screenshot but the index has no mark for it, so it is not
    // confirmed.
    EXPECT_EQ(item.confidence, ScreenshotConfidence::likely);
    // The birth time where the file system keeps one (it may equal the modification time to the
    // tick), else the modification time.
    struct statx birth {};
    // statx() can succeed without filling in the birth time, so the returned mask has to be
    // checked as well as the result.
    const bool hasBirthTime =
        statx(AT_FDCWD, QFile::encodeName(path).constData(), AT_SYMLINK_NOFOLLOW, STATX_BTIME, &birth) == 0
        && (birth.stx_mask & STATX_BTIME) != 0;
    // The source is set exactly when the item has a date; an item without one must name no source.
    EXPECT_EQ(item.dateSource,
              item.date ? std::optional(hasBirthTime ? ScreenshotDateSource::fileCreation
                                                     : ScreenshotDateSource::modification)
                        : std::nullopt);
    ASSERT_TRUE(item.expected);
    // The size, device, inode and modification time identify the file as it was inspected. The
    // device and inode are kept as decimal text.
    EXPECT_EQ(item.expected->logicalSize, 4096);
    EXPECT_EQ(item.expected->volumeIdentifier, QString::number(status.st_dev));
    EXPECT_EQ(item.expected->fileIdentifier, QString::number(status.st_ino));
    ASSERT_TRUE(item.expected->modificationDate);
    // Accepts a difference of up to a millisecond, so a time stored more coarsely than the
    // nanoseconds of lstat() still matches.
    EXPECT_TRUE(withinOneMillisecond(*item.expected->modificationDate,
                                     FileTimestamp{status.st_mtim.tv_sec, qint32(status.st_mtim.tv_nsec)}));
    EXPECT_EQ(record.summary()->likelyItemCount, 1);
}

TEST_F(ScreenshotScanTest, AConsumerThatLeavesDuringAWalkStopsTheScanWhichGivesEverythingBack)
{
    addScreenshotFile(home, QStringLiteral("Work/First/capture.png"));
    home.addDirectory(QStringLiteral("Work/Second"));
    // The two gates hold the walk at a known point: the walk opens the first on reaching
    // Work/Second, then waits until the test opens the second.
    test::Gate reached;
    test::Gate resume;
    const QByteArray held = QFile::encodeName(home.path(QStringLiteral("Work/Second")));
    reader->beforeListing = [&](const QByteArray& path) {
        if (path == held) {
            reached.open();
            resume.wait();
        }
    };
    // Atomic because the counters may be raised on the scan's thread while the test reads them on
    // its own.
    std::atomic<int> started = 0;
    std::atomic<int> stopped = 0;
    // Resolves the root as usual but marks its access as started, which obliges the scan to call
    // stop for it later.
    rootAccess.resolve = [&started](const AuthorizedScanRoot& root) {
        ++started;
        ResolvedScanRoot resolved = root.resolve();
        resolved.didStartSecurityScopedAccess = true;
        resolved.scopedURL = resolved.url;
        return resolved;
    };
    rootAccess.stop = [&stopped](const ResolvedScanRoot&) { ++stopped; };

    // Declared outside the block so that it can still be checked once the stream, the service
    // handle and the consumer are gone.
    ScreenshotScanRecord record;
    {
        QObject consumer;
        const std::shared_ptr<ScreenshotScanService> service = makeService();
        ScreenshotScanStream stream = service->scan(scanID, {rootAt(QStringLiteral("Work"))});
        stream.listen(
            &consumer, [&record](const ScreenshotScanEvent& event) { record.events.append(event); },
            [&record](const ScreenshotScanEnding& ending) { record.ending = ending; });
        // Waits until the walk is inside the listing of Work/Second. Without this the consumer
        // could leave before the walk had begun, and a different case would be tested.
        reached.wait();
        stream.stopListening();
    }
    // Another job waits for the turn; the stopped scan hands it on.
    std::optional<DiskWorkTurn> next;
    std::atomic<bool> handedOn = false;
    std::stop_source giveUp;
    // Needs a thread of its own because constructing the turn blocks until the coordinator hands
    // it over. If that never happens, the stop token ends the wait with a CancellationError, which
    // is swallowed so that the thread can finish.
    std::thread waiter([&] {
        try {
            next.emplace(diskWork, giveUp.get_token());
            handedOn = true;
        } catch (const CancellationError&) {
        }
    });
    // The waiter must be in line before the walk goes on, or the turn might already be free when
    // it asks and no handover would take place.
    ASSERT_TRUE(waitUntil([&] { return diskWork.waiterCount() == 1; }));
    resume.open();
    // The turn goes back from the GUI thread, so the test keeps its events going meanwhile.
    EXPECT_TRUE(waitUntil([&] { return handedOn.load(); }));
    // Has no effect once the turn has been handed over. If the wait above timed out, it releases
    // the waiter so that join() returns and the test fails instead of hanging.
    giveUp.request_stop();
    waiter.join();
    // Read only after join(), so the two threads never touch it at once. Giving the turn back
    // leaves the coordinator free, which the fixture waits for when it is torn down.
    next.reset();
    // One root was given: its access is started once and stopped once, although the scan was cut
    // short.
    EXPECT_EQ(started, 1);
    EXPECT_EQ(stopped, 1);
    // After the consumer has left, neither a summary nor an ending reaches it.
    EXPECT_FALSE(record.summary());
    EXPECT_FALSE(record.ending);
}

} // namespace
} // namespace corvane
