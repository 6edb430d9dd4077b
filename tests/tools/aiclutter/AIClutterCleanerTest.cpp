#include "tools/aiclutter/AIClutterCleaner.h"

#include "cleanup/removal/RemovalTarget.h"
#include "platform/fs/FreedesktopTrash.h"
#include "platform/fs/ItemAttributes.h"
#include "support/HomeFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

namespace corvane {
namespace {

using test::HomeFixture;

// Throws when the path cannot be read, so a mistake in a test's setup shows up there and not as a
// default identity that matches nothing.
FileIdentity identityOf(const QString& path)
{
    ItemAttributes attributes;
    if (readItemAttributes(QFile::encodeName(path).constData(), &attributes) != 0)
        throw std::runtime_error("cannot read " + path.toStdString());
    return attributes.identity;
}

// Gives each test a fresh home folder and a cleaner wired to the recording members below. The
// functions capture this, so they read whatever the test has put in those members by the time
// clean() runs.
class AIClutterCleanerTest : public ::testing::Test {
protected:
    AIClutterCleanerTest()
    {
        cleaner.home = home.homePath();
        // Lies beside the home folder, not in it, so the cleaner has to treat it as a second root
        // with rules of its own.
        cleaner.claudeTemp = home.rootPath() + QStringLiteral("/private/tmp/claude-501");
        QDir().mkpath(*cleaner.claudeTemp);
        // The target is recorded before the throw, so a refused removal shows up in removed as
        // well. Nothing is deleted: a folder is still there after a successful call.
        cleaner.remove = [this](const RemovalTarget& target, LFRemovalMethod method) {
            removed.push_back(target);
            methods.push_back(method);
            if (failing.contains(target.path))
                throw std::runtime_error("refused");
        };
        cleaner.measure = [this](const RemovalTarget& target) { return onDisk.value(target.path); };
        // Readings are used up from the front: {100, 350} gives 100 to the first call and 350 to
        // the second. Once they run out the answer is absent, as for a disk that cannot be read.
        cleaner.freeSpace = [this](const QString& folder) -> std::optional<qint64> {
            freeSpaceFolders.append(folder);
            if (freeReadings.empty())
                return std::nullopt;
            const qint64 reading = freeReadings.front();
            freeReadings.erase(freeReadings.begin());
            return reading;
        };
    }

    // An item over locations relative to the home folder, each with the identity it has now.
    AIClutterItem item(const QString& id, const QStringList& relatives, qint64 bytes = 1'000'000)
    {
        AIClutterItem made;
        made.id = id;
        made.bytes = bytes;
        for (const QString& relative : relatives) {
            const QString path = home.path(relative);
            made.urls.append(path);
            // A missing location gets a default identity, which keeps this list in step with urls.
            // QFileInfo::exists() follows links, so a broken link counts as missing here too.
            made.locationIdentities.append(QFileInfo::exists(path) ? identityOf(path) : FileIdentity{});
        }
        return made;
    }

    // The paths passed to the removal, in call order, including those whose removal threw.
    QStringList removedPaths() const
    {
        QStringList paths;
        for (const RemovalTarget& target : removed)
            paths.append(target.path);
        return paths;
    }

    // Declared before the cleaner, since the constructor takes the cleaner's paths from it.
    HomeFixture home;
    AIClutterCleaner cleaner;
    std::vector<RemovalTarget> removed;
    std::vector<LFRemovalMethod> methods;
    // Paths whose removal throws, compared with the target's path as the cleaner passes it on.
    QStringList failing;
    // What the measure finds at a location now, by its resolved path; nothing counts 0.
    QHash<QString, qint64> onDisk;
    // Has to be refilled for each clean() whose free space matters, since every reading is used
    // once.
    std::vector<qint64> freeReadings;
    QStringList freeSpaceFolders;
};

// A kept place may lose its contents but not itself. The two counts are fixed here, so a place
// added to or dropped from either list has to be matched in this test.
TEST_F(AIClutterCleanerTest, TheAllowedPlacesAndTheKeptOnes)
{
    EXPECT_EQ(AIClutterCleaner::allowedPlaces().size(), 23u);
    EXPECT_EQ(AIClutterCleaner::keptPlaces().size(), 15);
    EXPECT_TRUE(AIClutterCleaner::keptPlaces().contains(QStringLiteral(".ollama")));
    EXPECT_FALSE(AIClutterCleaner::keptPlaces().contains(QStringLiteral("Library/Logs/Claude")));
}

// Puts mayRemove() through one table of locations that all exist, so a refusal comes from the
// rules and not from a missing path.
TEST_F(AIClutterCleanerTest, MayRemoveOnlyInsideThePlacesAndNeverAKeptPlaceWhole)
{
    const QString temp = *cleaner.claudeTemp;
    const QString outside = home.rootPath() + QStringLiteral("/elsewhere/2025");
    QDir().mkpath(outside);
    // By its text the link's path lies inside .codex, but it leads out of the home folder. The
    // case ".codex/archived/2025" is refused only if links are resolved before the comparison.
    home.addSymlink(QStringLiteral(".codex/archived"), home.rootPath() + QStringLiteral("/elsewhere"));

    // Most cases come in pairs around a boundary: ".ollama" is refused and ".ollama/models/blobs"
    // allowed. Below the temporary folder only a session folder passes, two levels down and named
    // by a UUID in either letter case. Its project folder, a file inside it and a sibling with
    // another name are all refused.
    const struct {
        const char*
            location; // relative to the home folder, or below the Claude temporary folder when it starts with "@"
        bool allowed;
        bool isFile = false;
    } cases[] = {
        {"Library/Logs/Claude", true}, // a place itself, not kept
        {"Library/Caches/com.openai.chat", true},
        {".ollama", false}, // kept
        {".ollama/models/blobs", true},
        {".cache/huggingface/hub", false},
        {".cache/huggingface/hub/models--a--b", true},
        {".codex", false},
        {".codex/sessions/2025", true},
        {".claude/projects", false},
        {".claude/projects/-Users-me-atlas/chat.jsonl", true, true},
        {"Library/Logs/ClaudeHelper", false}, // only begins like a place
        {"Documents/notes", false}, // outside every place
        {"", false}, // the home folder
        {".codex/archived/2025", false}, // through a link to outside the home folder
        {"@", false}, // the Claude temporary folder itself
        {"@-Users-me-atlas", false}, // a project folder
        {"@-Users-me-atlas/0F8FAD5B-D9CB-469F-A165-70867728950E", true},
        {"@-Users-me-atlas/0f8fad5b-d9cb-469f-a165-70867728950e", true},
        {"@-Users-me-atlas/0F8FAD5B-D9CB-469F-A165-70867728950E/out.txt", false, true},
        {"@-Users-me-atlas/notes", false},
    };
    // The cases share one home folder, and what one creates stays for the next. That does no harm,
    // as mkpath() accepts folders that are already there.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location);
        const QString relative = QString::fromUtf8(c.location);
        QString path;
        // "@" alone is the temporary folder, and "@-Users-me-atlas" becomes that folder, a slash
        // and "-Users-me-atlas". The empty string stands for the home folder itself.
        if (relative.startsWith(QLatin1Char('@')))
            path = relative.size() == 1 ? temp : temp + QLatin1Char('/') + relative.mid(1);
        else
            path = relative.isEmpty() ? home.homePath() : home.path(relative);
        // Every location exists.
        if (!c.isFile) {
            QDir().mkpath(path);
        } else {
            // Opening for writing creates the file but not its folders, so those are made first.
            QDir().mkpath(QFileInfo(path).path());
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        EXPECT_EQ(cleaner.mayRemove(path), c.allowed);
    }
}

// The comparison works on cleaned paths: a trailing slash or "." makes no difference, and
// "/a/b/../c" is "/a/c", which is outside "/a/b" although its text begins with it. "/a/bc" is
// outside as well, since "bc" is another component than "b".
TEST_F(AIClutterCleanerTest, SameOrInsideComparesWholeComponents)
{
    EXPECT_TRUE(AIClutterCleaner::isSameOrInside(QStringLiteral("/a/b"), QStringLiteral("/a/b/")));
    EXPECT_TRUE(AIClutterCleaner::isSameOrInside(QStringLiteral("/a/b/./c"), QStringLiteral("/a/b")));
    EXPECT_FALSE(AIClutterCleaner::isSameOrInside(QStringLiteral("/a/bc"), QStringLiteral("/a/b")));
    EXPECT_FALSE(AIClutterCleaner::isSameOrInside(QStringLiteral("/a/b/../c"), QStringLiteral("/a/b")));
}

// Cleans four items with four different fates in one call: one held open, one without locations,
// one that is removed and one that is refused.
TEST_F(AIClutterCleanerTest, CountsRemovedAndFailedItemsAndReadsFreeSpaceAroundTheClean)
{
    home.addDirectory(QStringLiteral("Library/Logs/Claude"));
    home.addDirectory(QStringLiteral(".codex/log"));
    home.addDirectory(QStringLiteral("Library/Caches/com.openai.chat"));
    // The first reading is used before the clean and the second after it.
    freeReadings = {100, 350};
    // The measure is asked by resolved path, so the key has to be resolved as well; a path with
    // links in it would be missed and count 0.
    onDisk.insert(QFileInfo(home.path(QStringLiteral("Library/Logs/Claude"))).canonicalFilePath(), 3'000'000);

    AIClutterItem held =
        item(QStringLiteral("chatGPT|caches|Caches"), {QStringLiteral("Library/Caches/com.openai.chat")});
    // A held item is passed over: it counts as neither removed nor failed, and its folder never
    // reaches the removal.
    held.isHeldOpen = true;
    // With no location there is nothing to do, so this item is not counted either.
    const AIClutterItem empty = item(QStringLiteral("cursor|caches|Caches"), {});
    const AIClutterItem logs =
        item(QStringLiteral("claude|logs|Logs"), {QStringLiteral("Library/Logs/Claude")}, 3'000'000);
    // The kept place itself is refused, and that fails the item.
    const AIClutterItem codex = item(QStringLiteral("codex|logs|Logs"), {QStringLiteral(".codex")}, 5'000'000);

    const AIClutterReceipt receipt = cleaner.clean({held, empty, logs, codex}, LFRemovalMethod::deletePermanently);
    // Of the four items only the logs count as removed and only .codex as failed. The refused
    // item's 5'000'000 bytes stay out of the total, which is the logs' 3'000'000.
    EXPECT_EQ(receipt.removedCount, 1);
    EXPECT_EQ(receipt.failedCount, 1);
    EXPECT_EQ(receipt.removedBytes, 3'000'000);
    EXPECT_EQ(receipt.removedIdentifiers, QSet<QString>{QStringLiteral("claude|logs|Logs")});
    EXPECT_EQ(receipt.method, LFRemovalMethod::deletePermanently);
    EXPECT_EQ(receipt.freeBefore, 100);
    EXPECT_EQ(receipt.freeAfter, 350);
    // Both readings ask about the home folder.
    EXPECT_EQ(freeSpaceFolders, (QStringList{home.homePath(), home.homePath()}));

    // Only the logs went to the removal, reached from the resolved home folder.
    ASSERT_EQ(removed.size(), 1u);
    // The temporary path may itself contain a link, so the expected paths start from the resolved
    // home folder.
    const QString resolvedHome = QFileInfo(home.homePath()).canonicalFilePath();
    EXPECT_EQ(removed[0].folderPath, resolvedHome);
    // The folder and the components together spell the path: the resolved home folder, then
    // Library, Logs and Claude. The removal can so walk down one component at a time.
    EXPECT_EQ(removed[0].components, (QStringList{"Library", "Logs", "Claude"}));
    EXPECT_EQ(removed[0].path, resolvedHome + QStringLiteral("/Library/Logs/Claude"));
    // The identity from the scan travels with the target, which lets the removal tell whether the
    // entry is still the same one.
    EXPECT_EQ(removed[0].identity, logs.locationIdentities[0]);
    EXPECT_TRUE(removed[0].isFolder);
    EXPECT_EQ(methods, std::vector<LFRemovalMethod>{LFRemovalMethod::deletePermanently});
}

// Covers items with several locations, locations that have gone or changed, and items sharing an
// id. An item counts as removed only when none of its locations failed and at least one went.
TEST_F(AIClutterCleanerTest, EachLocationIsTriedAndAnItemCountsOnce)
{
    // These folders must be in place before the table below, whose items read identities while it
    // is being built. The recording removal leaves them alone, so several cases can use the same
    // folder.
    for (const char* folder : {".codex/log", ".codex/cache", "Library/Caches/com.openai.codex", ".ollama/logs"})
        home.addDirectory(QString::fromUtf8(folder));
    failing = {home.path(QStringLiteral(".ollama/logs"))};
    // Something is still there, though it cannot be followed or read: no proof the place went.
    home.addSymlink(QStringLiteral(".codex/.tmp"), home.rootPath() + QStringLiteral("/nowhere"));
    // With a file in the folder's place, a path such as .codex/sessions/2025 cannot be looked up
    // at all. That is a different answer from a plain missing entry, and the case expects a
    // failure.
    home.addFile(QStringLiteral(".codex/sessions"), "a file where a folder was");
    // Gives an item its size per location, in the order of its urls, next to the total it already
    // has.
    const auto sized = [](AIClutterItem made, const QList<qint64>& locationBytes) {
        made.locationBytes = locationBytes;
        return made;
    };
    // These sizes are what the measure finds, and they differ from the scanned ones on purpose:
    // .codex/log holds 2 now, while one case scanned it at 9 and expects 2.
    for (const auto& [relative, bytes] :
         {std::pair{".codex/cache", 4}, {".codex/log", 2}, {"Library/Caches/com.openai.codex", 3}})
        onDisk.insert(QFileInfo(home.path(QString::fromUtf8(relative))).canonicalFilePath(), bytes);

    // Each row lists the items, the counts the receipt should show and the paths the removal
    // should have been given. The paths are listed even for an item that fails, since its other
    // locations are still tried.
    const struct {
        const char* name;
        QList<AIClutterItem> items;
        int removedCount;
        // In the first case 4 and 3 bytes go, but the refused .codex fails the item, so 0 is
        // reported. With one location gone and one removed, the total is the measured 4, not the
        // scanned 10. Two items of one id add up: 2 + 3 = 5, with a count of 1.
        qint64 removedBytes;
        int failedCount;
        QStringList removedPaths; // relative to the home folder
        // Ids whose locations had all gone before the clean. Rows that leave it out expect an
        // empty set.
        QSet<QString> gone = {};
    } cases[] = {
        {"a refused second location leaves the third to be removed",
         {item(QStringLiteral("codex|caches|Caches"),
               {QStringLiteral(".codex/cache"), QStringLiteral(".codex"),
                QStringLiteral("Library/Caches/com.openai.codex")})},
         0,
         0,
         1,
         {".codex/cache", "Library/Caches/com.openai.codex"}},
        {"every location already gone: told apart, neither removed nor failed",
         {item(QStringLiteral("cursor|logs|Logs"), {QStringLiteral("Library/Application Support/Cursor/logs")}, 7)},
         0,
         0,
         0,
         {},
         {QStringLiteral("cursor|logs|Logs")}},
        {"one location gone, one removed: only the removed one's bytes",
         {sized(item(QStringLiteral("codex|caches|Caches"),
                     {QStringLiteral(".codex/cache"), QStringLiteral("Library/Caches/com.openai.codex/gone")}, 10),
                {4, 6})},
         1,
         4,
         0,
         {".codex/cache"}},
        {"a folder emptied in part since the scan: what it held as it went, not the scan's",
         {item(QStringLiteral("codex|logs|Logs"), {QStringLiteral(".codex/log")}, 9)},
         1,
         2,
         0,
         {".codex/log"}},
        {"a broken link in the location's place fails its item",
         {item(QStringLiteral("codex|caches|Caches"), {QStringLiteral(".codex/.tmp")})},
         0,
         0,
         1,
         {}},
        {"a location below what is now a file fails its item",
         {item(QStringLiteral("codex|sessions|days"), {QStringLiteral(".codex/sessions/2025")})},
         0,
         0,
         1,
         {}},
        {"two items of one id: counted once, both sizes added",
         {item(QStringLiteral("codex|logs|Logs"), {QStringLiteral(".codex/log")}, 2),
          item(QStringLiteral("codex|logs|Logs"), {QStringLiteral("Library/Caches/com.openai.codex")}, 3)},
         1,
         5,
         0,
         {".codex/log", "Library/Caches/com.openai.codex"}},
        {"a removal that throws fails its item",
         {item(QStringLiteral("ollama|logs|Logs"), {QStringLiteral(".ollama/logs")})},
         0,
         0,
         1,
         {".ollama/logs"}},
        {"nothing to clean", {}, 0, 0, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The records carry over from one case to the next unless they are emptied, and the two
        // readings were used up by the case before.
        removed.clear();
        freeReadings = {10, 20};
        freeSpaceFolders.clear();
        const AIClutterReceipt receipt = cleaner.clean(c.items, LFRemovalMethod::moveToTrash);
        EXPECT_EQ(receipt.removedCount, c.removedCount);
        EXPECT_EQ(receipt.removedBytes, c.removedBytes);
        EXPECT_EQ(receipt.failedCount, c.failedCount);
        EXPECT_EQ(receipt.goneIdentifiers, c.gone);
        QStringList expected;
        // Removal follows the order of the items and of their locations, so the lists are compared
        // in order. The folders still exist after the clean, so their paths can still be resolved.
        for (const QString& relative : c.removedPaths)
            expected.append(QFileInfo(home.path(relative)).canonicalFilePath());
        EXPECT_EQ(removedPaths(), expected);
        // Free space is read twice in every case, even when there is nothing to clean.
        EXPECT_EQ(freeSpaceFolders.size(), 2);
        EXPECT_EQ(receipt.freeBefore, 10);
        EXPECT_EQ(receipt.freeAfter, 20);
    }
}

// One clean reaches the places below home and the sessions in the Claude temporary folder
// alike, each location from its own folder, and refuses what neither allows.
TEST_F(AIClutterCleanerTest, OneCleanTakesHomePlacesAndTemporarySessionsEachFromItsFolder)
{
    const QString temp = *cleaner.claudeTemp;
    const QString session = temp + QStringLiteral("/-Users-me-atlas/0F8FAD5B-D9CB-469F-A165-70867728950E");
    // The parent of the session. It is refused as a whole although the session inside it may go.
    const QString project = temp + QStringLiteral("/-Users-me-atlas");
    QDir().mkpath(session);
    home.addDirectory(QStringLiteral(".codex/log"));
    home.addDirectory(QStringLiteral("Documents/notes"));
    // Builds an item from an absolute path, which item() cannot do since it places everything
    // below the home folder. The path must exist, because identityOf() throws otherwise.
    const auto at = [](const QString& id, const QString& path) {
        AIClutterItem made;
        made.id = id;
        made.bytes = 1;
        made.urls = {path};
        made.locationIdentities = {identityOf(path)};
        return made;
    };

    // Allowed and refused locations of both roots are mixed, so a refusal under one root must not
    // stop or fail the items of the other.
    const AIClutterReceipt receipt =
        cleaner.clean({at(QStringLiteral("claude|sessions|atlas"), session),
                       at(QStringLiteral("codex|logs|Logs"), home.path(QStringLiteral(".codex/log"))),
                       at(QStringLiteral("claude|sessions|project"), project),
                       at(QStringLiteral("notes"), home.path(QStringLiteral("Documents/notes")))},
                      LFRemovalMethod::deletePermanently);

    EXPECT_EQ(receipt.removedIdentifiers,
              QSet<QString>({QStringLiteral("claude|sessions|atlas"), QStringLiteral("codex|logs|Logs")}));
    // The two failures are the project folder and Documents/notes.
    EXPECT_EQ(receipt.failedCount, 2);
    ASSERT_EQ(removed.size(), 2U);
    EXPECT_EQ(removed[0].path, QFileInfo(session).canonicalFilePath());
    // The session's target starts at the temporary folder and the log's at the home folder. Each
    // has two components below its own root.
    EXPECT_EQ(removed[0].folderPath, QFileInfo(temp).canonicalFilePath());
    EXPECT_EQ(removed[0].components,
              QStringList({QStringLiteral("-Users-me-atlas"), QStringLiteral("0F8FAD5B-D9CB-469F-A165-70867728950E")}));
    EXPECT_EQ(removed[1].path, QFileInfo(home.path(QStringLiteral(".codex/log"))).canonicalFilePath());
    EXPECT_EQ(removed[1].folderPath, QFileInfo(home.homePath()).canonicalFilePath());
    EXPECT_EQ(removed[1].components, QStringList({QStringLiteral(".codex"), QStringLiteral("log")}));
}

// An absent reading must reach the receipt as absent. A 0 would look like a full disk.
TEST_F(AIClutterCleanerTest, UnreadableFreeSpaceStaysAbsent)
{
    freeReadings = {};
    const AIClutterReceipt receipt = cleaner.clean({}, LFRemovalMethod::moveToTrash);
    EXPECT_EQ(receipt.freeBefore, std::nullopt);
    EXPECT_EQ(receipt.freeAfter, std::nullopt);
}

// The host's removal and measure: a folder's files deleted by hand after the scan were not freed
// by the clean, and a file added since was.
TEST_F(AIClutterCleanerTest, TheHostMeasureCountsWhatTheFolderHeldAsItWent)
{
    // The Trash is a folder of the fixture's own, so the desktop's Trash is left alone.
    const QString trashFolder = home.rootPath() + QStringLiteral("/Trash");
    cleaner.remove = AIClutterCleaner::fileManagerRemove(
        std::make_shared<FreedesktopTrash>(QFile::encodeName(trashFolder).toStdString()));
    // An empty function leaves the measuring to the cleaner, in place of the sizes prepared in
    // onDisk.
    cleaner.measure = {};
    // Both methods must report the same kind of total. The first round leaves no folder behind, so
    // the second one creates it afresh.
    for (const LFRemovalMethod method : {LFRemovalMethod::deletePermanently, LFRemovalMethod::moveToTrash}) {
        SCOPED_TRACE(method == LFRemovalMethod::moveToTrash ? "moved to the Trash" : "deleted");
        const QString blobs = QStringLiteral(".ollama/models/blobs");
        // The files need real disk blocks, since the expected total is made of allocated sizes.
        const QString kept =
            home.addFile(blobs + QStringLiteral("/sha256-kept"), 64 * 1024, HomeFixture::Allocation::Real);
        const QString gone =
            home.addFile(blobs + QStringLiteral("/sha256-gone"), 256 * 1024, HomeFixture::Allocation::Real);
        // The item is built while both files exist, 64 + 256 = 320 KiB. One file is then deleted
        // and another added, but the folder stays the same entry, so its identity still matches.
        const AIClutterItem scanned = item(QStringLiteral("ollama|models|Models"), {blobs}, 320 * 1024);
        ASSERT_TRUE(QFile::remove(gone));
        const QString added =
            home.addFile(blobs + QStringLiteral("/sha256-new"), 8 * 1024, HomeFixture::Allocation::Real);
        // Read before the clean, after which the files are no longer at these paths.
        ItemAttributes keptAttributes;
        ItemAttributes addedAttributes;
        ASSERT_EQ(readItemAttributes(QFile::encodeName(kept).constData(), &keptAttributes), 0);
        ASSERT_EQ(readItemAttributes(QFile::encodeName(added).constData(), &addedAttributes), 0);

        const AIClutterReceipt receipt = cleaner.clean({scanned}, method);
        EXPECT_EQ(receipt.removedCount, 1);
        EXPECT_FALSE(QFileInfo::exists(home.path(blobs)));
        // The total comes from the 64 KiB and 8 KiB files present at the clean, about 72 KiB
        // depending on the disk's block size, and not from the 320 KiB of the scan.
        EXPECT_EQ(receipt.removedBytes, keptAttributes.allocatedSize + addedAttributes.allocatedSize);
    }
}

// The host's removal: a location is acted on only as the very entry the scan measured,
// reached without following any link.
TEST_F(AIClutterCleanerTest, OnlyTheScannedEntryIsRemoved)
{
    // The folder the links lead to. Its file is checked after every case, since following a link
    // would delete or move it.
    const QString target = home.rootPath() + QStringLiteral("/outside/models--kept");
    const QString keptFile = target + QStringLiteral("/weights.bin");
    QDir().mkpath(target);
    QFile(keptFile).open(QIODevice::WriteOnly);
    const QString trashFolder = home.rootPath() + QStringLiteral("/Trash");
    // Shared by all cases; only the second one moves anything into it.
    const auto trash = std::make_shared<FreedesktopTrash>(QFile::encodeName(trashFolder).toStdString());
    const QString relative = QStringLiteral(".cache/huggingface/hub/models--a--b");
    const QString location = home.path(relative);

    // Two changes happen before clean() is called, and linkAfterTheCheck happens inside it,
    // between the cleaner's own check and the removal.
    enum class Change { none, linkToOutside, replacedFolder, linkAfterTheCheck };
    const struct {
        const char* name;
        Change change;
        LFRemovalMethod method;
        bool removed;
    } cases[] = {
        {"unchanged, deleted", Change::none, LFRemovalMethod::deletePermanently, true},
        {"unchanged, moved to the Trash", Change::none, LFRemovalMethod::moveToTrash, true},
        {"replaced after the scan by a link to a folder outside", Change::linkToOutside,
         LFRemovalMethod::deletePermanently, false},
        {"replaced after the scan by another folder", Change::replacedFolder, LFRemovalMethod::deletePermanently,
         false},
        {"swapped for a link after the check", Change::linkAfterTheCheck, LFRemovalMethod::moveToTrash, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A link left by the case before goes as a link: its target stays.
        if (!QFile::remove(location))
            QDir(location).removeRecursively();
        // Creates the location anew, so each case starts from a plain folder with one file.
        home.addFile(relative + QStringLiteral("/blob"), "x");
        // Taken before the change below, so it holds the identity of the folder as scanned.
        const AIClutterItem scanned = item(QStringLiteral("huggingFace|models|models--a--b"), {relative});

        const AIClutterCleaner::Remove hostRemove = AIClutterCleaner::fileManagerRemove(trash);
        // Set again in each round, because the wrapper of the last case refers to variables of its
        // own round.
        cleaner.remove = hostRemove;
        // Puts a link to the outside folder at the very same path. The lambda has to return
        // nothing, as ASSERT_TRUE leaves it with a plain return.
        const auto swapForLink = [&] {
            QDir(location).removeRecursively();
            ASSERT_TRUE(QFile::link(target, location));
        };
        switch (c.change) {
        case Change::none:
            break;
        case Change::linkToOutside:
            swapForLink();
            break;
        case Change::replacedFolder:
            // The new folder is made while the old one still exists, so it cannot reuse its inode.
            ASSERT_TRUE(QDir().rename(location, location + QStringLiteral(".old")));
            // The replacement has the right path and the wrong identity, so a check by path alone
            // would let it be removed.
            home.addFile(relative + QStringLiteral("/other"), "y");
            QDir(location + QStringLiteral(".old")).removeRecursively();
            break;
        case Change::linkAfterTheCheck:
            // The cleaner has accepted the folder by the time this runs. The swap comes first and
            // the host's removal second, so that removal has to notice the link by itself and
            // throw for the item to count as failed.
            cleaner.remove = [&](const RemovalTarget& checked, LFRemovalMethod method) {
                swapForLink();
                hostRemove(checked, method);
            };
            break;
        }

        const AIClutterReceipt receipt = cleaner.clean({scanned}, c.method);
        EXPECT_EQ(receipt.removedCount, c.removed ? 1 : 0);
        EXPECT_EQ(receipt.failedCount, c.removed ? 0 : 1);
        // QFileInfo::exists() follows links, so isSymLink() is asked too: a link still in place
        // counts as not removed, whatever it leads to.
        EXPECT_EQ(QFileInfo::exists(location) || QFileInfo(location).isSymLink(), !c.removed);
        EXPECT_TRUE(QFileInfo::exists(keptFile));
        if (c.change == Change::replacedFolder) {
            // The replacement's own file shows that the new folder kept its contents and was not
            // emptied before the refusal.
            EXPECT_TRUE(QFileInfo::exists(location + QStringLiteral("/other")));
        }
        if (c.removed && c.method == LFRemovalMethod::moveToTrash) {
            // A freedesktop Trash keeps its items under "files" by their own name, so the folder
            // arrives there whole, with its blob inside.
            EXPECT_TRUE(QFileInfo::exists(trashFolder + QStringLiteral("/files/models--a--b/blob")));
        }
    }
}

} // namespace
} // namespace corvane
