/*
 * Runs the Smart Scan view model against fake module engines and checks the states it publishes,
 * the report it merges and the values it stores in user defaults. A test fills in what the engines
 * should return, starts a run, then opens gates and sends events to the fake developer service,
 * polling until the view model shows the outcome. The engines read most of their answers after
 * their gate, so a test can set these while a worker is held there. Runs compete for one disk-work
 * turn, which the fixture expects to be free again at the end. The last two tests need no view
 * model instance and check tables of cases for the developer stream and the leftover filter.
 */
#include "tools/smartscan/SmartScanViewModel.h"

#include "SmartScanFixtures.h"
#include "disk/DiskWorkCoordinator.h"
#include "navigation/OptionalTools.h"
#include "platform/concurrency/ManualClock.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/UserDefaults.h"
#include "storage/UnavailableFileInventoryStore.h"
#include "support/HomeFixture.h"
#include "support/TemporaryDirectory.h"
#include "support/TestConstants.h"
#include "support/WaitUntil.h"
#include "tools/health/MacHealthModel.h"
#include "tools/junk/JunkCleanupScanProgress.h"
#include "tools/scanning/FakeScanService.h"
#include "tools/scanning/ScanEvent.h"
#include "tools/smartscan/DeveloperModuleReading.h"
#include "tools/updates/UpdateMetadataNetworkError.h"

#include <QTest>

#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

using namespace corvane;
using namespace corvane::smartscan_fixtures;
using test::FakeScanService;
using test::TemporaryDirectory;

namespace {

using State = SmartScanViewModel::State;
using Result = SmartScanModuleResult<CleanupScanResult>;

using corvane::test::fixedNow;
using corvane::test::waitMs;
// Compared whole with the text the view model shows, so the wording and the single ellipsis
// character must match exactly.
const QString lookingLine = QStringLiteral("Looking for safe cleanup opportunities\u2026");

using corvane::test::waitUntil;

// Holds a module's worker until the test lets it go; counts the workers that reached it.
class Gate {
public:
    // The arrival is counted before the wait, so a test can see that a worker is here while it is
    // still held. The predicate lets a worker through at once if the gate was opened before it
    // came.
    void pass()
    {
        std::unique_lock lock(mutex_);
        ++arrivals_;
        opened_.wait(lock, [this] { return isOpen_; });
    }
    // There is no way to close a gate again: once open it lets later runs through too, and opening
    // it twice does no harm.
    void open()
    {
        const std::lock_guard lock(mutex_);
        isOpen_ = true;
        opened_.notify_all();
    }
    // Workers raise the count on their own threads while the test polls it, hence the lock, and
    // the mutable mutex that lets a const method take it.
    int arrivals() const
    {
        const std::lock_guard lock(mutex_);
        return arrivals_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable opened_;
    bool isOpen_ = false;
    int arrivals_ = 0;
};

// The category is the place name under which a finding is shown, the same kind of name the tests
// look for in finishedCategories.
ScanFinding placed(const QString& ruleIdentifier, const QString& place, qint64 bytes)
{
    ScanFinding made = finding(ruleIdentifier, bytes);
    made.category = place;
    return made;
}

const ScanFinding derivedData = placed(QStringLiteral("developer.xcode.derived-data.v1"), QStringLiteral("Xcode"), 100);
// Its place overlaps System Junk, so tests use it as the finding that must disappear when the junk
// module takes part.
const ScanFinding developerLogs = placed(QStringLiteral("developer.logs.v1"), QStringLiteral("Logs"), 7);
const ScanFinding telegramFinding = placed(QStringLiteral("chat.telegram.old"), QStringLiteral("Chat Media"), 300);
const JunkCleanupScanResult someJunk = junkResultOf(
    {junkItem(QStringLiteral("cache"), JunkCleanupCategory::applicationCaches, 5'000, QStringLiteral("com.example"))});

// Returns the finds and the cleanup findings that mirror them, paired by rule identifier and size
// (40 and 60). A test can thus check that leaving out a place removes it from both lists.
TrashFindsScanner::Output projectAndInstaller()
{
    TrashFind project = trashFind(QStringLiteral("build"), QStringLiteral("trash.projectBuild"), 40);
    TrashFind installer = trashFind(QStringLiteral("setup.dmg"), QStringLiteral("trash.installer"), 60);
    installer.group = TrashFindGroup::installer;
    return {{project, installer},
            {placed(project.ruleIdentifier, QStringLiteral("Project Builds"), 40),
             placed(installer.ruleIdentifier, QStringLiteral("Installers"), 60)}};
}

// Keeps the order and any duplicates, so a test may check positions as well as presence.
QStringList rulesOf(const QList<ScanFinding>& findings)
{
    QStringList rules;
    for (const ScanFinding& finding : findings)
        rules.append(finding.ruleIdentifier);
    return rules;
}

// A view model whose module engines are fakes the test steers: each blocking module waits at
// a gate of its own, the developer module reads a fake service, the update check and Mac
// Health answer as the test says.
class SmartScanUnifiedRunTest : public ::testing::Test {
protected:
    // The order matters. Workers blocked at a gate must be let go and the developer stream ended
    // before the model is dropped, and the model goes before the Mac Health object it was given as
    // a plain pointer. The final wait runs while the members still exist, since the engine
    // functions use them through the captured this.
    ~SmartScanUnifiedRunTest() override
    {
        for (Gate* gate : {&junkGate, &leftoverGate, &trashGate, &chatGate, &updateGate, &healthGate})
            gate->open();
        developer->close();
        model.reset();
        health.reset();
        EXPECT_TRUE(waitUntil([this] { return !diskWork.isOccupied(); })) << "a run kept the disk-work turn";
    }

    // Replaces any earlier model, so a test can call it once per case. Engine answers are looked
    // up when the engine runs, not here, so they may be changed after this call.
    SmartScanViewModel& make()
    {
        SmartScanViewModel::Environment environment = temporaryEnvironment(dir, diskWork, fixedNow);
        environment.defaults = &defaults;
        environment.clock = &clock;
        // Progress is reported before the gate, so junkProgress has to be filled before the run
        // starts, while junk is read only after the gate opens. An empty junk makes the scan
        // throw, which stands for a module that ends without a result.
        environment.junkScan = [this](const std::function<void(const JunkCleanupScanProgress&)>& progress,
                                      std::stop_token) {
            for (const JunkCleanupScanProgress& reported : junkProgress)
                progress(reported);
            junkGate.pass();
            if (!junk)
                throw CancellationError();
            return *junk;
        };
        // The check on the library root shows that the leftover service was set up for the
        // temporary home and not for the real one.
        environment.leftoverScan = [this](const ApplicationLeftoverScanService& service, std::stop_token) {
            leftoverGate.pass();
            EXPECT_TRUE(service.libraryRoot.endsWith(QStringLiteral("/home/Library")));
            return AppLeftoverScanResult{leftovers};
        };
        environment.trashFindsScan = [this](const QString&, const QDateTime&) {
            trashGate.pass();
            return trashFinds;
        };
        environment.chatMediaScan = [this](const QString&, const QDateTime&) {
            chatGate.pass();
            return chatMedia;
        };
        environment.updateCheck = [this](const InstalledAppUpdateCheckSettings& settings, std::stop_token stop) {
            {
                // The inner block ends the lock before the gate; held across it, the mutex would
                // stay taken for as long as the test keeps the check waiting.
                const std::lock_guard lock(mutex);
                updateSettings = settings;
            }
            updateGate.pass();
            return realUpdateCheck ? realUpdateCheck(settings, std::move(stop)) : updates;
        };
        model = std::make_unique<SmartScanViewModel>(
            nullptr, AuthorizedRootStore(defaults),
            std::make_shared<UnavailableFileInventoryStore>(QStringLiteral("test")), std::move(environment));
        // Records every state change in order, so a test can also prove that a state was never
        // published. The list is not cleared when a new model is made.
        QObject::connect(model.get(), &SmartScanViewModel::stateChanged,
                         [this] { published.push_back(model->stateCase()); });
        return *model;
    }

    // Leaves the Mac Health gate shut, because that check runs beside the five modules and a test
    // may want to hold it longer.
    void openAll()
    {
        for (Gate* gate : {&junkGate, &leftoverGate, &trashGate, &chatGate, &updateGate})
            gate->open();
    }

    // Outside a full scan this records a test failure and returns an empty value. Inside a polled
    // condition each such call would fail the test, so check the state first unless a closed gate
    // or a held turn keeps the run going.
    const SmartScanProgress& progress() const
    {
        const SmartScanProgress* shown = model->state().smartScanProgress();
        EXPECT_NE(shown, nullptr) << "not scanning all";
        static const SmartScanProgress none;
        return shown ? *shown : none;
    }
    // Gives -1 when no fraction is known, which no expectation here can match by accident.
    double fraction() const { return progress().cleanupProgress->fraction.value_or(-1); }
    QString detail() const { return progress().cleanupProgress->currentCategory; }

    [[nodiscard]] bool waitForReport() const
    {
        return waitUntil([this] { return model->stateCase() == State::scanComplete; });
    }
    // Dereferences the report without a check, so call it only after waitForReport has returned
    // true.
    const SmartScanReport& report() const { return *model->state().report(); }

    // Declared first because the defaults file lies inside it, and destroyed last for the same
    // reason. The model stands near the end so that what it refers to outlives it.
    TemporaryDirectory dir;
    UserDefaults defaults{dir.filePath(QStringLiteral("defaults.plist"))};
    DiskWorkCoordinator diskWork;
    ManualClock clock;
    std::shared_ptr<FakeScanService> developer = std::make_shared<FakeScanService>();
    Gate junkGate, leftoverGate, trashGate, chatGate, updateGate;
    std::mutex mutex;
    QList<JunkCleanupScanProgress> junkProgress;
    std::optional<JunkCleanupScanResult> junk = someJunk;
    QList<AppLeftoverFinding> leftovers;
    TrashFindsScanner::Output trashFinds;
    QList<ScanFinding> chatMedia;
    // An empty list means the check ran and found nothing to update; no value means the check gave
    // no answer. The tests tell the two apart.
    std::optional<QStringList> updates = QStringList{};
    std::optional<InstalledAppUpdateCheckSettings> updateSettings;
    InstalledAppUpdateCheck realUpdateCheck; // answers in place of `updates` when set
    // A Mac Health check whose checkup waits at its gate; the model waits for it when it goes.
    Gate healthGate;
    std::unique_ptr<MacHealthModel> health;
    std::unique_ptr<SmartScanViewModel> model;
    std::vector<State> published;
};

TEST_F(SmartScanUnifiedRunTest, WhileWaitingForTheTurnItShowsTheLookingLineAndAResetGivesNothingBack)
{
    SmartScanViewModel& vm = make();
    // The test takes the turn itself, so the run can only queue behind it and no module starts.
    DiskWorkTurn held(diskWork, {});
    vm.runSmartScan(developer, QStringLiteral("User Home"));
    ASSERT_TRUE(waitUntil([&] { return diskWork.waiterCount() == 1; }));

    EXPECT_EQ(vm.stateCase(), State::scanningAll);
    // A queued run shows a small fixed fraction, not zero, although no module has done any work.
    EXPECT_DOUBLE_EQ(fraction(), 0.03);
    EXPECT_EQ(detail(), lookingLine);
    EXPECT_EQ(progress().cleanup, SmartScanModuleState::scanning(lookingLine));
    // No Mac Health model was attached here, so the performance part is unavailable from the
    // start.
    EXPECT_EQ(progress().performance,
              SmartScanModuleState::unavailable(QStringLiteral("Available separately in Performance")));
    EXPECT_TRUE(progress().cleanupProgress->findings.isEmpty());
    EXPECT_TRUE(progress().finishedCategories.isEmpty());

    vm.reset();
    ASSERT_TRUE(waitUntil([&] { return diskWork.waiterCount() == 0; }));
    // Delivers whatever the ended run may still have queued for this thread; without it a late
    // cancelled state would go unnoticed by the checks below.
    QCoreApplication::processEvents();
    EXPECT_EQ(vm.stateCase(), State::idle);
    EXPECT_EQ(std::count(published.begin(), published.end(), State::cancelled), 0) << "no cancel after a reset";
    EXPECT_EQ(developer->scans, 0);
    EXPECT_TRUE(diskWork.isOccupied()) << "the run never held the turn, so it gave none back";
    held.release();
    EXPECT_FALSE(diskWork.isOccupied());
}

TEST_F(SmartScanUnifiedRunTest, TheFiveLiveModulesDoneShowDoneWhileMacHealthStillRuns)
{
    // The first service blocks at healthGate and the second returns at once, so the checkup stays
    // unfinished until the test opens that gate.
    health = std::make_unique<MacHealthModel>(MacHealthModel::Services{[this](const QDateTime&) {
                                                                           healthGate.pass();
                                                                           return QList<SecurityCheck>();
                                                                       },
                                                                       [] { return QList<StartupFinding>(); }},
                                              DistributionEdition::direct, clock);
    SmartScanViewModel& vm = make();
    vm.setMacHealth(health.get());
    chatMedia = {telegramFinding};
    trashFinds = projectAndInstaller();
    openAll();
    const QLocale before;
    // The C locale names no country, and the update settings checked below must still carry the us
    // storefront. The default locale is shared by the whole process, so it is put back once the
    // run has started.
    QLocale::setDefault(QLocale::c());
    vm.runSmartScan(developer, QStringLiteral("User Home"));
    ASSERT_TRUE(waitUntil([&] { return developer->scans == 1; }));
    QLocale::setDefault(before);
    developer->send(ScanEvent::completed(ScanResult{{derivedData, developerLogs}, reportDate}));
    developer->close();

    // The state is tested before progress() is called, since that helper fails the test when no
    // full scan is showing.
    ASSERT_TRUE(waitUntil([&] {
        return vm.stateCase() == State::scanningAll
            && progress().cleanup.current() == SmartScanModuleState::Case::complete;
    }));
    EXPECT_EQ(progress().cleanup, SmartScanModuleState::complete(QStringLiteral("Done")));
    // The fraction is already full while the checkup is held, so Mac Health has no share in it.
    EXPECT_DOUBLE_EQ(fraction(), 1.0);
    EXPECT_TRUE(progress().finishedCategories.contains(QStringLiteral("Xcode")));
    EXPECT_TRUE(progress().finishedCategories.contains(QStringLiteral("System Junk")));
    // A module that found nothing has still finished its places.
    EXPECT_TRUE(progress().finishedCategories.contains(QStringLiteral("App Leftovers")));
    // Nothing is stored yet: the modules are done, but the report is not.
    EXPECT_FALSE(defaults.integerValue(QStringLiteral("nudges.lastSmartScanBytes")));

    healthGate.open();
    ASSERT_TRUE(waitForReport());
    // Developer Logs overlap System Junk, which ran, so they go; every other finding stays.
    const QList<ScanFinding>& findings = report().cleanupFindings();
    EXPECT_FALSE(rulesOf(findings).contains(developerLogs.ruleIdentifier));
    EXPECT_EQ(rulesOf(findings).first(), derivedData.ruleIdentifier);
    EXPECT_EQ(report().trashFinds.size(), 2);
    EXPECT_EQ(report().checkups.healthIssues, QStringList());
    EXPECT_EQ(report().checkups.appsWithUpdates, QStringList());
    EXPECT_EQ(report().junk, someJunk);
    ASSERT_TRUE(updateSettings);
    EXPECT_EQ(updateSettings->storefront, QStringLiteral("us"));
    EXPECT_EQ(updateSettings->operatingSystemVersion, QStringLiteral("15.0.0"));

    // The stored total must equal the findings that remain: 100 + 300 + 40 + 60 = 500 plus what
    // System Junk adds. The 7 bytes of the dropped developer logs are not in it.
    qint64 bytes = 0;
    for (const ScanFinding& finding : findings)
        bytes += finding.bytes;
    EXPECT_EQ(defaults.integerValue(QStringLiteral("nudges.lastSmartScanBytes")), bytes);
    EXPECT_EQ(defaults.dateValue(QStringLiteral("nudges.lastSmartScanDate")), fixedNow);
    // A finished run leaves neither a generation nor a service behind.
    EXPECT_FALSE(vm.scanGeneration());
    EXPECT_FALSE(vm.activeService());
}

TEST_F(SmartScanUnifiedRunTest, TheDetailComesFromTheFirstRunningModuleThatSaysSomething)
{
    JunkCleanupScanProgress reported;
    reported.fraction = 0.5;
    reported.currentLocation = QStringLiteral("Library/Caches");
    // Only the 2,000 bytes of application caches may show up; the 9,000 bytes of language files
    // are there to prove that they are left out.
    reported.cleanableBytesByCategory = {{JunkCleanupCategory::applicationCaches, 2'000},
                                         {JunkCleanupCategory::languageFiles, 9'000}};
    junkProgress = {reported};
    SmartScanViewModel& vm = make();
    vm.runSmartScan(developer, QStringLiteral("User Home"));
    ASSERT_TRUE(waitUntil([&] { return junkGate.arrivals() == 1 && developer->scans == 1; }));
    // Reaching the gate proves only that the worker has handed over its progress, so the displayed
    // text gets a wait of its own.
    ASSERT_TRUE(waitUntil([&] { return detail() == reported.currentLocation; }));
    // Only the Smart Scan categories count in the placeholder.
    // The modules still running keep their places open, found or not.
    ASSERT_TRUE(waitUntil([&] { return progress().finishedCategories.isEmpty(); }));
    ASSERT_EQ(progress().cleanupProgress->findings.size(), 1);
    EXPECT_EQ(progress().cleanupProgress->findings.first().bytes, 2'000);
    EXPECT_EQ(progress().cleanupProgress->findings.first().category, QStringLiteral("System Junk"));

    // An event with neither fraction nor text: its finding shows, the detail stays with the junk
    // scan, and the developer module counts as 0. With five equal shares the total is 0.5 / 5 =
    // 0.1.
    developer->send(ScanEvent::progress(ScanProgress{std::nullopt, QString(), {derivedData}, 1}));
    ASSERT_TRUE(
        waitUntil([&] { return rulesOf(progress().cleanupProgress->findings).contains(derivedData.ruleIdentifier); }));
    EXPECT_EQ(detail(), reported.currentLocation);
    EXPECT_DOUBLE_EQ(fraction(), 0.5 / 5);

    // Now the developer module has text, and it comes before the junk scan. The total becomes (0.4
    // + 0.5) / 5 = 0.18.
    developer->send(ScanEvent::progress(ScanProgress{0.4, QStringLiteral("Xcode"), {derivedData, developerLogs}, 2}));
    ASSERT_TRUE(waitUntil([&] { return detail() == QStringLiteral("Xcode"); }));
    EXPECT_DOUBLE_EQ(fraction(), (0.4 + 0.5) / 5);
    // A running developer scan shows nothing where System Junk reports.
    EXPECT_FALSE(rulesOf(progress().cleanupProgress->findings).contains(developerLogs.ruleIdentifier));

    // Text and fraction behave differently when an event lacks them: empty text falls back to the
    // next module at once, while the last known fraction of 0.4 is kept, so the total does not
    // drop.
    developer->send(ScanEvent::progress(ScanProgress{std::nullopt, QString(), {derivedData}, 3}));
    ASSERT_TRUE(waitUntil([&] { return detail() == reported.currentLocation; }));
    EXPECT_DOUBLE_EQ(fraction(), (0.4 + 0.5) / 5);
}

TEST_F(SmartScanUnifiedRunTest, FindingsComeInTheOrderTheModulesFinishAfterTheDevelopersOnes)
{
    chatMedia = {telegramFinding};
    SmartScanViewModel& vm = make();
    // These three modules find nothing, so they may finish at any time without affecting the order
    // under test.
    leftoverGate.open();
    trashGate.open();
    updateGate.open();
    vm.runSmartScan(developer, QStringLiteral("User Home"));
    ASSERT_TRUE(waitUntil([&] { return developer->scans == 1 && junkGate.arrivals() == 1; }));
    developer->send(ScanEvent::completed(ScanResult{{derivedData}, reportDate}));
    developer->close();
    chatGate.open();
    // Waiting for Chat Media to finish before the junk gate opens fixes the order of the two;
    // opening both together would leave it to the threads.
    ASSERT_TRUE(waitUntil([&] { return progress().finishedCategories.contains(QStringLiteral("Chat Media")); }));
    junkGate.open();
    ASSERT_TRUE(waitForReport());

    const QStringList rules = rulesOf(report().cleanupFindings());
    // Stops the test here if findings are absent, since the indexed reads below need three
    // entries.
    ASSERT_GE(rules.size(), 3);
    EXPECT_EQ(rules.at(0), derivedData.ruleIdentifier);
    EXPECT_EQ(rules.at(1), telegramFinding.ruleIdentifier);
    EXPECT_TRUE(rules.at(2).startsWith(QStringLiteral("junk."))) << rules.at(2).toStdString();
}

TEST_F(SmartScanUnifiedRunTest, ANewerScanWaitsUntilEveryModuleOfTheOldOneHasReturned)
{
    SmartScanViewModel& vm = make();
    vm.runSmartScan(developer, QStringLiteral("User Home"));
    ASSERT_TRUE(waitUntil([&] { return junkGate.arrivals() == 1 && chatGate.arrivals() == 1; }));
    auto newer = std::make_shared<FakeScanService>();
    vm.runSmartScan(newer, QStringLiteral("User Home"));
    // The newer run is queued because the older one keeps the turn while its workers are held,
    // even though it has been superseded.
    ASSERT_TRUE(waitUntil([&] { return diskWork.waiterCount() == 1; }));
    EXPECT_GE(developer->cancels, 1);

    // Can be set this late because the chat worker reads it only after its gate. It gives the old
    // run a finding that must not leak into the newer scan.
    chatMedia = {telegramFinding};
    // The trash gate is left out on purpose: one worker still held must be enough to keep the
    // newer run waiting.
    for (Gate* gate : {&junkGate, &leftoverGate, &chatGate, &updateGate})
        gate->open();
    developer->close();
    // The old run's outcomes change nothing of the newer scan, which still waits.
    QCoreApplication::processEvents();
    EXPECT_EQ(vm.stateCase(), State::scanningAll);
    EXPECT_EQ(detail(), lookingLine);
    EXPECT_TRUE(progress().cleanupProgress->findings.isEmpty());
    EXPECT_TRUE(progress().finishedCategories.isEmpty());
    EXPECT_EQ(newer->scans, 0);
    EXPECT_EQ(diskWork.waiterCount(), 1) << "the old run still waits for its trash finds";

    // The last old worker returns, the turn is given back, and only now does the newer service get
    // its scan.
    trashGate.open();
    ASSERT_TRUE(waitUntil([&] { return newer->scans == 1; }));
    newer->send(ScanEvent::completed(ScanResult{{}, reportDate}));
    newer->close();
    ASSERT_TRUE(waitForReport());
    // Being replaced by a newer run is not shown as a cancellation.
    EXPECT_EQ(std::count(published.begin(), published.end(), State::cancelled), 0);
}

TEST_F(SmartScanUnifiedRunTest, AFailedDeveloperScanStillReportsWhatTheOtherModulesFound)
{
    // The developer error is handled in two ways. With findings from another module the cleanup
    // completes and lists the error as an inaccessible location with the prefix "Developer files:
    // "; with none, the whole cleanup is unavailable with the bare message and no byte total is
    // stored.
    const struct {
        const char* name;
        QList<ScanFinding> chatMedia;
        Result cleanup;
        bool writesNudges;
    } cases[] = {
        {"other findings",
         {telegramFinding},
         Result::completed({ScanResult{{}, fixedNow}, {QStringLiteral("Developer files: Disk gone")}}),
         true},
        {"nothing else", {}, Result::unavailable(QStringLiteral("Disk gone")), false},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        // Makes the junk scan throw, as its findings would otherwise keep the second case from
        // being empty.
        junk.reset();
        chatMedia = example.chatMedia;
        // Clears the total stored by the previous case, which would otherwise look as if this one
        // had written it.
        defaults.removeValue(QStringLiteral("nudges.lastSmartScanBytes"));
        SmartScanViewModel& vm = make();
        openAll();
        vm.runSmartScan(developer, QStringLiteral("User Home"));
        ASSERT_TRUE(waitUntil([&] { return developer->scans == 1; }));
        developer->send(ScanEvent::failed(ScanIssue(QStringLiteral("Disk gone")), std::nullopt));
        developer->close();
        ASSERT_TRUE(waitForReport());

        EXPECT_EQ(report().cleanup.isCompleted(), example.cleanup.isCompleted());
        // Compares locations and rule identifiers only, so the scan's date plays no part in the
        // completed case.
        if (const CleanupScanResult* cleanup = report().cleanup.completedValue()) {
            EXPECT_EQ(cleanup->inaccessibleLocations, example.cleanup.completedValue()->inaccessibleLocations);
            EXPECT_EQ(rulesOf(cleanup->scan.findings), rulesOf(example.chatMedia));
        } else {
            EXPECT_EQ(report().cleanup, example.cleanup);
        }
        EXPECT_FALSE(report().junk) << "the junk scan threw";
        EXPECT_EQ(defaults.integerValue(QStringLiteral("nudges.lastSmartScanBytes")).has_value(), example.writesNudges);
        // The service's stream is closed and its scan count is already 1, so the next case needs a
        // fresh one; the model that used the old one is dropped first.
        model.reset();
        developer = std::make_shared<FakeScanService>();
    }
}

TEST_F(SmartScanUnifiedRunTest, WithDeveloperFilesHiddenTheDeveloperPlacesAreLeftOut)
{
    // The set of visible tools is empty, so developer cleanup counts as hidden.
    OptionalTools tools(defaults, QSet<AppRoute>{});
    ASSERT_FALSE(tools.isVisible(AppRoute::developerCleanup));
    trashFinds = projectAndInstaller();
    SmartScanViewModel& vm = make();
    vm.setOptionalTools(&tools);
    openAll();
    vm.runSmartScan(developer, QStringLiteral("User Home"));
    ASSERT_TRUE(waitUntil([&] { return developer->scans == 1; }));
    developer->send(ScanEvent::completed(ScanResult{{derivedData}, reportDate}));
    developer->close();
    ASSERT_TRUE(waitForReport());

    EXPECT_EQ(vm.leftOutCategories(), SmartScanViewModel::developerOnlyCategories());
    // Hiding works across modules: it drops the developer scan's own finding and also the project
    // build that the trash module found, while the installer from that same module stays.
    const QStringList rules = rulesOf(report().cleanupFindings());
    EXPECT_FALSE(rules.contains(derivedData.ruleIdentifier));
    EXPECT_FALSE(rules.contains(QStringLiteral("trash.projectBuild")));
    EXPECT_TRUE(rules.contains(QStringLiteral("trash.installer")));
    // The raw trash finds are filtered along with the cleanup findings, so the two lists still
    // agree.
    ASSERT_EQ(report().trashFinds.size(), 1);
    EXPECT_EQ(report().trashFinds.first().group, TrashFindGroup::installer);
}

TEST_F(SmartScanUnifiedRunTest, TheUpdateCheckLosesTheRaceAfterFiveSecondsOnTheClock)
{
    SmartScanViewModel& vm = make();
    for (Gate* gate : {&junkGate, &leftoverGate, &trashGate, &chatGate})
        gate->open();
    // The held check has an application to name, so a report without an answer can only mean that
    // the time limit won.
    updates = QStringList{QStringLiteral("Editor")};
    vm.runSmartScan(developer, QStringLiteral("User Home"));
    ASSERT_TRUE(waitUntil([&] { return updateGate.arrivals() == 1; }));
    developer->send(ScanEvent::completed(ScanResult{{}, reportDate}));
    developer->close();
    // Time may move only once the time limit is asleep on the clock; advanced earlier, the seconds
    // would pass before its deadline was set.
    ASSERT_TRUE(clock.waitForSleepers(1));
    // After 4 seconds the scan must still be running; one more makes 5 and ends the wait, though
    // the update worker is still at its gate.
    clock.advance(std::chrono::seconds(4));
    QCoreApplication::processEvents();
    EXPECT_EQ(vm.stateCase(), State::scanningAll);
    clock.advance(std::chrono::seconds(1));
    ASSERT_TRUE(waitForReport());
    EXPECT_EQ(report().checkups.appsWithUpdates, std::nullopt);
}

// The update check as the application makes it, over one application whose appcast offers 2.0
// over its 1.0, or whose appcast cannot be read.
class SmartScanUpdateModuleTest : public SmartScanUnifiedRunTest {
protected:
    // Runs a whole scan and returns the update part of the report. With feedAnswers false the only
    // feed throws. The checks are EXPECT because ASSERT cannot be used in a function that returns
    // a value, which is why the report is tested again before it is read.
    std::optional<QStringList> updateFinding(bool feedAnswers)
    {
        apps.addApplication(
            {.name = QStringLiteral("Viewer"),
             .bundleIdentifier = QStringLiteral("com.example.viewer"),
             .shortVersion = QStringLiteral("1.0"),
             .extraInfo = {{QStringLiteral("SUFeedURL"), QStringLiteral("https://feeds.example.com/viewer.xml")}}});
        InstalledAppUpdateSources sources;
        sources.applicationRoots = {apps.applicationsPath()};
        sources.libraryRoot = apps.libraryPath();
        // Answers in place of the network. It is called for the feed address given in the
        // application's extra info, and the offered 2.0 is newer than the installed 1.0.
        sources.feedLoader = [feedAnswers](const QUrl& url, std::stop_token) -> QByteArray {
            if (!feedAnswers)
                throw UpdateMetadataNetworkError(url, QStringLiteral("offline"));
            return "<rss><channel><item><title>Viewer 2.0</title>"
                   "<enclosure url=\"https://feeds.example.com/viewer-2.0.zip\" length=\"9\" "
                   "vivuvar:shortVersionString=\"2.0\"/></item></channel></rss>";
        };
        // Once set, this takes the place of the canned updates list, so the real check runs behind
        // the same gate.
        realUpdateCheck = installedAppUpdateCheck(std::move(sources));
        SmartScanViewModel& vm = make();
        openAll();
        vm.runSmartScan(developer, QStringLiteral("User Home"));
        EXPECT_TRUE(waitUntil([&] { return developer->scans == 1; }));
        developer->send(ScanEvent::completed(ScanResult{{}, reportDate}));
        developer->close();
        EXPECT_TRUE(waitForReport());
        return model->state().report() ? report().checkups.appsWithUpdates : std::nullopt;
    }

    test::HomeFixture apps;
};

TEST_F(SmartScanUpdateModuleTest, TheUpdateFindingNamesAnApplicationItsFeedOffersANewerVersionOf)
{
    EXPECT_EQ(updateFinding(true), QStringList{QStringLiteral("Viewer")});
}

TEST_F(SmartScanUpdateModuleTest, TheUpdateFindingNamesNothingWhenEverySourceFails)
{
    // No value, not an empty list: with every source failing, the check cannot claim that nothing
    // needs an update.
    EXPECT_EQ(updateFinding(false), std::nullopt);
}

TEST(SmartScanModuleTest, TheDeveloperModuleKeepsTheLastResultUntilItsStreamEnds)
{
    const ScanResult found{{derivedData}, reportDate};
    const ScanIssue issue(QStringLiteral("Disk gone"));
    // The last closing event decides. A failure after a completed scan discards its result, a
    // completed scan after a failure replaces the error, and progress alone never counts as a
    // result, even with findings in it.
    const struct {
        const char* name;
        std::vector<ScanEvent> events;
        Result result;
        // What can still be shown of the scan apart from its result: a cancelled scan has an
        // unavailable result but keeps the findings it was sent with.
        std::optional<ScanResult> partial;
        // Whether take() asks for more events. Only the cancelled event ends the reading;
        // completed and failed do not, since another event may follow and change the outcome.
        bool readsOn;
    } cases[] = {
        {"completed then failed",
         {ScanEvent::completed(found), ScanEvent::failed(issue, std::nullopt)},
         Result::unavailable(issue.message()),
         std::nullopt,
         true},
        {"failed then completed",
         {ScanEvent::failed(issue, std::nullopt), ScanEvent::completed(found)},
         Result::completed({found, {}}),
         found,
         true},
        {"limited",
         {ScanEvent::completedLimited(found, {QStringLiteral("Mail")})},
         Result::completed({found, {QStringLiteral("Mail")}}),
         found,
         true},
        {"only progress",
         {ScanEvent::progress(ScanProgress{0.5, {}, {derivedData}, 1})},
         Result::unavailable(QStringLiteral("Cleanup scan ended before producing a result.")),
         std::nullopt,
         true},
        {"cancelled", {ScanEvent::cancelled(found)}, Result::unavailable(QStringLiteral("Cancelled")), found, false},
    };
    for (const auto& example : cases) {
        SCOPED_TRACE(example.name);
        DeveloperModuleReading reading;
        bool readsOn = true;
        // Keeps the answer to the last event only, which is the one the table describes.
        for (const ScanEvent& event : example.events)
            readsOn = reading.take(event);
        EXPECT_EQ(readsOn, example.readsOn);
        EXPECT_EQ(reading.result(), example.result);
        EXPECT_EQ(reading.partialResult(), example.partial);
    }

    // Stopping from outside ends like a cancelled event: the result turns to Cancelled even though
    // a completed one had arrived, and the findings remain as the partial result.
    DeveloperModuleReading stopped;
    stopped.take(ScanEvent::completed(found));
    stopped.stop();
    EXPECT_EQ(stopped.result(), Result::unavailable(QStringLiteral("Cancelled")));
    EXPECT_EQ(stopped.partialResult(), found);
}

TEST(SmartScanModuleTest, OnlyWellEvidencedLeftoversOfAppsThatAreGoneReachSmartScan)
{
    using Lifecycle = LeftoverOwnerLifecycleState;
    using Strength = LeftoverEvidenceStrength;
    using Exclusivity = LeftoverOwnershipExclusivity;
    using Route = LeftoverFindingRoute;
    using Risk = LeftoverRemovalRisk;
    // The first row passes with the weakest values accepted here: possibly removed, moderate
    // evidence, unknown exclusivity and medium risk. The second differs only in shared ownership
    // and is refused. The refused rows further down each have one disqualifying value, such as an
    // active owner, weak evidence, another route or high risk.
    const struct {
        Route route;
        Lifecycle lifecycle;
        Strength strength;
        Exclusivity exclusivity;
        Risk risk;
        bool kept;
    } cases[] = {
        {Route::appLeftovers, Lifecycle::possiblyRemoved, Strength::moderate, Exclusivity::unknown, Risk::medium, true},
        {Route::appLeftovers, Lifecycle::possiblyRemoved, Strength::moderate, Exclusivity::shared, Risk::medium, false},
        {Route::appLeftovers, Lifecycle::removed, Strength::verified, Exclusivity::exclusive, Risk::low, true},
        {Route::appLeftovers, Lifecycle::active, Strength::verified, Exclusivity::exclusive, Risk::low, false},
        {Route::appLeftovers, Lifecycle::unknown, Strength::verified, Exclusivity::exclusive, Risk::low, false},
        {Route::appLeftovers, Lifecycle::removed, Strength::weak, Exclusivity::exclusive, Risk::low, false},
        {Route::userCache, Lifecycle::removed, Strength::strong, Exclusivity::exclusive, Risk::low, false},
        {Route::appLeftovers, Lifecycle::removed, Strength::strong, Exclusivity::exclusive, Risk::high, false},
        {Route::appLeftovers, Lifecycle::removed, Strength::strong, Exclusivity::exclusive, Risk::blocked, false},
    };
    for (const auto& example : cases) {
        AppLeftoverFinding leftover;
        leftover.assessment.route = example.route;
        leftover.assessment.lifecycle = example.lifecycle;
        leftover.assessment.evidenceStrength = example.strength;
        leftover.assessment.exclusivity = example.exclusivity;
        leftover.assessment.removalRisk = example.risk;
        // The rows have no names, so the enum values are printed as numbers to show which one
        // failed.
        EXPECT_EQ(SmartScanViewModel::keepsLeftover(leftover), example.kept)
            << int(example.route) << int(example.lifecycle) << int(example.strength) << int(example.exclusivity)
            << int(example.risk);
    }
}

} // namespace
