// The Space Map page's actions over a map of 200,000 folders whose biggest folder holds 20,000
// sub-folders, through the page model, the removal model and the view model as the page calls
// them. The big folder lies on the disk too, so its listing, its ticks and their removal take
// the paths the application takes; removing a folder there deletes it without a Trash.

#include "BenchHome.h"
#include "PageWindow.h"
#include "SelectionBenches.h"

#include "access/FullDiskAccessChecking.h"
#include "access/FullDiskAccessSettingsOpening.h"
#include "cleanup/removal/RemovalTarget.h"
#include "cleanup/removal/UserSelectedFileTrashService.h"
#include "platform/foundation/UserDefaults.h"
#include "storage/owned/PerformanceCacheActivityCenter.h"
#include "tools/veviroduz/VevirOduzCompactMapBuilder.h"
#include "tools/veviroduz/VevirOduzMoveReceipt.h"
#include "tools/veviroduz/VevirOduzScanEvent.h"
#include "tools/veviroduz/VevirOduzScanEventQueue.h"
#include "tools/veviroduz/VevirOduzScanResult.h"
#include "tools/veviroduz/VevirOduzScanStream.h"
#include "tools/veviroduz/VevirOduzScanning.h"
#include "tools/veviroduz/VevirOduzSnapshotStore.h"
#include "tools/veviroduz/VevirOduzTransientMapCache.h"
#include "tools/veviroduz/VevirOduzVolumeProviding.h"
#include "tools/veviroduz/view/SpaceMapRemovalModel.h"
#include "tools/veviroduz/view/VevirOduzPageModel.h"
#include "tools/veviroduz/view/VevirOduzToolViewModel.h"

#include <QDateTime>
#include <QDir>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QUuid>
#include <QVariant>

#include <cstdio>
#include <memory>
#include <optional>
#include <utility>

namespace corvane::bench {

namespace {

// With nine sub-folders in each, the map has 180,000 leaves under 20,000 folders.
constexpr int bigFolderChildren = 20'000;
constexpr int grandchildrenEach = 9;
// Ticked in the big folder before "Deselect All" and again before the removal.
constexpr int tickedFolders = 2'000;
// Ticked far apart from one another for a second removal.
constexpr int scatteredFolders = 30;

// Serves as the path inside the map and, under the volume's root, as the path on disk. The map is
// built from the separate parts "home" and "Big", so a change here has to be made there too.
const QString bigFolder = QStringLiteral("home/Big");

// Hands out event queues the benchmark sends on.
class HandedScanner final : public VevirOduzScanning {
public:
    // Each scan gets a new queue, held by both the stream and this object, so events can still be
    // sent after the stream was handed over.
    VevirOduzScanStream scan(const VevirOduzVolume&) override
    {
        queue_ = std::make_shared<VevirOduzScanEventQueue>([] {});
        return VevirOduzScanStream(queue_);
    }
    void cancel() override {}
    // Valid only once a scan has begun, as there is no queue before that.
    VevirOduzScanEventQueue& events() { return *queue_; }

private:
    std::shared_ptr<VevirOduzScanEventQueue> queue_;
};

// Answers with the volume it was given, so the model works on the planted folder and not on the
// machine's disk.
class BenchVolume final : public VevirOduzVolumeProviding {
public:
    explicit BenchVolume(VevirOduzVolume volume)
        : volume_(std::move(volume))
    {
    }
    VevirOduzVolume currentVolume() const override { return volume_; }

private:
    VevirOduzVolume volume_;
};

// Answers yes whatever the machine allows, so the page takes the same path everywhere.
class Granted final : public FullDiskAccessChecking {
public:
    bool hasFullDiskAccess() const override { return true; }
};

class NoSettings final : public FullDiskAccessSettingsOpening {
public:
    bool openFullDiskAccessSettings() override { return false; }
};

// Padded to five digits, as in "Folder 00042", so order by name is order by number. The map, the
// disk and the ticks all take their names from here, which keeps their paths equal.
QString childName(int child)
{
    return QStringLiteral("Folder %1").arg(child, 5, 10, QLatin1Char('0'));
}

// The big folder's children, each with its grandchildren, sized apart from one another.
VevirOduzMapHandle bigMap(const QString& volumeName)
{
    VevirOduzCompactMapBuilder builder(volumeName);
    for (int child = 0; child < bigFolderChildren; ++child) {
        for (int grandchild = 0; grandchild < grandchildrenEach; ++grandchild) {
            // Names the whole path down to the leaf. Only leaves are given a size here.
            const qint64 index =
                builder.nodeIndex(QStringList{QStringLiteral("home"), QStringLiteral("Big"), childName(child),
                                              QStringLiteral("part %1").arg(grandchild)});
            // Sizes are 1 to 5,000 blocks of 4,096 bytes, scattered by the two factors: child 1
            // with grandchild 0 gives 7919 % 5000 + 1 = 2,920 blocks, or 11,960,320 bytes. The
            // inner sum stays below 160 million and fits an int, and the blocks are multiplied in
            // 64 bits.
            builder.setMeasuredTotal(quint64(4096) * (1 + (child * 7919 + grandchild * 104729) % 5000), index);
        }
    }
    return builder.finish(QUuid::createUuid());
}

} // namespace

// Loads the map, walks into the big folder, ticks, changes views and removes, in that order. The
// folders removed really leave the disk, so the later steps depend on the earlier ones.
void benchSpaceMap(ActionTimer& timer)
{
    BenchHome home;
    UserDefaults defaults(home.filePath(QStringLiteral("defaults.plist")));
    const QString volumeRoot = home.filePath(QStringLiteral("volume"));
    // Makes "home" and "Big" together, as the mkdir calls below create one level only and would
    // fail without them.
    QDir().mkpath(volumeRoot + QLatin1Char('/') + bigFolder);
    for (int child = 0; child < bigFolderChildren; ++child)
        QDir().mkdir(volumeRoot + QLatin1Char('/') + bigFolder + QLatin1Char('/') + childName(child));

    // Mount and scan both point at the planted folder, so paths from the map lead to folders that
    // exist. The name is only for display and for building the map.
    VevirOduzVolume volume;
    volume.displayName = QStringLiteral("Macintosh HD");
    volume.mountURL = QUrl::fromLocalFile(volumeRoot);
    volume.scanURL = QUrl::fromLocalFile(volumeRoot);
    const VevirOduzMapHandle map = bigMap(volume.displayName);

    // The same scanner is returned whenever the model asks for one, so the benchmark can reach the
    // queue of the running scan.
    auto scanner = std::make_shared<HandedScanner>();
    PerformanceCacheActivityCenter activity;
    // This, the snapshot store and the activity center are given to the model as plain pointers,
    // so they are declared ahead of it.
    VevirOduzTransientMapCache mapCache;
    VevirOduzSnapshotStore snapshots{{home.filePath(QStringLiteral("maps")), std::nullopt}};
    VevirOduzToolViewModel::Environment environment;
    environment.makeScanner = [scanner] { return scanner; };
    environment.volumeProvider = std::make_shared<BenchVolume>(volume);
    environment.fullDiskAccessChecker = std::make_shared<Granted>();
    environment.settingsOpener = std::make_shared<NoSettings>();
    environment.snapshotStore = &snapshots;
    environment.mapCache = &mapCache;
    environment.activityCenter = &activity;
    // The map's own "home" folder under the planted root, so the model does not use the account's
    // real one.
    environment.homeFolder = volumeRoot + QStringLiteral("/home");
    environment.runningApplications = [] { return RunningApplicationInstances(); };
    // The folders are empty: a removal deletes them where they are.
    environment.trashService = std::make_shared<UserSelectedFileTrashService>(
        [](const RemovalTarget& target) -> std::optional<QString> {
            // rmdir removes a folder only if it is empty, so one with something inside would stay.
            // The empty optional says there is no place in the Trash to report.
            QDir().rmdir(target.path);
            return std::nullopt;
        },
        [](const RemovalTarget& target) { QDir().rmdir(target.path); }, true);
    // The environment is moved from here and is not to be used afterwards.
    VevirOduzToolViewModel model(nullptr, DistributionEdition::direct, std::move(environment));

    PageWindow window(defaults, QStringLiteral("Corvane.Tools.VevirOduz"), QStringLiteral("VevirOduzToolView"),
                      {{QStringLiteral("viewModel"), QVariant::fromValue(&model)},
                       {QStringLiteral("defaults"), QVariant::fromValue(&defaults)}});
    auto* const shown = window.view() ? window.view()->property("page").value<VevirOduzPageModel*>() : nullptr;
    auto* const removal = window.view() ? window.view()->property("removal").value<SpaceMapRemovalModel*>() : nullptr;
    if (shown == nullptr || removal == nullptr) {
        std::fprintf(stderr, "the Space Map page has no page or removal model\n");
        return;
    }
    VevirOduzPageModel& page = *shown;

    const QString tool = QStringLiteral("spacemap");
    using State = VevirOduzToolViewModel::State;
    // Opening a folder may go on after the call returns, so the navigation and removal steps also
    // wait for the listing to end.
    const auto listed = [&model] { return !model.isLoadingDirectory(); };
    // The bar under the map slides in with the first tick and out with the last; a person
    // ticking thousands of folders clicks Remove long after it came to rest, so the actions after
    // a slide wait for its end rather than timing it as theirs, as no action times a motion.
    QObject* const bottomBar = window.view()->findChild<QObject*>(QStringLiteral("bottomBarSlot"));
    // Compares exactly, so a bar still on its way at 0.98 does not count as shown. The inner
    // lambda copies both values, as the argument is gone once this one returns.
    const auto barAt = [bottomBar](double shown) {
        return [bottomBar, shown] { return bottomBar && bottomBar->property("shown").toDouble() == shown; };
    };
    // Left to settle untimed, so what the page does on appearing is not counted in the load.
    model.handleAppear();
    ActionTimer::settle();
    timer.time(
        tool, QStringLiteral("map_loaded"),
        [&] {
            // Has to come first, as the scan it begins makes the queue taken on the next line.
            model.startScan();
            VevirOduzScanEventQueue& events = scanner->events();
            // The map goes into the cache before the snapshot event, which carries only its
            // identifier. Sent the other way round, the event could name a map that is not there
            // yet.
            events.publishMap(mapCache, map.scanIdentifier(), map);
            events.send(VevirOduzScanEvent::snapshot(map.scanIdentifier()));
            VevirOduzScanResult result;
            result.scanIdentifier = map.scanIdentifier();
            result.volume = volume;
            result.completedAt = QDateTime::currentDateTimeUtc();
            events.send(VevirOduzScanEvent::completed(result));
        },
        [&model, listed] { return model.stateCase() == State::completed && listed(); });
    timer.time(
        tool, QStringLiteral("open_home"), [&page] { page.openFolder(QStringLiteral("home")); }, listed);
    timer.time(
        tool, QStringLiteral("open_big_folder"), [&page] { page.openFolder(bigFolder); }, listed);
    // Toggles rather than sets, so it ticks the first 2,000 folders only when none of them is
    // ticked. Both calls come after a step that leaves them unticked.
    const auto tickFolders = [&model] {
        for (int child = 0; child < tickedFolders; ++child)
            model.toggleItem(bigFolder + QLatin1Char('/') + childName(child));
    };
    timer.time(tool, QStringLiteral("tick_one"),
               [&model] { model.toggleItem(bigFolder + QStringLiteral("/") + childName(0)); });
    timer.time(tool, QStringLiteral("untick_one"),
               [&model] { model.toggleItem(bigFolder + QStringLiteral("/") + childName(0)); });
    // The ticking is preparation and is not timed. The wait for the bar at 1 then keeps its slide
    // out of the next action.
    tickFolders();
    ActionTimer::settle(barAt(1));
    // Folder 02000 is the first one not yet ticked, as the loop ended at 01999, so this measures
    // one tick beside 2,000 others.
    timer.time(tool, QStringLiteral("tick_one_of_%1").arg(tickedFolders + 1),
               [&model] { model.toggleItem(bigFolder + QStringLiteral("/") + childName(tickedFolders)); });
    // Also clears the way for the second round of ticking, which would otherwise untick these
    // folders.
    timer.time(tool, QStringLiteral("deselect_all"), [removal] { removal->deselectAll(); });
    ActionTimer::settle(barAt(0));
    const QStringList styles = page.styleOptions();
    for (const QString& style : styles)
        timer.time(tool, QStringLiteral("view_%1").arg(style), [&page, style] { page.setStyleRawValue(style); });
    // Back to the first style, untimed, so the navigation and removals below are measured in one
    // known view. The list must not be empty.
    page.setStyleRawValue(styles.constFirst());
    ActionTimer::settle();
    // Back from the big folder to "home"; the next action goes forward again, so both rely on the
    // two folders opened earlier.
    timer.time(
        tool, QStringLiteral("go_up"), [&page] { page.goBack(); }, listed);
    timer.time(
        tool, QStringLiteral("open_big_folder_again"), [&page] { page.goForward(); }, listed);
    tickFolders();
    ActionTimer::settle(barAt(1));
    // Ends only when the moving has stopped and the folder has been listed again, so the time
    // covers the refresh too.
    timer.time(
        tool, QStringLiteral("remove_ticked"), [&model] { model.moveSelected(false, false); },
        [&model, listed] { return !model.isMovingItems() && listed(); });
    // No receipt counts as nothing moved. A shortfall is printed with the model's error text, and
    // the run goes on with the folders that are left.
    const qint64 moved = model.moveReceipt() ? model.moveReceipt()->itemCount : 0;
    if (moved != tickedFolders)
        std::fprintf(stderr, "the removal moved %lld of %d folders: %s\n", static_cast<long long>(moved), tickedFolders,
                     qPrintable(model.operationErrorText()));
    // A few dozen folders here and there: the listing after the removal leaves them out one
    // range at a time.
    for (int child = 0; child < scatteredFolders; ++child)
        model.toggleItem(bigFolder + QLatin1Char('/') + childName(tickedFolders + child * 600 + 7));
    // The thirty ticked folders run from 02007 to 19407 in steps of 600. All lie past the 2,000
    // removed above and below 20,000, so each still exists; a larger count or step could run off
    // the end.
    ActionTimer::settle(barAt(1));
    timer.time(
        tool, QStringLiteral("remove_%1_scattered").arg(scatteredFolders),
        [&model] { model.moveSelected(false, false); },
        [&model, listed] { return !model.isMovingItems() && listed(); });
    timer.time(
        tool, QStringLiteral("crumb_to_root"), [&page] { page.openCrumb(QString()); }, listed);
    // Comes last, as every action above needs the loaded map.
    timer.time(tool, QStringLiteral("start_over"), [&page] { page.startOverAtOnce(); });
}

} // namespace corvane::bench
