/*
 * Checks the owned-storage functions on real files in temporary directories: what items take on
 * disk, how the scratch folder is made and removed, which map snapshots are deleted, and how the
 * fingerprint cache is set up. The file cases build a tree with the helpers below, call one
 * function and look at what is left. Symbolic links recur because a link must be neither measured
 * nor followed, and its target must survive a removal. The last case works on made-up paths and
 * compares the returned values only.
 */
#include "storage/owned/OwnedStorageError.h"
#include "storage/owned/OwnedStorageFingerprintCache.h"
#include "storage/owned/OwnedStorageMapSnapshots.h"
#include "storage/owned/OwnedStorageScratchFolder.h"
#include "storage/owned/OwnedStorageSize.h"

#include "platform/foundation/AppPaths.h"

#include "support/TemporaryDirectory.h"
#include "support/TestConstants.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace corvane;

namespace {

using corvane::test::MiB;

// A file of the given length that takes (almost) no disk.
QString sparseFile(const QString& path, qint64 bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // Extending a new file with resize leaves a hole, so it has the given length while hardly any
    // blocks are allocated, on a file system that supports holes.
    if (!file.open(QIODevice::WriteOnly) || !file.resize(bytes))
        throw std::runtime_error("could not make " + path.toStdString());
    return path;
}

bool makeLink(const QString& target, const QString& link)
{
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) == 0;
}

mode_t permissionsOf(const QString& path)
{
    // lstat reads a link itself and not its target. The mask also keeps the set-ID and sticky
    // bits, so an unexpected special bit fails a comparison with 0700. A path that cannot be read
    // gives 0.
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

// --- Sizes ---

TEST(OwnedStorageSizer, CountsAllocatedBytesOfFilesButNeverLinksOrMissingItems)
{
    test::TemporaryDirectory directory;
    const QString dense = directory.writeFile(QStringLiteral("dense"), QByteArray(100000, 'x'));
    const QString sparse = sparseFile(directory.filePath(QStringLiteral("sparse")), 64 * MiB);
    ASSERT_TRUE(makeLink(sparse, directory.filePath(QStringLiteral("link"))));
    const OwnedStorageSizer sizer;

    EXPECT_GE(sizer.allocatedSize(dense), 100000);
    EXPECT_LT(sizer.allocatedSize(sparse), 1 * MiB);
    EXPECT_EQ(sizer.allocatedSize(directory.filePath(QStringLiteral("link"))), 0);
    EXPECT_EQ(sizer.allocatedSize(directory.filePath(QStringLiteral("missing"))), 0);
    EXPECT_EQ(sizer.allocatedSize(QString()), 0);
    // A missing item adds 0 to a list's sum, so this list is worth exactly its dense file.
    EXPECT_EQ(sizer.allocatedSize(QStringList{dense, directory.filePath(QStringLiteral("missing"))}),
              sizer.allocatedSize(dense));
}

TEST(OwnedStorageSizer, AFolderIsTheSumOfTheFilesInItsTreeWithoutFollowingLinks)
{
    test::TemporaryDirectory directory;
    // The callback receives two sizes and returns the one named logicalBytes, so the sum does not
    // depend on the block size of the file system under test.
    const OwnedStorageSizer logical([](qint64, qint64 logicalBytes) { return logicalBytes; });
    // The lengths use different decimal digits, so a wrong total shows which file was left out: 10
    // + 200 + 3000 = 3210, and 3010 would mean the hidden one was skipped.
    sparseFile(directory.filePath(QStringLiteral("tree/a")), 10);
    sparseFile(directory.filePath(QStringLiteral("tree/.hidden")), 200);
    sparseFile(directory.filePath(QStringLiteral("tree/sub/deeper/b")), 3000);
    directory.makeDirectory(QStringLiteral("tree/empty"));
    sparseFile(directory.filePath(QStringLiteral("elsewhere/huge")), 512 * MiB);
    ASSERT_TRUE(
        makeLink(directory.filePath(QStringLiteral("elsewhere")), directory.filePath(QStringLiteral("tree/dirlink"))));
    ASSERT_TRUE(makeLink(directory.filePath(QStringLiteral("elsewhere/huge")),
                         directory.filePath(QStringLiteral("tree/filelink"))));

    EXPECT_EQ(logical.allocatedSize(directory.filePath(QStringLiteral("tree"))), 3210);
    ASSERT_TRUE(makeLink(directory.filePath(QStringLiteral("tree")), directory.filePath(QStringLiteral("treelink"))));
    EXPECT_EQ(logical.allocatedSize(directory.filePath(QStringLiteral("treelink"))), 0);
}

TEST(OwnedStorageSizer, ADatabaseComesWithItsCompanions)
{
    // The order is part of the check: the database first, then the names SQLite uses for its
    // write-ahead log and its shared memory.
    EXPECT_EQ(databaseFileSet(QStringLiteral("/s/State.sqlite")),
              (QStringList{QStringLiteral("/s/State.sqlite"), QStringLiteral("/s/State.sqlite-wal"),
                           QStringLiteral("/s/State.sqlite-shm")}));
}

// --- Scratch folder ---

class ScratchFolder : public ::testing::Test {
protected:
    QString scratch() const { return directory.filePath(QStringLiteral("private/Corvane-Scans")); }
    test::TemporaryDirectory directory;
};

TEST_F(ScratchFolder, IsCreatedOwnerOnlyAndTightenedWhenOpenToOthers)
{
    directory.makeDirectory(QStringLiteral("private"));
    createScratchFolder(scratch());
    EXPECT_EQ(permissionsOf(scratch()), 0700u);

    // The second call meets an existing folder that is open to everyone, so it must change the
    // mode and not merely accept the folder.
    ASSERT_EQ(::chmod(QFile::encodeName(scratch()).constData(), 0777), 0);
    createScratchFolder(scratch());
    EXPECT_EQ(permissionsOf(scratch()), 0700u);
    EXPECT_EQ(scratchFolderName(), QStringLiteral("Corvane-Scans"));
}

TEST_F(ScratchFolder, RemovalDeletesTheTreeButNothingALinkPointsAt)
{
    directory.writeFile(QStringLiteral("outside/keep.txt"), "keep");
    directory.writeFile(QStringLiteral("private/Corvane-Scans/a.tmp"), "a");
    directory.writeFile(QStringLiteral("private/Corvane-Scans/nested/deeper/b.tmp"), "b");
    directory.makeDirectory(QStringLiteral("private/Corvane-Scans/nested/empty"));
    // Links to a folder, to a file and to nothing. The dangling one matters because an existence
    // check that follows links reports it as absent, while a folder still holding it cannot be
    // removed.
    ASSERT_TRUE(
        makeLink(directory.filePath(QStringLiteral("outside")), scratch() + QStringLiteral("/nested/to-outside")));
    ASSERT_TRUE(
        makeLink(directory.filePath(QStringLiteral("outside/keep.txt")), scratch() + QStringLiteral("/file-link")));
    ASSERT_TRUE(makeLink(directory.filePath(QStringLiteral("nowhere")), scratch() + QStringLiteral("/broken")));

    EXPECT_TRUE(removeScratchFolder(scratch()));

    EXPECT_FALSE(QFileInfo::exists(scratch()));
    EXPECT_TRUE(QFileInfo::exists(directory.filePath(QStringLiteral("outside/keep.txt"))));
    EXPECT_TRUE(QFileInfo::exists(directory.filePath(QStringLiteral("private"))));
    // Nothing to remove is reported as false and not as an error, both after a removal and when
    // the parent folder was never there.
    EXPECT_FALSE(removeScratchFolder(scratch()));
    EXPECT_FALSE(removeScratchFolder(directory.filePath(QStringLiteral("no-parent/Corvane-Scans"))));
}

TEST_F(ScratchFolder, RemovalRefusesWhatIsNotOurOwnFolder)
{
    // Each place function puts something other than a real folder at the scratch path; the first
    // also creates the folder its link points at.
    const struct {
        const char* name;
        std::function<void(const test::TemporaryDirectory&, const QString&)> place;
    } cases[] = {
        {"a link to a folder",
         [](const test::TemporaryDirectory& d, const QString& scratch) {
             d.writeFile(QStringLiteral("victim/important"), "data");
             makeLink(d.filePath(QStringLiteral("victim")), scratch);
         }},
        {"a plain file",
         [](const test::TemporaryDirectory& d, const QString&) {
             d.writeFile(QStringLiteral("private/Corvane-Scans"), "data");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases use the same path, so what the previous round left is cleared first.
        // removeRecursively deletes a link without following it, and victim lies outside private,
        // so it outlasts the loop.
        QDir(directory.filePath(QStringLiteral("private"))).removeRecursively();
        directory.makeDirectory(QStringLiteral("private"));
        c.place(directory, scratch());

        EXPECT_THROW(removeScratchFolder(scratch()), OwnedStorageError);
        EXPECT_TRUE(QFileInfo(scratch()).isSymLink() || QFileInfo(scratch()).isFile());
    }
    EXPECT_TRUE(QFileInfo::exists(directory.filePath(QStringLiteral("victim/important"))));
}

TEST_F(ScratchFolder, RemovalRefusesAnotherUsersFolder)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "handing a folder to another user needs root";
    directory.writeFile(QStringLiteral("private/Corvane-Scans/theirs"), "data");
    ASSERT_EQ(::chown(QFile::encodeName(scratch()).constData(), 65534, 65534), 0);

    // The error is caught by hand and not with EXPECT_THROW because its reason and path are
    // checked too. FAIL is reached only if the call returns normally.
    try {
        removeScratchFolder(scratch());
        FAIL() << "another user's folder was removed";
    } catch (const OwnedStorageError& error) {
        EXPECT_EQ(error.reason(), QStringLiteral("it belongs to another user"));
        EXPECT_EQ(error.path(), scratch());
    }
    EXPECT_TRUE(QFileInfo::exists(scratch() + QStringLiteral("/theirs")));
    EXPECT_THROW(createScratchFolder(scratch()), OwnedStorageError);
}

// --- Map snapshots ---

TEST(OwnedStorageMapSnapshots, OnlyMapFilesNamedByAScanNotKeptAreDeleted)
{
    test::TemporaryDirectory directory;
    const QString folder = directory.filePath(QStringLiteral("Caches/app.corvane.Corvane/VevirOduz"));
    const QUuid kept = QUuid::createUuid();
    // toString gives lower-case digits, so the upper-case form has to be made explicitly; both
    // spellings must be recognised as scan names.
    const QString upper = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    const QString lower = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString outsideTarget = directory.writeFile(QStringLiteral("target.lflens"), "not ours");

    // Only a bare UUID followed by .lflens counts as a snapshot. The kept scan's file is in upper
    // case, so comparing its name as text with the lower-case toString form would miss it and
    // delete the file. The braced name is listed because QUuid itself would parse it.
    const struct {
        QString name;
        bool deleted;
    } cases[] = {
        {upper + QStringLiteral(".lflens"), true},
        {lower + QStringLiteral(".lflens"), true},
        {kept.toString(QUuid::WithoutBraces).toUpper() + QStringLiteral(".lflens"), false},
        {QStringLiteral("notes.lflens"), false},
        {upper + QStringLiteral(".txt"), false},
        {upper + QStringLiteral(".lflens.partial"), false},
        {QStringLiteral("{") + upper + QStringLiteral("}.lflens"), false},
        {QStringLiteral(".lflens"), false},
    };
    for (const auto& c : cases)
        sparseFile(folder + QLatin1Char('/') + c.name, 1024);
    // The link has a deletable name, so the link itself must go while the file it points at stays.
    const QString linkName = QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".lflens");
    ASSERT_TRUE(makeLink(outsideTarget, folder + QLatin1Char('/') + linkName));

    removeMapSnapshots(folder, {kept});

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(QFileInfo::exists(folder + QLatin1Char('/') + c.name), !c.deleted);
    }
    EXPECT_FALSE(QFileInfo(folder + QLatin1Char('/') + linkName).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(outsideTarget));
}

TEST(OwnedStorageMapSnapshots, AMissingFolderIsCreatedOwnerOnlyAndAnUnusableOneThrows)
{
    test::TemporaryDirectory directory;
    const QString folder = directory.filePath(QStringLiteral("Caches/app.corvane.Corvane/VevirOduz"));
    removeMapSnapshots(folder, {});
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(permissionsOf(folder), 0700u);

    // A regular file in place of the parent makes creation fail even for root, which permission
    // bits alone would not ensure.
    directory.writeFile(QStringLiteral("blocked"), "a file");
    EXPECT_THROW(removeMapSnapshots(directory.filePath(QStringLiteral("blocked/VevirOduz")), {}), OwnedStorageError);
}

// --- The fingerprint cache the application opens ---

TEST(OwnedFingerprintCacheSetup, FollowsTheModeAndTheApplicationsFolders)
{
    const AppPaths paths(AppPaths::Locations{.home = QStringLiteral("/home/me"),
                                             .genericData = QStringLiteral("/home/me/.local/share"),
                                             .genericCache = QStringLiteral("/home/me/.cache"),
                                             .runtimeDirectory = {},
                                             .temporaryDirectory = QStringLiteral("/tmp")});
    // The caps are 0, 32 MiB (33554432) and 160 MiB (167772160). The import flag is off exactly
    // where the cap is 0.
    const struct {
        PerformanceCacheMode mode;
        qint64 cap;
        bool imports;
    } cases[] = {
        {PerformanceCacheMode::minimal, 0, false},
        {PerformanceCacheMode::balanced, 33554432, true},
        {PerformanceCacheMode::faster, 167772160, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(toString(c.mode).toStdString());
        const ContentFingerprintCacheSetup setup = ownedFingerprintCacheSetup(paths, c.mode);
        EXPECT_EQ(setup.cachesFolder, QStringLiteral("/home/me/.cache/app.corvane.Corvane"));
        EXPECT_EQ(setup.legacyDatabasePath, QStringLiteral("/home/me/.local/share/Corvane/Fingerprints.sqlite"));
        EXPECT_EQ(setup.maximumPhysicalBytes, c.cap);
        EXPECT_EQ(setup.importsLegacyDatabase, c.imports);
    }
}

} // namespace
