/*
 * Totals the bytes of low-risk findings that no other tool opens; the sum saturates instead of
 * overflowing, and is 0 without such findings.
 */
#include "tools/scanning/ScanResult.h"

#include "platform/foundation/SaturatingSum.h"

namespace corvane {

qint64 ScanResult::defaultTickedBytes() const
{
    qint64 total = 0;
    for (const ScanFinding& finding : findings) {
        if (finding.risk == CleanupRisk::low && !finding.opens)
            total = saturatingAdd(total, finding.bytes);
    }
    return total;
}

} // namespace corvane
