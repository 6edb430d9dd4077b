// A start page tag's record of what its last scan found, read at the next launch.
#include "platform/foundation/SaturatingSum.h"
#include "tools/lifecycle/LastScanRecord.h"
#include "tools/lifecycle/RemovedPaths.h"

#include <QByteArrayView>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    std::optional<corvane::LastScanRecord> record = corvane::LastScanRecord::decoded(bytes);
    if (!record)
        return 0;
    // A record that reads is written back byte for byte, and lowers by no more than it counted.
    if (record->encoded() != bytes)
        __builtin_trap();
    qint64 figure = 0;
    for (const corvane::LastScanRecord::Group& group : record->groups)
        figure = corvane::saturatingAdd(figure, group.figure());
    const qint64 lowered = record->takeOff(corvane::RemovedPaths({QStringLiteral("/h")}));
    if (lowered < 0 || lowered > figure)
        __builtin_trap();
    return 0;
}
