/*
 * Compares the listing that goes entry by entry with the bulk listing of the same folder, then
 * checks how it refuses what it can't list. The bulk result serves as the reference for identity,
 * kind, sizes and modification time, while the creation time is expected to stay 0. Each listing
 * handed out is given back through freeDirectoryListing once the comparison is done.
 */
#include "platform/fs/EntryByEntryListing.h"

#include "FsFixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <sys/stat.h>

namespace corvane {
namespace {

using test::bytesPath;
using test::TemporaryDirectory;

// Pairs entries by name, so the two listings may differ in order. The entry structs are copied as
// they are, so anything they point to still belongs to the listing, which must outlive the map.
std::map<std::string, BulkDirectoryEntry> byName(const BulkDirectoryListing& listing)
{
    std::map<std::string, BulkDirectoryEntry> result;
    for (std::int64_t index = 0; index < listing.count; ++index)
        result.emplace(listing.entries[index].name, listing.entries[index]);
    return result;
}

TEST(EntryByEntryListingTest, AgreesWithTheBulkListingOnIdentityKindAndSizes)
{
    TemporaryDirectory directory;
    const std::string root = bytesPath(directory);
    test::writeBytes(root + "/data", 5000);
    // A second hard link makes the link count 2 and gives two names one file identifier, so both
    // fields are compared on more than plain files.
    ASSERT_EQ(link((root + "/data").c_str(), (root + "/twin").c_str()), 0);
    ASSERT_EQ(mkdir((root + "/folder").c_str(), 0755), 0);
    ASSERT_EQ(symlink("folder", (root + "/link").c_str()), 0);

    BulkDirectoryListing slow{};
    BulkDirectoryListing bulk{};
    std::int32_t error = -1;
    ASSERT_EQ(listDirectoryEntryByEntry(root.c_str(), &slow, &error), 0);
    EXPECT_EQ(error, 0);
    ASSERT_EQ(listDirectoryBulk(root.c_str(), &bulk, nullptr), 0);
    const auto slowEntries = byName(slow);
    const auto bulkEntries = byName(bulk);
    ASSERT_EQ(slowEntries.size(), 4u);
    for (const auto& [name, expected] : bulkEntries) {
        SCOPED_TRACE(name);
        // A name missing from the slow listing makes at() throw, which fails the test.
        const BulkDirectoryEntry& actual = slowEntries.at(name);
        EXPECT_EQ(actual.kind, expected.kind);
        EXPECT_EQ(actual.device, expected.device);
        EXPECT_EQ(actual.fileIdentifier, expected.fileIdentifier);
        EXPECT_EQ(actual.linkCount, expected.linkCount);
        EXPECT_EQ(actual.logicalSize, expected.logicalSize);
        EXPECT_EQ(actual.allocatedSize, expected.allocatedSize);
        EXPECT_EQ(actual.modificationSeconds, expected.modificationSeconds);
        EXPECT_EQ(actual.modificationNanoseconds, expected.modificationNanoseconds);
        EXPECT_EQ(actual.creationSeconds, 0) << "no birth time on the slow path";
        EXPECT_FALSE(actual.isMountPoint);
    }
    freeDirectoryListing(&slow);
    freeDirectoryListing(&bulk);
}

TEST(EntryByEntryListingTest, FailsWholeOnWhatIsNotAPlainDirectory)
{
    TemporaryDirectory directory;
    const std::string root = bytesPath(directory);
    test::writeBytes(root + "/file", 1);
    ASSERT_EQ(mkdir((root + "/empty").c_str(), 0755), 0);
    ASSERT_EQ(symlink("empty", (root + "/link").c_str()), 0);

    struct Case {
        const char* description;
        const char* path; // null: no path at all
        std::int32_t error;
        std::int64_t count;
    };
    // Case keeps bare pointers, so these strings need names of their own: the buffer of a
    // temporary would be gone before the loop reads it.
    const std::string empty = root + "/empty", link = root + "/link", file = root + "/file";
    for (const Case& testCase :
         {Case{"empty folder", empty.c_str(), 0, 0}, Case{"symbolic link", link.c_str(), ENOTDIR, 0},
          Case{"regular file", file.c_str(), ENOTDIR, 0}, Case{"null path", nullptr, EINVAL, 0}}) {
        SCOPED_TRACE(testCase.description);
        BulkDirectoryListing listing{};
        std::int32_t error = -1;
        const int status = listDirectoryEntryByEntry(testCase.path, &listing, &error);
        EXPECT_EQ(status, testCase.error == 0 ? 0 : -1);
        EXPECT_EQ(error, testCase.error);
        EXPECT_EQ(listing.count, testCase.count);
        // An empty folder also yields null entries, so only the status and error tell success from
        // failure.
        EXPECT_EQ(listing.entries, nullptr);
    }
}

} // namespace
} // namespace corvane
