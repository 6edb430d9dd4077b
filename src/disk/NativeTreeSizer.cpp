/*
 * Sums a folder tree by taking folders from a stack, listing each through the reader and pushing
 * the subfolders it finds. Totals, the newest change and the error mark gather in one summary,
 * while a set of device and file numbers keeps hard-linked bytes from being added twice. A folder
 * or entry that cannot be read sets the error mark and the walk goes on, whereas cancellation ends
 * it without a result.
 */
#include "disk/NativeTreeSizer.h"

#include "disk/DiskPath.h"
#include "disk/VevirOduzDirectoryReading.h"
#include "platform/concurrency/StopToken.h"
#include "platform/foundation/AppError.h"

#include <QByteArray>

#include <limits>
#include <unordered_set>
#include <vector>

namespace corvane {

namespace {

struct NativeFileIdentity {
    quint64 device = 0;
    quint64 file = 0;

    bool operator==(const NativeFileIdentity&) const = default;
};

struct NativeFileIdentityHash {
    std::size_t operator()(const NativeFileIdentity& identity) const noexcept
    {
        // Both numbers go in, as file numbers can repeat across devices; the multiplication
        // spreads neighbouring ones.
        return std::hash<quint64>()(identity.file * 0x9E3779B97F4A7C15ull ^ identity.device);
    }
};

void addSaturating(qint64& total, qint64 amount)
{
    // Compares with the room left, because adding first could overflow: with 10 left, adding 20
    // gives the maximum. Expects a total of 0 or more.
    total = amount > std::numeric_limits<qint64>::max() - total ? std::numeric_limits<qint64>::max() : total + amount;
}

} // namespace

NativeTreeSizer::NativeTreeSizer(std::shared_ptr<const VevirOduzDirectoryReading> directoryReader)
    : directoryReader_(std::move(directoryReader))
{
}

NativeTreeSummary NativeTreeSizer::measure(const QByteArray& root, std::stop_token stop) const
{
    NativeTreeSummary summary;
    // Only files with two or more links enter the set, so it stays small.
    std::unordered_set<NativeFileIdentity, NativeFileIdentityHash> seenLinkedFiles;
    // An explicit stack: very deep trees must not exhaust the thread's stack.
    std::vector<QByteArray> pending{root};

    while (!pending.empty()) {
        const QByteArray folder = std::move(pending.back());
        pending.pop_back();
        throwIfStopped(stop);

        std::vector<VevirOduzDirectoryEntry> entries;
        try {
            entries = directoryReader_->entries(folder);
        } catch (const CancellationError&) {
            throw;
        } catch (...) {
            // Whatever the reason, the folder's contents are simply missing from the sums.
            summary.encounteredError = true;
            continue;
        }

        for (std::size_t index = 0; index < entries.size(); ++index) {
            if (index % 256 == 0)
                throwIfStopped(stop);
            const VevirOduzDirectoryEntry& entry = entries[index];
            if (entry.errorCode != 0) {
                summary.encounteredError = true;
                continue;
            }
            // Folders, links and other kinds count here too, but the root's own date does not.
            if (entry.modificationDate
                && (!summary.newestModificationDate || *entry.modificationDate > *summary.newestModificationDate))
                summary.newestModificationDate = entry.modificationDate;

            switch (entry.type) {
            case VevirOduzEntryType::file:
                ++summary.fileCount;
                // A repeated link still counts as a file but adds no bytes: two links to the same
                // 100 bytes give 2 files and 100 bytes. Without a native identity links cannot be
                // matched, so each adds its full size.
                if (entry.linkCount >= 2 && entry.hasNativeIdentity
                    && !seenLinkedFiles.insert({entry.deviceIdentifier, entry.fileIdentifier}).second)
                    break;
                if (entry.logicalSize >= 1)
                    addSaturating(summary.logicalBytes, entry.logicalSize);
                if (entry.allocatedSize >= 1)
                    addSaturating(summary.allocatedBytes, entry.allocatedSize);
                break;
            case VevirOduzEntryType::directory:
                ++summary.directoryCount;
                // A mount point has been counted as a folder above, but its contents stay out of
                // the sums.
                if (!entry.isMountPoint) {
                    QByteArray child = folder;
                    appendPathComponent(child, entry.name.bytes());
                    pending.push_back(std::move(child));
                }
                break;
            case VevirOduzEntryType::symbolicLink:
                summary.containsSymbolicLink = true;
                break;
            case VevirOduzEntryType::other:
                break;
            }
        }
    }
    return summary;
}

} // namespace corvane
