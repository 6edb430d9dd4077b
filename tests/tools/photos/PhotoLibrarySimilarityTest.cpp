/*
 * Checks the pass that looks for similar shots in a photo library, using a fake library and fake
 * printing. A pass checks access, reads the assets, picks those with a neighbour in time, gets a
 * print for each from the cache or from a small picture, compares near pairs and joins the alike
 * ones into scored sets. The fixture's scan() runs one whole pass and keeps its cache and progress
 * lines. Unless a test passes in a cache of its own, only the cache file in the fixture's folder
 * carries prints from one scan() to the next. The last tests call access and deletion directly,
 * without the fixture.
 */
#include "tools/photos/FeaturePrintCache.h"
#include "tools/photos/PhotoLibrarySimilarityService.h"
#include "tools/photos/UnavailablePhotoLibrary.h"

#include "support/FakePhotoLibrary.h"
#include "support/LogCapture.h"
#include "support/TemporaryDirectory.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>
#include <stop_token>
#include <utility>

#include <sys/stat.h>

namespace corvane {
namespace {

using test::FakeFeaturePrinting;
using test::FakePhotoLibrary;
using test::TemporaryDirectory;

constexpr qint64 libraryTestEpoch = 1'700'000'000;

// Makes an asset taken the given number of seconds after the test epoch, or one without a date.
// The modification date is the same for every asset, so a cache key built from it differs only by
// identifier until a test changes the date.
PhotoLibraryAsset libraryAsset(const QString& identifier, std::optional<double> takenAfter, qint64 width = 4032,
                               qint64 height = 3024)
{
    PhotoLibraryAsset asset;
    asset.localIdentifier = identifier;
    if (takenAfter) {
        // Splits the seconds into whole seconds and nanoseconds: 180.001 becomes 180 s and about
        // 1,000,000 ns. Without the fraction, the cases just past the time window would fall
        // exactly on it.
        const auto whole = qint64(*takenAfter);
        asset.creationDate = FileTimestamp{libraryTestEpoch + whole, qint32((*takenAfter - double(whole)) * 1e9)};
    }
    asset.modificationDate = FileTimestamp{libraryTestEpoch + 86'400, 0};
    asset.pixelWidth = width;
    asset.pixelHeight = height;
    return asset;
}

// Gives an empty array when the file can't be opened, so a test that compares contents has to make
// sure first that the file exists or isn't empty.
QByteArray libraryTestFileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Shows whether a file was replaced even when the new bytes are the same, because a new file
// renamed into place has another inode. A failed stat gives 0, so two missing files would look
// equal; callers check first that the file exists.
ino_t libraryTestInode(const QString& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

using ProgressLine = std::pair<QString, double>;
using ComparedPairs = std::set<std::pair<QString, QString>>;

class PhotoLibrarySimilarityTest : public ::testing::Test {
protected:
    PhotoLibrarySimilarityTest()
        : library(std::make_shared<FakePhotoLibrary>())
        , printing(std::make_shared<FakeFeaturePrinting>())
    {
    }

    // Neither folder in this path exists when a test starts, so finding them afterwards means that
    // something was saved.
    QString cachePath() const { return folder.filePath(QStringLiteral("Caches/SimilarPhotos/feature-prints.plist")); }

    // Runs one pass with the library and printing the fixture holds at that moment, so a test can
    // swap either between passes. If the pass throws, the cache and the progress lines gathered so
    // far stay available.
    std::vector<SimilarPhotoGroup> scan(std::shared_ptr<FeaturePrintCache> cache = {},
                                        PhotoLibrarySimilarityService::Options options = {}, std::stop_token stop = {})
    {
        // Without a cache from the caller, each pass gets a new object on the same file. Prints
        // kept only in memory are then gone, and reuse between passes has to go through the file.
        lastCache = cache ? std::move(cache) : std::make_shared<FeaturePrintCache>(cachePath());
        // Cleared before the pass, so an empty list afterwards means this pass reported nothing.
        progress.clear();
        PhotoLibrarySimilarityService service(options, lastCache, library, printing);
        return service.scanLibrary(
            [this](const QString& message, double fraction) {
                progress.append({message, fraction});
            },
            stop);
    }

    QStringList progressMessages() const
    {
        QStringList messages;
        for (const ProgressLine& line : progress)
            messages.append(line.first);
        return messages;
    }

    static QStringList identifiersOf(const SimilarPhotoGroup& group)
    {
        QStringList identifiers;
        // A photo without an asset identifier shows up as an empty string, so it makes the
        // comparison fail instead of dropping out unseen.
        for (const PhotoItem& photo : group.items)
            identifiers.append(photo.assetIdentifier.value_or(QString()));
        return identifiers;
    }

    TemporaryDirectory folder;
    std::shared_ptr<FakePhotoLibrary> library;
    std::shared_ptr<FakeFeaturePrinting> printing;
    std::shared_ptr<FeaturePrintCache> lastCache;
    QList<ProgressLine> progress;
};

// Covers the statuses that give no access, including one where the user hasn't been asked yet. The
// pass must fail at once and must not ask by itself: asking is left to requestAccess.
TEST_F(PhotoLibrarySimilarityTest, WithoutAccessThrowsBeforeAnyProgressAndAsksNobody)
{
    for (PhotoLibraryAuthorizationStatus status :
         {PhotoLibraryAuthorizationStatus::notDetermined, PhotoLibraryAuthorizationStatus::restricted,
          PhotoLibraryAuthorizationStatus::denied, PhotoLibraryAuthorizationStatus::unavailable}) {
        SCOPED_TRACE(int(status));
        library->status = status;
        library->assets = {libraryAsset("A", 0), libraryAsset("B", 1)};
        try {
            scan();
            FAIL() << "the pass went on without access";
        } catch (const PhotoLibrarySimilarityService::Failure& failure) {
            EXPECT_EQ(failure.failureCase(), PhotoLibrarySimilarityService::Failure::Case::accessDenied);
            EXPECT_EQ(failure.description(),
                      QStringLiteral("Corvane can't read your Photos library. Allow it in "
                                     "System Settings › Privacy & Security › Photos."));
        }
        EXPECT_TRUE(progress.isEmpty());
        EXPECT_EQ(library->authorizationRequests(), 0);
        EXPECT_EQ(library->imageAssetFetches(), 0);
    }
}

TEST_F(PhotoLibrarySimilarityTest, PassesThatEndBeforePrintsNeitherReadNorWriteTheCache)
{
    // A valid file with a print of every photo: a pass that read it would hold them.
    FeaturePrintCache seeded(cachePath());
    // The keys are built from the same identifier and modification date that the scanned assets
    // below have. A pass that loaded the file would therefore find these prints, which the check
    // on lastCache would notice.
    for (const char* identifier : {"A", "B", "C"})
        seeded.store(FakeFeaturePrinting::printOf(identifier),
                     featurePrintKey(identifier, libraryAsset(identifier, 0).modificationDate));
    seeded.save();
    const QByteArray before = libraryTestFileBytes(cachePath());
    ASSERT_FALSE(before.isEmpty());

    // In each row no photo has a neighbour within 180 s: there are too few photos, the gaps are
    // too long (180.001 s and 219.999 s), or there are no dates to compare. The pass ends after
    // its first progress line.
    const struct {
        const char* name;
        std::vector<PhotoLibraryAsset> assets;
        QStringList messages;
    } cases[] = {
        {"empty", {}, {"Reading your Photos library…"}},
        {"single", {libraryAsset("A", 0)}, {"Reading your Photos library…"}},
        {"apart",
         {libraryAsset("A", 0), libraryAsset("B", 180.001), libraryAsset("C", 400)},
         {"Reading your Photos library…"}},
        {"undated",
         {libraryAsset("A", std::nullopt), libraryAsset("B", std::nullopt)},
         {"Reading your Photos library…"}},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        library->assets = example.assets;
        EXPECT_TRUE(scan().empty());
        EXPECT_EQ(progressMessages(), example.messages);
        ASSERT_EQ(progress.size(), 1);
        EXPECT_EQ(progress.front().second, 0.0);
        EXPECT_FALSE(lastCache->print(featurePrintKey("A", libraryAsset("A", 0).modificationDate)))
            << "the cache file was read";
        EXPECT_EQ(libraryTestFileBytes(cachePath()), before);
        EXPECT_TRUE(library->imageCalls().isEmpty());
    }
}

// A photo is printed only if the one just before or just after it in the library's order lies
// within 180 s, with the limit included. The rows look at the image requests, since each print
// made needs one picture.
TEST_F(PhotoLibrarySimilarityTest, NeighboursInTimeAreTheOnlyPhotosPrinted)
{
    const struct {
        const char* name;
        std::vector<PhotoLibraryAsset> assets;
        QStringList printed;
    } cases[] = {
        {"exactly the window apart", {libraryAsset("A", 0), libraryAsset("B", 180)}, {"A", "B"}},
        {"just past the window", {libraryAsset("A", 0), libraryAsset("B", 180.001)}, {}},
        {"the neighbour after", {libraryAsset("A", 0), libraryAsset("B", 500), libraryAsset("C", 600)}, {"B", "C"}},
        {"an undated photo between",
         {libraryAsset("A", 0), libraryAsset("U", std::nullopt), libraryAsset("B", 10)},
         {}},
        {"an undated photo beside a pair",
         {libraryAsset("A", 0), libraryAsset("B", 10), libraryAsset("U", std::nullopt)},
         {"A", "B"}},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        // The fake adds up its image requests, so a new one is needed for each row.
        library = std::make_shared<FakePhotoLibrary>();
        library->assets = example.assets;
        // A cache without a path has no file to load from. With the fixture's file, prints saved
        // by an earlier row would be reused under the same keys and their image requests would be
        // missing.
        scan(std::make_shared<FeaturePrintCache>(std::nullopt));
        EXPECT_EQ(library->imageRequestIdentifiers(), example.printed);
    }
}

// Asks for pictures that fit within 360 × 360 with their whole content, and only from what is
// already on this machine. A scan of a large library must not set off downloads.
TEST_F(PhotoLibrarySimilarityTest, PrintsComeFromSmallPicturesNeverFetchedOverTheNetwork)
{
    library->assets = {libraryAsset("A", 0), libraryAsset("B", 5)};
    scan();
    const QList<FakePhotoLibrary::ImageCall> calls = library->imageCalls();
    ASSERT_EQ(calls.size(), 2);
    for (const FakePhotoLibrary::ImageCall& call : calls) {
        EXPECT_EQ(call.request.targetSize, QSize(360, 360));
        EXPECT_EQ(call.request.contentMode, PhotoLibrary::ContentMode::aspectFit);
        EXPECT_FALSE(call.request.networkAccessAllowed);
    }
}

TEST_F(PhotoLibrarySimilarityTest, EachPhotoMeetsOnlyItsNextTwelveFollowersWithinTheWindow)
{
    // Three photos 100 s apart: A's look stops at C, 200 s after it; A–B and B–C make one set.
    library->assets = {libraryAsset("A", 0), libraryAsset("B", 100), libraryAsset("C", 200)};
    printing->setDistance("A", "B", 0.1F);
    printing->setDistance("B", "C", 0.1F);
    std::vector<SimilarPhotoGroup> groups = scan();
    // A and C are never compared, yet they end up in one set because both are linked to B. A set
    // can therefore span more time than the window.
    EXPECT_EQ(printing->comparisons(), (ComparedPairs{{"A", "B"}, {"B", "C"}}));
    ASSERT_EQ(groups.size(), 1U);
    EXPECT_EQ(identifiersOf(groups.front()), (QStringList{"A", "B", "C"}));

    // Fourteen photos a second apart: the first is compared with the next twelve, never the 13th.
    library->assets.clear();
    for (int number = 0; number < 14; ++number)
        library->assets.push_back(libraryAsset(QString::number(number), number));
    printing = std::make_shared<FakeFeaturePrinting>();
    // The pair would be a perfect match if it were ever compared, so the empty result proves it
    // wasn't. At 13 s apart it lies well within the window; only the limit of twelve followers
    // rules it out.
    printing->setDistance("0", "13", 0.0F);
    groups = scan();
    ComparedPairs first;
    for (const auto& pair : printing->comparisons())
        if (pair.first == QStringLiteral("0"))
            first.insert(pair);
    EXPECT_EQ(first.size(), 12U);
    EXPECT_FALSE(first.count({"0", "13"}));
    EXPECT_TRUE(groups.empty());
}

// The sides are compared by shape, width against height. The ratios are 1.33 against 1.18 in the
// accepted row and 1.33 against 1.14 in the refused one. A side of 0 means the size is unknown,
// and then the pair is compared anyway.
TEST_F(PhotoLibrarySimilarityTest, ShotsOfAnotherShapeAreNeverPairedUnlessASideIsUnknown)
{
    const struct {
        const char* name;
        QSize first;
        QSize second;
        bool compared;
    } cases[] = {
        {"landscape and portrait", {4032, 3024}, {3024, 4032}, false},
        {"within the tolerance", {4000, 3000}, {4000, 3400}, true},
        {"past the tolerance", {4000, 3000}, {4000, 3500}, false},
        {"no size reported", {0, 0}, {3024, 4032}, true},
        {"a missing height", {3024, 4032}, {4032, 0}, true},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        library->assets = {libraryAsset("A", 0, example.first.width(), example.first.height()),
                           libraryAsset("B", 1, example.second.width(), example.second.height())};
        printing = std::make_shared<FakeFeaturePrinting>();
        // Distance 0 makes any compared pair a set, so the number of comparisons and the number of
        // sets must agree in each row.
        printing->setDistance("A", "B", 0.0F);
        const std::vector<SimilarPhotoGroup> groups = scan();
        EXPECT_EQ(printing->comparisons().size(), example.compared ? 1U : 0U);
        EXPECT_EQ(groups.size(), example.compared ? 1U : 0U);
    }
}

// The expected scores fit 100 − 50 × the mean distance with the fraction dropped: 0.25 gives 87.5,
// so 87, and the mean of 0.1 and 0.2 gives 92. A mean of 0.9 would give 55 and is raised to 75.
TEST_F(PhotoLibrarySimilarityTest, ScoresFollowTheMeanDistanceAndNeverFallBelowSeventyFive)
{
    const struct {
        const char* name;
        float distanceAB;
        float distanceBC;
        float threshold;
        int score;
    } cases[] = {
        {"identical", 0.0F, 0.0F, 0.25F, 100},
        {"at the threshold", 0.25F, 0.25F, 0.25F, 87},
        {"mixed", 0.1F, 0.2F, 0.25F, 92},
        {"far apart with a wide threshold", 0.9F, 0.9F, 1.0F, 75},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        // A and C are 100 s apart and so within the window too, but no distance is set for them.
        // The row that scores 100 shows that such an unlinked pair doesn't pull the mean down.
        library->assets = {libraryAsset("A", 0), libraryAsset("B", 10), libraryAsset("C", 100)};
        printing = std::make_shared<FakeFeaturePrinting>();
        printing->setDistance("A", "B", example.distanceAB);
        printing->setDistance("B", "C", example.distanceBC);
        PhotoLibrarySimilarityService::Options options;
        options.distanceThreshold = example.threshold;
        const std::vector<SimilarPhotoGroup> groups = scan({}, options);
        ASSERT_EQ(groups.size(), 1U);
        EXPECT_EQ(groups.front().items.size(), 3U);
        EXPECT_EQ(groups.front().similarityScorePercentage, example.score);
    }
    // A distance past the threshold joins nothing; 0.25 itself is alike.
    printing = std::make_shared<FakeFeaturePrinting>();
    printing->setDistance("A", "B", 0.2501F);
    // The assets are still those of the last row, and this pass uses the default options, so it
    // tests the default threshold.
    EXPECT_TRUE(scan().empty());
}

// The smaller set is the earlier one, so putting the larger set first can't be mistaken for
// ordering by time. Within a set the photos follow their capture time.
TEST_F(PhotoLibrarySimilarityTest, SetsHoldLibraryPhotosInCaptureOrderLargestSetFirst)
{
    library->assets = {libraryAsset("S1", 0, 4032, 3024), libraryAsset("S2", 5, 4032, 3024), libraryAsset("L1", 1000),
                       libraryAsset("L2", 1003), libraryAsset("L3", 1005)};
    // Removes the date that libraryAsset sets, to check that a photo without one is still grouped
    // and that its item has none either.
    library->assets[0].modificationDate.reset();
    // The name comes from the first resource, and the size is the sum of all known sizes: 5000 +
    // 10 = 5010 for L2, and 1000 for S1, whose second size is unknown. S2 has no resources and
    // falls back to the name "Photo" and size 0.
    library->resources = {
        {"S1", {{"IMG_0001.HEIC", 1000}, {"IMG_0001.MOV", std::nullopt}}},
        {"S2", {}},
        {"L1", {{"IMG_0101.JPG", 4000}}},
        {"L2", {{"IMG_0102.JPG", 5000}, {"IMG_0102.AAE", 10}}},
        {"L3", {{"IMG_0103.JPG", 6000}}},
    };
    printing->setDistance("S1", "S2", 0.0F);
    // L1 and L2 have no distance of their own and come together only through L3.
    printing->setDistance("L1", "L3", 0.1F);
    printing->setDistance("L2", "L3", 0.1F);
    const std::vector<SimilarPhotoGroup> groups = scan();

    ASSERT_EQ(groups.size(), 2U);
    EXPECT_EQ(identifiersOf(groups[0]), (QStringList{"L1", "L2", "L3"}));
    EXPECT_EQ(identifiersOf(groups[1]), (QStringList{"S1", "S2"}));
    // The set's id is "photos:" followed by the id of its first photo, which has a "photos:"
    // prefix itself; hence the doubled word.
    EXPECT_EQ(groups[0].id, QStringLiteral("photos:photos:L1"));
    EXPECT_EQ(library->resourceFetches().size(), 1) << "the sizes come from one fetch";

    const PhotoItem& first = groups[1].items[0];
    EXPECT_EQ(first.id, QStringLiteral("photos:S1"));
    EXPECT_EQ(first.url, QUrl(QStringLiteral("photos-asset://library/S1")));
    EXPECT_EQ(first.displayName, QStringLiteral("IMG_0001.HEIC"));
    EXPECT_EQ(first.relativePath, QStringLiteral("Photos Library"));
    EXPECT_EQ(first.authorizedRootIdentifier, photosLibraryRootIdentifier);
    EXPECT_EQ(first.fileSize, 1000);
    EXPECT_EQ(first.allocatedSize, 1000);
    EXPECT_EQ(first.width, 4032);
    EXPECT_EQ(first.height, 3024);
    EXPECT_DOUBLE_EQ(first.megapixels, 4032.0 * 3024.0 / 1e6);
    EXPECT_EQ(first.creationDate, library->assets[0].creationDate);
    EXPECT_EQ(first.capturedDate, library->assets[0].creationDate);
    EXPECT_FALSE(first.modificationDate);
    EXPECT_FALSE(first.colorSpace);
    EXPECT_FALSE(first.colorProfile);
    // Library photos are judged by their feature prints, so the hash and signature used for files
    // on disk stay empty. Code that takes both kinds of items can't rely on these two fields.
    EXPECT_EQ(first.perceptualHash, 0U);
    EXPECT_TRUE(first.visualSignature.isEmpty());
    EXPECT_EQ(first.assetIdentifier, QStringLiteral("S1"));
    EXPECT_FALSE(first.isSelected);

    const PhotoItem& second = groups[1].items[1];
    EXPECT_EQ(second.displayName, QStringLiteral("Photo")) << "an asset without resources";
    EXPECT_EQ(second.fileSize, 0);
    EXPECT_EQ(groups[0].items[1].allocatedSize, 5010);

    // An identifier with characters a URL escapes reads back whole from its path.
    library->assets = {libraryAsset("9F3C-41/L0/001 #%", 0), libraryAsset("B", 1)};
    printing->setDistance("9F3C-41/L0/001 #%", "B", 0.0F);
    const std::vector<SimilarPhotoGroup> escaped = scan();
    ASSERT_EQ(escaped.size(), 1U);
    EXPECT_EQ(escaped[0].items[0].url.scheme(), QStringLiteral("photos-asset"));
    EXPECT_EQ(escaped[0].items[0].url.host(), QStringLiteral("library"));
    EXPECT_EQ(escaped[0].items[0].url.path().mid(1), QStringLiteral("9F3C-41/L0/001 #%"));
}

// Forty-five photos one second apart all need a print. That gives six lines: the start, after 20,
// 40 and 45 prints, the grouping and the end.
TEST_F(PhotoLibrarySimilarityTest, ProgressComesEveryTwentyPrintsAndAtTheLast)
{
    for (int number = 0; number < 45; ++number)
        library->assets.push_back(libraryAsset(QString::number(number), number));
    printing->setDistance("0", "1", 0.0F);
    scan();
    ASSERT_EQ(progress.size(), 6);
    EXPECT_EQ(progress[0], ProgressLine("Reading your Photos library…", 0.0));
    EXPECT_EQ(progress[1].first, QStringLiteral("Comparing photo series · 20 of 45"));
    // Printing covers the range from 0.05 to 0.9. After 20 of 45 prints this is 0.05 + 17 ÷ 45,
    // about 0.43, and after the last one exactly the upper end.
    EXPECT_DOUBLE_EQ(progress[1].second, 0.05 + 20 * 0.85 / 45);
    EXPECT_EQ(progress[2].first, QStringLiteral("Comparing photo series · 40 of 45"));
    EXPECT_EQ(progress[3].first, QStringLiteral("Comparing photo series · 45 of 45"));
    EXPECT_DOUBLE_EQ(progress[3].second, 0.9);
    EXPECT_EQ(progress[4], ProgressLine("Grouping similar photos…", 0.92));
    EXPECT_EQ(progress[5], ProgressLine("Photos library checked", 1.0));
}

TEST_F(PhotoLibrarySimilarityTest, PrintsAreReusedUntilAPhotoChangesAndFailuresAreRetried)
{
    library->assets = {libraryAsset("A", 0), libraryAsset("B", 10), libraryAsset("C", 20)};
    printing->setDistance("A", "B", 0.0F);
    printing->failing = {"C"};
    ASSERT_EQ(scan().size(), 1U);
    // The counter includes failed attempts: A and B succeed and C fails, which makes three. The
    // checks below add up from here, since the same printing object stays in use.
    EXPECT_EQ(printing->printsMade(), 3);
    ASSERT_TRUE(QFileInfo::exists(cachePath()));
    const QByteArray firstFile = libraryTestFileBytes(cachePath());

    // Unchanged: only the photo without a print is tried again; nothing new, nothing written.
    const ino_t firstInode = libraryTestInode(cachePath());
    ASSERT_EQ(scan().size(), 1U);
    // A and B come from the file, and only C is tried again, so the count rises by one. A failure
    // must not be remembered as a result, or C would never get a print.
    EXPECT_EQ(printing->printsMade(), 4);
    // One missing print is also the last one, so it brings a single progress line despite the step
    // of twenty.
    EXPECT_EQ(progressMessages().filter("Comparing photo series").size(), 1);
    EXPECT_EQ(libraryTestInode(cachePath()), firstInode);

    // Once it prints, the file is rewritten with it; then a pass finds every print and writes nothing.
    printing->failing.clear();
    scan();
    EXPECT_EQ(printing->printsMade(), 5);
    const QByteArray withC = libraryTestFileBytes(cachePath());
    // The contents must differ now that C's print is in the file. The passes before and after this
    // one leave the inode as it was, so the file is replaced only when there is something new to
    // keep.
    EXPECT_NE(withC, firstFile);
    const ino_t secondInode = libraryTestInode(cachePath());
    scan();
    EXPECT_EQ(printing->printsMade(), 5);
    EXPECT_TRUE(progressMessages().filter("Comparing photo series").isEmpty());
    EXPECT_EQ(libraryTestInode(cachePath()), secondInode);

    // An edited photo has a new key and is printed again.
    library->assets[1].modificationDate = FileTimestamp{libraryTestEpoch + 90'000, 500'000'000};
    scan();
    EXPECT_EQ(printing->printsMade(), 6);
}

// Both photos are close enough to be printed, so the pass gets as far as printing, but with no
// print to keep it must not save. Even the parent folders are left uncreated.
TEST_F(PhotoLibrarySimilarityTest, APassThatPrintsNothingCreatesNoFolder)
{
    library->assets = {libraryAsset("A", 0), libraryAsset("B", 10)};
    printing->failing = {"A", "B"};
    EXPECT_TRUE(scan().empty());
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("Caches"))));
}

TEST_F(PhotoLibrarySimilarityTest, AStopWhilePrintingThrowsAndSavesNothing)
{
    for (int number = 0; number < 30; ++number)
        library->assets.push_back(libraryAsset(QString::number(number), number));
    std::stop_source stop;
    int reports = 0;
    lastCache = std::make_shared<FeaturePrintCache>(cachePath());
    // Built here and not through scan(), because the progress callback itself has to ask for the
    // stop.
    PhotoLibrarySimilarityService service({}, lastCache, library, printing);
    EXPECT_THROW(service.scanLibrary(
                     [&](const QString& message, double) {
                         ++reports;
                         if (message.startsWith(QStringLiteral("Comparing photo series")))
                             stop.request_stop(); // after the 20th of 30 prints
                     },
                     stop.get_token()),
                 CancellationError);
    // The two lines are the start and "20 of 30". The stop is noticed before the next report, and
    // the 20 finished prints are given up, not saved for later.
    EXPECT_EQ(reports, 2);
    EXPECT_FALSE(QFileInfo::exists(cachePath()));
}

// A, B and C are neighbours and get compared, while D and E stand alone, hence 3 of 5. The first
// check makes sure that the pass writes only one such line.
TEST_F(PhotoLibrarySimilarityTest, ThePassLogsWhatItCompared)
{
    test::LogCapture log;
    library->assets = {libraryAsset("A", 0), libraryAsset("B", 10), libraryAsset("C", 20), libraryAsset("D", 5000),
                       libraryAsset("E", 9000)};
    printing->setDistance("A", "B", 0.0F);
    scan();
    EXPECT_EQ(log.matching("compared").size(), 1);
    EXPECT_EQ(log.matching("compared 3 of 5 photos, 1 groups").size(), 1);
}

TEST(PhotoLibraryAccessTest, AccessIsAskedForOnlyWhenNotYetGrantedAndTheLibraryExists)
{
    using Status = PhotoLibraryAuthorizationStatus;
    // The answer is often the opposite of what is expected, so an unwanted request would show: an
    // authorised library would turn to denied if asked again. A denied or restricted one is still
    // asked once, while an unavailable one is never asked and gives no access, whatever it would
    // answer.
    const struct {
        Status before;
        Status answer;
        bool granted;
        int requests;
    } cases[] = {
        {Status::authorized, Status::denied, true, 0},        {Status::limited, Status::denied, true, 0},
        {Status::notDetermined, Status::authorized, true, 1}, {Status::notDetermined, Status::limited, true, 1},
        {Status::denied, Status::denied, false, 1},           {Status::restricted, Status::restricted, false, 1},
        {Status::unavailable, Status::authorized, false, 0},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(int(example.before));
        FakePhotoLibrary library;
        library.status = example.before;
        library.statusAfterRequest = example.answer;
        EXPECT_EQ(PhotoLibrarySimilarityService::requestAccess(library), example.granted);
        EXPECT_EQ(library.authorizationRequests(), example.requests);
    }
}

TEST(PhotoLibraryDeletionTest, DeletesWhatStillExistsInOneChange)
{
    FakePhotoLibrary library;
    library.assets = {libraryAsset("A", 0), libraryAsset("B", 1)};
    // With none of the identifiers left in the library, the result is 0 and no change is started.
    EXPECT_EQ(PhotoLibrarySimilarityService::deleteAssets(library, {"gone", "also gone"}), 0);
    EXPECT_TRUE(library.deletions().isEmpty()) << "no change asked for";

    EXPECT_EQ(PhotoLibrarySimilarityService::deleteAssets(library, {"B", "gone", "A"}), 2);
    // Both photos go in one change, listed in the library's order and not in the order requested.
    // The identifier that no longer exists is left out and isn't counted.
    EXPECT_EQ(library.deletions(), (QList<QStringList>{{"A", "B"}}));

    library.refusal = QStringLiteral("The operation couldn’t be completed.");
    try {
        // A refused change reaches the caller as an exception carrying the library's own text. A
        // return value of 0 would be mistaken for "nothing was there to delete".
        PhotoLibrarySimilarityService::deleteAssets(library, {"A"});
        FAIL() << "a refused change counted as done";
    } catch (const PhotoLibraryChangeError& error) {
        EXPECT_EQ(error.description(), QStringLiteral("The operation couldn’t be completed."));
    }
}

TEST(PhotoLibraryOnThisHostTest, TheSystemLibraryIsUnavailableAndGivesNoSets)
{
    const std::shared_ptr<PhotoLibrary> library = systemPhotoLibrary();
    EXPECT_EQ(library->readWriteAuthorizationStatus(), PhotoLibraryAuthorizationStatus::unavailable);
    EXPECT_FALSE(PhotoLibrarySimilarityService::requestAccess(*library));
    EXPECT_EQ(PhotoLibrarySimilarityService::deleteAssets(*library, {"A"}), 0);
    PhotoLibrarySimilarityService service({}, std::make_shared<FeaturePrintCache>(std::nullopt), library,
                                          std::make_shared<UnavailableFeaturePrinting>());
    // The progress callback is empty, and calling it would throw another type of exception. The
    // pass has to fail on the missing access before it reports anything.
    EXPECT_THROW(service.scanLibrary({}), PhotoLibrarySimilarityService::Failure);
}

} // namespace
} // namespace corvane
