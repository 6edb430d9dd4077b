#pragma once

#include "tools/junk/JunkCleanupCategory.h"

#include <algorithm>
#include <array>

namespace corvane {

// The junk categories whose items Smart Scan reports from the junk module. Developer caches,
// language files, universal binaries and Xcode's data are left to other places or tools.
inline constexpr std::array<JunkCleanupCategory, 8> smartScanJunkCategories{
    JunkCleanupCategory::applicationCaches, JunkCleanupCategory::browserCaches, JunkCleanupCategory::systemCaches,
    JunkCleanupCategory::oldLogs,           JunkCleanupCategory::systemLogs,    JunkCleanupCategory::crashReports,
    JunkCleanupCategory::brokenLoginItems,  JunkCleanupCategory::trash,
};

inline bool isSmartScanJunkCategory(JunkCleanupCategory category)
{
    return std::find(smartScanJunkCategories.begin(), smartScanJunkCategories.end(), category)
        != smartScanJunkCategories.end();
}

} // namespace corvane
