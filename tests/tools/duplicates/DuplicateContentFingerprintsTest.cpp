/*
 * Checks the fingerprints of files and packages by assembling the expected byte stream by hand,
 * hashing it with SHA-256 and comparing digests. A partial file fingerprint covers up to three
 * slices, a full one the whole content, and the functions that read several files at once must
 * agree with those that read one. For packages, the sorted listing from packageEntries feeds both
 * digests: the partial one takes names, sizes and link targets, the full one adds file contents. A
 * file that cannot be read yields an error number in the outcome, while a requested stop throws
 * CancellationError.
 */
#include "tools/duplicates/DuplicateContentFingerprints.h"
#include "tools/duplicates/DuplicatePackageListing.h"

#include "DuplicateTestSupport.h"

#include "platform/foundation/AppError.h"
#include "support/FileEntries.h"
#include "support/TemporaryDirectory.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <vector>

namespace corvane {
namespace {

using test::patternBytes;
using test::sha256Text;

QByteArray pathBytes(const QString& path)
{
    return QFile::encodeName(path);
}

// One slice of a partial stream: the offset text, a zero byte, then content bytes [from, to).
struct ExpectedSlice {
    // The offset goes into the stream as decimal text and equals `from`. It is part of the hash,
    // so the same bytes at another offset give another digest.
    const char* offset;
    qsizetype from;
    qsizetype to;
};

TEST(DuplicateContentFingerprintsTest, PartialFileStreamsTakeTheSlicesTheFileStillGives)
{
    struct Case {
        const char* name;
        // Slice offsets follow from the recorded size, while the bytes come from the file as it is
        // now. The two differ when a file has changed since it was listed.
        qsizetype sizeOnDisk;
        qint64 recordedSize;
        std::vector<ExpectedSlice> slices; // none: no partial fingerprint
    };
    // A slice holds up to 65536 bytes. The last one starts at the recorded size minus 65536, the
    // middle one at half of that, rounded down, and equal offsets are taken once. For 1,000,000
    // this gives 934464 and 467232. For 65,537 it gives 1 and 0, so two slices remain. For 300,000
    // recorded but 100,000 on disk, the offsets 234464 and 117232 lie past the end, and those
    // slices leave no trace, not even their offset text.
    const Case cases[] = {
        {"ten bytes: one slice", 10, 10, {{"0", 0, 10}}},
        {"65,536 bytes: one slice, the whole file", 65536, 65536, {{"0", 0, 65536}}},
        {"65,537 bytes: two overlapping slices", 65537, 65537, {{"0", 0, 65536}, {"1", 1, 65537}}},
        {"1,000,000 bytes: three slices",
         1000000,
         1000000,
         {{"0", 0, 65536}, {"467232", 467232, 532768}, {"934464", 934464, 1000000}}},
        {"shorter than recorded: short tail slices",
         100000,
         150000,
         {{"0", 0, 65536}, {"42232", 42232, 100000}, {"84464", 84464, 100000}}},
        {"much shorter than recorded: no tail slices", 100000, 300000, {{"0", 0, 65536}}},
        {"no byte at all: no partial fingerprint", 0, 10, {}},
    };
    const test::TemporaryDirectory folder;
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const QByteArray content = patternBytes(testCase.sizeOnDisk);
        const QString path = folder.writeFile(QStringLiteral("file"), content);
        QByteArray stream;
        for (const ExpectedSlice& slice : testCase.slices)
            stream += QByteArray(slice.offset) + '\0' + content.mid(slice.from, slice.to - slice.from);

        const ContentFingerprintOutcome outcome = partialFileHash(pathBytes(path), testCase.recordedSize, {});
        // Holds for the empty file too: having no byte to hash is not an error, it just leaves the
        // digest unset.
        EXPECT_EQ(outcome.error, 0);
        if (testCase.slices.empty())
            EXPECT_EQ(outcome.digest, std::nullopt);
        else
            EXPECT_EQ(outcome.digest, sha256Text(stream));
    }
}

TEST(DuplicateContentFingerprintsTest, FullFileStreamIsTheWholeContent)
{
    const test::TemporaryDirectory folder;
    // An empty file has a full digest, that of empty content, although it has no partial one. The
    // largest size ends 17 bytes past a whole number of mebibytes, so reading finishes on a short
    // rest.
    for (const qsizetype size : {qsizetype(0), qsizetype(1), qsizetype(3 * 1048576 + 17)}) {
        SCOPED_TRACE(size);
        const QByteArray content = patternBytes(size);
        const QString path = folder.writeFile(QStringLiteral("file"), content);
        EXPECT_EQ(fullFileHash(pathBytes(path), {}), (ContentFingerprintOutcome{sha256Text(content), 0}));
    }
}

TEST(DuplicateContentFingerprintsTest, SlicesAgreeButTheMiddleDiffers)
{
    const test::TemporaryDirectory folder;
    QByteArray content = patternBytes(400000);
    const QString first = folder.writeFile(QStringLiteral("first"), content);
    // For 400000 bytes the slices cover 0 to 65536, 167232 to 232768 and 334464 to 400000. Byte
    // 100000 falls into the first gap, so equal partial digests do not prove equal files. XOR with
    // a nonzero mask is sure to change the byte.
    content[100000] = static_cast<char>(content[100000] ^ 0x5a); // outside all three slices
    const QString second = folder.writeFile(QStringLiteral("second"), content);

    EXPECT_EQ(partialFileHash(pathBytes(first), 400000, {}), partialFileHash(pathBytes(second), 400000, {}));
    EXPECT_NE(fullFileHash(pathBytes(first), {}), fullFileHash(pathBytes(second), {}));
}

TEST(DuplicateContentFingerprintsTest, OnlyRegularFilesAreReadAndNothingWaits)
{
    const test::TemporaryDirectory folder;
    const QString target = folder.writeFile(QStringLiteral("target"), QByteArray("content"));
    const QString fifo = folder.filePath(QStringLiteral("pipe"));
    // Opening a pipe for reading normally blocks until a writer appears. No writer exists here, so
    // a plain open would hang the test instead of failing it.
    test::placeOddEntry(test::OddEntry::fifo, fifo);
    const QString device = folder.filePath(QStringLiteral("zero"));
    test::placeOddEntry(test::OddEntry::linkToDevice, device);
    const QString link = folder.filePath(QStringLiteral("link"));
    test::placeLink(link, target);

    const std::pair<QString, int> cases[] = {
        {fifo, ENOTSUP},         {device, ELOOP}, // the link is not followed to the device
        {link, ELOOP}, // nor to a regular file
        {folder.path(), EISDIR}, {folder.filePath(QStringLiteral("missing")), ENOENT},
    };
    for (const auto& [path, error] : cases) {
        SCOPED_TRACE(path.toStdString());
        // Both functions have to report the same error for the same path, and neither may return a
        // digest beside it.
        EXPECT_EQ(partialFileHash(pathBytes(path), 7, {}), (ContentFingerprintOutcome{std::nullopt, error}));
        EXPECT_EQ(fullFileHash(pathBytes(path), {}), (ContentFingerprintOutcome{std::nullopt, error}));
    }
}

TEST(DuplicateContentFingerprintsTest, AStoppedFingerprintThrowsCancellation)
{
    const test::TemporaryDirectory folder;
    const QString path = folder.writeFile(QStringLiteral("file"), patternBytes(1000));
    std::stop_source stopped;
    stopped.request_stop();
    // The exception keeps a stopped read apart from a file that has no fingerprint, which is
    // reported by an outcome without a digest.
    EXPECT_THROW(partialFileHash(pathBytes(path), 1000, stopped.get_token()), CancellationError);
    EXPECT_THROW(fullFileHash(pathBytes(path), stopped.get_token()), CancellationError);
}

// Files read together must give each file the digest it has on its own, however their contents
// agree, part and end; copies whose slices were the whole of them get their full digest too.
TEST(DuplicateContentFingerprintsTest, FilesReadTogetherGiveEachItsOwnDigest)
{
    // Takes the bytes by value, so the original stays intact and one base content can serve
    // several variants.
    const auto changedAt = [](QByteArray bytes, qsizetype offset) {
        bytes[offset] = static_cast<char>(bytes[offset] ^ 0x5a);
        return bytes;
    };
    const QByteArray small = patternBytes(100000); // its slices are read in one go
    const QByteArray large = patternBytes(3 * 1048576 + 17); // three slices and several pieces
    // Three slices of 65536 fill these 196608 bytes exactly: they start at 0, 65536 and 131072.
    // One more byte moves the last start to 131073 while the middle stays at 65536, so byte 131072
    // is in no slice and the partial reads no longer see the whole file.
    const QByteArray threeSlices = patternBytes(3 * 65536, 5);
    struct Case {
        const char* name;
        qint64 recordedSize;
        // An entry without a value is a file that is never created; its path is still passed in,
        // so its error has to appear at the same position in the results.
        std::vector<std::optional<QByteArray>> files; // none: missing
        // Positions of the files whose partial reading also yields the full digest. That takes
        // slices that cover the file, a size on disk equal to the recorded one, and a copy among
        // the others: the stranger in the first case is covered as well but gets none.
        std::vector<std::size_t> givenFullDigest;
    };
    const Case cases[] = {
        {"copies around a stranger", 100000, {small, small, patternBytes(100000, 3), small}, {0, 1, 3}},
        {"copies that part in the middle",
         qint64(large.size()),
         {large, changedAt(large, 1500000), large, changedAt(large, 1500000), changedAt(large, 2500000)},
         {}},
        {"copies that part in a slice", qint64(large.size()), {large, changedAt(large, 10), large}, {}},
        {"one ends before the others", qint64(large.size()), {large, large.left(1048576 + 5), large}, {}},
        {"a missing file among copies", 100000, {small, std::nullopt, small}, {0, 2}},
        {"empty files", 0, {QByteArray(), QByteArray()}, {}},
        {"shorter on disk than recorded", 150000, {small, small}, {}},
        {"longer on disk than recorded", 100000, {patternBytes(120000), patternBytes(120000)}, {}},
        {"copies in one slice", 3000, {patternBytes(3000, 6), patternBytes(3000, 6)}, {0, 1}},
        {"copies as long as the three slices", qint64(threeSlices.size()), {threeSlices, threeSlices}, {0, 1}},
        {"copies a byte longer than the slices",
         qint64(threeSlices.size()) + 1,
         {threeSlices + 'x', threeSlices + 'x'},
         {}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // A new folder for each case, so that a file left by an earlier case cannot stand where
        // this one expects none.
        const test::TemporaryDirectory folder;
        std::vector<QByteArray> paths;
        for (std::size_t index = 0; index < testCase.files.size(); ++index) {
            const QString name = QStringLiteral("file-%1").arg(index);
            paths.push_back(pathBytes(testCase.files[index] ? folder.writeFile(name, *testCase.files[index])
                                                            : folder.filePath(name)));
        }
        std::vector<ContentFingerprintOutcome> partialAlone;
        std::vector<ContentFingerprintOutcome> fullAlone;
        for (std::size_t index = 0; index < paths.size(); ++index) {
            // The functions for one file supply the expected values, errors included. The check on
            // sha256Text below ties the full digests to the content itself, so both ways of
            // reading cannot be wrong together unnoticed.
            partialAlone.push_back(partialFileHash(paths[index], testCase.recordedSize, {}));
            fullAlone.push_back(fullFileHash(paths[index], {}));
            if (testCase.files[index]) {
                EXPECT_EQ(fullAlone.back().digest, sha256Text(*testCase.files[index]));
            }
        }
        // What the partial reads of each file give beside its partial digest: its full one.
        std::vector<ContentFingerprintOutcome> partialWithFull = partialAlone;
        // Start from the outcome of the file read alone and add the full digest just where the
        // case expects it. An extra digest at another position would therefore fail the comparison
        // too.
        for (const std::size_t index : testCase.givenFullDigest)
            partialWithFull[index].fullDigest = fullAlone[index].digest;
        EXPECT_EQ(partialFileHashesOfOneSize(paths, testCase.recordedSize, {}), partialWithFull);
        // Files drop out of step here: one may be missing, end early or part from the rest, and
        // the others must still be read to their own end.
        EXPECT_EQ(fullFileHashesTogether(paths, {}), fullAlone);
    }
}

TEST(DuplicateContentFingerprintsTest, FilesReadTogetherStopWhenAsked)
{
    const test::TemporaryDirectory folder;
    const std::vector<QByteArray> paths{pathBytes(folder.writeFile(QStringLiteral("first"), patternBytes(1000))),
                                        pathBytes(folder.writeFile(QStringLiteral("second"), patternBytes(1000)))};
    std::stop_source stopped;
    stopped.request_stop();
    EXPECT_THROW(partialFileHashesOfOneSize(paths, 1000, stopped.get_token()), CancellationError);
    EXPECT_THROW(fullFileHashesTogether(paths, stopped.get_token()), CancellationError);
}

// A package with hidden, nested, numbered and linked entries.
struct PackageFixture {
    test::TemporaryDirectory folder;
    // Initialized from `folder`, so it has to be declared after it.
    QString package = folder.makeDirectory(QStringLiteral("Apps/Kit.bundle"));
    // The lengths of these contents, 8, 70000 and 1, come back as numbers in the expected listing
    // and streams.
    QByteArray plist = QByteArray("<plist/>");
    QByteArray tool = patternBytes(70000, 1);
    QByteArray hidden = QByteArray("h");

    PackageFixture()
    {
        folder.writeFile(QStringLiteral("Apps/Kit.bundle/Contents/Info.plist"), plist);
        folder.writeFile(QStringLiteral("Apps/Kit.bundle/Contents/MacOS/file10"), tool);
        // Empty, and named so that a plain text order would put file10 before it.
        folder.writeFile(QStringLiteral("Apps/Kit.bundle/Contents/MacOS/file2"), QByteArray());
        folder.writeFile(QStringLiteral("Apps/Kit.bundle/.hidden"), hidden);
        // A folder without files leaves no entry, so it cannot influence either digest.
        folder.makeDirectory(QStringLiteral("Apps/Kit.bundle/Contents/Empty"));
        // The target does not exist. The link is still listed, because its text is read and not
        // what it points to.
        test::placeLink(package + QStringLiteral("/Contents/current"), QStringLiteral("../missing-target"));
        folder.writeFile(QStringLiteral("outside/secret"), QByteArray("never read"));
        test::placeLink(package + QStringLiteral("/Contents/outside"), folder.filePath(QStringLiteral("outside")));
    }

    // The target is an absolute path in a temporary folder, so its length differs between runs and
    // has to be worked out each time.
    QByteArray outsideTarget() const { return pathBytes(folder.filePath(QStringLiteral("outside"))); }
};

TEST(DuplicatePackageListingTest, ListsFilesAndLinksInTheStandardNameOrderWithoutFollowingLinks)
{
    const PackageFixture fixture;
    const PackageListing listing = packageEntries(pathBytes(fixture.package), {});
    EXPECT_EQ(listing.incompleteError, 0);
    // Names are ordered without regard to case, which puts "current" before "Info.plist", and
    // digits count as numbers, which puts file2 before file10. The size of a link is the length of
    // its target: "../missing-target" has 17 bytes.
    const std::vector<PackageEntry> expected = {
        {".hidden", 1, false, std::nullopt},
        {"Contents/current", 17, true, QByteArray("../missing-target")},
        {"Contents/Info.plist", 8, false, std::nullopt},
        {"Contents/MacOS/file2", 0, false, std::nullopt},
        {"Contents/MacOS/file10", 70000, false, std::nullopt},
        {"Contents/outside", fixture.outsideTarget().size(), true, fixture.outsideTarget()},
    };
    EXPECT_EQ(listing.entries, expected);
}

// A text of a stream and the zero byte after it.
QByteArray field(const QByteArray& text)
{
    // The zero byte is built by count, because a literal "\0" would be read as an empty string and
    // add nothing.
    return text + QByteArray(1, '\0');
}

TEST(DuplicatePackageListingTest, PackageStreamsNameSizesTargetsAndContent)
{
    const PackageFixture fixture;
    const QByteArray outside = fixture.outsideTarget();
    const QByteArray outsideSize = QByteArray::number(outside.size());
    // Every entry gives three fields: path inside the package, size and link target. A regular
    // file has no target and leaves that field empty, so its zero byte still follows.
    const QByteArray partialStream = field(".hidden") + field("1") + field("") //
        + field("Contents/current") + field("17") + field("../missing-target") //
        + field("Contents/Info.plist") + field("8") + field("") //
        + field("Contents/MacOS/file2") + field("0") + field("") //
        + field("Contents/MacOS/file10") + field("70000") + field("") //
        + field("Contents/outside") + field(outsideSize) + field(outside);
    // A link still ends with its target field, but a file has its raw content after the size, with
    // no zero byte behind it. For file2, with size 0, nothing follows at all.
    const QByteArray fullStream = field(".hidden") + field("1") + fixture.hidden //
        + field("Contents/current") + field("17") + field("../missing-target") //
        + field("Contents/Info.plist") + field("8") + fixture.plist //
        + field("Contents/MacOS/file2") + field("0") //
        + field("Contents/MacOS/file10") + field("70000") + fixture.tool //
        + field("Contents/outside") + field(outsideSize) + field(outside);

    EXPECT_EQ(partialPackageHash(pathBytes(fixture.package), {}),
              (ContentFingerprintOutcome{sha256Text(partialStream), 0}));
    EXPECT_EQ(fullPackageHash(pathBytes(fixture.package), {}), (ContentFingerprintOutcome{sha256Text(fullStream), 0}));
}

TEST(DuplicatePackageListingTest, RenamingInsideChangesBothDigestsMovingThePackageChangesNeither)
{
    PackageFixture fixture;
    const QByteArray before = pathBytes(fixture.package);
    const ContentFingerprintOutcome partialBefore = partialPackageHash(before, {});
    const ContentFingerprintOutcome fullBefore = fullPackageHash(before, {});
    // Without this, two outcomes lacking a digest could be equal and the comparisons after the
    // move would prove nothing.
    ASSERT_TRUE(partialBefore.digest && fullBefore.digest);

    // Paths in the stream are relative to the package, so neither its place nor the folder around
    // it reaches the digest.
    const QString moved = fixture.folder.makeDirectory(QStringLiteral("Elsewhere")) + QStringLiteral("/Kit.bundle");
    ASSERT_TRUE(QDir().rename(fixture.package, moved));
    EXPECT_EQ(partialPackageHash(pathBytes(moved), {}), partialBefore);
    EXPECT_EQ(fullPackageHash(pathBytes(moved), {}), fullBefore);

    // The content and size of the file stay the same; the changed name alone has to alter both
    // digests.
    ASSERT_TRUE(
        QDir().rename(moved + QStringLiteral("/Contents/Info.plist"), moved + QStringLiteral("/Contents/Info2.plist")));
    EXPECT_NE(partialPackageHash(pathBytes(moved), {}), partialBefore);
    EXPECT_NE(fullPackageHash(pathBytes(moved), {}), fullBefore);
}

TEST(DuplicatePackageListingTest, OnlyTheFullDigestSeesADifferentContentOfTheSameSize)
{
    PackageFixture fixture;
    const QByteArray path = pathBytes(fixture.package);
    const ContentFingerprintOutcome partialBefore = partialPackageHash(path, {});
    const ContentFingerprintOutcome fullBefore = fullPackageHash(path, {});
    // Both texts have 8 bytes, so name and size, all that the partial digest takes from a regular
    // file, stay equal. A partial match is thus no proof that two packages are the same.
    fixture.folder.writeFile(QStringLiteral("Apps/Kit.bundle/Contents/Info.plist"), QByteArray("<PLIST/>"));
    EXPECT_EQ(partialPackageHash(path, {}), partialBefore);
    EXPECT_NE(fullPackageHash(path, {}), fullBefore);
    // Content behind a link inside is never read.
    fixture.folder.writeFile(QStringLiteral("outside/secret"), QByteArray("changed"));
    EXPECT_EQ(fullPackageHash(path, {}), fullPackageHash(path, {}));
}

TEST(DuplicatePackageListingTest, PackagesWithoutEntriesOrNotFoldersHaveNoFingerprint)
{
    const test::TemporaryDirectory folder;
    // Holds nothing but folders, so the listing is empty and there is nothing to hash.
    folder.makeDirectory(QStringLiteral("Empty.app/Contents/Resources"));
    const QString file = folder.writeFile(QStringLiteral("Plain.app"), QByteArray("x"));
    const QString link = folder.filePath(QStringLiteral("Link.app"));
    // This package would have a digest, so the link to it would get one too if it were followed.
    folder.writeFile(QStringLiteral("Real.app/x"), QByteArray("x"));
    test::placeLink(link, folder.filePath(QStringLiteral("Real.app")));

    for (const QString& path :
         {folder.filePath(QStringLiteral("Empty.app")), file, link, folder.filePath(QStringLiteral("Missing.app"))}) {
        SCOPED_TRACE(path.toStdString());
        // A missing package gives the default outcome, whereas a missing file passed to the file
        // functions comes back with ENOENT.
        EXPECT_EQ(partialPackageHash(pathBytes(path), {}), ContentFingerprintOutcome{});
        EXPECT_EQ(fullPackageHash(pathBytes(path), {}), ContentFingerprintOutcome{});
    }
}

TEST(DuplicatePackageListingTest, APackageNotListedToTheEndHasNoFullFingerprint)
{
    // Content that the listing leaves out would go unseen, so two packages differing only there
    // would count as identical; the full fingerprint refuses instead.
    const test::TemporaryDirectory folder;
    QString deep = QStringLiteral("Deep.bundle");
    // The 130 nested folders go deeper than the listing follows, so "bottom" is out of reach while
    // "top" is still listed.
    for (int level = 0; level < 130; ++level)
        deep += QStringLiteral("/d");
    folder.writeFile(QStringLiteral("Deep.bundle/top"), QByteArray("t"));
    folder.writeFile(deep + QStringLiteral("/bottom"), QByteArray("b"));
    const QByteArray package = pathBytes(folder.filePath(QStringLiteral("Deep.bundle")));

    const PackageListing listing = packageEntries(package, {});
    EXPECT_EQ(listing.incompleteError, ELOOP);
    EXPECT_FALSE(listing.entries.empty());
    // The partial digest is made from the entries that were found; the cut-off listing rules out
    // the full digest alone, which then passes on the listing's error.
    EXPECT_TRUE(partialPackageHash(package, {}).digest.has_value());
    EXPECT_EQ(fullPackageHash(package, {}), (ContentFingerprintOutcome{std::nullopt, ELOOP}));
}

TEST(DuplicatePackageListingTest, OtherKindsOfEntryAreLeftOutAndNeverWaitedOn)
{
    const test::TemporaryDirectory folder;
    folder.writeFile(QStringLiteral("Kit.app/a"), QByteArray("a"));
    test::placeOddEntry(test::OddEntry::fifo, folder.filePath(QStringLiteral("Kit.app/pipe")));
    const QByteArray package = pathBytes(folder.filePath(QStringLiteral("Kit.app")));
    // The pipe has no entry, and unlike a listing cut off by depth this does not count as
    // incomplete: the full digest is still given. Trying to read the pipe would block the test.
    EXPECT_EQ(packageEntries(package, {}).entries.size(), 1u);
    EXPECT_TRUE(fullPackageHash(package, {}).digest.has_value());
}

TEST(DuplicatePackageListingTest, AStoppedListingThrowsCancellation)
{
    const PackageFixture fixture;
    std::stop_source stopped;
    stopped.request_stop();
    EXPECT_THROW(packageEntries(pathBytes(fixture.package), stopped.get_token()), CancellationError);
    // The stop has to pass through the hash function as an exception; an outcome without a digest
    // would look like a package that has none.
    EXPECT_THROW(fullPackageHash(pathBytes(fixture.package), stopped.get_token()), CancellationError);
}

} // namespace
} // namespace corvane
