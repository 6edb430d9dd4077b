/*
 * Measures folder trees and compares the whole summary: bytes, counts, newest date, and the marks
 * for links and errors. The first tests use real files for what depends on the file system, such
 * as hard links, symbolic links, dates and a mount made in a child process. The later ones feed a
 * FakeDirectoryReader, which can produce read errors, odd identities and huge sizes at will, and
 * whose record of listed folders shows where a cancelled measure stopped.
 */
#include "disk/NativeTreeSizer.h"

#include "FakeDirectoryReader.h"
#include "disk/FallbackDirectoryReader.h"
#include "platform/foundation/AppError.h"
#include "platform/fs/ForkedChild.h"
#include "support/TemporaryDirectory.h"

#include <QFile>

#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {
namespace {

using test::FakeDirectoryReader;
using test::fakeFile;
using test::fakeFolder;
using test::fakeLink;
using test::TemporaryDirectory;

// The size on disk depends on the file system, so it is asked for and not assumed. st_blocks
// counts units of 512 bytes whatever the block size of the disk.
qint64 allocatedOf(const QByteArray& path)
{
    struct stat info {};
    lstat(path.constData(), &info);
    return qint64(info.st_blocks) * 512;
}

TEST(NativeTreeSizerTest, EmptyRootGivesNothing)
{
    TemporaryDirectory directory;
    const NativeTreeSizer sizer(makeStandardDirectoryReader());
    // The root itself is not counted as a folder, so the summary equals a default one.
    EXPECT_EQ(sizer.measure(QFile::encodeName(directory.path())), NativeTreeSummary{});
}

TEST(NativeTreeSizerTest, CountsHardLinkedFileOnceAndNeverFollowsLinks)
{
    TemporaryDirectory directory;
    const QByteArray root = QFile::encodeName(directory.path());
    directory.writeFile(QStringLiteral("data"), QByteArray(20000, 'x'));
    directory.makeDirectory(QStringLiteral("sub"));
    ASSERT_EQ(link((root + "/data").constData(), (root + "/sub/data-again").constData()), 0);
    // A link to a large folder outside the tree: nothing of it may be counted.
    TemporaryDirectory elsewhere;
    elsewhere.writeFile(QStringLiteral("big"), QByteArray(100000, 'y'));
    ASSERT_EQ(symlink(QFile::encodeName(elsewhere.path()).constData(), (root + "/sub/outside").constData()), 0);

    const NativeTreeSummary summary = NativeTreeSizer(makeStandardDirectoryReader()).measure(root);
    // Both names count as files, but their shared bytes count once: 20000 and not 40000. The
    // symbolic link is neither a file nor a folder here and shows only in containsSymbolicLink.
    EXPECT_EQ(summary.fileCount, 2);
    EXPECT_EQ(summary.directoryCount, 1);
    EXPECT_EQ(summary.logicalBytes, 20000);
    EXPECT_EQ(summary.allocatedBytes, allocatedOf(root + "/data"));
    EXPECT_TRUE(summary.containsSymbolicLink);
    EXPECT_FALSE(summary.encounteredError);
}

TEST(NativeTreeSizerTest, RootThatIsALinkGivesErrorAndNothingElse)
{
    TemporaryDirectory directory;
    const QByteArray root = QFile::encodeName(directory.path());
    directory.writeFile(QStringLiteral("real/file"), QByteArray(100, 'x'));
    ASSERT_EQ(symlink("real", (root + "/alias").constData()), 0);

    const NativeTreeSummary summary = NativeTreeSizer(makeStandardDirectoryReader()).measure(root + "/alias");
    // The link is not followed to real, and being the root it does not set containsSymbolicLink
    // either.
    EXPECT_EQ(summary, (NativeTreeSummary{.encounteredError = true}));
}

TEST(NativeTreeSizerTest, NewestDateComesFromEntriesBelowTheRoot)
{
    TemporaryDirectory directory;
    const QByteArray root = QFile::encodeName(directory.path());
    directory.writeFile(QStringLiteral("sub/deep"));
    directory.writeFile(QStringLiteral("top"));
    struct Stamp {
        const char* relative;
        qint64 seconds;
    };
    // The newest time sits on a folder two levels down; the root is newer still.
    for (const Stamp& stamp : {Stamp{"/top", 1'500'000'000}, Stamp{"/sub/deep", 1'600'000'000},
                               Stamp{"/sub", 1'650'000'000}, Stamp{"", 1'900'000'000}}) {
        const timespec times[2] = {{stamp.seconds, 0}, {stamp.seconds, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, (root + stamp.relative).constData(), times, 0), 0);
    }
    const NativeTreeSummary summary = NativeTreeSizer(makeStandardDirectoryReader()).measure(root);
    // The root's 1'900'000'000 is passed over, and sub is newer than the file inside it, so
    // folders count as well as files.
    EXPECT_EQ(summary.newestModificationDate, (FileTimestamp{1'650'000'000, 0}));
}

TEST(NativeTreeSizerTest, MountedSubfolderCountsAsAFolderAndNothingElse)
{
    TemporaryDirectory directory;
    const QByteArray root = QFile::encodeName(directory.path());
    directory.writeFile(QStringLiteral("here"), QByteArray(10, 'x'));
    directory.makeDirectory(QStringLiteral("mounted"));

    // The mount is made in a child process to keep it away from the other tests. The child sends
    // its numbers back as text, and the parent does the comparing.
    const test::ChildOutcome outcome = test::runInChild([&] {
        test::mountPrivateTmpfs((root + "/mounted").constData());
        // The file inside is as large as the one outside: entering the mount would give files=2
        // and logical=20.
        const int descriptor = open((root + "/mounted/inside").constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
        if (descriptor < 0 || write(descriptor, "0123456789", 10) != 10)
            throw std::runtime_error("cannot write inside the mount");
        close(descriptor);
        const NativeTreeSummary summary = NativeTreeSizer(makeStandardDirectoryReader()).measure(root);
        std::ostringstream text;
        text << "files=" << summary.fileCount << " folders=" << summary.directoryCount
             << " logical=" << summary.logicalBytes;
        return text.str();
    });
    // Where the mount cannot be tried the test is skipped, and the child's text then gives the
    // reason, not a result.
    if (outcome.skipped)
        GTEST_SKIP() << outcome.text;
    ASSERT_FALSE(outcome.failed) << outcome.text;
    EXPECT_EQ(outcome.text, "files=1 folders=1 logical=10");
}

TEST(NativeTreeSizerTest, SumsWhatItCanAndMarksWhatItCannot)
{
    // Both helpers take the entry by value, change the copy and return it, so they can wrap a
    // fakeFile call in place.
    auto withError = [](VevirOduzDirectoryEntry entry) {
        entry.errorCode = EIO;
        return entry;
    };
    auto withLinks = [](VevirOduzDirectoryEntry entry, quint32 links, quint64 inode, bool native) {
        entry.linkCount = links;
        entry.fileIdentifier = inode;
        entry.hasNativeIdentity = native;
        return entry;
    };
    constexpr qint64 largest = std::numeric_limits<qint64>::max();

    struct Case {
        const char* description;
        std::function<void(FakeDirectoryReader&)> tree;
        NativeTreeSummary expected;
    };
    const std::vector<Case> cases{
        {"an unreadable subfolder leaves its contents out",
         [](FakeDirectoryReader& reader) {
             // The folder locked still counts towards directoryCount, as its own entry was read
             // from /r. Only its contents are lost.
             reader.add("/r", {fakeFolder("locked"), fakeFile("a", 10)});
             reader.fail("/r/locked", EACCES);
         },
         {.logicalBytes = 10, .allocatedBytes = 10, .fileCount = 1, .directoryCount = 1, .encounteredError = true}},
        {"an unreadable root",
         [](FakeDirectoryReader& reader) { reader.fail("/r", EACCES); },
         {.encounteredError = true}},
        {"an entry with an error is left out",
         [&](FakeDirectoryReader& reader) {
             // The 99 bytes of bad appear in no sum and it is not in fileCount, while good is
             // still counted after it.
             reader.add("/r", {withError(fakeFile("bad", 99)), fakeFile("good", 1)});
         },
         {.logicalBytes = 1, .allocatedBytes = 1, .fileCount = 1, .encounteredError = true}},
        {"without native identity a linked file cannot be recognised and is always counted",
         [&](FakeDirectoryReader& reader) {
             // Equal identifiers and a link count of 2 would merge these two, but without native
             // identity the sum is 5 + 5 = 10.
             reader.add("/r", {withLinks(fakeFile("a", 5), 2, 7, false), withLinks(fakeFile("b", 5), 2, 7, false)});
         },
         {.logicalBytes = 10, .allocatedBytes = 10, .fileCount = 2}},
        {"hard links in different folders are counted once",
         [&](FakeDirectoryReader& reader) {
             reader.add("/r", {withLinks(fakeFile("a", 5), 3, 7, true), fakeFolder("s")});
             // Identifier 7 was already counted in /r, so b adds no bytes, while c with 8 adds 5:
             // 10 bytes in all from three files. The identities seen must therefore be kept across
             // folders.
             reader.add("/r/s", {withLinks(fakeFile("b", 5), 3, 7, true), withLinks(fakeFile("c", 5), 3, 8, true)});
         },
         {.logicalBytes = 10, .allocatedBytes = 10, .fileCount = 3, .directoryCount = 1}},
        {"single-link files with equal identities are not merged",
         [&](FakeDirectoryReader& reader) {
             // A link count of 1 means no other name exists, so equal identifiers are not looked
             // at and both files add their 5 bytes.
             reader.add("/r", {withLinks(fakeFile("a", 5), 1, 7, true), withLinks(fakeFile("b", 5), 1, 7, true)});
         },
         {.logicalBytes = 10, .allocatedBytes = 10, .fileCount = 2}},
        {"sums saturate instead of wrapping",
         [](FakeDirectoryReader& reader) {
             // The true sum would be largest + 4, which a qint64 cannot hold, so both totals stop
             // at largest.
             reader.add("/r", {fakeFile("a", largest - 1), fakeFile("b", 5)});
         },
         {.logicalBytes = largest, .allocatedBytes = largest, .fileCount = 2}},
        {"a mount point is counted and not entered",
         [](FakeDirectoryReader& reader) {
             VevirOduzDirectoryEntry mounted = fakeFolder("volume");
             mounted.isMountPoint = true;
             reader.add("/r", {mounted, fakeLink("l")});
             // The volume is given readable contents so that entering it would show: the file
             // would add 1000 bytes.
             reader.add("/r/volume", {fakeFile("never", 1000)});
         },
         {.directoryCount = 1, .containsSymbolicLink = true}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.description);
        // A new reader for each case, as folders added for one case would otherwise remain for the
        // next.
        auto reader = std::make_shared<FakeDirectoryReader>();
        testCase.tree(*reader);
        EXPECT_EQ(NativeTreeSizer(reader).measure("/r"), testCase.expected);
    }
}

TEST(NativeTreeSizerTest, CancellationStopsTheMeasureWithoutASummary)
{
    auto reader = std::make_shared<FakeDirectoryReader>();
    reader->add("/r", {fakeFolder("a"), fakeFolder("b")});
    reader->add("/r/b", {fakeFile("x", 1)});
    reader->add("/r/a", {fakeFile("y", 1)});
    std::stop_source stop;
    reader->onList = [&](const QByteArray& path) {
        // The stop is asked for while /r/b is being listed, so that listing still completes and
        // the next check must catch it.
        if (path == "/r/b")
            stop.request_stop();
    };
    EXPECT_THROW(NativeTreeSizer(reader).measure("/r", stop.get_token()), CancellationError);
    // The subfolder named last is entered first, so /r/a is the one left over when the stop comes.
    EXPECT_EQ(reader->listed, (std::vector<QByteArray>{"/r", "/r/b"})) << "no folder is listed after the stop";

    std::stop_source stoppedBefore;
    stoppedBefore.request_stop();
    reader->listed.clear();
    // A stop made beforehand is noticed before even the root is listed. The hook is still set but
    // is never reached.
    EXPECT_THROW(NativeTreeSizer(reader).measure("/r", stoppedBefore.get_token()), CancellationError);
    EXPECT_TRUE(reader->listed.empty());
}

} // namespace
} // namespace corvane
