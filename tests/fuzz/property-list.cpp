// Property lists, binary and XML: the reader every Info.plist, launchd job and preference goes
// through, and what two of its callers make of the result.
#include "platform/apps/InfoPlist.h"
#include "platform/foundation/PropertyList.h"
#include "tools/startup/BackgroundItemJob.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    if (const std::optional<QVariant> root = corvane::parsePropertyList(bytes)) {
        // What was read can be written again.
        if (const std::optional<QVariant> value = corvane::propertyListValue(*root))
            (void)corvane::parsePropertyList(corvane::binaryPropertyList(*value));
        if (const std::optional<corvane::InfoPlist> info = corvane::InfoPlist::fromVariant(*root))
            (void)info->bundleIdentifier();
    }
    (void)corvane::BackgroundItemJob::fromPropertyList(bytes);
    return 0;
}
