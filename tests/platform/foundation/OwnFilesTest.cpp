/*
 * Tries the calls that write, read and remove files and make folders on real entries in temporary
 * directories. Tables of cases first put something at the name, such as a file, a link, a FIFO or
 * a folder, then make the call and look at its result, at the permissions and at what is left in
 * the folder and behind a link. The umask is set where permissions are the point, and the write
 * that has to fail runs in a child process, so that its file size limit stays out of the other
 * tests.
 */
#include "platform/foundation/OwnFiles.h"

#include "platform/fs/ForkedChild.h"
#include "support/FileEntries.h"
#include "support/TemporaryDirectory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>

#include <functional>

#include <sys/stat.h>

using namespace corvane;
using corvane::test::OddEntry;
using corvane::test::permissionsOf;
using corvane::test::ScopedUmask;
using corvane::test::TemporaryDirectory;

namespace {

QStringList entriesOf(const QString& folder)
{
    // Hidden and System make leftovers show up: names with a leading dot count as hidden, and QDir
    // lists FIFOs and dangling links only as system entries. Sorting by name lets a test compare
    // the whole list.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

TEST(OwnFiles, WritingReplacesWhateverIsAtTheNameWithoutFollowingIt)
{
    struct Case {
        const char* what;
        // Left empty when nothing is to be at the name. Calling an empty std::function throws,
        // hence the check before the call.
        std::function<void(const TemporaryDirectory& dir, const QString& path, const QString& outside)> place;
    };
    const Case cases[] = {
        {"nothing", {}},
        {"an earlier file",
         [](const TemporaryDirectory&, const QString& path, const QString&) {
             // Longer than "new", so writing over the old bytes without truncating would leave a
             // tail and fail the contents check.
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("earlier contents that are longer than the new ones");
         }},
        {"a link to a file outside",
         [](const TemporaryDirectory&, const QString& path, const QString& outside) {
             test::placeLink(path, outside);
         }},
        {"a dangling link",
         [](const TemporaryDirectory& dir, const QString& path, const QString&) {
             // The target does not exist, so a write that followed the link would create it, and
             // the listing of the outside folder below would show it.
             test::placeLink(path, dir.filePath(QStringLiteral("outside/never-made")));
         }},
        {"a FIFO",
         [](const TemporaryDirectory&, const QString& path, const QString&) {
             // A plain open of a FIFO for writing waits for a reader, so a write that opened the
             // name itself would hang here.
             test::placeOddEntry(OddEntry::fifo, path);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Under this umask a file created with 0666 comes out as 0644, so the 0600 expected below
        // has to be asked for.
        const ScopedUmask mask(022);
        TemporaryDirectory dir;
        const QByteArray outsideContents("the user's own file, which must stay as it is");
        const QString outside = dir.writeFile(QStringLiteral("outside/copy.txt"), outsideContents);
        const QString folder = dir.makeDirectory(QStringLiteral("app"));
        const QString path = folder + QStringLiteral("/state.bin");
        if (c.place)
            c.place(dir, path, outside);

        const std::optional<QString> failure = writeOwnFile(path, "new");
        EXPECT_FALSE(failure.has_value()) << failure->toStdString();

        // QFileInfo::isFile follows links, so it would also accept a link to a regular file; the
        // link check rules that out.
        EXPECT_FALSE(QFileInfo(path).isSymLink());
        EXPECT_TRUE(QFileInfo(path).isFile());
        EXPECT_EQ(test::fileContents(path), QByteArray("new"));
        EXPECT_EQ(permissionsOf(path), 0600);
        EXPECT_EQ(test::fileContents(outside), outsideContents);
        EXPECT_EQ(entriesOf(dir.filePath(QStringLiteral("outside"))), QStringList{QStringLiteral("copy.txt")});
        EXPECT_EQ(entriesOf(folder), QStringList{QStringLiteral("state.bin")}); // no temporary file left
    }
}

// Another program's file rewritten in place keeps the bits its owner gave it; anything else at
// the name gives none.
TEST(OwnFiles, AFileWrittenOverAnEarlierOneCanKeepItsPermissions)
{
    struct Case {
        const char* what;
        std::function<void(const QString& path, const QString& outside)> place;
        WrittenFileMode mode;
        int expected;
    };
    // Makes a placing function for a file with exactly these bits. The umask does not apply to
    // chmod as it does to the mode given at creation. The bits are captured by value because the
    // parameter is gone by the time the inner function runs.
    const auto earlierFile = [](mode_t bits) {
        return [bits](const QString& path, const QString&) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("earlier");
            file.close();
            ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), bits), 0);
        };
    };
    const Case cases[] = {
        {"an earlier 0644 file, kept", earlierFile(0644), WrittenFileMode::keepsTheEarlierFiles, 0644},
        {"an earlier 0640 file, kept", earlierFile(0640), WrittenFileMode::keepsTheEarlierFiles, 0640},
        {"an earlier 4755 file loses its set-id bit", earlierFile(04755), WrittenFileMode::keepsTheEarlierFiles, 0755},
        {"an earlier 0644 file, made private", earlierFile(0644), WrittenFileMode::privateToTheUser, 0600},
        {"nothing", {}, WrittenFileMode::keepsTheEarlierFiles, 0600},
        {"a link to a 0644 file outside",
         [](const QString& path, const QString& outside) {
             // The target gets 0644 so that bits taken through the link would show: the expected
             // mode is 0600, the same as when nothing is at the name.
             ASSERT_EQ(::chmod(QFile::encodeName(outside).constData(), 0644), 0);
             test::placeLink(path, outside);
         },
         WrittenFileMode::keepsTheEarlierFiles, 0600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Umask 077 cuts a file created with 0644 down to 0600, so bits for group and others
        // survive only if the mode is set apart from creation.
        const ScopedUmask mask(077);
        TemporaryDirectory dir;
        const QString outside = dir.writeFile(QStringLiteral("outside/copy.txt"), "outside");
        const QString path = dir.makeDirectory(QStringLiteral("autostart")) + QStringLiteral("/entry.desktop");
        if (c.place)
            c.place(path, outside);

        const auto failure = writeOwnFileReportingError(path, "new", c.mode);
        EXPECT_FALSE(failure.has_value()) << failure->description.toStdString();

        EXPECT_EQ(test::fileContents(path), QByteArray("new"));
        EXPECT_EQ(permissionsOf(path), c.expected);
        EXPECT_EQ(test::fileContents(outside), QByteArray("outside"));
    }
}

TEST(OwnFiles, AFailedWriteKeepsTheEarlierFileAndLeavesNothingBehind)
{
    TemporaryDirectory dir;
    const QByteArray earlier("earlier contents");
    const QString path = dir.writeFile(QStringLiteral("state.bin"), earlier);
    // 64 KiB is sixteen times the 4096-byte limit set in the child, so this write cannot be
    // completed there.
    const QByteArray larger(64 * 1024, 'n');

    // Assertions made in a forked child would not count in the parent's results. The child
    // therefore returns its findings as text, one line for each step, and the parent compares the
    // whole text at once.
    const test::ChildOutcome outcome = test::runInChild([&]() -> std::string {
        std::string findings;
        test::limitFileSize(4096);
        const std::optional<QString> failure = writeOwnFile(path, larger);
        findings += failure ? "failed\n" : "succeeded\n";
        findings += test::fileContents(path) == earlier ? "earlier kept\n" : "earlier lost\n";
        // The listing must be state.bin alone; a partly written temporary file would appear beside
        // it.
        findings += entriesOf(dir.path()).join(QLatin1Char(' ')).toStdString() + "\n";
        // The same path and bytes are written again without the limit, to show that a failed write
        // does not get in the way of a later one.
        test::liftFileSizeLimit();
        const std::optional<QString> retry = writeOwnFile(path, larger);
        findings += retry ? "retry failed: " + retry->toStdString() + "\n" : "retry succeeded\n";
        findings += test::fileContents(path) == larger ? "new contents\n" : "other contents\n";
        return findings;
    });
    if (outcome.skipped)
        GTEST_SKIP() << outcome.text;
    ASSERT_FALSE(outcome.failed) << outcome.text;
    EXPECT_EQ(outcome.text, "failed\nearlier kept\nstate.bin\nretry succeeded\nnew contents\n");
}

TEST(OwnFiles, AFolderAtTheNameIsNotReplaced)
{
    TemporaryDirectory dir;
    const QString path = dir.makeDirectory(QStringLiteral("state.bin"));
    // The file inside shows that the folder keeps its contents and not just its name.
    dir.writeFile(QStringLiteral("state.bin/inside"), "kept");

    const std::optional<QString> failure = writeOwnFile(path, "new");
    ASSERT_TRUE(failure.has_value());
    EXPECT_TRUE(failure->contains(path)) << failure->toStdString();
    EXPECT_EQ(test::fileContents(dir.filePath(QStringLiteral("state.bin/inside"))), QByteArray("kept"));
    EXPECT_EQ(entriesOf(dir.path()), QStringList{QStringLiteral("state.bin")});

    // The same failures with the system's error beside the sentence.
    const std::optional<OwnFileWriteFailure> overFolder = writeOwnFileReportingError(path, "new");
    ASSERT_TRUE(overFolder.has_value());
    EXPECT_EQ(overFolder->error, EISDIR);
    // Both functions must describe the same failure in the same words, so a caller can switch
    // between them without changing what the user reads.
    EXPECT_EQ(overFolder->description, *failure);
    const std::optional<OwnFileWriteFailure> belowFile =
        writeOwnFileReportingError(dir.filePath(QStringLiteral("state.bin/inside/below")), "new");
    ASSERT_TRUE(belowFile.has_value());
    // Here a regular file stands where the path needs a folder. The error is EEXIST, which is also
    // what mkdir gives for a name that is taken, whereas removeOwnFile reports ENOTDIR for such a
    // path.
    EXPECT_EQ(belowFile->error, EEXIST);
    EXPECT_EQ(entriesOf(dir.path()), QStringList{QStringLiteral("state.bin")});
}

TEST(OwnFiles, RemovingTakesTheEntryAtTheNameAndNothingBehindIt)
{
    struct Case {
        const char* what;
        std::function<void(const TemporaryDirectory& dir, const QString& path, const QString& outside)> place;
        // The errno value that removeOwnFile returns, with 0 for success.
        int expected;
        QStringList left; // in the folder afterwards
    };
    const Case cases[] = {
        {"a file",
         [](const TemporaryDirectory& dir, const QString&, const QString&) {
             dir.writeFile(QStringLiteral("app/state.bin"), "mine");
         },
         0,
         {}},
        {"a link to a file outside",
         [](const TemporaryDirectory&, const QString& path, const QString& outside) { test::placeLink(path, outside); },
         0,
         {}},
        {"a link to the folder outside",
         [](const TemporaryDirectory& dir, const QString& path, const QString&) {
             // Only the link may go. A removal that followed it would reach the folder holding the
             // user's file, which is read back after the call.
             test::placeLink(path, dir.filePath(QStringLiteral("outside")));
         },
         0,
         {}},
        {"nothing", {}, ENOENT, {}},
        {"a folder",
         [](const TemporaryDirectory& dir, const QString&, const QString&) {
             // Writing a file below the name makes the name itself a folder, and one that is not
             // empty.
             dir.writeFile(QStringLiteral("app/state.bin/inside"), "kept");
         },
         EISDIR,
         {QStringLiteral("state.bin")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TemporaryDirectory dir;
        const QByteArray outsideContents("the user's own file, which must stay as it is");
        const QString outside = dir.writeFile(QStringLiteral("outside/copy.txt"), outsideContents);
        const QString folder = dir.makeDirectory(QStringLiteral("app"));
        const QString path = folder + QStringLiteral("/state.bin");
        if (c.place)
            c.place(dir, path, outside);

        const int result = removeOwnFile(path);
        // Linux reports a folder given to unlink as EISDIR; POSIX allows EPERM.
        if (c.expected == EISDIR)
            EXPECT_TRUE(result == EISDIR || result == EPERM) << result;
        else
            EXPECT_EQ(result, c.expected);
        EXPECT_EQ(entriesOf(folder), c.left);
        EXPECT_EQ(test::fileContents(outside), outsideContents);
    }
    // Below a file there is no folder to remove from.
    TemporaryDirectory dir;
    const QString file = dir.writeFile(QStringLiteral("plain"), "kept");
    // ENOTDIR keeps this apart from the plain ENOENT of a name that is free in an existing folder.
    EXPECT_EQ(removeOwnFile(file + QStringLiteral("/state.bin")), ENOTDIR);
    EXPECT_EQ(test::fileContents(file), QByteArray("kept"));
}

TEST(OwnFiles, ReadingTakesOnlyARegularFileWithinTheLimit)
{
    using Outcome = OwnFileRead::Outcome;
    // Small enough to hit the boundary exactly: 16 bytes are read and 17 are too large.
    constexpr qint64 limit = 16;
    struct Case {
        const char* what;
        std::function<void(const TemporaryDirectory& dir, const QString& path)> place;
        Outcome expected;
        QByteArray contents;
    };
    const Case cases[] = {
        {"nothing", {}, Outcome::missing, {}},
        {"an empty file",
         [](const TemporaryDirectory& dir, const QString&) { dir.writeFile(QStringLiteral("file"), {}); },
         Outcome::read,
         {}},
        {"a file at the limit",
         [](const TemporaryDirectory& dir, const QString&) {
             dir.writeFile(QStringLiteral("file"), QByteArray(limit, 'a'));
         },
         Outcome::read, QByteArray(limit, 'a')},
        {"a file one byte past the limit",
         [](const TemporaryDirectory& dir, const QString&) {
             // No contents are expected with tooLarge, so the first 16 bytes must not be handed
             // out as if they were the file.
             dir.writeFile(QStringLiteral("file"), QByteArray(limit + 1, 'a'));
         },
         Outcome::tooLarge,
         {}},
        {"a link to a regular file",
         [](const TemporaryDirectory& dir, const QString& path) {
             // The target is a regular file of 4 bytes, well within the limit, so the link itself
             // is the reason for the refusal.
             test::placeLink(path, dir.writeFile(QStringLiteral("target"), "data"));
         },
         Outcome::notAFile,
         {}},
        {"a FIFO",
         [](const TemporaryDirectory&, const QString& path) { test::placeOddEntry(OddEntry::fifo, path); },
         Outcome::notAFile,
         {}},
        {"a link to /dev/zero",
         [](const TemporaryDirectory&, const QString& path) { test::placeOddEntry(OddEntry::linkToDevice, path); },
         Outcome::notAFile,
         {}},
        {"a folder",
         [](const TemporaryDirectory& dir, const QString&) { dir.makeDirectory(QStringLiteral("file")); },
         Outcome::folder,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TemporaryDirectory dir;
        const QString path = dir.filePath(QStringLiteral("file"));
        if (c.place)
            c.place(dir, path);
        // For two of the cases, returning at all is part of the check: a plain open of a FIFO for
        // reading waits for a writer, and /dev/zero never comes to an end.
        const OwnFileRead read = readOwnFile(path, limit);
        EXPECT_EQ(read.outcome, c.expected);
        EXPECT_EQ(read.contents, c.contents);
        // A missing file carries no problem text, just like a successful read; the other outcomes
        // have to explain themselves.
        EXPECT_EQ(read.problem.isEmpty(), c.expected == Outcome::read || c.expected == Outcome::missing);
    }
}

TEST(OwnFiles, NewFoldersArePrivateAndExistingOnesKeepTheirMode)
{
    // A folder made with 0777 under this umask gets 0755, so the 0700 below shows that a private
    // mode was asked for.
    const ScopedUmask mask(022);
    TemporaryDirectory dir;
    const QString existing = dir.makeDirectory(QStringLiteral("shared"));
    ASSERT_EQ(::chmod(QFile::encodeName(existing).constData(), 0755), 0);

    // Two levels are missing here, and both must come out private, not only the last one.
    EXPECT_FALSE(makeOwnFolders(existing + QStringLiteral("/Corvane/Recovery")).has_value());
    EXPECT_EQ(permissionsOf(existing), 0755);
    EXPECT_EQ(permissionsOf(existing + QStringLiteral("/Corvane")), 0700);
    EXPECT_EQ(permissionsOf(existing + QStringLiteral("/Corvane/Recovery")), 0700);

    // Through writing as well: the folders above a file are made the same way.
    ASSERT_FALSE(writeOwnFile(dir.filePath(QStringLiteral("caches/app/DiskIndex/home.lfindex")), "x").has_value());
    EXPECT_EQ(permissionsOf(dir.filePath(QStringLiteral("caches"))), 0700);
    EXPECT_EQ(permissionsOf(dir.filePath(QStringLiteral("caches/app/DiskIndex"))), 0700);

    const QString file = dir.writeFile(QStringLiteral("in-the-way"), "x");
    const std::optional<OwnFolderFailure> failure = makeOwnFolders(file + QStringLiteral("/below"));
    ASSERT_TRUE(failure.has_value());
    // The failure names the entry that blocks the way, not the folder that was asked for below it.
    EXPECT_EQ(failure->path, file);
    EXPECT_EQ(failure->reason(), QStringLiteral("a file is in the way"));
}
