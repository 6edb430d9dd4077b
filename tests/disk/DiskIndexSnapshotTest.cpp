/*
 * Checks the byte format of a saved folder tree by encoding trees built in memory and decoding
 * them again. The round trips compare the result node by node, while the refusal tests alter the
 * bytes, encode impossible trees or decode with other expectations. The tests share one root path,
 * volume identifier and threshold, because a snapshot is accepted only when these match what the
 * reader passes in. Trees are built from the root down by adopting nodes, and totals are rolled up
 * last where the decoded totals are compared with them.
 */
#include "disk/DiskIndexSnapshot.h"

#include "DiskIndexTestSupport.h"
#include "disk/DiskIndexNode.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

namespace corvane {
namespace {

const QByteArray rootPath = "/home/u";
const QByteArray volume = "3F1C2A9E-0000-4000-8000-00000000ABCD";
constexpr qint64 threshold = 100000;

// The size of 250000 lies above the threshold of 100000, and 253952 is 62 blocks of 4096, the
// fewest that hold it. The file identifier is larger than a signed 64-bit maximum and has more
// digits than a double can hold, so it reads back equal only if its 64 bits are kept as they are.
IndexedFile largeFile(const char* name, std::optional<double> modified)
{
    IndexedFile file;
    file.name = name;
    file.logicalSize = 250000;
    file.allocatedSize = 253952;
    file.modificationDate = modified;
    file.creationDate = 1.6e9;
    file.accessDate = std::nullopt;
    file.deviceIdentifier = 2049;
    file.fileIdentifier = 0xFFFFFFFFFFFFFFF0ull;
    file.linkCount = 2;
    file.mayShareBlocks = true;
    file.flags = 0x8005;
    return file;
}

// A home with a project, a hidden unreadable cache, dates present, absent and at 0.
std::unique_ptr<DiskIndexNode> fixtureTree()
{
    DiskIndexListing home;
    home.isProjectRoot = true;
    home.smallFileCount = 3;
    home.smallLogicalBytes = 1234;
    home.smallAllocatedBytes = 12288;
    // A quarter of a second is exact in binary, so the date can be compared with plain equality
    // and still shows that fractions are kept.
    home.newestModification = 1.7e9 + 0.25;
    home.childDirectories = {{"docs", false}, {".cache", true}, {"Straße ✓", false}};
    home.largeFiles = {largeFile("disk.img", 1.65e9)};
    auto root = std::make_unique<DiskIndexNode>("u", home);

    DiskIndexListing docs;
    docs.childDirectories = {{"old", false}};
    docs.largeFiles = {largeFile("zero-date.bin", 0.0), largeFile("no-date.bin", std::nullopt)};
    // The call to adopt returns the node just added, so the chained call puts "old" under "docs"
    // and not under the root.
    root->adopt(std::make_unique<DiskIndexNode>("docs", docs))
        .adopt(std::make_unique<DiskIndexNode>("old", DiskIndexListing{}));

    DiskIndexListing cache = DiskIndexListing::unreadable();
    cache.isHidden = true;
    root->adopt(std::make_unique<DiskIndexNode>(".cache", cache));
    root->adopt(std::make_unique<DiskIndexNode>("Straße ✓", DiskIndexListing{}));
    // This has to follow the last adopt, since expectSameTree compares totals too and the decoded
    // tree arrives with its own already summed.
    rollUpTotals(*root);
    return root;
}

// Walks both trees together from the expected side. Equal child counts plus a match for each
// expected name mean that the decoded node has no extra children. A failed ASSERT leaves only the
// current call, so sibling folders are still compared, and the nested traces spell out the path to
// the mismatch.
void expectSameTree(const DiskIndexNode& expected, const DiskIndexNode& actual)
{
    SCOPED_TRACE(expected.name.constData());
    EXPECT_EQ(actual.name, expected.name);
    EXPECT_EQ(actual.listing, expected.listing);
    EXPECT_EQ(actual.totals, expected.totals);
    ASSERT_EQ(actual.children.size(), expected.children.size());
    for (const auto& [name, child] : expected.children) {
        const auto found = actual.children.find(name);
        ASSERT_NE(found, actual.children.end()) << name.constData();
        // Parent pointers are not part of the compared listings, so a child still linked to a
        // temporary or moved node would show up only here.
        EXPECT_EQ(found->second->parent, &actual);
        expectSameTree(*child, *found->second);
    }
}

// Encodes with event id 77, which the round trip expects back. A failed encoding is recorded here
// because the empty array returned in its place would also be refused by the decoder, and a
// refusal test would then pass for the wrong reason.
QByteArray encoded(const DiskIndexNode& root, const QByteArray& volumeIdentifier = volume)
{
    std::optional<QByteArray> bytes = encodeDiskIndexSnapshot(root, rootPath, 77, volumeIdentifier, threshold);
    EXPECT_TRUE(bytes.has_value());
    return bytes.value_or(QByteArray());
}

// Where the root record's own fields begin: after the header and the root's name.
qsizetype rootFlagsOffset(const DiskIndexNode& root)
{
    // The 30 is the fixed-width part of the header, including the length prefixes of its two
    // strings, and the 4 is the length prefix of the root's name. For a root named "u" this gives
    // 30 + 7 + 36 + 4 + 1 = 78. A change to the header layout has to be carried over here, or the
    // tests that patch bytes will hit the wrong field.
    return 30 + rootPath.size() + volume.size() + 4 + root.name.size();
}

void putUInt32(QByteArray& bytes, qsizetype offset, quint32 value)
{
    qToLittleEndian(value, bytes.data() + offset);
}

TEST(DiskIndexSnapshotTest, RoundTripGivesTheSameTree)
{
    const std::unique_ptr<DiskIndexNode> tree = fixtureTree();
    const QByteArray bytes = encoded(*tree);

    const std::optional<DecodedDiskIndexSnapshot> decoded = decodeDiskIndexSnapshot(bytes, rootPath, volume, threshold);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->lastEventId, 77u);
    EXPECT_EQ(decoded->root->parent, nullptr);
    expectSameTree(*tree, *decoded->root);
    const IndexedFile& zero = decoded->root->children.at("docs")->listing.largeFiles.at(0);
    EXPECT_EQ(zero.modificationDate, 0.0) << "a date of 1970 is a date, not an absent one";
    EXPECT_EQ(zero.accessDate, std::nullopt);
}

// Folders are named from their parent's listing where it names them; a listing that
// disagrees with the nodes below it, small or large, must still read back as it was.
TEST(DiskIndexSnapshotTest, RoundTripKeepsNodesTheListingDoesNotName)
{
    // Folder-0 is listed but gets no node, while "unlisted" gets a node without being listed, so
    // neither side can be rebuilt from the other. The inner folder-1 has the name of a listed
    // folder one level up, which would expose a name looked up in the wrong parent's listing.
    for (const int listed : {3, 40}) {
        SCOPED_TRACE(listed);
        DiskIndexListing listing;
        for (int index = 0; index < listed; ++index)
            listing.childDirectories.push_back({"folder-" + QByteArray::number(index), index % 7 == 0});
        auto root = std::make_unique<DiskIndexNode>("u", listing);
        for (int index = 1; index < listed; ++index)
            root->adopt(std::make_unique<DiskIndexNode>("folder-" + QByteArray::number(index), DiskIndexListing{}));
        root->adopt(std::make_unique<DiskIndexNode>("unlisted", DiskIndexListing{}))
            .adopt(std::make_unique<DiskIndexNode>("folder-1", DiskIndexListing{}));
        rollUpTotals(*root);

        const auto decoded = decodeDiskIndexSnapshot(encoded(*root), rootPath, volume, threshold);
        ASSERT_TRUE(decoded.has_value());
        expectSameTree(*root, *decoded->root);
    }
}

// Enough folders for the file to be read by several threads: two large subtrees read
// near the root, many small ones handed to workers, and a deep chain.
std::unique_ptr<DiskIndexNode> largeTree()
{
    // Each of the two big folders holds 40 folders of 60 leaves, so it counts 1 + 40 + 2400 = 2441
    // directories. With the root, the two dup folders and the chain of 301, the tree has 5186.
    auto root = std::make_unique<DiskIndexNode>("u", DiskIndexListing{});
    // Lists the child in its parent as well as adopting it, so listing and nodes agree. The
    // returned reference stays valid as more siblings are added because the node itself is held by
    // a unique_ptr.
    const auto addChild = [](DiskIndexNode& parent, const QByteArray& name, qint64 files) -> DiskIndexNode& {
        parent.listing.childDirectories.push_back({name, false});
        DiskIndexListing listing;
        listing.smallFileCount = files;
        listing.smallLogicalBytes = files * 10;
        listing.smallAllocatedBytes = files * 4096;
        return parent.adopt(std::make_unique<DiskIndexNode>(name, listing));
    };
    for (const char* big : {"bigA", "bigB"}) {
        // The two big folders differ in their small file count, 1 against 2, as the two dup
        // folders do with 3 against 5. That is how a later test tells which of two folders with
        // one name was kept.
        DiskIndexNode& top = addChild(*root, big, big[3] == 'A' ? 1 : 2);
        for (int middle = 0; middle < 40; ++middle) {
            DiskIndexNode& inner = addChild(top, "m" + QByteArray::number(middle), middle);
            for (int leaf = 0; leaf < 60; ++leaf)
                addChild(inner, "l" + QByteArray::number(leaf), leaf).listing.largeFiles = {largeFile("x", 1.7e9)};
        }
    }
    addChild(*root, "dupA", 3);
    addChild(*root, "dupB", 5);
    DiskIndexNode* chain = &addChild(*root, "chain", 0);
    for (int depth = 0; depth < 300; ++depth)
        chain = &addChild(*chain, "c", depth);
    rollUpTotals(*root);
    return root;
}

// Renames every record of a folder in the encoded bytes, keeping its length.
QByteArray renamed(QByteArray bytes, const QByteArray& from, const QByteArray& to)
{
    // Searching for the length prefix together with the name keeps the match to whole names: "l5"
    // has length 2 and so cannot match inside "l59", which has length 3. The new prefix is
    // computed from the new name, so the record stays readable and is judged by its name.
    QByteArray fromRecord = QByteArray(4, '\0') + from;
    QByteArray toRecord = QByteArray(4, '\0') + to;
    qToLittleEndian(static_cast<quint32>(from.size()), fromRecord.data());
    qToLittleEndian(static_cast<quint32>(to.size()), toRecord.data());
    return bytes.replace(fromRecord, toRecord);
}

TEST(DiskIndexSnapshotTest, LargeSnapshotReadsBackTheSameWhateverThreadsReadIt)
{
    const std::unique_ptr<DiskIndexNode> tree = largeTree();
    // Guards the purpose of the test: if someone shrinks largeTree, a small file might no longer
    // be split among threads and the comparison would prove less.
    ASSERT_GT(tree->totals.directoryCount, 5000);
    const QByteArray bytes = encoded(*tree);
    const auto decoded = decodeDiskIndexSnapshot(bytes, rootPath, volume, threshold);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->root->parent, nullptr);
    expectSameTree(*tree, *decoded->root);
    test::expectConsistentTotals(*decoded->root);
}

// Two folders of one name in a file: the later record wins, near the root and among the
// subtrees alike, with the totals of what is kept.
TEST(DiskIndexSnapshotTest, LargeSnapshotKeepsTheLaterOfTwoFoldersOfOneName)
{
    const std::unique_ptr<DiskIndexNode> tree = largeTree();
    const QByteArray bytes = encoded(*tree);
    struct NameCase {
        QByteArray kept;
        QByteArray renamedOne;
    };
    for (const NameCase& names : {NameCase{"bigA", "bigB"}, NameCase{"dupA", "dupB"}}) {
        SCOPED_TRACE(names.kept.constData());
        // Node records are those whose name is followed by their flag byte; the later of
        // the two in the file is the one that stays.
        const qsizetype keptAt = bytes.lastIndexOf(names.kept);
        // The order of the children in the file is not assumed. It is read from the bytes before
        // renaming, and since both names have four letters, renaming does not move any record.
        const qsizetype renamedAt = bytes.lastIndexOf(names.renamedOne);
        const QByteArray later = keptAt > renamedAt ? names.kept : names.renamedOne;
        const auto decoded =
            decodeDiskIndexSnapshot(renamed(bytes, names.renamedOne, names.kept), rootPath, volume, threshold);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_FALSE(decoded->root->children.contains(names.renamedOne));
        const DiskIndexNode& kept = *decoded->root->children.at(names.kept);
        EXPECT_EQ(kept.listing.smallFileCount, tree->children.at(later)->listing.smallFileCount);
        EXPECT_EQ(kept.totals, tree->children.at(later)->totals);
        // The dropped folder takes its whole subtree out of the sum. Losing one of the big folders
        // leaves 5186 - 2441 = 2745 directories, and losing one of the dup folders leaves 5185.
        EXPECT_EQ(decoded->root->totals.directoryCount,
                  tree->totals.directoryCount
                      - tree->children.at(later == names.kept ? names.renamedOne : names.kept)->totals.directoryCount);
        test::expectConsistentTotals(*decoded->root);
    }
}

TEST(DiskIndexSnapshotTest, LargeSnapshotIsRefusedForAnyFaultAnywhere)
{
    const QByteArray good = encoded(*largeTree());
    auto tooDeep = std::make_unique<DiskIndexNode>("u", DiskIndexListing{});
    DiskIndexNode* chain = tooDeep.get();
    for (int depth = 0; depth < 5000; ++depth)
        chain = &chain->adopt(std::make_unique<DiskIndexNode>("c", DiskIndexListing{}));
    struct RefusalCase {
        const char* what;
        QByteArray bytes;
    };
    // The faults sit at the end of the file, deep in the subtrees and close to the root, so a
    // fault found by any one reader has to fail the whole decode. The chain of 5000 folders is
    // well formed and is refused for its depth alone, while the 300 levels in largeTree are
    // accepted.
    const RefusalCase cases[] = {
        {"one byte short", good.left(good.size() - 1)},
        {"one byte extra", good + QByteArray(1, '\0')},
        {"a folder deep in a subtree named ..", renamed(good, "l59", "..\0")},
        {"a folder near the root named with a slash", renamed(good, "bigA", "bi/A")},
        {"deeper than any real folder", encoded(*tooDeep)},
    };
    for (const RefusalCase& refusal : cases) {
        // A rename that matched nothing would leave the good bytes unchanged, and this says so
        // before the decode result can mislead.
        ASSERT_NE(refusal.bytes, good) << refusal.what;
        EXPECT_FALSE(decodeDiskIndexSnapshot(refusal.bytes, rootPath, volume, threshold)) << refusal.what;
    }
}

TEST(DiskIndexSnapshotTest, FileBeginsWithItsMagicAndVersion)
{
    const QByteArray bytes = encoded(*fixtureTree());
    // The version is a little-endian 16-bit number after the four magic bytes. The explicit
    // lengths are needed because both expected strings contain zero bytes, at which a plain C
    // string would end. The second one is 4 + 7 = 11 bytes long.
    EXPECT_EQ(bytes.left(6), QByteArray("XIFL\x02\x00", 6));
    EXPECT_EQ(bytes.mid(6, 4 + rootPath.size()), QByteArray("\x07\x00\x00\x00/home/u", 11));
}

TEST(DiskIndexSnapshotTest, AnythingButAnExactMatchIsRefused)
{
    const std::unique_ptr<DiskIndexNode> tree = fixtureTree();
    const QByteArray good = encoded(*tree);
    struct RefusalCase {
        const char* what;
        QByteArray bytes;
        QByteArray expectedRoot = rootPath;
        QByteArray expectedVolume = volume;
        qint64 expectedThreshold = threshold;
    };
    QByteArray version1 = good;
    // Byte 4 is the low byte of the version. Both neighbours of version 2 are refused, so older
    // files are not converted and newer ones are not read in part.
    version1[4] = 1;
    QByteArray version3 = good;
    version3[4] = 3;
    QByteArray wrongMagic = good;
    wrongMagic[0] = 'L';
    // Cases that leave out the last fields use the matching root, volume and threshold, so only
    // their bytes are at fault. The later ones keep good bytes and change one expectation. In the
    // last case the identifiers do match, both being empty, and the file is still refused, since
    // an empty identifier cannot tell one disk from another.
    const RefusalCase cases[] = {
        {"version 1", version1},
        {"version 3", version3},
        {"another magic", wrongMagic},
        {"one byte short", good.left(good.size() - 1)},
        {"one byte extra", good + QByteArray(1, '\0')},
        {"cut inside the header", good.left(20)},
        {"nothing at all", {}},
        {"the home folder moved", good, "/home/v"},
        {"another disk", good, rootPath, "11111111-2222-3333-4444-555555555555"},
        {"another threshold", good, rootPath, volume, 99999},
        {"no volume identifier", encoded(*tree, {}), rootPath, {}},
    };
    for (const RefusalCase& refusal : cases) {
        EXPECT_FALSE(decodeDiskIndexSnapshot(refusal.bytes, refusal.expectedRoot, refusal.expectedVolume,
                                             refusal.expectedThreshold))
            << refusal.what;
    }
}

TEST(DiskIndexSnapshotTest, FlagByteSetsItsThreeBitsAndIgnoresTheRest)
{
    const DiskIndexNode root("u", DiskIndexListing{});
    // The value 0x07 sets just the three known bits, and 0xff sets the five others as well. Both
    // have to give the same listing.
    for (const char flags : {'\x07', '\xff'}) {
        QByteArray bytes = encoded(root);
        bytes[rootFlagsOffset(root)] = flags;
        const auto decoded = decodeDiskIndexSnapshot(bytes, rootPath, volume, threshold);
        ASSERT_TRUE(decoded.has_value());
        const DiskIndexListing& listing = decoded->root->listing;
        EXPECT_TRUE(listing.isProjectRoot && listing.isHidden && listing.couldNotRead);
    }
}

TEST(DiskIndexSnapshotTest, AnyNaNReadsAsAbsentAndInfinityAsADate)
{
    const DiskIndexNode root("u", DiskIndexListing{});
    // The flag byte and three 64-bit counts come before the date, so for the root "u" it starts at
    // 78 + 1 + 24 = 103.
    const qsizetype dateOffset = rootFlagsOffset(root) + 1 + 3 * 8;
    struct DateCase {
        quint64 bits;
        std::optional<double> expected;
    };
    // A NaN has all exponent bits set and a fraction other than zero, with either sign. Infinity
    // has a fraction of zero and therefore stays a value. The cases are kept as raw bits so that
    // no floating-point operation can change which NaN is written.
    const DateCase cases[] = {
        {0x7FF8000000000000ull, std::nullopt},
        {0x7FF0000000000001ull, std::nullopt},
        {0xFFF8000000000000ull, std::nullopt},
        {std::bit_cast<quint64>(std::numeric_limits<double>::infinity()), std::numeric_limits<double>::infinity()},
        {0, 0.0},
    };
    for (const DateCase& date : cases) {
        QByteArray bytes = encoded(root);
        qToLittleEndian(date.bits, bytes.data() + dateOffset);
        const auto decoded = decodeDiskIndexSnapshot(bytes, rootPath, volume, threshold);
        ASSERT_TRUE(decoded.has_value());
        EXPECT_EQ(decoded->root->listing.newestModification, date.expected) << std::hex << date.bits;
    }
    // An absent date is written as one fixed NaN, 0x7FF8000000000000 in little-endian order, so
    // equal trees do not differ in their bytes here.
    EXPECT_EQ(encoded(root).mid(dateOffset, 8), QByteArray("\x00\x00\x00\x00\x00\x00\xf8\x7f", 8));
}

TEST(DiskIndexSnapshotTest, CountsBeyondTheRemainingBytesAreRefusedUpFront)
{
    const DiskIndexNode root("u", DiskIndexListing{});
    // The three 32-bit counts follow the eight bytes of the date. An empty root has no entries
    // between them, which puts them at 111, 115 and 119. With a listed folder or a large file the
    // later offsets would no longer hold.
    const qsizetype childDirectoriesOffset = rootFlagsOffset(root) + 1 + 3 * 8 + 8;
    struct CountCase {
        const char* what;
        qsizetype offset;
    };
    const CountCase cases[] = {
        {"child directories", childDirectoriesOffset},
        {"large files", childDirectoriesOffset + 4},
        {"child nodes", childDirectoriesOffset + 8},
    };
    for (const CountCase& count : cases) {
        QByteArray bytes = encoded(root);
        putUInt32(bytes, count.offset, 0xFFFFFFFFu);
        // A count that reserves memory before looking would throw or take gigabytes here.
        EXPECT_NO_THROW(EXPECT_FALSE(decodeDiskIndexSnapshot(bytes, rootPath, volume, threshold)) << count.what);
    }
}

// A crafted file whose sizes are negative or sum past the range of the totals: refused as
// damaged, never summed into a wrapped (undefined) total.
TEST(DiskIndexSnapshotTest, ImpossibleSizesAndCountsAreRefused)
{
    constexpr qint64 most = std::numeric_limits<qint64>::max();
    // Leaves the totals without a roll-up on purpose, so impossible figures are first added up by
    // the decoder. The accepted case at the end shows that the decoder computes totals from the
    // listings and does not rely on the tree it was given.
    const auto withChildren = [](const DiskIndexListing& first, const DiskIndexListing& second) {
        auto root = std::make_unique<DiskIndexNode>("u", DiskIndexListing{});
        root->listing.childDirectories = {{"a", false}, {"b", false}};
        root->adopt(std::make_unique<DiskIndexNode>("a", first));
        root->adopt(std::make_unique<DiskIndexNode>("b", second));
        return root;
    };
    // The default of -2 means no large file, which leaves -1 free to be passed as a negative size
    // under test.
    const auto listing = [](qint64 files, qint64 logical, qint64 allocated, qint64 largeSize = -2) {
        DiskIndexListing made;
        made.smallFileCount = files;
        made.smallLogicalBytes = logical;
        made.smallAllocatedBytes = allocated;
        if (largeSize != -2) {
            made.largeFiles = {largeFile("big", 1.7e9)};
            made.largeFiles[0].logicalSize = largeSize;
            made.largeFiles[0].linkCount = 1;
        }
        return made;
    };
    const std::unique_ptr<DiskIndexNode> large = largeTree();
    // Half the maximum plus one is 2^62. Either subtree alone is within range, but the two
    // together reach 2^63, one past the largest qint64, so the overflow appears only where their
    // results are joined. The values are set after largeTree has rolled up its totals, so building
    // the tree does not overflow.
    large->children.find("bigA")->second->children.find("m3")->second->listing.smallAllocatedBytes = most / 2 + 1;
    large->children.find("bigB")->second->children.find("m7")->second->listing.smallAllocatedBytes = most / 2 + 1;
    struct RefusalCase {
        const char* what;
        QByteArray bytes;
    };
    const RefusalCase cases[] = {
        {"a negative file count", encoded(*withChildren(listing(-1, 0, 0), {}))},
        {"negative bytes", encoded(*withChildren(listing(1, -10, 0), {}))},
        {"negative blocks", encoded(*withChildren(listing(1, 0, -4096), {}))},
        {"a large file of negative size", encoded(*withChildren(listing(0, 0, 0, -1), {}))},
        {"two folders whose bytes sum past the range",
         encoded(*withChildren(listing(1, most / 2 + 1, 0), listing(1, most / 2 + 1, 0)))},
        {"a folder's own bytes past the range", encoded(*withChildren(listing(1, most, 0, 250000), {}))},
        {"a file count past the range", encoded(*withChildren(listing(most, 0, 0, 250000), {}))},
        {"sums past the range in subtrees read by other threads", encoded(*large)},
    };
    for (const RefusalCase& refusal : cases)
        EXPECT_FALSE(decodeDiskIndexSnapshot(refusal.bytes, rootPath, volume, threshold)) << refusal.what;

    // The largest honest figures still read back exactly.
    const auto honest = withChildren(listing(most / 4, most / 4, most / 4), listing(most / 4, most / 4, most / 4, 1));
    const auto decoded = decodeDiskIndexSnapshot(encoded(*honest), rootPath, volume, threshold);
    ASSERT_TRUE(decoded.has_value());
    // The single large file has size 1 and counts as one file, so it adds 1 to the bytes and 1 to
    // the file count on top of the two quarters.
    EXPECT_EQ(decoded->root->totals.logicalBytes, most / 4 * 2 + 1);
    EXPECT_EQ(decoded->root->totals.fileCount, most / 4 * 2 + 1);
}

TEST(DiskIndexSnapshotTest, ChildNamesThatAreNotOneFolderAreRefused)
{
    // The encoder writes these names without complaint, so the refusal comes from the decoder.
    // Each of them, joined to the parent's path, would name something other than one folder
    // directly inside it.
    for (const char* name : {"", ".", "..", "a/b"}) {
        auto root = std::make_unique<DiskIndexNode>("u", DiskIndexListing{});
        root->adopt(std::make_unique<DiskIndexNode>(name, DiskIndexListing{}));
        EXPECT_FALSE(decodeDiskIndexSnapshot(encoded(*root), rootPath, volume, threshold)) << name;
    }
}

} // namespace
} // namespace corvane
