/*
 * Supplies the one fixed sentence that describes a failed reading of the system's counters.
 */
#include "tools/performance/PerformanceMonitorError.h"

namespace corvane {

QString PerformanceMonitorError::description() const
{
    return QStringLiteral("Corvane could not read performance metrics on this Mac.");
}

} // namespace corvane
