/*
 * Lists real temporary folders, and folders whose record stream is scripted, and compares the
 * entries with lstat or with prepared values. Tests on real folders usually go through listPath,
 * which runs one of the listing calls, copies the entries into a map and frees the listing before
 * it returns. Tests of damaged or unusual records build the bytes with rawRecord and feed them in
 * through replay, while the folder itself still exists so that the children named can be examined.
 * Tests that mount or give up privileges do so in a child process and bring their findings back as
 * text.
 */
#include "platform/fs/BulkDirectoryListing.h"

#include "ForkedChild.h"
#include "FsFixture.h"
#include "platform/fs/CloneSharing.h"
#include "platform/fs/DirectoryRecordReader.h"
#include "platform/fs/EntryByEntryListing.h"
#include "platform/fs/ListingBuilder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <limits>
#include <map>
#include <set>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <vector>

namespace corvane {
namespace {

using test::bytesPath;
using test::TemporaryDirectory;

// Lists a path and keeps the entries by name; frees the listing afterwards.
struct Listed {
    int status = 0;
    // Starts as neither 0 nor an errno value, so a test that expects 0 also proves that the call
    // wrote it.
    std::int32_t error = -1;
    std::int64_t count = 0;
    bool entriesNull = false;
    std::map<std::string, BulkDirectoryEntry> byName;
};

// An entry of a listing and the kind it must be listed as.
struct KindCase {
    const char* name;
    std::uint8_t kind;
};

using ListingCall = int (*)(const char*, BulkDirectoryListing*, std::int32_t*);

// Runs any call of the common signature, so the full, kinds and kinds-and-folders listings can be
// compared through the same result.
Listed listPath(const std::string& path, ListingCall call = listDirectoryBulk)
{
    Listed result;
    BulkDirectoryListing listing{};
    result.status = call(path.c_str(), &listing, &result.error);
    // Count and the null state of entries are taken before the listing is freed, because freeing
    // resets both.
    result.count = listing.count;
    result.entriesNull = listing.entries == nullptr;
    for (std::int64_t index = 0; index < listing.count; ++index) {
        BulkDirectoryEntry entry = listing.entries[index];
        entry.name = nullptr; // the copy outlives the listing
        // The key is built from the pointer and the stated length, not up to a terminator, so a
        // wrong nameLength shows up as a wrong name. A repeated name would be kept once in the map
        // but still counted in count.
        result.byName.emplace(std::string(listing.entries[index].name, listing.entries[index].nameLength), entry);
    }
    freeDirectoryListing(&listing);
    return result;
}

TEST(BulkDirectoryListingTest, EmptyDirectoryListsNothing)
{
    TemporaryDirectory directory;
    const Listed listed = listPath(bytesPath(directory));
    EXPECT_EQ(listed.status, 0);
    EXPECT_EQ(listed.error, 0);
    EXPECT_EQ(listed.count, 0);
    EXPECT_TRUE(listed.entriesNull);
}

TEST(BulkDirectoryListingTest, ListsEveryEntryAcrossArrayGrowth)
{
    // 128 fills the first array exactly; 129 forces the first growth; 3000 names
    // need several batches of the 64 KiB buffer and several name-block growths.
    for (const int entryCount : {1, 128, 129, 3000}) {
        SCOPED_TRACE(entryCount);
        TemporaryDirectory directory;
        std::set<std::string> expected;
        for (int index = 0; index < entryCount; ++index) {
            // With 3000 files most names have 29 or 30 bytes. A Linux directory record of that
            // size takes 56 bytes after rounding to 8, so the whole folder needs about 167,000
            // bytes, more than two buffers of 65,536.
            const std::string name = "entry-with-a-longish-name-" + std::to_string(index);
            test::writeBytes(bytesPath(directory) + "/" + name, 0);
            expected.insert(name);
        }
        const Listed listed = listPath(bytesPath(directory));
        ASSERT_EQ(listed.status, 0);
        EXPECT_EQ(listed.count, entryCount);
        std::set<std::string> names;
        for (const auto& [name, entry] : listed.byName)
            names.insert(name);
        // The count alone could hide one name listed twice and another one missed, so the set of
        // names is compared as well.
        EXPECT_EQ(names, expected);
    }
}

TEST(BulkDirectoryListingTest, ArrayGrowsFrom128ByDoublingAndRefusesOverflow)
{
    struct Case {
        std::int64_t capacity;
        bool grows;
        std::int64_t next;
    };
    // A capacity of 0 starts at 128, and a negative one is refused. Half the maximum plus one is
    // 2^62, whose double no longer fits in 64 signed bits. 2^58 doubles to 2^59, but at only 16
    // bytes an entry that would already be 2^63 bytes.
    const std::vector<Case> cases{
        {0, true, 128},
        {128, true, 256},
        {256, true, 512},
        {-1, false, 0},
        {std::numeric_limits<std::int64_t>::max() / 2 + 1, false, 0},
        // doubles fine as a count but not as a byte size
        {std::int64_t(1) << 58, false, 0},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.capacity);
        // A refused growth makes no promise about the output here, so next is compared only when
        // the capacity grows.
        std::int64_t next = -7;
        EXPECT_EQ(nextListingCapacity(testCase.capacity, &next), testCase.grows);
        if (testCase.grows) {
            EXPECT_EQ(next, testCase.next);
        }
    }
}

TEST(BulkDirectoryListingTest, RefusesWhatIsNotAPlainDirectory)
{
    TemporaryDirectory directory;
    const std::string root = bytesPath(directory);
    mkdir((root + "/folder").c_str(), 0755);
    test::writeBytes(root + "/file", 10);
    // The target exists and is a directory, so ENOTDIR can only come from refusing the link
    // itself, not from a dangling target.
    ASSERT_EQ(symlink("folder", (root + "/link-to-folder").c_str()), 0);

    struct Case {
        const char* description;
        std::string path;
        std::int32_t error;
    };
    const std::vector<Case> cases{
        {"a symbolic link to a directory is never followed", root + "/link-to-folder", ENOTDIR},
        {"a regular file", root + "/file", ENOTDIR},
        {"a missing path", root + "/missing", ENOENT},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.description);
        const Listed listed = listPath(testCase.path);
        EXPECT_EQ(listed.status, -1);
        EXPECT_EQ(listed.error, testCase.error);
        EXPECT_EQ(listed.count, 0);
        EXPECT_TRUE(listed.entriesNull);
    }
}

TEST(BulkDirectoryListingTest, NullArgumentsFailWithEinvalAndTouchNothing)
{
    BulkDirectoryListing listing{};
    listing.count = 5; // a caller's stale value stays as it was
    std::int32_t error = 0;
    EXPECT_EQ(listDirectoryBulk(nullptr, &listing, &error), -1);
    EXPECT_EQ(error, EINVAL);
    EXPECT_EQ(listing.count, 5);
    // Cleared again so that EINVAL below must come from the second call and not remain from the
    // first.
    error = 0;
    EXPECT_EQ(listDirectoryBulk("/", nullptr, &error), -1);
    EXPECT_EQ(error, EINVAL);
    EXPECT_EQ(listDirectoryBulk(nullptr, &listing, nullptr), -1) << "the error pointer is optional";
}

// One builder kept across listings of different sizes, as a walk's thread keeps it:
// each listing must be exactly the folder's, whatever the one before it left behind.
TEST(BulkDirectoryListingTest, KeptBuilderListsEachFolderAfterLargerAndSmallerOnes)
{
    TemporaryDirectory directory;
    const std::string root = bytesPath(directory);
    struct Folder {
        const char* name;
        int entries;
    };
    // The order is the point of the test: 700 entries need several growths past 128, the empty
    // folder must then show none of them, and 129 lies just over the first capacity again.
    const Folder folders[] = {{"small", 2}, {"large", 700}, {"empty", 0}, {"middle", 129}, {"one", 1}};
    for (const Folder& folder : folders) {
        ASSERT_EQ(mkdir((root + "/" + folder.name).c_str(), 0755), 0);
        // File number n holds n bytes, so an entry left from another position or folder shows up
        // by its logicalSize.
        for (int index = 0; index < folder.entries; ++index)
            test::writeBytes(root + "/" + folder.name + "/" + std::string(40, 'n') + std::to_string(index), index);
    }
    ListingBuilder builder;
    for (const Folder& folder : folders) {
        SCOPED_TRACE(folder.name);
        const std::string path = root + "/" + folder.name;
        std::int32_t error = -1;
        ASSERT_EQ(listDirectoryBulkInto(path.c_str(), builder, &error), 0);
        EXPECT_EQ(error, 0);
        // The view is compared within the same round, before the builder is used for the next
        // folder.
        const BulkDirectoryListing kept = builder.view();
        const Listed fresh = listPath(path);
        // Stops the test on a mismatch. With equal counts, finding each kept name in the fresh
        // listing leaves little room for leftovers.
        ASSERT_EQ(kept.count, fresh.count);
        for (std::int64_t index = 0; index < kept.count; ++index) {
            const BulkDirectoryEntry& entry = kept.entries[index];
            const std::string name(entry.name, entry.nameLength);
            // Names must also end with a zero byte exactly at nameLength. A shorter name written
            // over a longer one without its terminator would fail here.
            ASSERT_EQ(std::strlen(entry.name), entry.nameLength) << name;
            // Looked up by name, so the two listings need not give their entries in the same
            // order.
            const auto expected = fresh.byName.find(name);
            ASSERT_NE(expected, fresh.byName.end()) << name;
            EXPECT_EQ(entry.fileIdentifier, expected->second.fileIdentifier) << name;
            EXPECT_EQ(entry.logicalSize, expected->second.logicalSize) << name;
        }
    }

    // A failure leaves the builder empty rather than holding the previous folder.
    std::int32_t error = 0;
    // The folder listed just before was "one" with a single entry, so a count of 0 shows that the
    // failure cleared it.
    EXPECT_EQ(listDirectoryBulkInto((root + "/missing").c_str(), builder, &error), -1);
    EXPECT_EQ(error, ENOENT);
    EXPECT_EQ(builder.view().count, 0);
    // The error still holds ENOENT from the call above, so EINVAL proves that the null path was
    // reported anew.
    EXPECT_EQ(listDirectoryBulkInto(nullptr, builder, &error), -1);
    EXPECT_EQ(error, EINVAL);
}

TEST(BulkDirectoryListingTest, FreeingTwiceOrNullIsHarmless)
{
    TemporaryDirectory directory;
    test::writeBytes(bytesPath(directory) + "/a", 1);
    BulkDirectoryListing listing{};
    ASSERT_EQ(listDirectoryBulk(bytesPath(directory).c_str(), &listing, nullptr), 0);
    // The first call resets entries and count, which is what lets the second call on the same
    // listing pass without freeing the memory again.
    freeDirectoryListing(&listing);
    EXPECT_EQ(listing.entries, nullptr);
    EXPECT_EQ(listing.count, 0);
    freeDirectoryListing(&listing);
    freeDirectoryListing(nullptr);
}

TEST(BulkDirectoryListingTest, ReportsKindIdentitySizesAndTimesOfEachEntry)
{
    TemporaryDirectory directory;
    const std::string root = bytesPath(directory);
    test::writeBytes(root + "/data", 5000);
    // A hard link gives the same inode a second name, so both entries must report two links and
    // the same device and file identifier.
    ASSERT_EQ(link((root + "/data").c_str(), (root + "/data-link").c_str()), 0);
    test::writeBytes(root + "/empty", 0);
    ASSERT_EQ(mkdir((root + "/folder").c_str(), 0755), 0);
    test::writeBytes(root + "/folder/inside", 100);
    ASSERT_EQ(symlink("data", (root + "/link").c_str()), 0);
    ASSERT_EQ(mkfifo((root + "/pipe").c_str(), 0644), 0);
    // The first element is the access time and the second the modification time. Different values
    // in each show a mix-up of the two, and the odd nanoseconds show a lost fraction.
    const timespec times[2] = {{1'600'000'000, 0}, {1'700'000'000, 123'456'789}};
    // Set after the file has been written, since writing would move the modification time again.
    ASSERT_EQ(utimensat(AT_FDCWD, (root + "/data").c_str(), times, AT_SYMLINK_NOFOLLOW), 0);

    const Listed listed = listPath(root);
    ASSERT_EQ(listed.status, 0);
    // data, data-link, empty, folder, link and pipe. The file inside folder does not count,
    // because a listing covers one level only.
    ASSERT_EQ(listed.count, 6);
    const struct stat dataInfo = test::lstatOf(root + "/data");

    const BulkDirectoryEntry& data = listed.byName.at("data");
    EXPECT_EQ(data.kind, BulkEntryKindRegularFile);
    EXPECT_EQ(data.linkCount, 2u);
    EXPECT_EQ(data.logicalSize, 5000);
    // st_blocks counts units of 512 bytes whatever the block size of the file system.
    EXPECT_EQ(data.allocatedSize, std::int64_t(dataInfo.st_blocks) * 512);
    EXPECT_EQ(data.device, std::uint64_t(dataInfo.st_dev));
    EXPECT_EQ(data.fileIdentifier, std::uint64_t(dataInfo.st_ino));
    EXPECT_EQ(data.modificationSeconds, 1'700'000'000);
    EXPECT_EQ(data.modificationNanoseconds, 123'456'789);
    EXPECT_EQ(data.accessSeconds, 1'600'000'000);
    EXPECT_EQ(data.errorCode, 0u);
    EXPECT_EQ(data.flags, 0u);
    EXPECT_FALSE(data.isMountPoint);

    const BulkDirectoryEntry& twin = listed.byName.at("data-link");
    EXPECT_EQ(twin.linkCount, 2u);
    EXPECT_EQ(twin.device, data.device);
    EXPECT_EQ(twin.fileIdentifier, data.fileIdentifier);

    // Whatever the file system says of their sizes and links, only regular files carry them.
    for (const KindCase& testCase :
         {KindCase{"empty", BulkEntryKindRegularFile}, KindCase{"folder", BulkEntryKindDirectory},
          KindCase{"link", BulkEntryKindSymbolicLink}, KindCase{"pipe", BulkEntryKindOther}}) {
        SCOPED_TRACE(testCase.name);
        const BulkDirectoryEntry& entry = listed.byName.at(testCase.name);
        EXPECT_EQ(entry.kind, testCase.kind);
        EXPECT_EQ(entry.linkCount, 1u);
        // For the symbolic link lstat would give a size of 4, the length of its target "data", yet
        // the entry must say 0.
        EXPECT_EQ(entry.logicalSize, 0);
        EXPECT_EQ(entry.allocatedSize, 0);
        EXPECT_FALSE(entry.isMountPoint);
        // The empty regular file is left out, since its answer depends on the file system just as
        // that of data does below.
        if (entry.kind != BulkEntryKindRegularFile) {
            EXPECT_FALSE(entry.mayShareBlocks);
        }
    }

    // Whether blocks can be shared is a property of the file system that holds the folder, so the
    // expected value is asked of the open folder and not fixed in the test.
    const int descriptor = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    EXPECT_EQ(data.mayShareBlocks, fileSystemMayShareBlocks(descriptor));
    close(descriptor);
}

TEST(BulkDirectoryListingTest, KindsListingReadsOnlyTheRecords)
{
    TemporaryDirectory directory;
    const std::string root = bytesPath(directory);
    test::writeBytes(root + "/data", 5000);
    ASSERT_EQ(mkdir((root + "/folder").c_str(), 0755), 0);
    ASSERT_EQ(symlink("folder", (root + "/link").c_str()), 0);
    ASSERT_EQ(mkfifo((root + "/pipe").c_str(), 0644), 0);

    // The same folder read through the kinds call: kind and identifier come from the directory
    // records, and no child is examined.
    const Listed listed = listPath(root, listDirectoryKinds);
    ASSERT_EQ(listed.status, 0);
    ASSERT_EQ(listed.count, 4);
    for (const KindCase& testCase :
         {KindCase{"data", BulkEntryKindRegularFile}, KindCase{"folder", BulkEntryKindDirectory},
          KindCase{"link", BulkEntryKindSymbolicLink}, KindCase{"pipe", BulkEntryKindOther}}) {
        SCOPED_TRACE(testCase.name);
        const BulkDirectoryEntry& entry = listed.byName.at(testCase.name);
        EXPECT_EQ(entry.kind, testCase.kind);
        // The inode number in the record equals that of lstat here because none of the children is
        // a mount point. At a mount point the two can differ.
        EXPECT_EQ(entry.fileIdentifier, std::uint64_t(test::lstatOf(root + "/" + testCase.name).st_ino));
        // The file has 5000 bytes, so a zero size and a zero time show that its metadata was not
        // read.
        EXPECT_EQ(entry.allocatedSize, 0);
        EXPECT_EQ(entry.modificationSeconds, 0);
        EXPECT_EQ(entry.errorCode, 0u);
    }

    const Listed throughLink = listPath(root + "/link", listDirectoryKinds);
    EXPECT_EQ(throughLink.status, -1);
    EXPECT_EQ(throughLink.error, ENOTDIR);
}

TEST(BulkDirectoryListingTest, KindsAndFoldersListingExaminesFoldersAlone)
{
    TemporaryDirectory directory;
    const std::string root = bytesPath(directory);
    test::writeBytes(root + "/shot.png", 5000);
    ASSERT_EQ(mkdir((root + "/folder").c_str(), 0755), 0);
    // A folder named like a picture: its kind must come from the record and not from the ending of
    // its name.
    ASSERT_EQ(mkdir((root + "/album.png").c_str(), 0755), 0);
    ASSERT_EQ(symlink("folder", (root + "/link").c_str()), 0);
    ASSERT_EQ(mkfifo((root + "/pipe").c_str(), 0644), 0);

    // The full listing supplies the expected values, so device, time and mount state are compared
    // with what examining the same child gives.
    const Listed full = listPath(root);
    const Listed listed = listPath(root, listDirectoryKindsAndFolders);
    ASSERT_EQ(listed.status, 0);
    ASSERT_EQ(listed.count, 5);
    struct Case {
        const char* name;
        std::uint8_t kind;
        bool examined;
    };
    for (const Case& testCase :
         {Case{"shot.png", BulkEntryKindRegularFile, false}, Case{"folder", BulkEntryKindDirectory, true},
          Case{"album.png", BulkEntryKindDirectory, true}, Case{"link", BulkEntryKindSymbolicLink, false},
          Case{"pipe", BulkEntryKindOther, false}}) {
        SCOPED_TRACE(testCase.name);
        const BulkDirectoryEntry& entry = listed.byName.at(testCase.name);
        const BulkDirectoryEntry& examined = full.byName.at(testCase.name);
        EXPECT_EQ(entry.kind, testCase.kind);
        EXPECT_EQ(entry.fileIdentifier, examined.fileIdentifier);
        EXPECT_EQ(entry.errorCode, 0u);
        EXPECT_EQ(entry.isMountPoint, examined.isMountPoint);
        // An entry left unexamined says so by its device; a folder carries what examining gives.
        EXPECT_EQ(entry.device, testCase.examined ? examined.device : 0u);
        EXPECT_EQ(entry.modificationSeconds, testCase.examined ? examined.modificationSeconds : 0);
        // Zero for two reasons: shot.png was not examined although it holds 5000 bytes, and a
        // folder that was examined carries no size either.
        EXPECT_EQ(entry.logicalSize, 0);
        EXPECT_EQ(entry.allocatedSize, 0);
    }
}

TEST(BulkDirectoryListingTest, KeepsNameBytesThatAreNotUtf8)
{
    TemporaryDirectory directory;
    // The byte e9 would need continuation bytes after it and ff never occurs in UTF-8, so any
    // conversion on the way would change the name. The hyphen and the dot also end the two hex
    // escapes.
    const std::string name = "caf\xe9-\xff.txt";
    test::writeBytes(bytesPath(directory) + "/" + name, 1);
    const Listed listed = listPath(bytesPath(directory));
    // Must stop the test on failure, because the next line reads the first element of the map.
    ASSERT_EQ(listed.count, 1);
    EXPECT_EQ(listed.byName.begin()->first, name);
    unlink((bytesPath(directory) + "/" + name).c_str()); // the temporary folder cannot remove what it cannot name
}

TEST(BulkDirectoryListingTest, ReportsAMountedSubdirectoryAsMountPoint)
{
    TemporaryDirectory directory;
    const std::string root = bytesPath(directory);
    mkdir((root + "/mounted").c_str(), 0755);
    mkdir((root + "/plain").c_str(), 0755);

    // The mount is made in the child. Failures are returned as text, since an expectation that
    // failed inside the child would not be counted by the test in the parent.
    const test::ChildOutcome outcome = test::runInChild([&] {
        test::mountPrivateTmpfs((root + "/mounted").c_str());
        std::string found;
        for (const ListingCall call : {ListingCall(listDirectoryBulk), ListingCall(listDirectoryKindsAndFolders)}) {
            const Listed listed = listPath(root, call);
            if (listed.status != 0)
                return std::string("listing failed: ") + std::strerror(listed.error);
            // Each call adds "mounted=1 plain=0;" when it is right, so two calls give that text
            // twice. The plain folder guards against marking every subdirectory.
            found += std::string(listed.byName.at("mounted").isMountPoint ? "mounted=1" : "mounted=0")
                + (listed.byName.at("plain").isMountPoint ? " plain=1;" : " plain=0;");
        }
        return found;
    });
    // A child that could not do its part skips the test. This is checked before failed, so such an
    // environment is not taken for a wrong listing.
    if (outcome.skipped)
        GTEST_SKIP() << outcome.text;
    ASSERT_FALSE(outcome.failed) << outcome.text;
    EXPECT_EQ(outcome.text, "mounted=1 plain=0;mounted=1 plain=0;");
}

// A folder that may be read but not searched names its children, yet none can be examined.
TEST(BulkDirectoryListingTest, InAFolderThatCannotBeSearchedEveryChildCarriesItsError)
{
    TemporaryDirectory directory;
    const std::string root = bytesPath(directory);
    ASSERT_EQ(mkdir((root + "/unsearchable").c_str(), 0755), 0);
    test::writeBytes(root + "/unsearchable/shot.png", 5000);
    ASSERT_EQ(mkdir((root + "/unsearchable/inner").c_str(), 0755), 0);
    ASSERT_EQ(symlink("inner", (root + "/unsearchable/link").c_str()), 0);
    ASSERT_EQ(chmod(root.c_str(), 0755), 0); // the child must reach the folder
    // Mode 0644 keeps the read bit but has no execute bit: the names can be read, while looking up
    // any child by name is denied.
    ASSERT_EQ(chmod((root + "/unsearchable").c_str(), 0644), 0);

    const test::ChildOutcome outcome = test::runInChild([&] {
        // Needed because root passes permission checks, and the children would then be examined
        // without an error.
        test::dropToNobody();
        std::string found;
        for (const ListingCall call : {ListingCall(listDirectoryBulk), ListingCall(listDirectoryKindsAndFolders)}) {
            const Listed listed = listPath(root + "/unsearchable", call);
            if (listed.status != 0)
                return std::string("listing failed: ") + std::strerror(listed.error);
            // The map is ordered by name, so the text is the same whatever order the file system
            // gives: inner, link, shot.png.
            for (const auto& [name, entry] : listed.byName)
                found += name + "=" + std::to_string(int(entry.kind)) + "/" + std::strerror(int(entry.errorCode)) + " ";
            found += ";";
        }
        return found;
    });
    // Restored before the skip and the assertions, any of which may leave the test, so that the
    // temporary folder can be emptied in every case.
    ASSERT_EQ(chmod((root + "/unsearchable").c_str(), 0755), 0);
    if (outcome.skipped)
        GTEST_SKIP() << outcome.text;
    ASSERT_FALSE(outcome.failed) << outcome.text;
    // The kinds 2, 3 and 1 are those of a folder, a symbolic link and a regular file, still known
    // from the records although examining failed. Both calls must give the same text, so the
    // kinds-and-folders listing reports the denial for shot.png too, a file it otherwise leaves
    // unexamined.
    const std::string denied = "inner=2/Permission denied link=3/Permission denied shot.png=1/Permission denied ;";
    EXPECT_EQ(outcome.text, denied + denied);
}

// A directory stream replayed from prepared batches.
struct ScriptedBatches {
    std::vector<std::string> batches;
    std::size_t next = 0;
    int failWith = 0; // errno once the batches are used up, 0 to end normally
};

// Takes the place of the system call that fills the buffer: one batch for each call, then 0 for
// the end or -1 with errno set. The context is the script, whose position moves with each batch.
long replay(int, void* buffer, std::size_t size, void* context)
{
    auto* script = static_cast<ScriptedBatches*>(context);
    // The position stays at the end once the batches are used up, so further calls repeat the same
    // answer.
    if (script->next == script->batches.size()) {
        if (script->failWith == 0)
            return 0;
        errno = script->failWith;
        return -1;
    }
    const std::string& batch = script->batches[script->next++];
    // Never writes past the caller's buffer. A batch larger than that would be cut and its rest
    // not replayed, so scripts keep their batches small.
    const std::size_t length = batch.size() < size ? batch.size() : size;
    std::memcpy(buffer, batch.data(), length);
    return static_cast<long>(length);
}

// Builds one directory record as raw bytes. The defaults give a sound record; lengthOverride and
// terminated each damage one property of it.
std::string rawRecord(const std::string& name, std::uint64_t inode, std::uint8_t type, int lengthOverride = -1,
                      bool terminated = true)
{
    // Header, name and terminator, rounded up to a multiple of 8. With the name starting at byte
    // 19, right after the type, "real" takes 24 bytes and "gone.png" takes 28, rounded to 32.
    std::size_t length = (DirectoryRecordReader::headerSize + name.size() + 1 + 7) & ~std::size_t(7);
    // The filler decides whether the name ends. "unterminated" fills its 32-byte record up to one
    // last byte, which is then a q in place of the zero.
    std::string bytes(length, terminated ? '\0' : 'q');
    // Changes only the length that the record claims, not the bytes it has, so 4000 reaches far
    // beyond a batch of 24 bytes.
    const auto written = static_cast<std::uint16_t>(lengthOverride >= 0 ? lengthOverride : length);
    // Inode at byte 0, record length at 16 and type at 18, as Linux lays out its 64-bit directory
    // records. Bytes 8 to 15, the stream offset, keep the filler.
    std::memcpy(bytes.data(), &inode, 8);
    std::memcpy(bytes.data() + 16, &written, 2);
    bytes[18] = static_cast<char>(type);
    std::memcpy(bytes.data() + DirectoryRecordReader::headerSize, name.data(), name.size());
    return bytes;
}

TEST(BulkDirectoryListingTest, DamagedStreamFailsWholeListingAndLeavesNothing)
{
    TemporaryDirectory directory;
    // The sound records name this file, so they can be examined and something has been collected
    // before the damage is met.
    test::writeBytes(bytesPath(directory) + "/real", 1);

    struct Case {
        const char* description;
        ScriptedBatches script;
        std::int32_t error;
    };
    std::vector<Case> cases{
        {"a record reaching past its batch, after a sound batch",
         {{rawRecord("real", 1, DT_REG), rawRecord("real", 1, DT_REG, 4000)}},
         EIO},
        {"a name without its terminator",
         {{rawRecord("real", 1, DT_REG) + rawRecord("unterminated", 5, DT_REG, -1, false)}},
         EIO},
        {"the stream itself failing after a sound batch", {{rawRecord("real", 1, DT_REG)}, 0, EINVAL}, EINVAL},
    };
    // Not const, because replay moves the position inside the script.
    for (Case& testCase : cases) {
        SCOPED_TRACE(testCase.description);
        BulkDirectoryListing listing{};
        std::int32_t error = 0;
        EXPECT_EQ(listDirectoryBulkFrom(bytesPath(directory).c_str(), &listing, &error, replay, &testCase.script), -1);
        // Damage in the records gives EIO, while an error of the stream itself is passed on
        // unchanged.
        EXPECT_EQ(error, testCase.error);
        // The entry from the sound batch must be gone as well, so a caller can't take a partial
        // listing for a whole one, and nothing is left to free.
        EXPECT_EQ(listing.entries, nullptr);
        EXPECT_EQ(listing.count, 0);
        EXPECT_EQ(listing.names, nullptr);
    }
}

TEST(BulkDirectoryListingTest, EntryThatCannotBeExaminedIsListedWithItsError)
{
    TemporaryDirectory directory;
    test::writeBytes(bytesPath(directory) + "/real", 1);
    // "gone" is named by the stream but no longer exists, as after a removal in between.
    ScriptedBatches script{{rawRecord(".", 2, DT_DIR) + rawRecord("..", 3, DT_DIR) + rawRecord("real", 4, DT_REG)
                            + rawRecord("gone", 99, DT_LNK)}};
    BulkDirectoryListing listing{};
    std::int32_t error = -1;
    ASSERT_EQ(listDirectoryBulkFrom(bytesPath(directory).c_str(), &listing, &error, replay, &script), 0);
    EXPECT_EQ(error, 0);
    ASSERT_EQ(listing.count, 2) << "dot entries are never listed";
    // Entries keep the order of the stream, so they can be checked by index here.
    EXPECT_STREQ(listing.entries[0].name, "real");
    EXPECT_EQ(listing.entries[0].errorCode, 0u);
    EXPECT_STREQ(listing.entries[1].name, "gone");
    EXPECT_EQ(listing.entries[1].errorCode, std::uint32_t(ENOENT));
    // There is nothing left on disk to ask, so the kind and the identifier 99 can only come from
    // the record.
    EXPECT_EQ(listing.entries[1].kind, BulkEntryKindSymbolicLink);
    EXPECT_EQ(listing.entries[1].fileIdentifier, 99u);
    freeDirectoryListing(&listing);
}

// File systems that keep no kinds in their records give DT_UNKNOWN: such a child is examined.
TEST(BulkDirectoryListingTest, KindsAndFoldersListingExaminesRecordsThatGiveNoKind)
{
    TemporaryDirectory directory;
    const std::string root = bytesPath(directory);
    test::writeBytes(root + "/shot.png", 5000);
    ASSERT_EQ(mkdir((root + "/album.png").c_str(), 0755), 0);
    ASSERT_EQ(symlink("shot.png", (root + "/link.png").c_str()), 0);
    // Inodes 4 to 7 are made up. The records give no kind, so the right one must come from the
    // files on disk.
    ScriptedBatches script{{rawRecord("shot.png", 4, DT_UNKNOWN) + rawRecord("album.png", 5, DT_UNKNOWN)
                            + rawRecord("link.png", 6, DT_UNKNOWN) + rawRecord("gone.png", 7, DT_UNKNOWN)}};
    BulkDirectoryListing listing{};
    std::int32_t error = -1;
    ASSERT_EQ(listDirectoryKindsAndFoldersFrom(root.c_str(), &listing, &error, replay, &script), 0);
    // Must stop the test on failure, since the loop below reads the entries by the index of its
    // cases.
    ASSERT_EQ(listing.count, 4);
    struct Case {
        const char* name;
        std::uint8_t kind;
        std::uint32_t errorCode;
    };
    // gone.png has no kind in its record and no file to examine, so it falls back to Other and
    // carries ENOENT.
    const std::vector<Case> cases{
        {"shot.png", BulkEntryKindRegularFile, 0},
        {"album.png", BulkEntryKindDirectory, 0},
        {"link.png", BulkEntryKindSymbolicLink, 0},
        {"gone.png", BulkEntryKindOther, ENOENT},
    };
    for (std::size_t index = 0; index < cases.size(); ++index) {
        SCOPED_TRACE(cases[index].name);
        const BulkDirectoryEntry& entry = listing.entries[index];
        EXPECT_STREQ(entry.name, cases[index].name);
        EXPECT_EQ(entry.kind, cases[index].kind);
        EXPECT_EQ(entry.errorCode, cases[index].errorCode);
        if (cases[index].errorCode == 0) {
            // A device that is set marks an entry as examined, here for files and links too and
            // not only for folders.
            EXPECT_EQ(entry.device, std::uint64_t(test::lstatOf(root + "/" + cases[index].name).st_dev));
        }
    }
    EXPECT_EQ(listing.entries[0].logicalSize, 5000) << "an examined file carries its size";
    freeDirectoryListing(&listing);
}

} // namespace
} // namespace corvane

namespace corvane {
namespace {

using test::bytesPath;
using test::lstatOf;
using test::TemporaryDirectory;
using test::writeBytes;

// Listing happens during scans that read "last used" dates; it must not move a folder's own.
TEST(DirectoryListingAccessTimeTest, ListingLeavesTheFoldersAccessTimeAlone)
{
    using Lister = int (*)(const char*, BulkDirectoryListing*, std::int32_t*);
    // Both ways of listing must keep the same promise, so each runs through the same steps.
    const std::pair<const char*, Lister> listers[] = {
        {"bulk", listDirectoryBulk},
        {"entry by entry", listDirectoryEntryByEntry},
    };
    for (const auto& [label, list] : listers) {
        SCOPED_TRACE(label);
        // A new folder for each lister, so the first one can't affect the result of the second.
        TemporaryDirectory directory;
        writeBytes(bytesPath(directory, "file"), 10);
        const std::string path = bytesPath(directory);
        // An access time a day older than the change time: a relatime mount would move it.
        struct timespec times[2]{};
        // Two days before the folder's modification time, read after the file was added, since
        // adding it moves that time.
        times[0].tv_sec = lstatOf(path).st_mtim.tv_sec - 86'400 * 2;
        // Leaves the modification time as it is, so the access time stays the older of the two.
        times[1].tv_nsec = UTIME_OMIT;
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);

        BulkDirectoryListing listing{};
        std::int32_t error = 0;
        ASSERT_EQ(list(path.c_str(), &listing, &error), 0);
        EXPECT_EQ(listing.count, 1);
        freeDirectoryListing(&listing);
        // Reading the attributes with lstat does not move the access time, so a difference here
        // comes from the listing.
        EXPECT_EQ(lstatOf(path).st_atim.tv_sec, times[0].tv_sec);
    }
}

} // namespace
} // namespace corvane
