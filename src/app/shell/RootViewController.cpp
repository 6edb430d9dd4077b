/*
 * Holds the state of the main window around its pages: it builds the tools and their observers,
 * follows the selected route, and times the release of old results and the tip about folding the
 * sidebar. Changes come in as signals from the app model, the stored settings, the reveal and the
 * application. Delayed work goes through one queue, returns to the GUI thread and looks at a stop
 * token there, so it can be called off until the moment it runs. `started_` keeps the tip and the
 * app icon waiting until windowShown has been called.
 */
#include "app/shell/RootViewController.h"

#include "app/AppScenes.h"
#include "app/shell/AppReveal.h"
#include "app/shell/InterruptedRemovalReport.h"
#include "app/shell/RootViewReporting.h"
#include "app/shell/RouteSwitch.h"
#include "app/shell/RouteTabListModel.h"
#include "app/shell/SmartScanLifecycle.h"
#include "app/shell/ToolEventsObserver.h"
#include "navigation/AppModel.h"
#include "platform/concurrency/BackgroundPool.h"
#include "platform/concurrency/BackgroundThreadPriority.h"
#include "platform/concurrency/Clock.h"
#include "platform/concurrency/GuiThread.h"
#include "platform/concurrency/SerialQueue.h"
#include "platform/foundation/CapabilityProvider.h"
#include "platform/foundation/UserDefaults.h"
#include "status/StorageStatusModel.h"
#include "ui/FuzzleAppIcon.h"
#include "ui/SidebarFuzzleSignal.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QThreadPool>

#include <optional>
#include <thread>

namespace corvane {

namespace {

DistributionEdition editionOf(const ToolModels::Setup& tools)
{
    // Without a provider the edition is the one DirectCapabilityProvider reports.
    return tools.capabilities ? tools.capabilities->edition() : DirectCapabilityProvider().edition();
}

} // namespace

// The app model, storage, defaults and reveal are dereferenced unchecked, so the setup must
// provide them. Clock, cheer, Smart Scan lifecycle and the callbacks may be left out; they get a
// fallback or are tested before use.
RootViewController::RootViewController(Setup setup, QObject* parent)
    : QObject(parent)
    , appModel_(*setup.appModel)
    , storage_(*setup.storage)
    , defaults_(*setup.defaults)
    , reveal_(*setup.reveal)
    , macHealth_(setup.macHealth)
    , clock_(setup.clock ? *setup.clock : Clock::system())
    , releaseJunkResults_(std::move(setup.releaseJunkResults))
    , recheckFullDiskAccess_(std::move(setup.recheckFullDiskAccess))
    , startupWork_(std::move(setup.startupWork))
    , saveDiskIndex_(std::move(setup.saveDiskIndex))
    , applyAppIcon_(std::move(setup.applyAppIcon))
    , edition_(editionOf(setup.tools))
    , delays_(std::make_unique<SerialQueue>(QStringLiteral("RootView"), &clock_))
{
    // The tools first, then what watches them, as the window builds them.
    tools_ = std::make_unique<ToolModels>(setup.tools);
    // The fallbacks for the two callbacks need the tools, so they can only be filled in once
    // tools_ exists.
    if (!releaseJunkResults_)
        releaseJunkResults_ = [junk = tools_->junk()] { junk->releaseResults(); };
    if (!recheckFullDiskAccess_)
        recheckFullDiskAccess_ = [spaceMap = tools_->vevirOduz()] { spaceMap->applicationBecameActive(); };
    // Built before the observer, whose callbacks go through reporting_.
    reporting_ = std::make_unique<RootViewReporting>(*tools_, storage_, defaults_, clock_);
    SidebarFuzzleSignal& cheer = setup.cheer ? *setup.cheer : SidebarFuzzleSignal::shared();
    observer_ = std::make_unique<ToolEventsObserver>(
        *tools_, setup.soundPlayer, cheer, [this] { reporting_->syncMenuBarActivity(); },
        [this](const CleanupReport& report) { reporting_->presentCleanup(report); });
    // Every clean that removed something cheers, whichever page ran it and whether or not it
    // reports: the free space shown beside the pages is read again then.
    connect(&cheer, &SidebarFuzzleSignal::didClean, this, [this] { storage_.refresh(); });
    if (!setup.smartScan)
        ownSmartScan_ = std::make_unique<ViewModelSmartScanLifecycle>(*tools_->scan());
    // smartScan_ points at whichever lifecycle is in use; ownSmartScan_ is filled only when the
    // setup brought none, and keeps that one alive.
    smartScan_ = setup.smartScan ? setup.smartScan : ownSmartScan_.get();

    routeTabs_ = std::make_unique<RouteTabListModel>();
    // The starting values are read before the signals are connected, so the first change is
    // compared with what really held at the start.
    lastSelection_ = appModel_.selection();
    lastShownRoute_ = shownRoute();
    onboardingCompleted_ = defaults_.boolValue(onboardingCompletedKey()).value_or(false);
    sidebarFolded_ = defaults_.boolValue(sidebarFoldedKey()).value_or(false);
    updateRouteTabs();

    connect(&appModel_, &AppModel::selectionChanged, this, &RootViewController::selectionChanged);
    connect(&appModel_, &AppModel::smartScanRequestsChanged, this, &RootViewController::smartScanRequested);
    connect(tools_.get(), &ToolModels::showsInstallersTabChanged, this, &RootViewController::updateRouteTabs);
    connect(&defaults_, &UserDefaults::valueChanged, this, &RootViewController::storedSettingChanged);
    connect(&reveal_, &AppReveal::isPlayingChanged, this, &RootViewController::foldTipKeyChanged);
    if (auto* application = QCoreApplication::instance()) {
        connect(application, &QCoreApplication::aboutToQuit, this, &RootViewController::applicationWillTerminate);
        // A plain QCoreApplication has no activation state, so only the quit signal is connected
        // for it.
        if (auto* gui = qobject_cast<QGuiApplication*>(application)) {
            connect(gui, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive)
                    applicationDidBecomeActive();
            });
        }
    }
}

RootViewController::~RootViewController()
{
    // Nothing that is still waiting may run against a half-destroyed controller.
    foldTipRun_.request_stop();
    for (std::stop_source& pending : pendingReleases_)
        pending.request_stop();
    // Dropped by hand, so that the queue goes while the members its tasks reach through `this`
    // still exist.
    delays_.reset();
}

AppRoute RootViewController::shownRoute() const
{
    return corvane::shownRoute(appModel_.selection(), edition_);
}

void RootViewController::windowShown()
{
    // Startup happens once, however often the window is shown.
    if (started_)
        return;
    started_ = true;
    runStartupWork();
    if (macHealth_)
        tools_->scan()->setMacHealth(macHealth_);
    if (applyAppIcon_)
        applyAppIcon_();
    // The key is recorded before the tip is armed, so a later foldTipKeyChanged acts only on a
    // real change from this state.
    lastFoldTipKey_ = foldTipKey();
    armFoldTip();
}

void RootViewController::runStartupWork()
{
    // The disk is touched off the GUI thread only; the free space is read again afterwards,
    // while the controller is still there, which only the GUI thread can tell.
    backgroundPool().start([work = startupWork_, self = QPointer<RootViewController>(this)] {
        lowerCurrentThreadBelowGuiThread();
        const InterruptedRemovalSweep::Tally swept = work.run();
        runOnGuiThread([self, swept] {
            if (!self)
                return;
            self->storage_.refresh();
            self->tools_->takeOffCutShortRemovals(swept.cutShortPaths);
            // Told once: the sweep has forgotten what it counted.
            if (const std::optional<CleanupReport> report = interruptedRemovalReport(swept.cutShort))
                self->reporting_->presentCleanup(*report);
        });
    });
}

void RootViewController::finishSplash()
{
    // The reveal starts before the setting is stored: the stored value makes onboardingCompleted_
    // true, and a playing reveal then still holds foldTipKey() at false. The wait for the tip thus
    // begins when the reveal ends.
    reveal_.play();
    defaults_.setValue(onboardingCompletedKey(), true);
}

void RootViewController::foldTipDone()
{
    // The stored mark makes armFoldTip return early from now on, in later runs too.
    defaults_.setValue(foldSidebarTipDoneKey(), true);
    setShowsFoldTip(false);
}

QString RootViewController::shownRouteFor(const QString& selection) const
{
    // A name that stands for no route is passed on as no selection.
    return toString(corvane::shownRoute(appRouteFromString(selection), edition_));
}

bool RootViewController::isTabbedRoute(const QString& route) const
{
    const std::optional<AppRoute> known = appRouteFromString(route);
    return known && corvane::isTabbedRoute(*known);
}

void RootViewController::applicationWillTerminate()
{
    if (!saveDiskIndex_)
        return;
    // The thread is left behind when the limit passes; it owns what it needs.
    auto saved = std::make_shared<std::stop_source>();
    std::thread([save = saveDiskIndex_, saved] {
        save();
        saved->request_stop();
    }).detach();
    // Holds up quitting for at most diskIndexSaveLimit. The stop source is used as a completion
    // signal: the thread requests the stop once saved, which ends the sleep early. It is shared
    // because the thread may outlast this function.
    clock_.sleepFor(diskIndexSaveLimit, saved->get_token());
}

void RootViewController::applicationDidBecomeActive()
{
    if (recheckFullDiskAccess_)
        recheckFullDiskAccess_();
}

void RootViewController::selectionChanged()
{
    const std::optional<AppRoute> old = lastSelection_;
    const std::optional<AppRoute> current = appModel_.selection();
    lastSelection_ = current;

    // Coming back in time keeps the results.
    if (current)
        cancelRelease(*current);
    // Going from Smart Scan to Junk Cleanup calls off the pending release of the junk results
    // above and starts the wait for the Smart Scan ones here. Comparing old with current keeps a
    // signal without a change from timing out the page that is still open.
    if (old && old != current && (*old == AppRoute::smartScan || *old == AppRoute::junkCleanup))
        scheduleRelease(*old);

    updateRouteTabs();
    const AppRoute shown = shownRoute();
    // Different selections can lead to the same shown route, so the signal depends on the route
    // shown, not on the selection.
    if (shown != lastShownRoute_) {
        lastShownRoute_ = shown;
        Q_EMIT shownRouteChanged();
    }
}

void RootViewController::smartScanRequested()
{
    // Selecting the route also calls off a pending release of Smart Scan through selectionChanged,
    // so the results brought forward are not reset a little later.
    appModel_.setSelection(AppRoute::smartScan);
    // A running scan, a report or a review is only brought forward.
    if (smartScan_->state() == SmartScanViewModel::State::idle)
        smartScan_->startSmartScan();
}

void RootViewController::updateRouteTabs()
{
    routeTabs_->setTabs(routeTabGroup(tools_->showsInstallersTab(), appModel_.selection()));
}

void RootViewController::storedSettingChanged(const QString& key)
{
    if (key == onboardingCompletedKey()) {
        onboardingCompleted_ = defaults_.boolValue(key).value_or(false);
        foldTipKeyChanged();
    } else if (key == sidebarFoldedKey()) {
        const bool folded = defaults_.boolValue(key).value_or(false);
        // Storing the same value again is no folding, and must not count as the user having dealt
        // with the tip.
        if (folded == sidebarFolded_)
            return;
        sidebarFolded_ = folded;
        // Folding or unfolding while the tip shows counts as having dealt with it.
        if (showsFoldTip_)
            foldTipDone();
    } else if (FuzzleAppIcon::isSettingKey(key)) {
        // Before the window is shown the icon is left alone; windowShown applies it then.
        if (started_ && applyAppIcon_)
            applyAppIcon_();
    }
}

bool RootViewController::foldTipKey() const
{
    // The tip may only be timed once onboarding is completed and the reveal is no longer playing.
    return onboardingCompleted_ && !reveal_.isPlaying();
}

void RootViewController::foldTipKeyChanged()
{
    const bool key = foldTipKey();
    // Both the stored setting and the reveal lead here, and signals that leave the key as it was
    // must not restart the wait.
    if (!started_ || key == lastFoldTipKey_)
        return;
    lastFoldTipKey_ = key;
    armFoldTip();
}

void RootViewController::armFoldTip()
{
    // The earlier wait is stopped before the conditions are tested, so a key that turned false
    // also calls off a tip still waiting.
    foldTipRun_.request_stop();
    if (!foldTipKey() || defaults_.boolValue(foldSidebarTipDoneKey()).value_or(false))
        return;
    // The sidebar is looked at when the time comes: folded by then, the tip stays off this run.
    foldTipRun_ = afterDelay(foldTipDelay, [this] {
        if (!sidebarFolded_)
            setShowsFoldTip(true);
    });
}

void RootViewController::setShowsFoldTip(bool shows)
{
    if (shows == showsFoldTip_)
        return;
    showsFoldTip_ = shows;
    Q_EMIT showsFoldTipChanged();
}

// Runs `work` on the GUI thread after the delay unless the returned source is asked to stop first.
// Copies of a stop_source share one state, but merely destroying them requests nothing: a caller
// that wants to cancel has to call request_stop.
std::stop_source RootViewController::afterDelay(std::chrono::milliseconds delay, std::function<void()> work)
{
    std::stop_source source;
    delays_->postAfter(delay, [this, work = std::move(work), token = source.get_token()](std::stop_token) {
        // Stopping happens on the GUI thread, so it is looked at there once more.
        runOnGuiThread(this, [work, token] {
            if (!token.stop_requested())
                work();
        });
    });
    return source;
}

void RootViewController::scheduleRelease(AppRoute route)
{
    // Replacing the map entry alone would leave the earlier timer running, and it would release
    // the results too soon.
    if (const auto pending = pendingReleases_.find(route); pending != pendingReleases_.end())
        pending->request_stop();
    // The entry goes even when release() decided to keep the results. There is no second try; the
    // next wait starts when the user leaves the page again.
    pendingReleases_.insert(route, afterDelay(resultsReleaseDelay, [this, route] {
                                release(route);
                                pendingReleases_.remove(route);
                                Q_EMIT pendingReleasesChanged();
                            }));
    Q_EMIT pendingReleasesChanged();
}

void RootViewController::cancelRelease(AppRoute route)
{
    const auto pending = pendingReleases_.find(route);
    if (pending == pendingReleases_.end())
        return;
    // Stopped before it is erased, as losing the source would not keep the work from running.
    pending->request_stop();
    pendingReleases_.erase(pending);
    Q_EMIT pendingReleasesChanged();
}

void RootViewController::release(AppRoute route)
{
    // Whether Smart Scan may be reset is judged now, when the wait is over, not when the page was
    // left. Junk results are released with no such test here.
    if (route == AppRoute::smartScan) {
        if (releasesSmartScan())
            smartScan_->reset();
    } else if (route == AppRoute::junkCleanup && releaseJunkResults_) {
        releaseJunkResults_();
    }
}

bool RootViewController::releasesSmartScan() const
{
    // The same view model shows on the Developer Files page (and on the pages the store edition
    // holds back), and a clean of the report runs while the state stays reviewing: either way
    // the user's work is on it.
    if (usesSmartScanViewModel(shownRoute()) || smartScan_->isCleaning())
        return false;
    // Only the states listed here allow a reset. The default covers the rest, idle among them, so
    // a state added later keeps its results until it is listed.
    switch (smartScan_->state()) {
    case SmartScanViewModel::State::scanComplete:
    case SmartScanViewModel::State::reviewing:
    case SmartScanViewModel::State::optimizationComplete:
    case SmartScanViewModel::State::cancelled:
    case SmartScanViewModel::State::failed:
        return true;
    default:
        return false;
    }
}

} // namespace corvane
