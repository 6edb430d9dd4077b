/*
 * Runs the removal of ticked duplicates on real files below a temporary home folder. A test writes
 * files, loads a view model with their groups or scans for them, ticks copies and calls
 * removeSelected. That checks copies on a worker, asks for a remover once the checks pass, and
 * reports back through the event loop. The fixture wraps the check and the remover to record calls
 * and to offer hooks at chosen moments. Snapshots of the files that stay, taken before and
 * compared after, show that nothing else was touched.
 */
#include "tools/duplicates/DuplicateFinderViewModel.h"

#include "access/AuthorizedScanRootBuiltIns.h"
#include "cleanup/removal/RemovalTarget.h"
#include "cleanup/removal/UserSelectedFileTrashService.h"
#include "disk/BulkMetadataTreeWalker.h"
#include "disk/FallbackDirectoryReader.h"
#include "platform/concurrency/GuiThread.h"
#include "storage/fingerprints/ContentFingerprintCache.h"
#include "support/FutureWait.h"
#include "support/Gate.h"
#include "tools/duplicates/DuplicateCandidatePreparationService.h"
#include "tools/duplicates/DuplicateContentReader.h"
#include "tools/duplicates/DuplicateDetectorService.h"
#include "tools/duplicates/DuplicateFinderFixture.h"
#include "tools/duplicates/DuplicateTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <semaphore>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvane {
namespace {

using test::waitUntil;
using Phase = DuplicateFinderViewModel::Phase;

// The whole sentence is compared with the view model's message, so changing the wording there
// means changing it here too.
const QString refusal =
    QStringLiteral("One or more copies changed after the scan. Nothing was moved. Rescan to review the current files.");
const QString everyCopyRefusal =
    QStringLiteral("Every copy of a group was selected. Nothing was moved. Keep one copy of each group.");
const QString reachedTwiceRefusal = QStringLiteral(
    "A copy that would stay is a selected copy seen through another path. Nothing was moved. Keep another copy of "
    "that group.");

// A file as the disk holds it: which file it is and what it says.
struct FileOnDisk {
    ino_t inode = 0;
    QByteArray bytes;
    // Equal needs the same inode and the same bytes, so a file replaced by an identical one is
    // seen as changed.
    bool operator==(const FileOnDisk&) const = default;
};

// The inode is that of the entry itself, even for a symbolic link, while the bytes are read
// through a link. A missing path gives inode 0 and no bytes, so a path absent before and after
// compares equal. A folder cannot be opened this way and has no bytes either.
FileOnDisk fileOnDisk(const QString& path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return {};
    QFile file(path);
    return FileOnDisk{info.st_ino, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray()};
}

// The space the file takes on disk, which can differ from its length. st_blocks counts units of
// 512 bytes whatever the block size of the file system. Has to be called while the file is still
// in place.
qint64 allocatedBytesOf(const QString& path)
{
    struct stat info {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
    return static_cast<qint64>(info.st_blocks) * 512;
}

// lstat and not an exists check that follows links: a symbolic link whose target is gone still
// counts as something there.
bool nothingAt(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) != 0;
}

// Joins the finder fixture with real checking and removing. The hooks are empty by default; a test
// sets one to hold a worker or to change a file at that moment. What a hook captures by reference
// must outlive the calls to it.
class DuplicateRemovalTest : public test::DuplicateFinderFixture {
protected:
    // Real files under the home folder, found by a scan of the personal files; the copies are
    // read again by the file system's check, watched, and removed by the real service, whose
    // Trash is a folder of the fixture.
    DuplicateFinderViewModel::Environment removalEnvironment()
    {
        // Begins with the base fixture's environment and replaces just the check and the maker of
        // removers.
        DuplicateFinderViewModel::Environment environment = this->environment();
        environment.scan.checkCopy = [this](const DuplicateFileItem& copy, const QString& expected) {
            {
                // The lock lives in its own block and is gone before the hook and the reading.
                // Held longer, it would make checks wait for each other, and mostChecksAtOnce
                // could not rise above 1 even if several were started together; a hook that waits
                // would also block checks().
                const std::lock_guard lock(checkMutex);
                // Cuts off the home folder and the slash after it: with a home of /t/home, which
                // has 7 characters, mid(8) turns /t/home/Music/a.mp3 into Music/a.mp3.
                checked.append(QFile::decodeName(copy.url).mid(home.size() + 1));
                mostChecksAtOnce = std::max(mostChecksAtOnce, ++checksRunning);
                checkedOnGuiThread = checkedOnGuiThread || isGuiThread();
            }
            if (duringCheck)
                duringCheck();
            const DuplicateCopyCheck check = checkDuplicateCopy(FileSystemDuplicateContentReader(), copy, expected);
            // Taken again once the reading is done, to count this check as finished. Until then
            // another check starting would raise the maximum to 2.
            const std::lock_guard lock(checkMutex);
            --checksRunning;
            return check;
        };
        environment.makeRemover = [this](bool allowsFolders) -> DuplicateRemovalServices::Remover {
            // Counts remover requests, not removals. The tests use an unchanged count as proof
            // that a refused or empty removal did not get this far.
            ++removersMade;
            if (beforeRemoval)
                beforeRemoval();
            // The returned function holds the shared pointer by value, so the service lives as
            // long as the remover does.
            auto service = std::make_shared<UserSelectedFileTrashService>(
                [this](const RemovalTarget& target) -> std::optional<QString> {
                    if (duringMove)
                        duringMove();
                    // The same flat name that the tests compute from the relative path, so they
                    // can look for the moved file without asking the service where it went.
                    const QString destination = trashed(target.components.join(u'/'));
                    // QFile::rename does not overwrite: a file already lying in the Trash under
                    // this name makes the move fail, which is why tests that repeat a path empty
                    // the Trash in between.
                    if (!QFile::rename(target.path, destination))
                        throw std::runtime_error("could not move");
                    return destination;
                },
                UserSelectedFileTrashService::hostRemovePermanently(), allowsFolders);
            return [service](const QList<UserSelectedFileItem>& items, const QList<AuthorizedScanRoot>& roots,
                             RemovalMode mode) { return service->remove(items, roots, mode); };
        };
        return environment;
    }

    // A view model that already shows these groups, with no scan run, and with the recording check
    // and remover in place.
    std::unique_ptr<DuplicateFinderViewModel> loaded(std::vector<DuplicateGroup> groups)
    {
        return loadedWith(std::move(groups), removalEnvironment());
    }

    // Gives the full path, which the tests also pass as the id of a copy built by hand.
    QString pathOf(const QString& relative) const { return home + u'/' + relative; }
    // Where the fixture's Trash keeps what was below the home folder at `relative`.
    QString trashed(QString relative) const { return trash + u'/' + relative.replace(u'/', u'_'); }

    // A copy of a file written below the home folder, as the detector reports it.
    DuplicateFileItem copyOf(const QString& relative, const QByteArray& contents)
    {
        // The file has to be on disk first, as its size, blocks and time are then read back from
        // it. Several tests call this just to write a file and drop the result.
        dir.writeFile(QStringLiteral("home/") + relative, contents);
        return copyFoundAt(relative);
    }

    // Describes an entry that is already there, using its real size, blocks and modification time,
    // so that a later check compares it with true values. lstat describes a final link itself and
    // not its target. For a folder the sizes are those of the folder entry.
    DuplicateFileItem copyFoundAt(const QString& relative)
    {
        const QString path = pathOf(relative);
        struct stat info {};
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot stand in a
        // function that returns one.
        EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0) << path.toStdString();
        DuplicateFileItem item = test::duplicateCopy(path, static_cast<qint64>(info.st_blocks) * 512);
        item.logicalSize = info.st_size;
        item.relativePath = relative;
        item.authorizedRootIdentifier = personalFilesRootID;
        // Nanoseconds are kept too, since two writes can fall within the same second.
        item.modificationDate = FileTimestamp{info.st_mtim.tv_sec, static_cast<qint32>(info.st_mtim.tv_nsec)};
        return item;
    }

    static DuplicateGroup groupOf(const QByteArray& contents, std::vector<DuplicateFileItem> copies)
    {
        // Size, colon, SHA-256: the 13 bytes of "the same song" give a key beginning with 13: and
        // then the digest. The key describes the contents passed in, so they must be the ones
        // written to the copies.
        const QString key = QString::number(contents.size()) + u':' + test::sha256Text(contents);
        return test::duplicateGroup(key, std::move(copies));
    }

    // The copies at `relatives`, as the detector groups them: each with its device, inode and
    // link count, a later path to a file met before marked as a hard link.
    DuplicateGroup groupAsFound(const QByteArray& contents, const QStringList& relatives)
    {
        std::vector<DuplicateFileItem> copies;
        QSet<QPair<QString, QString>> met;
        for (const QString& relative : relatives) {
            DuplicateFileItem copy = copyFoundAt(relative);
            struct stat info {};
            EXPECT_EQ(::stat(copy.url.constData(), &info), 0) << relative.toStdString();
            copy.volumeIdentifier = QString::number(info.st_dev);
            copy.fileResourceIdentifier = QString::number(info.st_ino);
            copy.linkCount = static_cast<quint32>(info.st_nlink);
            // Looked up before this path's own entry goes in, so the first path to a file stays
            // unmarked and just the later ones count as hard links. The same happens for one entry
            // reached through a linked folder, although its link count is 1.
            copy.isHardLink = met.contains({*copy.volumeIdentifier, *copy.fileResourceIdentifier});
            met.insert({*copy.volumeIdentifier, *copy.fileResourceIdentifier});
            copies.push_back(std::move(copy));
        }
        return groupOf(contents, std::move(copies));
    }

    // A path with nothing there is recorded as well, so a file that appears during the removal
    // also breaks the comparison.
    QHash<QString, FileOnDisk> snapshot(const QStringList& relatives) const
    {
        QHash<QString, FileOnDisk> files;
        for (const QString& relative : relatives)
            files.insert(relative, fileOnDisk(pathOf(relative)));
        return files;
    }

    // Hands out a copy made under the lock, because a worker may still be adding to the list.
    QStringList checks()
    {
        const std::lock_guard lock(checkMutex);
        return checked;
    }

    // A set, so the order of groups and copies does not matter here.
    static QSet<QString> idsOf(const std::vector<DuplicateGroup>& groups)
    {
        QSet<QString> ids;
        for (const DuplicateGroup& group : groups) {
            for (const DuplicateFileItem& item : group.items)
                ids.insert(item.id);
        }
        return ids;
    }

    // Beside the home folder and not in it, so a scan of the home folder does not find what was
    // removed.
    const QString trash = dir.makeDirectory(QStringLiteral("Trash"));
    // Guards the four members below it. The maximum and the thread flag are read without it in the
    // tests, but after the removal has finished.
    std::mutex checkMutex;
    QStringList checked;
    int checksRunning = 0;
    int mostChecksAtOnce = 0;
    bool checkedOnGuiThread = false;
    // Atomic because it is counted and read without the mutex, possibly on different threads.
    std::atomic<int> removersMade{0};
    std::function<void()> beforeRemoval; // between the last check and the removal
    std::function<void()> duringCheck; // on the checking thread, before each copy is read
    std::function<void()> duringMove; // on the removing thread, before each copy goes
};

// The plain case from end to end. Two groups lose some of their copies, a third has no tick and
// must not even be read.
TEST_F(DuplicateRemovalTest, TickedCopiesAreCheckedOneAtATimeOffTheGuiThreadThenMovedToTheTrash)
{
    const QByteArray song = "the same song";
    const QByteArray clip = "the same clip, longer";
    const QByteArray note = "a note";
    auto model = loaded({
        groupOf(song, {copyOf("Music/a.mp3", song), copyOf("Desktop/a.mp3", song), copyOf("Downloads/a.mp3", song)}),
        groupOf(clip,
                {copyOf("Movies/c.mov", clip), copyOf("Movies/Old/c.mov", clip), copyOf("Desktop/c.mov", clip),
                 copyOf("Downloads/c.mov", clip)}),
        groupOf(note, {copyOf("Documents/n.txt", note), copyOf("Downloads/n.txt", note)}),
    });
    // Two of three songs and two of four clips. One song is left, so that group dissolves; two
    // clips are left, so that one stays. The first clip is among the removed, so the first copy of
    // a group has no special standing.
    const QStringList removed{"Desktop/a.mp3", "Downloads/a.mp3", "Movies/c.mov", "Desktop/c.mov"};
    const QStringList kept{"Music/a.mp3", "Movies/Old/c.mov", "Downloads/c.mov", "Documents/n.txt", "Downloads/n.txt"};
    qint64 removedBytes = 0;
    for (const QString& relative : removed) {
        // Measured now, as the files are gone when the total is compared.
        removedBytes += allocatedBytesOf(pathOf(relative));
        model->toggleItem(pathOf(relative), model->groups()[relative.endsWith(".mp3") ? 0 : 1].id);
    }
    ASSERT_EQ(model->selectedItemCount(), 4);
    const QHash<QString, FileOnDisk> before = snapshot(kept);
    // Filled on each change of state, to show later that executing came first.
    QList<Phase> phases;
    QObject::connect(model.get(), &DuplicateFinderViewModel::stateChanged, [&] { phases.append(model->phase()); });

    // The reports come back through the event loop, so it has to run while waiting. One staying
    // copy per group is read as reference: Downloads/c.mov stays too, but Movies/Old/c.mov before
    // it is enough.
    ASSERT_TRUE(test::finishesThroughEventLoop(model->removeSelected(false)));

    // Each group's ticked copies in order, then the copy that stays.
    EXPECT_EQ(checks(),
              (QStringList{"Desktop/a.mp3", "Downloads/a.mp3", "Music/a.mp3", "Movies/c.mov", "Desktop/c.mov",
                           "Movies/Old/c.mov"}));
    EXPECT_EQ(mostChecksAtOnce, 1);
    EXPECT_FALSE(checkedOnGuiThread);
    EXPECT_EQ(removersMade.load(), 1);
    EXPECT_EQ(phases.first(), Phase::executing);
    // Carries the number of copies gone and the space they took on disk.
    EXPECT_EQ(model->state(), DuplicateFinderState::completed(4, removedBytes));
    EXPECT_FALSE(model->lastRemovalWasPermanent());
    EXPECT_EQ(model->lastRemovalSkippedCount(), 0);
    for (const QString& relative : removed) {
        EXPECT_TRUE(nothingAt(pathOf(relative))) << relative.toStdString();
        // Looked for under its flat name, for example Desktop_a.mp3, to show that the copy was
        // moved and not deleted.
        EXPECT_TRUE(QFileInfo::exists(trashed(relative))) << relative.toStdString();
    }
    EXPECT_EQ(snapshot(kept), before);
    // The song keeps one copy and goes; the clip keeps its other two.
    const QSet<QString> left{pathOf("Movies/Old/c.mov"), pathOf("Downloads/c.mov"), pathOf("Documents/n.txt"),
                             pathOf("Downloads/n.txt")};
    EXPECT_EQ(idsOf(model->groups()), left);
    // Both lists must lose the copies; if the unfiltered one kept them, they could come back with
    // the next change of filter.
    EXPECT_EQ(idsOf(model->allDetectedGroups()), left);
    EXPECT_EQ(model->groupCount(), 2);
    EXPECT_TRUE(model->selectedItemIdentifiers().isEmpty());
    // This total follows the ticks, not the groups, so it is 0 although two groups still hold
    // spare copies.
    EXPECT_EQ(model->totalWastedBytes(), 0);
    // The list model may catch up with the results later, so its rows are waited for instead of
    // read at once.
    ASSERT_TRUE(waitUntil([&] { return model->filteredGroupsModel()->rowCount() == 2; }));
}

// Two ways to arrive at nothing to remove. Without a tick nothing happens at all; with a tick on
// what has become the last copy, the removal starts and then withdraws.
TEST_F(DuplicateRemovalTest, WithoutATickLeftNothingIsCheckedAndTheStateStays)
{
    const QByteArray bytes = "twice";
    const struct {
        const char* name;
        bool tick;
        bool deleteUnticked;
    } cases[] = {
        {"nothing ticked", false, false},
        {"the only unticked copy was deleted outside", true, true},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The second case deletes a file, and each case is to begin from the same two copies.
        QDir(home).removeRecursively();
        auto model = loaded({groupOf(bytes, {copyOf("Music/k.bin", bytes), copyOf("Downloads/k.bin", bytes)})});
        if (testCase.tick)
            model->toggleItem(pathOf("Downloads/k.bin"), model->groups()[0].id);
        // Deleted after loading, so the view model still lists the copy and has to find out by
        // itself that it is gone.
        if (testCase.deleteUnticked) {
            ASSERT_TRUE(QFile::remove(pathOf("Music/k.bin")));
        }
        const FileOnDisk ticked = fileOnDisk(pathOf("Downloads/k.bin"));
        QSignalSpy states(model.get(), &DuplicateFinderViewModel::stateChanged);
        // The count runs on through the cases, so it is compared with its value before this one.
        const int removersBefore = removersMade;

        ASSERT_TRUE(test::finishesThroughEventLoop(model->removeSelected(true)));
        // Tells which way of removing was asked for last, even when no copy went.
        EXPECT_TRUE(model->lastRemovalWasPermanent());
        EXPECT_EQ(model->phase(), Phase::loaded);
        EXPECT_EQ(removersMade.load(), removersBefore);
        EXPECT_TRUE(checks().isEmpty());
        EXPECT_TRUE(model->selectedItemIdentifiers().isEmpty());
        EXPECT_EQ(fileOnDisk(pathOf("Downloads/k.bin")), ticked);
        // A group that fell below two copies is gone; the removal showed, then the results came
        // back saying why nothing went.
        EXPECT_EQ(model->groupCount(), testCase.deleteUnticked ? 0 : 1);
        EXPECT_EQ(states.count(), testCase.deleteUnticked ? 2 : 0);
        EXPECT_EQ(model->safetyMessage().has_value(), testCase.deleteUnticked);
        // The ticked copy counts as a lone one: it is still there, but nothing else of its group
        // is. The missing copy was not ticked, so the count of ticked copies found gone stays 0.
        EXPECT_EQ(model->lastRemovalLoneCount(), testCase.deleteUnticked ? 1 : 0);
        EXPECT_EQ(model->lastRemovalGoneCount(), 0);
    }
}

// Holds the worker in its first check to see what the view model shows before any result is back,
// and what it answers to a second request.
TEST_F(DuplicateRemovalTest, TheRemovalShowsAtOnceAndTakesNoSecondOneWhileItsWorkerIsHeld)
{
    const QByteArray song = "the same song";
    auto model = loaded({groupOf(song, {copyOf("Music/a.mp3", song), copyOf("Desktop/a.mp3", song)})});
    model->toggleItem(pathOf("Desktop/a.mp3"), model->groups()[0].id);
    // Starts without permits, so the first check blocks. The release of 8 below is more than the
    // two checks need, so the second does not block again.
    std::counting_semaphore<8> resume(0);
    duringCheck = [&] { resume.acquire(); };

    const QFuture<void> removal = model->removeSelected(true);
    // Before the worker has read anything, and before any report reached the GUI thread.
    EXPECT_EQ(model->phase(), Phase::executing);
    // A second request returns a finished future. The line after it shows that it also left the
    // record of the first one alone: still permanent, although this call asked for the Trash.
    EXPECT_TRUE(model->removeSelected(false).isFinished());
    EXPECT_TRUE(model->lastRemovalWasPermanent());
    // Must come before waiting for the removal, which cannot end while its check is blocked.
    resume.release(8);

    ASSERT_TRUE(test::finishesThroughEventLoop(removal));
    // One remover for two requests: the second was dropped and not queued.
    EXPECT_EQ(removersMade.load(), 1);
    EXPECT_EQ(model->phase(), Phase::completed);
    EXPECT_EQ(model->completedItemCount(), 1);
}

// Held at one copy, the line that says the removal runs counts the copies gone before it; the
// line goes with the removal.
TEST_F(DuplicateRemovalTest, ARemovalHeldAtACopySaysHowManyOfTheTickedCopiesWent)
{
    struct Case {
        int heldAt; // the copy, counted from 1, whose move waits
        QString line;
    };
    const QByteArray song = "the same song";
    for (const Case& held : {Case{1, QStringLiteral("Removing 0 of 3 copies\u2026")},
                             Case{3, QStringLiteral("Removing 2 of 3 copies\u2026")}}) {
        SCOPED_TRACE(held.heldAt);
        // Three ticked copies and one that stays, so the line counts to 3 and not to 4.
        const QStringList ticked{"Desktop/a.mp3", "Downloads/a.mp3", "Documents/a.mp3"};
        std::vector<DuplicateFileItem> copies{copyOf("Music/a.mp3", song)};
        for (const QString& relative : ticked)
            copies.push_back(copyOf(relative, song));
        auto model = loaded({groupOf(song, std::move(copies))});
        for (const QString& relative : ticked)
            model->toggleItem(pathOf(relative), model->groups()[0].id);
        // A new gate and new counters for each round, since an opened gate would not hold the next
        // removal.
        test::Gate release;
        std::atomic<int> moves = 0;
        std::atomic<bool> holding = false;
        duringMove = [&] {
            // Moves are counted from 1 as they begin. With heldAt 3 the third one waits while two
            // are done, which gives "Removing 2 of 3"; with 1 nothing has gone yet.
            if (++moves == held.heldAt) {
                holding = true;
                release.wait();
            }
        };
        QStringList lines;
        QObject::connect(model.get(), &DuplicateFinderViewModel::removalProgressLineChanged,
                         [&] { lines.append(model->removalProgressLine()); });

        const QFuture<void> removal = model->removeSelected(false);
        // Wait until the worker stands at the gate, then for the line itself: its report still has
        // to travel to this thread.
        ASSERT_TRUE(waitUntil([&] { return holding.load(); }));
        EXPECT_TRUE(waitUntil([&] { return model->removalProgressLine() == held.line; }))
            << model->removalProgressLine().toStdString();
        EXPECT_EQ(model->phase(), Phase::executing);
        release.open();
        ASSERT_TRUE(test::finishesThroughEventLoop(removal));
        EXPECT_EQ(model->phase(), Phase::completed);
        EXPECT_TRUE(model->removalProgressLine().isEmpty());
        // last() on an empty list is not allowed, so the test stops here if no line was ever
        // reported.
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_TRUE(lines.last().isEmpty());
        // The hook refers to locals of this round, which end with it, so it is cleared before the
        // next round sets its own.
        duringMove = nullptr;
        // The next round moves files of the same names, and a rename onto an existing file would
        // fail.
        for (const QString& relative : ticked)
            QFile::remove(trashed(relative));
    }
}

// A ticked copy that is already gone must not stop the removal of the others. It is left out
// before the checks.
TEST_F(DuplicateRemovalTest, ATickedCopyDeletedBeforeConfirmingIsDroppedAndTheOthersGo)
{
    const QByteArray first = "first pair";
    const QByteArray second = "second pair";
    auto model = loaded({groupOf(first, {copyOf("Music/p.bin", first), copyOf("Downloads/p.bin", first)}),
                         groupOf(second, {copyOf("Music/q.bin", second), copyOf("Downloads/q.bin", second)})});
    model->toggleItem(pathOf("Downloads/p.bin"), model->groups()[0].id);
    model->toggleItem(pathOf("Downloads/q.bin"), model->groups()[1].id);
    ASSERT_TRUE(QFile::remove(pathOf("Downloads/q.bin")));
    // Just the copy that will really be removed; the one deleted above adds nothing to the freed
    // bytes.
    const qint64 bytes = allocatedBytesOf(pathOf("Downloads/p.bin"));

    ASSERT_TRUE(test::finishesThroughEventLoop(model->removeSelected(true)));
    // Neither copy of the second pair is read: its one tick is gone, so there is nothing left to
    // decide in that group.
    EXPECT_EQ(checks(), (QStringList{"Downloads/p.bin", "Music/p.bin"}));
    EXPECT_EQ(model->state(), DuplicateFinderState::completed(1, bytes));
    // The copy found gone is counted as such, not lost from the count.
    EXPECT_EQ(model->lastRemovalGoneCount(), 1);
    EXPECT_EQ(model->lastRemovalLoneCount(), 0);
    EXPECT_EQ(model->lastRemovalSkippedCount(), 0);
    EXPECT_TRUE(nothingAt(pathOf("Downloads/p.bin")));
    EXPECT_EQ(fileOnDisk(pathOf("Music/p.bin")).bytes, first);
    EXPECT_EQ(fileOnDisk(pathOf("Music/q.bin")).bytes, second);
    // Both pairs are down to a single file on disk, one by the removal and one by the deletion, so
    // neither is a group any more.
    EXPECT_EQ(model->groupCount(), 0);
}

// One bad copy stops everything: even sound ticks in other groups must stay on disk. Each case
// changes something after loading and names the checks that may run before the refusal.
TEST_F(DuplicateRemovalTest, ACopyThatNoLongerReadsAsItsGroupRefusesTheWholeRemoval)
{
    const QByteArray x = "content of x";
    const QByteArray y = "content of y";
    const QByteArray z = "content of z";
    const struct {
        const char* name;
        QStringList ticked; // written as the page writes them, without the rules of ticking
        // Runs once the groups are loaded and the ticks are set. The edits keep the length of 12
        // bytes, so comparing sizes would not notice them.
        std::function<void()> change;
        // The copies read up to and including the first that fails. An empty list means the
        // refusal came before any reading.
        QStringList checks;
        QString sentence = refusal;
    } cases[] = {
        {"a ticked copy edited, same size",
         {"Downloads/x.bin", "Downloads/y.bin"},
         [&] { dir.writeFile(QStringLiteral("home/Downloads/x.bin"), "CONTENT OF X"); },
         {"Downloads/x.bin"}},
        {"the copy that stays edited",
         {"Downloads/x.bin", "Downloads/y.bin"},
         [&] { dir.writeFile(QStringLiteral("home/Music/x.bin"), "content of X"); },
         {"Downloads/x.bin", "Music/x.bin"}},
        {"a ticked copy replaced by a link to an identical file",
         {"Downloads/x.bin", "Downloads/y.bin"},
         [&] {
             // The target holds the same bytes, so a check reading through the link would find
             // nothing wrong. The entry is no longer the file that was scanned, and that alone
             // must be enough to refuse.
             const QString elsewhere = dir.writeFile(QStringLiteral("elsewhere/x.bin"), x);
             ASSERT_TRUE(QFile::remove(pathOf("Downloads/x.bin")));
             ASSERT_EQ(::symlink(QFile::encodeName(elsewhere).constData(),
                                 QFile::encodeName(pathOf("Downloads/x.bin")).constData()),
                       0);
         },
         {"Downloads/x.bin"}},
        {"every copy of a group ticked",
         {"Downloads/y.bin", "Music/x.bin", "Downloads/x.bin"},
         [] {},
         {},
         everyCopyRefusal},
        // The same folder entry seen through a second path (as through a second mount): removing
        // it removes what would stay.
        {"only the ticked copy seen through another path stays",
         {"Music/z.bin", "Downloads/y.bin"},
         [] {},
         {"Downloads/y.bin", "Music/y.bin", "Music/z.bin", "Alias/z.bin"},
         reachedTwiceRefusal},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Takes away the links as well as the files of the case before, so that creating Alias
        // again does not fail.
        QDir(home).removeRecursively();
        QDir(dir.filePath(QStringLiteral("elsewhere"))).removeRecursively();
        {
            const std::lock_guard lock(checkMutex);
            checked.clear();
        }
        std::vector<DuplicateGroup> groups{groupOf(x, {copyOf("Music/x.bin", x), copyOf("Downloads/x.bin", x)}),
                                           groupOf(y, {copyOf("Music/y.bin", y), copyOf("Downloads/y.bin", y)})};
        copyOf("Music/z.bin", z);
        // The link has a relative target, so home/Alias leads to home/Music, and Alias/z.bin is
        // the very same entry as Music/z.bin. Its file has one name, not two.
        ASSERT_EQ(::symlink("Music", QFile::encodeName(pathOf("Alias")).constData()), 0);
        // Built from the disk, so that both paths carry the same device and inode; without these
        // the two could not be recognised as one file.
        groups.push_back(groupAsFound(z, {"Music/z.bin", "Alias/z.bin"}));
        auto model = loaded(std::move(groups));
        QSet<QString> ticks;
        for (const QString& relative : testCase.ticked)
            ticks.insert(pathOf(relative));
        // Written directly because toggling would refuse some of these ticks, such as the last
        // copy of a group.
        model->setSelectedItemIdentifiers(ticks);
        // No group has this id, so the ticks set just above must stay as they are.
        model->applySelectionPolicy(DuplicateSelectionPolicy::smart, QStringLiteral("no such group"));
        testCase.change();
        // The last entry climbs out of the home folder to the target of the link. It exists in one
        // case only; in the others it is recorded as missing and has to stay so.
        const QStringList everything{"Music/x.bin", "Downloads/x.bin", "Music/y.bin",       "Downloads/y.bin",
                                     "Music/z.bin", "Alias/z.bin",     "../elsewhere/x.bin"};
        const QHash<QString, FileOnDisk> before = snapshot(everything);
        // The target is compared too, since the snapshot shows the entry's inode and the bytes
        // behind it but not where a link points. Empty when the path is no link.
        const QString linkTarget = QFileInfo(pathOf("Downloads/x.bin")).symLinkTarget();
        const int removersBefore = removersMade;

        ASSERT_TRUE(test::finishesThroughEventLoop(model->removeSelected(true)));
        // With the staying copy edited, Downloads/x.bin passes, Music/x.bin fails and the second
        // group is not reached. In the alias case all four reads succeed, and the refusal comes
        // from seeing that the copy meant to stay is the ticked one.
        EXPECT_EQ(checks(), testCase.checks);
        EXPECT_EQ(model->phase(), Phase::loaded);
        EXPECT_EQ(model->safetyMessage(), std::make_optional(testCase.sentence));
        // After a refusal the ticks are cleared, so the user has to choose again before another
        // attempt.
        EXPECT_TRUE(model->selectedItemIdentifiers().isEmpty());
        EXPECT_EQ(model->totalWastedBytes(), 0);
        EXPECT_EQ(model->selectedPolicy(), DuplicateFinderViewModel::SelectionPolicy::deselectAll);
        // The groups themselves stay listed, even the one whose copy no longer matches; the
        // message asks for a new scan.
        EXPECT_EQ(model->groupCount(), 3);
        EXPECT_EQ(removersMade.load(), removersBefore);
        EXPECT_EQ(snapshot(everything), before);
        EXPECT_EQ(QFileInfo(pathOf("Downloads/x.bin")).symLinkTarget(), linkTarget);
    }
}

// Closing the finder during the checks must end the removal before the first file is touched, and
// the future must still finish for whoever waits on it.
TEST_F(DuplicateRemovalTest, AViewModelGoneDuringTheChecksHandsNothingToTheRemover)
{
    const QByteArray song = "the same song";
    auto model = loaded({groupOf(song, {copyOf("Music/a.mp3", song), copyOf("Desktop/a.mp3", song)})});
    model->toggleItem(pathOf("Desktop/a.mp3"), model->groups()[0].id);
    // The first check waits until the view model is gone; any later one goes on at once.
    std::binary_semaphore checking(0);
    // Two signals in opposite directions: checking tells the test that the worker has arrived,
    // resume lets the worker go on.
    std::binary_semaphore resume(0);
    std::atomic<bool> held{false};
    duringCheck = [&] {
        // exchange returns the old value, so the first call alone goes past this line and waits. A
        // later check would otherwise block for good, as resume is released just once.
        if (held.exchange(true))
            return;
        checking.release();
        resume.acquire();
    };

    const QFuture<void> removal = model->removeSelected(false);
    checking.acquire();
    // Destroying the view model must not wait for the held check: the worker is released on the
    // next line, so waiting here would hang.
    model.reset();
    resume.release();

    ASSERT_TRUE(test::finishesThroughEventLoop(removal));
    EXPECT_EQ(removersMade.load(), 0);
    // The check under way is completed, but the staying copy is not read any more.
    EXPECT_EQ(checks(), QStringList{"Desktop/a.mp3"});
    EXPECT_FALSE(nothingAt(pathOf("Desktop/a.mp3")));
    EXPECT_FALSE(nothingAt(pathOf("Music/a.mp3")));
}

// The gap between the last check and the removal. The remover has to look at each file again and
// leave a changed one, while the rest of the selection still goes.
TEST_F(DuplicateRemovalTest, ACopySwappedAfterItsCheckStaysInPlaceTickedAndIsCountedAsSkipped)
{
    const QByteArray t = "three copies";
    const QByteArray u = "an unticked pair";
    auto model =
        loaded({groupOf(t, {copyOf("Music/t.bin", t), copyOf("Desktop/t.bin", t), copyOf("Downloads/t.bin", t)}),
                groupOf(u, {copyOf("Music/u.bin", u), copyOf("Downloads/u.bin", u)})});
    model->toggleItem(pathOf("Desktop/t.bin"), model->groups()[0].id);
    model->toggleItem(pathOf("Downloads/t.bin"), model->groups()[0].id);
    // Same length as the original, so the size gives no hint of the swap.
    const QByteArray other(t.size(), 'o');
    // Runs when the remover is requested, after the checks have passed. Renaming over the path
    // puts another inode with other bytes in one step.
    beforeRemoval = [&] {
        const QString swap = dir.writeFile(QStringLiteral("swap.bin"), other);
        ASSERT_EQ(
            ::rename(QFile::encodeName(swap).constData(), QFile::encodeName(pathOf("Downloads/t.bin")).constData()), 0);
    };
    const qint64 movedBytes = allocatedBytesOf(pathOf("Desktop/t.bin"));
    const QStringList kept{"Music/t.bin", "Music/u.bin", "Downloads/u.bin"};
    const QHash<QString, FileOnDisk> before = snapshot(kept);

    ASSERT_TRUE(test::finishesThroughEventLoop(model->removeSelected(true)));
    EXPECT_EQ(model->state(), DuplicateFinderState::completed(1, movedBytes));
    // A skipped copy is no refusal: the removal completes with 1 moved and 1 skipped, and the
    // bytes count just the one that went.
    EXPECT_EQ(model->lastRemovalSkippedCount(), 1);
    EXPECT_TRUE(nothingAt(pathOf("Desktop/t.bin")));
    EXPECT_EQ(fileOnDisk(pathOf("Downloads/t.bin")).bytes, other);
    EXPECT_EQ(snapshot(kept), before);
    // The copy left in place stays in its group, still ticked.
    EXPECT_EQ(model->groups()[0].items.size(), 2u);
    // The tick is kept for the copy still there, unlike after a refusal, where the selection is
    // emptied.
    EXPECT_EQ(model->selectedItemIdentifiers(), QSet<QString>{pathOf("Downloads/t.bin")});
}

// Removing one of two hard links takes away a name, not the content. The case differs in where the
// second name lies, but the result has to be the same.
TEST_F(DuplicateRemovalTest, ANameOfATickedFileThatStaysInAnotherEntryKeepsItsContent)
{
    const QByteArray bytes = "linked twice, copied once";
    copyOf("Music/a.bin", bytes);
    copyOf("Downloads/b.bin", bytes);
    const struct {
        const char* name;
        QString otherName;
    } cases[] = {{"in the same folder under another name", "Music/a2.bin"},
                 {"in another folder under the same name", "Old/a.bin"}};
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The second case puts the link in a folder that does not exist yet.
        QDir().mkpath(QFileInfo(pathOf(testCase.otherName)).path());
        ASSERT_EQ(::link(QFile::encodeName(pathOf("Music/a.bin")).constData(),
                         QFile::encodeName(pathOf(testCase.otherName)).constData()),
                  0);
        const QString name = pathOf(testCase.otherName);
        // Read before the removal and used at the end, when the remaining name has become worth
        // this much.
        const qint64 allocated = allocatedBytesOf(pathOf("Music/a.bin"));
        {
            const std::lock_guard lock(checkMutex);
            checked.clear();
        }
        auto model = loaded({groupAsFound(bytes, {"Music/a.bin", testCase.otherName, "Downloads/b.bin"})});
        const QString groupId = model->groups()[0].id;
        // Removing one of the file's names frees nothing while the other stays: never ticked on the page.
        model->toggleItem(pathOf("Music/a.bin"), groupId);
        // The second name is refused like the first, so it makes no difference which of them is
        // marked as the hard link.
        model->toggleItem(name, groupId);
        EXPECT_TRUE(model->selectedItemIdentifiers().isEmpty());
        // Ticks written as they are, as a saved selection could hold them.
        model->setSelectedItemIdentifiers({pathOf("Music/a.bin")});
        const QHash<QString, FileOnDisk> before = snapshot({testCase.otherName, "Downloads/b.bin"});

        ASSERT_TRUE(test::finishesThroughEventLoop(model->removeSelected(true)));
        // The other name holds the ticked file's content once its name is gone: the group's
        // reference, so the independent copy need not be read.
        EXPECT_EQ(checks(), (QStringList{"Music/a.bin", testCase.otherName}));
        // One copy gone and 0 bytes freed, because the blocks are still held by the other name.
        EXPECT_EQ(model->state(), DuplicateFinderState::completed(1, 0)) << allocated;
        EXPECT_TRUE(nothingAt(pathOf("Music/a.bin")));
        EXPECT_EQ(snapshot({testCase.otherName, "Downloads/b.bin"}), before);
        struct stat info {};
        ASSERT_EQ(::lstat(QFile::encodeName(name).constData(), &info), 0);
        // The name was deleted for good, so the count drops from 2 to 1. Moving it to the Trash
        // would have left two names.
        EXPECT_EQ(info.st_nlink, 1u);
        // What stays is two files now, each tickable.
        ASSERT_EQ(model->groupCount(), 1);
        EXPECT_EQ(idsOf(model->groups()), (QSet<QString>{name, pathOf("Downloads/b.bin")}));
        // Refused before the removal, accepted after it: the view model has to correct the link
        // count of the name that stayed, without a new scan.
        model->toggleItem(name, groupId);
        EXPECT_EQ(model->selectedItemIdentifiers(), QSet<QString>{name});
        EXPECT_EQ(model->totalWastedBytes(), allocated);

        // The file is written anew, so the next case again links a file with a single name.
        QFile::remove(name);
        QFile::remove(trashed(QStringLiteral("Music/a.bin")));
        copyOf("Music/a.bin", bytes);
    }
}

// Three groups with hard links on either side. Neither clicks nor policies may tick a name whose
// file has another name in the group, since removing it would free nothing.
TEST_F(DuplicateRemovalTest, NamesOfOneFileAreTickedByNoPolicyAndEveryGroupKeepsAName)
{
    const QByteArray photo = "a photo, once copied, the copy linked twice";
    const QByteArray note = "a note linked twice and copied once";
    const QByteArray song = "a song under two names only";
    // Builds the same tree from nothing, Trash included, because each round removes files and
    // moves them under the same names.
    const auto plant = [&] {
        QDir(home).removeRecursively();
        QDir(trash).removeRecursively();
        QDir().mkpath(trash);
        const auto write = [&](const QString& relative, const QByteArray& bytes, qint64 modified) {
            copyOf(relative, bytes);
            // The first entry is the access time, left as it is, the second the modification time
            // in whole seconds. The policies for oldest and newest depend on these numbers, so the
            // times of writing must not decide.
            const struct timespec times[2] = {{0, UTIME_OMIT}, {modified, 0}};
            ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(pathOf(relative)).constData(), times, 0), 0);
        };
        const auto link = [&](const QString& from, const QString& to) {
            QDir().mkpath(QFileInfo(pathOf(to)).path());
            ASSERT_EQ(::link(QFile::encodeName(pathOf(from)).constData(), QFile::encodeName(pathOf(to)).constData()),
                      0);
        };
        write("Pictures/p.jpg", photo, 1000);
        write("Downloads/p.jpg", photo, 2000);
        // The photo's newer copy has two names in the group and the older one in Pictures has one.
        // In the note it is the other way round: the newer file is linked and the older one in
        // Downloads is single.
        link("Downloads/p.jpg", "Downloads/Old/p.jpg");
        write("Documents/q.txt", note, 3000);
        link("Documents/q.txt", "Desktop/q.txt");
        write("Downloads/q.txt", note, 1500);
        write("Music/r.mp3", song, 1000);
        link("Music/r.mp3", "Music/Old/r.mp3");
    };
    const QStringList everything{"Pictures/p.jpg", "Downloads/p.jpg", "Downloads/Old/p.jpg", "Documents/q.txt",
                                 "Desktop/q.txt",  "Downloads/q.txt", "Music/r.mp3",         "Music/Old/r.mp3"};
    // Reads inodes and link counts from the disk, so it has to be called after plant() each time;
    // the numbers of an earlier tree would be out of date.
    const auto found = [&] {
        return std::vector<DuplicateGroup>{
            groupAsFound(photo, {"Pictures/p.jpg", "Downloads/p.jpg", "Downloads/Old/p.jpg"}),
            groupAsFound(note, {"Documents/q.txt", "Desktop/q.txt", "Downloads/q.txt"}),
            groupAsFound(song, {"Music/r.mp3", "Music/Old/r.mp3"})};
    };

    // By hand: only a file's single name in its group can be ticked.
    plant();
    {
        auto model = loaded(found());
        // Gives a copy of the group, or an empty group without an id when the path is in none.
        const auto groupHolding = [&](const QString& relative) {
            for (const DuplicateGroup& group : model->groups()) {
                for (const DuplicateFileItem& item : group.items) {
                    if (item.id == pathOf(relative))
                        return group;
                }
            }
            return DuplicateGroup{};
        };
        // A click on every file in turn, in the order of the list. Two ticks are left, one in each
        // group that has a single-named copy; both names of the song are refused.
        for (const QString& relative : everything)
            model->toggleItem(pathOf(relative), groupHolding(relative).id);
        EXPECT_EQ(model->selectedItemIdentifiers(),
                  (QSet<QString>{pathOf("Pictures/p.jpg"), pathOf("Downloads/q.txt")}));
        EXPECT_EQ(model->totalWastedBytes(),
                  allocatedBytesOf(pathOf("Pictures/p.jpg")) + allocatedBytesOf(pathOf("Downloads/q.txt")));
        EXPECT_EQ(groupHolding("Music/r.mp3").wastedBytes(), 0);
    }

    // Smart keeps Pictures and Documents; the oldest of the photo is its single copy and of the
    // note its single copy; the newest photo is a name of the linked file, so the single one goes.
    const struct {
        const char* name;
        DuplicateSelectionPolicy policy;
        // Worked for keeping the newest: the photo's newest time is 2000, so Pictures/p.jpg with
        // 1000 goes and both linked names stay. The note's newest is 3000, so Downloads/q.txt with
        // 1500 goes. Keeping the oldest turns this round, and the copies left to tick are linked
        // names in both groups, hence none.
        QStringList ticked;
    } cases[] = {
        {"smart", DuplicateSelectionPolicy::smart, {"Downloads/q.txt"}},
        {"keep the oldest", DuplicateSelectionPolicy::keepOldest, {}},
        {"keep the newest", DuplicateSelectionPolicy::keepNewest, {"Pictures/p.jpg", "Downloads/q.txt"}},
        {"keep the shortest path", DuplicateSelectionPolicy::keepShallowest, {"Downloads/q.txt"}},
        {"none", DuplicateSelectionPolicy::deselectAll, {}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        plant();
        auto model = loaded(found());
        // No group id means that the policy is applied to all groups.
        model->applySelectionPolicy(testCase.policy, std::nullopt);
        QSet<QString> expected;
        qint64 bytes = 0;
        for (const QString& relative : testCase.ticked) {
            expected.insert(pathOf(relative));
            bytes += allocatedBytesOf(pathOf(relative));
        }
        EXPECT_EQ(model->selectedItemIdentifiers(), expected);
        EXPECT_EQ(model->totalWastedBytes(), bytes);
        // Includes the linked names a policy might have chosen, so their removal would show as a
        // difference in the snapshot.
        QStringList kept = everything;
        for (const QString& relative : testCase.ticked)
            kept.removeAll(relative);
        const QHash<QString, FileOnDisk> before = snapshot(kept);

        ASSERT_TRUE(test::finishesThroughEventLoop(model->removeSelected(false)));
        EXPECT_EQ(model->safetyMessage(), std::nullopt);
        // With nothing ticked the removal does not start, so there is no completed state to
        // compare.
        if (!testCase.ticked.isEmpty()) {
            EXPECT_EQ(model->state(), DuplicateFinderState::completed(int(testCase.ticked.size()), bytes));
        }
        for (const QString& relative : testCase.ticked)
            EXPECT_TRUE(nothingAt(pathOf(relative))) << relative.toStdString();
        EXPECT_EQ(snapshot(kept), before);
    }
}

// A real scan of the home folder: one file under two names there (a group with nothing to
// free), a photo copied once whose copy has a second name outside the home folder, and a note
// copied once. Only a file whose every name goes frees its bytes, by hand or by any policy.
TEST_F(DuplicateRemovalTest, AScannedFileFreesItsBytesOnlyWhenEveryNameOfItGoes)
{
    // Three lengths, so the scan sorts them into three groups by size alone. Each is above the
    // 1024 bytes of the deep scan and far below the million of the recommended one.
    const QByteArray song = test::patternBytes(6000, 1);
    const QByteArray photo = test::patternBytes(9000, 2);
    const QByteArray note = test::patternBytes(5000, 3);
    const QString outside = dir.filePath(QStringLiteral("elsewhere/p.jpg"));
    const auto plant = [&] {
        QDir(home).removeRecursively();
        QDir(trash).removeRecursively();
        QDir().mkpath(trash);
        // This name lies outside the home folder and is not cleared with it; if it were still
        // there, making the link again would fail.
        QFile::remove(outside);
        const auto write = [&](const QString& relative, const QByteArray& bytes, qint64 modified) {
            copyOf(relative, bytes);
            const struct timespec times[2] = {{0, UTIME_OMIT}, {modified, 0}};
            ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(pathOf(relative)).constData(), times, 0), 0);
        };
        // Takes full paths, since one of the links leads out of the home folder.
        const auto link = [](const QString& from, const QString& to) {
            QDir().mkpath(QFileInfo(to).path());
            ASSERT_EQ(::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()), 0);
        };
        write("Music/r.mp3", song, 1000);
        link(pathOf("Music/r.mp3"), pathOf("Music/Old/r.mp3"));
        write("Pictures/p.jpg", photo, 1000);
        write("Downloads/p.jpg", photo, 2000);
        link(pathOf("Downloads/p.jpg"), outside);
        write("Documents/q.txt", note, 3000);
        write("Downloads/q.txt", note, 1500);
    };
    const QStringList everything{"Music/r.mp3",     "Music/Old/r.mp3", "Pictures/p.jpg",
                                 "Downloads/p.jpg", "Documents/q.txt", "Downloads/q.txt"};
    const auto cache = ContentFingerprintCache::inMemory();
    // Works with a reference to the cache, so the cache is declared first and is still there when
    // the detector goes.
    const DuplicateDetectorService detector(*cache);
    // The real preparation, told to take the temporary home folder as the personal files.
    DuplicateCandidatePreparationService preparation(
        BulkMetadataTreeWalker(makeStandardDirectoryReader()), nullptr, ScanRootAccess::host(), [this] {
            return makeBuiltInScanRoot(personalFilesRootID, personalFilesRootDisplayName(), home, test::fixedNow);
        });
    // Puts the real search in front of the real removal. The functions refer to the preparation
    // and the detector above, which outlive each view model made here.
    const auto scanned = [&] {
        DuplicateFinderViewModel::Environment environment = removalEnvironment();
        environment.scan.prepare = [&](const QList<AuthorizedScanRoot>& roots, qint64 minimum,
                                       const DuplicateCandidatePreparationService::ProgressHandler& progress,
                                       const std::stop_token& stop) {
            return preparation.prepare(roots, minimum, progress, stop);
        };
        environment.scan.detect = [&](const DuplicateCandidatePreparationService::SizeGroups& sizeGroups,
                                      const DuplicateDetectorService::ProgressHandler& progress,
                                      const std::stop_token& stop) {
            return detector.detectDuplicates(sizeGroups, progress, stop);
        };
        environment.scan.stopAccess = [](const std::vector<ResolvedScanRoot>&) {};
        auto model = std::make_unique<DuplicateFinderViewModel>(std::move(environment));
        // Needed for the scan to offer these files at all: the largest has 9000 bytes.
        model->setScanMode(DuplicateFinderViewModel::ScanMode::deep);
        model->startScan({});
        // The scan runs in the background, so its end is waited for. EXPECT and not ASSERT, as
        // this function has to return the model.
        EXPECT_TRUE(waitUntil([&] { return model->phase() == Phase::loaded; }));
        return model;
    };
    // The copies' ids by where they lie, the groups by the name of their first copy.
    const auto idOf = [&](const DuplicateFinderViewModel& model, const QString& relative) {
        for (const DuplicateGroup& group : model.groups()) {
            for (const DuplicateFileItem& item : group.items) {
                // Matched by the raw path and then asked for its id, so nothing is assumed about
                // how a scan makes ids.
                if (item.url == QFile::encodeName(pathOf(relative)))
                    return item.id;
            }
        }
        // Records the failure with the path; the empty id returned next would otherwise fail
        // somewhere less telling.
        ADD_FAILURE() << relative.toStdString() << " was not found";
        return QString();
    };
    const auto groupOfCopy = [&](const DuplicateFinderViewModel& model, const QString& relative) {
        const QString id = idOf(model, relative);
        for (const DuplicateGroup& group : model.groups()) {
            if (std::any_of(group.items.begin(), group.items.end(),
                            [&](const DuplicateFileItem& item) { return item.id == id; }))
                return group;
        }
        return DuplicateGroup{};
    };
    // What removing these names frees, read off the disk: a file loses its bytes with its last name.
    const auto freedBy = [&](const QStringList& relatives) {
        qint64 bytes = 0;
        for (const QString& relative : relatives) {
            struct stat info {};
            EXPECT_EQ(::lstat(QFile::encodeName(pathOf(relative)).constData(), &info), 0);
            // A link count of 1 means that this is the last name. To be called before the removal,
            // and for names of different files: two names of one file would both be left out even
            // if they went together.
            if (info.st_nlink == 1)
                bytes += static_cast<qint64>(info.st_blocks) * 512;
        }
        return bytes;
    };

    plant();
    {
        auto model = scanned();
        ASSERT_EQ(model->groupCount(), 3);
        // Found: the photo that has no other name, and one of the two notes.
        EXPECT_EQ(model->totalReclaimableBytes(), freedBy({"Pictures/p.jpg", "Documents/q.txt"}));
        // Both names of the song are in the group and would have to go together, but one copy must
        // stay, so nothing can be freed.
        EXPECT_EQ(groupOfCopy(*model, "Music/r.mp3").wastedBytes(), 0);
        EXPECT_EQ(groupOfCopy(*model, "Downloads/p.jpg").items.size(), 2u);
        // The count comes from the disk and not from what the scan met: Downloads/p.jpg says 2,
        // although its second name lies outside the scanned folder.
        for (const DuplicateFileItem& item : groupOfCopy(*model, "Downloads/p.jpg").items)
            EXPECT_EQ(item.linkCount, item.url.contains("Downloads") ? 2u : 1u) << item.url.constData();
    }

    const struct {
        const char* name;
        std::optional<DuplicateSelectionPolicy> policy; // none: ticked by hand, in this order
        // The order decides here. Once Downloads/p.jpg is ticked, Pictures/p.jpg is the last copy
        // of its group and is refused; clicked the other way round, the result would differ.
        QStringList clicked;
        QStringList ticked;
    } cases[] = {
        // The photo's last copy in the scan stays, so its copy with a name outside goes, freeing nothing.
        {"by hand",
         std::nullopt,
         {"Music/r.mp3", "Music/Old/r.mp3", "Downloads/p.jpg", "Pictures/p.jpg", "Documents/q.txt"},
         {"Downloads/p.jpg", "Documents/q.txt"}},
        {"smart", DuplicateSelectionPolicy::smart, {}, {"Downloads/p.jpg", "Downloads/q.txt"}},
        {"keep the oldest", DuplicateSelectionPolicy::keepOldest, {}, {"Downloads/p.jpg", "Documents/q.txt"}},
        {"keep the newest", DuplicateSelectionPolicy::keepNewest, {}, {"Pictures/p.jpg", "Downloads/q.txt"}},
        {"none", DuplicateSelectionPolicy::deselectAll, {}, {}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        plant();
        auto model = scanned();
        if (testCase.policy)
            model->applySelectionPolicy(*testCase.policy, std::nullopt);
        for (const QString& relative : testCase.clicked)
            model->toggleItem(idOf(*model, relative), groupOfCopy(*model, relative).id);
        QSet<QString> expected;
        for (const QString& relative : testCase.ticked)
            expected.insert(idOf(*model, relative));
        EXPECT_EQ(model->selectedItemIdentifiers(), expected);
        // Worked for the clicks by hand: Downloads/p.jpg has a link count of 2 and adds 0,
        // Documents/q.txt has 1 and adds its blocks. Keeping the newest counts both ticks, as
        // Pictures/p.jpg and Downloads/q.txt have one name each.
        const qint64 freed = freedBy(testCase.ticked);
        EXPECT_EQ(model->totalWastedBytes(), freed);
        QStringList kept = everything;
        for (const QString& relative : testCase.ticked)
            kept.removeAll(relative);
        const QHash<QString, FileOnDisk> before = snapshot(kept);
        // Taken apart from the rest, since this name belongs to no group and the view model does
        // not know of it.
        const FileOnDisk outsideBefore = fileOnDisk(outside);

        ASSERT_TRUE(test::finishesThroughEventLoop(model->removeSelected(true)));
        EXPECT_EQ(model->safetyMessage(), std::nullopt);
        if (!testCase.ticked.isEmpty()) {
            // The count includes the copy that freed nothing, so two copies may go with the bytes
            // of one.
            EXPECT_EQ(model->state(), DuplicateFinderState::completed(int(testCase.ticked.size()), freed));
        }
        for (const QString& relative : testCase.ticked)
            EXPECT_TRUE(nothingAt(pathOf(relative))) << relative.toStdString();
        EXPECT_EQ(snapshot(kept), before);
        // The name outside the scan keeps the photo whichever of its names went.
        EXPECT_EQ(fileOnDisk(outside), outsideBefore);
        EXPECT_EQ(fileOnDisk(outside).bytes, photo);
    }
}

// A package is a folder removed as one copy. Links inside it must be removed as links, and a
// change to a single file inside must stop the removal.
TEST_F(DuplicateRemovalTest, APackageCopyGoesWholeWithoutFollowingItsLinks)
{
    const QString outside = dir.writeFile(QStringLiteral("outside/keep.txt"), "kept outside");
    const QString outsideFolder = QFileInfo(outside).path();
    const struct {
        const char* name;
        bool changeInside;
    } cases[] = {{"unchanged", false}, {"a file inside changed after the scan", true}};
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        QDir(home).removeRecursively();
        std::vector<DuplicateFileItem> copies;
        // Two equal bundles, each with a text, a larger file and a link to a folder outside the
        // home folder.
        for (const QString& place : {QStringLiteral("One"), QStringLiteral("Two")}) {
            const QString bundle = place + QStringLiteral("/Kit.bundle");
            dir.writeFile(QStringLiteral("home/") + bundle + QStringLiteral("/Contents/Info.plist"), "<plist/>");
            dir.writeFile(QStringLiteral("home/") + bundle + QStringLiteral("/Contents/Resources/data.bin"),
                          QByteArray(5000, 'd'));
            // Lies deep inside the bundle. A removal that followed it would delete keep.txt, which
            // the last check of each round looks for.
            ASSERT_EQ(::symlink(QFile::encodeName(outsideFolder).constData(),
                                QFile::encodeName(pathOf(bundle + QStringLiteral("/Contents/Shared"))).constData()),
                      0);
            DuplicateFileItem copy = copyFoundAt(bundle);
            copy.isPackage = true;
            // The 8 bytes of the text and the 5000 of the data file. The lstat behind copyFoundAt
            // gave the size of the folder entry, so it is replaced here; the link adds nothing.
            copy.logicalSize = 5008;
            copies.push_back(copy);
        }
        // Computed from the first bundle and used as the key for both, so the second one must give
        // the same digest to pass its check.
        const ContentFingerprintOutcome digest = fullPackageHash(QFile::encodeName(pathOf("One/Kit.bundle")), {});
        ASSERT_TRUE(digest.digest.has_value());
        DuplicateGroup group = test::duplicateGroup(QStringLiteral("5008:") + *digest.digest, std::move(copies));
        auto model = loaded({group});
        model->toggleItem(pathOf("Two/Kit.bundle"), group.id);
        // Changes one small file after the group was loaded; the folder entry of the bundle itself
        // is not written to.
        if (testCase.changeInside)
            dir.writeFile(QStringLiteral("home/Two/Kit.bundle/Contents/Info.plist"), "<PLIST>");
        // Measured while the bundle is still there, with the service's own way of adding up a
        // folder.
        const qint64 bytes = UserSelectedFileTrashService::hostMeasureFolder()(pathOf("Two/Kit.bundle")).allocatedBytes;
        // A measurement of 0 would make the comparison of freed bytes below mean nothing.
        ASSERT_GT(bytes, 0);

        ASSERT_TRUE(test::finishesThroughEventLoop(model->removeSelected(true)));
        if (testCase.changeInside) {
            EXPECT_EQ(model->phase(), Phase::loaded);
            EXPECT_EQ(model->safetyMessage(), std::make_optional(refusal));
            // The refusal comes before any deletion, so the bundle must be complete and not half
            // removed.
            EXPECT_TRUE(QFileInfo::exists(pathOf("Two/Kit.bundle/Contents/Resources/data.bin")));
        } else {
            EXPECT_EQ(model->state(), DuplicateFinderState::completed(1, bytes));
            EXPECT_TRUE(nothingAt(pathOf("Two/Kit.bundle")));
        }
        EXPECT_TRUE(QFileInfo::exists(pathOf("One/Kit.bundle/Contents/Resources/data.bin")));
        EXPECT_EQ(fileOnDisk(outside).bytes, QByteArray("kept outside"));
    }
}

// Here the copies pass their checks, and the service itself then declines the job. That is a
// failure and not a refusal: the state carries the service's sentence.
TEST_F(DuplicateRemovalTest, AServiceThatCannotRunFailsWithItsSentenceAndKeepsResultsAndTicks)
{
    const QByteArray bytes = "under a folder no longer granted";
    DuplicateFileItem elsewhere = copyOf("Downloads/g.bin", bytes);
    // The file really lies below the home folder, but the item names another root, one that the
    // service is not given.
    elsewhere.authorizedRootIdentifier = sharedFolderRootID; // a root the scan did not use
    auto model = loaded({groupOf(bytes, {copyOf("Music/g.bin", bytes), elsewhere})});
    model->toggleItem(pathOf("Downloads/g.bin"), model->groups()[0].id);

    ASSERT_TRUE(test::finishesThroughEventLoop(model->removeSelected(false)));
    EXPECT_EQ(
        model->state(),
        DuplicateFinderState::failed(QStringLiteral("A selected file no longer has its exact folder authorization.")));
    // The ticks survive, unlike after a refusal, so the same removal can be tried again without
    // choosing anew.
    EXPECT_EQ(model->selectedItemIdentifiers(), QSet<QString>{pathOf("Downloads/g.bin")});
    EXPECT_EQ(model->groupCount(), 1);
    EXPECT_EQ(fileOnDisk(pathOf("Downloads/g.bin")).bytes, bytes);
}

} // namespace
} // namespace corvane
