/*
 * Checks what SystemTuneUpExecutor does for each fix, and the outcome, text and figures it
 * reports. Shell scripts under a temporary root take the place of killall, pgrep and
 * update-desktop-database and write down how they were called, while processes are measured in the
 * real process table. The cache and desktop entry tests work on folders of a fixture home. The
 * memory and helper tests swap in a scripted system or helper, or start the built helper on a
 * socket under the same root.
 */
#include "tools/tuneup/SystemTuneUpExecutor.h"

#include "platform/concurrency/Clock.h"
#include "platform/foundation/SystemLocations.h"
#include "platform/process/ProcessPosixError.h"
#include "platform/system/ProcessTable.h"
#include "support/FakeTool.h"
#include "support/FixtureAppProcess.h"
#include "support/HelperProcess.h"
#include "support/HelperTestRoot.h"
#include "support/HomeFixture.h"
#include "support/SteppingClock.h"
#include "support/TestConstants.h"
#include "tools/maintenance/MaintenanceExecutionError.h"
#include "tools/maintenance/PrivilegedMaintenanceExecuting.h"
#include "tools/maintenance/PrivilegedMaintenanceExecutionService.h"
#include "tools/tuneup/HostTuneUpSystem.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>

namespace corvane {

// Readable failures: the outcome's kind and text, then the measure's figures.
void PrintTo(const TuneUpRun& run, std::ostream* out)
{
    // A figure that was not measured prints as a dash, so that it cannot be mistaken for a
    // measured zero.
    const auto figure = [](const auto& value) { return value ? std::to_string(*value) : std::string("-"); };
    *out << int(run.outcome.kind) << " \"" << run.outcome.text.toStdString() << "\" ran "
         << figure(run.measure.runningFor) << " memory " << figure(run.measure.memoryBefore) << "/"
         << figure(run.measure.memoryAfter) << " cache " << figure(run.measure.cacheBefore) << "/"
         << figure(run.measure.cacheAfter);
}

namespace {

using Kind = TuneUpOutcome::Kind;

// Leaving the measure out expects that no figure was taken, which differs from figures of zero.
TuneUpRun expectedRun(Kind kind, const QString& text, TuneUpMeasure measure = {})
{
    return TuneUpRun{TuneUpOutcome{kind, text}, measure};
}

// Lets a fake tool that waits in `read line < <path>` go on.
void releaseFakeTool(const QString& path)
{
    // Unbuffered, so the line reaches the script with the write itself. The newline matters: it is
    // what ends the script's read.
    QFile pipe(path);
    ASSERT_TRUE(pipe.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    ASSERT_EQ(pipe.write("go\n"), 3);
}

// This host's steps over a fixture root: its tools, its home's caches and desktop entries, the
// real process table.
class SystemTuneUpExecutorTest : public ::testing::Test {
protected:
    // The proc folder keeps its default here, so that processes started by a test are found in the
    // real table; the tools and folders all lie under the root.
    HostTuneUpSystem::Places places() const
    {
        HostTuneUpSystem::Places made;
        made.system = SystemLocations::underRoot(root.path());
        made.desktopEntries = root.filePath(QStringLiteral("home/.local/share/applications"));
        made.thumbnailCache = root.filePath(QStringLiteral("home/.cache/thumbnails"));
        return made;
    }

    // The maintenance service looks for its helper under the root too, so a fix that needs the
    // helper cannot connect unless the test has started one there.
    SystemTuneUpExecutor executorOver(std::shared_ptr<const TuneUpSystem> system)
    {
        return SystemTuneUpExecutor(
            std::move(system),
            std::make_shared<PrivilegedMaintenanceExecutionService>(SystemLocations::underRoot(root.path())), 1,
            &clock);
    }
    SystemTuneUpExecutor executor() { return executorOver(std::make_shared<HostTuneUpSystem>(places(), &clock)); }

    // A program that reports its identifier and then waits without end, under `name`.
    QString waitingProgram(const QString& name) const
    {
        // The shell writes its own identifier to the started signal, then blocks on the hold
        // signal. No test writes to that one, so the program stays until its process object ends
        // it.
        return makeFakeTool(root.directory(), QStringLiteral("bin/") + name,
                            "echo \"$$\" > '" + QFile::encodeName(started.path()) + "'\nread line < '"
                                + QFile::encodeName(hold.path()) + "'\n");
    }

    // A name of our own, so that tests running side by side never see each other's processes.
    static QString uniqueName(const char* prefix) { return QString::fromLatin1(prefix) + QString::number(::getpid()); }

    // Declared first because the signals below build their paths from it, and members are
    // initialized in this order.
    test::HelperTestRoot root;
    // Ages are counted to a minute from now, so a process started by the test is a minute old.
    test::SteppingClock clock{QDateTime::currentDateTimeUtc().addSecs(60)};
    test::FakeToolSignal started{root.filePath(QStringLiteral("started"))};
    test::FakeToolSignal hold{root.filePath(QStringLiteral("hold"))};
};

TEST_F(SystemTuneUpExecutorTest, TwoProcessesOfOneNameAreMeasuredTogether)
{
    // Four letters and a process identifier fit the 15 bytes the kernel keeps of a name. A longer
    // name is matched by its executable, which for a script is the shell.
    const QString name = uniqueName("Tune");
    const QString program = waitingProgram(name);
    const test::FixtureAppProcess first(program, {}, started);
    const test::FixtureAppProcess second(program, {}, started);
    const QString killall = root.recordingTool(QStringLiteral("/usr/bin/killall"), QStringLiteral("killall"));
    const QString pgrep = root.recordingTool(QStringLiteral("/usr/bin/pgrep"), QStringLiteral("pgrep"));

    const auto resident = [](const test::FixtureAppProcess& process) {
        return qint64(readProcessResidentBytes(process.processIdentifier()).value_or(0));
    };
    // The age reported for a shared name is that of the process that started first, so the smaller
    // start time counts.
    const double oldestStart = std::min(readProcessStartTime(first.processIdentifier()).value_or(0),
                                        readProcessStartTime(second.processIdentifier()).value_or(0));
    TuneUpMeasure measure;
    // The age is taken from the executor's own clock, in seconds with milliseconds kept, because
    // the comparison below is exact.
    measure.runningFor = double(clock.now().toMSecsSinceEpoch()) / 1000 - oldestStart;
    measure.memoryBefore = resident(first) + resident(second);
    // The recording killall ends nothing, so both processes are still waiting at the second look
    // and their memory is the same.
    measure.memoryAfter = measure.memoryBefore;
    // A failed read counts as 0 above; without this check the test could go on with nothing
    // measured.
    ASSERT_GT(*measure.memoryBefore, 0);

    EXPECT_EQ(executor().restart({name}), expectedRun(Kind::done, QStringLiteral("Relaunched"), measure));
    // The first recorded line is the tool's own path, the rest are its arguments.
    EXPECT_EQ(root.lines(QStringLiteral("killall")), (QStringList{killall, name}));
    // The -x asks for the exact name. A single call is recorded, as the first answer already says
    // the process is back.
    EXPECT_EQ(root.lines(QStringLiteral("pgrep")), (QStringList{pgrep, QStringLiteral("-x"), name}));
}

TEST_F(SystemTuneUpExecutorTest, OneBackWithoutASnapshotKeepsOnlyItsAge)
{
    const QString name = uniqueName("Back");
    // Held by pointer so that the process can be ended in the middle of the restart.
    auto process = std::make_unique<test::FixtureAppProcess>(waitingProgram(name), QStringList{}, started);
    test::FakeToolSignal stopping(root.filePath(QStringLiteral("stopping")));
    test::FakeToolSignal release(root.filePath(QStringLiteral("release")));
    // This killall reports that it was reached and then blocks. That holds the restart between its
    // first look at the process and the question to pgrep, which is when the test takes the
    // process away.
    root.tool(QStringLiteral("/usr/bin/killall"), "echo stopping > @ROOT@/stopping\nread line < @ROOT@/release\n");
    // pgrep claims the process is back although none runs, so the second look finds nothing to
    // measure.
    root.tool(QStringLiteral("/usr/bin/pgrep"), "exit 0");

    const SystemTuneUpExecutor restarting = executor();
    // The restart blocks inside killall, so it needs a thread of its own while this one plays the
    // other side. The executor and the name are captured by reference and have to outlive the run.
    std::future<TuneUpRun> run = std::async(std::launch::async, [&] { return restarting.restart({name}); });
    // The first look has been taken; the process then goes, and "comes back" without a look.
    ASSERT_EQ(stopping.waitForLine(), QByteArray("stopping"));
    process.reset();
    releaseFakeTool(release.path());
    ASSERT_EQ(run.wait_for(std::chrono::milliseconds(test::waitMs)), std::future_status::ready);

    const TuneUpRun ran = run.get();
    EXPECT_EQ(ran.outcome, (TuneUpOutcome{Kind::done, QStringLiteral("Relaunched")}));
    EXPECT_GT(ran.measure.runningFor.value_or(0), 0);
    // Memory was read before the stop, but with no reading after it there is nothing to compare,
    // so both are left out. The age needs only the first look and stays.
    EXPECT_EQ(ran.measure.memoryBefore, std::nullopt);
    EXPECT_EQ(ran.measure.memoryAfter, std::nullopt);
}

TEST_F(SystemTuneUpExecutorTest, RestartOutcomesFollowKillallAndPgrep)
{
    // Neither name runs, so nothing is measured.
    const QString first = uniqueName("NoFirst");
    const QString second = uniqueName("NoSecond");
    // killall runs once for each name and pgrep is asked only about names that killall stopped. In
    // the third case the script succeeds for the first name alone, so the second is never asked
    // about, and one stopped process is enough for "Relaunched".
    const struct {
        const char* name;
        QByteArray killall;
        QByteArray pgrep;
        TuneUpRun run;
        QStringList asked; // the names pgrep was asked about
    } cases[] = {
        {"nothing to stop",
         "exit 1",
         "exit 0",
         expectedRun(Kind::skipped, QStringLiteral("It wasn\u2019t running")),
         {}},
        {"back at once",
         "exit 0",
         "echo \"$2\" >> @ROOT@/asked\nexit 0",
         expectedRun(Kind::done, QStringLiteral("Relaunched")),
         {first, second}},
        {"only the first was running",
         "[ \"$1\" = '" + first.toUtf8() + "' ]",
         "echo \"$2\" >> @ROOT@/asked\nexit 0",
         expectedRun(Kind::done, QStringLiteral("Relaunched")),
         {first}},
        {"not back within the patience",
         "exit 0",
         "echo \"$2\" >> @ROOT@/asked\nexit 1",
         expectedRun(Kind::done, QStringLiteral("Stopped; macOS starts it again when it\u2019s needed")),
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The scripts append to this file, so names left from the case before would be counted
        // again.
        QFile::remove(root.filePath(QStringLiteral("asked")));
        root.tool(QStringLiteral("/usr/bin/killall"), c.killall);
        root.tool(QStringLiteral("/usr/bin/pgrep"), c.pgrep);
        EXPECT_EQ(executor().restart({first, second}), c.run);
        // An empty list means the file is not checked: the first case's pgrep writes nothing, and
        // in the last case the number of questions depends on how long the executor waits.
        if (!c.asked.isEmpty()) {
            EXPECT_EQ(root.lines(QStringLiteral("asked")), c.asked);
        }
    }
}

TEST_F(SystemTuneUpExecutorTest, EachRestartStopsItsOwnProcesses)
{
    // Exit status 1 says that no process had the name. The fix then ends as skipped, and no pgrep
    // has to be set up.
    const QString killall =
        root.tool(QStringLiteral("/usr/bin/killall"), "printf '%s\\n' \"$0\" \"$@\" >> @ROOT@/killall\nexit 1");
    const struct {
        TuneUpFix fix;
        QStringList names;
    } cases[] = {
        {TuneUpFix::dock, {"Dock"}},
        {TuneUpFix::menuBar, {"SystemUIServer", "ControlCenter"}},
        {TuneUpFix::notificationCenter, {"NotificationCenter"}},
        {TuneUpFix::inputMenu, {"TextInputMenuAgent"}},
    };
    for (const auto& c : cases) {
        QFile::remove(root.filePath(QStringLiteral("killall")));
        EXPECT_EQ(executor().perform(c.fix), expectedRun(Kind::skipped, QStringLiteral("It wasn\u2019t running")));
        // One call for each name, in order: the menu bar fix gives killall, SystemUIServer,
        // killall, ControlCenter.
        QStringList expected;
        for (const QString& name : c.names)
            expected << killall << name;
        EXPECT_EQ(root.lines(QStringLiteral("killall")), expected);
    }

    // A killall that cannot be started fails the fix with the reason.
    QFile::remove(killall);
    // With the tool's file gone the launch fails with ENOENT. That must come out as a failure, not
    // as "It wasn’t running", which is what an exit status of 1 means.
    EXPECT_EQ(executor().perform(TuneUpFix::dock),
              expectedRun(Kind::failed, ProcessLaunchError(killall, ENOENT).description()));
}

TEST_F(SystemTuneUpExecutorTest, FinderThatStaysOpenIsLeftAlone)
{
    test::HomeFixture home;
    test::FakeToolSignal finderStarted(home.path(QStringLiteral("finder.pipe")));
    test::AppBundleDescription finder;
    finder.name = QStringLiteral("Finder");
    finder.bundleIdentifier = QStringLiteral("com.apple.finder");
    // The app ignores the request to terminate, which is how a busy Finder looks to the executor.
    finder.script = test::fixtureAppScript(finderStarted.path(), test::OnTerminate::ignore);
    const QString bundle = home.addApplication(finder);
    const QString pgrep = root.recordingTool(QStringLiteral("/usr/bin/pgrep"), QStringLiteral("pgrep"));

    EXPECT_EQ(executor().perform(TuneUpFix::finder),
              expectedRun(Kind::skipped, QStringLiteral("It wasn\u2019t running")));
    // With no Finder to quit the fix ends before anything is asked of pgrep. This also shows that
    // the lines read further down come from the second attempt.
    EXPECT_TRUE(root.lines(QStringLiteral("pgrep")).isEmpty());

    const test::FixtureAppProcess stayingOpen(bundle + QStringLiteral("/Contents/MacOS/Finder"), {}, finderStarted);
    EXPECT_EQ(executor().perform(TuneUpFix::finder),
              expectedRun(Kind::skipped, QStringLiteral("Finder was busy and stayed open")));
    // Finder is only asked to quit, never forced; one that refuses has to be running still.
    EXPECT_FALSE(stayingOpen.hasExited());
    // The question may be repeated while the executor waits for Finder to go, so only the first
    // call's three lines are compared.
    EXPECT_EQ(root.lines(QStringLiteral("pgrep")).mid(0, 3), (QStringList{pgrep, QStringLiteral("-x"), "Finder"}));
}

TEST_F(SystemTuneUpExecutorTest, TheOpenWithListIsRebuiltFromTheUsersEntries)
{
    enum class Entries { folder, none, danglingLink, file };
    // Whether the tool runs depends on whether something is at the path. A missing folder or a
    // link to nothing counts as done, while a plain file is passed to the tool and the tool's own
    // status decides.
    const struct {
        const char* name;
        Entries entries;
        int status; // the tool's
        TuneUpRun run;
        bool runsTool;
    } cases[] = {
        {"a folder of entries", Entries::folder, 0, expectedRun(Kind::done, QStringLiteral("Apps registered again")),
         true},
        {"the tool fails", Entries::folder, 3,
         expectedRun(Kind::failed, QStringLiteral("update-desktop-database stopped with status 3.")), true},
        // A new user's home: nothing of theirs to rebuild, and the tool, which would stop with
        // status 1 on a folder that is not there, is never run.
        {"no folder", Entries::none, 1, expectedRun(Kind::done, QStringLiteral("Nothing to rebuild")), false},
        {"a link to nothing", Entries::danglingLink, 1, expectedRun(Kind::done, QStringLiteral("Nothing to rebuild")),
         false},
        {"a file in its place", Entries::file, 1,
         expectedRun(Kind::failed, QStringLiteral("update-desktop-database stopped with status 1.")), true},
    };
    const QString entries = places().desktopEntries;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(root.filePath(QStringLiteral("argv")));
        // Removes a file or a link left by the case before. It goes first, so that the recursive
        // removal meets only a real folder and does not work through a link.
        QFile::remove(entries);
        QDir(entries).removeRecursively();
        // Makes the parent only; whether the entries folder itself exists is what the cases vary.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(entries).path()));
        switch (c.entries) {
        case Entries::folder:
            ASSERT_TRUE(QDir().mkpath(entries));
            break;
        case Entries::none:
            break;
        case Entries::danglingLink:
            // Nothing ever creates "gone", so the link exists while its target does not.
            ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("gone")), entries));
            break;
        case Entries::file: {
            QFile file(entries);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            break;
        }
        }
        // Written anew for each case, since the exit status is part of the script. The path it
        // returns is what the script records as its own name.
        const QString tool =
            root.tool(QStringLiteral("/usr/bin/update-desktop-database"),
                      "printf '%s\\n' \"$0\" \"$@\" >> @ROOT@/argv\nexit " + QByteArray::number(c.status));
        EXPECT_EQ(executor().perform(TuneUpFix::openWithList), c.run);
        // The tool gets the entries folder as its one argument. In the cases where it must not run
        // there is no record at all.
        EXPECT_EQ(root.lines(QStringLiteral("argv")), (c.runsTool ? QStringList{tool, entries} : QStringList{}));
        // exists() follows links, so the link to nothing counts as absent, just like the missing
        // folder.
        EXPECT_EQ(QFileInfo(entries).exists(), c.entries == Entries::folder || c.entries == Entries::file)
            << "the rebuild makes no folder";
    }
}

// Measures the cache, then swaps its "large" folder for a link to the documents, as another
// program might between the measure and the clearing.
class SwappingCacheSystem final : public HostTuneUpSystem {
public:
    // The places are copied into the base class rather than moved, because cache_ is initialized
    // from them afterwards.
    SwappingCacheSystem(Places places, const Clock* clock, QString documents, QString movedAway)
        : HostTuneUpSystem(places, clock)
        , cache_(places.thumbnailCache)
        , documents_(std::move(documents))
        , movedAway_(std::move(movedAway))
    {
    }

    std::optional<qint64> quickLookCacheBytes() const override
    {
        // Measured before the swap, so the figure still includes the file in the real "large"
        // folder.
        const std::optional<qint64> bytes = HostTuneUpSystem::quickLookCacheBytes();
        // exchange returns the old value, so only the first call swaps. The cache is measured
        // again after the clearing, and a second swap would spoil that reading.
        if (!swapped_.exchange(true)) {
            const QString large = cache_ + QStringLiteral("/large");
            // The real folder is renamed first, as the link takes over its name. ADD_FAILURE is
            // used because a fatal assertion cannot return from a function with a result.
            if (!QDir().rename(large, movedAway_) || !QFile::link(documents_, large))
                ADD_FAILURE() << "could not swap the large folder";
        }
        return bytes;
    }

private:
    QString cache_;
    QString documents_;
    QString movedAway_;
    mutable std::atomic<bool> swapped_{false};
};

// Disk space in use rather than length: st_blocks counts units of 512 bytes, so on a file system
// with 4,096-byte blocks a file of 10,000 bytes takes 24 units, or 12,288 bytes. Gives -1 if the
// entry cannot be read.
qint64 allocatedBytesOf(const QString& path)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return -1;
    return qint64(status.st_blocks) * 512;
}

// lstat looks at the entry itself, so a link counts as present even when its target is gone. A
// check that follows links could not tell a removed link from a dangling one.
bool entryExists(const QString& path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

TEST_F(SystemTuneUpExecutorTest, QuickLookClearsTheCacheWithoutFollowingLinks)
{
    const test::TemporaryDirectory& fixture = root.directory();
    const QString cache = places().thumbnailCache;
    // One file lies two folders deep, so both the measuring and the clearing have to go down more
    // than one level.
    const QStringList cacheFiles = {
        fixture.writeFile(QStringLiteral("home/.cache/thumbnails/normal/a.png"), QByteArray(10'000, 'a')),
        fixture.writeFile(QStringLiteral("home/.cache/thumbnails/large/b.png"), QByteArray(20'000, 'b')),
        fixture.writeFile(QStringLiteral("home/.cache/thumbnails/fail/factory/c.png"), QByteArray(5'000, 'c')),
    };
    const QStringList documents = {
        fixture.writeFile(QStringLiteral("home/Documents/letter.txt"), QByteArray(8'000, 'd')),
        fixture.writeFile(QStringLiteral("home/Documents/deeper/notes.txt"), "kept"),
    };
    const QString documentsFolder = fixture.filePath(QStringLiteral("home/Documents"));
    const QString normalLink = cache + QStringLiteral("/normal/documents");
    // This link is there from the start, while the one for "large" appears only after the measure,
    // so both ways of being led out of the cache are covered.
    ASSERT_TRUE(QFile::link(documentsFolder, normalLink));
    // Only the cache's own files are added up. Had the measure followed the link in normal/, the
    // letter and the notes would make the figure too high.
    qint64 cacheBytes = 0;
    for (const QString& file : cacheFiles)
        cacheBytes += allocatedBytesOf(file);

    // The real "large" folder is moved outside the cache, so its file no longer counts in the
    // second measure.
    const auto system = std::make_shared<SwappingCacheSystem>(places(), &clock, documentsFolder,
                                                              fixture.filePath(QStringLiteral("old-large")));
    TuneUpMeasure measure;
    measure.cacheBefore = cacheBytes;
    // Zero although folders remain: the figure counts files, not the folders that held them.
    measure.cacheAfter = 0;
    EXPECT_EQ(executorOver(system).perform(TuneUpFix::quickLook),
              expectedRun(Kind::done, QStringLiteral("Previews rebuild as you browse"), measure));

    // The file in "large" is left out here, since the swap moved it away before the clearing
    // began.
    EXPECT_FALSE(entryExists(cacheFiles[0]));
    EXPECT_FALSE(entryExists(cacheFiles[2]));
    EXPECT_FALSE(entryExists(normalLink)) << "the link in normal/ goes as a link";
    EXPECT_FALSE(entryExists(cache + QStringLiteral("/large"))) << "the swapped-in link goes as a link";
    // Clearing empties the real folders but leaves them in place.
    EXPECT_TRUE(QFileInfo(cache + QStringLiteral("/normal")).isDir());
    EXPECT_TRUE(QFileInfo(cache + QStringLiteral("/fail/factory")).isDir());
    // The documents were reachable through both links, one level down and deeper, and each must
    // survive.
    for (const QString& document : documents)
        EXPECT_TRUE(entryExists(document)) << document.toStdString();
}

TEST_F(SystemTuneUpExecutorTest, QuickLookWithoutACacheOrWithALinkForOne)
{
    const QString cache = places().thumbnailCache;
    // A missing cache is no error, but no size is reported for it either: the measure stays empty
    // instead of going from 0 to 0.
    EXPECT_EQ(executor().perform(TuneUpFix::quickLook),
              expectedRun(Kind::done, QStringLiteral("Previews rebuild as you browse")));

    const QString kept = root.directory().writeFile(QStringLiteral("home/Documents/kept.txt"), "kept");
    // Creates the cache's parent only, so that its own path is free for the link.
    QDir().mkpath(QFileInfo(cache).absolutePath());
    // Here the cache folder itself is the link. Links inside the cache are removed as links, but
    // this one is refused with an error and what it points to stays.
    ASSERT_TRUE(QFile::link(QFileInfo(kept).absolutePath(), cache));
    EXPECT_EQ(executor().perform(TuneUpFix::quickLook),
              expectedRun(Kind::failed,
                          QStringLiteral("Corvane could not clear the thumbnail cache \u201C%1\u201D: it "
                                         "is a symbolic link.")
                              .arg(cache)));
    EXPECT_TRUE(entryExists(kept));
}

// Readings of free memory the test hands out; every other step is unused.
class MemoryReadingTuneUpSystem final : public TuneUpSystem {
public:
    explicit MemoryReadingTuneUpSystem(std::deque<std::optional<int>> readings)
        : readings_(std::move(readings))
    {
    }

    std::optional<TuneUpProcessSnapshot> processSnapshot(const QString&) const override { return std::nullopt; }
    bool quitApplications(const QString&) const override { return false; }
    void openApplication(const QString&) const override {}
    std::int32_t run(const QString&, const QStringList&, double) const override { return 1; }
    std::optional<qint64> quickLookCacheBytes() const override { return std::nullopt; }
    void clearQuickLookCache() const override {}
    std::optional<int> freeMemoryPercent() const override
    {
        // The executor's run() hands back a future and may take readings on another thread, so the
        // count and the queue change together under the lock.
        std::lock_guard lock(mutex_);
        // Counted before the queue is looked at, so a reading is noted even when there is none
        // left to give.
        ++readingsTaken;
        if (readings_.empty())
            return std::nullopt;
        // Readings go out in the order given: the first is the one before freeing, the second the
        // one after. An empty entry stands for a reading that failed.
        const std::optional<int> reading = readings_.front();
        readings_.pop_front();
        return reading;
    }
    std::optional<QString> desktopEntriesFolder() const override { return std::nullopt; }

    mutable int readingsTaken = 0;

private:
    mutable std::mutex mutex_;
    mutable std::deque<std::optional<int>> readings_;
};

TEST_F(SystemTuneUpExecutorTest, FreeingMemoryWithoutAHelperTakesNoSecondReading)
{
    // The second value must stay in the queue: with no helper to connect to, nothing was freed and
    // there is nothing to compare.
    const auto system = std::make_shared<MemoryReadingTuneUpSystem>(std::deque<std::optional<int>>{21, 38});
    const TuneUpRun ran = executorOver(system).perform(TuneUpFix::memory);
    EXPECT_EQ(ran.outcome.kind, Kind::failed);
    // Only the beginning is checked, as the rest of the text is the reason for the failed
    // connection.
    EXPECT_TRUE(ran.outcome.text.startsWith(QStringLiteral("Corvane could not connect to its maintenance helper: ")))
        << ran.outcome.text.toStdString();
    // A reading was taken, but a failed run reports no figures.
    EXPECT_EQ(ran.measure, TuneUpMeasure{});
    EXPECT_EQ(system->readingsTaken, 1);
}

// The built helper in its test mode, serving this test program.
class TuneUpWithHelperTest : public SystemTuneUpExecutorTest {
protected:
    void SetUp() override
    {
        // GTEST_SKIP returns from here and keeps the test body from running, so a test never meets
        // an unset helper.
        if (const std::optional<std::string> why = test::whyTheHelperServesNoOne())
            GTEST_SKIP() << *why;
        // Dropping the leading slash turns the system path into one relative to the root, which is
        // where the executor's service looks as well.
        const QString socket = root.filePath(QString::fromUtf16(maintenanceHelperSocketPath).mid(1));
        QDir().mkpath(QFileInfo(socket).absolutePath());
        // Freeing memory needs an approval, which the test mode gives.
        helper = std::make_unique<test::HelperProcess>(root.path(), socket, test::testProgramPath(),
                                                       QStringList{"--test-authorization", "allow"});
        // If the helper does not listen, its log goes into the failure message.
        ASSERT_TRUE(helper->isListening()) << helper->stopAndReadLog().join('\n').toStdString();
    }

    // A member of the derived fixture, so it is destroyed before the root folder that its socket
    // lies in.
    std::unique_ptr<test::HelperProcess> helper;
};

TEST_F(TuneUpWithHelperTest, FreeingMemoryDropsTheCachesAndReportsBothReadings)
{
    // Plays the kernel's drop_caches file under the root, so the host's own caches are left alone.
    root.directory().writeFile(QStringLiteral("proc/sys/vm/drop_caches"), "0");
    // With both readings the text shows the change; if the second one fails, the fix still counts
    // as done but names no figures.
    struct {
        std::deque<std::optional<int>> readings;
        QString text;
    } const cases[] = {
        {{21, 38}, QStringLiteral("Free memory 21% \u2192 38%, for now")},
        {{21, std::nullopt}, QStringLiteral("Freed for now; macOS refills it")},
    };
    for (const auto& c : cases) {
        const auto system = std::make_shared<MemoryReadingTuneUpSystem>(c.readings);
        EXPECT_EQ(executorOver(system).run(TuneUpFix::memory).result(), expectedRun(Kind::done, c.text));
        // The second reading is tried in both cases, even where it yields nothing.
        EXPECT_EQ(system->readingsTaken, 2);
    }
    // Writing 3 asks the kernel to drop the page cache together with its directory entries and
    // inodes. It has replaced the 0 written above.
    EXPECT_EQ(root.lines(QStringLiteral("proc/sys/vm/drop_caches")), QStringList{"3"});
}

// The helper's answers, as the test sets them.
class ScriptedMaintenanceHelper final : public PrivilegedMaintenanceExecuting {
public:
    void flushDNSCache() const override { answer(); }
    void rebuildSpotlightIndex() const override { answer(); }
    void repairUserPermissions() const override { answer(); }
    void thinLocalSnapshots() const override { answer(); }
    void freeMemory() const override { answer(); }

    // While this is empty each request succeeds; once set, each one throws it until the test
    // resets it.
    std::optional<MaintenanceExecutionError> failure;

private:
    void answer() const
    {
        if (failure)
            throw *failure;
    }
};

TEST_F(SystemTuneUpExecutorTest, HelperFixesReportTheHelpersAnswer)
{
    // The test keeps its own pointer, so it can change the answer after the executor has been
    // built.
    const auto helperClient = std::make_shared<ScriptedMaintenanceHelper>();
    const SystemTuneUpExecutor routed(std::make_shared<MemoryReadingTuneUpSystem>(std::deque<std::optional<int>>{}),
                                      helperClient, 1, &clock);
    const struct {
        TuneUpFix fix;
        const char* done;
    } cases[] = {
        {TuneUpFix::spotlight, "Re-indexing in the background"},
        {TuneUpFix::dns, "Cache cleared"},
        {TuneUpFix::snapshots, "macOS thinned its local snapshots"},
    };
    for (const auto& c : cases) {
        // The row before left its failure set, so it is cleared before the success is checked.
        helperClient->failure.reset();
        EXPECT_EQ(routed.run(c.fix).result(), expectedRun(Kind::done, QString::fromUtf8(c.done)));
        // The helper's exception must not escape through the future: it becomes a failed outcome
        // that carries the error's text.
        helperClient->failure = MaintenanceExecutionError::helperTimedOut();
        EXPECT_EQ(routed.run(c.fix).result(),
                  expectedRun(Kind::failed, QStringLiteral("The maintenance helper did not respond in time.")));
    }
}

} // namespace
} // namespace corvane
