/*
 * Runs one scenario over nine tools: plant files in a temporary home, bring a tool's model to the
 * point where its finds can be removed, delete one find behind the model's back, then start the
 * removal and read what the tool reports. Each scenario is a plain function that builds its own
 * home and model and condenses the outcome into a Shown, so one parameterised test can judge the
 * tools by the same rules. The order inside a scenario matters: the expected size is taken before
 * the hand deletion, the deletion falls between scan and removal, and the texts are read once the
 * removal has ended.
 */
#include "access/AuthorizedScanRootBuiltIns.h"
#include "app/PlantedToolHome.h"
#include "cleanup/removal/RemovalTarget.h"
#include "disk/DiskWorkCoordinator.h"
#include "disk/FallbackDirectoryReader.h"
#include "platform/concurrency/BackgroundPool.h"
#include "platform/concurrency/ManualClock.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/SystemLocations.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/fs/FreedesktopTrash.h"
#include "platform/fs/ItemAttributes.h"
#include "storage/LiveFileInventoryStore.h"
#include "storage/UnavailableFileInventoryStore.h"
#include "storage/owned/PerformanceCacheActivityCenter.h"
#include "support/FutureWait.h"
#include "support/HomeFixture.h"
#include "support/ParameterNames.h"
#include "support/SteppingClock.h"
#include "support/TemporaryDirectory.h"
#include "support/TestConstants.h"
#include "support/WaitUntil.h"
#include "tools/aiclutter/AIClutterViewModel.h"
#include "tools/aiclutter/view/AIClutterPageModel.h"
#include "tools/junk/JunkCleanFixture.h"
#include "tools/junk/JunkCleanupViewModel.h"
#include "tools/junk/view/JunkCleanupPageModel.h"
#include "tools/largefiles/LargeOldFilesViewModel.h"
#include "tools/largefiles/LargeOldRecordValues.h"
#include "tools/largefiles/LocalLargeOldFileTrashService.h"
#include "tools/largefiles/PersonalLargeFileScanService.h"
#include "tools/largefiles/PersonalScanPathRules.h"
#include "tools/largefiles/view/LargeOldFilesPageModel.h"
#include "tools/leftovers/AppLeftoversViewModel.h"
#include "tools/leftovers/ApplicationLeftoverScanService.h"
#include "tools/leftovers/LeftoverRemoval.h"
#include "tools/leftovers/view/AppLeftoversPageModel.h"
#include "tools/screenshots/view/FakeScreenshotScanner.h"
#include "tools/screenshots/view/ScreenshotFinderPageModel.h"
#include "tools/screenshots/view/ScreenshotFinderViewModel.h"
#include "tools/smartscan/SmartOptimizationResult.h"
#include "tools/smartscan/SmartScanViewModel.h"
#include "tools/smartscan/installers/InstallersViewModel.h"
#include "tools/smartscan/installers/view/InstallersText.h"
#include "tools/smartscan/screens/SmartScanScreenFigures.h"
#include "tools/uninstaller/ReviewFixture.h"
#include "tools/uninstaller/view/ApplicationsPageModel.h"
#include "tools/veviroduz/view/SpaceMapRemovalFixture.h"
#include "tools/veviroduz/view/SpaceMapRemovalModel.h"
#include "tools/veviroduz/view/VevirOduzToolViewModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>

namespace corvane {
namespace {

using test::allocatedSizeOf;
using test::waitUntil;

constexpr qint64 largeFileSize = 60'000'000; // above what Large & Old Files lists

// What a tool showed after removing two ticked items of which one was deleted by hand after the
// scan.
struct Shown {
    // Scenarios join several texts with line breaks here, so a failure wording in a side note or
    // an error message is caught by the same search as the main sentence.
    QString doneTexts; // every line of the done page (or the receipt) that speaks of the removal
    qint64 freedBytes = 0; // what the page counts as freed
    // Stays -1 when the scenario never meets the kept item. The test demands at least 0 before it
    // compares, because a missing Space Map receipt also reads as -1 and the two would otherwise
    // match.
    qint64 removedItemBytes = -1; // what the tool listed for the item that it removed
    // Starts as true so that a scenario which returns early fails the test rather than passing by
    // default.
    bool listsGone = true; // the kept result still offers the gone item, or keeps its tick
};

// A Mac-shaped home with the junk engine's fixture; each tool is made over its real scan or one
// that finds what was planted, and removes through its real remover.
class GoneHome : public test::PlantedToolHome {
public:
    // A destructor's body runs before its members and base go, so jobs still in the shared pool
    // finish while the home and the settings file exist. Locals that a scenario declares after its
    // home, such as the model, are already gone by then, as locals are destroyed in reverse order.
    ~GoneHome() { corvane::backgroundPool().waitForDone(); }

    // Gives the file its length by resizing and writes no data, so a 60,000,000 byte file costs
    // little time and, where the file system supports holes, little disk. The file must open
    // first: the || skips the resize otherwise. An exception ends the scenario at once, which a
    // value-returning function cannot do with ASSERT.
    QString sparseFile(const QString& relative) const
    {
        const QString path = junk.home.addFile(relative);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !file.resize(largeFileSize))
            throw std::runtime_error("could not size " + path.toStdString());
        return path;
    }

    UserDefaults defaults{dir.filePath(QStringLiteral("defaults.plist"))};
};

// Uses plain Qt calls, so no model hears of the deletion. A folder goes with its contents. A
// failure throws instead of letting the scenario go on, since with the item still there the run
// would be an ordinary removal of two items.
void removeByHand(const QString& path)
{
    if (QFileInfo(path).isDir() ? !QDir(path).removeRecursively() : !QFile::remove(path))
        throw std::runtime_error("could not delete " + path.toStdString());
}

// System Junk over the real scan and clean of the fixture's service. The two logs differ in size
// so that the freed figure tells which was counted: at their requested sizes the kept one gives
// 32,768 bytes, while counting both would give 49,152.
Shown systemJunk()
{
    GoneHome home;
    const QString kept = home.junk.oldFile(QStringLiteral("Library/Logs/first.log"), 32 * 1024);
    const QString gone = home.junk.oldFile(QStringLiteral("Library/Logs/second.log"), 16 * 1024);
    JunkCleanupViewModel::Environment environment;
    environment.defaults = &home.defaults;
    environment.diskWork = &home.junk.coordinator;
    // The scan and clean callbacks hold the home by reference. That works because the model is
    // declared after the home and is therefore destroyed before it.
    environment.scan = [&home](const std::optional<QString>& owner,
                               const JunkCleanupService::ScanProgressHandler& progress,
                               std::stop_token stop) { return home.junk.service().scan(owner, progress, stop); };
    environment.clean = [&home](const QList<JunkCleanupItem>& items,
                                const JunkCleanupService::CleanProgressHandler& progress,
                                std::stop_token stop) { return home.junk.service().clean(items, progress, stop); };
    // Reports no running applications and makes reopening a no-op, so the outcome does not hang on
    // what the machine happens to run.
    environment.runningApplications = [] { return RunningApplicationInstances(); };
    environment.reopenApplications = [](const QList<QUrl>&) {};
    environment.ownBundleIdentifier = QStringLiteral("app.corvane.Corvane");
    JunkCleanupViewModel model(std::move(environment));
    JunkCleanupPageModel page;
    page.setViewModel(&model);
    model.startScan();
    EXPECT_TRUE(waitUntil([&] { return model.stateCase() == JunkCleanupViewModel::State::ready; }));
    QList<JunkCleanupItem> ticked;
    Shown shown;
    // The items passed to clean() are copies of the scan's own records, so the gone one still
    // carries its old path and size when the removal reaches it. The expected size comes from the
    // same record, which means the tool is compared with its own figure.
    for (const JunkCleanupItem& item : model.result()->items) {
        if (item.url == kept || item.url == gone)
            ticked.append(item);
        if (item.url == kept)
            shown.removedItemBytes = item.allocatedSize;
    }
    // Guards the premise: if the scan had missed one of the logs, the rest would prove nothing
    // about a gone item.
    EXPECT_EQ(ticked.size(), 2);

    removeByHand(gone);
    model.clean(ticked);
    // The clean runs apart from this call, so page and model are read once the state says
    // completed.
    EXPECT_TRUE(waitUntil([&] { return model.stateCase() == JunkCleanupViewModel::State::completed; }));
    EXPECT_FALSE(QFileInfo::exists(kept));
    shown.doneTexts = page.doneDetail() + u'\n' + (page.hasDoneNote() ? page.doneNote() : QString());
    shown.freedBytes = model.freedBytes();
    // Looks in two places, because the gone item could leave the result and still linger in the
    // selection, or the other way round.
    shown.listsGone = std::any_of(model.result()->items.cbegin(), model.result()->items.cend(),
                                  [&](const JunkCleanupItem& item) { return item.url == gone; })
        || std::any_of(model.selectionSnapshot().items.cbegin(), model.selectionSnapshot().items.cend(),
                       [&](const JunkCleanupItem& item) { return item.url == gone; });
    return shown;
}

// Smart Scan's junk step, over the real junk engine's scan of the home.
Shown smartScan()
{
    // No scan is run through the model here. The junk service scans directly, and its result is
    // wrapped in a report that is handed to the model as if a unified scan had finished.
    GoneHome home;
    const QString kept = home.junk.oldFile(QStringLiteral("Library/Logs/first.log"), 32 * 1024);
    const QString gone = home.junk.oldFile(QStringLiteral("Library/Logs/second.log"), 16 * 1024);
    // Null until unifiedRun stores the id of the run that the model started. It is declared before
    // the model because the callback writes to it by reference.
    QUuid generation;
    SmartScanViewModel::Environment environment;
    environment.diskWork = &home.junk.coordinator;
    environment.paths = home.appPaths();
    environment.system = SystemLocations::underRoot(home.junk.home.rootPath());
    environment.unifiedRun = [&generation](SmartScanViewModel&, const std::shared_ptr<ScanService>&,
                                           const QUuid& started) { generation = started; };
    environment.runningApplications = [] { return RunningApplicationInstances(); };
    environment.junkClean = [&home](const QList<JunkCleanupItem>& items) {
        return home.junk.service().clean(items, {});
    };
    SmartScanViewModel model(nullptr, AuthorizedRootStore(home.defaults),
                             std::make_shared<UnavailableFileInventoryStore>(QStringLiteral("test")),
                             std::move(environment));
    // Scanned before the hand deletion, so the report built below still holds both logs.
    const JunkCleanupScanResult found = home.junk.service().scan(std::nullopt, {});
    Shown shown;
    for (const JunkCleanupItem& item : found.items) {
        if (item.url == kept)
            shown.removedItemBytes = item.allocatedSize;
    }
    SmartScanReport report;
    report.cleanup = SmartScanModuleResult<CleanupScanResult>::completed(
        {ScanResult{model.junkFindings(found), QDateTime::currentDateTimeUtc()}, {}});
    report.performance = SmartScanModuleResult<PerformanceAssessment>::unavailable(QStringLiteral("none"));
    report.generatedAt = QDateTime::currentDateTimeUtc();
    report.junk = found;
    // The start has to come first: it is what leads to unifiedRun filling in generation, and
    // completeUnifiedScan() is then given that id. The state check confirms that the report was
    // taken up for this run.
    model.startSmartScan();
    model.completeUnifiedScan(generation, report);
    EXPECT_EQ(model.stateCase(), SmartScanViewModel::State::scanComplete);
    model.beginReview();

    removeByHand(gone);
    EXPECT_TRUE(test::finishesThroughEventLoop(model.cleanJunk({})));
    // Lets events that were queued when the clean finished be delivered before the optimization is
    // closed.
    QCoreApplication::processEvents();
    model.completeOptimization(std::nullopt, std::nullopt, {});
    EXPECT_FALSE(QFileInfo::exists(kept));
    const SmartOptimizationResult* result = model.state().optimizationResult();
    EXPECT_NE(result, nullptr);
    // EXPECT_NE records a failure but does not stop the function, so this return keeps the null
    // pointer from being dereferenced. The Shown it gives back has no texts and listsGone still
    // true.
    if (!result)
        return shown;
    shown.doneTexts = smartscan_screens::doneDetail(*result);
    // Only what the junk step took: the logs are the only junk of the home.
    shown.freedBytes = result->freedBytes();
    // Its done page offers no review of what is left, only a new start.
    shown.listsGone = false;
    return shown;
}

// Large & Old Files over its real scan service, with an isolated inventory store and a trash
// service whose move is redirected. Both files have the same length, so counting the gone one as
// freed would double the figure.
Shown largeOldFiles()
{
    GoneHome home;
    const QString kept = home.sparseFile(QStringLiteral("Movies/trip.mov"));
    const QString gone = home.sparseFile(QStringLiteral("Movies/holiday.mov"));
    std::shared_ptr<LiveFileInventoryStore> inventory = LiveFileInventoryStore::openIsolated();
    // A deque, since each scan service keeps a pointer to its clock and emplace_back on a deque
    // leaves existing elements where they are. A vector could move them and leave earlier services
    // with dangling pointers.
    std::deque<test::SteppingClock> clocks;
    DiskWorkCoordinator diskWork;
    LargeOldFilesEnvironment environment;
    environment.makeScanService = [&](const AuthorizedScanRoot& root, const QList<AuthorizedScanRoot>& extras,
                                      const std::shared_ptr<FileInventoryStore>& store) {
        // The size is read before the new clock is added, so the first service starts at fixedNow,
        // the second 60 seconds later, the third 120 seconds later.
        clocks.emplace_back(test::fixedNow.addSecs(60 * qint64(clocks.size())));
        return std::make_shared<PersonalLargeFileScanService>(
            root, extras, std::chrono::seconds(3), store, QStringList{}, personalScanMinimumFileSize,
            makeStandardDirectoryReader(), nullptr,
            PersonalLargeFileScanService::Environment{&clocks.back(), {}, home.home(), {}});
    };
    environment.diskWork = &diskWork;
    environment.paths = home.appPaths();
    environment.system = SystemLocations::underRoot(home.junk.home.rootPath());
    // The real trash service, but the move itself goes through the home's intoTestTrash(), and the
    // path that gives back is reported as the item's new place.
    auto trash = std::make_shared<LocalLargeOldFileTrashService>(
        [&home](const RemovalTarget& target) { return std::optional<QString>(home.intoTestTrash(target.path)); });
    LargeOldFilesViewModel model(
        inventory, [] { return test::fixedNow; }, trash, environment);
    LargeOldFilesPageModel page;
    page.setViewModel(&model);
    model.startPersonalScan();
    // Waits for more than the end of the scan. The removal shares this coordinator, so it should
    // be free again first, and both records must have arrived or the selection below would be
    // incomplete.
    EXPECT_TRUE(waitUntil(
        [&] { return !model.isScanningPersonalFiles() && !diskWork.isOccupied() && model.records().size() == 2; }));
    // Records name their files relative to the home, so the absolute path is translated once for
    // the comparison after the removal.
    const QString goneRelative = home.relativeToHome(gone);
    Shown shown;
    for (const FileInventoryRecord& record : model.records()) {
        // Takes the size from the tool's own function. The file is sparse, so its length and the
        // space it occupies can differ widely, and measuring it here could pick the wrong one of
        // the two.
        if (record.relativePath == home.relativeToHome(kept))
            shown.removedItemBytes = largeOldFileSize(record);
    }
    model.setSelection(model.records(), true);
    const QList<AuthorizedScanRoot> roots{makePersonalFilesRoot(home.appPaths(), test::fixedNow)};

    removeByHand(gone);
    EXPECT_TRUE(test::finishesThroughEventLoop(model.moveSelectedToTrash(roots, true)));
    // Gives queued change notifications a chance to arrive before the page's texts are read.
    QCoreApplication::processEvents();
    EXPECT_FALSE(QFileInfo::exists(kept));
    shown.doneTexts = page.doneDetail() + u'\n' + (page.hasDoneNote() ? page.doneNote() : QString()) + u'\n'
        + model.trashMessageText();
    shown.freedBytes = model.lastRemovedBytes();
    // A record that is still listed and a tick that still counts bytes are separate leftovers.
    // Either one makes this true.
    shown.listsGone =
        std::any_of(model.records().cbegin(), model.records().cend(),
                    [&](const FileInventoryRecord& record) { return record.relativePath == goneRelative; })
        || model.selectedBytes() > 0;
    return shown;
}

// Screenshots with a fake scanner: the files are real, but the finds are built by hand and sent as
// scan events. What is exercised is the model's removal and the page's wording, not the detection
// of screenshots.
Shown screenshots()
{
    GoneHome home;
    const QString kept = home.junk.home.addFile(QStringLiteral("Desktop/Screenshot 2026-12-01 at 10.00.00.png"),
                                                96 * 1024, test::HomeFixture::Allocation::Real);
    const QString gone = home.junk.home.addFile(QStringLiteral("Desktop/Screenshot 2026-12-02 at 11.00.00.png"),
                                                64 * 1024, test::HomeFixture::Allocation::Real);
    // Held by both the test and the model, so that the test can send events into the scan which
    // the model started.
    auto scanner = std::make_shared<FakeScreenshotScanner>();
    ScreenshotFinderEnvironment environment;
    environment.moveToTrash = [&home](const RemovalTarget& target) {
        return std::optional<QString>(home.intoTestTrash(target.path));
    };
    ScreenshotFinderViewModel model(scanner, nullptr, environment);
    ScreenshotFinderPageModel page;
    page.setViewModel(&model);
    const AuthorizedScanRoot root = makePersonalFilesRoot(home.appPaths(), test::fixedNow);
    model.startScan({root});
    QList<ScreenshotItem> found;
    for (const QString& path : {kept, gone}) {
        ScreenshotItem& item = found.emplaceBack();
        item.relativePath = home.relativeToHome(path);
        // The id is the root's UUID in upper case without braces, a colon and the path relative to
        // the home, so the first one ends in ":Desktop/Screenshot 2026-12-01 at 10.00.00.png". The
        // same id is used below to tick the item.
        item.id = root.id.toString(QUuid::WithoutBraces).toUpper() + u':' + item.relativePath;
        item.url = QUrl::fromLocalFile(path);
        item.authorizedRootIdentifier = root.id;
        item.displayName = QFileInfo(path).fileName();
        item.logicalSize = QFileInfo(path).size();
        // Measured on the planted file with the helper that also yields the expected size, so the
        // two figures agree unless the model counts something else.
        item.allocatedSize = allocatedSizeOf(path);
        item.confidence = ScreenshotConfidence::confirmed;
    }
    // The finds go ahead of the completion event, so the model has both items by the time it
    // reports the loaded phase.
    scanner->send(ScreenshotScanEvent::Upsert{found});
    scanner->send(ScreenshotScanEvent::Completed{});
    EXPECT_TRUE(waitUntil([&] { return model.phase() == ScreenshotFinderViewModel::Phase::loaded; }));
    for (const ScreenshotItem& item : found)
        model.toggleSelection(item.id);
    EXPECT_EQ(model.selectedCount(), 2);
    Shown shown;
    // Has to be measured now, since the file is gone once the removal has run.
    shown.removedItemBytes = allocatedSizeOf(kept);

    removeByHand(gone);
    model.removeSelected(true);
    EXPECT_TRUE(waitUntil([&] { return model.phase() == ScreenshotFinderViewModel::Phase::completed; }));
    EXPECT_FALSE(QFileInfo::exists(kept));
    shown.doneTexts = page.doneDetail();
    // Read by property name. If the name were unknown, the value would be invalid and turn into 0,
    // which does not equal the size of a file with real content.
    shown.freedBytes = model.property("vaultedBytes").toLongLong();
    shown.listsGone = model.selectedCount() > 0
        || std::any_of(model.items().cbegin(), model.items().cend(),
                       [&](const ScreenshotItem& item) { return item.url.toLocalFile() == gone; });
    return shown;
}

// Installers over the real search and the real remover. The files are deleted permanently, so this
// scenario needs no trash folder.
Shown installers()
{
    GoneHome home;
    const QString kept = home.junk.home.addFile(QStringLiteral("Downloads/Inkwell-2.3.dmg"), 48 * 1024,
                                                test::HomeFixture::Allocation::Real);
    const QString gone = home.junk.home.addFile(QStringLiteral("Downloads/Quill-1.0.dmg"), 24 * 1024,
                                                test::HomeFixture::Allocation::Real);
    const SystemLocations system = SystemLocations::underRoot(home.junk.home.rootPath());
    // The scan callback ignores the path it is given and searches the planted home. It holds home
    // and system by reference, and both are declared before the model so that they outlive it.
    InstallersViewModel model(
        home.home(), [&](const QString&) { return InstallersViewModel::scanDownloadedInstallers(home.home(), system); },
        InstallersViewModel::Clean(&InstallersViewModel::removeInstallerFinds), [] { return true; });
    model.scan();
    EXPECT_TRUE(waitUntil([&] { return model.state() == InstallersViewModel::State::ready; }));
    EXPECT_EQ(model.installers().size(), 2);
    for (const InstallerFile& file : model.installers())
        model.toggle(file.id());
    Shown shown;
    shown.removedItemBytes = allocatedSizeOf(kept);

    removeByHand(gone);
    EXPECT_TRUE(test::finishesThroughEventLoop(model.removeSelected(LFRemovalMethod::deletePermanently)));
    EXPECT_EQ(model.state(), InstallersViewModel::State::completed);
    EXPECT_FALSE(QFileInfo::exists(kept));
    // The done page's sentence, asked as the page asks it.
    InstallersText texts;
    // Stays empty if no invokable method matches the name and argument types, because
    // invokeMethod() then just returns false. The search for "1 already gone" fails in that case,
    // so a changed signature does not go unnoticed.
    QString sentence;
    QMetaObject::invokeMethod(&texts, "doneSentence", Q_RETURN_ARG(QString, sentence),
                              Q_ARG(int, model.completedCount()), Q_ARG(bool, model.lastRemovalWasPermanent()),
                              Q_ARG(int, model.itemsLeftInTrash()),
                              Q_ARG(int, model.property("lastRemovalGoneCount").toInt()));
    // The error message is added when there is one, so that a removal which reports the gone file
    // as a failure trips the test's wording check.
    shown.doneTexts = sentence + u'\n' + model.cleanupErrorMessage().value_or(QString());
    shown.freedBytes = model.completedBytes();
    shown.listsGone = std::any_of(model.installers().cbegin(), model.installers().cend(),
                                  [&](const InstallerFile& file) { return file.find.url == gone; });
    return shown;
}

// Space Map with a fake volume and a fake scanner. The files exist on disk, while the map that
// describes them is made by hand and fed to the model through the scanner's event queue.
Shown spaceMap()
{
    GoneHome home;
    const QString kept =
        home.junk.home.addFile(QStringLiteral("Projects/notes.txt"), 12 * 1024, test::HomeFixture::Allocation::Real);
    const QString gone =
        home.junk.home.addFile(QStringLiteral("Projects/draft.txt"), 20 * 1024, test::HomeFixture::Allocation::Real);
    const QString root = home.junk.home.rootPath();
    auto volumes = std::make_shared<test::SpaceMapViewVolumes>();
    volumes->volume.displayName = QStringLiteral("Data");
    volumes->volume.mountURL = QUrl::fromLocalFile(root);
    volumes->volume.scanURL = volumes->volume.mountURL;
    auto scanner = std::make_shared<test::SpaceMapViewScanner>();
    VevirOduzTransientMapCache mapCache;
    test::TemporaryDirectory maps;
    VevirOduzSnapshotStore snapshots{{maps.filePath(QStringLiteral("maps")), std::nullopt}};
    PerformanceCacheActivityCenter activity;
    ManualClock clock{test::fixedNow};
    DiskWorkCoordinator diskWork;
    VevirOduzToolViewModel::Environment environment;
    // Hands out the same scanner each time, which lets the test reach the queue of the scan that
    // the model starts.
    environment.makeScanner = [scanner] { return scanner; };
    environment.volumeProvider = volumes;
    environment.directoryReader = std::make_shared<test::ScriptedDirectoryReader>();
    environment.fullDiskAccessChecker = std::make_shared<test::SpaceMapViewAccess>();
    environment.settingsOpener = std::make_shared<test::SpaceMapViewSettings>();
    // The environment takes raw pointers to locals: the snapshot store, map cache, activity
    // center, clock and coordinator. They are declared above the model so that they are destroyed
    // after it.
    environment.snapshotStore = &snapshots;
    environment.mapCache = &mapCache;
    environment.activityCenter = &activity;
    environment.clock = &clock;
    environment.homeFolder = home.home();
    environment.diskWork = &diskWork;
    environment.runningApplications = [] { return RunningApplicationInstances(); };
    VevirOduzToolViewModel model(std::make_shared<test::SpaceMapViewInventory>(), DistributionEdition::direct,
                                 std::move(environment));
    SpaceMapRemovalModel removal;
    removal.setViewModel(&model);
    // Cuts off the root and the slash after it. With the root "/tmp/h", six characters long,
    // "/tmp/h/Projects/notes.txt" is cut at 7 and gives "Projects/notes.txt". The path must lie
    // under the root, as nothing checks it.
    const auto relative = [&](const QString& path) { return path.mid(root.size() + 1); };
    // Built from the files' lengths rather than their allocated sizes, which is why the expected
    // size below is a length too. With the requested sizes the folder holds 12,288 + 20,480 =
    // 32,768 bytes.
    const VevirOduzMapHandle map = test::spaceMapOfFolders(
        {{relative(kept), quint64(QFileInfo(kept).size())}, {relative(gone), quint64(QFileInfo(gone).size())}});
    model.startScan();
    VevirOduzScanEventQueue& events = scanner->last();
    // The snapshot event carries just the scan's identifier, so the map is published to the cache
    // first. In the reverse order the event could be handled before there is a map to find under
    // that identifier.
    events.publishMap(mapCache, map.scanIdentifier(), map);
    events.send(VevirOduzScanEvent::snapshot(map.scanIdentifier()));
    VevirOduzScanResult result;
    result.scanIdentifier = map.scanIdentifier();
    result.volume = volumes->volume;
    result.completedAt = clock.now();
    events.send(VevirOduzScanEvent::completed(result));
    EXPECT_TRUE(waitUntil(
        [&] { return model.stateCase() == VevirOduzToolViewModel::State::completed && !model.isLoadingDirectory(); }));
    // Opens the folder that holds both files, "Projects", and waits for it to load before its size
    // is read and its items are ticked.
    model.openDirectory(relative(QFileInfo(kept).path()));
    EXPECT_TRUE(waitUntil([&] { return !model.isLoadingDirectory(); }));
    // Gives the later check for 0 its meaning: a folder that was empty from the start would pass
    // it without anything having been subtracted.
    EXPECT_GT(model.currentFolderBytes(), 0);
    model.toggleItem(relative(kept));
    model.toggleItem(relative(gone));
    EXPECT_EQ(model.selectedCount(), 2);
    Shown shown;
    shown.removedItemBytes = QFileInfo(kept).size();

    removeByHand(gone);
    const QFuture<void> move = model.moveSelectedItems(true, true);
    // Waits for the future and for the model's own flag, since the receipt and the folder's size
    // are read from the model straight afterwards.
    EXPECT_TRUE(waitUntil([&] { return move.isFinished() && !model.isMovingItems(); }));
    EXPECT_FALSE(QFileInfo::exists(kept));
    shown.doneTexts = removal.movedLine() + u'\n' + removal.skippedSummary();
    // Without a receipt this is -1, which cannot equal a file's length, so a missing receipt fails
    // the comparison.
    shown.freedBytes = model.moveReceipt() ? model.moveReceipt()->bytes : -1;
    // The folder's size lost both: the map no longer counts what is no longer there.
    shown.listsGone = model.selectedCount() > 0 || model.currentFolderBytes() != 0;
    return shown;
}

// App Leftovers over the real scan and removal, with the questions about installed applications
// answered by the test. Two folders named after the same bundle identifier are planted, each with
// one file.
Shown appLeftovers()
{
    GoneHome home;
    // The places an app that is gone left behind.
    const QString kept = home.junk.home.addDirectory(QStringLiteral("Library/Application Support/com.acme.Gone"));
    home.junk.home.addFile(kept + QStringLiteral("/state.json"), 3000, test::HomeFixture::Allocation::Real);
    const QString gone = home.junk.home.addDirectory(QStringLiteral("Library/Caches/com.acme.Gone"));
    home.junk.home.addFile(gone + QStringLiteral("/cache.db"), 5000, test::HomeFixture::Allocation::Real);
    ApplicationLeftoverScanService service = ApplicationLeftoverScanService::standard(home.home());
    // An empty list of installed applications and no registered location make com.acme.Gone count
    // as an app that is no longer there, whatever is installed on the machine running the test.
    service.installedApplicationSnapshot = [](bool, const ApplicationDiscoveryProgress&, std::stop_token) {
        return InstalledApplicationIdentitySnapshot{};
    };
    service.registeredApplicationURL = [](const QString&) { return std::optional<QString>(); };
    service.readApplicationGroups = {};
    DiskWorkCoordinator diskWork;
    AppLeftoversViewModel::Environment environment;
    environment.scan = [](const ApplicationLeftoverScanService& scanService,
                          const AppLeftoverScanProgressHandler& progress,
                          std::stop_token stop) { return scanService.scanLeftovers(progress, std::move(stop)); };
    // Passes the model's request on to the real remover, giving it the coordinator that the model
    // uses as well, so that scan and removal share one view of the disk work.
    environment.remove = [&diskWork](const QList<OwnedApplicationItem>& items,
                                     const QList<AppLeftoverFinding>& findings, RemovalMode mode,
                                     const ApplicationLeftoverScanService& scanService, const QString& libraryRoot,
                                     std::stop_token stop) {
        LeftoverRemovalEnvironment removal;
        removal.diskWork = &diskWork;
        return removeAppLeftovers(items, findings, mode, scanService, libraryRoot, std::move(stop), removal);
    };
    environment.diskWork = &diskWork;
    AppLeftoversViewModel model(DistributionEdition::direct, nullptr, service, service.libraryRoot, environment);
    AppLeftoversPageModel page;
    page.setViewModel(&model);
    model.startScan();
    EXPECT_TRUE(waitUntil([&] { return model.stateKind() == AppLeftoversState::Kind::ready; }));
    Shown shown;
    QString goneID;
    for (const AppLeftoverFinding& finding : model.leftovers()) {
        for (const OwnedApplicationItem& item : finding.items) {
            // Toggling flips the tick, so an item that the scan already selected would lose it.
            // Checking first leaves both selected either way.
            if (!model.selectedItemIdentifiers().contains(item.id()))
                model.toggleItem(item.id());
            if (item.candidate.url == kept)
                shown.removedItemBytes = item.candidate.allocatedSize;
            // The selection is kept by identifier, so the gone folder's id is noted while its
            // finding is still listed.
            if (item.candidate.url == gone)
                goneID = item.id();
        }
    }
    EXPECT_EQ(model.selectedItemIdentifiers().size(), 2);
    EXPECT_FALSE(goneID.isEmpty());

    removeByHand(gone);
    EXPECT_TRUE(test::finishesThroughEventLoop(model.removeSelectedItems(true)));
    EXPECT_TRUE(waitUntil([&] { return model.stateKind() == AppLeftoversState::Kind::completed; }));
    EXPECT_FALSE(QFileInfo::exists(kept));
    shown.doneTexts = page.outcomeSentence() + u'\n' + model.cleanupErrorMessageText();
    shown.freedBytes = model.completedBytes();
    // Checks the selection as well as the findings, going through the items inside each finding,
    // because a finding can hold several items and outlive the loss of one.
    shown.listsGone = model.selectedItemIdentifiers().contains(goneID)
        || std::any_of(model.leftovers().cbegin(), model.leftovers().cend(), [&](const AppLeftoverFinding& finding) {
                          return std::any_of(finding.items.cbegin(), finding.items.cend(),
                                             [&](const OwnedApplicationItem& item) { return item.id() == goneID; });
                      });
    return shown;
}

// App Uninstaller over an application with its preferences and caches; the caches go by hand.
Shown appUninstaller()
{
    // Differs from the other scenarios in that more than one item may be kept: the expected size
    // is a sum over what is ticked apart from the caches.
    ReviewFixture fixture;
    fixture.listingsWhileRunning = 0;
    fixture.reload = ListReload::never;
    const QString gone = fixture.home.path(QStringLiteral("Library/Caches/com.example.viewer"));
    auto model = fixture.make();
    ApplicationsPageModel page;
    page.setViewModel(model.get());
    // Each step needs the one before it: the list has to be loaded and measured before the
    // application can be reviewed, and the review yields the footprint that is read below.
    test::waitFor(model->loadInstalledApplications());
    test::waitFor(model->sizeMeasurementFinished());
    test::waitFor(model->reviewApplication(fixture.bundle));
    EXPECT_EQ(model->stateKind(), AppUninstallerState::Kind::ready);
    Shown shown;
    // Replaces the -1 that marks "not found", as the sum below would otherwise come out one byte
    // short.
    shown.removedItemBytes = 0;
    bool goneTicked = false;
    for (const OwnedApplicationItem& item : model->state().footprint.items) {
        // Unticked items are not part of the removal, so counting them would make the expected
        // size larger than what is freed.
        if (!model->selectedItemIdentifiers().contains(item.id()))
            continue;
        if (item.candidate.url == gone)
            goneTicked = true;
        else
            shown.removedItemBytes += item.candidate.allocatedSize;
    }
    // If the caches had not been ticked, deleting them by hand would have no bearing on the
    // removal and the scenario would test nothing.
    EXPECT_TRUE(goneTicked);

    removeByHand(gone);
    test::waitFor(model->removeSelectedItems(RemovalMode::deletePermanently));
    EXPECT_EQ(model->stateKind(), AppUninstallerState::Kind::completed) << model->failureMessage().toStdString();
    EXPECT_FALSE(QFileInfo::exists(fixture.bundle));
    shown.doneTexts = page.receiptDetail();
    shown.freedBytes = qint64(page.receiptRemovedBytes());
    // Its done page offers no review of the removed application's places, only the list.
    shown.listsGone = !model->selectedItemIdentifiers().isEmpty();
    return shown;
}

// AI Clutter over its real scan of two tools' logs; Cursor's go by hand.
Shown aiClutter()
{
    // The kept and the gone folder belong to different tools and have different sizes, so the
    // freed figure shows whether the gone one was counted: 1,200,000 bytes were written to the
    // first and 1,500,000 to the second.
    GoneHome home;
    const QString kept = home.junk.home.addDirectory(QStringLiteral("Library/Logs/Claude"));
    home.junk.home.addFile(QStringLiteral("Library/Logs/Claude/main.log"), 1'200'000,
                           test::HomeFixture::Allocation::Real);
    const QString gone = home.junk.home.addDirectory(QStringLiteral("Library/Application Support/Cursor/logs"));
    home.junk.home.addFile(QStringLiteral("Library/Application Support/Cursor/logs/main.log"), 1'500'000,
                           test::HomeFixture::Allocation::Real);
    // Builds the identifier from tool, kind and title instead of looking it up by path. The check
    // after the scan confirms that the model uses the same one.
    const QString goneID = aiClutterItemIdentifier(AITool::cursor, AIClutterKind::logs, QStringLiteral("Logs"));
    AIClutterViewModel::Environment environment;
    environment.home = home.home();
    environment.openTools = [] { return QSet<AITool>(); };
    environment.reopenApplications = [](const QList<QUrl>&) {};
    environment.runningApplications = [] { return RunningApplicationInstances(); };
    AIClutterCleaner cleaner;
    cleaner.home = home.home();
    // The remover works on a trash folder inside the temporary directory, so the user's own trash
    // is not touched.
    cleaner.remove = AIClutterCleaner::fileManagerRemove(std::make_shared<FreedesktopTrash>(
        QFile::encodeName(home.dir.filePath(QStringLiteral("trash"))).toStdString()));
    // Offers no reading of the volume's free space, so other activity on the disk has no way into
    // the result through it.
    cleaner.freeSpace = [](const QString&) { return std::optional<qint64>(); };
    environment.cleaner = cleaner;
    AIClutterViewModel model(environment);
    AIClutterPageModel page;
    page.setViewModel(&model);
    model.scan();
    EXPECT_TRUE(waitUntil([&] { return model.stateCase() == AIClutterViewModel::State::Ready; }));
    Shown shown;
    for (const AIClutterItem& item : model.result()->items) {
        // Compares the whole list of paths, so an item that covered more than the kept folder
        // would not match. The expected size would then stay at -1 and fail the test.
        if (item.urls == QStringList{kept})
            shown.removedItemBytes = item.bytes;
    }
    // Nothing is ticked by this scenario. It relies on the model selecting both finds after the
    // scan, which these two checks confirm.
    EXPECT_EQ(model.selectedCount(), 2);
    EXPECT_TRUE(model.selected().contains(goneID));

    removeByHand(gone);
    EXPECT_TRUE(test::finishesThroughEventLoop(model.clean(LFRemovalMethod::moveToTrash)));
    EXPECT_EQ(model.stateCase(), AIClutterViewModel::State::Completed);
    EXPECT_FALSE(QFileInfo::exists(kept));
    shown.doneTexts = page.receiptDetail();
    shown.freedBytes = model.removedBytes();
    shown.listsGone = model.selected().contains(goneID)
        || std::any_of(model.result()->items.cbegin(), model.result()->items.cend(),
                       [&](const AIClutterItem& item) { return item.id == goneID; });
    return shown;
}

struct Tool {
    const char* name;
    std::function<Shown()> run;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// Tool. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const Tool& tool, std::ostream* out)
{
    *out << tool.name;
}

// One entry for each scenario. The names also become test names, so they must remain distinct once
// parameterName() has converted them.
const Tool tools[] = {
    {"System Junk", systemJunk},  {"Large & Old Files", largeOldFiles},
    {"Screenshots", screenshots}, {"Installers", installers},
    {"Space Map", spaceMap},      {"App Leftovers", appLeftovers},
    {"Smart Scan", smartScan},    {"App Uninstaller", appUninstaller},
    {"AI Clutter", aiClutter},
};

class GoneBeforeRemoval : public ::testing::TestWithParam<Tool> {};

// Two items ticked, one deleted by hand after the scan: the other goes, the page counts the gone
// one apart, as neither removed nor failed, frees only the bytes of the one it removed, and no
// longer offers the gone one.
TEST_P(GoneBeforeRemoval, TheGoneItemIsToldApartAndLeavesTheResult)
{
    // Runs the whole scenario inside this test, so an expectation that fails within it is reported
    // under the tool's name.
    const Shown shown = GetParam().run();
    const std::string texts = shown.doneTexts.toStdString();
    EXPECT_TRUE(shown.doneTexts.contains(QStringLiteral("1 already gone"))) << texts;
    // Phrases that would present the gone item as a failure. "couldn" stops before the apostrophe
    // so that it matches both the straight and the curly form, and case is ignored because a
    // phrase may open a sentence.
    for (const char* failure : {"couldn", "left alone", "left in place", "no longer", "Nothing was removed"})
        EXPECT_FALSE(shown.doneTexts.contains(QLatin1String(failure), Qt::CaseInsensitive)) << texts;
    // Rejects the -1 of a scenario that never found its kept item, before that value can equal
    // another -1 below.
    EXPECT_GE(shown.removedItemBytes, 0);
    EXPECT_EQ(shown.freedBytes, shown.removedItemBytes);
    EXPECT_FALSE(shown.listsGone);
}

INSTANTIATE_TEST_SUITE_P(Tools, GoneBeforeRemoval, ::testing::ValuesIn(tools),
                         [](const ::testing::TestParamInfo<Tool>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and "Large & Old Files" has spaces and an ampersand, so the
                             // name is converted first.
                             return test::parameterName(info.param.name);
                         });

} // namespace
} // namespace corvane
