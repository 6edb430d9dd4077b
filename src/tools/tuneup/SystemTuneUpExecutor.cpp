/*
 * Runs one tune-up fix on a background thread and reports its outcome as a TuneUpRun. run hands a
 * copy of the executor to the pool, where perform picks the steps for the fix and calls either the
 * TuneUpSystem or the privileged helper service. The steps signal failure by throwing, and perform
 * turns that into a failed outcome. Fixes that restart something take process snapshots before and
 * after, with waitFor in between, so that the measure compares the old processes with the new
 * ones.
 */
#include "tools/tuneup/SystemTuneUpExecutor.h"

#include "platform/concurrency/BackgroundWork.h"
#include "platform/concurrency/Clock.h"
#include "platform/foundation/AppError.h"
#include "platform/process/ProcessExecutionError.h"
#include "tools/maintenance/PrivilegedMaintenanceExecuting.h"
#include "tools/maintenance/PrivilegedMaintenanceExecutionService.h"
#include "tools/tuneup/HostTuneUpSystem.h"
#include "tools/tuneup/TuneUpSystem.h"

#include <QFileInfo>
#include <QPromise>

#include <chrono>
#include <utility>

namespace corvane {

namespace {

// How long one wait for a process to go or to come back may last; it applies to each wait, not to
// the whole fix.
constexpr double applicationPatienceSeconds = 8;
constexpr double killallLimitSeconds = 10;
constexpr double pgrepLimitSeconds = 5;
constexpr double openWithLimitSeconds = 600;
// The pause between two looks at the process list. With a patience of 8 seconds that allows about
// 40 looks, fewer if pgrep itself is slow.
constexpr auto processCheckPause = std::chrono::milliseconds(200);
// pgrep matches the kernel's short name of a program, which is cut to this many bytes.
constexpr qsizetype pgrepNameBytes = 15;

const QString killallTool = QStringLiteral("/usr/bin/killall");
const QString pgrepTool = QStringLiteral("/usr/bin/pgrep");
const QString updateDesktopDatabaseTool = QStringLiteral("/usr/bin/update-desktop-database");
const QString finderBundleIdentifier = QStringLiteral("com.apple.finder");
const QString finderProcess = QStringLiteral("Finder");
const QString finderBundle = QStringLiteral("/System/Library/CoreServices/Finder.app");

TuneUpRun tuneUpOutcomeRun(TuneUpOutcome::Kind kind, const QString& text, TuneUpMeasure measure = {})
{
    return TuneUpRun{TuneUpOutcome{kind, text}, measure};
}

TuneUpRun doneTuneUpRun(const QString& text, TuneUpMeasure measure = {})
{
    return tuneUpOutcomeRun(TuneUpOutcome::Kind::done, text, measure);
}

TuneUpRun skippedTuneUpRun(const QString& text)
{
    return tuneUpOutcomeRun(TuneUpOutcome::Kind::skipped, text);
}

const QString notRunningText = QStringLiteral("It wasn\u2019t running");

} // namespace

SystemTuneUpExecutor::SystemTuneUpExecutor(std::shared_ptr<const TuneUpSystem> system,
                                           std::shared_ptr<const PrivilegedMaintenanceExecuting> privileged,
                                           double patience, Clock* clock)
    : system_(std::move(system))
    , privileged_(std::move(privileged))
    , patience_(patience)
    , clock_(clock ? clock : &Clock::system())
{
}

QFuture<TuneUpRun> SystemTuneUpExecutor::run(TuneUpFix fix) const
{
    // QPromise can be moved but not copied; the shared pointer keeps the lambda that holds it
    // copyable.
    auto promise = std::make_shared<QPromise<TuneUpRun>>();
    promise->start();
    QFuture<TuneUpRun> future = promise->future();
    // The executor is captured by value, so the work does not depend on the caller keeping its own
    // object alive. Since perform catches what the steps throw, the future receives a result in
    // the failure case too.
    startInBackground(WorkPriority::userInitiated, [executor = *this, fix, promise] {
        promise->addResult(executor.perform(fix));
        promise->finish();
    });
    return future;
}

// Blocks until the fix is over, which may take many seconds, so it belongs on a background thread.
TuneUpRun SystemTuneUpExecutor::perform(TuneUpFix fix) const
{
    try {
        switch (fix) {
        case TuneUpFix::dock:
            return restart({QStringLiteral("Dock")});
        case TuneUpFix::finder:
            return relaunchFinder();
        case TuneUpFix::menuBar:
            return restart({QStringLiteral("SystemUIServer"), QStringLiteral("ControlCenter")});
        case TuneUpFix::notificationCenter:
            return restart({QStringLiteral("NotificationCenter")});
        case TuneUpFix::inputMenu:
            return restart({QStringLiteral("TextInputMenuAgent")});
        case TuneUpFix::openWithList: {
            // No folder of entries: no list of the user's own to rebuild, which is no failure.
            const std::optional<QString> entries = system_->desktopEntriesFolder();
            if (!entries)
                return doneTuneUpRun(QStringLiteral("Nothing to rebuild"));
            runChecked(updateDesktopDatabaseTool, {*entries}, openWithLimitSeconds);
            return doneTuneUpRun(QStringLiteral("Apps registered again"));
        }
        case TuneUpFix::quickLook:
            return clearQuickLook();
        case TuneUpFix::spotlight:
            // The done text below is reached only if the request returns normally; an exception
            // goes to the handler at the end.
            runPrivileged([this] { privileged_->rebuildSpotlightIndex(); });
            return doneTuneUpRun(QStringLiteral("Re-indexing in the background"));
        case TuneUpFix::dns:
            runPrivileged([this] { privileged_->flushDNSCache(); });
            return doneTuneUpRun(QStringLiteral("Cache cleared"));
        case TuneUpFix::snapshots:
            runPrivileged([this] { privileged_->thinLocalSnapshots(); });
            return doneTuneUpRun(QStringLiteral("macOS thinned its local snapshots"));
        case TuneUpFix::memory:
            return freeMemory();
        }
    } catch (...) {
        return tuneUpOutcomeRun(TuneUpOutcome::Kind::failed, describeCurrentException());
    }
    // Reached only for a value that none of the cases covers.
    return tuneUpOutcomeRun(TuneUpOutcome::Kind::failed, QStringLiteral("This fix is not known."));
}

// Stops the named processes and relies on the system to start them again. Names that were not
// running are passed over, and the fix counts as skipped only if none could be stopped. With
// "SystemUIServer" absent and "ControlCenter" stopped, for instance, only the second is waited for
// and measured.
TuneUpRun SystemTuneUpExecutor::restart(const QStringList& processes) const
{
    QStringList stopped;
    QList<TuneUpProcessSnapshot> before;
    for (const QString& name : processes) {
        // The snapshot has to be taken before killall, since afterwards the old process and its
        // figures are gone. It may be empty even though killall succeeds; the name then still
        // counts as stopped.
        const std::optional<TuneUpProcessSnapshot> snapshot = system_->processSnapshot(name);
        // Any status but 0 means that no process of that name was running.
        if (system_->run(killallTool, {name}, killallLimitSeconds) != 0)
            continue;
        stopped.append(name);
        if (snapshot)
            before.append(*snapshot);
    }
    if (stopped.isEmpty())
        return skippedTuneUpRun(notRunningText);
    for (const QString& name : stopped) {
        // The first name that does not come back in time ends the waiting. This still counts as
        // done, but the measure has no figures for afterwards.
        if (!waitFor(name, true))
            return doneTuneUpRun(QStringLiteral("Stopped; macOS starts it again when it\u2019s needed"),
                                 TuneUpMeasure::processes(before, {}));
    }
    return doneTuneUpRun(QStringLiteral("Relaunched"), TuneUpMeasure::processes(before, snapshots(stopped)));
}

// Finder is asked to quit and then opened again, instead of being killed like the processes in
// restart. If it stays open, nothing has changed and the fix is skipped; if it quits but does not
// return, the fix has failed and the user is told what to do.
TuneUpRun SystemTuneUpExecutor::relaunchFinder() const
{
    const QList<TuneUpProcessSnapshot> before = snapshots({finderProcess});
    if (!system_->quitApplications(finderBundleIdentifier))
        return skippedTuneUpRun(notRunningText);
    // Finder must be gone before it is opened again. Otherwise the wait after opening could find
    // the old process and report a relaunch that did not happen.
    if (!waitFor(finderProcess, false))
        return skippedTuneUpRun(QStringLiteral("Finder was busy and stayed open"));
    system_->openApplication(finderBundle);
    if (!waitFor(finderProcess, true))
        return tuneUpOutcomeRun(TuneUpOutcome::Kind::failed,
                                QStringLiteral("Finder quit but didn\u2019t reopen. Click its icon in the Dock."));
    return doneTuneUpRun(QStringLiteral("Reopened"), TuneUpMeasure::processes(before, snapshots({finderProcess})));
}

// For tools where a status other than 0 is a failure. The exception ends the fix, and its text
// carries the tool's file name and status, as in "update-desktop-database stopped with status 1."
void SystemTuneUpExecutor::runChecked(const QString& executable, const QStringList& arguments,
                                      double timeoutSeconds) const
{
    const std::int32_t status = system_->run(executable, arguments, timeoutSeconds);
    if (status != 0)
        throw ProcessExecutionError::failed(
            status, QStringLiteral("%1 stopped with status %2.").arg(QFileInfo(executable).fileName()).arg(status));
}

// Polls until the process is running, or gone if running is false, and returns false once the
// patience is used up. The first look comes before any pause or time check, so a state already
// reached is noticed at once, even with a patience of 0.
bool SystemTuneUpExecutor::waitFor(const QString& name, bool running) const
{
    const Clock::TimePoint deadline =
        clock_->monotonicNow() + std::chrono::duration_cast<Clock::Duration>(std::chrono::duration<double>(patience_));
    // With -x pgrep wants the whole name to match, so a longer name would never be found uncut:
    // "TextInputMenuAgent" is looked up as "TextInputMenuAg".
    const QString pgrepName = QString::fromUtf8(name.toUtf8().left(pgrepNameBytes));
    for (;;) {
        try {
            // Status 0 means found. Comparing that with running lets the same line serve both
            // directions: status 1 ends a wait for the process to go, but not one for it to
            // return.
            if ((system_->run(pgrepTool, {QStringLiteral("-x"), pgrepName}, pgrepLimitSeconds) == 0) == running)
                return true;
        } catch (...) {
            // pgrep could not tell: a process waited for to go counts as gone; one waited for
            // to come back is looked for again.
            if (!running)
                return true;
        }
        clock_->sleepFor(processCheckPause, {});
        if (clock_->monotonicNow() >= deadline)
            return false;
    }
}

// Names without a running process are left out, so the list can be shorter than the names and its
// positions need not correspond to them.
QList<TuneUpProcessSnapshot> SystemTuneUpExecutor::snapshots(const QStringList& names) const
{
    QList<TuneUpProcessSnapshot> taken;
    for (const QString& name : names) {
        if (const std::optional<TuneUpProcessSnapshot> snapshot = system_->processSnapshot(name))
            taken.append(*snapshot);
    }
    return taken;
}

void SystemTuneUpExecutor::runPrivileged(const std::function<void()>& request) const
{
    // Already on a pool thread (see run): the request blocks it until the helper answers or its
    // time limit passes, never the GUI thread.
    request();
}

// The cache is measured on both sides of the clearing, and the order matters for the comparison. A
// size that cannot be read is passed on as missing and does not stop the fix; an error while
// clearing does.
TuneUpRun SystemTuneUpExecutor::clearQuickLook() const
{
    TuneUpMeasure measure;
    measure.cacheBefore = system_->quickLookCacheBytes();
    system_->clearQuickLookCache();
    measure.cacheAfter = system_->quickLookCacheBytes();
    return doneTuneUpRun(QStringLiteral("Previews rebuild as you browse"), measure);
}

TuneUpRun SystemTuneUpExecutor::freeMemory() const
{
    // Must be read before the request, as the figure cannot be recovered afterwards.
    const std::optional<int> before = system_->freeMemoryPercent();
    runPrivileged([this] { privileged_->freeMemory(); });
    const std::optional<int> after = system_->freeMemoryPercent();
    // A missing figure on either side only shortens the text, since the request itself succeeded.
    // With both, 12 and 31 give "Free memory 12% → 31%, for now".
    if (!before || !after)
        return doneTuneUpRun(QStringLiteral("Freed for now; macOS refills it"));
    return doneTuneUpRun(QStringLiteral("Free memory %1% \u2192 %2%, for now").arg(*before).arg(*after));
}

// Builds the executor for real use, with the host system, the helper service and the patience of 8
// seconds.
SystemTuneUpExecutor makeSystemTuneUpExecutor()
{
    return SystemTuneUpExecutor(std::make_shared<HostTuneUpSystem>(),
                                std::make_shared<PrivilegedMaintenanceExecutionService>(), applicationPatienceSeconds);
}

} // namespace corvane
