// The browsing side of the Space Map's view model: a folder of the map opened, the history, and
// the folder's listing from the map and then from the disk.

#include "tools/veviroduz/view/VevirOduzToolViewModel.h"

#include "disk/VevirOduzDirectoryReaderError.h"
#include "platform/concurrency/BackgroundWork.h"
#include "platform/concurrency/Clock.h"
#include "platform/foundation/AppError.h"
#include "tools/lifecycle/RemovedPaths.h"
#include "tools/veviroduz/view/SpaceMapPathSet.h"
#include "tools/veviroduz/view/VevirOduzFolderContents.h"

#include <QDateTime>
#include <QDir>

#include <variant>

namespace corvane {

namespace {

// Why a folder's live listing failed: the reader's sentence and what it says of the folder.
struct ToolViewListingFailure {
    QString sentence;
    VevirOduzFolderReading reading = VevirOduzFolderReading::unreadable;
};

// A folder's live listing, or why there is none.
using ToolViewLiveListing = std::variant<QList<VevirOduzItem>, ToolViewListingFailure>;

// A listing read on a worker may still hold what a removal took while it was read.
QList<VevirOduzItem> withoutRemoved(QList<VevirOduzItem> items, const RemovedPaths& removed, const QUrl& rootURL)
{
    if (removed.isEmpty())
        return items;
    const QString root = QDir::cleanPath(rootURL.toLocalFile());
    const QString base = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    items.removeIf([&](const VevirOduzItem& item) { return removed.covers(base + item.relativePath); });
    return items;
}

} // namespace

void VevirOduzToolViewModel::openDirectory(const QString& relativePath)
{
    if (relativePath == selectedDirectoryPath_)
        return;
    const QString previous = selectedDirectoryPath_;
    if (!showDirectory(relativePath))
        return;
    if (history_.opened(previous))
        Q_EMIT historyChanged();
}

void VevirOduzToolViewModel::goBack()
{
    if (history_.stepBack(selectedDirectoryPath_, [this](const QString& path) { return showDirectory(path); }))
        Q_EMIT historyChanged();
}

void VevirOduzToolViewModel::goForward()
{
    if (history_.stepForward(selectedDirectoryPath_, [this](const QString& path) { return showDirectory(path); }))
        Q_EMIT historyChanged();
}

bool VevirOduzToolViewModel::showDirectory(const QString& relativePath)
{
    if (!hasMap())
        return false;
    const std::optional<VevirOduzNodeID> node = shownMap_.handle()->nodeID(relativePath);
    if (!node)
        return false;
    setSelectedDirectory(*node, relativePath);
    reloadCurrentFolder();
    return true;
}

void VevirOduzToolViewModel::cancelDirectoryTask()
{
    directoryTask_.request_stop();
}

void VevirOduzToolViewModel::reloadCurrentFolder()
{
    if (!volume_)
        return;
    // A hit leaves a load of another folder running; that load finds itself overtaken.
    if (const std::optional<QList<VevirOduzItem>> cached = directoryCache_.items(selectedDirectoryPath_)) {
        // Only what was read from the disk is cached.
        setEntries(*cached, VevirOduzFolderReading::read);
        setLoadingDirectory(false);
        return;
    }
    if (!hasMap())
        return;
    // The folder on screen read again keeps its rows until its listing replaces them, so the
    // rows that stay keep their places in the list; another folder's rows go at once.
    const bool rereads = entriesPath_ == selectedDirectoryPath_ && !entries().isEmpty();
    if (rereads)
        setFolderReading(VevirOduzFolderReading::pending);
    else
        setEntries({}, VevirOduzFolderReading::pending);
    setLoadingDirectory(true);
    cancelDirectoryTask();
    directoryTask_ = std::stop_source();

    const std::stop_token stop = directoryTask_.get_token();
    const QString path = selectedDirectoryPath_;
    const VevirOduzNodeID node = selectedDirectoryID_;
    const QUrl rootURL = volume_->scanURL;
    const QDateTime listedAt = clock_.now();
    // Read again, the folder shows its rows as listed before, less what went since, rather than
    // the map's sub-folders alone: its files stay and no row the disk gave is taken back.
    const QList<VevirOduzItem> listedBefore = rereads ? entriesListed_ : QList<VevirOduzItem>();
    runInBackground<VevirOduzMapFolderContents>(
        this, WorkPriority::userInitiated,
        [map = *shownMap_.handle(), node, path, rootURL, home = homeFolder_, gone = shownMap_.gone(), rereads,
         listedBefore] {
            VevirOduzMapFolderContents contents = mapFolderContents(map, node, path, rootURL, home);
            if (rereads)
                contents.items = listedBefore;
            // The map still holds what went since it was made: it is not listed again.
            if (!gone.isEmpty()) {
                const SpaceMapPathSet went(gone);
                contents.items.removeIf(
                    [&went](const VevirOduzItem& item) { return went.holdsPathOrFolderAbove(item.relativePath); });
            }
            return contents;
        },
        [this, stop, path, node, rootURL, listedAt](VevirOduzMapFolderContents contents) {
            if (stop.stop_requested() || selectedDirectoryPath_ != path || !(selectedDirectoryID_ == node))
                return;
            // The map's sub-folders, or the rows listed before, show at once while the disk is read.
            setEntries(withoutRemoved(std::move(contents.items), laterRemovals_.since(listedAt), rootURL),
                       VevirOduzFolderReading::pending);
            runInBackground<ToolViewLiveListing>(
                this, WorkPriority::userInitiated,
                [reader = directoryReader_, rootURL, path, mapNodes = std::move(contents.mapNodes), home = homeFolder_,
                 shown = entriesListed_]() -> ToolViewLiveListing {
                    try {
                        QList<VevirOduzItem> items = liveItems(rootURL, path, mapNodes, *reader, home);
                        // The same rows as shown are handed back as the rows shown, which the
                        // GUI thread then takes without comparing them again.
                        if (items == shown)
                            return shown;
                        return items;
                    } catch (const VevirOduzDirectoryReaderError& error) {
                        return ToolViewListingFailure{error.description(), vevirOduzFolderReadingAfter(error.code())};
                    } catch (...) {
                        return ToolViewListingFailure{describeCurrentException()};
                    }
                },
                [this, stop, path, node, rootURL, listedAt](ToolViewLiveListing listing) {
                    if (stop.stop_requested() || selectedDirectoryPath_ != path)
                        return;
                    setLoadingDirectory(false);
                    if (auto* read = std::get_if<QList<VevirOduzItem>>(&listing)) {
                        const QList<VevirOduzItem> items =
                            withoutRemoved(std::move(*read), laterRemovals_.since(listedAt), rootURL);
                        // Read fine and empty: what the map gave it went since, and comes off the
                        // folders above it too, so its row and its header say the same.
                        if (items.isEmpty())
                            shownMap_.noteFoldersNow({{node, path, path, 0, {}}});
                        setEntries(items, VevirOduzFolderReading::read);
                        directoryCache_.store(items, path);
                    } else {
                        // The map's items stay; nothing is cached, so the folder is read again next time.
                        const auto& failure = std::get<ToolViewListingFailure>(listing);
                        setFolderReading(failure.reading);
                        setOperationError(failure.sentence);
                    }
                });
        });
}

} // namespace corvane
