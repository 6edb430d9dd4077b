/*
 * Joins two directory readers into one: each call goes to the primary, and an error code on the
 * retry list sends the same path to the fallback. Other errors leave as they came. The two factory
 * functions at the end choose the native reader that goes first; both use the same kind of
 * fallback.
 */
#include "disk/FallbackDirectoryReader.h"

#include "disk/FoundationDirectoryReader.h"
#include "disk/NativeBulkDirectoryReader.h"
#include "disk/NativeKindDirectoryReader.h"
#include "disk/VevirOduzDirectoryReaderError.h"

#include <cerrno>

namespace corvane {

FallbackDirectoryReader::FallbackDirectoryReader(std::shared_ptr<const VevirOduzDirectoryReading> primary,
                                                 std::shared_ptr<const VevirOduzDirectoryReading> fallback)
    : primary_(std::move(primary))
    , fallback_(std::move(fallback))
{
}

bool FallbackDirectoryReader::isRetriedWithFallback(qint32 code)
{
    switch (code) {
    case EIO:
    case EINVAL:
    case ERANGE:
    case ENOTSUP:
    case ENOSYS:
        return true;
    default:
        return false;
    }
}

std::vector<VevirOduzDirectoryEntry> FallbackDirectoryReader::entries(const QByteArray& directoryPath) const
{
    try {
        // The list comes back whole or not at all, so a retry here cannot mix entries of both
        // readers.
        return primary_->entries(directoryPath);
    } catch (const VevirOduzDirectoryReaderError& error) {
        if (!isRetriedWithFallback(error.code()))
            throw;
    }
    // Called outside the try block, so an error of the fallback itself goes straight to the
    // caller.
    return fallback_->entries(directoryPath);
}

void FallbackDirectoryReader::visitEntries(const QByteArray& directoryPath, const EntryVisitor& visit) const
{
    // Only a listing that failed before its first visit is tried again, so no entry is
    // handed over twice, whatever the visitor throws.
    bool visited = false;
    try {
        primary_->visitEntries(directoryPath, [&](const VevirOduzDirectoryEntry& entry) {
            // Set before the visit: if the visitor throws a reader error with EIO on the first
            // entry, it is passed on and not taken for a failed listing.
            visited = true;
            visit(entry);
        });
        return;
    } catch (const VevirOduzDirectoryReaderError& error) {
        if (visited || !isRetriedWithFallback(error.code()))
            throw;
    }
    fallback_->visitEntries(directoryPath, visit);
}

std::shared_ptr<const VevirOduzDirectoryReading> makeStandardDirectoryReader()
{
    return std::make_shared<FallbackDirectoryReader>(std::make_shared<NativeBulkDirectoryReader>(),
                                                     std::make_shared<FoundationDirectoryReader>());
}

std::shared_ptr<const VevirOduzDirectoryReading> makeKindDirectoryReader()
{
    return std::make_shared<FallbackDirectoryReader>(std::make_shared<NativeKindDirectoryReader>(),
                                                     std::make_shared<FoundationDirectoryReader>());
}

} // namespace corvane
