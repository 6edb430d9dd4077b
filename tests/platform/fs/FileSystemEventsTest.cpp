/*
 * Tests the two halves of FileSystemEvents: turning raw inotify records into events, and watching
 * real folders. Parsing is fed bytes made by the record helper, so rare records such as a queue
 * overflow need no kernel to produce them. The live tests add a watch, cause a change and block in
 * waitForEvents until it arrives, or call wake to end the wait without one.
 */
#include "platform/fs/FileSystemEvents.h"

#include "FsFixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <sys/inotify.h>

namespace corvane {
namespace {

using test::TemporaryDirectory;

// One kernel record with its name padded the way the kernel pads it.
std::string record(int watch, std::uint32_t mask, const std::string& name = {}, std::uint32_t paddedLength = 0)
{
    inotify_event header{};
    header.wd = watch;
    header.mask = mask;
    // A record without a name has length 0; otherwise the field counts the terminator and padding
    // too. "name" padded to 16 gives 16 here, and the parser must still return four letters.
    header.len = name.empty() ? 0 : std::max<std::uint32_t>(paddedLength, static_cast<std::uint32_t>(name.size() + 1));
    std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
    std::string padded = name;
    padded.resize(header.len, '\0');
    return bytes + padded;
}

TEST(FileSystemEventsTest, KernelRecordsBecomeChanges)
{
    struct RecordCase {
        std::uint32_t mask;
        std::uint32_t changes;
    };
    const RecordCase cases[] = {
        {IN_CREATE, FileSystemEvents::entryAppeared},     {IN_MOVED_TO | IN_ISDIR, FileSystemEvents::entryAppeared},
        {IN_DELETE, FileSystemEvents::entryDisappeared},  {IN_MOVED_FROM, FileSystemEvents::entryDisappeared},
        {IN_MODIFY, FileSystemEvents::entryChanged},      {IN_ATTRIB, FileSystemEvents::entryChanged},
        {IN_CLOSE_WRITE, FileSystemEvents::entryChanged}, {IN_DELETE_SELF, FileSystemEvents::folderRemoved},
        {IN_MOVE_SELF, FileSystemEvents::folderMoved},    {IN_IGNORED, FileSystemEvents::watchEnded},
        {IN_Q_OVERFLOW, FileSystemEvents::eventsLost},
    };
    for (const RecordCase& entry : cases) {
        const std::string bytes = record(3, entry.mask, "name", 16);
        const auto events = FileSystemEvents::parseRecords(bytes.data(), bytes.size());
        ASSERT_EQ(events.size(), 1u) << std::hex << entry.mask;
        EXPECT_EQ(events[0].changes, entry.changes) << std::hex << entry.mask;
        EXPECT_EQ(events[0].name, "name");
        EXPECT_EQ(events[0].watch, 3);
    }
}

TEST(FileSystemEventsTest, SeveralRecordsAndACutOneAtTheEnd)
{
    const std::string whole = record(1, IN_CREATE, "a") + record(2, IN_DELETE_SELF) + record(-1, IN_Q_OVERFLOW)
        + record(4, IN_ACCESS, "ignored") + record(5, IN_CREATE, "cut", 32);
    // The last record is 16 + 32 = 48 bytes; losing 3 leaves 29 of the 32 name bytes its header
    // promises, so it must be dropped. IN_ACCESS yields no event either, which leaves three of
    // five.
    const std::string bytes = whole.substr(0, whole.size() - 3);
    const auto events = FileSystemEvents::parseRecords(bytes.data(), bytes.size());
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].name, "a");
    EXPECT_EQ(events[1].watch, 2);
    EXPECT_TRUE(events[1].name.empty());
    EXPECT_EQ(events[2].changes, FileSystemEvents::eventsLost);
}

TEST(FileSystemEventsTest, WatchesOnlyFoldersAndReportsTheirEntries)
{
    TemporaryDirectory directory;
    const std::string folder = test::bytesPath(directory);
    directory.writeFile(QStringLiteral("file"), "x");
    FileSystemEvents events;
    ASSERT_EQ(events.openError(), 0);

    EXPECT_EQ(events.addWatch((folder + "/file").c_str(), FileSystemEvents::WatchKind::contents), -ENOTDIR);
    EXPECT_EQ(events.addWatch((folder + "/missing").c_str(), FileSystemEvents::WatchKind::contents), -ENOENT);
    const int watch = events.addWatch(folder.c_str(), FileSystemEvents::WatchKind::placement);
    ASSERT_GE(watch, 0);
    // Adding the same folder again with another kind gives back the same watch number, so a caller
    // must not take it for a second watch.
    EXPECT_EQ(events.addWatch(folder.c_str(), FileSystemEvents::WatchKind::contents), watch);

    // Written only once the watch is in place, since inotify doesn't report earlier changes;
    // "file" therefore never shows up.
    directory.writeFile(QStringLiteral("new"), "n");
    std::vector<FileSystemEvents::Event> received;
    // An empty result is a valid return from waitForEvents, so the wait is repeated until
    // something arrives.
    while (received.empty())
        received = events.waitForEvents();
    EXPECT_EQ(received[0].watch, watch);
    EXPECT_EQ(received[0].name, "new");
    // Tested as a bit, because changes is a mask that may carry more than one flag.
    EXPECT_NE(received[0].changes & FileSystemEvents::entryAppeared, 0u);
}

TEST(FileSystemEventsTest, WakingReturnsWithoutEvents)
{
    FileSystemEvents events;
    ASSERT_EQ(events.openError(), 0);
    // The wake comes before the wait and must be remembered: no watch exists, so nothing else
    // would end the wait.
    events.wake();
    EXPECT_TRUE(events.waitForEvents().empty());
}

} // namespace
} // namespace corvane
