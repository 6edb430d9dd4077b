/*
 * Gathers what the menu-bar popover shows from the live stats, the storage snapshot, the health
 * checks, the nudge engine and the settings, and carries out its buttons. Readings are fetched
 * from their source on each call, with 0, -1 or empty text where there is none; shownChanged
 * announces them together. appeared() opens a showing: it refreshes storage, works out the week's
 * change, records today's free space and works the change out again. A counter raised by
 * appeared() and disappeared() discards results that belong to an earlier showing.
 */
#include "menubar/popover/MenuBarPopoverModel.h"

#include "access/HostFullDiskAccessChecker.h"
#include "menubar/ClearedThisMonth.h"
#include "menubar/MenuBarStatsModel.h"
#include "menubar/WeeklySpaceLog.h"
#include "menubar/nudges/NudgeEngine.h"
#include "navigation/AppModel.h"
#include "platform/apps/ApplicationLauncher.h"
#include "platform/concurrency/Clock.h"
#include "platform/concurrency/WhenFinished.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/SystemLocations.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/process/DetachedProcess.h"
#include "platform/system/HostFacts.h"
#include "status/HealthScore.h"
#include "status/StorageStatusModel.h"
#include "tools/health/MacHealthModel.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace corvane {

// Written only through setWeekChange(), so a new value comes with a new revision and a signal.
struct MenuBarPopoverModel::WeekState {
    std::optional<WeeklySpaceChange> change;
};

namespace {

QString activityMonitorBundle()
{
    return SystemLocations::production().path(u"/System/Applications/Utilities/Activity Monitor.app");
}

// The system's own monitor where it is installed, else the first of the desktops' task
// managers; empty when there is none of them.
QString hostActivityMonitor()
{
    if (const QString bundle = activityMonitorBundle(); QFileInfo(bundle).isDir())
        return bundle;
    // Looked for in this order and in /usr/bin alone, not along PATH.
    for (const char* name :
         {"gnome-system-monitor", "plasma-systemmonitor", "xfce4-taskmanager", "mate-system-monitor"}) {
        const QString program = QStringLiteral("/usr/bin/") + QLatin1String(name);
        if (QFileInfo(program).isExecutable())
            return program;
    }
    return {};
}

// Looks the monitor up afresh, so one removed since the popover appeared leads to nothing, or to
// the next one installed.
void openHostActivityMonitor()
{
    const QString monitor = hostActivityMonitor();
    if (monitor.isEmpty())
        return;
    // A bundle is a folder and needs the application launcher; the others are plain programs,
    // started as processes of their own.
    if (monitor == activityMonitorBundle()) {
        launchApplicationBundle(monitor);
        return;
    }
    try {
        startDetachedProcess(monitor, {});
    } catch (const AppError&) {
        // Nothing to tell: the popover is already closed.
    }
}

} // namespace

// The recorder keeps a reference to the settings, so they must outlive this environment and its
// copies. raiseMainWindow is not set here, and open() tests it before the call.
MenuBarPopoverModel::Environment MenuBarPopoverModel::Environment::host(UserDefaults& defaults)
{
    Environment environment;
    environment.clock = &Clock::system();
    // An uptime that cannot be read counts as 0.
    environment.uptimeSeconds = [] { return qint64(readSystemUptime().value_or(0)); };
    environment.recordWeeklySpace = [&defaults](qint64 freeBytes, const QDateTime& now) {
        return WeeklySpaceLog::record(freeBytes, now, defaults, QTimeZone::systemTimeZone(),
                                      HostFullDiskAccessChecker::forCurrentUser());
    };
    // Whether a monitor exists is answered by the same lookup that later chooses the one to open.
    environment.hasActivityMonitor = [] { return !hostActivityMonitor().isEmpty(); };
    environment.openActivityMonitor = openHostActivityMonitor;
    // Quitting runs the application's own end, which waits for the index save.
    environment.quit = [] { QCoreApplication::quit(); };
    return environment;
}

// The models and the settings are held by reference and must outlive this object. nudges may be
// null: no nudge is then reported, and the nudge actions do nothing.
MenuBarPopoverModel::MenuBarPopoverModel(MenuBarStatsModel& stats, AppModel& appModel,
                                         StorageStatusModel& storageStatus, MacHealthModel& macHealth,
                                         NudgeEngine* nudges, UserDefaults& defaults, Environment environment,
                                         QObject* parent)
    : QObject(parent)
    , stats_(stats)
    , appModel_(appModel)
    , storageStatus_(storageStatus)
    , macHealth_(macHealth)
    , nudges_(nudges)
    , defaults_(defaults)
    , environment_(std::move(environment))
    , week_(std::make_unique<WeekState>())
{
    connect(&stats_, &MenuBarStatsModel::readingChanged, this, &MenuBarPopoverModel::shownChanged);
    connect(&stats_, &MenuBarStatsModel::connectionChanged, this, &MenuBarPopoverModel::shownChanged);
    connect(&storageStatus_, &StorageStatusModel::snapshotChanged, this, &MenuBarPopoverModel::shownChanged);
    connect(&macHealth_, &MacHealthModel::securityChecksChanged, this, &MenuBarPopoverModel::shownChanged);
    connect(&macHealth_, &MacHealthModel::startupFindingsChanged, this, &MenuBarPopoverModel::shownChanged);
    // The signal names the key that changed, so only the two behind the cleared-this-month figure
    // refresh the popover and other settings pass by.
    connect(&defaults_, &UserDefaults::valueChanged, this, [this](const QString& key) {
        if (key == clearedBytesKey() || key == clearedMonthKey())
            Q_EMIT shownChanged();
    });
    // Kept apart from shownChanged, so a nudge that comes or goes does not announce the readings
    // as changed.
    if (nudges_)
        connect(nudges_, &NudgeEngine::pendingChanged, this, &MenuBarPopoverModel::pendingNudgeChanged);
}

// Defaulted here, where WeekState is a complete type, because deleting the one week_ owns requires
// that.
MenuBarPopoverModel::~MenuBarPopoverModel() = default;

// Falls back to the system's current time when the environment has no clock, so the time-based
// figures work either way.
QDateTime MenuBarPopoverModel::now() const
{
    return environment_.clock ? environment_.clock->now() : QDateTime::currentDateTime();
}

// Without a reading, the inputs become normal pressure, nominal heat and 0 % CPU, so a number
// still comes out. healthLabel() is what keeps such a score from being shown as a verdict.
int MenuBarPopoverModel::healthScore() const
{
    const std::optional<SystemStatsReading>& reading = stats_.reading();
    return corvane::healthScore(
        int(macHealth_.checksNeedingFix().size()), int(macHealth_.startupFindingsNeedingLook().size()),
        reading ? reading->memoryPressure : MemoryPressureLevel::normal, popoverFreeFraction(storageStatus_.snapshot()),
        reading ? reading->thermalState : ThermalState::nominal, reading ? reading->cpuPercent : 0);
}

MenuBarHealthLabel MenuBarPopoverModel::healthLabel() const
{
    // The score stands on the system's readings: before one came, a score would judge nothing.
    if (!stats_.reading())
        return menuBarHealthLabel(std::nullopt);
    return menuBarHealthLabel(healthScore(), macHealth_.verdict());
}

// An empty std::function throws when called, so an environment without one gives 0 instead.
static qint64 popoverUptime(const std::function<qint64()>& uptime)
{
    return uptime ? uptime() : 0;
}

QString MenuBarPopoverModel::factsLine() const
{
    return machineFactsLine(stats_.machine(), popoverUptime(environment_.uptimeSeconds));
}

QString MenuBarPopoverModel::headlineSpoken() const
{
    return healthHeadlineSpoken(healthLabel().text, stats_.machine(), popoverUptime(environment_.uptimeSeconds));
}

// This and the two getters below each build the line anew from the same two lists, so flag and
// texts agree without a stored copy.
bool MenuBarPopoverModel::hasMacHealthLine() const
{
    return macHealthLine(macHealth_.checksNeedingFix(), macHealth_.startupFindingsNeedingLook()).has_value();
}

QString MenuBarPopoverModel::macHealthText() const
{
    const auto line = macHealthLine(macHealth_.checksNeedingFix(), macHealth_.startupFindingsNeedingLook());
    return line ? line->text : QString();
}

QString MenuBarPopoverModel::macHealthMore() const
{
    const auto line = macHealthLine(macHealth_.checksNeedingFix(), macHealth_.startupFindingsNeedingLook());
    return line ? line->more : QString();
}

bool MenuBarPopoverModel::hasReading() const
{
    return stats_.hasReading();
}

double MenuBarPopoverModel::cpuPercent() const
{
    return stats_.reading() ? stats_.reading()->cpuPercent : 0;
}

QString MenuBarPopoverModel::cpuCaption() const
{
    return popoverCpuCaption(stats_.reading());
}

// Where there is no tag to show, the tag getters return a default MenuBarTagText instead of an
// optional.
MenuBarTagText MenuBarPopoverModel::cpuTag() const
{
    return thermalTag(stats_.reading()).value_or(MenuBarTagText());
}

// A double holds whole numbers exactly up to 2^53, about 9 PB in bytes, so real memory and disk
// sizes lose nothing.
double MenuBarPopoverModel::memoryUsedBytes() const
{
    return stats_.reading() ? double(stats_.reading()->memoryUsedBytes) : 0;
}

double MenuBarPopoverModel::memoryTotalBytes() const
{
    return stats_.reading() ? double(stats_.reading()->memoryTotalBytes) : 0;
}

QString MenuBarPopoverModel::memoryLeaderName() const
{
    const std::optional<ProcessUsage> leader = memoryLeader(stats_.reading());
    return leader ? leader->name : QString();
}

MenuBarTagText MenuBarPopoverModel::memoryTag() const
{
    return pressureTag(stats_.reading()).value_or(MenuBarTagText());
}

bool MenuBarPopoverModel::hasSnapshot() const
{
    return storageStatus_.snapshot().has_value();
}

// A result of 0 may mean a full disk or no snapshot yet; hasSnapshot() tells the two apart.
double MenuBarPopoverModel::availableBytes() const
{
    return storageStatus_.snapshot() ? double(storageStatus_.snapshot()->availableBytes) : 0;
}

double MenuBarPopoverModel::totalBytes() const
{
    return storageStatus_.snapshot() ? double(storageStatus_.snapshot()->totalBytes) : 0;
}

MenuBarTagText MenuBarPopoverModel::diskTag() const
{
    return corvane::diskTag(storageStatus_.snapshot()).value_or(MenuBarTagText());
}

double MenuBarPopoverModel::downloadBytesPerSecond() const
{
    return stats_.reading() ? stats_.reading()->downloadBytesPerSecond : 0;
}

double MenuBarPopoverModel::uploadBytesPerSecond() const
{
    return stats_.reading() ? stats_.reading()->uploadBytesPerSecond : 0;
}

MenuBarTagText MenuBarPopoverModel::networkTag() const
{
    // Unlike the other tags, this one has no empty case of its own: it is the connection text as
    // it stands, in the neutral style.
    return {stats_.connection(), MenuBarTagStyle::neutral};
}

// True only with both a reading and a battery in it. The battery getters below test this first,
// which is what lets them dereference both.
bool MenuBarPopoverModel::showsBattery() const
{
    return stats_.reading() && stats_.reading()->battery;
}

int MenuBarPopoverModel::batteryPercent() const
{
    return showsBattery() ? stats_.reading()->battery->percent : 0;
}

bool MenuBarPopoverModel::batteryCharging() const
{
    return showsBattery() && stats_.reading()->battery->isCharging;
}

bool MenuBarPopoverModel::batteryOnPower() const
{
    return showsBattery() && stats_.reading()->battery->isOnPower;
}

int MenuBarPopoverModel::batteryMinutesLeft() const
{
    // -1 stands for no estimate, whether the battery or only its remaining time is missing, so 0
    // stays a real value.
    return showsBattery() ? stats_.reading()->battery->minutesLeft.value_or(-1) : -1;
}

QString MenuBarPopoverModel::busiestName() const
{
    const std::optional<SystemStatsReading>& reading = stats_.reading();
    // The list's own order decides which process is the busiest; nothing is compared here. first()
    // must not be called on an empty list, hence the test.
    return reading && !reading->topProcesses.isEmpty() ? reading->topProcesses.first().name : QString();
}

MenuBarTagText MenuBarPopoverModel::batteryTag() const
{
    return corvane::batteryTag(stats_.reading()).value_or(MenuBarTagText());
}

bool MenuBarPopoverModel::hasGpuPercent() const
{
    return stats_.reading() && stats_.reading()->gpuPercent;
}

double MenuBarPopoverModel::gpuPercent() const
{
    // hasGpuPercent() tells an idle GPU from one without a figure, as both give 0 here.
    return hasGpuPercent() ? *stats_.reading()->gpuPercent : 0;
}

MenuBarTagText MenuBarPopoverModel::gpuTag() const
{
    return corvane::gpuTag(stats_.machine()).value_or(MenuBarTagText());
}

bool MenuBarPopoverModel::cameraInUse() const
{
    return stats_.reading() && stats_.reading()->cameraInUse;
}

bool MenuBarPopoverModel::microphoneInUse() const
{
    return stats_.reading() && stats_.reading()->microphoneInUse;
}

QString MenuBarPopoverModel::cameraText() const
{
    return cameraAndMicrophoneText(cameraInUse(), microphoneInUse());
}

double MenuBarPopoverModel::clearedThisMonth() const
{
    return double(corvane::clearedThisMonth(now(), defaults_));
}

QObject* MenuBarPopoverModel::statsObject() const
{
    return &stats_;
}

bool MenuBarPopoverModel::hasPendingNudge() const
{
    return nudges_ && nudges_->hasPending();
}

// Points into the engine's own optional, so the pointer holds only until the pending nudge
// changes. The getters below copy out what they need at once; it must not be kept.
const Nudge* MenuBarPopoverModel::pendingNudge() const
{
    return nudges_ && nudges_->pending() ? &*nudges_->pending() : nullptr;
}

QString MenuBarPopoverModel::nudgeKind() const
{
    const Nudge* nudge = pendingNudge();
    return nudge ? toString(nudge->kind) : QString();
}

QString MenuBarPopoverModel::nudgeKey() const
{
    const Nudge* nudge = pendingNudge();
    return nudge ? nudge->key : QString();
}

QString MenuBarPopoverModel::nudgeTitle() const
{
    const Nudge* nudge = pendingNudge();
    return nudge ? nudge->title : QString();
}

QString MenuBarPopoverModel::nudgeMessage() const
{
    const Nudge* nudge = pendingNudge();
    return nudge ? nudge->message : QString();
}

QString MenuBarPopoverModel::nudgeActionTitle() const
{
    const Nudge* nudge = pendingNudge();
    return nudge ? nudge->actionTitle : QString();
}

QString MenuBarPopoverModel::nudgeAppPath() const
{
    const Nudge* nudge = pendingNudge();
    return nudge ? nudge->appPath.value_or(QString()) : QString();
}

QStringList MenuBarPopoverModel::nudgeEmphasis() const
{
    return hasPendingNudge() ? nudges_->pending()->emphasis : QStringList();
}

const std::optional<WeeklySpaceChange>& MenuBarPopoverModel::weekChange() const
{
    return week_->change;
}

// Value, loaded mark and revision are all in place before the signal, so a listener that reads
// back sees them together. An empty change also counts as loaded, which sets "nothing to compare"
// apart from "not worked out yet".
void MenuBarPopoverModel::setWeekChange(std::optional<WeeklySpaceChange> change)
{
    week_->change = std::move(change);
    weekLoaded_ = true;
    ++weekRevision_;
    Q_EMIT weekChanged();
}

// None, rather than 0, when there is no snapshot: appeared() would otherwise record a full disk in
// the weekly log.
std::optional<qint64> MenuBarPopoverModel::freeBytes() const
{
    const auto& snapshot = storageStatus_.snapshot();
    return snapshot ? std::optional<qint64>(snapshot->availableBytes) : std::nullopt;
}

// The week's change is worked out twice: once from the log as stored, so there is an answer
// without waiting for the write, and again after today's entry has been written or skipped.
void MenuBarPopoverModel::appeared()
{
    // Raised even when the popover is already on screen, so a second call outdates the work the
    // first one began.
    const quint64 showing = ++showing_;
    if (!onScreen_) {
        onScreen_ = true;
        Q_EMIT isOnScreenChanged();
    }
    // Asked again each time: a monitor may have been installed or removed meanwhile.
    const bool hasMonitor = environment_.hasActivityMonitor && environment_.hasActivityMonitor();
    if (hasMonitor != hasActivityMonitor_) {
        hasActivityMonitor_ = hasMonitor;
        Q_EMIT hasActivityMonitorChanged();
    }
    // Holds this call's own number for the callbacks to compare. Opened as 5, closed as 6 and
    // opened again as 7, the popover ignores a refresh begun under 5, because 5 is no longer the
    // current number.
    const auto current = [this, showing] { return showing == showing_; };
    whenFinished(this, storageStatus_.refresh(std::nullopt), [this, current](const QFuture<void>&) {
        if (!current())
            return;
        const std::optional<qint64> free = freeBytes();
        setWeekChange(WeeklySpaceLog::change(WeeklySpaceLog::load(defaults_), free, now(), environment_.calendar));
        // Without a free-space figure there is nothing to record, and the change set just above
        // stands.
        if (!free || !environment_.recordWeeklySpace)
            return;
        whenFinished(this, environment_.recordWeeklySpace(*free, now()), [this, current, free](const QFuture<void>&) {
            if (!current())
                return;
            // The log is loaded again because the record may have changed it. free is the figure
            // that was handed to the recorder, not a newer one, so both sides of the comparison
            // match.
            setWeekChange(WeeklySpaceLog::change(WeeklySpaceLog::load(defaults_), free, now(), environment_.calendar));
        });
    });
    // Uptime has no change signal of its own, so the opening itself tells the view to read it
    // again.
    Q_EMIT shownChanged();
}

// The number goes up even when the popover is already off screen, so work still under way can no
// longer set the week's change.
void MenuBarPopoverModel::disappeared()
{
    ++showing_;
    if (onScreen_) {
        onScreen_ = false;
        Q_EMIT isOnScreenChanged();
    }
}

void MenuBarPopoverModel::closePopover()
{
    // close is a callback rather than a method; while it is unset, the actions below go on without
    // closing anything.
    if (close)
        close();
}

void MenuBarPopoverModel::open(const QString& route)
{
    // The popover holds the keyboard while it is open, so it goes before the main window is
    // brought forward.
    closePopover();
    // An unknown route still brings the window forward, as a missing window still selects.
    appModel_.setSelectionValue(route);
    if (environment_.raiseMainWindow)
        environment_.raiseMainWindow();
}

void MenuBarPopoverModel::openActivityMonitor()
{
    // Goes by the answer appeared() stored, not a new lookup, so nothing happens, and the popover
    // stays open, when that showing found no monitor.
    if (!hasActivityMonitor_)
        return;
    closePopover();
    if (environment_.openActivityMonitor)
        environment_.openActivityMonitor();
}

void MenuBarPopoverModel::quit()
{
    if (environment_.quit)
        environment_.quit();
}

void MenuBarPopoverModel::setKeepAwake(bool on)
{
    stats_.setKeepAwake(on);
}

void MenuBarPopoverModel::performNudge()
{
    if (!hasPendingNudge())
        return;
    // Copied because perform() dismisses the pending nudge, and a reference into the engine would
    // then lose what it refers to.
    const Nudge nudge = *nudges_->pending();
    closePopover();
    if (nudges_)
        nudges_->perform(nudge);
}

void MenuBarPopoverModel::notNowNudge()
{
    if (!hasPendingNudge())
        return;
    const Nudge nudge = *nudges_->pending();
    // The order matters: the back-off is doubled before the ledger is saved, so the longer wait
    // survives a restart, and the nudge is dismissed last. A storage key at back-off 1 goes from
    // one day between showings to two.
    nudges_->ledger.notNow(nudge);
    nudges_->saveLedger();
    nudges_->dismissPending();
}

void MenuBarPopoverModel::turnOffNudge()
{
    if (!hasPendingNudge())
        return;
    // turnOff() takes the kind by value, so its dismissing the nudge does no harm here. It
    // silences every key of the kind: turning off "storage.low" ends "storage.drop" as well.
    nudges_->turnOff(nudges_->pending()->kind);
}

} // namespace corvane
