#pragma once

#include "tools/junk/JunkCleanupScanResult.h"

#include <QString>

namespace corvane::bench {

// A System Junk result of `count` findings below `home`'s Library/Caches, spread over the first
// seven categories and `perFolder` to a folder: what the selection benchmarks tick.
JunkCleanupScanResult syntheticJunkResult(const QString& home, int count, int perFolder);

} // namespace corvane::bench
