/*
 * Runs the candidate preparation service over real temporary folders and checks which files and
 * packages it groups by size, under which root and with what metadata. A test writes a tree
 * through PreparationFixture, makes scan roots over it, and passes them to prepare on a service
 * that service() builds anew for that call. These services share the fixture's state: a reader
 * that counts listings, the lists of started and stopped access, and an index that stays null
 * until makeIndex runs. The reader serves only the walk, so a count of zero shows that the answer
 * came from the index. Files therefore have to be written before makeIndex, and makeIndex has to
 * come before service().
 */
#include "tools/duplicates/DuplicateCandidatePreparationService.h"

#include "tools/duplicates/DuplicateDetectorService.h"
#include "tools/duplicates/DuplicateScanMode.h"

#include "access/AuthorizedScanRootBuiltIns.h"
#include "access/Bookmark.h"
#include "disk/DiskIndex.h"
#include "disk/FallbackDirectoryReader.h"
#include "platform/foundation/AppError.h"
#include "support/CountingDirectoryReader.h"
#include "support/LogCapture.h"
#include "support/TemporaryDirectory.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QUuid>

#include <gtest/gtest.h>

#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {
namespace {

using Service = DuplicateCandidatePreparationService;

// Tests below expect files of 1200 bytes to be offered at this minimum, so it must not rise above
// that size.
const qint64 deepMinimum = minimumFileSize(DuplicateScanMode::deep);
// Has to reach 100000, the index threshold used further down; otherwise the index could not answer
// a recommended scan.
const qint64 recommendedMinimum = minimumFileSize(DuplicateScanMode::recommended);

// Security-scoped access that always starts and remembers what was stopped.
struct WatchedAccess {
    // Filled in call order. The cancellation test compares both lists whole, so order and repeats
    // count, not just the set of URLs.
    QList<QUrl> started;
    QList<QUrl> stopped;
    // Both callbacks hold this object's address, so the object has to stay where it was built for
    // as long as anything can call them.
    SecurityScopedAccess access{[this](const QUrl& url) {
                                    started.append(url);
                                    return true;
                                },
                                [this](const QUrl& url) { stopped.append(url); }};

    ScanRootAccess scanRootAccess()
    {
        // Resolving a root goes through the recording access, and giving a root back goes through
        // the same one, so a start and its stop end up in lists that can be compared.
        return ScanRootAccess{[this](const AuthorizedScanRoot& root) { return root.resolve(access); },
                              [this](const ResolvedScanRoot& resolved) { stopSecurityScopedAccess(resolved, access); }};
    }
};

struct PreparationFixture {
    test::TemporaryDirectory folder;
    // Takes the place of the home folder. It is separate from `folder`, so a scan that falls back
    // to home cannot pick up files a test wrote for its own roots.
    test::TemporaryDirectory homeFolder;
    // Handed to the walker alone; makeIndex gives the index a reader of its own. Mixing the two
    // would make total() useless for telling a walk from an index answer.
    std::shared_ptr<test::CountingReader> reader =
        std::make_shared<test::CountingReader>(makeStandardDirectoryReader());
    WatchedAccess watched;
    // Null means that the service is built without an index and has to walk.
    std::shared_ptr<DiskIndex> index;

    QString write(const QString& relative, qint64 size, char fill = 'x') const
    {
        return folder.writeFile(relative, QByteArray(size, fill));
    }
    QByteArray path(const QString& relative) const { return QFile::encodeName(folder.filePath(relative)); }

    // A new identifier is made on every call, even for the same folder. A test that compares root
    // identifiers has to keep the object it passed to prepare.
    AuthorizedScanRoot root(const QString& relative, bool securityScoped = false) const
    {
        AuthorizedScanRoot made = makeBuiltInScanRoot(QUuid::createUuid(), relative, folder.filePath(relative),
                                                      QDateTime::currentDateTimeUtc());
        made.requiresSecurityScopedAccess = securityScoped;
        return made;
    }

    // An index over the fixture folder that lists files from `threshold` bytes on.
    void makeIndex(qint64 threshold)
    {
        DiskIndex::Configuration configuration;
        configuration.rootPath = QFile::encodeName(folder.path());
        // The index knows nothing of files below this size, so a scan with a smaller minimum has
        // to walk instead.
        configuration.largeFileThreshold = threshold;
        configuration.directoryReader = makeStandardDirectoryReader();
        // Nothing tells the index about later changes, which is why the tests finish their tree,
        // links and timestamps first.
        configuration.watchesForChanges = false;
        // A fixed answer keeps the index independent of what the volume under the temporary folder
        // reports about itself.
        configuration.volumeIdentifier = [](const QByteArray&, quint64) { return QByteArray("VOLUME"); };
        index = std::make_shared<DiskIndex>(std::move(configuration));
    }

    Service service()
    {
        // The last argument supplies the home root when the service asks for one. It keeps the
        // built-in identifier but points at homeFolder. The lambda holds the fixture's address, so
        // a service must not outlive its fixture.
        return Service(BulkMetadataTreeWalker(reader), index, watched.scanRootAccess(), [this] {
            return makeBuiltInScanRoot(personalFilesRootID, personalFilesRootDisplayName(), homeFolder.path(),
                                       QDateTime::currentDateTimeUtc());
        });
    }
};

// Each bucket as the relative paths of its candidates, in order.
std::vector<std::vector<QString>> relativePaths(const Service::SizeGroups& groups)
{
    std::vector<std::vector<QString>> paths;
    for (const auto& group : groups) {
        // Opened before the candidates are read, so the result has one inner list per group and
        // positions match those in `groups`.
        paths.emplace_back();
        for (const DuplicateCandidateFile& candidate : group)
            paths.back().push_back(candidate.relativePath());
    }
    return paths;
}

TEST(DuplicateCandidatePreparation, NestedRootsOfferEachFileOnceUnderTheRootListedFirst)
{
    PreparationFixture fixture;
    fixture.write(QStringLiteral("Outer/a.dat"), 2000);
    fixture.write(QStringLiteral("Outer/Inner/b.dat"), 2000);
    fixture.write(QStringLiteral("Outer/Inner/c.dat"), 2000);
    const AuthorizedScanRoot outer = fixture.root(QStringLiteral("Outer"));
    const AuthorizedScanRoot inner = fixture.root(QStringLiteral("Outer/Inner"));

    for (const bool outerFirst : {true, false}) {
        const Service::Preparation prepared =
            fixture.service().prepare(outerFirst ? QList{outer, inner} : QList{inner, outer}, deepMinimum, {});
        ASSERT_EQ(prepared.sizeGroups.size(), 1u);
        // Overlap costs a root its repeated files but not its place: both roots stay in the
        // result, unlike two roots that lead to one and the same folder.
        ASSERT_EQ(prepared.resolvedRoots.size(), 2u);
        QStringList paths;
        for (const DuplicateCandidateFile& candidate : prepared.sizeGroups.front()) {
            paths.append(QFile::decodeName(candidate.url));
            // `url` holds the encoded path as bytes, so a plain byte search tells whether the file
            // lies below the inner folder.
            const bool belowInner = candidate.url.contains("/Inner/");
            const AuthorizedScanRoot& expected = belowInner && !outerFirst ? inner : outer;
            EXPECT_EQ(candidate.authorizedRootIdentifier, expected.id) << candidate.url.constData();
            EXPECT_EQ(candidate.relativePath(),
                      belowInner && !outerFirst ? candidate.displayName()
                          : belowInner          ? QStringLiteral("Inner/") + candidate.displayName()
                                                : candidate.displayName());
        }
        // The order of roots changes the order of delivery, so the paths are sorted before
        // comparing. Capital letters sort first, which puts "Outer/Inner" ahead of "Outer/a.dat".
        paths.sort();
        EXPECT_EQ(paths,
                  (QStringList{fixture.folder.filePath(QStringLiteral("Outer/Inner/b.dat")),
                               fixture.folder.filePath(QStringLiteral("Outer/Inner/c.dat")),
                               fixture.folder.filePath(QStringLiteral("Outer/a.dat"))}))
            << "outer first: " << outerFirst;
    }
}

// Two different paths can name one folder, so comparing path texts would not reveal the repeat.
// Without this check the two photos would be offered again through the link, as copies of
// themselves.
TEST(DuplicateCandidatePreparation, ASecondRootLeadingToTheSameFolderIsDroppedAndItsAccessStopped)
{
    PreparationFixture fixture;
    fixture.write(QStringLiteral("Photos/one.jpg"), 3000);
    fixture.write(QStringLiteral("Photos/two.jpg"), 3000);
    ASSERT_EQ(::symlink(fixture.path(QStringLiteral("Photos")).constData(),
                        fixture.path(QStringLiteral("Photos link")).constData()),
              0);
    const AuthorizedScanRoot photos = fixture.root(QStringLiteral("Photos"), true);
    const AuthorizedScanRoot link = fixture.root(QStringLiteral("Photos link"), true);

    const Service::Preparation prepared = fixture.service().prepare({photos, link}, deepMinimum, {});

    ASSERT_EQ(prepared.resolvedRoots.size(), 1u);
    EXPECT_EQ(prepared.resolvedRoots.front().scopedURL, QUrl::fromLocalFile(fixture.folder.filePath("Photos")));
    // Access is started for both roots, but the caller sees just one in resolvedRoots and could
    // never stop the other. The service therefore stops the dropped root itself. Access to the
    // kept root is still open when prepare returns.
    EXPECT_EQ(fixture.watched.started.size(), 2);
    EXPECT_EQ(fixture.watched.stopped, QList{QUrl::fromLocalFile(fixture.folder.filePath("Photos link"))});
    ASSERT_EQ(prepared.sizeGroups.size(), 1u);
    EXPECT_EQ(prepared.sizeGroups.front().size(), 2u);
}

// One vanished folder and one unreadable bookmark must not spoil the scan: prepare neither throws
// nor gives up, and the remaining root delivers its two files.
TEST(DuplicateCandidatePreparation, ARootThatCannotBeResolvedIsLeftOutSilently)
{
    PreparationFixture fixture;
    fixture.write(QStringLiteral("Kept/one.pdf"), 1500);
    fixture.write(QStringLiteral("Kept/two.pdf"), 1500);
    fixture.write(QStringLiteral("Gone/three.pdf"), 1500);
    const AuthorizedScanRoot gone = fixture.root(QStringLiteral("Gone"));
    AuthorizedScanRoot damaged = fixture.root(QStringLiteral("Kept"));
    damaged.bookmarkData = "not a bookmark";
    ASSERT_TRUE(QDir(fixture.folder.filePath(QStringLiteral("Gone"))).removeRecursively());
    const AuthorizedScanRoot kept = fixture.root(QStringLiteral("Kept"));

    // Has to be in place before prepare runs, because the last check looks through the captured
    // messages for the vanished folder's name.
    const test::LogCapture log;
    const Service::Preparation prepared = fixture.service().prepare({gone, damaged, kept}, deepMinimum, {});

    ASSERT_EQ(prepared.resolvedRoots.size(), 1u);
    EXPECT_EQ(prepared.resolvedRoots.front().url, QUrl::fromLocalFile(fixture.folder.filePath("Kept")));
    ASSERT_EQ(relativePaths(prepared.sizeGroups).size(), 1u);
    EXPECT_EQ(prepared.sizeGroups.front().size(), 2u);
    EXPECT_TRUE(log.matching(QStringLiteral("Gone")).isEmpty());
}

// An empty list and a list with nothing but the applications root both lead to the home root. In
// the second case the applications root is not scanned beside it: the single resolved root is the
// home folder.
TEST(DuplicateCandidatePreparation, WithoutAnotherRootTheHomeRootIsScanned)
{
    PreparationFixture fixture;
    // The two files differ in content and share a size, yet they form one bucket, since
    // preparation compares sizes and leaves the bytes to later steps.
    fixture.homeFolder.writeFile(QStringLiteral("Documents/a.txt"), QByteArray(1200, 'a'));
    fixture.homeFolder.writeFile(QStringLiteral("b.txt"), QByteArray(1200, 'b'));
    // Has the same size as the home files, so a scan of this root would add a candidate with
    // another root identifier and fail the loop below.
    fixture.write(QStringLiteral("Applications/Tool.app/Contents/tool"), 1200);
    AuthorizedScanRoot applications = fixture.root(QStringLiteral("Applications"));
    // The identifier is what marks a root as the applications root; the folder's name and place
    // play no part.
    applications.id = applicationsRootID;

    for (const QList<AuthorizedScanRoot>& roots : {QList<AuthorizedScanRoot>{}, QList{applications}}) {
        const Service::Preparation prepared = fixture.service().prepare(roots, deepMinimum, {});
        ASSERT_EQ(prepared.resolvedRoots.size(), 1u);
        EXPECT_EQ(prepared.resolvedRoots.front().url, QUrl::fromLocalFile(fixture.homeFolder.path()));
        ASSERT_EQ(prepared.sizeGroups.size(), 1u);
        for (const DuplicateCandidateFile& candidate : prepared.sizeGroups.front())
            EXPECT_EQ(candidate.authorizedRootIdentifier, personalFilesRootID);
    }
}

// A cancelled call throws and so returns no list of roots. The caller has nothing to stop, and the
// service has to close whatever it opened before the exception leaves it.
TEST(DuplicateCandidatePreparation, CancellingStopsTheAccessOfEveryResolvedRoot)
{
    PreparationFixture fixture;
    fixture.write(QStringLiteral("First/a.dat"), 2000);
    fixture.write(QStringLiteral("Second/Deeper/b.dat"), 2000);
    const QList roots{fixture.root(QStringLiteral("First"), true), fixture.root(QStringLiteral("Second"), true)};

    struct Case {
        const char* what;
        QByteArray cancelWhenListing; // empty: cancelled before the call
    };
    const Case cases[] = {
        {"before the first root", {}},
        {"while walking the second root", fixture.path(QStringLiteral("Second/Deeper"))},
    };
    for (const Case& c : cases) {
        // The cases share one fixture, so the lists still hold the URLs of the round before.
        fixture.watched.started.clear();
        fixture.watched.stopped.clear();
        std::stop_source stop;
        if (c.cancelWhenListing.isEmpty())
            stop.request_stop();
        // Runs inside the walk. In the second case the stop arrives when Second/Deeper is listed,
        // after the first root is done and both roots may hold open access. In the first case the
        // path to match is empty and the stop has already been requested.
        fixture.reader->onList = [&](const QByteArray& listed) {
            if (listed == c.cancelWhenListing)
                stop.request_stop();
        };
        EXPECT_THROW(fixture.service().prepare(roots, deepMinimum, {}, stop.get_token()), CancellationError) << c.what;
        // Asks for equal lists and not for a number of stops, so it also holds when the stop came
        // before any access was started.
        EXPECT_EQ(fixture.watched.stopped, fixture.watched.started) << c.what;
    }
    // The callback refers to loop variables that no longer exist, so it must not stay in the
    // shared reader.
    fixture.reader->onList = {};
}

// The files that must be left out come in pairs or share a size with an offered file. If one
// slipped through, it would show up as a new bucket or as an extra entry.
TEST(DuplicateCandidatePreparation, SizesSharedByCandidatesBecomeBucketsInTheOrderFound)
{
    PreparationFixture fixture;
    // The walker delivers a folder's entries before anything below it.
    fixture.write(QStringLiteral("Root/first.mov"), 5000);
    // The four offered files of 5000 bytes lie on four different levels. Their order in the bucket
    // then depends on depth alone, not on the order in which one folder lists its entries.
    fixture.write(QStringLiteral("Root/Sub/second.mov"), 5000);
    fixture.write(QStringLiteral("Root/Sub/Deeper/third.mov"), 5000);
    // No other file has this size, so it can have no duplicate and gets no bucket.
    fixture.write(QStringLiteral("Root/alone.mov"), 6000);
    // The minimum is inclusive: two files of exactly that size form a bucket, while the two files
    // one byte smaller do not.
    fixture.write(QStringLiteral("Root/at-minimum-1.txt"), deepMinimum);
    fixture.write(QStringLiteral("Root/Sub/at-minimum-2.txt"), deepMinimum);
    fixture.write(QStringLiteral("Root/below-1.txt"), deepMinimum - 1);
    fixture.write(QStringLiteral("Root/Sub/below-2.txt"), deepMinimum - 1);
    fixture.write(QStringLiteral("Root/.hidden-1.mov"), 7000);
    fixture.write(QStringLiteral("Root/Sub/.hidden-2.mov"), 7000);
    // A Library folder directly below the root is skipped, but the one below Sub/Deeper is walked
    // like any other folder. The node_modules folder is skipped below Sub.
    fixture.write(QStringLiteral("Root/Library/in-library.mov"), 5000);
    fixture.write(QStringLiteral("Root/Sub/Deeper/Library/deeper-library.mov"), 5000);
    fixture.write(QStringLiteral("Root/Sub/node_modules/module.mov"), 5000);
    // Files that hold no blocks (placeholders) are never offered, whatever their size.
    for (const char* placeholder : {"Root/empty-1.mov", "Root/Sub/empty-2.mov"}) {
        const QString path = fixture.folder.filePath(QString::fromLatin1(placeholder));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Sets the length to 8000 without writing data, so a file system that supports sparse
        // files assigns no blocks.
        ASSERT_TRUE(file.resize(8000));
    }

    const Service::Preparation prepared =
        fixture.service().prepare({fixture.root(QStringLiteral("Root"))}, deepMinimum, {});

    EXPECT_EQ(relativePaths(prepared.sizeGroups),
              (std::vector<std::vector<QString>>{
                  {"first.mov", "Sub/second.mov", "Sub/Deeper/third.mov", "Sub/Deeper/Library/deeper-library.mov"},
                  {"at-minimum-1.txt", "Sub/at-minimum-2.txt"},
              }));
    const DuplicateCandidateFile& first = prepared.sizeGroups.front().front();
    struct stat info {};
    ASSERT_EQ(::lstat(first.url.constData(), &info), 0);
    EXPECT_EQ(first.logicalSize, 5000);
    // st_blocks counts units of 512 bytes whatever the block size of the file system. With blocks
    // of 4096 bytes, a file of 5000 bytes typically takes two of them, which is 16 units or 8192
    // bytes.
    EXPECT_EQ(first.allocatedSize, static_cast<qint64>(info.st_blocks) * 512);
    EXPECT_EQ(first.modificationDate, (FileTimestamp{info.st_mtim.tv_sec, static_cast<qint32>(info.st_mtim.tv_nsec)}));
    EXPECT_FALSE(first.creationDate);
    EXPECT_EQ(first.identity, (FileIdentity{info.st_dev, info.st_ino}));
    EXPECT_EQ(first.duplicateCategory, DuplicateCategory::videos);
    EXPECT_EQ(prepared.sizeGroups.back().front().duplicateCategory, DuplicateCategory::documents);
    EXPECT_FALSE(first.isPackage);
}

// The source a test expects its answer from. For `index` the test also has to call makeIndex with
// a threshold no higher than the minimum it asks for.
enum class Road { walk, index };

TEST(DuplicateCandidatePreparation, LibrariesAndBundlesAreNeverEnteredAndPackagesAreOneCandidate)
{
    for (const Road road : {Road::walk, Road::index}) {
        PreparationFixture fixture;
        const char* const what = road == Road::walk ? "walk" : "index";
        // Every file below is of one size, so any of them offered would join the bucket.
        fixture.write(QStringLiteral("Root/plain.bin"), 2200);
        // These folders are neither entered nor offered as a whole. The oddly cased
        // Other.XCFramework shows that the ending is matched without regard to case.
        fixture.write(QStringLiteral("Root/Family.photoslibrary/originals/a.heic"), 2200);
        fixture.write(QStringLiteral("Root/Family.photoslibrary/b.heic"), 2200);
        fixture.write(QStringLiteral("Root/Kit.xcframework/Kit.bin"), 2200);
        fixture.write(QStringLiteral("Root/Sub/Other.XCFramework/Kit.bin"), 2200);
        // A package is measured with its hidden files and offered as one unit.
        fixture.write(QStringLiteral("Root/Sub/Plugin.bundle/Contents/MacOS/plugin"), 1500);
        // 1500 + 700 = 2200, so the package joins the bucket only if the hidden file is counted.
        // On the index road these 700 bytes lie below the threshold of 1000 and still have to be
        // part of the sum.
        fixture.write(QStringLiteral("Root/Sub/Plugin.bundle/.hidden"), 700);
        fixture.write(QStringLiteral("Root/Sub/Setup.pkg/payload"), 1200);
        fixture.write(QStringLiteral("Root/Sub/Setup.pkg/.meta"), 1000);
        // The index starts at 1000 bytes, so 1024 is a minimum it may answer.
        const qint64 minimum = road == Road::index ? 1024 : deepMinimum;
        if (road == Road::index)
            fixture.makeIndex(1000);

        const Service::Preparation prepared =
            fixture.service().prepare({fixture.root(QStringLiteral("Root"))}, minimum, {});

        ASSERT_EQ(prepared.sizeGroups.size(), 1u) << what;
        const std::vector<DuplicateCandidateFile>& bucket = prepared.sizeGroups.front();
        QStringList paths;
        for (const DuplicateCandidateFile& candidate : bucket)
            paths.append(candidate.relativePath());
        paths.sort();
        EXPECT_EQ(paths, (QStringList{"Sub/Plugin.bundle", "Sub/Setup.pkg", "plain.bin"})) << what;
        for (const DuplicateCandidateFile& candidate : bucket) {
            EXPECT_EQ(candidate.logicalSize, 2200) << what;
            if (!candidate.isPackage)
                continue;
            // An installer package counts as an archive, a bundle as an application, although both
            // are folders on disk.
            const bool installer = candidate.url.endsWith(".pkg");
            EXPECT_EQ(candidate.duplicateCategory,
                      installer ? DuplicateCategory::archives : DuplicateCategory::applications)
                << what;
            EXPECT_EQ(candidate.category(), installer ? QStringLiteral("Archives") : QStringLiteral("Applications"));
            EXPECT_GT(candidate.allocatedSize, 0) << what;
            EXPECT_TRUE(candidate.modificationDate) << what;
            // Only the walk knows the folder's own identity.
            EXPECT_EQ(candidate.hasIdentity(), road == Road::walk) << what;
        }
    }
}

// A package's size is the sum of the lengths of all files and links below it, hidden ones and
// nested bundles included, and its date is the latest one found inside.
TEST(DuplicateCandidatePreparation, MeasuringAPackageCountsFilesAndLinksInsideIt)
{
    PreparationFixture fixture;
    fixture.write(QStringLiteral("Tool.app/Contents/MacOS/tool"), 3000);
    fixture.write(QStringLiteral("Tool.app/Contents/Frameworks/Inner.framework/inner"), 500);
    fixture.write(QStringLiteral("Tool.app/.signature"), 20);
    const QByteArray link = fixture.path(QStringLiteral("Tool.app/Contents/current"));
    ASSERT_EQ(::symlink("MacOS/tool", link.constData()), 0);
    // A link is counted as itself, never followed.
    ASSERT_EQ(::symlink(fixture.folder.path().toUtf8().constData(),
                        fixture.path(QStringLiteral("Tool.app/outside")).constData()),
              0);
    // The first entry is the access time, which UTIME_OMIT leaves alone; the second sets the
    // modification time.
    const timespec old[2] = {{0, UTIME_OMIT}, {1'000'000'000, 5}};
    // One file becomes far older than the rest. A measurement that took any date instead of the
    // latest could return this one and would fail the last comparison.
    ASSERT_EQ(::utimensat(AT_FDCWD, fixture.path(QStringLiteral("Tool.app/.signature")).constData(), old, 0), 0);

    const std::optional<DuplicatePackageMeasurement> measured =
        fixture.service().measurePackage(fixture.path(QStringLiteral("Tool.app")));
    ASSERT_TRUE(measured);
    // The length of a link is the length of its target text: 10 for "MacOS/tool", plus the length
    // of the folder's path for the other link.
    const qint64 linkLengths = qint64(std::strlen("MacOS/tool")) + fixture.folder.path().toUtf8().size();
    EXPECT_EQ(measured->logicalSize, 3000 + 500 + 20 + linkLengths);
    EXPECT_GE(measured->allocatedSize, 3 * 512);
    ASSERT_TRUE(measured->latestModification);
    EXPECT_GT(measured->latestModification->seconds, 1'000'000'000);

    EXPECT_FALSE(fixture.service().measurePackage(fixture.path(QStringLiteral("Missing.app"))));
    // A regular file is no package, even inside one, and gives no measurement, just like a missing
    // path.
    EXPECT_FALSE(fixture.service().measurePackage(fixture.path(QStringLiteral("Tool.app/Contents/MacOS/tool"))));
    std::stop_source stopped;
    stopped.request_stop();
    // A stopped measurement returns nothing, whereas a stopped prepare throws. Callers cannot tell
    // the stop from a missing package by the result alone.
    EXPECT_FALSE(fixture.service().measurePackage(fixture.path(QStringLiteral("Tool.app")), stopped.get_token()));
}

TEST(DuplicateCandidatePreparation, AnIndexedRootIsAnsweredFromTheIndexOnlyFromItsThresholdOn)
{
    struct Case {
        const char* what;
        qint64 minimum;
        bool readsFromIndex;
    };
    // The index holds files from 100000 bytes on. The deep minimum lies below that, so an answer
    // from the index would silently miss the smaller files, and the service has to walk.
    const Case cases[] = {
        {"recommended", recommendedMinimum, true},
        {"deep", deepMinimum, false},
    };
    for (const Case& c : cases) {
        PreparationFixture fixture;
        fixture.write(QStringLiteral("Movies/one.mov"), recommendedMinimum);
        fixture.write(QStringLiteral("Movies/Trips/two.mov"), recommendedMinimum);
        fixture.write(QStringLiteral("Movies/Trips/Old/three.mov"), recommendedMinimum);
        fixture.makeIndex(100000);
        // Completes the index beforehand, so that the prepare call below finds it ready and has no
        // progress to report.
        fixture.index->prepare();

        std::vector<std::pair<qint64, QString>> reports;
        const Service::Preparation prepared =
            fixture.service().prepare({fixture.root(QStringLiteral("Movies"))}, c.minimum,
                                      [&](qint64 count, const QString& name) { reports.emplace_back(count, name); });

        EXPECT_EQ(fixture.reader->total() == 0, c.readsFromIndex) << c.what;
        ASSERT_EQ(prepared.sizeGroups.size(), 1u) << c.what;
        QStringList paths;
        for (const DuplicateCandidateFile& candidate : prepared.sizeGroups.front())
            paths.append(candidate.relativePath());
        paths.sort();
        EXPECT_EQ(paths, (QStringList{"Trips/Old/three.mov", "Trips/two.mov", "one.mov"})) << c.what;
        // A ready index reports nothing; a walk of three folders reaches no 2,000th entry.
        EXPECT_TRUE(reports.empty()) << c.what;
    }
}

// A file's names outside the scanned folder cannot be met: the candidate carries the count of
// all its names as the listing read it, by either road.
TEST(DuplicateCandidatePreparation, BothRoadsRecordHowManyNamesAFileHas)
{
    for (const Road road : {Road::walk, Road::index}) {
        PreparationFixture fixture;
        const char* const what = road == Road::walk ? "walk" : "index";
        const QByteArray linked = QFile::encodeName(fixture.write(QStringLiteral("Movies/linked.mov"), 200000));
        fixture.write(QStringLiteral("Movies/single.mov"), 200000);
        QDir().mkpath(fixture.folder.filePath(QStringLiteral("Elsewhere")));
        // Two more names outside the scanned folder bring the file to three links, although the
        // scan meets just one of them.
        ASSERT_EQ(::link(linked.constData(), fixture.path(QStringLiteral("Elsewhere/linked.mov")).constData()), 0);
        ASSERT_EQ(::link(linked.constData(), fixture.path(QStringLiteral("Elsewhere/again.mov")).constData()), 0);
        if (road == Road::index) {
            fixture.makeIndex(100000);
            fixture.index->prepare();
        }

        // The minimum equals the index threshold, which is enough for the index to answer. On the
        // other road no index exists, so the same minimum leads to a walk.
        const Service::SizeGroups groups =
            fixture.service().prepare({fixture.root(QStringLiteral("Movies"))}, 100000, {}).sizeGroups;

        EXPECT_EQ(fixture.reader->total() == 0, road == Road::index) << what;
        ASSERT_EQ(groups.size(), 1u) << what;
        QMap<QString, quint32> names;
        for (const DuplicateCandidateFile& candidate : groups.front())
            names.insert(candidate.relativePath(), candidate.linkCount);
        EXPECT_EQ(names, (QMap<QString, quint32>{{"linked.mov", 3}, {"single.mov", 1}})) << what;
    }
}

// Keys built on one road have to match those built on the other; otherwise a fingerprint stored
// after a walk could not be found when the index delivers the same file.
TEST(DuplicateCandidatePreparation, BothRoadsGiveAFileTheSameCacheKey)
{
    PreparationFixture fixture;
    const QByteArray first = QFile::encodeName(fixture.write(QStringLiteral("Movies/a.mov"), 200000));
    const QByteArray second = QFile::encodeName(fixture.write(QStringLiteral("Movies/b.mov"), 200000));
    // Nanoseconds that a double of seconds since 1970 cannot keep.
    const timespec times[2] = {{0, UTIME_OMIT}, {1'765'432'100, 123'456'789}};
    for (const QByteArray& path : {first, second})
        ASSERT_EQ(::utimensat(AT_FDCWD, path.constData(), times, 0), 0);
    fixture.makeIndex(100000);
    fixture.index->prepare();
    const AuthorizedScanRoot movies = fixture.root(QStringLiteral("Movies"));

    const Service::SizeGroups indexed = fixture.service().prepare({movies}, 100000, {}).sizeGroups;
    // The count is never reset, so the indexed call has to come first, while zero still proves
    // that nothing was walked.
    ASSERT_EQ(fixture.reader->total(), 0);
    // The index is still there, but this minimum lies below its threshold and forces a walk over
    // the same files.
    const Service::SizeGroups walked = fixture.service().prepare({movies}, deepMinimum, {}).sizeGroups;
    ASSERT_GT(fixture.reader->total(), 0);

    ASSERT_EQ(indexed.size(), 1u);
    ASSERT_EQ(walked.size(), 1u);
    QStringList indexKeys;
    QStringList walkKeys;
    for (const DuplicateCandidateFile& candidate : indexed.front())
        indexKeys.append(DuplicateDetectorService::cacheKey(candidate));
    for (const DuplicateCandidateFile& candidate : walked.front())
        walkKeys.append(DuplicateDetectorService::cacheKey(candidate));
    indexKeys.sort();
    walkKeys.sort();
    EXPECT_EQ(indexKeys, walkKeys);
    // Near this time a double has steps of 2^-22 seconds, about 238 nanoseconds, so the exact
    // value survives only if seconds and nanoseconds are kept apart.
    EXPECT_EQ(indexed.front().front().modificationDate->nanoseconds, 123'456'789);
}

} // namespace
} // namespace corvane
