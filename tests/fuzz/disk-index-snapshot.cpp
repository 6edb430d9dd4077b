// The saved disk index: a file the application reads back at every start.
#include "disk/DiskIndexNode.h"
#include "disk/DiskIndexSnapshot.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

namespace {

// The seeds are snapshots of this root and volume with this threshold.
const QByteArray rootPath = QByteArrayLiteral("/home/fuzz");
const QByteArray volume = QByteArrayLiteral("volume");
constexpr qint64 threshold = 100000;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    std::optional<corvane::DecodedDiskIndexSnapshot> decoded =
        corvane::decodeDiskIndexSnapshot(bytes, rootPath, volume, threshold);
    if (decoded) {
        // A snapshot read back is written again as it was read.
        const std::optional<QByteArray> encoded =
            corvane::encodeDiskIndexSnapshot(*decoded->root, rootPath, decoded->lastEventId, volume, threshold);
        if (encoded && !corvane::decodeDiskIndexSnapshot(*encoded, rootPath, volume, threshold))
            __builtin_trap();
    }
    return 0;
}
