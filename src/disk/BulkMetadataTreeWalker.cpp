#include "disk/BulkMetadataTreeWalker.h"

#include "disk/BulkMetadataWalkEntry.h"
#include "disk/DiskPath.h"
#include "disk/FolderListingsAhead.h"
#include "disk/VevirOduzDirectoryReading.h"
#include "platform/concurrency/StopToken.h"
#include "platform/foundation/AppError.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

namespace corvane {

namespace {

constexpr std::array<std::string_view, 9> packageExtensions{
    "app", "framework", "bundle", "plugin", "xpc", "appex", "pkg", "photoslibrary", "musiclibrary",
};

bool equalsIgnoringAsciiCase(std::string_view text, std::string_view lowercase)
{
    if (text.size() != lowercase.size())
        return false;
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (std::tolower(static_cast<unsigned char>(text[index])) != lowercase[index])
            return false;
    }
    return true;
}

struct PendingDirectory {
    QByteArray path;
    std::vector<EntryName> relativeComponents;
    std::shared_ptr<FolderListingsAhead::Listing> listing; // set once the folder was handed to a listing thread
};

} // namespace

BulkMetadataTreeWalker::BulkMetadataTreeWalker(std::shared_ptr<const VevirOduzDirectoryReading> reader,
                                               int listingThreads)
    : reader_(std::move(reader))
    , listingThreads_(std::max(listingThreads, 1))
{
}

bool BulkMetadataTreeWalker::hasPackageExtension(std::string_view name)
{
    // A leading dot starts a hidden name, not an extension.
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0)
        return false;
    const std::string_view extension = name.substr(dot + 1);
    for (std::string_view package : packageExtensions) {
        if (equalsIgnoringAsciiCase(extension, package))
            return true;
    }
    return false;
}

int BulkMetadataTreeWalker::walk(const QByteArray& root, bool skipsHiddenEntries, bool skipsPackageContents,
                                 const DescentPredicate& shouldDescend, const Visitor& visit,
                                 std::stop_token stop) const
{
    int unreadableFolders = 0;
    std::vector<PendingDirectory> pending;
    pending.push_back({root, {}, nullptr});
    // One entry value is refilled for every visit: its path and component list keep
    // their capacity, so a walk does not allocate per entry.
    BulkMetadataWalkEntry current;
    std::optional<FolderListingsAhead> listers;
    if (listingThreads_ > 1)
        listers.emplace(*reader_, listingThreads_);
    // Only the folders next in line are listed ahead, so that listings waiting to be
    // walked never hold much of a large tree.
    const auto listAhead = [&] {
        if (!listers)
            return;
        const std::size_t ahead = static_cast<std::size_t>(listers->threadCount()) * 2;
        for (std::size_t index = pending.size(), handed = 0; index > 0 && handed < ahead; --index, ++handed) {
            PendingDirectory& next = pending[index - 1];
            if (!next.listing)
                next.listing = listers->request(next.path);
        }
    };

    while (!pending.empty()) {
        listAhead();
        PendingDirectory folder = std::move(pending.back());
        pending.pop_back();
        throwIfStopped(stop);

        std::vector<VevirOduzDirectoryEntry> entries;
        try {
            entries = folder.listing ? listers->take(folder.path, *folder.listing) : reader_->entries(folder.path);
        } catch (const CancellationError&) {
            throw;
        } catch (...) {
            ++unreadableFolders;
            continue;
        }

        const std::size_t depth = folder.relativeComponents.size();
        current.relativeComponents = folder.relativeComponents;
        for (VevirOduzDirectoryEntry& entry : entries) {
            throwIfStopped(stop);
            const std::string_view name = entry.name.bytes();
            if (entry.errorCode != 0 || name == "." || name == ".."
                || (skipsHiddenEntries && entry.name.startsWithDot()))
                continue;

            // Rewritten in place rather than assigned, which would share the folder's
            // buffer and copy it again on every append.
            current.path.resize(0);
            current.path.append(folder.path);
            appendPathComponent(current.path, name);
            current.isDirectoryPath = entry.type == VevirOduzEntryType::directory;
            current.relativeComponents.resize(depth);
            current.relativeComponents.push_back(entry.name);
            current.metadata = std::move(entry);
            visit(current);

            if (current.metadata.type != VevirOduzEntryType::directory || current.metadata.isMountPoint)
                continue;
            if (!shouldDescend(current))
                continue;
            if (skipsPackageContents && hasPackageExtension(name))
                continue;
            pending.push_back({current.path, current.relativeComponents, nullptr});
        }
    }
    return unreadableFolders;
}

} // namespace corvane
