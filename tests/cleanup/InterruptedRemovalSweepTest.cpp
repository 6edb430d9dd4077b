/*
 * Cuts removals short at chosen steps and checks that the next launch finishes or undoes them,
 * loses no contents and counts each removed item once. A forked child runs an act on a
 * SweepFixture tree and exits at a step. The parent then opens the same recovery database, runs
 * the sweep and compares the disk, the journal and the tally. Parent and child share the folder on
 * disk and a pipe that carries the step's name. Other tests write journal entries by hand, or run
 * acts in the test process through the installed journal, which they must uninstall again.
 */
#include "cleanup/removal/InterruptedRemovalSweep.h"
#include "cleanup/recovery/RecoveryStoreOpening.h"
#include "cleanup/recovery/SQLiteRecoveryVaultStore.h"
#include "cleanup/recovery/SQLiteRemovalJournal.h"
#include "cleanup/removal/HostRemoval.h"
#include "cleanup/removal/RemovalJournal.h"
#include "cleanup/removal/RemovalRun.h"
#include "cleanup/removal/RemovalTarget.h"
#include "cleanup/removal/RemovalsUnrecordableError.h"
#include "platform/foundation/AppError.h"
#include "platform/fs/FreedesktopTrash.h"
#include "platform/fs/ResolvedItemHandle.h"
#include "platform/fs/SafeRemoval.h"
#include "platform/sqlite/Database.h"
#include "platform/sqlite/DatabaseQueue.h"
#include "support/AllocatedBytes.h"
#include "support/TemporaryDirectory.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <set>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace corvane {

// GoogleTest finds this by argument-dependent lookup, so it stands outside the unnamed namespace
// below. Without it a failed comparison would show the struct as raw bytes.
void PrintTo(const InterruptedRemovalSweep::CutShortRemovals& removed, std::ostream* out)
{
    *out << removed.movedToTrash << " moved (" << removed.movedToTrashBytes << " bytes), " << removed.deleted
         << " deleted (" << removed.deletedBytes << " bytes)";
}

namespace {

using Sweep = InterruptedRemovalSweep;

std::string pathBytes(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// lstat describes a link itself, not its target. Device and inode stay the same when an entry is
// renamed within a file system, so the identity still fits a file under its staging name. An entry
// that can't be read gives a default identity.
FileIdentity entryIdentity(const QString& path)
{
    struct stat info {};
    if (::lstat(pathBytes(path).c_str(), &info) != 0)
        return {};
    return FileIdentity{info.st_dev, info.st_ino};
}

// A tree of items beside a Trash and the application's folder, all inside one temporary folder.
struct SweepFixture {
    // Has to come before the paths below, whose initializers use it.
    test::TemporaryDirectory directory;
    QString items = directory.makeDirectory("items");
    // Just a path: the fixture doesn't create this folder. The test of refused acts relies on that
    // when it checks that no Trash appeared.
    QString trash = directory.filePath("Trash");
    QString application = directory.makeDirectory("Application Support/Corvane");

    // Takes the identity from whatever lies at the path now, so the handle must be opened after
    // the item is in place. A failure throws, which in a child process becomes exit code 2.
    ResolvedItemHandle open(const QString& folder, const QString& name) const
    {
        SafeRemovalError error;
        std::optional<ResolvedItemHandle> handle =
            ResolvedItemHandle::open(pathBytes(folder), {pathBytes(name)}, entryIdentity(folder + "/" + name), &error);
        if (!handle)
            throw std::runtime_error("cannot reach " + pathBytes(name));
        return std::move(*handle);
    }

    // The contents of every file below `path`, by relative path: what must never be lost.
    static std::map<QString, QByteArray> contents(const QString& path)
    {
        std::map<QString, QByteArray> found;
        // A plain file becomes one entry under an empty key, so files and folders compare in the
        // same way. A path that doesn't exist gives an empty map, and empty folders don't show.
        if (QFileInfo(path).isFile()) {
            QFile file(path);
            file.open(QIODevice::ReadOnly);
            found[QString()] = file.readAll();
            return found;
        }
        QDirIterator walk(path, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (walk.hasNext()) {
            const QString file = walk.next();
            QFile read(file);
            read.open(QIODevice::ReadOnly);
            found[QDir(path).relativeFilePath(file)] = read.readAll();
        }
        return found;
    }

    // Searches the whole temporary folder, the Trash included, because an item is staged beside
    // the place it is deleted from. Hidden and System entries are listed so that dot names and
    // broken links are found too.
    QStringList stagedEntries() const
    {
        QStringList staged;
        QDirIterator walk(directory.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                          QDirIterator::Subdirectories);
        while (walk.hasNext()) {
            const QString entry = walk.next();
            if (QFileInfo(entry).fileName().startsWith(QLatin1String(stagedRemovalPrefix)))
                staged << entry;
        }
        return staged;
    }

    // A set, so the order of the listing doesn't matter. A folder that doesn't exist gives an
    // empty set, which lets expectTrashConsistent hold where no Trash was made.
    std::set<QString> names(const QString& folder, QDir::Filters filters = QDir::AllEntries) const
    {
        const QStringList listed = QDir(folder).entryList(filters | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
        return std::set<QString>(listed.begin(), listed.end());
    }

    // Every record names an item the Trash holds and every item has a record; nothing else is
    // in "info" but the records `foreign` lists of other programs.
    void expectTrashConsistent(const std::set<QString>& foreignRecords = {}) const
    {
        std::set<QString> recorded;
        for (const QString& name : names(trash + "/info")) {
            // A hidden name or one without the suffix would be a leftover of a record still being
            // written. ASSERT leaves just this function, so the calling test goes on after a
            // failure.
            ASSERT_TRUE(name.endsWith(QLatin1String(".trashinfo")) && !name.startsWith(QLatin1Char('.')))
                << "stray entry in info: " << name.toStdString();
            // Cuts the ten characters of the suffix: "report.txt.trashinfo" becomes "report.txt",
            // the name the item must have in "files".
            const QString item = name.chopped(int(qstrlen(".trashinfo")));
            // A foreign record has no item in "files", so including it would break the equality
            // below.
            if (!foreignRecords.count(item))
                recorded.insert(item);
            EXPECT_GT(QFileInfo(trash + "/info/" + name).size(), 0) << name.toStdString();
        }
        // Comparing the sets catches both faults: a record without its item and an item without
        // its record.
        EXPECT_EQ(recorded, names(trash + "/files"));
    }
};

// One act through the host's removal, as a tool runs it.
struct Act {
    const char* name;
    // Runs before the act and reports no steps, so step 1 is the first one that run reaches.
    std::function<void(SweepFixture&)> arrange;
    std::function<void(SweepFixture&, FreedesktopTrash&, const RemovalRecording&)> run;
};

void writeFolder(SweepFixture& fixture, const QString& relative, int files)
{
    // The lengths differ, 64, 65, 66 and so on, so files that changed places would show in
    // contents().
    for (int index = 0; index < files; ++index)
        fixture.directory.writeFile(relative + QStringLiteral("/part %1.bin").arg(index), QByteArray(64 + index, 'p'));
}

// The four acts below all work on "report.txt", so the tests can look for the item under the same
// two paths whichever act they run.
const Act trashFile{"a file to the Trash",
                    [](SweepFixture& fixture) { fixture.directory.writeFile("items/report.txt", "report"); },
                    [](SweepFixture& fixture, FreedesktopTrash& trash, const RemovalRecording& recording) {
                        moveItemToTrash(fixture.open(fixture.items, "report.txt"), trash, nullptr, recording);
                    }};
const Act deleteFile{"a file deleted",
                     [](SweepFixture& fixture) { fixture.directory.writeFile("items/report.txt", "report"); },
                     [](SweepFixture& fixture, FreedesktopTrash&, const RemovalRecording& recording) {
                         removeItemPermanently(fixture.open(fixture.items, "report.txt"), recording);
                     }};
const Act deleteFolder{"a folder deleted", [](SweepFixture& fixture) { writeFolder(fixture, "items/report.txt", 3); },
                       [](SweepFixture& fixture, FreedesktopTrash&, const RemovalRecording& recording) {
                           removeItemPermanently(fixture.open(fixture.items, "report.txt"), recording);
                       }};
// As App Uninstaller deletes for good: to the Trash first, then out of it with its record.
const Act deleteFromTrash{"a folder moved to the Trash, then deleted from it",
                          [](SweepFixture& fixture) { writeFolder(fixture, "items/report.txt", 1); },
                          [](SweepFixture& fixture, FreedesktopTrash& trash, const RemovalRecording& recording) {
                              std::string place;
                              moveItemToTrash(fixture.open(fixture.items, "report.txt"), trash, &place, recording);
                              // The item is opened again at its new place. This deletion stages it
                              // inside the Trash, so undoing it brings the item back to the Trash
                              // and not to the items folder.
                              removeItemPermanently(fixture.open(fixture.trash + "/files", "report.txt"), recording);
                              // A child stopped once the deletion is committed never gets here, so
                              // the record outlives its item. The next launch has to clear it for
                              // the Trash to be consistent.
                              FreedesktopTrash::removeInfoRecord(pathBytes(fixture.trash), "report.txt");
                          }};

// Runs the act in a child that ends at once, without unwinding, when it reaches step `stopAt`
// (counted from 1; 0 runs it through). Returns the step it ended at, "" when it ran through.
// With `countedInRun`, the act belongs to a removal run that never ends, counting that many bytes.
std::string runInChild(SweepFixture& fixture, const Act& act, int stopAt, qint64 countedInRun = 0)
{
    int report[2];
    if (::pipe(report) != 0)
        return "<no pipe>";
    // The child gets a copy of the fixture and must leave through _exit. A normal return would run
    // the fixture's destructor and the rest of the tests in a second process, while the parent
    // still needs the folder.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        int reached = 0;
        const auto stop = [&](const char* step) {
            // The counter goes up before it is compared, so a stopAt of 0 matches nothing and the
            // act runs through. With 3, the third call writes its step's name and ends the
            // process.
            if (++reached != stopAt)
                return;
            (void)::write(report[1], step, std::strlen(step));
            ::_exit(0);
        };
        try {
            // The database is opened after the fork, because an SQLite connection must not be
            // carried from one process into another.
            const auto journal =
                std::make_shared<SQLiteRemovalJournal>(SQLiteRecoveryVaultStore::open(fixture.application));
            FreedesktopTrash trash(pathBytes(fixture.trash));
            RemovalRecording recording{journal, stop};
            // The act is tied to a run that nothing ends, so the next launch finds it still open
            // and has to report its removals. With 0 the act belongs to no run.
            if (countedInRun > 0) {
                recording.run = journal->beginRun();
                recording.countedBytes = countedInRun;
            }
            act.run(fixture, trash, recording);
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(0);
    }
    ::close(report[1]);
    std::string step;
    char buffer[64];
    ssize_t read = 0;
    // read returns 0 once no process holds the write end, which is why the parent closed its own
    // copy first. With that copy open this loop would wait forever.
    while ((read = ::read(report[0], buffer, sizeof buffer)) > 0)
        step.append(buffer, static_cast<std::size_t>(read));
    ::close(report[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A planned stop and a complete run both exit with 0, and the step's name tells them apart.
    // Any other code, or a signal, means the act itself went wrong.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "<child failed>";
    return step;
}

// The next launch: the store opened again, the sweep run over what the child left.
Sweep::Tally nextLaunch(SweepFixture& fixture)
{
    // It has to be a new journal, since a journal doesn't list its own acts as left by an earlier
    // launch.
    const auto journal = std::make_shared<SQLiteRemovalJournal>(SQLiteRecoveryVaultStore::open(fixture.application));
    return Sweep::sweep(journal);
}

// Opens one more journal of its own, so it shows what the sweep kept. It can also look in from
// outside while an act is still under way.
std::vector<RemovalInProgress> leftOver(SweepFixture& fixture)
{
    return SQLiteRemovalJournal(SQLiteRecoveryVaultStore::open(fixture.application)).leftByEarlierLaunches();
}

// Tells where the item is after the next launch, not at the moment of the stop. A file that was
// renamed aside counts as inPlace, because the sweep puts it back.
enum class Where { inPlace, inTrash, gone };

struct Stop {
    const char* step;
    Where where;
};

struct SteppedAct {
    // Refers to one of the constants above, which live as long as the program, so the list can be
    // returned by value.
    const Act& act;
    std::vector<Stop> stops; // every step of the act, in order, and where its item is left
    Where ranThrough;
};

std::vector<SteppedAct> everyActStepByStep()
{
    // The rename into the Trash decides. Before it the item never left its place and the sweep has
    // only records to clear; after it the item stays in the Trash.
    const Stop trashSteps[] = {{"move recorded", Where::inPlace},
                               {"record written", Where::inPlace},
                               {"record shown", Where::inPlace},
                               {"item moved", Where::inTrash}};
    const std::vector<Stop> moveSteps(std::begin(trashSteps), std::end(trashSteps));
    // The commit decides here: a deletion stopped before it is undone, one stopped after it is
    // finished.
    const std::vector<Stop> deleteSteps = {{"staging recorded", Where::inPlace},
                                           {"renamed aside", Where::inPlace},
                                           {"deletion committed", Where::gone},
                                           {"ended", Where::gone}};
    // The insertion at index 3 puts the three entries between the commit and "ended", which makes
    // seven steps. A stop at step 5 therefore comes after two of the three files are gone.
    std::vector<Stop> folderSteps = deleteSteps;
    // Three files and no folder inside: each removed entry is a step of its own.
    folderSteps.insert(folderSteps.begin() + 3, 3, Stop{"entry deleted", Where::gone});
    std::vector<Stop> fromTrashSteps = moveSteps;
    for (Stop stop : deleteSteps) {
        // This deletion starts from the Trash, so an uncommitted one is undone to there.
        if (stop.where == Where::inPlace)
            stop.where = Where::inTrash;
        fromTrashSteps.push_back(stop);
    }
    // Four steps of the move and three of the deletion come first, so index 7 lies just before
    // "ended". The folder holds one file, hence one entry and nine steps in all.
    fromTrashSteps.insert(fromTrashSteps.begin() + 7, Stop{"entry deleted", Where::gone});

    return {
        {trashFile, moveSteps, Where::inTrash},
        {deleteFile, deleteSteps, Where::gone},
        {deleteFolder, folderSteps, Where::gone},
        {deleteFromTrash, fromTrashSteps, Where::gone},
    };
}

TEST(InterruptedRemovalSweep, FinishesAnActStoppedAfterAnyStepAndLeavesNothingHalfDone)
{
    for (const SteppedAct& testCase : everyActStepByStep()) {
        // 0 is the complete run and the other values are steps counted from 1, hence stopAt - 1 as
        // the index. An act of four steps is run five times, each time in a new fixture.
        for (std::size_t stopAt = 0; stopAt <= testCase.stops.size(); ++stopAt) {
            const bool stops = stopAt > 0;
            const char* expectedStep = stops ? testCase.stops[stopAt - 1].step : "";
            SCOPED_TRACE(std::string(testCase.act.name) + ", stopped after step " + std::to_string(stopAt) + " "
                         + expectedStep);
            SweepFixture fixture;
            testCase.act.arrange(fixture);
            // Another program's record whose item is gone, and one of its items with its record.
            fixture.directory.writeFile("Trash/info/foreign.txt.trashinfo", "[Trash Info]\nPath=/elsewhere\n");
            fixture.directory.writeFile("Trash/info/theirs.txt.trashinfo", "[Trash Info]\nPath=/theirs.txt\n");
            fixture.directory.writeFile("Trash/files/theirs.txt", "theirs");
            const auto before = SweepFixture::contents(fixture.items + "/report.txt");

            // Comparing the name also guards the step lists above: a step added, dropped or moved
            // in the removal code fails here instead of shifting the expected places unnoticed.
            ASSERT_EQ(runInChild(fixture, testCase.act, int(stopAt)), expectedStep);
            nextLaunch(fixture);

            const Where expected = stops ? testCase.stops[stopAt - 1].where : testCase.ranThrough;
            const bool inPlace = QFileInfo::exists(fixture.items + "/report.txt");
            const bool inTrash = QFileInfo::exists(fixture.trash + "/files/report.txt");
            EXPECT_EQ(inPlace, expected == Where::inPlace);
            EXPECT_EQ(inTrash, expected == Where::inTrash);
            if (inPlace) {
                EXPECT_EQ(SweepFixture::contents(fixture.items + "/report.txt"), before);
            }
            if (inTrash) {
                EXPECT_EQ(SweepFixture::contents(fixture.trash + "/files/report.txt"), before);
            }
            EXPECT_EQ(fixture.stagedEntries(), QStringList());
            // "theirs.txt" has both its record and its item and balances by itself. "foreign.txt"
            // has a record only, so it must be named as an exception.
            fixture.expectTrashConsistent({"foreign.txt"});
            EXPECT_TRUE(QFileInfo::exists(fixture.trash + "/info/foreign.txt.trashinfo"));
            EXPECT_TRUE(leftOver(fixture).empty());
        }
    }
}

// The act a killed run was on when it ended, at every step of it: its item is either back in
// place and counted nothing, or in the Trash with its record or gone, and counted once as that.
TEST(InterruptedRemovalSweep, CountsTheItemAKilledRunWasActingOnOnceWhereverEachStepLeftIt)
{
    using CutShort = Sweep::CutShortRemovals;
    // The figure the run writes down for its item. The tally has to give back this number,
    // whichever place the item ended in.
    constexpr qint64 counted = 4096;
    for (const SteppedAct& testCase : everyActStepByStep()) {
        for (std::size_t stopAt = 0; stopAt <= testCase.stops.size(); ++stopAt) {
            const bool stops = stopAt > 0;
            const char* expectedStep = stops ? testCase.stops[stopAt - 1].step : "";
            SCOPED_TRACE(std::string(testCase.act.name) + ", stopped after step " + std::to_string(stopAt) + " "
                         + expectedStep);
            SweepFixture fixture;
            testCase.act.arrange(fixture);
            const auto before = SweepFixture::contents(fixture.items + "/report.txt");

            ASSERT_EQ(runInChild(fixture, testCase.act, int(stopAt), counted), expectedStep);
            const Sweep::Tally first = nextLaunch(fixture);
            // The second sweep shows that the first one settled the run, so that the same removal
            // isn't reported at every launch.
            const Sweep::Tally second = nextLaunch(fixture);

            const Where expected = stops ? testCase.stops[stopAt - 1].where : testCase.ranThrough;
            const bool inPlace = QFileInfo::exists(fixture.items + "/report.txt");
            const bool inTrash = QFileInfo::exists(fixture.trash + "/files/report.txt");
            EXPECT_EQ(inPlace, expected == Where::inPlace);
            EXPECT_EQ(inTrash, expected == Where::inTrash);
            if (inPlace) {
                EXPECT_EQ(SweepFixture::contents(fixture.items + "/report.txt"), before);
            }
            if (inTrash) {
                EXPECT_EQ(SweepFixture::contents(fixture.trash + "/files/report.txt"), before);
            }
            // The final place decides the count. A folder moved to the Trash and then deleted from
            // it gives {0, 0, 1, 4096}: one deletion, and no move beside it although the run made
            // one.
            const CutShort once = inPlace ? CutShort{}
                : inTrash                 ? CutShort{1, counted, 0, 0}
                                          : CutShort{0, 0, 1, counted};
            EXPECT_EQ(first.cutShort, once);
            // Every tool lets go of it by the path it had, with its bytes, wherever it went.
            const Sweep::CutShortPath original{pathBytes(fixture.items + "/report.txt"), counted};
            EXPECT_EQ(std::count(first.cutShortPaths.begin(), first.cutShortPaths.end(), original), inPlace ? 0 : 1);
            EXPECT_EQ(second.cutShort, CutShort{});
            EXPECT_EQ(second, Sweep::Tally{});
            EXPECT_EQ(fixture.stagedEntries(), QStringList());
            fixture.expectTrashConsistent();
            EXPECT_TRUE(leftOver(fixture).empty());
        }
    }
}

// A tool's removal run over four files of 100, 200, 300 and 400 counted bytes, as the
// installed journal records it.
Act runOverFourFiles(bool toTrash)
{
    return Act{toTrash ? "a run moving four files to the Trash" : "a run deleting four files",
               [](SweepFixture& fixture) {
                   // The files hold 1 to 4 bytes on disk but are counted as 100 to 400, so a tally
                   // in hundreds can only come from the targets' figures.
                   for (int index = 1; index <= 4; ++index)
                       fixture.directory.writeFile(QStringLiteral("items/file-%1.dat").arg(index),
                                                   QByteArray(index, 'f'));
               },
               [toTrash](SweepFixture& fixture, FreedesktopTrash& trash, const RemovalRecording& recording) {
                   installRemovalJournal(recording.journal);
                   // The run ends with its destructor, when the lambda returns. A child stopped by
                   // _exit skips that and leaves the run open in the journal.
                   const RemovalRun run(recording.journal);
                   for (int index = 1; index <= 4; ++index) {
                       const QString name = QStringLiteral("file-%1.dat").arg(index);
                       const QString path = fixture.items + "/" + name;
                       const RemovalTarget target{path, fixture.items, {name}, entryIdentity(path), false, 100 * index};
                       RemovalRecording step = installedRemovalRecording();
                       // Passes the child's stop on to every file's recording, so the steps count
                       // on across the four files instead of starting again at 1.
                       step.reached = recording.reached;
                       toTrash ? (void)moveTargetToTrash(target, trash, step) : removeTargetPermanently(target, step);
                   }
               }};
}

TEST(InterruptedRemovalSweep, CountsOnceWhatAKilledRunHadRemovedAndNothingOfTheItemItWasActingOn)
{
    using CutShort = Sweep::CutShortRemovals;
    struct Case {
        const char* name;
        bool toTrash;
        int stopAt; // 0: the run ends and reports by itself
        // The order is items moved, their bytes, items deleted, their bytes.
        CutShort counted;
        std::set<QString> inPlace;
    };
    const std::set<QString> lastFile = {"file-4.dat"};
    // Step 13 is the first of the fourth file, because the three before it took 3 * 4 = 12. Those
    // three count 100 + 200 + 300 = 600 bytes, and all four make 1000.
    const Case cases[] = {
        // Four steps per move: the fourth file's move is recorded, nothing of it written yet.
        {"killed as the fourth move began", true, 13, {3, 600, 0, 0}, lastFile},
        {"killed as the fourth file's Trash record was shown", true, 15, {3, 600, 0, 0}, lastFile},
        {"killed once the fourth file had moved, before the move ended", true, 16, {4, 1000, 0, 0}, {}},
        {"a run that ended", true, 0, {}, {}},
        // Four steps per deletion: renamed aside but not committed, the fourth file goes back.
        {"killed as the fourth file was renamed aside", false, 14, {0, 0, 3, 600}, lastFile},
        {"killed once the fourth deletion was committed", false, 15, {0, 0, 4, 1000}, {}},
        {"a run of deletions that ended", false, 0, {}, {}},
    };
    struct Uninstall {
        ~Uninstall() { installRemovalJournal(nullptr); }
    } uninstall;
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        SweepFixture fixture;
        const Act act = runOverFourFiles(testCase.toTrash);
        act.arrange(fixture);

        // Only a failed child is ruled out here. The step names repeat for each file, so a name
        // alone wouldn't tell which file the child had reached.
        ASSERT_NE(runInChild(fixture, act, testCase.stopAt), "<child failed>");
        const Sweep::Tally first = nextLaunch(fixture);
        const Sweep::Tally second = nextLaunch(fixture);

        EXPECT_EQ(first.cutShort, testCase.counted);
        EXPECT_EQ(second.cutShort, CutShort{});
        // The files the run had removed, by the paths they had, so every tool lets go of them.
        std::vector<std::string> removed;
        // The run takes the files in order, so the number counted also says which ones went: 3
        // stands for file-1 to file-3.
        for (int index = 1; index <= testCase.counted.movedToTrash + testCase.counted.deleted; ++index)
            removed.push_back(
                QFile::encodeName(fixture.items + QStringLiteral("/file-%1.dat").arg(index)).toStdString());
        std::vector<std::string> paths;
        qint64 bytes = 0;
        for (const Sweep::CutShortPath& went : first.cutShortPaths) {
            paths.push_back(went.path);
            bytes += went.bytes;
        }
        EXPECT_EQ(paths, removed);
        EXPECT_EQ(bytes, testCase.counted.movedToTrashBytes + testCase.counted.deletedBytes)
            << "each path carries the bytes its run counted";
        EXPECT_TRUE(second.cutShortPaths.empty());
        EXPECT_EQ(fixture.names(fixture.items), testCase.inPlace);
        if (testCase.toTrash) {
            fixture.expectTrashConsistent();
            // A file is either still in place or in the Trash, so one left in place means three in
            // the Trash.
            EXPECT_EQ(fixture.names(fixture.trash + "/files").size(), 4 - testCase.inPlace.size());
        }
        EXPECT_EQ(fixture.stagedEntries(), QStringList());
        EXPECT_TRUE(leftOver(fixture).empty());
    }
}

// Plain files written down before a run unlinks them where they lie: the next launch counts
// the ones gone, never one the run let go of (as one it found already gone), nor one still there.
TEST(InterruptedRemovalSweep, CountsAKilledRunsUnlinkedFilesOnlyWhileItHoldsThem)
{
    SweepFixture fixture;
    std::vector<RemovalJournal::PlannedUnlink> files;
    for (const char* name : {"unlinked.log", "let-go.log", "kept.log"}) {
        const QString path = fixture.items + "/" + name;
        fixture.directory.writeFile(QStringLiteral("items/") + name, "log");
        // The size is read before the file is added, which gives the three files 100, 200 and 300
        // bytes. The sum in the tally therefore shows which of them was counted.
        files.push_back({pathBytes(fixture.items), name, entryIdentity(path), 100 * qint64(files.size() + 1)});
    }
    {
        SQLiteRemovalJournal killed(SQLiteRecoveryVaultStore::open(fixture.application));
        const qint64 run = killed.beginRun();
        const std::vector<qint64> acts = killed.beginUnlinks(files, run);
        ASSERT_EQ(acts.size(), 3u);
        ASSERT_TRUE(QFile::remove(fixture.items + "/unlinked.log"));
        // The act is finished but its run is not, so the run never reported this file and the next
        // launch still has to count it.
        killed.finish(acts[0]);
        // Let go of before the file disappears. If the act were still held, the missing file would
        // look like one the run had removed.
        killed.forgetNow({acts[1]});
        ASSERT_TRUE(QFile::remove(fixture.items + "/let-go.log"));
        // Gone without ending its run.
    }

    // 100 bytes is the first file alone. The second was let go of, and the third is still on disk
    // although its act was open.
    EXPECT_EQ(nextLaunch(fixture).cutShort, (Sweep::CutShortRemovals{0, 0, 1, 100}));
    EXPECT_EQ(nextLaunch(fixture).cutShort, Sweep::CutShortRemovals{});
    EXPECT_EQ(fixture.names(fixture.items), std::set<QString>{"kept.log"});
    EXPECT_TRUE(leftOver(fixture).empty());
}

// A folder a killed run gathered items of a place in, to delete them: deleted with them by the
// next launch and counted once, with the run's figure once every item had arrived, else with
// what had; only a place that wholly went is let go of.
TEST(InterruptedRemovalSweep, DeletesWhatAKilledRunGatheredAndCountsItOnceForItsPlace)
{
    struct Case {
        const char* name;
        QStringList gathered;
        bool committed;
        bool counted;
        bool placeLetGo;
    };
    const Case cases[] = {
        {"every item had arrived", {"0", "1"}, true, true, true},
        {"killed amid the moves", {"0"}, false, true, false},
        {"killed before anything arrived", {}, false, false, false},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        SweepFixture fixture;
        const QString folder = fixture.directory.makeDirectory("batch/0");
        // Larger than the 5000 the run writes down below, so the tally shows whether its figure
        // came from the journal or from the disk.
        for (const QString& name : testCase.gathered)
            fixture.directory.writeFile("batch/0/" + name, QByteArray(6000, 'g'));
        // Measured before the sweep, which deletes the folder.
        const qint64 held = test::allocatedTreeBytes({folder});
        const std::string place = pathBytes(fixture.items + "/cache");
        {
            SQLiteRemovalJournal killed(SQLiteRecoveryVaultStore::open(fixture.application));
            const qint64 act = killed.beginGathering(pathBytes(fixture.directory.filePath("batch")), "0", place,
                                                     entryIdentity(folder), killed.beginRun(), 5000);
            // The commit is what tells the sweep that every item had arrived and that the run's
            // own figure holds.
            if (testCase.committed)
                killed.commitStaging(act);
            // Gone without ending its run.
        }

        const Sweep::Tally first = nextLaunch(fixture);
        const Sweep::CutShortRemovals counted{0, 0, 1, testCase.committed ? 5000 : held};
        EXPECT_EQ(first.cutShort, testCase.counted ? counted : Sweep::CutShortRemovals{});
        std::vector<Sweep::CutShortPath> letGo;
        // After a stop amid the moves the place may still hold items, so its path must not be
        // reported as gone although some bytes are counted.
        if (testCase.placeLetGo)
            letGo.push_back({place, 5000});
        EXPECT_EQ(first.cutShortPaths, letGo);
        EXPECT_FALSE(QFileInfo::exists(folder));
        EXPECT_FALSE(QFileInfo::exists(fixture.directory.filePath("batch"))) << "the run's emptied batch folder too";
        EXPECT_EQ(nextLaunch(fixture).cutShort, Sweep::CutShortRemovals{});
        EXPECT_TRUE(leftOver(fixture).empty());
    }
}

TEST(InterruptedRemovalSweep, LeavesAloneWhatIsNoLongerTheItemItActedOn)
{
    SweepFixture fixture;
    fixture.directory.writeFile("items/kept.txt", "kept");
    fixture.directory.writeFile("items/moved.txt", "moved");
    // The Trash already has a record under the name the move is going to use, but its path is a
    // different one. The sweep has to read the record, not just find its name.
    fixture.directory.writeFile("Trash/info/moved.txt.trashinfo", "[Trash Info]\nPath=/another/moved.txt\n");
    // The name carries the staging prefix, so it looks like a leftover of a removal. Only its
    // identity shows that it isn't the recorded item.
    const QString stagedName = QString::fromLatin1(stagedRemovalPrefix) + QStringLiteral("00aa");
    fixture.directory.writeFile("items/" + stagedName, "someone else's");
    {
        auto store = SQLiteRecoveryVaultStore::open(fixture.application);
        SQLiteRemovalJournal earlier(store);
        // The record under the move's name names another path: it is another program's.
        earlier.beginTrashMove(pathBytes(fixture.trash), "moved.txt", pathBytes(fixture.items + "/moved.txt"),
                               entryIdentity(fixture.items + "/moved.txt"), 0, 0);
        // The staging name holds an entry of another identity.
        const qint64 staging = earlier.beginStaging(pathBytes(fixture.items), pathBytes(stagedName), "kept.txt",
                                                    entryIdentity(fixture.items + "/kept.txt"), 0, 0);
        // A committed staging is one the sweep would finish by deleting, so the identity check is
        // all that keeps this file.
        earlier.commitStaging(staging);
    }

    const Sweep::Tally tally = nextLaunch(fixture);

    EXPECT_EQ(tally.leftAlone, 2);
    // One sum covers three counters, none of which can be negative: 0 means that nothing was
    // removed, finished or put back.
    EXPECT_EQ(tally.recordsRemoved + tally.deletionsFinished + tally.putBack, 0);
    EXPECT_TRUE(QFileInfo::exists(fixture.trash + "/info/moved.txt.trashinfo"));
    EXPECT_TRUE(QFileInfo::exists(fixture.items + "/" + stagedName));
    EXPECT_TRUE(QFileInfo::exists(fixture.items + "/kept.txt"));
    // Acts that were left alone are dropped from the journal too, so later launches don't come
    // back to them.
    EXPECT_TRUE(leftOver(fixture).empty());
}

TEST(InterruptedRemovalSweep, KeepsAnActWhoseFolderCannotBeOpenedNowForALaterLaunch)
{
    SweepFixture fixture;
    // A path below a plain file fails because its parent is not a directory, which differs from a
    // path that doesn't exist. The first may be reachable again later, so its act is kept.
    fixture.directory.writeFile("blocked", "a file where a folder was");
    {
        SQLiteRemovalJournal earlier(SQLiteRecoveryVaultStore::open(fixture.application));
        earlier.beginStaging(pathBytes(fixture.directory.filePath("blocked/sub")), ".corvane-removing-00bb", "item",
                             FileIdentity{1, 2}, 0, 0);
        // A folder that is gone holds nothing left to finish.
        earlier.beginStaging(pathBytes(fixture.directory.filePath("gone")), ".corvane-removing-00cc", "item",
                             FileIdentity{1, 3}, 0, 0);
    }

    EXPECT_EQ(nextLaunch(fixture).waiting, 1);
    const std::vector<RemovalInProgress> left = leftOver(fixture);
    // ASSERT, because the line after it reads the first element.
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].entryName, ".corvane-removing-00bb");
}

TEST(InterruptedRemovalSweep, FinishesAKilledDeletionInTheDatabaseThatTookADamagedOnesPlace)
{
    struct Case {
        int stopAt;
        Where where;
    };
    // Renamed aside: put back. Two of three files gone: the deletion is finished.
    const Case cases[] = {{2, Where::inPlace}, {5, Where::gone}};
    for (const Case& testCase : cases) {
        SCOPED_TRACE("stopped after step " + std::to_string(testCase.stopAt));
        SweepFixture fixture;
        // A computed pattern, the same in every run. It starts with byte 13, whereas an SQLite
        // database starts with the text "SQLite format 3", so the file can't be opened as one.
        QByteArray damaged(100, '\0');
        for (int index = 0; index < damaged.size(); ++index)
            damaged[index] = char((index * 167 + 13) % 256);
        fixture.directory.writeFile("Application Support/Corvane/Recovery.sqlite", damaged);
        deleteFolder.arrange(fixture);
        const auto before = SweepFixture::contents(fixture.items + "/report.txt");

        // The child is the first to open the damaged database, so it sets the file aside and
        // records its act in the new one. The parent must then find that act there.
        ASSERT_NE(runInChild(fixture, deleteFolder, testCase.stopAt), "<child failed>");
        nextLaunch(fixture);

        EXPECT_EQ(QFileInfo::exists(fixture.items + "/report.txt"), testCase.where == Where::inPlace);
        if (testCase.where == Where::inPlace) {
            EXPECT_EQ(SweepFixture::contents(fixture.items + "/report.txt"), before);
        }
        EXPECT_EQ(fixture.stagedEntries(), QStringList());
        EXPECT_TRUE(leftOver(fixture).empty());
        // Exactly one copy was set aside: the later openings accepted the new database and did not
        // replace it again, which would have lost the act.
        EXPECT_EQ(QDir(fixture.application).entryList({"Recovery.sqlite.corrupt-*"}).size(), 1);
    }
}

TEST(HostRemoval, RecordsEveryActInTheDatabaseThatTookADamagedOnesPlace)
{
    SweepFixture fixture;
    fixture.directory.writeFile("Application Support/Corvane/Recovery.sqlite", QByteArray(100, '\x5a'));
    deleteFolder.arrange(fixture);
    // A destructor does this so that it also happens when an ASSERT leaves the test early. The
    // installed journal belongs to the whole process and would otherwise reach the tests that
    // follow.
    struct Uninstall {
        ~Uninstall() { installRemovalJournal(nullptr); }
    } uninstall;

    // Besides returning the store, this call installs the journal that installedRemovalRecording
    // uses on the next line.
    ASSERT_NE(openRecoveryStoreRecordingRemovals(fixture.application), nullptr);
    RemovalRecording recording = installedRemovalRecording();
    std::size_t seenByAnotherLaunch = 0;
    // Opens the database a second time in the middle of the act. The entry must already be
    // readable from outside when the folder is renamed aside, or a kill at that moment would leave
    // a staged folder that nothing explains.
    recording.reached = [&](const char* step) {
        if (std::string(step) == "renamed aside")
            seenByAnotherLaunch = leftOver(fixture).size();
    };
    FreedesktopTrash trash(pathBytes(fixture.trash));
    deleteFolder.run(fixture, trash, recording);

    EXPECT_EQ(seenByAnotherLaunch, 1u);
    EXPECT_FALSE(QFileInfo::exists(fixture.items + "/report.txt"));
    EXPECT_EQ(QDir(fixture.application).entryList({"Recovery.sqlite.corrupt-*"}).size(), 1);
}

TEST(HostRemoval, RefusesEveryActBeforeItBeginsWhenNoRecoveryDatabaseCanBeOpened)
{
    struct Place {
        const char* name;
        std::function<void(SweepFixture&)> block; // what keeps the database from opening
    };
    const Place places[] = {
        // A folder, FIFO or link at the database's name is set aside for a new database instead.
        {"a file where the application's folder should be",
         [](SweepFixture& fixture) {
             // The fixture created this folder, so it has to go before a file can take its name.
             QDir(fixture.application).removeRecursively();
             fixture.directory.writeFile("Application Support/Corvane", "not a folder");
         }},
        {"a database of a newer version",
         [](SweepFixture& fixture) {
             // Opening the store first creates its tables. The added row then names a migration
             // that this code doesn't have, as a later version would leave behind.
             SQLiteRecoveryVaultStore::open(fixture.application)->database().write([](Database& database) {
                 database.execute(QStringLiteral("INSERT INTO schema_migrations (identifier) VALUES ('v9-later')"));
             });
         }},
    };
    const Act acts[] = {trashFile, deleteFile, deleteFolder, deleteFromTrash};
    struct Uninstall {
        ~Uninstall() { installRemovalJournal(nullptr); }
    } uninstall;
    for (const Place& place : places) {
        for (const Act& act : acts) {
            SCOPED_TRACE(std::string(place.name) + ", " + act.name);
            SweepFixture fixture;
            place.block(fixture);
            act.arrange(fixture);
            const auto before = SweepFixture::contents(fixture.items + "/report.txt");
            // Taken after the block and before the attempt to open, so the comparison at the end
            // shows that the refused opening changed nothing in the database's place.
            const auto database = SweepFixture::contents(fixture.application);

            EXPECT_THROW(openRecoveryStoreRecordingRemovals(fixture.application), AppError);
            FreedesktopTrash trash(pathBytes(fixture.trash));
            // The failed opening must leave behind a state in which acts are refused, not one in
            // which they run unrecorded. An exception of another type isn't caught here and fails
            // the test.
            try {
                act.run(fixture, trash, installedRemovalRecording());
                ADD_FAILURE() << "the act ran";
            } catch (const RemovalsUnrecordableError& error) {
                EXPECT_TRUE(error.description().startsWith(
                    QStringLiteral("Nothing was removed: the recovery database could not be opened")))
                    << error.description().toStdString();
                EXPECT_FALSE(error.reason().isEmpty());
            }

            EXPECT_EQ(SweepFixture::contents(fixture.items + "/report.txt"), before);
            // Not even the Trash folder may have been made, so the refusal has to come before the
            // first change on disk.
            EXPECT_FALSE(QFileInfo::exists(fixture.trash));
            EXPECT_EQ(fixture.stagedEntries(), QStringList());
            EXPECT_EQ(SweepFixture::contents(fixture.application), database);
        }
    }
}

// Tells which acts were written down, in order.
class ListingJournal final : public RemovalJournal {
public:
    qint64 beginTrashMove(const std::string&, const std::string& nameInTrash, const std::string&, const FileIdentity&,
                          qint64, qint64) override
    {
        // Only the name goes into the list, so the expected calls don't depend on the temporary
        // folder's path.
        calls.push_back("trash move " + nameInTrash);
        // Both kinds of removal and the gatherings share this counter, so an id in the list points
        // to one act: the first begun is 1, the second 2.
        return ++last;
    }
    void renameTrashMove(qint64, const std::string&) override { calls.push_back("renamed"); }
    qint64 beginStaging(const std::string&, const std::string&, const std::string& originalName, const FileIdentity&,
                        qint64, qint64) override
    {
        calls.push_back("staging " + originalName);
        return ++last;
    }
    qint64 beginGathering(const std::string&, const std::string& name, const std::string&, const FileIdentity&, qint64,
                          qint64) override
    {
        calls.push_back("gathering " + name);
        return ++last;
    }
    void commitStaging(qint64 id) override { calls.push_back("committed " + std::to_string(id)); }
    void finish(qint64 id) override { calls.push_back("finished " + std::to_string(id)); }
    // This and forget add nothing to the list, so the expected calls don't depend on when ended
    // acts are dropped.
    void forgetFinished() override {}
    std::vector<RemovalInProgress> leftByEarlierLaunches() override { return {}; }
    void forget(qint64) override {}

    std::vector<std::string> calls;
    qint64 last = 0;
};

TEST(HostRemoval, RecordsEveryActInTheInstalledJournal)
{
    SweepFixture fixture;
    fixture.directory.writeFile("items/one.txt", "one");
    fixture.directory.writeFile("items/two.txt", "two");
    const auto journal = std::make_shared<ListingJournal>();
    installRemovalJournal(journal);
    struct Uninstall {
        ~Uninstall() { installRemovalJournal(nullptr); }
    } uninstall;
    const auto target = [&](const QString& name) {
        return RemovalTarget{
            fixture.items + "/" + name, fixture.items, {name}, entryIdentity(fixture.items + "/" + name), false};
    };
    FreedesktopTrash trash(pathBytes(fixture.trash));

    // No recording is passed here or in the next call, so the acts must find the installed journal
    // by themselves.
    moveTargetToTrash(target("one.txt"), trash);
    removeTargetPermanently(target("two.txt"));

    // The move is act 1 and has no commit, as its rename settles it. The deletion is act 2 and
    // must be committed before it is finished.
    EXPECT_EQ(
        journal->calls,
        (std::vector<std::string>{"trash move one.txt", "finished 1", "staging two.txt", "committed 2", "finished 2"}));
    EXPECT_FALSE(QFileInfo::exists(fixture.items + "/two.txt"));
    EXPECT_TRUE(QFileInfo::exists(fixture.trash + "/files/one.txt"));
}

TEST(SQLiteRemovalJournal, KeepsActsDurablyAndForgetsEndedOnesWithTheNextWrite)
{
    test::TemporaryDirectory directory;
    const QString folder = directory.path();
    // The identity and the paths below are made up. The journal only stores them, so nothing has
    // to exist on disk.
    const FileIdentity identity{7, 11};
    {
        SQLiteRemovalJournal journal(SQLiteRecoveryVaultStore::open(folder));
        const qint64 move = journal.beginTrashMove("/t", "a", "/from/a", identity, 0, 0);
        journal.renameTrashMove(move, "a.2");
        const qint64 staging = journal.beginStaging("/from", ".corvane-removing-1", "b", identity, 0, 0);
        journal.commitStaging(staging);
        // The last write of this journal, so nothing follows that would drop the finished move.
        // The next launch must therefore still find both acts.
        journal.finish(move);
        // This launch's own acts are never another launch's leftovers.
        EXPECT_TRUE(journal.leftByEarlierLaunches().empty());
    }
    SQLiteRemovalJournal next(SQLiteRecoveryVaultStore::open(folder));
    std::vector<RemovalInProgress> left = next.leftByEarlierLaunches();
    ASSERT_EQ(left.size(), 2u);
    // A finish waits for the next write; the sweep tells a finished move from the disk.
    EXPECT_EQ(left[0].kind, RemovalInProgress::Kind::trashMove);
    // The name given by renameTrashMove has replaced the first one, so a sweep would look for the
    // item under the name it really has.
    EXPECT_EQ(left[0].entryName, "a.2");
    EXPECT_EQ(left[0].original, "/from/a");
    EXPECT_EQ(left[0].identity, identity);
    EXPECT_EQ(left[1].kind, RemovalInProgress::Kind::staging);
    EXPECT_TRUE(left[1].committed);
    EXPECT_EQ(left[1].original, "b");

    next.finish(left[0].id);
    next.forget(left[1].id);
    // This begin is the next write after the finish above, so it also drops the finished move. The
    // staging was forgotten directly, which leaves this new act as the single one the last line
    // finds.
    const qint64 later = next.beginTrashMove("/t", "c", "/from/c", identity, 0, 0);
    // Identifiers are never reused, so a temporary record's tag names one act only.
    EXPECT_GT(later, left[1].id);
    EXPECT_TRUE(SQLiteRemovalJournal(SQLiteRecoveryVaultStore::open(folder)).leftByEarlierLaunches().size() == 1);
}

} // namespace
} // namespace corvane
