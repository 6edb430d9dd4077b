/*
 * Tests photo similarity detection from cache key to finished sets, mostly with made-up
 * fingerprints so that no picture has to be decoded. DetectionFixture joins a real fingerprint
 * cache on an in-memory database to the service under test, and counts computations, batch stores
 * and progress reports. A typical test plants fingerprints by path, runs detect once or several
 * times on the same fixture, then compares sets and counters. Scans of one fixture share its
 * cache, so the counters run on from scan to scan while the reports start anew. The last two tests
 * write real image files and let the service read them itself.
 */
#include "tools/photos/SimilarPhotosService.h"

#include "platform/foundation/AppError.h"
#include "platform/sqlite/DatabaseQueue.h"
#include "storage/fingerprints/ContentFingerprintCache.h"
#include "support/ImageFixtures.h"
#include "support/TemporaryDirectory.h"

#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <functional>
#include <latch>
#include <map>
#include <mutex>

namespace corvane {
namespace {

using CandidatePhoto = SimilarPhotosService::CandidatePhoto;

// One call of the progress callback, kept so that a test can compare the whole sequence
// afterwards.
struct ProgressReport {
    QString message;
    double fraction = 0;
};

// A fingerprint far from every other one: the hash and the signature follow the number.
PhotoFingerprint distinctFingerprint(int number)
{
    PhotoFingerprint fingerprint;
    // The multiplier is odd and the product wraps at 64 bits, so different numbers never give the
    // same hash. Number 0 gives hash 0.
    fingerprint.hash = quint64(number) * 0x9E3779B97F4A7C15ULL;
    fingerprint.width = 4000;
    fingerprint.height = 3000;
    // Size and average colour are the same for every number, so only the hash and the signature
    // tell two of these fingerprints apart.
    fingerprint.averageRed = fingerprint.averageGreen = fingerprint.averageBlue = 120;
    // The remainder keeps the value within 0 to 250, so signatures repeat after 251 numbers: 1249
    // gives 245, as 245 does. The hashes still differ.
    fingerprint.visualSignature = QByteArray(192, char(number % 251));
    return fingerprint;
}

// Everything but the allocated size follows from the number, so a second call with the same number
// gives a candidate with the same cache key. Tests rely on this when they rebuild the list to look
// photos up.
CandidatePhoto numberedCandidate(int number, qint64 allocatedSize = 8192)
{
    CandidatePhoto candidate;
    candidate.url = QUrl::fromLocalFile(QStringLiteral("/photos/photo-%1.jpg").arg(number));
    candidate.displayName = QStringLiteral("photo-%1.jpg").arg(number);
    candidate.relativePath = candidate.displayName;
    candidate.authorizedRootIdentifier = QUuid::fromString(QStringLiteral("{6B29FC40-CA47-1067-B31D-00DD010662DA}"));
    // Size and date both move with the number, and both are part of the cache key along with the
    // path.
    candidate.fileSize = 4096 + number;
    candidate.allocatedSize = allocatedSize;
    candidate.modificationDate = FileTimestamp{1'700'000'000 + number, 0};
    return candidate;
}

std::vector<CandidatePhoto> numberedCandidates(int count)
{
    std::vector<CandidatePhoto> candidates;
    for (int number = 0; number < count; ++number)
        candidates.push_back(numberedCandidate(number));
    return candidates;
}

// A detection over a fingerprint cache on a database whose clock counts the stores, with
// fingerprints made up per file path and counted as they are computed.
struct DetectionFixture {
    // Declared ahead of the cache, whose clock increments it, so it outlives the cache. One batch
    // store reads the clock once, which makes this a count of batches and not of photos.
    std::atomic<int> stores{0};
    std::unique_ptr<ContentFingerprintCache> cache;
    std::mutex mutex;
    // An entry holding no value stands for a picture that cannot be read; a path with no entry
    // gets the fingerprint of the number in its file name. Workers read the map under the mutex,
    // and tests fill it before they start a scan.
    std::map<QString, std::optional<PhotoFingerprint>> planted; // by path; distinct by number otherwise
    std::atomic<int> computed{0};
    std::atomic<int> running{0};
    std::atomic<int> mostRunning{0};
    // Built on the cache above and declared after it, so it is destroyed first.
    std::unique_ptr<SimilarPhotosService> service;
    std::vector<ProgressReport> reports;
    // Optional hook run inside the progress callback, while the scan is still going on. Tests use
    // it to sample the counters at a given report or to request a stop there.
    std::function<void(const ProgressReport&)> onReport;

    explicit DetectionFixture(int workers = 4)
    {
        ContentFingerprintCacheOptions options;
        // Captures this, as the fingerprint function below does, so the fixture has to stay at one
        // address. Its mutex and atomics already rule out copying and moving.
        options.now = [this] {
            ++stores;
            return QDateTime::currentDateTimeUtc();
        };
        cache = std::make_unique<ContentFingerprintCache>(DatabaseQueue::inMemory(), std::move(options));
        service = std::make_unique<SimilarPhotosService>(
            *cache, [this](const QUrl& url) { return fingerprintOf(url); }, workers);
    }

    // Stands in for the image reader and runs on the workers, several at once, which is why the
    // counters are atomic and the map is locked.
    std::optional<PhotoFingerprint> fingerprintOf(const QUrl& url)
    {
        const int now = ++running;
        // Raises the recorded maximum without a lock. A failed exchange reloads most, so the loop
        // ends once this thread has written its value or another has recorded one at least as
        // high.
        for (int most = mostRunning.load(); now > most && !mostRunning.compare_exchange_weak(most, now);) {}
        ++computed;
        std::optional<PhotoFingerprint> fingerprint;
        {
            const std::lock_guard lock(mutex);
            const auto found = planted.find(url.toLocalFile());
            if (found != planted.end())
                fingerprint = found->second;
            else
                fingerprint = distinctFingerprint(url.fileName().section(u'-', 1).section(u'.', 0, 0).toInt());
        }
        --running;
        return fingerprint;
    }

    // Clears the old reports but leaves the cache and the counters alone, so a second call acts as
    // a rescan. The default stop token can never be triggered.
    std::vector<SimilarPhotoGroup> detect(std::vector<CandidatePhoto> candidates, const std::stop_token& stop = {})
    {
        reports.clear();
        return service->detectGroups(
            std::move(candidates), 4,
            [this](const QString& message, double fraction) {
                // The list has no lock, so this relies on the callback never running on two
                // threads at once.
                reports.push_back({message, fraction});
                if (onReport)
                    onReport(reports.back());
            },
            stop);
    }

    // Asks the cache directly by key, so counting computes no fingerprint and leaves the computed
    // counter as it was.
    int cachedCount(const std::vector<CandidatePhoto>& candidates) const
    {
        int count = 0;
        for (const CandidatePhoto& candidate : candidates)
            count += cache->photoFingerprint(SimilarPhotosService::photoCacheKey(candidate)).has_value() ? 1 : 0;
        return count;
    }
};

QStringList messagesOf(const std::vector<ProgressReport>& reports)
{
    QStringList messages;
    for (const ProgressReport& report : reports)
        messages.append(report.message);
    return messages;
}

// Must match the service's text character for character, as whole messages are compared and the
// cancellation test picks its stopping point by one.
QString analyzing(std::size_t done, std::size_t total)
{
    return QStringLiteral("Analyzing photos · %1 of %2").arg(done).arg(total);
}

TEST(SimilarPhotosDetectionTest, PhotoCacheKeyCarriesTheDateAsItsBitPattern)
{
    CandidatePhoto candidate;
    // The path holds a dot step and a trip/.. detour on purpose: the key carries the cleaned path,
    // so different spellings of one path share an entry.
    candidate.url = QUrl::fromLocalFile(QStringLiteral("/Volumes/Photos/./trip/../beach.jpg"));
    candidate.fileSize = 2048;
    candidate.modificationDate = FileTimestamp{978'307'201, 0}; // one second after 2001-01-01
    EXPECT_EQ(SimilarPhotosService::photoCacheKey(candidate),
              QStringLiteral("/Volumes/Photos/beach.jpg|2048|4607182418800017408"));
    // Without a date the last field is a plain 0, so the key keeps its three parts.
    candidate.modificationDate.reset();
    EXPECT_EQ(SimilarPhotosService::photoCacheKey(candidate), QStringLiteral("/Volumes/Photos/beach.jpg|2048|0"));
}

// The processor count is passed in, so the limits can be checked whatever machine runs the test: 1
// is raised to 4, 6 stays, and 64 is cut to 8.
TEST(SimilarPhotosDetectionTest, WorkersFollowTheProcessorsHeldToFourToEight)
{
    EXPECT_EQ(SimilarPhotosService::defaultWorkerCount(1), 4);
    EXPECT_EQ(SimilarPhotosService::defaultWorkerCount(6), 6);
    EXPECT_EQ(SimilarPhotosService::defaultWorkerCount(64), 8);
}

TEST(SimilarPhotosDetectionTest, ProgressCadenceAndStoresInBatchesOfSixtyFour)
{
    struct Case {
        int total;
        // Photos between two reports. The rows fit the larger of 5 and a hundredth of the total in
        // whole numbers: 499 / 100 is 4, so 5 holds, while 1250 / 100 gives 12.
        int step;
    };
    for (const Case example : {Case{7, 5}, Case{499, 5}, Case{1000, 10}, Case{1250, 12}}) {
        SCOPED_TRACE(example.total);
        DetectionFixture fixture;
        const std::vector<CandidatePhoto> candidates = numberedCandidates(example.total);
        // Every fingerprint is computed: each report comes after the stores of every full batch
        // done so far, and never after the store of a batch not yet full.
        std::vector<std::pair<int, int>> storesAtReports;
        // Turns the fraction back into the number of photos done: for 5 of 7 it is 0.1 + 0.6 × 5 /
        // 7, about 0.529, which comes back as 5. Rounding takes up the floating-point error.
        fixture.onReport = [&](const ProgressReport& report) {
            if (report.message.startsWith(QStringLiteral("Analyzing")))
                storesAtReports.emplace_back(int(std::lround((report.fraction - 0.1) / 0.6 * example.total)),
                                             fixture.stores.load());
        };
        EXPECT_TRUE(fixture.detect(candidates).empty());

        QStringList expected{QStringLiteral("Extracting photo hashes…")};
        std::vector<double> fractions{0.1};
        std::vector<std::pair<int, int>> expectedStores;
        // The last photo is reported even when it falls between steps: 7 photos with step 5 give
        // reports at 5 and 7.
        for (int done = 1; done <= example.total; ++done) {
            if (done % example.step != 0 && done != example.total)
                continue;
            expected.append(analyzing(done, example.total));
            fractions.push_back(0.1 + 0.6 * done / example.total);
            // Whole division counts full batches only. At 320 done it is already 5, so a store
            // comes before the report for the same photo; at 499 of 499 it is 7, with 51 photos
            // still waiting.
            expectedStores.emplace_back(done, done / 64);
        }
        expected.append(QStringLiteral("Clustering visually similar photos…"));
        expected.append(QStringLiteral("Similar photo detection complete"));
        fractions.push_back(0.75);
        fractions.push_back(1.0);
        EXPECT_EQ(messagesOf(fixture.reports), expected);
        // Has to stop the test on a mismatch, since the loop below indexes the reports by the
        // expected length.
        ASSERT_EQ(fixture.reports.size(), fractions.size());
        for (std::size_t index = 0; index < fractions.size(); ++index)
            EXPECT_DOUBLE_EQ(fixture.reports[index].fraction, fractions[index]) << index;
        EXPECT_EQ(storesAtReports, expectedStores);
        // What was left after the last full batch is stored once the pass is over.
        EXPECT_EQ(fixture.stores.load(), (example.total + 63) / 64);
        EXPECT_EQ(fixture.cachedCount(candidates), example.total);
        EXPECT_LE(fixture.mostRunning.load(), 4);
    }
}

TEST(SimilarPhotosDetectionTest, ARescanOfUnchangedFilesComputesAndStoresNothing)
{
    DetectionFixture fixture;
    std::vector<CandidatePhoto> candidates = numberedCandidates(100);
    // Two copies among them, so the scans have a set to compare.
    fixture.planted[QStringLiteral("/photos/photo-40.jpg")] = distinctFingerprint(3);
    const std::vector<SimilarPhotoGroup> first = fixture.detect(candidates);
    EXPECT_EQ(fixture.computed.load(), 100);
    EXPECT_EQ(fixture.stores.load(), 2); // 64 during the pass, 36 at its end

    // Taken between the scans, as the cache's hit count runs on; only the difference belongs to
    // the second scan.
    const FingerprintCacheStatistics before = fixture.cache->statistics();
    const std::vector<SimilarPhotoGroup> second = fixture.detect(candidates);
    EXPECT_EQ(fixture.computed.load(), 100);
    EXPECT_EQ(fixture.stores.load(), 2);
    EXPECT_EQ(fixture.cache->statistics().photoHits - before.photoHits, 100);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    // Photos get fresh ids on every scan; everything else is the same.
    ASSERT_EQ(second.front().items.size(), 2u);
    for (std::size_t index = 0; index < 2; ++index) {
        PhotoItem again = second.front().items[index];
        // The id is copied over first so that the comparison below covers every other field.
        again.id = first.front().items[index].id;
        EXPECT_EQ(again, first.front().items[index]);
        EXPECT_NE(second.front().items[index].id, first.front().items[index].id);
    }

    // A file rewritten since gets a new key: it alone is read and stored again.
    candidates[7].modificationDate = FileTimestamp{1'800'000'000, 5};
    fixture.detect(candidates);
    EXPECT_EQ(fixture.computed.load(), 101);
    // A batch of one is still stored at the end of the pass, so the count goes from 2 to 3.
    EXPECT_EQ(fixture.stores.load(), 3);
}

TEST(SimilarPhotosDetectionTest, UnreadablePicturesCountButGiveNoPhoto)
{
    struct Case {
        const char* what;
        int readable; // of four; the others give no fingerprint
        // Whether the clustering and completion messages follow. With no fingerprint at all the
        // scan ends after the analyzing report; a single one is enough to go on, though it cannot
        // form a set.
        bool clusters;
    };
    for (const Case example : {Case{"none readable", 0, false}, Case{"one readable", 1, true}}) {
        DetectionFixture fixture;
        // Plants an empty result from the first unreadable number up: with one readable, photos 1,
        // 2 and 3 fail and photo 0 keeps its fingerprint.
        for (int number = example.readable; number < 4; ++number)
            fixture.planted[QStringLiteral("/photos/photo-%1.jpg").arg(number)] = std::nullopt;
        EXPECT_TRUE(fixture.detect(numberedCandidates(4)).empty()) << example.what;
        // Unreadable pictures count as done, so the report reaches 4 of 4. Four is below the step
        // of five, which leaves the final report as the only one.
        QStringList expected{QStringLiteral("Extracting photo hashes…"), analyzing(4, 4)};
        if (example.clusters) {
            expected.append(QStringLiteral("Clustering visually similar photos…"));
            expected.append(QStringLiteral("Similar photo detection complete"));
        }
        EXPECT_EQ(messagesOf(fixture.reports), expected) << example.what;
        // Only fingerprints that exist are stored.
        EXPECT_EQ(fixture.cachedCount(numberedCandidates(4)), example.readable) << example.what;
    }

    DetectionFixture fixture;
    // An empty list returns at once, without even the opening message.
    EXPECT_TRUE(fixture.detect({}).empty());
    EXPECT_TRUE(fixture.reports.empty());
}

TEST(SimilarPhotosDetectionTest, APictureThatCouldNotBeReadIsReadAgainOnlyOnceItChanges)
{
    const struct {
        const char* change;
        std::function<void(CandidatePhoto&)> apply;
        // Photo 1 is unchanged and cached in every case, so this counts reads of photo 0 alone.
        int readsAfter; // of the third scan, after the change
    } cases[] = {
        {"nothing", [](CandidatePhoto&) {}, 0},
        {"rewritten",
         [](CandidatePhoto& photo) {
             photo.modificationDate = FileTimestamp{1'800'000'000, 1};
         },
         1},
        {"resized", [](CandidatePhoto& photo) { photo.fileSize += 1; }, 1},
        {"another file under its name",
         [](CandidatePhoto& photo) {
             // Path, size and date stay as they were, so the identity alone has to bring about the
             // new read.
             photo.identity = FileIdentity{7, 99};
         },
         1},
        {"moved", [](CandidatePhoto& photo) { photo.url = QUrl::fromLocalFile(QStringLiteral("/photos/b-0.jpg")); }, 1},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.change);
        DetectionFixture fixture;
        std::vector<CandidatePhoto> candidates = numberedCandidates(2);
        // Set before the first scan, so that the later change is from one known identity to
        // another.
        candidates[0].identity = FileIdentity{7, 42};
        fixture.planted[QStringLiteral("/photos/photo-0.jpg")] = std::nullopt;
        // The moved photo has to be unreadable under its new path too; unplanted, it would get a
        // fingerprint by its number.
        fixture.planted[QStringLiteral("/photos/b-0.jpg")] = std::nullopt;
        fixture.detect(candidates);
        EXPECT_EQ(fixture.computed.load(), 2);
        // The readable one comes from the cache, the unreadable one from what was remembered.
        fixture.detect(candidates);
        EXPECT_EQ(fixture.computed.load(), 2);
        example.apply(candidates[0]);
        fixture.detect(candidates);
        EXPECT_EQ(fixture.computed.load(), 2 + example.readsAfter);
    }
}

TEST(SimilarPhotosDetectionTest, SetsComeLargestFirstAndKeepTheirSeedOrderWhenEqual)
{
    DetectionFixture fixture;
    // Pairs of copies: (0, 1) of 2 × 100 bytes, (2, 3) of 2 × 500, (4, 5) of 2 × 100, and 6 alone.
    std::vector<CandidatePhoto> candidates;
    // Photo 6 is the largest by far but has no copy, so its 9000 bytes must not bring a set into
    // the result.
    const qint64 sizes[] = {100, 100, 500, 500, 100, 100, 9000};
    for (int number = 0; number < 7; ++number) {
        candidates.push_back(numberedCandidate(number, sizes[number]));
        // Halving in whole numbers pairs the photos: 0 and 1 get fingerprint 1, 2 and 3 get 2, 4
        // and 5 get 3, and 6 gets 4.
        fixture.planted[candidates.back().url.toLocalFile()] = distinctFingerprint(number / 2 + 1);
    }
    const std::vector<SimilarPhotoGroup> groups = fixture.detect(candidates);
    ASSERT_EQ(groups.size(), 3u);
    // The set of 1000 bytes comes first. The two of 200 bytes tie, so the one starting with photo
    // 0 stays ahead of the one starting with photo 4.
    const QString firstNames[] = {QStringLiteral("photo-2.jpg"), QStringLiteral("photo-0.jpg"),
                                  QStringLiteral("photo-4.jpg")};
    for (std::size_t index = 0; index < groups.size(); ++index) {
        ASSERT_EQ(groups[index].items.size(), 2u);
        EXPECT_EQ(groups[index].items.front().displayName, firstNames[index]);
        // A set takes its id from its first photo, so both the id and the item order matter here.
        EXPECT_EQ(groups[index].id, groups[index].items.front().id);
        EXPECT_EQ(groups[index].similarityScorePercentage, 100);
    }
    // A photo of unknown pixel size joins a photo of any shape.
    DetectionFixture shapes;
    // Both photos share hash and signature, which leaves the pixel size as the only thing that
    // could keep them apart. Zero by zero means unknown.
    PhotoFingerprint unknownSize = distinctFingerprint(1);
    unknownSize.width = unknownSize.height = 0;
    PhotoFingerprint panorama = distinctFingerprint(1);
    panorama.width = 9000;
    panorama.height = 1000;
    shapes.planted[QStringLiteral("/photos/photo-0.jpg")] = unknownSize;
    shapes.planted[QStringLiteral("/photos/photo-1.jpg")] = panorama;
    EXPECT_EQ(shapes.detect(numberedCandidates(2)).size(), 1u);
}

TEST(SimilarPhotosDetectionTest, PhotosKeepTheCandidateOrderWhateverOrderTheWorkersFinishIn)
{
    // Four copies of one picture, each read only after the next one was: the last finishes first.
    constexpr int count = 4;
    // One latch per photo, opened when that photo has been read. A latch can be neither copied nor
    // moved, so each is built in place.
    std::array<std::latch, count> finished{std::latch(1), std::latch(1), std::latch(1), std::latch(1)};
    const std::unique_ptr<ContentFingerprintCache> cache = ContentFingerprintCache::inMemory();
    SimilarPhotosService service(
        *cache,
        [&finished](const QUrl& url) {
            const int number = url.fileName().section(u'-', 1).section(u'.', 0, 0).toInt();
            // Photo 3 waits for nobody and opens its latch, which frees photo 2, and so on down to
            // photo 0.
            if (number + 1 < count)
                finished[std::size_t(number + 1)].wait();
            finished[std::size_t(number)].count_down();
            return std::optional(distinctFingerprint(1));
        },
        count);
    const std::vector<SimilarPhotoGroup> groups = service.detectGroups(numberedCandidates(count), 4, {});
    ASSERT_EQ(groups.size(), 1u);
    QStringList names;
    for (const PhotoItem& photo : groups.front().items)
        names.append(photo.displayName);
    EXPECT_EQ(names,
              (QStringList{QStringLiteral("photo-0.jpg"), QStringLiteral("photo-1.jpg"), QStringLiteral("photo-2.jpg"),
                           QStringLiteral("photo-3.jpg")}));
}

// A stop is requested from within a progress report, so it falls at a known point of the scan. The
// scan must then end in an exception, while batches already stored stay in the cache.
TEST(SimilarPhotosDetectionTest, CancellingStoresNothingMoreAndReturnsNoPartialList)
{
    struct Case {
        const char* what;
        QString stopAt;
        int cached; // of 100, afterwards
    };
    const Case cases[] = {
        // The first full batch was stored; the six computed since were not.
        {"during the pass", analyzing(70, 100), 64},
        {"during clustering", QStringLiteral("Clustering visually similar photos…"), 100},
    };
    for (const Case& example : cases) {
        // A single worker computes one picture at a time.
        DetectionFixture fixture(1);
        const std::vector<CandidatePhoto> candidates = numberedCandidates(100);
        for (int number = 0; number < 100; ++number)
            fixture.planted[candidates[std::size_t(number)].url.toLocalFile()] = distinctFingerprint(number % 10);
        std::stop_source stop;
        fixture.onReport = [&](const ProgressReport& report) {
            if (report.message == example.stopAt)
                stop.request_stop();
        };
        EXPECT_THROW(fixture.detect(candidates, stop.get_token()), CancellationError) << example.what;
        EXPECT_EQ(fixture.cachedCount(candidates), example.cached) << example.what;
        EXPECT_FALSE(messagesOf(fixture.reports).contains(QStringLiteral("Similar photo detection complete")))
            << example.what;
    }
}

// Something like a photo: gradients and shapes, so a re-encoded copy keeps its fingerprint.
QImage detectionPicture(const QColor& shape)
{
    QImage image(320, 240, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 320, 240);
    sky.setColorAt(0, QColor(20, 60, 160));
    sky.setColorAt(1, QColor(250, 220, 120));
    painter.fillRect(image.rect(), sky);
    painter.setBrush(shape);
    // The circle on the left and the tall bar on the right make the picture unlike its mirrored or
    // turned self, which the tests below depend on.
    painter.drawEllipse(QPoint(90, 150), 60, 60);
    painter.drawRect(200, 40, 90, 170);
    return image;
}

TEST(SimilarPhotosDetectionTest, PictureFilesThroughTheImageLayer)
{
    test::TemporaryDirectory folder;
    const QImage picture = detectionPicture(QColor(200, 40, 40));
    // Another colour alone would leave the layout the same, so the picture is also flipped both
    // ways to move its shapes and gradient.
    QImage unrelated = detectionPicture(QColor(30, 150, 60)).mirrored(true, true);
    const QString paths[] = {
        test::writeImageFile(folder.filePath(QStringLiteral("original.png")), picture, "png"),
        test::writeImageFile(folder.filePath(QStringLiteral("unrelated.png")), unrelated, "png"),
        test::writeImageFile(folder.filePath(QStringLiteral("copy.jpg")), picture, "jpeg", 80),
        folder.writeFile(QStringLiteral("not-a-picture.jpg"), QByteArray(4096, 'x')),
    };
    std::vector<CandidatePhoto> candidates;
    for (const QString& path : paths) {
        CandidatePhoto candidate;
        candidate.url = QUrl::fromLocalFile(path);
        candidate.displayName = candidate.url.fileName();
        candidate.fileSize = QFileInfo(path).size();
        candidates.push_back(candidate);
    }
    const std::unique_ptr<ContentFingerprintCache> cache = ContentFingerprintCache::inMemory();
    // Built without a fingerprint function or worker count, so the service's own image reading is
    // what runs here.
    SimilarPhotosService service(*cache);
    const std::vector<SimilarPhotoGroup> groups = service.detectGroups(candidates, 4, {});
    ASSERT_EQ(groups.size(), 1u);
    ASSERT_EQ(groups.front().items.size(), 2u);
    // The copy follows the original even though an unrelated file stands between them, as photos
    // keep the candidate order.
    EXPECT_EQ(groups.front().items[0].displayName, QStringLiteral("original.png"));
    EXPECT_EQ(groups.front().items[1].displayName, QStringLiteral("copy.jpg"));
    EXPECT_EQ(groups.front().items[0].width, 320);
    // The copy went through lossy compression, so the score is held to a lower bound and not to
    // 100.
    EXPECT_GE(groups.front().similarityScorePercentage, 86);
}

TEST(SimilarPhotosDetectionTest, APhotoStoredSidewaysPairsWithItsUprightCopy)
{
    const QImage picture = detectionPicture(QColor(200, 40, 40));
    const struct {
        const char* name;
        int orientation;
        // The reverse of the turn a viewer applies. Orientation 6 is shown after a quarter turn
        // clockwise, so its pixels are stored a quarter turn counterclockwise; 8 is the other way
        // round.
        QTransform storedFromUpright;
    } cases[] = {
        {"turned by orientation 6", 6, QTransform().rotate(-90)},
        {"turned by orientation 8", 8, QTransform().rotate(90)},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        test::TemporaryDirectory folder;
        const QString original =
            test::writeImageFile(folder.filePath(QStringLiteral("original.jpg")), picture, "jpeg", 90);
        const QString turned = test::writeImageFile(folder.filePath(QStringLiteral("turned.jpg")),
                                                    picture.transformed(testCase.storedFromUpright), "jpeg", 90);
        // Tagged after the pixels are written and before the size is read below, since adding the
        // tag can change the file's length.
        test::writeImageTags(turned, {{"Exif.Image.Orientation", QString::number(testCase.orientation)}});
        std::vector<CandidatePhoto> candidates;
        for (const QString& path : {original, turned}) {
            CandidatePhoto candidate;
            candidate.url = QUrl::fromLocalFile(path);
            candidate.displayName = candidate.url.fileName();
            candidate.fileSize = QFileInfo(path).size();
            candidates.push_back(candidate);
        }
        const std::unique_ptr<ContentFingerprintCache> cache = ContentFingerprintCache::inMemory();
        SimilarPhotosService service(*cache);
        const std::vector<SimilarPhotoGroup> groups = service.detectGroups(candidates, 4, {});

        ASSERT_EQ(groups.size(), 1u);
        ASSERT_EQ(groups.front().items.size(), 2u);
        const PhotoItem& sideways = groups.front().items[1];
        EXPECT_EQ(sideways.displayName, QStringLiteral("turned.jpg"));
        // The stored size stays as the file states it; only the shape test turns it upright.
        EXPECT_EQ(sideways.width, 240);
        EXPECT_EQ(sideways.height, 320);
        EXPECT_TRUE(sideways.storedSideways);
        EXPECT_FALSE(groups.front().items[0].storedSideways);
    }
}

} // namespace
} // namespace corvane
