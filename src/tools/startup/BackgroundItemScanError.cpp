/*
 * Holds the one sentence for a scan that found no location it could read.
 */
#include "tools/startup/BackgroundItemScanError.h"

namespace corvane {

QString BackgroundItemScanError::description() const
{
    return QStringLiteral("Corvane could not read any supported launch-agent or launch-daemon locations.");
}

} // namespace corvane
