/*
 * Feeds hand-built getdents64 buffers to DirectoryRecordReader and checks which records it yields
 * and when it calls the buffer malformed. The record helper writes sound bytes by default and can
 * be told to lie about the length or to leave out the terminator. Names read before the damage
 * still count, so a case may expect both names and a malformed buffer.
 */
#include "platform/fs/DirectoryRecordReader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <dirent.h>
#include <string>
#include <vector>

namespace corvane {
namespace {

struct RecordShape {
    std::string name;
    int lengthOverride = -1; // the record length field as written, when it lies
    bool terminated = true;
};

// One record as getdents64 lays it out, padded to 8 bytes.
std::string record(const RecordShape& shape, std::uint64_t inode = 42)
{
    // For "a" this is 19 + 1 + 1 = 21, rounded up to 24 below. The unterminated 13-letter name
    // gives 19 + 13 = 32, already a multiple of 8, so its record ends right at the last letter.
    std::size_t length = DirectoryRecordReader::headerSize + shape.name.size() + (shape.terminated ? 1 : 0);
    length = (length + 7) & ~std::size_t(7);
    std::string bytes(length, shape.terminated ? '\0' : 'z');
    const std::int64_t offset = 0;
    // Only the written field lies; the buffer keeps its real size. The test is for 0 or more
    // because a length of 0 is itself one of the cases.
    const auto written = static_cast<std::uint16_t>(shape.lengthOverride >= 0 ? shape.lengthOverride : length);
    std::memcpy(bytes.data(), &inode, 8);
    std::memcpy(bytes.data() + 8, &offset, 8);
    std::memcpy(bytes.data() + 16, &written, 2);
    bytes[18] = static_cast<char>(DT_REG);
    std::memcpy(bytes.data() + DirectoryRecordReader::headerSize, shape.name.data(), shape.name.size());
    return bytes;
}

struct ReaderCase {
    const char* description;
    std::string buffer;
    std::vector<std::string> names;
    bool malformed;
};

TEST(DirectoryRecordReaderTest, AcceptsOnlyRecordsThatStayInsideTheirBounds)
{
    const std::vector<ReaderCase> cases{
        {"empty buffer", "", {}, false},
        {"two sound records", record({"a"}) + record({"longer name.txt"}), {"a", "longer name.txt"}, false},
        {"bytes after the last record too short for a header", record({"a"}) + std::string(10, '\0'), {"a"}, true},
        {"length reaching past the buffer", record({"a", 200}), {}, true},
        {"length shorter than the header", record({"a", 10}), {}, true},
        {"length of zero, which would never advance", record({"a", 0}), {}, true},
        {"length equal to the header, leaving no name", record({"a", 19}), {}, true},
        {"name not terminated inside the record", record({"abcdefghijklm", -1, false}), {}, true},
        {"empty name", record({""}), {}, true},
        {"damage after a sound record", record({"a"}) + record({"b", 300}), {"a"}, true},
    };
    for (const ReaderCase& testCase : cases) {
        SCOPED_TRACE(testCase.description);
        DirectoryRecordReader reader(testCase.buffer.data(), testCase.buffer.size());
        std::vector<std::string> names;
        DirectoryRecord found{};
        while (reader.next(&found))
            names.emplace_back(found.name, found.nameLength);
        EXPECT_EQ(names, testCase.names);
        EXPECT_EQ(reader.malformed(), testCase.malformed);
        EXPECT_FALSE(reader.next(&found)) << "a reader stays finished";
    }
}

TEST(DirectoryRecordReaderTest, ReportsInodeTypeAndNameOfEachRecord)
{
    // Both records take 24 bytes, so the second is found only by stepping on by the first one's
    // length field.
    const std::string buffer = record({"x"}, 7) + record({"yz"}, 9);
    DirectoryRecordReader reader(buffer.data(), buffer.size());
    DirectoryRecord found{};
    ASSERT_TRUE(reader.next(&found));
    EXPECT_EQ(found.inode, 7u);
    EXPECT_EQ(found.type, DT_REG);
    EXPECT_STREQ(found.name, "x");
    ASSERT_TRUE(reader.next(&found));
    EXPECT_EQ(found.inode, 9u);
    EXPECT_EQ(found.nameLength, 2u);
}

} // namespace
} // namespace corvane
