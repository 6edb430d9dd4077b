// The browsing side of the Space Map's view model: a folder of the map opened, the history, and
// the folder's listing from the map and then from the disk.

#include "tools/veviroduz/view/VevirOduzToolViewModel.h"

#include "platform/concurrency/BackgroundWork.h"
#include "platform/foundation/AppError.h"
#include "tools/veviroduz/view/VevirOduzFolderContents.h"

#include <variant>

namespace corvane {

namespace {

// A folder's live listing, or the reader's sentence.
using ToolViewLiveListing = std::variant<QList<VevirOduzItem>, QString>;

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
        setEntries(*cached, true);
        setLoadingDirectory(false);
        return;
    }
    if (!hasMap())
        return;
    setEntries({}, false);
    setLoadingDirectory(true);
    cancelDirectoryTask();
    directoryTask_ = std::stop_source();

    const std::stop_token stop = directoryTask_.get_token();
    const QString path = selectedDirectoryPath_;
    const VevirOduzNodeID node = selectedDirectoryID_;
    const QUrl rootURL = volume_->scanURL;
    runInBackground<VevirOduzMapFolderContents>(
        this, WorkPriority::userInitiated,
        [map = *shownMap_.handle(), node, path, rootURL, home = homeFolder_] {
            return mapFolderContents(map, node, path, rootURL, home);
        },
        [this, stop, path, node, rootURL](VevirOduzMapFolderContents contents) {
            if (stop.stop_requested() || selectedDirectoryPath_ != path || !(selectedDirectoryID_ == node))
                return;
            // The sub-folders show at once, while the disk is read.
            setEntries(contents.items, false);
            runInBackground<ToolViewLiveListing>(
                this, WorkPriority::userInitiated,
                [reader = directoryReader_, rootURL, path, mapNodes = std::move(contents.mapNodes),
                 home = homeFolder_]() -> ToolViewLiveListing {
                    try {
                        return liveItems(rootURL, path, mapNodes, *reader, home);
                    } catch (...) {
                        return describeCurrentException();
                    }
                },
                [this, stop, path](ToolViewLiveListing listing) {
                    if (stop.stop_requested() || selectedDirectoryPath_ != path)
                        return;
                    setLoadingDirectory(false);
                    if (const auto* items = std::get_if<QList<VevirOduzItem>>(&listing)) {
                        setEntries(*items, true);
                        directoryCache_.store(*items, path);
                    } else {
                        // The map's items stay; nothing is cached, so the folder is read again next time.
                        setOperationError(std::get<QString>(listing));
                    }
                });
        });
}

} // namespace corvane
