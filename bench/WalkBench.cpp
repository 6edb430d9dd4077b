// Times the bulk walker over one folder, visiting every entry.

#include "BenchOutput.h"
#include "disk/BulkMetadataTreeWalker.h"
#include "disk/BulkMetadataWalkEntry.h"
#include "disk/FallbackDirectoryReader.h"

#include <QByteArray>

#include <cstdio>
#include <unordered_set>

namespace {

// A file number is unique only within its device, so both together tell one file from another.
struct Identity {
    quint64 device;
    quint64 file;
    bool operator==(const Identity&) const = default;
};

struct IdentityHash {
    std::size_t operator()(const Identity& identity) const noexcept
    {
        // The product is formed before the exclusive or, as * binds tighter than ^. Identities
        // that merely share a hash are still told apart by operator==.
        return std::hash<quint64>()(identity.file * 0x9E3779B97F4A7C15ull ^ identity.device);
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return corvane::bench::usage(argv[0]);
    const QByteArray root(argv[1]);
    const corvane::BulkMetadataTreeWalker walker(corvane::makeStandardDirectoryReader());

    long long entries = 0;
    long long bytes = 0;
    std::unordered_set<Identity, IdentityHash> linkedFiles;
    const auto start = std::chrono::steady_clock::now();
    const int unreadable = walker.walk(
        root, false, false, [](const corvane::BulkMetadataWalkEntry&) { return true; },
        [&](const corvane::BulkMetadataWalkEntry& entry) {
            // Counted ahead of the filters below, so folders and repeated hard links are entries
            // too, though they add no bytes.
            ++entries;
            const corvane::VevirOduzDirectoryEntry& metadata = entry.metadata;
            if (metadata.type != corvane::VevirOduzEntryType::file)
                return;
            // Hard links share their blocks, so insert() returning false in `second` means the
            // bytes are already in: a 4096-byte file met under three names adds 4096, not 12288.
            // Single-link files skip the set, which keeps it small.
            if (metadata.linkCount >= 2 && metadata.hasNativeIdentity
                && !linkedFiles.insert({metadata.deviceIdentifier, metadata.fileIdentifier}).second)
                return;
            bytes += metadata.allocatedSize;
        });
    const auto elapsed = std::chrono::steady_clock::now() - start;

    std::printf("unreadable=%d\n", unreadable);
    corvane::bench::printResult(entries, bytes, elapsed);
    return 0;
}
