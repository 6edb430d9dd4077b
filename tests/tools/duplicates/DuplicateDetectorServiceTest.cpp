#include "tools/duplicates/DuplicateDetectorService.h"

#include "DuplicateTestSupport.h"

#include "platform/foundation/AppError.h"
#include "platform/foundation/UuidText.h"
#include "storage/fingerprints/ContentFingerprintCache.h"
#include "storage/fingerprints/ContentFingerprintCacheOpening.h"
#include "support/FileEntries.h"
#include "support/LogCapture.h"
#include "support/TemporaryDirectory.h"

#include <QFile>
#include <QRegularExpression>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <limits>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {
namespace {

using Candidates = std::vector<DuplicateCandidateFile>;

// Holds all that one detection needs. Members are destroyed in reverse order, so the detector goes
// before the cache it was built on, and the folder with the test files goes last.
struct DetectorFixture {
    test::TemporaryDirectory folder;
    std::unique_ptr<ContentFingerprintCache> cache = ContentFingerprintCache::inMemory();
    // Shared with the detector, so a test can read the counts and set a hook while the detector
    // uses the same reader.
    std::shared_ptr<test::CountingContentReader> reader;
    std::unique_ptr<DuplicateDetectorService> detector;
    std::vector<std::pair<double, QString>> reports;
    // Starts true and is only ever and-ed with a new result, so a single report from another
    // thread leaves it false for the rest of the test.
    bool reportsOnCallingThread = true;

    DetectorFixture() { startOver(); }

    // A new detector on the same cache, counting its reads from zero.
    void startOver()
    {
        // The new reader has no hook from the old one: a test that needs beforeFullRead must set
        // it after this call. The cache is left alone, which is what lets a later detection find
        // earlier digests.
        reader = std::make_shared<test::CountingContentReader>();
        // The 4 and 2 are the limits for the partial and the full pass. A test that wants another
        // reader, cache or run length replaces this detector with its own.
        detector = std::make_unique<DuplicateDetectorService>(*cache, 4, 2, reader);
        reports.clear();
    }

    QString write(const QString& name, const QByteArray& content) { return folder.writeFile(name, content); }
    QString path(const QString& name) const { return folder.filePath(name); }
    // Built from the file as it is now, so call it after writing the file, and again after
    // changing it if the new state should count. Without identity the cache key falls back to the
    // path.
    DuplicateCandidateFile candidate(const QString& name, bool withIdentity = true) const
    {
        return test::candidateFor(folder.filePath(name), folder.path(), withIdentity);
    }
    QStringList paths(const QStringList& names) const
    {
        QStringList full;
        for (const QString& name : names)
            full.append(path(name));
        // Reads happen on several threads and finish in no fixed order, so both sides of a
        // comparison are sorted lists.
        full.sort();
        return full;
    }

    // Runs the detector and records each report before passing its message to onReport. A test can
    // use onReport to change files at a known point between the passes, since the detection waits
    // for the callback to return.
    std::vector<DuplicateGroup> detect(const std::vector<Candidates>& sizeGroups,
                                       const std::function<void(const QString&)>& onReport = {},
                                       const std::stop_token& stop = {})
    {
        // Taken before the detection starts, so each report can be compared with the thread that
        // asked for it.
        QThread* caller = QThread::currentThread();
        return detector->detectDuplicates(
            sizeGroups,
            [&, caller](double fraction, const QString& message) {
                reportsOnCallingThread = reportsOnCallingThread && QThread::currentThread() == caller;
                reports.emplace_back(fraction, message);
                if (onReport)
                    onReport(message);
            },
            stop);
    }

    QStringList messages() const
    {
        QStringList texts;
        for (const auto& report : reports)
            texts.append(report.second);
        return texts;
    }
};

QStringList namesIn(const DuplicateGroup& group)
{
    QStringList names;
    for (const DuplicateFileItem& item : group.items)
        names.append(item.displayName);
    // The order of items within a group is not what the callers check, so names are compared
    // sorted. Expected lists must be written in sorted order too.
    names.sort();
    return names;
}

// Returns a pointer into the vector it was given, valid only while that vector lives unchanged, or
// null when no group has an item of that name. Callers that expect a group assert on null before
// they use it.
const DuplicateGroup* groupHolding(const std::vector<DuplicateGroup>& groups, const QString& name)
{
    for (const DuplicateGroup& group : groups) {
        if (namesIn(group).contains(name))
            return &group;
    }
    return nullptr;
}

// Gives the Unix time for a count of seconds from the reference the cache key uses. With 0 seconds
// and 0 nanoseconds the date part of the key comes out as 0, as the key test shows.
FileTimestamp sinceReferenceDate(qint64 seconds, qint32 nanoseconds)
{
    return FileTimestamp{978307200 + seconds, nanoseconds};
}

// The key text is what ties stored digests to a file: a change to its form would make digests
// cached earlier unreachable. The literals therefore fix it exactly, with "package|" in front for
// packages, then device and inode or the path, then the size, then the date.
TEST(DuplicateDetectorServiceTest, CacheKeysNameIdentitySizeAndTheDateBits)
{
    DuplicateCandidateFile candidate;
    candidate.url = "/Users/u/Movies/a.mov";
    candidate.logicalSize = 1024;
    candidate.identity = FileIdentity{5, 77};
    candidate.modificationDate = sinceReferenceDate(700000000, 500000000);
    // The last part is the bit pattern of a double read as an integer, not a number of seconds.
    // The date is 700000000.5 seconds after the reference; its exponent field is 1052, and 1052 *
    // 2^52 plus the fraction bits 1368425976823808 gives 4739155233970585600.
    EXPECT_EQ(DuplicateDetectorService::cacheKey(candidate), QStringLiteral("5:77|1024|4739155233970585600"));

    DuplicateCandidateFile package = candidate;
    package.isPackage = true;
    EXPECT_EQ(DuplicateDetectorService::cacheKey(package), QStringLiteral("package|5:77|1024|4739155233970585600"));

    DuplicateCandidateFile withoutInode = candidate;
    // An inode of 0 counts as no identity, even though the device is still 5, so the key starts
    // with the path instead of "5:0".
    withoutInode.identity.inode = 0;
    // A missing date is written as 0, so the key keeps its three parts.
    withoutInode.modificationDate.reset();
    EXPECT_EQ(DuplicateDetectorService::cacheKey(withoutInode), QStringLiteral("/Users/u/Movies/a.mov|1024|0"));

    DuplicateCandidateFile packageByPath = withoutInode;
    packageByPath.isPackage = true;
    // The path holds a letter outside ASCII, stored as UTF-8 bytes in the candidate; the key must
    // show it as the decoded letter.
    packageByPath.url = QStringLiteral("/Users/u/Apps/Café.app").toUtf8();
    EXPECT_EQ(DuplicateDetectorService::cacheKey(packageByPath),
              QStringLiteral("package|/Users/u/Apps/Café.app|1024|0"));

    // A double of 0.0 has all bits clear, so a date exactly at the reference gives the same last
    // part as no date at all.
    DuplicateCandidateFile atReference = candidate;
    atReference.modificationDate = sinceReferenceDate(0, 0);
    EXPECT_EQ(DuplicateDetectorService::cacheKey(atReference), QStringLiteral("5:77|1024|0"));

    // The row key worked out without the text is the one of the text, also for a path that is
    // no UTF-8 and the largest numbers.
    DuplicateCandidateFile notUtf8 = withoutInode;
    // The bytes ff and fe occur in no valid UTF-8, so the text key cannot hold them as they are.
    // The stored key must still agree with whatever the text key makes of them.
    notUtf8.url = QByteArray("/Users/u/\xff\xfe.bin");
    DuplicateCandidateFile largest = package;
    // Twenty digits each for device and inode, 18446744073709551615, and nineteen for the size,
    // 9223372036854775807, on top of the package prefix: the longest numeric parts a key can have.
    largest.identity = FileIdentity{~std::uint64_t{0}, ~std::uint64_t{0}};
    largest.logicalSize = std::numeric_limits<qint64>::max();
    for (const DuplicateCandidateFile* shape :
         {&candidate, &package, &withoutInode, &packageByPath, &atReference, &notUtf8, &largest}) {
        SCOPED_TRACE(DuplicateDetectorService::cacheKey(*shape).toStdString());
        // Two ways lead to the row key: straight from the candidate, or through the text key and
        // its stored form. Lookups by either must find the same row, so each shape of key is
        // checked for equal bytes.
        EXPECT_EQ(DuplicateDetectorService::storedCacheKey(*shape),
                  fingerprintStoredKeyBytes(DuplicateDetectorService::cacheKey(*shape)));
    }
}

TEST(DuplicateDetectorServiceTest, LimitsFollowTheUsableProcessors)
{
    // Each row is processors, partial limit, full limit. The values fit a partial limit of the
    // processor count held between 4 and 12, and a full limit of half the count held between 2 and
    // 4: 6 gives 6 and 3, while 32 gives 12 and 4.
    const std::tuple<int, int, int> cases[] = {
        {1, 4, 2}, {3, 4, 2}, {4, 4, 2}, {6, 6, 3}, {8, 8, 4}, {12, 12, 4}, {32, 12, 4},
    };
    for (const auto& [processors, partial, full] : cases) {
        SCOPED_TRACE(processors);
        EXPECT_EQ(DuplicateDetectorService::defaultPartialConcurrency(processors), partial);
        EXPECT_EQ(DuplicateDetectorService::defaultFullConcurrency(processors), full);
    }
    const auto cache = ContentFingerprintCache::inMemory();
    // Limits of zero or below are raised to 1, so a pass can still make progress.
    const DuplicateDetectorService given(*cache, 0, -3);
    EXPECT_EQ(given.partialConcurrency(), 1);
    EXPECT_EQ(given.fullConcurrency(), 1);
    // With no limits given, the partial one is worked out from the thread count Qt reports for
    // this machine, so the expected value is computed and not written as a literal.
    const DuplicateDetectorService computed(*cache);
    EXPECT_EQ(computed.partialConcurrency(),
              DuplicateDetectorService::defaultPartialConcurrency(QThread::idealThreadCount()));
}

// Builds a group with one item for each allocated size, all under the same name. A hard link needs
// at least two sizes, since the second item is the one marked.
DuplicateGroup groupOf(const QString& name, std::vector<qint64> allocatedSizes, bool secondIsHardLink = false)
{
    DuplicateGroup group;
    for (const qint64 size : allocatedSizes) {
        DuplicateFileItem item;
        item.displayName = name;
        item.allocatedSize = size;
        group.items.push_back(item);
    }
    if (secondIsHardLink) {
        // All items get the same volume and file identifiers and a link count of 2, as two paths
        // to one file would have. That is why the "linked" group wastes nothing although its sizes
        // add up to 18000.
        for (DuplicateFileItem& name : group.items) {
            name.volumeIdentifier = QStringLiteral("16777220");
            name.fileResourceIdentifier = QStringLiteral("4711");
            name.linkCount = 2;
        }
        group.items[1].isHardLink = true;
    }
    return group;
}

// The groups are listed in an order that differs from the expected one among ties as well, so a
// correct result cannot come from the stable sort merely keeping the input order.
TEST(DuplicateDetectorServiceTest, GroupsOrderByWastedThenTotalBytesThenName)
{
    std::vector<DuplicateGroup> groups = {
        groupOf(QStringLiteral("linked"), {9000, 9000}, true), // wastes nothing
        groupOf(QStringLiteral("alpha"), {50, 50, 50}), // wastes 100 like "zeta", but totals less
        groupOf(QStringLiteral("zeta"), {100, 100}),
        groupOf(QStringLiteral("file10"), {100, 100, 0}),
        groupOf(QStringLiteral("File2"), {100, 100, 0}),
        groupOf(QStringLiteral("big"), {5000, 5000}),
        groupOf(QStringLiteral("Zed"), {0, 0}),
        DuplicateGroup{}, // named "Duplicate item"
    };
    std::stable_sort(groups.begin(), groups.end(), &DuplicateDetectorService::groupPrecedes);
    QStringList order;
    for (const DuplicateGroup& group : groups)
        order.append(group.displayName());
    // "big" leads with 5000 wasted bytes. "zeta" and "alpha" both waste 100, but total 200 against
    // 150. The last three waste nothing: "linked" comes first through its total, and the two with
    // a total of 0 are ordered by name.
    EXPECT_EQ(order, (QStringList{"big", "File2", "file10", "zeta", "alpha", "linked", "Duplicate item", "Zed"}));
}

TEST(DuplicateDetectorServiceTest, FindsIdenticalCopiesAndSeparatesFilesThatOnlyShareTheirSlices)
{
    DetectorFixture fixture;
    const QByteArray large = test::patternBytes(40000, 1);
    fixture.write(QStringLiteral("Photos/a1.jpg"), large);
    fixture.write(QStringLiteral("Backup/a2.jpg"), large);
    const QByteArray small = test::patternBytes(3000, 2);
    for (const QString& name : {QStringLiteral("b1.txt"), QStringLiteral("b2.txt"), QStringLiteral("b3.txt")})
        fixture.write(name, small);
    // The two files have equal size and differ in one byte that the partial digest does not cover.
    // They look alike to the first pass, and only the full digest can separate them.
    QByteArray sliced = test::patternBytes(300000, 3);
    fixture.write(QStringLiteral("m1"), sliced);
    sliced[100000] = static_cast<char>(sliced[100000] ^ 1); // between the slices
    fixture.write(QStringLiteral("m2"), sliced);

    // The size groups are passed in another order than the expected result, so the order of the
    // returned groups has to come from the detector's own sorting.
    const std::vector<DuplicateGroup> groups = fixture.detect({
        {fixture.candidate(QStringLiteral("m1")), fixture.candidate(QStringLiteral("m2"))},
        {fixture.candidate(QStringLiteral("Photos/a1.jpg")), fixture.candidate(QStringLiteral("Backup/a2.jpg"))},
        {fixture.candidate(QStringLiteral("b1.txt")), fixture.candidate(QStringLiteral("b2.txt")),
         fixture.candidate(QStringLiteral("b3.txt"))},
    });

    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(namesIn(groups[0]), (QStringList{"a1.jpg", "a2.jpg"}));
    EXPECT_EQ(namesIn(groups[1]), (QStringList{"b1.txt", "b2.txt", "b3.txt"}));
    // A group's id is the size, a colon and the SHA-256 text of the whole content, so it can be
    // worked out here without the detector.
    EXPECT_EQ(groups[0].id, QStringLiteral("40000:") + test::sha256Text(large));
    EXPECT_EQ(groups[0].fullHash, groups[0].id);
    EXPECT_EQ(groups[0].fileSize, 40000);
    // m1 and m2 met in the partial pass and were told apart by the full one.
    EXPECT_EQ(fixture.reader->fullReads(),
              fixture.paths({"Photos/a1.jpg", "Backup/a2.jpg", "b1.txt", "b2.txt", "b3.txt", "m1", "m2"}));

    // The rest of the item checks compare against a freshly built candidate, because volume, file
    // identifier and date depend on the machine and cannot be literals.
    const DuplicateCandidateFile source = fixture.candidate(QStringLiteral("Photos/a1.jpg"));
    const auto copy = std::find_if(groups[0].items.begin(), groups[0].items.end(),
                                   [](const DuplicateFileItem& item) { return item.displayName == "a1.jpg"; });
    ASSERT_NE(copy, groups[0].items.end());
    EXPECT_EQ(copy->url, source.url);
    EXPECT_EQ(copy->relativePath, QStringLiteral("Photos/a1.jpg"));
    EXPECT_EQ(copy->category, QStringLiteral("Pictures"));
    EXPECT_EQ(copy->duplicateCategory, DuplicateCategory::pictures);
    EXPECT_EQ(copy->volumeIdentifier, source.volumeIdentifier());
    EXPECT_EQ(copy->fileResourceIdentifier, source.fileResourceIdentifier());
    EXPECT_EQ(copy->modificationDate, source.modificationDate);
    EXPECT_EQ(copy->logicalSize, 40000);
    EXPECT_FALSE(copy->isHardLink);
    EXPECT_FALSE(copy->isPackage);
    // Item ids are random-looking UUID texts in upper case, so only their form can be checked, and
    // that two items of a group never share one.
    EXPECT_TRUE(uuidFromText(copy->id).has_value());
    EXPECT_EQ(copy->id, copy->id.toUpper());
    EXPECT_NE(groups[0].items[0].id, groups[0].items[1].id);

    const QStringList messages = fixture.messages();
    EXPECT_EQ(messages.first(), QStringLiteral("Comparing quick fingerprints…"));
    // The message marks the step from the partial to the full pass and comes once. Other tests
    // hook on it to act between the passes.
    EXPECT_EQ(messages.filter(QStringLiteral("Verifying byte-for-byte matches…")).size(), 1);
    // The last two reports are fixed: 0.95 while groups are built, then 1.0. They are counted from
    // the end because the number of reports before them depends on the number of jobs.
    EXPECT_EQ(fixture.reports[fixture.reports.size() - 2],
              (std::pair<double, QString>(0.95, QStringLiteral("Building duplicate groups…"))));
    EXPECT_EQ(fixture.reports.back(), (std::pair<double, QString>(1.0, QStringLiteral("Duplicate scan complete"))));
    EXPECT_TRUE(fixture.reportsOnCallingThread);
}

// The last constructor argument limits how many files are taken in one run. Splitting the work
// must change neither the groups nor the cached digests, so the result of one undivided detection
// serves as the yardstick.
TEST(DuplicateDetectorServiceTest, SizeGroupsTakenInRunsGiveTheSameGroupsAndCacheEveryDigest)
{
    DetectorFixture fixture;
    const QByteArray shared = test::patternBytes(5000, 1);
    fixture.write(QStringLiteral("a1"), shared);
    fixture.write(QStringLiteral("a2"), shared);
    for (const char* name : {"b1", "b2", "b3"})
        fixture.write(QString::fromLatin1(name), test::patternBytes(3000, 2));
    // Same size but different content throughout, so the partial pass already separates c1 and c2.
    // Their partial digests must be cached all the same.
    fixture.write(QStringLiteral("c1"), test::patternBytes(4000, 3));
    fixture.write(QStringLiteral("c2"), test::patternBytes(4000, 4));
    QByteArray sliced = test::patternBytes(300000, 5);
    fixture.write(QStringLiteral("m1"), sliced);
    sliced[100000] = static_cast<char>(sliced[100000] ^ 1);
    fixture.write(QStringLiteral("m2"), sliced);
    // A function and not a list, so that each detection gets candidates built anew from the files
    // on disk.
    const auto sizeGroups = [&] {
        return std::vector<Candidates>{
            {fixture.candidate(QStringLiteral("m1")), fixture.candidate(QStringLiteral("m2"))},
            {fixture.candidate(QStringLiteral("a1")), fixture.candidate(QStringLiteral("a2"))},
            {fixture.candidate(QStringLiteral("c1")), fixture.candidate(QStringLiteral("c2"))},
            {fixture.candidate(QStringLiteral("b1")), fixture.candidate(QStringLiteral("b2")),
             fixture.candidate(QStringLiteral("b3"))},
        };
    };
    const std::vector<DuplicateGroup> together = fixture.detect(sizeGroups());

    // Runs of two: a size group larger than a run is still taken whole.
    fixture.startOver();
    // The first detection filled the fixture's cache, which startOver keeps. Only an empty cache
    // makes the second detection read the files and so exercise the runs.
    const auto cache = ContentFingerprintCache::inMemory();
    fixture.detector = std::make_unique<DuplicateDetectorService>(*cache, 4, 2, fixture.reader, 2);
    const std::vector<DuplicateGroup> inRuns = fixture.detect(sizeGroups());

    ASSERT_EQ(inRuns.size(), together.size());
    for (std::size_t index = 0; index < inRuns.size(); ++index) {
        EXPECT_EQ(inRuns[index].id, together[index].id);
        EXPECT_EQ(namesIn(inRuns[index]), namesIn(together[index]));
    }
    // Equality with the sorted list of nine paths also shows that no file was read twice, as a
    // file falling into two runs would be.
    EXPECT_EQ(fixture.reader->partialReads(), fixture.paths({"a1", "a2", "b1", "b2", "b3", "c1", "c2", "m1", "m2"}));
    // Progress must not fall back when a new run begins, so each fraction is compared with the one
    // before it.
    double last = 0;
    for (const auto& [fraction, message] : fixture.reports) {
        EXPECT_GE(fraction, last) << message.toStdString();
        last = fraction;
    }

    // Every run stored its digests: a second detection reads nothing.
    fixture.startOver();
    // Built again on the cache the runs filled, since startOver put back a detector on the
    // fixture's own cache. Even digests that led to no group, those of c1, c2, m1 and m2, must be
    // there for the read lists to stay empty.
    fixture.detector = std::make_unique<DuplicateDetectorService>(*cache, 4, 2, fixture.reader, 2);
    EXPECT_EQ(fixture.detect(sizeGroups()).size(), together.size());
    EXPECT_TRUE(fixture.reader->partialReads().isEmpty());
    EXPECT_TRUE(fixture.reader->fullReads().isEmpty());
}

// Digests another reader gives that are no SHA-256 in hexadecimal: they are cached as texts.
class TaggingContentReader final : public DuplicateContentReader {
public:
    // Only the calls for a single path are overridden, so the count goes up by one for each file
    // and pass.
    ContentFingerprintOutcome partialFileHash(const QByteArray& path, qint64 logicalSize,
                                              const std::stop_token& stop) const override
    {
        ++reads;
        return tagged(files_.partialFileHash(path, logicalSize, stop));
    }
    ContentFingerprintOutcome fullFileHash(const QByteArray& path, const std::stop_token& stop,
                                           FingerprintSource* source) const override
    {
        ++reads;
        return tagged(files_.fullFileHash(path, stop, source));
    }
    ContentFingerprintOutcome partialPackageHash(const QByteArray& path, const std::stop_token& stop) const override
    {
        ++reads;
        return tagged(files_.partialPackageHash(path, stop));
    }
    ContentFingerprintOutcome fullPackageHash(const QByteArray& path, const std::stop_token& stop,
                                              FingerprintSource* source) const override
    {
        ++reads;
        return tagged(files_.fullPackageHash(path, stop, source));
    }

    // Atomic because the detector reads on several threads, and mutable because the reader's
    // methods are const.
    mutable std::atomic<int> reads{0};

private:
    static ContentFingerprintOutcome tagged(ContentFingerprintOutcome outcome)
    {
        // An outcome without a digest passes through unchanged, so a failed or stopped read stays
        // one and does not turn into a bare prefix.
        if (outcome.digest)
            outcome.digest = QStringLiteral("tag-") + *outcome.digest;
        return outcome;
    }
    FileSystemDuplicateContentReader files_;
};

TEST(DuplicateDetectorServiceTest, DigestsThatAreNoHexadecimalAreCachedToo)
{
    DetectorFixture fixture;
    const QByteArray shared = test::patternBytes(5000, 1);
    fixture.write(QStringLiteral("a1"), shared);
    fixture.write(QStringLiteral("a2"), shared);
    fixture.write(QStringLiteral("b1"), test::patternBytes(5000, 2));
    const std::vector<Candidates> sizeGroups{{fixture.candidate(QStringLiteral("a1")),
                                              fixture.candidate(QStringLiteral("a2")),
                                              fixture.candidate(QStringLiteral("b1"))}};
    std::vector<QString> ids;
    // The second round uses a new reader but the same cache, so its count shows only what the
    // cache could not supply.
    for (int scan = 0; scan < 2; ++scan) {
        SCOPED_TRACE(scan);
        const auto reader = std::make_shared<TaggingContentReader>();
        fixture.detector = std::make_unique<DuplicateDetectorService>(*fixture.cache, 4, 2, reader);
        const std::vector<DuplicateGroup> groups = fixture.detect(sizeGroups);
        ASSERT_EQ(groups.size(), 1u);
        EXPECT_EQ(namesIn(groups.front()), (QStringList{QStringLiteral("a1"), QStringLiteral("a2")}));
        EXPECT_TRUE(groups.front().id.startsWith(QStringLiteral("5000:tag-")));
        ids.push_back(groups.front().id);
        // Three partial reads and two full ones, then none.
        EXPECT_EQ(reader->reads.load(), scan == 0 ? 5 : 0);
    }
    // The id of the second round is built from cached texts, so equality shows that they came back
    // unaltered, prefix included.
    EXPECT_EQ(ids[0], ids[1]);
}

// Reads as the file system does, files of one size side by side, and notes each full read.
class TogetherCountingReader final : public DuplicateContentReader {
public:
    ContentFingerprintOutcome partialFileHash(const QByteArray& path, qint64 logicalSize,
                                              const std::stop_token& stop) const override
    {
        ++partialReads;
        return files_.partialFileHash(path, logicalSize, stop);
    }
    ContentFingerprintOutcome fullFileHash(const QByteArray& path, const std::stop_token& stop,
                                           FingerprintSource* source) const override
    {
        note(path);
        return files_.fullFileHash(path, stop, source);
    }
    ContentFingerprintOutcome partialPackageHash(const QByteArray& path, const std::stop_token& stop) const override
    {
        ++partialReads;
        return files_.partialPackageHash(path, stop);
    }
    ContentFingerprintOutcome fullPackageHash(const QByteArray& path, const std::stop_token& stop,
                                              FingerprintSource* source) const override
    {
        note(path);
        return files_.fullPackageHash(path, stop, source);
    }
    std::vector<ContentFingerprintOutcome> partialFileHashesOfOneSize(const std::vector<QByteArray>& paths,
                                                                      qint64 logicalSize,
                                                                      const std::stop_token& stop) const override
    {
        // Adds the number of paths, not 1, so a call for several files counts as much as separate
        // calls would.
        partialReads += static_cast<int>(paths.size());
        return files_.partialFileHashesOfOneSize(paths, logicalSize, stop);
    }
    std::vector<ContentFingerprintOutcome> fullFileHashesTogether(const std::vector<QByteArray>& paths,
                                                                  const std::stop_token& stop) const override
    {
        // Noted before the read, so a path counts as asked for even if its read then fails.
        for (const QByteArray& path : paths)
            note(path);
        return files_.fullFileHashesTogether(paths, stop);
    }

    QStringList fullReads() const
    {
        // The lock guards the list against note running on a reading thread. The copy is sorted
        // outside the stored list, which keeps its order of arrival.
        const std::lock_guard lock(mutex_);
        QStringList copy = fullReads_;
        copy.sort();
        return copy;
    }

    mutable std::atomic<int> partialReads{0};

private:
    void note(const QByteArray& path) const
    {
        const std::lock_guard lock(mutex_);
        fullReads_.append(QFile::decodeName(path));
    }

    FileSystemDuplicateContentReader files_;
    mutable std::mutex mutex_;
    mutable QStringList fullReads_;
};

// Copies no longer than the three slices were read whole by the first pass: the full pass takes
// their digests from it, and the cache holds them as if they had been read again.
TEST(DuplicateDetectorServiceTest, CopiesReadWholeInTheFirstPassAreNotReadAgain)
{
    DetectorFixture fixture;
    struct Copies {
        QStringList names;
        QByteArray content;
    };
    // The names in each set must be in sorted order, as they are compared directly with the sorted
    // names of the group.
    const std::vector<Copies> sets = {
        {{"s1", "s2", "s3"}, test::patternBytes(3000, 2)}, // one slice
        {{"w1", "w2"}, test::patternBytes(150000, 4)}, // three slices read in one go
        {{"b1", "b2"}, test::patternBytes(300000, 3)}, // more than the slices
    };
    std::vector<Candidates> sizeGroups;
    QStringList keys;
    for (const Copies& copies : sets) {
        Candidates sizeGroup;
        for (const QString& name : copies.names) {
            fixture.write(name, copies.content);
            sizeGroup.push_back(fixture.candidate(name));
            // The keys are gathered while the files are written, 3 + 2 + 2 = 7 in all, to ask the
            // cache for the full digests later.
            keys.append(DuplicateDetectorService::cacheKey(sizeGroup.back()));
        }
        sizeGroups.push_back(std::move(sizeGroup));
    }
    const auto reader = std::make_shared<TogetherCountingReader>();
    fixture.detector = std::make_unique<DuplicateDetectorService>(*fixture.cache, 4, 2, reader);

    const std::vector<DuplicateGroup> groups = fixture.detect(sizeGroups);

    ASSERT_EQ(groups.size(), 3u);
    for (const Copies& copies : sets) {
        const DuplicateGroup* group = groupHolding(groups, copies.names.front());
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(namesIn(*group), copies.names);
        EXPECT_EQ(group->id,
                  QString::number(copies.content.size()) + QLatin1Char(':') + test::sha256Text(copies.content));
    }
    // Only the 300000-byte copies have bytes the first pass did not see. The other five files must
    // be missing from this list, although they form groups too.
    EXPECT_EQ(reader->fullReads(), fixture.paths({"b1", "b2"}));
    const QHash<QString, QString> fulls = fixture.cache->fullHashes(keys);
    ASSERT_EQ(fulls.size(), 7);
    for (const Copies& copies : sets) {
        for (const QString& name : copies.names) {
            // Compared with the SHA-256 of the whole content: a digest taken over from the first
            // pass must be the very one a full read would give, or later scans would not match it
            // with files read the other way.
            EXPECT_EQ(fulls.value(DuplicateDetectorService::cacheKey(fixture.candidate(name))),
                      test::sha256Text(copies.content))
                << name.toStdString();
        }
    }

    // Nothing is read again by the next scan.
    const auto again = std::make_shared<TogetherCountingReader>();
    fixture.detector = std::make_unique<DuplicateDetectorService>(*fixture.cache, 4, 2, again);
    EXPECT_EQ(fixture.detect(sizeGroups).size(), 3u);
    EXPECT_EQ(again->partialReads.load(), 0);
    EXPECT_TRUE(again->fullReads().isEmpty());
}

// A size group qualifies only with at least two files and a size above zero. Here one group has a
// single file and the other two empty ones, so nothing is left to compare.
TEST(DuplicateDetectorServiceTest, WithoutQualifyingSizeGroupsOnlyOneReportAndNoInterval)
{
    DetectorFixture fixture;
    fixture.write(QStringLiteral("alone"), QByteArray("x"));
    fixture.write(QStringLiteral("empty1"), QByteArray());
    fixture.write(QStringLiteral("empty2"), QByteArray());
    const test::LogCapture log;
    const std::vector<DuplicateGroup> groups = fixture.detect({
        {fixture.candidate(QStringLiteral("alone"))},
        {fixture.candidate(QStringLiteral("empty1")), fixture.candidate(QStringLiteral("empty2"))},
    });
    EXPECT_TRUE(groups.empty());
    // The whole list is compared: one report at 1.0 and none before it.
    EXPECT_EQ(fixture.reports,
              (std::vector<std::pair<double, QString>>{{1.0, QStringLiteral("No size-matched candidates")}}));
    // No timing is logged either, as the detection returns before any interval begins.
    EXPECT_TRUE(log.matching(QStringLiteral("Duplicate")).isEmpty());
    EXPECT_TRUE(fixture.reader->partialReads().isEmpty());
}

TEST(DuplicateDetectorServiceTest, ADetectionTimesItselfAndBothPasses)
{
    DetectorFixture fixture;
    fixture.write(QStringLiteral("a"), QByteArray("same"));
    fixture.write(QStringLiteral("b"), QByteArray("same"));
    // The capture has to exist before the detection runs, as it is what collects the lines
    // searched below.
    const test::LogCapture log;
    ASSERT_EQ(fixture.detect({{fixture.candidate(QStringLiteral("a")), fixture.candidate(QStringLiteral("b"))}}).size(),
              1u);
    for (const char* interval : {"Duplicate Detection", "Duplicate Partial Hashing", "Duplicate Full Hashing"}) {
        SCOPED_TRACE(interval);
        EXPECT_EQ(log.matching(QString::fromUtf8(interval) + QStringLiteral(" ended after")).size(), 1);
    }
}

// The partial pass covers the fractions from 0.2 to 0.5. A report follows each sixteenth finished
// job and the last one, so small sets get just one.
TEST(DuplicateDetectorServiceTest, PassesReportAfterEverySixteenthJobAndTheLast)
{
    struct Case {
        int files;
        std::vector<double> fractions;
    };
    // With 33 files the reports come after jobs 16, 32 and 33: 0.2 + 0.3 * 16 / 33 is about 0.345,
    // then about 0.491, then 0.5. With 15 files the sixteenth job is never reached and only 0.5
    // remains.
    const Case cases[] = {
        {15, {0.5}},
        {33, {0.2 + 0.3 * 16 / 33, 0.2 + 0.3 * 32 / 33, 0.5}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.files);
        DetectorFixture fixture;
        Candidates sizeGroup;
        for (int index = 0; index < testCase.files; ++index) {
            const QString name = QStringLiteral("f%1").arg(index, 2, 10, QLatin1Char('0'));
            // The index seeds the content, so files of equal size all differ. No group reaches the
            // full pass, which keeps its reports out of the list.
            fixture.write(name, test::patternBytes(100, index));
            sizeGroup.push_back(fixture.candidate(name));
        }
        EXPECT_TRUE(fixture.detect({sizeGroup}).empty());

        std::vector<double> fractions;
        for (const auto& [fraction, message] : fixture.reports) {
            if (!message.startsWith(QStringLiteral("Checking ")))
                continue;
            fractions.push_back(fraction);
            // Jobs finish in no fixed order, so the test accepts any of the file names and checks
            // only the form of the message.
            EXPECT_TRUE(message.contains(QRegularExpression(QStringLiteral("^Checking f\\d\\d…$"))))
                << message.toStdString();
        }
        ASSERT_EQ(fractions.size(), testCase.fractions.size());
        for (std::size_t index = 0; index < fractions.size(); ++index)
            EXPECT_DOUBLE_EQ(fractions[index], testCase.fractions[index]);
        EXPECT_EQ(fixture.reports.front(),
                  (std::pair<double, QString>(0.2, QStringLiteral("Comparing quick fingerprints…"))));
        EXPECT_EQ(fixture.reports.back(),
                  (std::pair<double, QString>(1.0, QStringLiteral("No content-matched candidates"))));
    }
}

// Three pairs or triples lose one file between the passes, each with another outcome: a cached
// digest keeps the copy, a lost one of three leaves two, and a lost one of two leaves no group.
TEST(DuplicateDetectorServiceTest, ACopyGoneBeforeTheFullPassDropsOutUnlessItsFullDigestIsCached)
{
    DetectorFixture fixture;
    fixture.write(QStringLiteral("kept1"), test::patternBytes(2000, 1));
    fixture.write(QStringLiteral("kept2"), test::patternBytes(2000, 1));
    // These candidates are built once and used in both detections, so their cache keys are the
    // same the second time.
    const Candidates kept = {fixture.candidate(QStringLiteral("kept1")), fixture.candidate(QStringLiteral("kept2"))};
    ASSERT_EQ(fixture.detect({kept}).size(), 1u); // caches both digests of both copies

    for (const QString& name : {QStringLiteral("q1"), QStringLiteral("q2"), QStringLiteral("q3")})
        fixture.write(name, test::patternBytes(3000, 2));
    for (const QString& name : {QStringLiteral("r1"), QStringLiteral("r2")})
        fixture.write(name, test::patternBytes(4000, 3));
    const std::vector<Candidates> sizeGroups = {
        {fixture.candidate(QStringLiteral("r1")), fixture.candidate(QStringLiteral("r2"))},
        {fixture.candidate(QStringLiteral("q1")), fixture.candidate(QStringLiteral("q2")),
         fixture.candidate(QStringLiteral("q3"))},
        kept,
    };
    fixture.startOver();
    const std::vector<DuplicateGroup> groups = fixture.detect(sizeGroups, [&](const QString& message) {
        // This message comes after the partial pass and before the full reads. Removing the files
        // here means their partial digests exist while their full reads must fail.
        if (message != QStringLiteral("Verifying byte-for-byte matches…"))
            return;
        for (const QString& name : {QStringLiteral("kept2"), QStringLiteral("q3"), QStringLiteral("r2")})
            ASSERT_TRUE(QFile::remove(fixture.path(name)));
    });

    ASSERT_EQ(groups.size(), 2u);
    ASSERT_NE(groupHolding(groups, QStringLiteral("q1")), nullptr);
    EXPECT_EQ(namesIn(*groupHolding(groups, QStringLiteral("q1"))), (QStringList{"q1", "q2"}));
    ASSERT_NE(groupHolding(groups, QStringLiteral("kept1")), nullptr);
    // kept2 is gone from disk but still listed, because both its digests came from the cache and
    // nothing opened the file.
    EXPECT_EQ(namesIn(*groupHolding(groups, QStringLiteral("kept1"))), (QStringList{"kept1", "kept2"}));
    EXPECT_EQ(groupHolding(groups, QStringLiteral("r1")), nullptr);
    EXPECT_EQ(fixture.reader->partialReads(), fixture.paths({"q1", "q2", "q3", "r1", "r2"}));
    // q3 and r2 are listed although their reads failed, since the reader notes the attempt. The
    // kept files were not asked for in either pass.
    EXPECT_EQ(fixture.reader->fullReads(), fixture.paths({"q1", "q2", "q3", "r1", "r2"}));
    // What the first pass read of the gone copies stays cached, and only that.
    const QStringList goneKeys{DuplicateDetectorService::cacheKey(sizeGroups[0][1]),
                               DuplicateDetectorService::cacheKey(sizeGroups[1][2])};
    EXPECT_EQ(fixture.cache->partialHashes(goneKeys).size(), 2);
    EXPECT_TRUE(fixture.cache->fullHashes(goneKeys).isEmpty());
    // Index [0][0] is r1 and [1][0] is q1. The full digest of r1 is cached even though it ended up
    // without a partner.
    const QStringList readKeys{DuplicateDetectorService::cacheKey(sizeGroups[0][0]),
                               DuplicateDetectorService::cacheKey(sizeGroups[1][0])};
    EXPECT_EQ(fixture.cache->partialHashes(readKeys).size(), 2);
    EXPECT_EQ(fixture.cache->fullHashes(readKeys).size(), 2);
}

TEST(DuplicateDetectorServiceTest, CancellingInTheFullPassKeepsThePartialDigestsAndStoresNoFullOne)
{
    DetectorFixture fixture;
    Candidates sizeGroupA;
    Candidates sizeGroupB;
    for (const QString& name : {QStringLiteral("a1"), QStringLiteral("a2")}) {
        fixture.write(name, test::patternBytes(5000, 1));
        sizeGroupA.push_back(fixture.candidate(name));
    }
    for (const QString& name : {QStringLiteral("b1"), QStringLiteral("b2")}) {
        fixture.write(name, test::patternBytes(3000, 2));
        sizeGroupB.push_back(fixture.candidate(name));
    }
    std::stop_source stop;
    // The stop is requested from inside the first full read, so the partial pass is certain to be
    // complete by then.
    fixture.reader->beforeFullRead = [&stop](const QByteArray&) { stop.request_stop(); };
    const test::LogCapture log;

    // A stopped detection ends with an exception and returns no groups, not even those it could
    // already have built.
    EXPECT_THROW(fixture.detect({sizeGroupA, sizeGroupB}, {}, stop.get_token()), CancellationError);

    QStringList keys;
    for (const Candidates* sizeGroup : {&sizeGroupA, &sizeGroupB}) {
        for (const DuplicateCandidateFile& candidate : *sizeGroup)
            keys.append(DuplicateDetectorService::cacheKey(candidate));
    }
    // All four partial digests survive, so a repeated scan can skip the first pass. No full digest
    // is stored, whichever reads had already finished.
    EXPECT_EQ(fixture.cache->partialHashes(keys).size(), 4);
    EXPECT_TRUE(fixture.cache->fullHashes(keys).isEmpty());
    EXPECT_EQ(fixture.messages().filter(QStringLiteral("Building")).size(), 0);
    // The intervals must end once even when the exception leaves them early.
    EXPECT_EQ(log.matching(QStringLiteral("Duplicate Full Hashing ended")).size(), 1);
    EXPECT_EQ(log.matching(QStringLiteral("Duplicate Detection ended")).size(), 1);
}

TEST(DuplicateDetectorServiceTest, InTheDatabaseTheFullDigestsOfEarlierRunsAreKeptOnlyWhenThePassEnds)
{
    // One partial group a run: the first run's digests are handed to the store before the
    // second run reads, and whether or not the store has written them when that run is
    // cancelled, none is kept.
    const struct {
        const char* name;
        bool cancelsInTheSecondRun;
    } cases[] = {{"finished", false}, {"cancelled in the second run", true}};
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        DetectorFixture fixture;
        const test::TemporaryDirectory caches;
        fixture.cache = openContentFingerprintCache({caches.path(), QString(), 1 << 24, false});
        ASSERT_TRUE(fixture.cache->usesDatabase());
        // The detector made with the fixture was built on the cache just replaced, so a new one is
        // needed. With runs of two files, each pair below forms a run of its own.
        fixture.detector = std::make_unique<DuplicateDetectorService>(*fixture.cache, 4, 2, fixture.reader, 2);
        std::vector<Candidates> sizeGroups;
        QStringList keys;
        for (int group = 0; group < 3; ++group) {
            Candidates sizeGroup;
            for (int copy = 0; copy < 2; ++copy) {
                const QString name = QStringLiteral("g%1-%2").arg(group).arg(copy);
                // Sizes go down by 1000 from 4000 to 2000 and the seed changes too, so each pair
                // is a size group of its own with its own content.
                fixture.write(name, test::patternBytes(4000 - 1000 * group, group + 1));
                sizeGroup.push_back(fixture.candidate(name));
                keys.append(DuplicateDetectorService::cacheKey(sizeGroup.back()));
            }
            sizeGroups.push_back(std::move(sizeGroup));
        }
        std::stop_source stop;
        // Two full reads may run at the same time, so the count is atomic, and exactly one of them
        // sees the value 3.
        std::atomic<int> fullReads{0};
        fixture.reader->beforeFullRead = [&](const QByteArray&) {
            // The first run makes two full reads, so the third is the first one of the second run.
            if (++fullReads == 3 && testCase.cancelsInTheSecondRun)
                stop.request_stop();
        };

        if (testCase.cancelsInTheSecondRun) {
            EXPECT_THROW(fixture.detect(sizeGroups, {}, stop.get_token()), CancellationError);
        } else {
            EXPECT_EQ(fixture.detect(sizeGroups, {}, stop.get_token()).size(), 3u);
        }

        // All six partial digests are there even after cancelling in the second run, so the
        // partial pass had gone through all three pairs before that.
        EXPECT_EQ(fixture.cache->partialHashes(keys).size(), 6);
        // After cancelling, the two digests of the finished first run are missing as well: full
        // digests are kept for the whole pass or not at all.
        EXPECT_EQ(fixture.cache->fullHashes(keys).size(), testCase.cancelsInTheSecondRun ? 0 : 6);
    }
}

TEST(DuplicateDetectorServiceTest, AChangedDateIsANewKeyAndIsReadAgain)
{
    DetectorFixture fixture;
    fixture.write(QStringLiteral("a"), test::patternBytes(3000, 1));
    fixture.write(QStringLiteral("b"), test::patternBytes(3000, 1));
    ASSERT_EQ(fixture.detect({{fixture.candidate(QStringLiteral("a")), fixture.candidate(QStringLiteral("b"))}}).size(),
              1u);

    // The first entry leaves the access time alone; the second sets the modification time. The
    // content of the file stays as it was.
    const struct timespec touched[2] = {{0, UTIME_OMIT}, {1'500'000'000, 250}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(fixture.path(QStringLiteral("a"))).constData(), touched, 0), 0);
    fixture.startOver();
    // The candidates are built again after the touch. Reusing the earlier ones would carry the old
    // date, give the old key and hide the change.
    const std::vector<DuplicateGroup> groups =
        fixture.detect({{fixture.candidate(QStringLiteral("a")), fixture.candidate(QStringLiteral("b"))}});

    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(namesIn(groups[0]), (QStringList{"a", "b"}));
    // Only a is read again; the digests of b still come from the cache, and the two meet in one
    // group because the content did not change.
    EXPECT_EQ(fixture.reader->partialReads(), fixture.paths({"a"}));
    EXPECT_EQ(fixture.reader->fullReads(), fixture.paths({"a"}));
}

// Jobs are shared by cache key. Two paths to one file have the same device and inode and so one
// key, while keys made from the paths differ and cause two reads of the same bytes.
TEST(DuplicateDetectorServiceTest, PathsToOneFileAreReadOnceOnlyWhenTheirIdentityIsKnown)
{
    struct Case {
        const char* name;
        bool withIdentity;
        int reads;
        bool secondIsHardLink;
    };
    const Case cases[] = {
        {"with device and inode: one job, the later path a hard link", true, 1, true},
        {"keyed by path: two jobs, no hard link", false, 2, false},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        DetectorFixture fixture;
        fixture.write(QStringLiteral("x"), test::patternBytes(6000, 4));
        // A second name for the same file, made by the system call so that both paths really share
        // one inode.
        ASSERT_EQ(::link(QFile::encodeName(fixture.path(QStringLiteral("x"))).constData(),
                         QFile::encodeName(fixture.path(QStringLiteral("x2"))).constData()),
                  0);
        const std::vector<DuplicateGroup> groups =
            fixture.detect({{fixture.candidate(QStringLiteral("x"), testCase.withIdentity),
                             fixture.candidate(QStringLiteral("x2"), testCase.withIdentity)}});

        ASSERT_EQ(groups.size(), 1u);
        ASSERT_EQ(groups[0].items.size(), 2u);
        EXPECT_EQ(fixture.reader->partialReads().size(), testCase.reads);
        EXPECT_EQ(fixture.reader->fullReads().size(), testCase.reads);
        // The first path counts as the file itself and only the later one as the link.
        EXPECT_FALSE(groups[0].items[0].isHardLink);
        EXPECT_EQ(groups[0].items[1].isHardLink, testCase.secondIsHardLink);
        if (testCase.secondIsHardLink) {
            // Deleting one of two names frees no space, so the link has no private size and the
            // group wastes nothing.
            EXPECT_EQ(groups[0].items[1].privateSize, std::nullopt);
            EXPECT_EQ(groups[0].wastedBytes(), 0);
        }
    }
}

TEST(DuplicateDetectorServiceTest, IdenticalPackagesFormAGroupAsWholes)
{
    DetectorFixture fixture;
    for (const QString& package : {QStringLiteral("One.app"), QStringLiteral("Two.app")}) {
        fixture.write(package + QStringLiteral("/Contents/Info.plist"), QByteArray("<plist/>"));
        fixture.write(package + QStringLiteral("/Contents/MacOS/tool"), test::patternBytes(9000, 5));
    }
    // Three.app has files of the same names and lengths as the others and differs only in the
    // bytes of its tool, so neither size nor layout can tell it apart.
    fixture.write(QStringLiteral("Three.app/Contents/Info.plist"), QByteArray("<plist/>"));
    fixture.write(QStringLiteral("Three.app/Contents/MacOS/tool"), test::patternBytes(9000, 6));
    auto packageCandidate = [&](const QString& name) {
        DuplicateCandidateFile candidate = fixture.candidate(name);
        // 8 bytes of Info.plist and 9000 of the tool. The size is set by hand because the detector
        // takes it from the candidate, and it shows up again in the group id.
        candidate.logicalSize = 9008; // as measured by preparation
        return candidate;
    };

    const std::vector<DuplicateGroup> groups =
        fixture.detect({{packageCandidate(QStringLiteral("One.app")), packageCandidate(QStringLiteral("Two.app")),
                         packageCandidate(QStringLiteral("Three.app"))}});

    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(namesIn(groups[0]), (QStringList{"One.app", "Two.app"}));
    EXPECT_TRUE(groups[0].id.startsWith(QStringLiteral("9008:")));
    for (const DuplicateFileItem& item : groups[0].items) {
        EXPECT_TRUE(item.isPackage);
        EXPECT_EQ(item.privateSize, std::nullopt);
        EXPECT_TRUE(fixture.detector->fingerprintMatches(item, groups[0].fullHash));
    }
    // Eight bytes again, so the package keeps its size of 9008 and only the content gives the
    // change away.
    fixture.write(QStringLiteral("Two.app/Contents/Info.plist"), QByteArray("<PLIST/>"));
    // The order of items in the group is not relied on, so the test looks for the one named
    // Two.app.
    EXPECT_FALSE(fixture.detector->fingerprintMatches(
        groups[0].items[1].displayName == "Two.app" ? groups[0].items[1] : groups[0].items[0], groups[0].fullHash));
}

TEST(DuplicateDetectorServiceTest, FingerprintMatchesOnlyWhileTheCopyIsUnchanged)
{
    DetectorFixture fixture;
    const QByteArray content = test::patternBytes(5000, 7);
    for (const QString& name : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("twin")})
        fixture.write(name, content);
    const std::vector<DuplicateGroup> groups =
        fixture.detect({{fixture.candidate(QStringLiteral("a")), fixture.candidate(QStringLiteral("b"))}});
    ASSERT_EQ(groups.size(), 1u);
    // A copy by value, taken at the time of the scan. The cases change the file on disk while this
    // record stays the same.
    const DuplicateFileItem copy = groups[0].items[0];
    const QString path = fixture.path(copy.displayName);

    struct Case {
        const char* name;
        std::function<void()> change;
        bool matches;
    };
    // Each change starts from a restored file with the original content. The "unchanged" case
    // passes although the file has been written again since the scan, so it is the content that
    // decides.
    const Case cases[] = {
        {"unchanged", [] {}, true},
        {"same size, other bytes", [&] { fixture.write(copy.displayName, test::patternBytes(5000, 8)); }, false},
        {"other size", [&] { fixture.write(copy.displayName, content + 'x'); }, false},
        {"a link to an identical file",
         [&] {
             // The path has to be free before a link can be placed there. The linked file has the
             // right bytes, but a link is not the copy that was scanned and must not match.
             QFile::remove(path);
             test::placeLink(path, fixture.path(QStringLiteral("twin")));
         },
         false},
        {"gone", [&] { QFile::remove(path); }, false},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Clears what the previous case left behind. Without it, a write to the link could go
        // through to twin instead of making a plain file at this path.
        QFile::remove(path);
        fixture.write(copy.displayName, content);
        testCase.change();
        EXPECT_EQ(fixture.detector->fingerprintMatches(copy, groups[0].fullHash), testCase.matches);
    }
    fixture.write(copy.displayName, content);
    // The digest is compared with regard to case: upper case hexadecimal does not match even
    // though the file is back to its original content.
    EXPECT_FALSE(fixture.detector->fingerprintMatches(copy, groups[0].fullHash.toUpper()));
}

} // namespace
} // namespace corvane
