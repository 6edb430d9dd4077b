// The disk index's snapshot file: loading it at preparation, saving it after changes.

#include "disk/DiskIndex.h"

#include "disk/DiskIndexLogging.h"
#include "disk/DiskIndexNode.h"
#include "disk/DiskIndexSnapshot.h"
#include "platform/concurrency/Clock.h"
#include "platform/concurrency/SerialQueue.h"
#include "platform/foundation/OwnFiles.h"

namespace corvane {

namespace {

constexpr auto saveDelay = std::chrono::seconds(30);
// Far beyond what a home's tree takes; anything larger was not written by the index.
constexpr qint64 largestSnapshotFile = 4LL * 1024 * 1024 * 1024;

} // namespace

// Call it without holding mutex_, which it takes itself. The supplied function runs after the lock
// is released, so a slow lookup does not hold up queries. Empty while no device is recorded for
// the root.
QByteArray DiskIndex::currentVolumeIdentifier() const
{
    std::optional<quint64> device;
    {
        std::lock_guard lock(mutex_);
        device = rootDevice_;
    }
    return device ? volumeIdentifier_(rootPath_, *device) : QByteArray();
}

// True only when a saved tree was put in place; on false the index's state is left as it was.
bool DiskIndex::loadSnapshot()
{
    {
        std::lock_guard lock(mutex_);
        if (root_ || !snapshotPath_)
            return false;
    }
    const OwnFileRead file = readOwnFile(*snapshotPath_, largestSnapshotFile);
    if (file.outcome != OwnFileRead::Outcome::read) {
        if (file.outcome != OwnFileRead::Outcome::missing)
            qCWarning(lcDiskIndex, "saved index not read: %s", qUtf8Printable(file.problem));
        return false;
    }
    std::optional<DecodedDiskIndexSnapshot> decoded =
        decodeDiskIndexSnapshot(file.contents, rootPath_, currentVolumeIdentifier(), largeFileThreshold_);
    if (!decoded)
        return false;

    DiskIndexTotals totals;
    {
        std::lock_guard lock(mutex_);
        root_ = std::move(decoded->root);
        ++treeGeneration_;
        lastEventId_ = decoded->lastEventId;
        // The file holds the id up to which its tree is complete, so both ids start there.
        appliedEventId_ = decoded->lastEventId;
        state_ = DiskIndexState::catchingUp();
        // Copied so that report can run after mutex_ is released; the lock order puts progress
        // calls before the state.
        totals = root_->totals;
    }
    report(totals.directoryCount, totals.allocatedBytes, QStringLiteral("Catching up on recent changes"));
    qCInfo(lcDiskIndex, "loaded saved index, catching up from event %llu",
           static_cast<unsigned long long>(decoded->lastEventId));
    return true;
}

void DiskIndex::save()
{
    // Held to the end so that two saves cannot overlap, while mutex_ is let go during the file
    // write and queries go on.
    std::lock_guard saving(savingMutex_);
    {
        std::lock_guard lock(mutex_);
        if (!hasUnsavedChanges_ || !root_ || !snapshotPath_)
            return;
    }
    // A file that could never be loaded again is not worth writing.
    const QByteArray volume = currentVolumeIdentifier();
    if (volume.isEmpty()) {
        qCInfo(lcDiskIndex, "index not saved: the volume of %s has no identifier", rootPath_.constData());
        return;
    }
    std::optional<QByteArray> bytes;
    {
        std::lock_guard lock(mutex_);
        // The lock was released for the volume lookup, so the tree is checked again.
        if (!root_)
            return;
        bytes = encodeDiskIndexSnapshot(*root_, rootPath_, appliedEventId_, volume, largeFileThreshold_);
        // Cleared under the same lock as the encoding: a change scheduled during the write sets it
        // again and is not lost.
        hasUnsavedChanges_ = false;
    }

    const std::optional<QString> failure = bytes
        ? writeOwnFile(*snapshotPath_, *bytes)
        : std::optional<QString>(QStringLiteral("a folder has more entries than the file can hold"));
    if (!failure)
        return;
    qCCritical(lcDiskIndex, "could not save index: %s", qUtf8Printable(*failure));
    std::lock_guard lock(mutex_);
    // The changes are still only in memory; no new save is timed here.
    hasUnsavedChanges_ = true;
}

void DiskIndex::scheduleSave()
{
    std::lock_guard lock(mutex_);
    scheduleSaveLocked();
}

void DiskIndex::scheduleSaveLocked()
{
    // Set before the closing check, so a change after close still shows as unsaved.
    hasUnsavedChanges_ = true;
    if (closing_)
        return;
    // Each call restarts the wait: calls at 0 and 20 seconds lead to one save at 50 seconds.
    saveTask_.request_stop();
    saveTask_ = work_->postAfter(saveDelay, [this](std::stop_token stop) {
        if (!stop.stop_requested())
            save();
    });
}

bool DiskIndex::hasUnsavedChanges() const
{
    std::lock_guard lock(mutex_);
    return hasUnsavedChanges_;
}

} // namespace corvane
