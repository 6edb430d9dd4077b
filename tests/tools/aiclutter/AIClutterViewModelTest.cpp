/*
 * Drives the view model from scan to ticks, quitting and cleaning, with the outside world replaced
 * through its Environment. FakeScans hands out prepared results on background threads, and the
 * cleaner's closures answer from the fixture's members instead of touching the disk. Results come
 * back to the test thread as queued calls, so tests wait with waitUntil() or finishes() before
 * they look at the state. Promises and gates hold a scan or a clean halfway, so that the state in
 * between can be checked. Whatever the closures capture must stay alive until the background pool
 * is done.
 */
#include "tools/aiclutter/AIClutterViewModel.h"

#include "AIClutterTestSupport.h"
#include "cleanup/removal/RemovalTarget.h"
#include "platform/concurrency/BackgroundPool.h"
#include "platform/fs/ItemAttributes.h"
#include "support/Gate.h"
#include "support/TestConstants.h"
#include "support/WaitUntil.h"
#include "tools/aiclutter/AIClutterItemListModel.h"
#include "tools/aiclutter/AIClutterKindListModel.h"
#include "ui/remove/FakeRunningApplication.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <mutex>

namespace corvane {
namespace {

using State = AIClutterViewModel::State;
using Selection = AIClutterViewModel::SelectionState;
using test::HomeFixture;

using corvane::test::waitMs;

using corvane::test::waitUntil;

// Passes on the answer of waitUntil(), which tests wrap in ASSERT_TRUE so that they end there
// rather than check a state that has not settled.
[[nodiscard]] bool finishes(const QFuture<void>& future)
{
    return waitUntil([&] { return future.isFinished(); });
}

// An item at a place that does not exist: a clean finds it already gone.
AIClutterItem item(AITool tool, AIClutterKind kind, const QString& key, qint64 bytes, bool held = false)
{
    AIClutterItem made;
    // Built with the same function the tests use to name the real scanner's items, so the ids have
    // one form: tool, kind and key. Two items with the same three parts would count as one tick.
    made.id = aiClutterItemIdentifier(tool, kind, key);
    made.tool = tool;
    made.kind = kind;
    made.title = key;
    made.bytes = bytes;
    made.isHeldOpen = held;
    made.urls = {QStringLiteral("/nonexistent/corvane-test/") + key};
    // One identity for the one url, at the same index. planted() replaces both lists together, and
    // a test that sets urls by hand has to keep them in step.
    made.locationIdentities = {FileIdentity{}};
    return made;
}

// Scans that return what the test gives, in turn (the last one again after that), each held
// until the test lets it finish when it asks for that.
class FakeScans {
public:
    // At least one scan must be added before the runner is called, as there is otherwise no last
    // one to repeat. Without a gate the scan ends at once, and without a report it sends no
    // progress.
    void add(QList<AIClutterItem> items, std::optional<AIClutterScanProgress> report = std::nullopt,
             std::shared_future<void> gate = {})
    {
        std::lock_guard lock(mutex_);
        scans_.push_back({std::move(items), std::move(report), std::move(gate)});
    }

    // Goes up when a scan starts, before it waits at its gate. Waiting for count() == 1 thus tells
    // a test that the first scan is under way and can be stopped or abandoned.
    int count() const { return count_; }
    QSet<AITool> lastOpenTools() const
    {
        std::lock_guard lock(mutex_);
        return lastOpenTools_;
    }

    // The closure keeps a pointer to this object, so environments made from one FakeScans share
    // its queue and counter, and the object must outlive the scans. The stop token is ignored on
    // purpose of the signature alone: a stopped scan still reports and returns.
    AIClutterViewModel::RunScan runner()
    {
        return [this](const AIClutterScanner& scanner, const AIClutterScanner::Progress& progress, std::stop_token) {
            Scan scan;
            {
                std::lock_guard lock(mutex_);
                // With two scans added, the calls use index 0, then 1, then min(2, 1) = 1 again,
                // so a rescan that was not prepared repeats the last result.
                const std::size_t index = std::min<std::size_t>(count_, scans_.size() - 1);
                // Copied under the lock, so that the wait at the gate happens without it.
                // Otherwise add() and lastOpenTools() would block the test thread for as long as
                // the scan is held.
                scan = scans_[index];
                lastOpenTools_ = scanner.openTools;
            }
            ++count_;
            if (scan.gate.valid())
                scan.gate.wait();
            // Sent after the gate, so a test decides when the report arrives: it can stop the scan
            // or destroy the view model first and then let the report come.
            if (scan.report && progress)
                progress(*scan.report);
            return scan.items;
        };
    }

private:
    struct Scan {
        QList<AIClutterItem> items;
        std::optional<AIClutterScanProgress> report;
        std::shared_future<void> gate;
    };
    // Guards the queue and the last open tools, which the test thread and the scan's background
    // thread both use. The counter is atomic, so count() can poll it without the lock.
    mutable std::mutex mutex_;
    std::vector<Scan> scans_;
    std::atomic<int> count_ = 0;
    QSet<AITool> lastOpenTools_;
};

// Holds what the environment's closures read and write. The closures capture the fixture, not
// copies of its members, so a test may change openTools, running, freeSpaceGate or duringRemove
// after the view model is built and the next call sees the change.
class AIClutterViewModelTest : public ::testing::Test {
protected:
    ~AIClutterViewModelTest() override
    {
        // Nothing of a test's scans or cleans may outlive what they use.
        corvane::backgroundPool().waitForDone();
    }

    AIClutterViewModel::Environment environment()
    {
        AIClutterViewModel::Environment environment;
        environment.home = home.homePath();
        // Because this closure is given, the view model does not ask for open tools in the
        // background; without it, asksOpenToolsInBackground() is true.
        environment.openTools = [this] { return openTools; };
        environment.runScan = scans.runner();
        environment.reopenApplications = [this](const QList<QUrl>& urls) { reopened.append(urls); };
        environment.runningApplications = [this] { return running; };
        AIClutterCleaner cleaner;
        cleaner.home = home.homePath();
        // Deletes nothing. Returning normally is what counts as a removal, so a planted file stays
        // on disk and can serve for a second clean.
        cleaner.remove = [this](const RemovalTarget&, LFRemovalMethod) {
            if (duringRemove)
                duringRemove();
        };
        // Looks up the resolved path that planted() stored. A path that was not planted measures 0
        // bytes, the default of QHash::value().
        cleaner.measure = [this](const RemovalTarget& target) { return onDisk.value(target.path); };
        // Waiting here keeps a clean from finishing, which lets a test look at the Cleaning state
        // for as long as it likes. The 500 comes back as freeAfter.
        cleaner.freeSpace = [this](const QString&) -> std::optional<qint64> {
            if (freeSpaceGate.valid())
                freeSpaceGate.wait();
            return 500;
        };
        environment.cleaner = cleaner;
        return environment;
    }

    // The item over one file planted in the home folder, as the scan saw it.
    AIClutterItem planted(AIClutterItem made, const QString& relative) const
    {
        // The file must exist before its attributes are read and its canonical path is taken. The
        // item is a copy, so the constants below keep their nonexistent places.
        const QString path = home.addFile(relative, "scanned");
        ItemAttributes attributes;
        EXPECT_EQ(readItemAttributes(QFile::encodeName(path).constData(), &attributes), 0);
        made.urls = {path};
        made.locationIdentities = {attributes.identity};
        // The file holds only a few bytes, but the cleaner's measure closure will answer with the
        // size the scan claimed. The map is mutable because this method is const.
        onDisk.insert(QFileInfo(path).canonicalFilePath(), made.bytes);
        return made;
    }

    // A view model whose first scan has found `items`.
    std::unique_ptr<AIClutterViewModel> scanned(QList<AIClutterItem> items)
    {
        // Adds to the queue rather than replacing it. In a test that calls this twice, the second
        // view model gets its own items only because the first one's scans have already moved the
        // counter on.
        scans.add(std::move(items));
        auto viewModel = std::make_unique<AIClutterViewModel>(environment());
        viewModel->scan();
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(waitUntil([&] { return viewModel->stateCase() == State::Ready; }));
        return viewModel;
    }

    HomeFixture home;
    FakeScans scans;
    QSet<AITool> openTools;
    QList<QUrl> reopened;
    RunningApplicationInstances running;
    // A default shared_future is not valid, and the closure then skips the wait, so cleans run
    // through unless a test sets a gate.
    std::shared_future<void> freeSpaceGate;
    std::function<void()> duringRemove; // on the cleaning thread, before each location goes
    // The planted files stand for as much as the scan saw of them, by resolved path.
    mutable QHash<QString, qint64> onDisk;
};

// The sizes of these items differ, from 9'000'000 down to 3'000'000, so a wrong sum points to the
// item that was wrongly counted or left out.
const AIClutterItem claudeCaches = item(AITool::claude, AIClutterKind::caches, QStringLiteral("Caches"), 9'000'000);
const AIClutterItem claudeVersion =
    item(AITool::claude, AIClutterKind::oldVersions, QStringLiteral("2.0.1"), 8'000'000);
const AIClutterItem cursorLogs = item(AITool::cursor, AIClutterKind::logs, QStringLiteral("Logs"), 7'000'000);
const AIClutterItem scratch =
    item(AITool::claudeCode, AIClutterKind::tempFiles, QStringLiteral("-Users-me-atlas"), 6'000'000);
// Same tool and key as the scratch item above. Only the kind keeps their ids apart, so ticking one
// must not tick the other.
const AIClutterItem session =
    item(AITool::claudeCode, AIClutterKind::sessions, QStringLiteral("-Users-me-atlas"), 5'000'000);
const AIClutterItem history =
    item(AITool::claudeCode, AIClutterKind::madeFiles, QStringLiteral(".claude/file-history"), 4'000'000);
const AIClutterItem hubModel =
    item(AITool::huggingFace, AIClutterKind::models, QStringLiteral("models--a--b"), 3'000'000);

TEST_F(AIClutterViewModelTest, ANewViewModelIsIdleWithNothing)
{
    // Building the view model starts no scan; that takes a call to scan().
    AIClutterViewModel viewModel(environment());
    EXPECT_EQ(viewModel.stateCase(), State::Idle);
    EXPECT_FALSE(viewModel.result().has_value());
    EXPECT_TRUE(viewModel.selected().isEmpty());
    EXPECT_TRUE(viewModel.quitTicked().isEmpty());
    EXPECT_FALSE(viewModel.hasScanTask());
    EXPECT_FALSE(viewModel.asksOpenToolsInBackground());
}

TEST_F(AIClutterViewModelTest, TheFoldersItIsBuiltWith)
{
    const test::ScopedHome scopedHome(home.homePath());
    const SystemLocations system = SystemLocations::underRoot(home.rootPath());
    const QString defaultTemp = AIClutterScanner::defaultClaudeTemp(system);
    const QString otherHome = home.path(QStringLiteral("Other"));
    // The default temporary folder belongs to the default home only. When a home is given without
    // a claudeTemp, the folder stays unset instead of pointing at the machine's own scratch files.
    const struct {
        const char* name;
        std::optional<QString> home;
        std::optional<QString> claudeTemp;
        QString expectedHome;
        std::optional<QString> expectedTemp;
    } cases[] = {
        {"nothing given", std::nullopt, std::nullopt, home.homePath(), defaultTemp},
        {"a home folder given", otherHome, std::nullopt, otherHome, std::nullopt},
        {"both given", otherHome, QStringLiteral("/scratch"), otherHome, QStringLiteral("/scratch")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AIClutterViewModel::Environment environment;
        environment.home = c.home;
        environment.claudeTemp = c.claudeTemp;
        environment.system = system;
        const AIClutterViewModel viewModel(environment);
        EXPECT_EQ(viewModel.home(), c.expectedHome);
        EXPECT_EQ(viewModel.claudeTemp(), c.expectedTemp);
        // The cleaner has to work with the same two folders as the scan, whichever way they were
        // chosen.
        EXPECT_EQ(viewModel.cleaner().home, c.expectedHome);
        EXPECT_EQ(viewModel.cleaner().claudeTemp, c.expectedTemp);
        EXPECT_TRUE(viewModel.cleaner().remove);
        EXPECT_TRUE(viewModel.asksOpenToolsInBackground());
    }
}

TEST_F(AIClutterViewModelTest, AScanTicksOnlyWhatRebuildsItself)
{
    AIClutterItem heldCaches = item(AITool::windsurf, AIClutterKind::caches, QStringLiteral("Caches"), 2'000'000, true);
    AIClutterItem nowhere = item(AITool::codex, AIClutterKind::logs, QStringLiteral("Logs"), 1'000'000);
    // Logs are normally ticked by a scan, but an item without a location has nothing to remove and
    // stays unticked.
    nowhere.urls.clear();
    openTools = {AITool::windsurf};
    auto viewModel =
        scanned({claudeCaches, claudeVersion, cursorLogs, scratch, session, history, hubModel, heldCaches, nowhere});

    EXPECT_EQ(scans.lastOpenTools(), QSet<AITool>{AITool::windsurf});
    // Ticked without asking: caches, old versions and logs. Temporary files, sessions, made files
    // and models wait for the user, and the held cache cannot be ticked.
    EXPECT_EQ(viewModel->selected(), (QSet<QString>{claudeCaches.id, claudeVersion.id, cursorLogs.id}));
    EXPECT_TRUE(viewModel->quitTicked().isEmpty());
    EXPECT_EQ(viewModel->selectedBytes(), 24'000'000);
    // The held cache still counts as rebuilding, and as held open.
    EXPECT_EQ(viewModel->rebuildsBytes(), 27'000'000);
    EXPECT_EQ(viewModel->heldOpenBytes(), 2'000'000);
    // On although the held cache is not ticked: the state of a kind looks only at the items that
    // can be ticked.
    EXPECT_EQ(viewModel->selectionState(AIClutterKind::caches), Selection::On);
    EXPECT_EQ(viewModel->selectionState(AIClutterKind::sessions), Selection::Off);
    EXPECT_EQ(viewModel->property("selectedCount").toInt(), 3);
    // Claude, Cursor, Claude Code, Hugging Face, Windsurf and Codex. Claude and Claude Code have
    // several items but count once each, and Codex counts despite having no location.
    EXPECT_EQ(viewModel->property("toolCount").toInt(), 6);
    EXPECT_FALSE(viewModel->hasScanTask());
}

TEST_F(AIClutterViewModelTest, TicksByItemAndByKind)
{
    // A second tool with sessions, so that toggling the kind has to reach across tools.
    const AIClutterItem secondSession = item(AITool::codex, AIClutterKind::sessions, QStringLiteral("days"), 2'000'000);
    const AIClutterItem heldModel =
        item(AITool::ollama, AIClutterKind::models, QStringLiteral("Models"), 9'000'000, true);
    auto viewModel = scanned({session, secondSession, heldModel, cursorLogs});

    viewModel->toggle(session.id);
    EXPECT_EQ(viewModel->selectionState(AIClutterKind::sessions), Selection::Mixed);
    viewModel->toggleKind(AIClutterKind::sessions); // some ticked: all of them
    EXPECT_EQ(viewModel->selectionState(AIClutterKind::sessions), Selection::On);
    // The same toggle through the view model's own Kind enum, which has to mean the same kind as
    // AIClutterKind in the call before.
    viewModel->toggleKind(AIClutterViewModel::Kind::Sessions); // all ticked: none
    EXPECT_EQ(viewModel->selectionState(AIClutterKind::sessions), Selection::Off);

    // A kind whose every item is held changes nothing and stays off.
    QSignalSpy selectedChanges(viewModel.get(), &AIClutterViewModel::selectedChanged);
    EXPECT_FALSE(viewModel->hasSelectableItems(AIClutterKind::models));
    viewModel->toggleKind(AIClutterKind::models);
    viewModel->toggle(heldModel.id);
    EXPECT_EQ(viewModel->selectionState(AIClutterKind::models), Selection::Off);
    // Calls that change nothing must not send the signal either.
    EXPECT_EQ(selectedChanges.count(), 0);
    EXPECT_EQ(viewModel->selected(), QSet<QString>{cursorLogs.id});
}

TEST_F(AIClutterViewModelTest, HeldItemsAreTickedToQuitOnlyWhenTheirToolHasAnApplication)
{
    const AIClutterItem heldModels =
        item(AITool::ollama, AIClutterKind::models, QStringLiteral("Models"), 9'000'000, true);
    const AIClutterItem heldLogs = item(AITool::ollama, AIClutterKind::logs, QStringLiteral("Logs"), 1'000'000, true);
    const AIClutterItem heldSession =
        item(AITool::claudeCode, AIClutterKind::sessions, QStringLiteral("x"), 1'000'000, true);
    auto viewModel = scanned({heldModels, heldLogs, heldSession, cursorLogs});
    // Set after the scan, with Windsurf first, so the list of Ollama's instances has to be picked
    // out by bundle and not by position.
    running = {test::fakeInstance(QStringLiteral("com.exafunction.windsurf"), false),
               test::fakeInstance(QStringLiteral("com.ollama.ollama"), false)};

    viewModel->toggleQuit(heldSession.id); // Claude Code has no application to quit
    viewModel->toggleQuit(cursorLogs.id); // not held
    EXPECT_TRUE(viewModel->quitTicked().isEmpty());
    EXPECT_TRUE(viewModel->heldApps().isEmpty());

    viewModel->toggleQuit(heldModels.id);
    viewModel->toggleQuit(heldLogs.id);
    EXPECT_EQ(viewModel->quitTickedBytes(), 10'000'000);
    const QList<LFHeldApp> apps = viewModel->heldApps();
    // Two ticked items of one tool become one application to quit, with 9 + 1 million bytes.
    ASSERT_EQ(apps.size(), 1);
    EXPECT_EQ(apps[0].id, QStringLiteral("ollama"));
    EXPECT_EQ(apps[0].name, QStringLiteral("Ollama"));
    EXPECT_EQ(apps[0].bytes, 10'000'000);
    EXPECT_TRUE(apps[0].isTicked);
    EXPECT_EQ(apps[0].note, std::nullopt);
    // Asked when called, not when the list was made.
    running.append(test::fakeInstance(QStringLiteral("com.electron.ollama"), false));
    // The list was made when only running[1] was there for Ollama. The instance added since, under
    // another bundle identifier, is found too, while Windsurf at index 0 is left out.
    EXPECT_EQ(apps[0].runningApplications(), (RunningApplicationInstances{running[1], running[2]}));

    viewModel->toggleQuit(heldLogs.id);
    EXPECT_EQ(viewModel->quitTicked(), QSet<QString>{heldModels.id});
}

TEST_F(AIClutterViewModelTest, AHeldToolThatQuitsFreesItsItemsOnRefresh)
{
    // The real scanner over a home where Windsurf keeps a cache and logs and Ollama its models.
    auto reader = std::make_shared<test::ScriptedDirectoryReader>();
    const auto place = [&](const QString& relative, qint64 bytes) {
        reader->script(home.addDirectory(relative), {test::FakeEntry{"data", VevirOduzEntryType::file, bytes}});
    };
    place(QStringLiteral("Library/Application Support/Windsurf/Cache"), 4'000'000);
    place(QStringLiteral("Library/Application Support/Windsurf/logs"), 2'000'000);
    place(QStringLiteral(".ollama/models"), 8'000'000);
    std::atomic<int> scanCount = 0;
    AIClutterViewModel::Environment withScanner = environment();
    withScanner.runScan = [&](const AIClutterScanner& scanner, const AIClutterScanner::Progress& progress,
                              std::stop_token stop) {
        ++scanCount;
        // The scanner arrives const, so a copy takes the scripted reader. The home and the open
        // tools stay those the view model has set, which is what this test depends on.
        AIClutterScanner scripted = scanner;
        scripted.directoryReader = reader;
        return scripted.scan(progress, std::move(stop));
    };
    openTools = {AITool::windsurf, AITool::ollama};
    AIClutterViewModel viewModel(withScanner);
    viewModel.scan();
    ASSERT_TRUE(waitUntil([&] { return viewModel.stateCase() == State::Ready; }));
    const QString windsurfCaches =
        aiClutterItemIdentifier(AITool::windsurf, AIClutterKind::caches, QStringLiteral("Caches"));
    const QString windsurfLogs = aiClutterItemIdentifier(AITool::windsurf, AIClutterKind::logs, QStringLiteral("Logs"));
    const QString ollamaModels =
        aiClutterItemIdentifier(AITool::ollama, AIClutterKind::models, QStringLiteral("Models"));
    ASSERT_EQ(test::idsOf(viewModel.result()->items), (QStringList{windsurfCaches, windsurfLogs, ollamaModels}));
    // Windsurf is open, yet its logs are free and ticked; only its caches are held.
    EXPECT_EQ(viewModel.selected(), QSet<QString>{windsurfLogs});
    viewModel.toggleQuit(ollamaModels);
    viewModel.toggle(windsurfLogs); // unticked by the user, and it stays so

    // Another application quit, while every tool that holds items is still open: no rescan.
    ASSERT_TRUE(finishes(viewModel.refreshHeldItems()));
    // The refresh compares the open tools with the tools that hold items, and with none of those
    // gone it finishes without scanning.
    EXPECT_EQ(scanCount, 1);

    // Windsurf quits: its cache is freed and ticked, Ollama's models stay held and quit-ticked.
    openTools = {AITool::ollama};
    QSignalSpy states(&viewModel, &AIClutterViewModel::stateChanged);
    ASSERT_TRUE(finishes(viewModel.refreshHeldItems()));
    EXPECT_EQ(scanCount, 2);
    // The rescan happens quietly: the state stays Ready, so the list does not give way to a
    // scanning view.
    EXPECT_EQ(states.count(), 0);
    EXPECT_FALSE(viewModel.result()->items[0].isHeldOpen);
    // A freed cache is ticked as after a first scan, but the logs were free before and were
    // unticked by the user, so the rescan must not tick them again.
    EXPECT_EQ(viewModel.selected(), QSet<QString>{windsurfCaches});
    EXPECT_EQ(viewModel.quitTicked(), QSet<QString>{ollamaModels});

    // Ollama quits too: its models are freed, and ticked because the user asked for that.
    openTools = {};
    ASSERT_TRUE(finishes(viewModel.refreshHeldItems()));
    // Models are not ticked by a scan. This one is ticked because its quit tick turned into an
    // ordinary tick, which is also why quitTicked() is empty afterwards.
    EXPECT_EQ(viewModel.selected(), (QSet<QString>{windsurfCaches, ollamaModels}));
    EXPECT_TRUE(viewModel.quitTicked().isEmpty());
    EXPECT_EQ(viewModel.stateCase(), State::Ready);
}

TEST_F(AIClutterViewModelTest, AFreedItemThatDoesNotRebuildIsTickedOnlyWhenAskedFor)
{
    const AIClutterItem heldSession =
        item(AITool::codex, AIClutterKind::sessions, QStringLiteral("days"), 3'000'000, true);
    // Freed by the same rescan as the session. The quit tick is the only difference that matters,
    // so this item must stay unticked.
    const AIClutterItem heldMade =
        item(AITool::codex, AIClutterKind::madeFiles, QStringLiteral("images"), 3'000'000, true);
    auto freed = [](AIClutterItem item) {
        item.isHeldOpen = false;
        return item;
    };
    auto viewModel = scanned({heldSession, heldMade});
    // Queued as the second result, so the first scan shows both items held and the rescan shows
    // them free.
    scans.add({freed(heldSession), freed(heldMade)});
    viewModel->toggleQuit(heldSession.id);
    // Takes the ids the user asked for as an argument, so they are known before the rescan changes
    // the quit ticks.
    ASSERT_TRUE(finishes(viewModel->rescanHeldItems(viewModel->quitTicked())));
    EXPECT_EQ(viewModel->selected(), QSet<QString>{heldSession.id});
    EXPECT_TRUE(viewModel->quitTicked().isEmpty());
}

TEST_F(AIClutterViewModelTest, AStoppedScanNeverReachesTheState)
{
    std::promise<void> firstGate;
    std::promise<void> secondGate;
    const AIClutterItem late = item(AITool::windsurf, AIClutterKind::caches, QStringLiteral("Caches"), 5'000'000);
    // The values differ clearly from those of the second scan, so a late report or result could
    // not pass for the right one.
    scans.add({late}, AIClutterScanProgress{0.9, QStringLiteral("Windsurf"), 5'000'000},
              firstGate.get_future().share());
    scans.add({cursorLogs}, AIClutterScanProgress{0.3, QStringLiteral("Cursor"), 7'000'000},
              secondGate.get_future().share());
    AIClutterViewModel viewModel(environment());

    viewModel.scan();
    // Makes sure the scan has really begun. Stopped earlier, it might not run at all and there
    // would be nothing late to refuse.
    ASSERT_TRUE(waitUntil([&] { return scans.count() == 1; }));
    viewModel.stopScan();
    EXPECT_EQ(viewModel.stateCase(), State::Idle);
    EXPECT_FALSE(viewModel.hasScanTask());
    // The first scan reports and ends while the view model is idle; its calls wait in line.
    firstGate.set_value();
    // Blocks without running this thread's events, so the first scan's report and result are still
    // queued when the second scan starts.
    corvane::backgroundPool().waitForDone();

    viewModel.scan();
    ASSERT_TRUE(waitUntil([&] { return scans.count() == 2; }));
    QCoreApplication::processEvents();
    // The queued calls of the first scan have just been delivered while the second one waits at
    // its gate. Had they been accepted, the state would show 0.9 and Windsurf, or even Ready with
    // the wrong item.
    EXPECT_EQ(viewModel.state(), AIClutterState::scanning({}));
    EXPECT_FALSE(viewModel.result().has_value());

    secondGate.set_value();
    ASSERT_TRUE(waitUntil([&] { return viewModel.stateCase() == State::Ready; }));
    EXPECT_EQ(test::idsOf(viewModel.result()->items), QStringList{cursorLogs.id});
}

TEST_F(AIClutterViewModelTest, ReportsAreShownWhileScanning)
{
    std::promise<void> gate;
    const AIClutterScanProgress report{0.4, QStringLiteral("ChatGPT"), 3};
    scans.add({cursorLogs}, report, gate.get_future().share());
    AIClutterViewModel viewModel(environment());
    std::vector<AIClutterState> shown;
    // Reads the state inside the signal, so that a short-lived state is recorded even if the next
    // one follows before the test thread looks again.
    QObject::connect(&viewModel, &AIClutterViewModel::stateChanged, [&] { shown.push_back(viewModel.state()); });

    viewModel.scan();
    EXPECT_TRUE(viewModel.hasScanTask());
    gate.set_value();
    ASSERT_TRUE(waitUntil([&] { return viewModel.stateCase() == State::Ready; }));
    // Exactly three changes: an empty progress when the scan starts, the one report, and Ready. A
    // repeated signal would make the lists differ.
    EXPECT_EQ(shown,
              (std::vector<AIClutterState>{AIClutterState::scanning({}), AIClutterState::scanning(report),
                                           AIClutterState::ready()}));
    // The last report said 0.4, but outside a scan the fraction is 0 again.
    EXPECT_DOUBLE_EQ(viewModel.scanFraction(), 0);

    // Outside a scan, stopping leaves the state and the result alone.
    viewModel.stopScan();
    EXPECT_EQ(viewModel.stateCase(), State::Ready);
    EXPECT_TRUE(viewModel.result().has_value());
}

TEST_F(AIClutterViewModelTest, ACleanRemovesWhatWentAndKeepsTheRest)
{
    // Refused at clean time: the kept place itself.
    AIClutterItem codexLogs = item(AITool::codex, AIClutterKind::logs, QStringLiteral("Logs"), 2'000'000);
    codexLogs.urls = {home.addDirectory(QStringLiteral(".codex"))};
    ItemAttributes attributes;
    ASSERT_EQ(readItemAttributes(QFile::encodeName(codexLogs.urls[0]).constData(), &attributes), 0);
    // The folder's own identity goes with its url, as planted() does for files, so the item is
    // complete when the clean gets to it.
    codexLogs.locationIdentities = {attributes.identity};
    const AIClutterItem caches =
        planted(claudeCaches, QStringLiteral("Library/Caches/com.anthropic.claudefordesktop/Cache_Data"));
    // The caches and the Codex logs are ticked by the scan and the session is not, so the clean
    // below gets one item that goes, one that is refused and one it must not touch.
    auto viewModel = scanned({caches, codexLogs, session});

    std::promise<void> gate;
    // Has to be set before clean() is called, as the closure reads the gate when the cleaner asks
    // for free space.
    freeSpaceGate = gate.get_future().share();
    const QFuture<void> cleaning = viewModel->clean(LFRemovalMethod::deletePermanently);
    EXPECT_EQ(viewModel->stateCase(), State::Cleaning);
    // While busy nothing else starts.
    viewModel->startOver();
    viewModel->toggle(session.id);
    EXPECT_EQ(viewModel->stateCase(), State::Cleaning);
    EXPECT_TRUE(viewModel->result().has_value());
    EXPECT_FALSE(viewModel->selected().contains(session.id));
    // A clean that does not start returns a future that is already finished, so callers need no
    // special case for it.
    EXPECT_TRUE(viewModel->clean(LFRemovalMethod::moveToTrash).isFinished());

    gate.set_value();
    ASSERT_TRUE(finishes(cleaning));
    ASSERT_EQ(viewModel->stateCase(), State::Completed);
    const AIClutterReceipt* receipt = viewModel->state().receipt();
    ASSERT_NE(receipt, nullptr);
    EXPECT_EQ(receipt->removedCount, 1);
    EXPECT_EQ(receipt->failedCount, 1);
    // Counts only what went: 9'000'000 for the caches and nothing for the refused 2'000'000.
    EXPECT_EQ(receipt->removedBytes, caches.bytes);
    EXPECT_EQ(receipt->method, LFRemovalMethod::deletePermanently);
    EXPECT_EQ(viewModel->property("freeAfter").toLongLong(), 500);
    // The removed item leaves the result without a new scan. The refused one and the one that was
    // never ticked stay.
    EXPECT_EQ(test::idsOf(viewModel->result()->items), (QStringList{codexLogs.id, session.id}));
    // What failed stays ticked, so after reviewRemaining() the user can try again at once.
    EXPECT_EQ(viewModel->selected(), QSet<QString>{codexLogs.id});

    viewModel->reviewRemaining();
    EXPECT_EQ(viewModel->stateCase(), State::Ready);
    EXPECT_EQ(viewModel->selected(), QSet<QString>{codexLogs.id});

    // With nothing ticked a clean does nothing.
    viewModel->toggle(codexLogs.id);
    EXPECT_TRUE(viewModel->clean(LFRemovalMethod::moveToTrash).isFinished());
    EXPECT_EQ(viewModel->stateCase(), State::Ready);

    viewModel->startOver();
    EXPECT_EQ(viewModel->stateCase(), State::Idle);
    EXPECT_FALSE(viewModel->result().has_value());
    // After startOver() there is no result to go back to, so the call must leave the state Idle
    // and not show an empty Ready.
    viewModel->reviewRemaining();
    EXPECT_EQ(viewModel->stateCase(), State::Idle);
}

// Held at one item, the line that says the clean runs counts the items the cleaner is through;
// the line goes with the clean.
TEST_F(AIClutterViewModelTest, ACleanHeldAtAnItemSaysHowManyOfTheTickedWent)
{
    struct Case {
        int heldAt; // the item, counted from 1, whose removal waits
        QString line;
    };
    // Planted once for both rounds, which works because the remove closure leaves the files in
    // place. Each item has one location, so the number of remove calls equals the number of items
    // reached.
    const QList<AIClutterItem> items{
        planted(claudeCaches, QStringLiteral("Library/Caches/com.anthropic.claudefordesktop/Cache_Data")),
        planted(claudeVersion, QStringLiteral("Library/Application Support/Claude/versions/2.0.1")),
        planted(cursorLogs, QStringLiteral("Library/Application Support/Cursor/logs/main.log"))};
    // The line counts finished items and not the one in progress: held at item 1 it says 0 of 3,
    // held at item 3 it says 2 of 3.
    for (const Case& held : {Case{1, QStringLiteral("Removing 0 of 3 items\u2026")},
                             Case{3, QStringLiteral("Removing 2 of 3 items\u2026")}}) {
        SCOPED_TRACE(held.heldAt);
        auto viewModel = scanned(items);
        for (const AIClutterItem& each : items) {
            if (!viewModel->selected().contains(each.id))
                viewModel->toggle(each.id);
        }
        ASSERT_EQ(viewModel->selectedCount(), 3);
        test::Gate release;
        // Atomic because the cleaning thread changes it, like the flag below, which the test
        // thread polls.
        std::atomic<int> removals = 0;
        std::atomic<bool> holding = false;
        duringRemove = [&] {
            if (++removals == held.heldAt) {
                // Set before the wait, so the test knows the cleaner has arrived at the item and
                // is not still on its way.
                holding = true;
                release.wait();
            }
        };
        QStringList lines;
        QObject::connect(viewModel.get(), &AIClutterViewModel::removalProgressLineChanged,
                         [&] { lines.append(viewModel->removalProgressLine()); });

        const QFuture<void> cleaning = viewModel->clean(LFRemovalMethod::moveToTrash);
        ASSERT_TRUE(waitUntil([&] { return holding.load(); }));
        // The line travels to the test thread separately from the holding flag and may arrive
        // later, hence a wait and not a plain comparison.
        EXPECT_TRUE(waitUntil([&] { return viewModel->removalProgressLine() == held.line; }))
            << viewModel->removalProgressLine().toStdString();
        EXPECT_EQ(viewModel->stateCase(), State::Cleaning);
        release.open();
        ASSERT_TRUE(finishes(cleaning));
        EXPECT_EQ(viewModel->stateCase(), State::Completed);
        EXPECT_TRUE(viewModel->removalProgressLine().isEmpty());
        ASSERT_FALSE(lines.isEmpty());
        // The signal is also sent when the line is cleared, so a view bound to it does not keep
        // the last count.
        EXPECT_TRUE(lines.last().isEmpty());
        // The order matters: first the view model goes, then the pool runs dry, and only then is
        // the closure dropped. It refers to the gate and counters of this round, which end with
        // the loop body.
        viewModel.reset();
        corvane::backgroundPool().waitForDone();
        duringRemove = nullptr;
    }
}

TEST_F(AIClutterViewModelTest, ConfirmingAfterTheQuitStep)
{
    const AIClutterItem heldModels =
        planted(item(AITool::ollama, AIClutterKind::models, QStringLiteral("Models"), 9'000'000, true),
                QStringLiteral(".ollama/models/blobs/sha256-1"));
    const AIClutterItem logs = planted(cursorLogs, QStringLiteral("Library/Application Support/Cursor/logs/main.log"));
    const QList<QUrl> bundles{QUrl::fromLocalFile(QStringLiteral("/Applications/Ollama.app"))};
    // What the quit step hands over: Ollama as the held application, and the bundle that was
    // closed and has to be reopened later.
    const LFQuitOutcome closedOllama{{test::heldApp(QStringLiteral("ollama"), 9'000'000, true, {})}, bundles};

    {
        SCOPED_TRACE("closed applications, nothing tickable after the rescan: reopened at once");
        auto viewModel = scanned({heldModels});
        viewModel->toggleQuit(heldModels.id);
        ASSERT_TRUE(finishes(viewModel->confirmRemoval(LFRemovalMethod::moveToTrash, closedOllama)));
        // One scan at the start and one after the quit. No second result was added, so the rescan
        // repeats the first and the models are still held.
        EXPECT_EQ(scans.count(), 2);
        // Nothing could be ticked, so no clean will run that would reopen the application at its
        // end; it has to happen here.
        EXPECT_EQ(reopened, bundles);
        EXPECT_EQ(viewModel->stateCase(), State::Ready);
        EXPECT_TRUE(viewModel->quitTicked().isEmpty());
        EXPECT_TRUE(viewModel->reopenAfterCleaning().isEmpty());
    }
    // The closure appends, so without this the bundle of the first block would make the next
    // comparison fail, or hide a missing reopening.
    reopened.clear();
    {
        SCOPED_TRACE("the quit tool's items are freed: cleaned, then reopened");
        // A queue of its own, so the held and freed results come in a known order. Declared before
        // the view model, it is also destroyed after it.
        FakeScans freedScans;
        auto freedModels = heldModels;
        freedModels.isHeldOpen = false;
        freedScans.add({heldModels, logs});
        freedScans.add({freedModels, logs});
        AIClutterViewModel::Environment freeing = environment();
        freeing.runScan = freedScans.runner();
        AIClutterViewModel viewModel(freeing);
        viewModel.scan();
        ASSERT_TRUE(waitUntil([&] { return viewModel.stateCase() == State::Ready; }));
        viewModel.toggleQuit(heldModels.id);
        const QFuture<void> removal = viewModel.confirmRemoval(LFRemovalMethod::deletePermanently, closedOllama);
        // At once, before the tools are looked at again; a second confirm takes nothing.
        EXPECT_EQ(viewModel.stateCase(), State::Cleaning);
        // confirmRemoval() counts as busy from the start, so a second request during the rescan
        // cannot start a clean beside it.
        EXPECT_TRUE(viewModel.clean(LFRemovalMethod::moveToTrash).isFinished());
        ASSERT_TRUE(finishes(removal));
        EXPECT_EQ(viewModel.stateCase(), State::Completed);
        // The logs were ticked by the scan, and the models through their quit tick once the rescan
        // found them free. Together that is 9'000'000 + 7'000'000 bytes.
        EXPECT_EQ(viewModel.removedCount(), 2);
        EXPECT_EQ(viewModel.removedBytes(), heldModels.bytes + logs.bytes);
        EXPECT_EQ(reopened, bundles);
    }
    reopened.clear();
    {
        SCOPED_TRACE("nothing closed: no rescan, straight to the clean");
        auto viewModel = scanned({logs});
        // Compared with the count afterwards and not with a fixed number, because the first block
        // has already used this queue.
        const int before = scans.count();
        ASSERT_TRUE(finishes(viewModel->confirmRemoval(LFRemovalMethod::moveToTrash, LFQuitOutcome{})));
        EXPECT_EQ(scans.count(), before);
        EXPECT_EQ(viewModel->stateCase(), State::Completed);
        EXPECT_TRUE(reopened.isEmpty());
    }
}

TEST_F(AIClutterViewModelTest, TheListModelsFollowTheResultAndTheTicks)
{
    const AIClutterItem heldModel =
        item(AITool::ollama, AIClutterKind::models, QStringLiteral("Models"), 9'000'000, true);
    const AIClutterItem bigLogs = item(AITool::claude, AIClutterKind::logs, QStringLiteral("Logs"), 9'000'000);
    // Given in neither kind nor size order, so the order the models show below must be their own.
    scans.add({hubModel, cursorLogs, heldModel, bigLogs});
    AIClutterViewModel viewModel(environment());
    // Fetched as properties, the way a QML view gets them.
    auto* kinds = viewModel.property("kinds").value<AIClutterKindListModel*>();
    auto* items = viewModel.property("items").value<AIClutterItemListModel*>();
    ASSERT_NE(kinds, nullptr);
    ASSERT_NE(items, nullptr);
    // In fatal mode the tester ends the run at the first broken model rule, such as a row change
    // that was not announced. It has to be attached before the scan to see the rows arrive.
    QAbstractItemModelTester kindTester(kinds, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester itemTester(items, QAbstractItemModelTester::FailureReportingMode::Fatal);

    viewModel.scan();
    ASSERT_TRUE(waitUntil([&] { return viewModel.stateCase() == State::Ready; }));
    // Kinds in kind order; items kind by kind, the largest first.
    ASSERT_EQ(kinds->rowCount(), 2);
    const auto kindRole = [&](int row, AIClutterKindListModel::Role role) {
        return kinds->data(kinds->index(row), static_cast<int>(role));
    };
    EXPECT_EQ(kindRole(0, AIClutterKindListModel::Role::kind).value<AIClutterViewModel::Kind>(),
              AIClutterViewModel::Kind::Logs);
    // The sum over both log items, 9'000'000 for Claude and 7'000'000 for Cursor.
    EXPECT_EQ(kindRole(0, AIClutterKindListModel::Role::bytes).toLongLong(), 16'000'000);
    EXPECT_EQ(kindRole(0, AIClutterKindListModel::Role::selectionState).value<Selection>(), Selection::On);
    EXPECT_EQ(kindRole(1, AIClutterKindListModel::Role::safety).value<AIClutterViewModel::Safety>(),
              AIClutterViewModel::Safety::YourCall);
    const auto itemRole = [&](int row, AIClutterItemListModel::Role role) {
        return items->data(items->index(row), static_cast<int>(role));
    };
    QStringList order;
    for (int row = 0; row < items->rowCount(); ++row)
        order.append(itemRole(row, AIClutterItemListModel::Role::itemId).toString());
    // Logs come before models. Within logs 9 million precedes 7, and within models the held 9
    // million precedes 3, so being held does not change an item's place.
    EXPECT_EQ(order, (QStringList{bigLogs.id, cursorLogs.id, heldModel.id, hubModel.id}));
    EXPECT_EQ(itemRole(2, AIClutterItemListModel::Role::tool).value<AIClutterViewModel::Tool>(),
              AIClutterViewModel::Tool::Ollama);
    EXPECT_EQ(itemRole(2, AIClutterItemListModel::Role::toolName).toString(), QStringLiteral("Ollama"));
    // A held item cannot be ticked, but its tool has an application, so the row can offer to quit
    // it instead.
    EXPECT_FALSE(itemRole(2, AIClutterItemListModel::Role::isTickable).toBool());
    EXPECT_TRUE(itemRole(2, AIClutterItemListModel::Role::hasApp).toBool());
    EXPECT_EQ(items->roleNames().value(static_cast<int>(AIClutterItemListModel::Role::isQuitTicked)), "isQuitTicked");

    // A tick changes its row in place.
    QSignalSpy resets(items, &QAbstractItemModel::modelReset);
    QSignalSpy changes(items, &QAbstractItemModel::dataChanged);
    viewModel.toggle(cursorLogs.id);
    EXPECT_EQ(resets.count(), 0);
    // One change for one tick. A reset in its place would make views rebuild the whole list and
    // lose their position.
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes[0][0].value<QModelIndex>().row(), 1);
    EXPECT_FALSE(itemRole(1, AIClutterItemListModel::Role::isSelected).toBool());
    // The kind's row has to follow an item's tick: Claude's logs are still ticked and Cursor's no
    // longer are.
    EXPECT_EQ(kindRole(0, AIClutterKindListModel::Role::selectionState).value<Selection>(), Selection::Mixed);

    viewModel.startOver();
    EXPECT_EQ(items->rowCount(), 0);
    EXPECT_EQ(kinds->rowCount(), 0);
}

TEST_F(AIClutterViewModelTest, AReleasedViewModelGetsNothing)
{
    std::promise<void> gate;
    scans.add({cursorLogs}, AIClutterScanProgress{0.5, QStringLiteral("Cursor"), 1}, gate.get_future().share());
    auto viewModel = std::make_unique<AIClutterViewModel>(environment());
    viewModel->scan();
    // The scan must already be running when the view model goes; otherwise no report would be left
    // to arrive late.
    ASSERT_TRUE(waitUntil([&] { return scans.count() == 1; }));
    // Destroying the view model must not wait for the scan, which is held at a gate that opens
    // only on the next line. Waiting here would hang the test.
    viewModel.reset();
    gate.set_value();
    corvane::backgroundPool().waitForDone();
    // Delivers whatever the scan queued for the view model that is gone. There is nothing to
    // compare: the test passes by getting through this call without touching the destroyed object.
    QCoreApplication::processEvents();
}

} // namespace
} // namespace corvane
