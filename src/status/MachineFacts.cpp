/*
 * Reads processor, memory and system name from the three given roots and turns them into display
 * text, with a fallback where a processor or memory reading is absent.
 */
#include "status/MachineFacts.h"

#include "platform/foundation/ByteCountFormatter.h"
#include "platform/system/HostFacts.h"
#include "platform/system/HostMemoryStatistics.h"

#include <limits>

namespace corvane {

MachineFacts MachineFacts::current(const QString& procRoot, const QString& sysRoot, const QString& root)
{
    MachineFacts facts;
    facts.chip = readProcessorModelName(procRoot).value_or(QStringLiteral("Mac"));
    const QString vendorPrefix = QStringLiteral("Apple ");
    if (facts.chip.startsWith(vendorPrefix))
        facts.chip.remove(0, vendorPrefix.size());

    // The /proc total is only read when /sys gives no figure; if both fail, 0 is formatted.
    std::optional<quint64> installed = readInstalledMemoryBytes(sysRoot);
    if (!installed) {
        if (const std::optional<HostMemoryStatistics> memory = readHostMemoryStatistics(procRoot))
            installed = memory->totalBytes;
    }
    // The limit is applied while the value is unsigned, since a larger one would not fit the
    // signed type.
    constexpr quint64 largest = quint64(std::numeric_limits<qint64>::max());
    facts.memory = formatByteCount(qint64(std::min(installed.value_or(0), largest)), {ByteCountStyle::memory});
    facts.system = hostSystemName(root);
    return facts;
}

} // namespace corvane
