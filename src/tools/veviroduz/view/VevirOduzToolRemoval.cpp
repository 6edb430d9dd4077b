// The ticking and removal side of the Space Map's view model.

#include "tools/veviroduz/view/VevirOduzToolViewModel.h"

#include "access/AuthorizedScanRootBuiltIns.h"
#include "cleanup/removal/HostRemoval.h"
#include "cleanup/removal/RemovalProgress.h"
#include "cleanup/removal/RemovalRun.h"
#include "cleanup/removal/UserSelectedFileTrashService.h"
#include "disk/VevirOduzDirectoryReading.h"
#include "platform/concurrency/BackgroundWork.h"
#include "platform/concurrency/Clock.h"
#include "platform/concurrency/WhenFinished.h"
#include "platform/foundation/AppError.h"
#include "tools/applications/ApplicationUninstallReceiptItem.h"
#include "tools/uninstaller/AppUninstallerViewModel.h"
#include "tools/veviroduz/view/SpaceMapAppRemovalRun.h"
#include "tools/veviroduz/view/SpaceMapFoldersReadAgain.h"
#include "tools/veviroduz/view/SpaceMapPathSet.h"
#include "tools/veviroduz/view/SpaceMapRemovedPlaces.h"
#include "tools/veviroduz/view/SpaceMapTrashReadAgain.h"
#include "tools/veviroduz/view/SpaceMapTrashRequests.h"
#include "tools/veviroduz/view/VevirOduzFolderContents.h"
#include "tools/veviroduz/view/VevirOduzItemListModel.h"
#include "tools/veviroduz/view/VevirOduzShownMap.h"

#include <QDir>
#include <QHash>
#include <QLatin1Char>
#include <QPromise>
#include <QSet>
#include <QStringList>
#include <QUrl>
#include <QUuid>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace corvane {

namespace {

RunningApplicationInstances runningSpaceMapApplications(const RunningApplicationInstances& running,
                                                        const QSet<QString>& bundleIdentifiers)
{
    RunningApplicationInstances matching;
    for (const RunningApplicationInstancePtr& instance : running) {
        const std::optional<QString> identifier = instance->bundleIdentifier();
        if (identifier && bundleIdentifiers.contains(*identifier))
            matching.append(instance);
    }
    return matching;
}

QSet<QString> spaceMapAppIdentifiers(const InstalledApplicationDescriptor& application)
{
    QSet<QString> identifiers = application.relatedBundleIdentifiers;
    identifiers.insert(application.bundleIdentifier);
    return identifiers;
}

// What a ticked application's review found, as its check.
SpaceMapAppCheck spaceMapCheckOf(const AppUninstallerViewModel& review)
{
    const AppUninstallerState& state = review.state();
    switch (state.kind) {
    case AppUninstallerState::Kind::ready: {
        // The related items are the ones ticked to go with the application.
        const QSet<QString>& ticked = review.selectedItemIdentifiers();
        const qint64 related = std::count_if(
            state.footprint.items.cbegin(), state.footprint.items.cend(), [&ticked](const OwnedApplicationItem& item) {
                return item.category != ApplicationDataCategory::application && ticked.contains(item.candidate.id);
            });
        return SpaceMapAppCheck::ready(state.footprint.application, review.selectedBytes(), related);
    }
    case AppUninstallerState::Kind::failed:
        return SpaceMapAppCheck::failed(state.failureMessage);
    case AppUninstallerState::Kind::completed:
    case AppUninstallerState::Kind::idle:
    case AppUninstallerState::Kind::inspecting:
    case AppUninstallerState::Kind::executing:
        break;
    }
    return SpaceMapAppCheck::failed(QStringLiteral("This app couldn’t be checked."));
}

} // namespace

bool VevirOduzToolViewModel::canSelect(const VevirOduzItem& item) const
{
    return selection_.canSelect(item);
}

void VevirOduzToolViewModel::toggleSelection(const VevirOduzItem& item)
{
    if (!canSelect(item))
        return;
    if (selection_.contains(item.id)) {
        selection_.untick(item.id);
    } else {
        selection_.tick(item);
        if (SpaceMapSelection::isApplication(item))
            startAppCheck(item);
    }
    Q_EMIT selectionChanged();
}

void VevirOduzToolViewModel::clearSelection()
{
    if (selection_.isEmpty() && selection_.reviews().isEmpty())
        return;
    selection_.clear();
    Q_EMIT selectionChanged();
}

std::optional<VevirOduzItem> VevirOduzToolViewModel::itemForID(const QString& id) const
{
    if (const VevirOduzItem* shown = entryModel_->row(id))
        return *shown;
    return selection_.item(id);
}

bool VevirOduzToolViewModel::canSelectItem(const QString& id) const
{
    // Asked by every row shown: the row's item is read where it is, not copied.
    if (const VevirOduzItem* shown = entryModel_->row(id))
        return canSelect(*shown);
    const std::optional<VevirOduzItem> ticked = selection_.item(id);
    return ticked && canSelect(*ticked);
}

void VevirOduzToolViewModel::toggleItem(const QString& id)
{
    // A ticked item is unticked as it was ticked, whatever the folder on screen now says of it.
    if (const std::optional<VevirOduzItem> ticked = selection_.item(id)) {
        toggleSelection(*ticked);
        return;
    }
    if (const std::optional<VevirOduzItem> item = itemForID(id))
        toggleSelection(*item);
}

QString VevirOduzToolViewModel::appCheckNote(const QString& id) const
{
    const SpaceMapSelection::AppReview* review = selection_.review(id);
    return review ? review->check.label() : QString();
}

bool VevirOduzToolViewModel::isCheckingApp(const QString& id) const
{
    const SpaceMapSelection::AppReview* review = selection_.review(id);
    return review && review->check.current() == SpaceMapAppCheck::Case::checking;
}

void VevirOduzToolViewModel::startAppCheck(const VevirOduzItem& item)
{
    std::shared_ptr<AppUninstallerViewModel> remover = makeAppReview_();
    std::stop_source task;
    const std::stop_token stop = task.get_token();
    const std::weak_ptr<AppUninstallerViewModel> reviewed = remover;
    const QFuture<void> review = remover->reviewApplication(item.url.toLocalFile(), stop);
    selection_.startReview(item.id, std::move(remover), std::move(task));
    // An application unticked or ticked again meanwhile has another review, or none: this
    // answer is then dropped.
    whenFinished(this, review, [this, id = item.id, reviewed, stop](const QFuture<void>&) {
        const std::shared_ptr<AppUninstallerViewModel> remover = reviewed.lock();
        if (stop.stop_requested() || !remover)
            return;
        if (selection_.setCheck(id, remover.get(), spaceMapCheckOf(*remover)))
            Q_EMIT selectionChanged();
    });
}

void VevirOduzToolViewModel::forgetAppCheck(const QString& id)
{
    selection_.forgetReview(id);
}

RunningApplicationInstances VevirOduzToolViewModel::runningApplications(const QSet<QString>& bundleIdentifiers) const
{
    return runningSpaceMapApplications(listRunningApplications_(), bundleIdentifiers);
}

QList<LFHeldApp> VevirOduzToolViewModel::heldApps() const
{
    QList<LFHeldApp> held;
    const QList<VevirOduzItem>& apps = selectedApps();
    if (apps.isEmpty())
        return held;
    const RunningApplicationInstances running = listRunningApplications_();
    for (const VevirOduzItem& app : apps) {
        const SpaceMapSelection::AppReview* review = selection_.review(app.id);
        const SpaceMapAppCheck::Ready* ready = review ? review->check.readyCheck() : nullptr;
        if (!ready)
            continue;
        const QSet<QString> identifiers = spaceMapAppIdentifiers(ready->application);
        if (runningSpaceMapApplications(running, identifiers).isEmpty())
            continue;
        LFHeldApp open;
        open.id = ready->application.bundleIdentifier;
        open.name = ready->application.displayName;
        open.bytes = ready->bytes;
        open.isTicked = true;
        open.runningApplications = [list = listRunningApplications_, identifiers] {
            return runningSpaceMapApplications(list(), identifiers);
        };
        held.append(std::move(open));
    }
    return held;
}

void VevirOduzToolViewModel::setMovingItems(bool moving)
{
    if (isMovingItems_ == moving)
        return;
    isMovingItems_ = moving;
    Q_EMIT isMovingItemsChanged();
}

void VevirOduzToolViewModel::setMoveReceipt(std::optional<VevirOduzMoveReceipt> receipt)
{
    if (receipt)
        ++receiptsMade_;
    if (moveReceipt_ == receipt)
        return;
    moveReceipt_ = std::move(receipt);
    Q_EMIT moveReceiptChanged();
}

void VevirOduzToolViewModel::dismissNotice()
{
    setMoveReceipt(std::nullopt);
    setOperationError(std::nullopt);
}

QFuture<void> VevirOduzToolViewModel::moveSelectedItems(bool permanently, bool skippingOpenApps)
{
    auto finished = std::make_shared<QPromise<void>>();
    finished->start();
    const QFuture<void> future = finished->future();
    if (isMovingItems_) {
        finished->finish();
        return future;
    }
    // The receipt this removal ends with is noted once, however many steps made it.
    const auto finish = [this, finished, receiptsBefore = receiptsMade_] {
        if (receiptsMade_ != receiptsBefore && moveReceipt_ && moveReceipt_->itemCount >= 1) {
            ++removalSerial_;
            lastRemoval_ = *moveReceipt_;
            Q_EMIT removalNoted();
        }
        finished->finish();
    };
    const QList<VevirOduzItem> apps = selectedApps();
    if (apps.isEmpty()) {
        moveSelectedFilesAndFolders(permanently, finish);
        return future;
    }
    setMovingItems(true);
    setMoveReceipt(std::nullopt);
    setOperationError(std::nullopt);

    QSet<QString> openIdentifiers;
    if (skippingOpenApps) {
        for (const LFHeldApp& held : heldApps())
            openIdentifiers.insert(held.id);
    }
    removeNextApp(std::make_shared<SpaceMapAppRemovalRun>(permanently, apps, std::move(openIdentifiers),
                                                          selectedDirectoryPath_,
                                                          RemovalRun::openShared(installedRemovalRecording().journal)),
                  finish);
    return future;
}

void VevirOduzToolViewModel::removeNextApp(const std::shared_ptr<SpaceMapAppRemovalRun>& run,
                                           std::function<void()> done)
{
    while (const std::optional<VevirOduzItem> next = run->takeNext()) {
        const VevirOduzItem app = *next;
        const SpaceMapSelection::AppReview* review = selection_.review(app.id);
        const SpaceMapAppCheck::Ready* ready = review ? review->check.readyCheck() : nullptr;
        if (!review || !review->remover || !ready || run->isOpen(ready->application.bundleIdentifier)) {
            run->noteSkipped();
            continue;
        }
        // Held here too: unticking the application while it goes must not take its uninstaller.
        const std::shared_ptr<AppUninstallerViewModel> remover = review->remover;
        const qint64 bytes = ready->bytes;
        const RemovalMode mode = run->permanently() ? RemovalMode::deletePermanently : RemovalMode::moveToTrash;
        whenFinished(this, remover->removeSelectedItems(mode, {}, run->removalRun()),
                     [this, run, app, remover, bytes, done = std::move(done)](const QFuture<void>&) {
                         const AppUninstallerState& state = remover->state();
                         if (state.kind == AppUninstallerState::Kind::completed) {
                             run->noteRemoved(app, bytes);
                             noteRemovedFromMap({app});
                             // Its data went with it: it leaves its places too, or the Trash
                             // that now holds it would count it twice.
                             RemovedPaths removed({app.url.toLocalFile()});
                             RemovedPaths data;
                             for (const ApplicationUninstallReceiptItem& moved : state.receipt.items) {
                                 if (!moved.isRestored && !removed.covers(moved.originalURL))
                                     data.add(moved.originalURL);
                             }
                             if (!data.isEmpty() && volume_ && shownMap_.hasMap())
                                 noteRemovedPaths(data);
                             removed.add(data);
                             Q_EMIT removedFromDisk(removed);
                             selection_.untick(app.id);
                             Q_EMIT selectionChanged();
                         } else {
                             run->noteSkipped();
                             // Only the first failure is told.
                             if (state.kind == AppUninstallerState::Kind::failed && !operationError())
                                 setOperationError(app.displayName + QStringLiteral(": ") + state.failureMessage);
                         }
                         removeNextApp(run, done);
                     });
        return;
    }
    finishAppRemoval(run, std::move(done));
}

void VevirOduzToolViewModel::finishAppRemoval(const std::shared_ptr<SpaceMapAppRemovalRun>& run,
                                              std::function<void()> done)
{
    // The applications' removal run ends off this thread and before the receipt is noted, so a
    // process ended after the note has nothing of them counted again.
    if (std::shared_ptr<const RemovalRun> removalRun = run->takeRemovalRun()) {
        runInBackground<bool>(
            this, WorkPriority::userInitiated,
            [removalRun = std::move(removalRun)]() mutable {
                removalRun.reset();
                return true;
            },
            [this, run, done = std::move(done)](bool) { finishAppRemoval(run, done); });
        return;
    }
    for (const QString& folder : run->staleFolders())
        directoryCache_.remove(folder);
    setMovingItems(false);
    const std::optional<QString> savedError = operationError();
    const auto conclude = [this, run, savedError, done = std::move(done)] {
        // A skipped application shows in the count, the first failed one also in the error.
        setMoveReceipt(run->receiptWith(moveReceipt_));
        if (!operationError())
            setOperationError(savedError);
        done();
    };
    if (!selectedFilesAndFolders().isEmpty()) {
        moveSelectedFilesAndFolders(run->permanently(), conclude);
        return;
    }
    reloadCurrentFolder();
    conclude();
}

void VevirOduzToolViewModel::moveSelectedFilesAndFolders(bool permanently, std::function<void()> done)
{
    const QList<VevirOduzItem> items = spaceMapItemsToRemove(selectedFilesAndFolders());
    if (items.isEmpty() || isMovingItems_ || !volume_) {
        done();
        return;
    }
    setMovingItems(true);
    setMoveReceipt(std::nullopt);
    setOperationError(std::nullopt);

    const AuthorizedScanRoot root =
        makeVevirOduzRoot(volume_->displayName, vevirOduzFolderPath(volume_->scanURL, {}), clock_.now());
    QList<UserSelectedFileItem> requests;
    for (const VevirOduzItem& item : items)
        requests.append(spaceMapRemovalRequest(item, permanently, changeCheck_, mapStartedAt_));
    const RemovalMode mode = permanently ? RemovalMode::deletePermanently : RemovalMode::moveToTrash;
    // The worker also works out what the map gave each item, so noting the thousands that went
    // searches nothing of the map on the GUI thread; it holds while the map is the one shown.
    using FileRemoval = std::pair<UserSelectedFileTrashResult, QHash<QString, qint64>>;
    const std::optional<VevirOduzMapHandle> map = shownMap_.handle();
    auto progress = std::make_shared<RemovalProgress>();
    removalProgress_.start(progress);
    fileRemovals_.start<FileRemoval>(
        [service = trashService_, requests, root, mode, map, items, progress](const ToolRunLifecycle::Run&) {
            QHash<QString, qint64> mapped = VevirOduzShownMap::mappedSizes(map, items);
            const RemovalProgress::Watched watched(progress);
            return FileRemoval{service->remove(requests, {root}, mode), std::move(mapped)};
        },
        [this, items, permanently, revision = shownMap_.revision(),
         done = std::move(done)](ToolRunEnd<FileRemoval> end) {
            removalProgress_.stop();
            if (!end.hasValue()) {
                // Nothing is unticked and nothing reloaded: the service removed nothing. No stop is
                // ever asked of this run, so a stopped end is the service giving up with a
                // cancellation, told as such.
                setOperationError(end.hasFailed() ? end.failure() : CancellationError().description());
                setMovingItems(false);
                done();
                return;
            }
            const UserSelectedFileTrashResult& result = end.value().first;
            const QHash<QString, qint64>& mapped = end.value().second;
            QList<VevirOduzItem> moved;
            // Also those found already gone: they leave the map and the ticks as moved ones do.
            QList<VevirOduzItem> leaving;
            moved.reserve(items.size());
            leaving.reserve(items.size());
            for (const VevirOduzItem& item : items) {
                if (result.movedItemIdentifiers.contains(item.id))
                    moved.append(item);
                if (result.movedItemIdentifiers.contains(item.id) || result.goneItemIdentifiers.contains(item.id))
                    leaving.append(item);
            }
            // What lay inside a moved folder went with it.
            SpaceMapPathSet movedPaths;
            for (const VevirOduzItem& item : std::as_const(leaving))
                movedPaths.insert(item.relativePath);
            QSet<QString> gone;
            for (const VevirOduzItem& ticked : selection_.items()) {
                if (movedPaths.holdsPathOrFolderAbove(ticked.relativePath))
                    gone.insert(ticked.id);
            }
            if (!gone.isEmpty()) {
                selection_.untick(gone);
                Q_EMIT selectionChanged();
            }
            // A file is as the map showed it, or it was left alone as changed; a folder counts what
            // it held as it went, which is less than the map says when part of it went by hand.
            qint64 bytes = 0;
            for (const VevirOduzItem& item : std::as_const(moved))
                bytes += result.folderBytesAsRemoved.value(item.id, spaceMapMappedBytes(item));
            for (const VevirOduzItem& item : std::as_const(leaving))
                directoryCache_.remove(SpaceMapSelection::parentPath(item.relativePath));
            if (shownMap_.revision() == revision) {
                QHash<QString, qint64> gone;
                gone.reserve(leaving.size());
                for (const VevirOduzItem& item : std::as_const(leaving))
                    gone.insert(item.relativePath, mapped.value(item.relativePath, item.allocatedSize));
                shownMap_.noteRemovedSizes(gone);
            } else {
                noteRemovedFromMap(leaving);
            }
            RemovedPaths removed;
            for (const VevirOduzItem& item : std::as_const(moved))
                removed.add(item.url.toLocalFile());
            if (!removed.isEmpty())
                Q_EMIT removedFromDisk(removed);
            directoryCache_.remove(selectedDirectoryPath_);
            // What went leaves the rows at once; the rest stay as they were listed while the
            // folder is read again, what went from inside them coming off once.
            if (!movedPaths.isEmpty()) {
                // The rows are the folder's own items: a row goes with itself or with the folder.
                const bool folderWent = movedPaths.holdsPathOrFolderAbove(entriesPath_);
                QList<VevirOduzItem> staying = entriesListed_;
                staying.removeIf([&movedPaths, folderWent](const VevirOduzItem& row) {
                    return folderWent || movedPaths.contains(row.relativePath);
                });
                if (staying.size() != entriesListed_.size())
                    setEntries(staying, folderReading_);
            }
            setMoveReceipt(VevirOduzMoveReceipt{moved.size(), bytes, result.skippedItemCount, permanently,
                                                result.failures, result.goneItemIdentifiers.size()});
            reloadCurrentFolder();
            setMovingItems(false);
            done();
        });
}

void VevirOduzToolViewModel::readFoldersAgain(const QHash<QString, QString>& folders)
{
    const std::optional<VevirOduzMapHandle> map = shownMap_.handle();
    if (!map || !volume_)
        return;
    runInBackground<QList<VevirOduzShownMap::FolderNow>>(
        this, WorkPriority::userInitiated,
        [map = *map, folders, rootURL = volume_->scanURL, reader = directoryReader_, home = homeFolder_] {
            return spaceMapFoldersReadAgain(map, folders, rootURL, reader, home);
        },
        [this, folders, scan = map->scanIdentifier(),
         revision = shownMap_.revision()](const QList<VevirOduzShownMap::FolderNow>& reread) {
            // Another map on screen meanwhile: what was read is of no folder of it. The same map
            // with its Trash read again has other nodes and sizes: the folders are read again.
            if (!shownMap_.handle() || shownMap_.handle()->scanIdentifier() != scan)
                return;
            if (shownMap_.revision() != revision) {
                readFoldersAgain(folders);
                return;
            }
            if (reread.isEmpty())
                return;
            shownMap_.noteFoldersNow(reread);
            for (const VevirOduzShownMap::FolderNow& folder : reread)
                directoryCache_.remove(folder.path);
            reloadCurrentFolder();
        });
}

void VevirOduzToolViewModel::readTrashAgain()
{
    const std::optional<VevirOduzMapHandle> map = shownMap_.handle();
    if (!map || !volume_)
        return;
    const quint64 read = ++trashReads_;
    runInBackground<std::optional<SpaceMapTrashRead>>(
        this, WorkPriority::userInitiated,
        [map = *map, rootURL = volume_->scanURL, reader = directoryReader_, home = homeFolder_] {
            return spaceMapWithTrashReadAgain(map, rootURL, reader, home);
        },
        [this, read, revision = shownMap_.revision()](std::optional<SpaceMapTrashRead> trash) {
            // A later read, or another map, holds what is on screen now.
            if (read != trashReads_ || shownMap_.revision() != revision || !trash)
                return;
            const QString shown = selectedDirectoryPath_;
            shownMap_.replace(std::move(trash->map), trash->folders);
            // The Trash folders and every folder above them list other sizes now.
            for (const QString& folder : std::as_const(trash->folders)) {
                const QStringList cachedPaths = directoryCache_.order();
                for (const QString& cached : cachedPaths) {
                    if (folder == cached || folder.startsWith(cached + QLatin1Char('/'))
                        || cached.startsWith(folder + QLatin1Char('/')))
                        directoryCache_.remove(cached);
                }
            }
            directoryCache_.remove(QString());
            // Node ids changed with the map: the folder on screen is found again by its path, or
            // the nearest folder above it that is still there.
            cancelDirectoryTask();
            QString path = shown;
            std::optional<VevirOduzNodeID> node = shownMap_.handle()->nodeID(path);
            while (!node && !path.isEmpty()) {
                path = SpaceMapSelection::parentPath(path);
                node = shownMap_.handle()->nodeID(path);
            }
            selectedDirectoryID_ = node.value_or(VevirOduzNodeID{});
            if (path != shown)
                setSelectedDirectory(selectedDirectoryID_, path);
            Q_EMIT mapChanged();
            Q_EMIT selectedDirectoryChanged();
            reloadCurrentFolder();
        });
}

void VevirOduzToolViewModel::forgetRemoved(const RemovedPaths& removed)
{
    if (removed.isEmpty())
        return;
    // Kept whatever is on screen: a map opened later still holds it, and so does the saved one.
    noteLaterRemoval(removed);
    if (!volume_ || !shownMap_.hasMap() || isMovingItems_)
        return;
    noteRemovedPaths(removed);
}

bool VevirOduzToolViewModel::noteRemovedPaths(const RemovedPaths& removed)
{
    const QString root = QDir::cleanPath(volume_->scanURL.toLocalFile());
    const QString base = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    QList<VevirOduzItem> gone;
    QStringList unsized;
    for (const QString& relative : spaceMapRemovedPlaces(removed, root)) {
        // The row its folder's listing read, when that is at hand, gives the size of what the
        // map has no node for; the map's own figure wins where it has one.
        VevirOduzItem item;
        bool listed = false;
        if (const std::optional<QList<VevirOduzItem>> rows =
                directoryCache_.items(SpaceMapSelection::parentPath(relative))) {
            const auto found = std::find_if(rows->cbegin(), rows->cend(),
                                            [&](const VevirOduzItem& entry) { return entry.relativePath == relative; });
            if (found != rows->cend()) {
                item = *found;
                listed = true;
            }
        }
        if (!listed)
            unsized.append(relative);
        item.relativePath = relative;
        item.id = relative;
        gone.append(std::move(item));
    }
    if (gone.isEmpty())
        return false;
    // A file the map has no node for and no listing at hand gave a size: its folder is read
    // again, and what the folder lost since the map was made comes off it then.
    QHash<QString, QString> reread;
    for (const QString& relative : shownMap_.unmapped(unsized)) {
        const QString parent = SpaceMapSelection::parentPath(relative);
        if (!reread.contains(parent) && shownMap_.handle()->nodeID(parent))
            reread.insert(parent, relative);
    }
    noteRemovedFromMap(gone);
    for (const VevirOduzItem& item : std::as_const(gone))
        directoryCache_.remove(SpaceMapSelection::parentPath(item.relativePath));
    directoryCache_.remove(selectedDirectoryPath_);
    QSet<QString> unticked;
    for (const VevirOduzItem& ticked : selection_.items()) {
        if (removed.covers(base + ticked.relativePath))
            unticked.insert(ticked.id);
    }
    if (!unticked.isEmpty()) {
        selection_.untick(unticked);
        Q_EMIT selectionChanged();
    }
    reloadCurrentFolder();
    if (!reread.isEmpty())
        readFoldersAgain(reread);
    return true;
}

} // namespace corvane
