/*
 * Runs the photo candidate service over folders of small made-up files and checks which files it
 * takes, under which root, and what it refuses. A fixture builds the files and roots and hands the
 * service a reader that counts listings and an access object that records starts and stops. A run
 * resolves the roots, walks them, and returns candidates, resolved roots and the number of
 * protected places, reporting progress on the way. Files are told apart by identity, so
 * overlapping roots and hard links do not give duplicates.
 */
#include "tools/photos/PhotoCandidatePreparationService.h"

#include "access/AuthorizedScanRootBuiltIns.h"
#include "access/Bookmark.h"
#include "disk/FallbackDirectoryReader.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/PathText.h"
#include "support/CountingDirectoryReader.h"
#include "support/TemporaryDirectory.h"

#include <QDateTime>
#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {
namespace {

using Preparation = PhotoCandidatePreparationService::Preparation;

// Security-scoped access that always starts and remembers what was stopped.
struct WatchedPhotoRootAccess {
    // The two callbacks below append to these lists through a captured this pointer, so the struct
    // has to stay where it was built. A copy would go on recording into the original.
    QList<QUrl> started;
    QList<QUrl> stopped;
    SecurityScopedAccess access{[this](const QUrl& url) {
                                    started.append(url);
                                    return true;
                                },
                                [this](const QUrl& url) { stopped.append(url); }};

    // Resolving and stopping go through the same access object, so a start made for a root can be
    // matched with its stop in the lists. The result points back to this struct and must not
    // outlive it.
    ScanRootAccess scanRootAccess()
    {
        return ScanRootAccess{[this](const AuthorizedScanRoot& root) { return root.resolve(access); },
                              [this](const ResolvedScanRoot& resolved) { stopSecurityScopedAccess(resolved, access); }};
    }
};

// A folder of files to walk and a home folder beside it, both in one temporary folder.
struct CandidateFixture {
    test::TemporaryDirectory folder;
    // Shared with the walker, so a test can set a hook on the reader before a run and ask for its
    // counts after the service is gone.
    std::shared_ptr<test::CountingReader> reader =
        std::make_shared<test::CountingReader>(makeStandardDirectoryReader());
    WatchedPhotoRootAccess watched;
    // The progress calls of the latest run as pairs of count and folder; prepare() clears them
    // first.
    std::vector<std::pair<qint64, QString>> reports;

    QString home() const { return folder.filePath(QStringLiteral("home")); }
    // Files are photos to the walk as soon as they are large enough; nothing reads their pixels.
    QString write(const QString& relative, qint64 size = 4096) const
    {
        // The default of 4096 bytes is above the 2048 that a file has to exceed to be taken.
        return folder.writeFile(relative, QByteArray(size, 'p'));
    }
    // The folder need not exist, which is how a test gets a root that cannot be resolved. Each
    // call makes a new identifier, so a test that compares identifiers has to keep the root it
    // passed in.
    AuthorizedScanRoot root(const QString& relative, bool securityScoped = false) const
    {
        AuthorizedScanRoot made = makeBuiltInScanRoot(QUuid::createUuid(), relative, folder.filePath(relative),
                                                      QDateTime::currentDateTimeUtc());
        // Only roots with this flag are expected to show up in the started and stopped lists; the
        // cancelling test sets it on both of its roots.
        made.requiresSecurityScopedAccess = securityScoped;
        return made;
    }
    PhotoCandidatePreparationService service()
    {
        // Each run gets a new service, so nothing is carried from one run to the next except the
        // reader's counts and the access lists.
        return PhotoCandidatePreparationService(BulkMetadataTreeWalker(reader), watched.scanRootAccess(), home());
    }
    // Without a stop argument the token has no source behind it, so the run cannot be cancelled.
    Preparation prepare(const QList<AuthorizedScanRoot>& roots, const std::stop_token& stop = {})
    {
        reports.clear();
        return service().prepareCandidates(
            roots, [this](qint64 count, const QString& where) { reports.emplace_back(count, where); }, stop);
    }
};

QStringList relativePathsOf(const Preparation& prepared)
{
    QStringList paths;
    for (const PhotoCandidatePreparationService::CandidatePhoto& candidate : prepared.candidates)
        paths.append(candidate.relativePath);
    // Sorted so that the tests do not depend on the order of the walk. The comparison is by
    // character code, which puts capitals first: IMG_1.JPG and Trip come before a.jpeg.
    paths.sort();
    return paths;
}

TEST(PhotoCandidatePreparationTest, TakesPhotoFilesByExtensionAndSize)
{
    CandidateFixture fixture;
    // The last four are the ones to be left out: svg, tif and txt are not taken, although tiff is,
    // and a file merely called jpg has no extension. Upper case extensions count like lower case
    // ones.
    const QString names[] = {
        QStringLiteral("scan.webp"), QStringLiteral("IMG_1.JPG"), QStringLiteral("a.jpeg"),
        QStringLiteral("b.png"),     QStringLiteral("c.heic"),    QStringLiteral("d.HEIF"),
        QStringLiteral("e.tiff"),    QStringLiteral("f.gif"),     QStringLiteral("g.bmp"),
        QStringLiteral("logo.svg"),  QStringLiteral("photo.tif"), QStringLiteral("notes.txt"),
        QStringLiteral("jpg"),
    };
    for (const QString& name : names)
        fixture.write(QStringLiteral("Photos/") + name);
    // The limit itself is too small: 2048 bytes are refused and 2049 are taken.
    fixture.write(QStringLiteral("Photos/exactly-2048.jpg"), 2048);
    fixture.write(QStringLiteral("Photos/just-over.jpg"), 2049);
    // A leading dot excludes a file, and a folder with one excludes everything inside it.
    fixture.write(QStringLiteral("Photos/.hidden.jpg"));
    fixture.write(QStringLiteral("Photos/.Hidden Folder/inside.jpg"));
    fixture.write(QStringLiteral("Photos/Trip/Day 1/beach.jpg"));
    // A symbolic link is not taken, even though it leads to a file that is.
    QFile::link(fixture.folder.filePath(QStringLiteral("Photos/b.png")),
                fixture.folder.filePath(QStringLiteral("Photos/link.png")));

    const AuthorizedScanRoot root = fixture.root(QStringLiteral("Photos"));
    const Preparation prepared = fixture.prepare({root});
    EXPECT_EQ(relativePathsOf(prepared),
              (QStringList{QStringLiteral("IMG_1.JPG"), QStringLiteral("Trip/Day 1/beach.jpg"),
                           QStringLiteral("a.jpeg"), QStringLiteral("b.png"), QStringLiteral("c.heic"),
                           QStringLiteral("d.HEIF"), QStringLiteral("e.tiff"), QStringLiteral("f.gif"),
                           QStringLiteral("g.bmp"), QStringLiteral("just-over.jpg"), QStringLiteral("scan.webp")}));
    EXPECT_EQ(prepared.protectedLocationCount, 0);
    ASSERT_EQ(prepared.resolvedRoots.size(), 1u);

    const auto beach = std::find_if(prepared.candidates.begin(), prepared.candidates.end(),
                                    [](const auto& candidate) { return candidate.displayName == "beach.jpg"; });
    ASSERT_NE(beach, prepared.candidates.end());
    const QString beachPath = fixture.folder.filePath(QStringLiteral("Photos/Trip/Day 1/beach.jpg"));
    EXPECT_EQ(beach->url, QUrl::fromLocalFile(beachPath));
    EXPECT_EQ(beach->authorizedRootIdentifier, root.id);
    EXPECT_EQ(beach->fileSize, 4096);
    // At least, because a file system hands out whole blocks and may reserve more than the file's
    // length.
    EXPECT_GE(beach->allocatedSize, 4096);
    ASSERT_TRUE(beach->modificationDate.has_value());
    EXPECT_EQ(beach->modificationDate->toDateTime(), QFileInfo(beachPath).lastModified().toUTC());
}

TEST(PhotoCandidatePreparationTest, ANameThatIsNotUtf8KeepsItsBytesAndItsIdentity)
{
    CandidateFixture fixture;
    fixture.folder.makeDirectory(QStringLiteral("Photos/Trip"));
    // The byte e9 followed by a dot is not valid UTF-8. It is appended after the folder has been
    // encoded and the file is made with open(), so no text conversion can alter the name.
    const QByteArray path = QFile::encodeName(fixture.folder.filePath(QStringLiteral("Photos/Trip"))) + "/caf\xe9.jpg";
    const int file = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    ASSERT_GE(file, 0);
    ASSERT_EQ(::write(file, QByteArray(4096, 'p').constData(), 4096), 4096);
    ::close(file);
    struct stat status {};
    // Device and inode are read here directly, to compare them with the identity that the walk
    // reports.
    ASSERT_EQ(::lstat(path.constData(), &status), 0);

    const Preparation prepared = fixture.prepare({fixture.root(QStringLiteral("Photos"))});
    ASSERT_EQ(prepared.candidates.size(), 1u);
    const PhotoCandidatePreparationService::CandidatePhoto& candidate = prepared.candidates.front();
    // The path names the file again, byte for byte; the name shown marks the byte it cannot show.
    EXPECT_EQ(pathBytes(candidate.url.toLocalFile()), path);
    EXPECT_EQ(pathBytes(candidate.relativePath), "Trip/caf\xe9.jpg");
    EXPECT_EQ(candidate.displayName, QStringLiteral(u"caf\ufffd.jpg"));
    EXPECT_EQ(candidate.identity, (FileIdentity{status.st_dev, status.st_ino}));
}

TEST(PhotoCandidatePreparationTest, PlacesWithoutTheUsersPhotosAreCountedAndNotEntered)
{
    CandidateFixture fixture;
    fixture.write(QStringLiteral("Photos/kept.jpg"));
    // The spellings BUILD and PhotosLibrary show that letter case does not matter to the refusal.
    const QString refused[] = {
        QStringLiteral("Photos/Pods/a.jpg"),
        QStringLiteral("Photos/BUILD/b.jpg"),
        QStringLiteral("Photos/node_modules/c.jpg"),
        QStringLiteral("Photos/Tool.app/Contents/Resources/d.png"),
        QStringLiteral("Photos/Assets.xcassets/e.png"),
        QStringLiteral("Photos/web/icons/f.png"),
        QStringLiteral("Photos/Trip.PhotosLibrary/originals/g.jpg"),
    };
    for (const QString& path : refused)
        fixture.write(path);
    // Not entered for its extension, and not counted.
    fixture.write(QStringLiteral("Photos/Share.appex/h.png"));
    // An icon folder refused as a folder: the files beside it are still taken.
    fixture.write(QStringLiteral("Photos/android/res/drawable/i.png"));
    fixture.write(QStringLiteral("Photos/android/res/mipmap-hdpi/j.png"));

    const Preparation prepared = fixture.prepare({fixture.root(QStringLiteral("Photos"))});
    // Besides kept.jpg only the drawable image is left, so the refusal of mipmap-hdpi does not
    // spread to its parent or its sibling.
    EXPECT_EQ(relativePathsOf(prepared),
              (QStringList{QStringLiteral("android/res/drawable/i.png"), QStringLiteral("kept.jpg")}));
    // The seven above and android/res/mipmap-hdpi.
    EXPECT_EQ(prepared.protectedLocationCount, 8);
    // A count of zero proves that the folder was never listed, which the missing candidates alone
    // would not show.
    EXPECT_EQ(fixture.reader->count(QFile::encodeName(fixture.folder.filePath(QStringLiteral("Photos/Pods")))), 0);
    EXPECT_EQ(fixture.reader->count(QFile::encodeName(fixture.folder.filePath(QStringLiteral("Photos/Share.appex")))),
              0);
}

TEST(PhotoCandidatePreparationTest, ARootInsideTheHomesLibraryYieldsNothing)
{
    CandidateFixture fixture;
    fixture.write(QStringLiteral("home/Library/Pictures/top.jpg"));
    fixture.write(QStringLiteral("home/Library/Pictures/One/a.jpg"));
    fixture.write(QStringLiteral("home/Library/Pictures/Two/b.jpg"));
    fixture.write(QStringLiteral("home/Library/Pictures/Two/Deeper/c.jpg"));
    // Shares the first letters of Library but is a different folder. It is there to catch a
    // comparison by plain text prefix instead of whole path parts.
    fixture.write(QStringLiteral("home/LibraryOld/d.jpg"));

    const Preparation inside = fixture.prepare({fixture.root(QStringLiteral("home/Library/Pictures"))});
    // Even top.jpg, which lies directly in the root, is not taken.
    EXPECT_TRUE(inside.candidates.empty());
    EXPECT_EQ(inside.protectedLocationCount, 2); // One and Two, refused before Deeper is seen
    // The root is still resolved and returned; only its contents are refused.
    EXPECT_EQ(inside.resolvedRoots.size(), 1u);

    const Preparation home = fixture.prepare({fixture.root(QStringLiteral("home"))});
    EXPECT_EQ(relativePathsOf(home), QStringList{QStringLiteral("LibraryOld/d.jpg")});
    // From the home folder, Library is refused as one place, so the folders inside it do not add
    // to the count.
    EXPECT_EQ(home.protectedLocationCount, 1);
}

TEST(PhotoCandidatePreparationTest, OverlappingRootsGiveAFileOnceUnderTheFirstRoot)
{
    CandidateFixture fixture;
    fixture.write(QStringLiteral("Outer/a.jpg"));
    fixture.write(QStringLiteral("Outer/Inner/b.jpg"));
    const AuthorizedScanRoot outer = fixture.root(QStringLiteral("Outer"));
    const AuthorizedScanRoot inner = fixture.root(QStringLiteral("Outer/Inner"));

    // With Outer first, b.jpg belongs to it as Inner/b.jpg, and Inner adds nothing. With Inner
    // first, b.jpg belongs to Inner under its bare name, and Outer adds only a.jpg. Either way
    // there are two candidates and both roots count as resolved.
    for (const bool outerFirst : {true, false}) {
        const Preparation prepared = fixture.prepare(outerFirst ? QList{outer, inner} : QList{inner, outer});
        ASSERT_EQ(prepared.candidates.size(), 2u) << outerFirst;
        ASSERT_EQ(prepared.resolvedRoots.size(), 2u);
        for (const auto& candidate : prepared.candidates) {
            const bool underInner = candidate.displayName == QStringLiteral("b.jpg");
            const AuthorizedScanRoot& expected = underInner && !outerFirst ? inner : outer;
            EXPECT_EQ(candidate.authorizedRootIdentifier, expected.id) << outerFirst;
            EXPECT_EQ(candidate.relativePath,
                      underInner && outerFirst ? QStringLiteral("Inner/b.jpg") : candidate.displayName);
        }
    }
}

TEST(PhotoCandidatePreparationTest, OneFileUnderTwoNamesIsTakenOnce)
{
    CandidateFixture fixture;
    fixture.write(QStringLiteral("Photos/a.jpg"));
    fixture.write(QStringLiteral("Photos/Sub/b.jpg"));
    // A hard link gives the same inode a second name, so three names stand for two files.
    ASSERT_EQ(::link(QFile::encodeName(fixture.folder.filePath(QStringLiteral("Photos/a.jpg"))).constData(),
                     QFile::encodeName(fixture.folder.filePath(QStringLiteral("Photos/Sub/a-again.jpg"))).constData()),
              0);
    ASSERT_TRUE(QFile::link(fixture.folder.filePath(QStringLiteral("Photos")),
                            fixture.folder.filePath(QStringLiteral("Shortcut"))));
    // The second root is the first one's Sub folder, reached through a link, so its paths differ.
    const AuthorizedScanRoot photos = fixture.root(QStringLiteral("Photos"));
    const AuthorizedScanRoot shortcut = fixture.root(QStringLiteral("Shortcut/Sub"));

    const Preparation prepared = fixture.prepare({photos, shortcut});
    // Comparing paths would miss the files reached through Shortcut, since their paths differ. The
    // test does not fix which of the two names of a.jpg is kept, only that there are two files and
    // that the first root owns them.
    EXPECT_EQ(prepared.candidates.size(), 2u);
    for (const auto& candidate : prepared.candidates)
        EXPECT_EQ(candidate.authorizedRootIdentifier, photos.id) << candidate.relativePath.toStdString();
    // With one root the hard link is still found, so duplicates are dropped within a root as well
    // as between roots.
    const Preparation alone = fixture.prepare({photos});
    EXPECT_EQ(alone.candidates.size(), 2u);
}

TEST(PhotoCandidatePreparationTest, RootsThatDoNotResolveAreLeftOutWithoutAWord)
{
    CandidateFixture fixture;
    fixture.write(QStringLiteral("Photos/a.jpg"));
    // The folder is never created, so this root has nothing to resolve to; the damaged one below
    // points to a real folder but its bookmark cannot be read.
    const AuthorizedScanRoot gone = fixture.root(QStringLiteral("Gone"));
    AuthorizedScanRoot damaged = fixture.root(QStringLiteral("Photos"));
    damaged.bookmarkData = "not a bookmark";

    for (const QList<AuthorizedScanRoot>& roots : {QList<AuthorizedScanRoot>{}, QList{gone, damaged}}) {
        const Preparation prepared = fixture.prepare(roots);
        EXPECT_TRUE(prepared.candidates.empty());
        EXPECT_TRUE(prepared.resolvedRoots.empty());
        EXPECT_EQ(prepared.protectedLocationCount, 0);
    }
    // The bad root comes first, which shows that it does not end the run for the roots after it.
    const Preparation withGood = fixture.prepare({gone, fixture.root(QStringLiteral("Photos"))});
    EXPECT_EQ(withGood.candidates.size(), 1u);
    EXPECT_EQ(withGood.resolvedRoots.size(), 1u);
}

TEST(PhotoCandidatePreparationTest, ProgressEveryTwentyFiveCandidatesWithTheirFolder)
{
    CandidateFixture fixture;
    fixture.write(QStringLiteral("Photos/first.jpg"));
    for (int index = 0; index < 30; ++index)
        fixture.write(QStringLiteral("Photos/Trip/Day 1/%1.jpg").arg(index, 2, 10, QLatin1Char('0')));
    const Preparation prepared = fixture.prepare({fixture.root(QStringLiteral("Photos"))});
    ASSERT_EQ(prepared.candidates.size(), 31u);
    // A folder's files come before anything below it.
    EXPECT_EQ(fixture.reports,
              (std::vector<std::pair<qint64, QString>>{{0, QString()}, {25, QStringLiteral("Trip/Day 1")}}));
}

TEST(PhotoCandidatePreparationTest, CancellingStopsTheAccessOfEveryResolvedRoot)
{
    CandidateFixture fixture;
    fixture.write(QStringLiteral("First/a.jpg"));
    fixture.write(QStringLiteral("Second/Deeper/b.jpg"));
    const QList roots{fixture.root(QStringLiteral("First"), true), fixture.root(QStringLiteral("Second"), true)};

    // The first round asks to stop before the run begins, so no access is started. The second asks
    // while the second root is being walked, when both roots have been started and both have to be
    // stopped.
    for (const QString& cancelAt : {QString(), fixture.folder.filePath(QStringLiteral("Second/Deeper"))}) {
        fixture.watched.started.clear();
        fixture.watched.stopped.clear();
        std::stop_source stop;
        if (cancelAt.isEmpty())
            stop.request_stop();
        // The hook holds references to the stop source and the path of this round. It is set again
        // in each round before the run and cleared after the loop, so it is not called once they
        // are gone.
        fixture.reader->onList = [&](const QByteArray& listed) {
            if (listed == QFile::encodeName(cancelAt))
                stop.request_stop();
        };
        EXPECT_THROW(fixture.prepare(roots, stop.get_token()), CancellationError) << cancelAt.toStdString();
        // Compares the lists as a whole, so each started address must have been stopped exactly
        // once and in the same order.
        EXPECT_EQ(fixture.watched.stopped, fixture.watched.started);
        EXPECT_EQ(fixture.watched.started.size(), cancelAt.isEmpty() ? 0 : 2);
    }
    fixture.reader->onList = {};
}

} // namespace
} // namespace corvane
