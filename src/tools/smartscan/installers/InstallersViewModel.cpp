/*
 * Drives the Installers page through its states: a scan fills the list and ticks the installers
 * whose app is present, the user changes ticks, and a removal ends in a completed page or back at
 * the list. Scans and removals run as background jobs on copies of what they need, and their
 * results come back to this object. The list and its ticks change together, with the rows rebuilt
 * before the signals go out. Separately, a quiet look finds out whether there is anything to
 * offer, which decides if the tab shows. That look leaves list, ticks and state alone.
 */
#include "tools/smartscan/installers/InstallersViewModel.h"

#include "access/HostFullDiskAccessChecker.h"
#include "cleanup/removal/RemovalProgress.h"
#include "platform/concurrency/BackgroundWork.h"
#include "tools/smartscan/installers/InstallerRowListModel.h"
#include "tools/smartscan/trashfinds/InstalledAppMatcher.h"
#include "tools/smartscan/trashfinds/TrashFindsScanner.h"

#include <QDir>
#include <QGuiApplication>
#include <QScopeGuard>

#include <algorithm>
#include <memory>

namespace corvane {

InstallersViewModel::InstallersViewModel(QString home, ScanInstallers scanInstallers, Clean clean,
                                         CanLookQuietly canLookQuietly, Environment environment, QObject* parent)
    : QObject(parent)
    , home_(std::move(home))
    , scanInstallers_(std::move(scanInstallers))
    , clean_(std::move(clean))
    , canLookQuietly_(std::move(canLookQuietly))
    , rows_(new InstallerRowListModel(home_,
                                      environment.now ? std::move(environment.now)
                                                      : std::function<QDateTime()>(&QDateTime::currentDateTimeUtc),
                                      this))
{
    // The first look happens at once, since the application may already be active and then sends
    // no change to wait for.
    refreshQuietly();
    const ObserveActivation observe = environment.observeActivation
        ? std::move(environment.observeActivation)
        : ObserveActivation(&InstallersViewModel::observeApplicationActivation);
    // The handler lives with this object, so it never outlives it.
    observe(this, [this] { refreshQuietly(); });
}

InstallersViewModel::~InstallersViewModel() = default;

// Static and working on its arguments alone, so it can run off the GUI thread without touching the
// view model.
QList<InstallerFile> InstallersViewModel::scanDownloadedInstallers(const QString& home, const SystemLocations& system)
{
    TrashFindsScanner scanner;
    scanner.home = QDir::cleanPath(home);
    scanner.now = QDateTime::currentDateTimeUtc();
    scanner.system = system;
    // The apps are collected once and serve both the finder and the rows.
    const auto apps =
        std::make_shared<const InstalledAppMatcher>(InstalledAppMatcher::installedIn(system, scanner.home));
    scanner.installedApps = apps;
    return installerFiles(scanner.installerFinds().finds, *apps);
}

std::optional<UserSelectedFileTrashResult> InstallersViewModel::removeInstallerFinds(const QList<TrashFind>& finds,
                                                                                     LFRemovalMethod method)
{
    return TrashFindsScanner::removeFinds(finds, method);
}

bool InstallersViewModel::hasFullDiskAccessProbe()
{
    return HostFullDiskAccessChecker::forCurrentUser().hasFullDiskAccess();
}

void InstallersViewModel::observeApplicationActivation(QObject* receiver, std::function<void()> handler)
{
    // Without a QGuiApplication, as under a plain QCoreApplication, there is no activation to
    // observe and the handler is dropped.
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!application)
        return;
    // The receiver is the connection's context, so Qt disconnects when it is destroyed. Changes to
    // other states, such as inactive, do not reach the handler.
    connect(application, &QGuiApplication::applicationStateChanged, receiver,
            [handler = std::move(handler)](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive)
                    handler();
            });
}

// Goes through the list rather than the set of ticks, because a QSet has no dependable order; the
// result keeps the list's order.
QList<InstallerFile> InstallersViewModel::selectedInstallers() const
{
    QList<InstallerFile> chosen;
    for (const InstallerFile& file : installers_) {
        if (selected_.contains(file.id()))
            chosen.append(file);
    }
    return chosen;
}

qint64 InstallersViewModel::selectedBytes() const
{
    qint64 bytes = 0;
    for (const InstallerFile& file : installers_) {
        if (selected_.contains(file.id()))
            bytes += file.find.bytes;
    }
    return bytes;
}

qint64 InstallersViewModel::totalBytes() const
{
    qint64 bytes = 0;
    for (const InstallerFile& file : installers_)
        bytes += file.find.bytes;
    return bytes;
}

// Empty unless exactly one installer is ticked, so the name can never stand for a selection of
// several.
QString InstallersViewModel::selectedFileName() const
{
    const QList<InstallerFile> chosen = selectedInstallers();
    return chosen.size() == 1 ? chosen.first().find.url.section(QLatin1Char('/'), -1) : QString();
}

// The job takes copies of the function and the home path, so it reads no member while running. The
// old list stays until the result arrives.
void InstallersViewModel::scan()
{
    setState(State::scanning);
    scans_.start<QList<InstallerFile>>(
        [scan = scanInstallers_, home = home_](const ToolRunLifecycle::Run&) { return scan(home); },
        [this](ToolRunEnd<QList<InstallerFile>> end) {
            // Nothing stops a scan but the next one, never heard; a failed look keeps the list.
            if (end.hasValue())
                apply(std::move(end.value()));
            else
                setState(State::ready);
        });
}

void InstallersViewModel::apply(QList<InstallerFile> result)
{
    // Taken before the result is moved into the listing, which leaves it unusable.
    const bool found = !result.isEmpty();
    QSet<QString> ticked;
    for (const InstallerFile& file : result) {
        // Installers whose app is present start out ticked, the others do not. Ticks from before
        // the scan are not carried over.
        if (file.installedApp)
            ticked.insert(file.id());
    }
    setListing(std::move(result), std::move(ticked));
    setHasInstallers(found);
    updateShowsTab();
    // The state comes last, so whoever hears that the page is ready finds the new list and ticks
    // in place.
    setState(State::ready);
}

void InstallersViewModel::toggle(const QString& id)
{
    const auto listed = [&id](const InstallerFile& file) { return file.id() == id; };
    // An id that is not listed would stay in the ticks without a row to untick it by, so it is
    // refused. Ticks are also fixed in every state but ready, above all during a removal.
    if (state_ != State::ready || std::none_of(installers_.cbegin(), installers_.cend(), listed))
        return;
    QSet<QString> next = selected_;
    // remove() tells whether the id was there: if so it is now unticked, otherwise it gets ticked.
    if (!next.remove(id))
        next.insert(id);
    setSelected(std::move(next));
}

// Translates the method and drops the future; the outcome is seen through the state and the error
// message.
void InstallersViewModel::removeSelected(RemovalMethod method)
{
    removeSelected(method == RemovalMethod::deletePermanently ? LFRemovalMethod::deletePermanently
                                                              : LFRemovalMethod::moveToTrash);
}

QFuture<void> InstallersViewModel::removeSelected(LFRemovalMethod method)
{
    QList<TrashFind> finds;
    for (const InstallerFile& file : selectedInstallers())
        finds.append(file.find);
    // With nothing ticked, or while the page is not ready, the future returned is already finished
    // and no signal is sent.
    if (finds.isEmpty() || state_ != State::ready)
        return QtFuture::makeReadyFuture();

    // Set before the job starts: from here on toggle(), startOver(), forgetRemoved() and a second
    // removal turn back until finishRemoval() sets another state.
    setState(State::cleaning);
    const bool permanently = method == LFRemovalMethod::deletePermanently;
    if (permanently != lastRemovalWasPermanent_) {
        lastRemovalWasPermanent_ = permanently;
        Q_EMIT removalChanged();
    }
    // Shared by the page's watcher and the worker, so neither depends on the other to keep it
    // alive.
    auto progress = std::make_shared<RemovalProgress>();
    removalProgress_.start(progress);
    using Outcome = std::optional<UserSelectedFileTrashResult>;
    return removals_.start<Outcome>(
        [clean = clean_, finds, method, progress](const ToolRunLifecycle::Run&) {
            // Covers just the call to clean, and ends on the worker also when that call throws.
            const RemovalProgress::Watched watched(progress);
            return clean(finds, method);
        },
        [this](ToolRunEnd<Outcome> end) {
            removalProgress_.stop();
            // A removal that failed took nothing the page knows of: it reads as one that could not remove.
            finishRemoval(end.hasValue() ? std::move(end.value()) : std::nullopt);
        });
}

// Settles the page after a removal. Say A was moved, B was already gone and C failed: A and B
// leave the list, C stays with its tick, A alone is announced as removed, and the page completes
// with a count of 1. Without a result, the list and ticks stay as they were and an error message
// appears.
void InstallersViewModel::finishRemoval(std::optional<UserSelectedFileTrashResult> result)
{
    if (!result) {
        setCleanupErrorMessage(QString::fromUtf16(couldNotRemoveMessage));
        setState(State::ready);
        return;
    }
    const QSet<QString>& moved = result->movedItemIdentifiers;
    const QSet<QString>& gone = result->goneItemIdentifiers;
    if (itemsLeftInTrash_ != result->leftInTrashCount || lastRemovalGoneCount_ != gone.size()) {
        itemsLeftInTrash_ = static_cast<int>(result->leftInTrashCount);
        lastRemovalGoneCount_ = static_cast<int>(gone.size());
        Q_EMIT removalChanged();
    }
    // One found already gone leaves the list as a removed one does.
    QList<InstallerFile> remaining;
    RemovedPaths removed;
    for (const InstallerFile& file : std::as_const(installers_)) {
        if (moved.contains(file.id()))
            removed.add(file.find.url);
        else if (!gone.contains(file.id()))
            remaining.append(file);
    }
    // Runs at whichever return below is taken, so the signal goes out after the list and state are
    // settled. A listener that calls back then no longer meets the cleaning state. It is declared
    // after `removed`, so it runs before that is destroyed.
    const auto announce = qScopeGuard([this, &removed] {
        if (!removed.isEmpty())
            Q_EMIT removedFromDisk(removed);
    });
    setListing(std::move(remaining), selected_ - moved - gone);
    setHasInstallers(!installers_.isEmpty());
    updateShowsTab();
    // Only installers already gone: nothing to report, and the list no longer offers them.
    if (moved.isEmpty() && result->failures.isEmpty() && !gone.isEmpty()) {
        setState(State::ready);
        return;
    }
    // Nothing moved: the first failure explains why, or a general message when none was given. The
    // page returns to the list instead of reporting a completed removal of zero.
    if (moved.isEmpty()) {
        setCleanupErrorMessage(result->failures.isEmpty() ? QString::fromUtf16(nothingRemovedMessage)
                                                          : result->failures.first());
        setState(State::ready);
        return;
    }
    setState(State::completed, static_cast<int>(moved.size()), result->trashedBytes);
}

// Takes out installers that were removed elsewhere. During this page's own removal it does
// nothing, as finishRemoval() accounts for those files. The state is left as it is, so a completed
// page keeps its report.
void InstallersViewModel::forgetRemoved(const RemovedPaths& removed)
{
    if (removed.isEmpty() || state_ == State::cleaning || installers_.isEmpty())
        return;
    QList<InstallerFile> remaining;
    QSet<QString> gone;
    for (const InstallerFile& file : std::as_const(installers_)) {
        if (removed.covers(file.find.url))
            gone.insert(file.id());
        else
            remaining.append(file);
    }
    if (gone.isEmpty())
        return;
    setListing(std::move(remaining), selected_ - gone);
    setHasInstallers(!installers_.isEmpty());
    updateShowsTab();
}

// Empties the list first, so a scan that fails leaves an empty page rather than the earlier finds.
// hasInstallers_ is not touched, which keeps the tab in place until the scan reports.
void InstallersViewModel::startOver()
{
    if (state_ == State::cleaning)
        return;
    setListing({}, {});
    scan();
}

void InstallersViewModel::reviewRemaining()
{
    if (state_ == State::completed)
        setState(State::ready);
}

void InstallersViewModel::dismissCleanupError()
{
    setCleanupErrorMessage(std::nullopt);
}

void InstallersViewModel::refreshQuietly()
{
    // A scan, a removal and a completed page are not disturbed, and those that change the list
    // update the tab themselves.
    if (state_ != State::idle && state_ != State::ready)
        return;
    // Where a look is not allowed, nothing is scanned, but the tab is worked out again because
    // that permission is part of the answer.
    if (!canLookQuietly_()) {
        updateShowsTab();
        return;
    }
    // Brings back just whether something was found. The listed installers and their ticks stay, so
    // coming back to the application does not undo the user's choices.
    runInBackground<bool>(
        this, WorkPriority::utility, [scan = scanInstallers_, home = home_] { return !scan(home).isEmpty(); },
        [this](bool found) {
            setHasInstallers(found);
            updateShowsTab();
        });
}

void InstallersViewModel::updateShowsTab()
{
    // When looking is not possible the tab shows anyway, as nothing is known about the installers
    // then. Call this after setHasInstallers(), whose value it reads.
    const bool shows = hasInstallers_ || !canLookQuietly_();
    if (shows == showsTab_)
        return;
    showsTab_ = shows;
    Q_EMIT showsTabChanged();
}

void InstallersViewModel::setState(State state, int count, qint64 bytes)
{
    // State, count and bytes are compared as one, so a completed page with different numbers still
    // signals while an identical call stays silent.
    if (state == state_ && count == completedCount_ && bytes == completedBytes_)
        return;
    state_ = state;
    completedCount_ = count;
    completedBytes_ = bytes;
    Q_EMIT stateChanged();
}

void InstallersViewModel::setListing(QList<InstallerFile> installers, QSet<QString> selected)
{
    // The rows are made once for both, rather than once for the list and again for its ticks.
    const bool listChanges = installers != installers_;
    // Both comparisons must come before the moves below, which overwrite the old values and empty
    // the new ones.
    const bool selectionChanges = selected != selected_;
    if (!listChanges && !selectionChanges)
        return;
    installers_ = std::move(installers);
    selected_ = std::move(selected);
    refreshRows();
    if (listChanges)
        Q_EMIT installersChanged();
    // Sent also when just the list changed: the selected installers and bytes are worked out from
    // list and ticks together, so either one can alter them.
    Q_EMIT selectionChanged();
}

void InstallersViewModel::setSelected(QSet<QString> selected)
{
    if (selected == selected_)
        return;
    selected_ = std::move(selected);
    refreshRows();
    Q_EMIT selectionChanged();
}

void InstallersViewModel::setHasInstallers(bool hasInstallers)
{
    if (hasInstallers == hasInstallers_)
        return;
    hasInstallers_ = hasInstallers;
    Q_EMIT hasInstallersChanged();
}

void InstallersViewModel::setCleanupErrorMessage(std::optional<QString> message)
{
    if (message == cleanupErrorMessage_)
        return;
    cleanupErrorMessage_ = std::move(message);
    Q_EMIT cleanupErrorMessageChanged();
}

void InstallersViewModel::refreshRows()
{
    rows_->setInstallers(installers_, selected_);
}

} // namespace corvane
