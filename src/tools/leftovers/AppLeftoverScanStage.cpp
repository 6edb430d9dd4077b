/*
 * Turns a scan stage into the line to show and a fraction for the whole scan. The bands join end
 * to end: 0.04 to 0.08, 0.08 to 0.30, 0.30 to 0.50 and 0.50 to 0.97, with finishing fixed at 0.98.
 */
#include "tools/leftovers/AppLeftoverScanStage.h"

#include "platform/foundation/CountPhrase.h"

#include <algorithm>

namespace corvane {

namespace {

// `rest` brings its own leading space: 3, 12 and " candidates" give "3 of 12 candidates".
QString counted(int completed, int total, const char* rest)
{
    return groupedCount(completed) + QStringLiteral(" of ") + groupedCount(total) + QLatin1String(rest);
}

// The band's start plus its width times completed ÷ divisor, multiplied before dividing.
double band(double start, double width, int completed, int divisor)
{
    return start + width * static_cast<double>(completed) / static_cast<double>(divisor);
}

} // namespace

QString AppLeftoverScanStage::detail() const
{
    switch (stageCase) {
    case Case::discoveringSoftware:
        // Without a total there is nothing to count against, so a plain sentence stands in for "0
        // of 0".
        if (total < 1)
            return QStringLiteral("Collecting application and embedded-component identities.");
        return counted(completed, total, " installed applications inspected");
    case Case::enumeratingLibraryRoots:
        return counted(completed, total, " supported Library locations inspected");
    case Case::classifying:
        return counted(completed, total, " candidates assessed before recursive sizing");
    case Case::measuring:
        return counted(completed, total, " reviewable locations measured");
    case Case::waitingForDiskAccess:
        return QStringLiteral("Another Corvane disk task is finishing. This scan will start automatically.");
    case Case::finishing:
        return QStringLiteral("Grouping findings and freezing the review snapshot.");
    }
    return {};
}

std::optional<double> AppLeftoverScanStage::fraction() const
{
    switch (stageCase) {
    case Case::discoveringSoftware:
        // The test also keeps a zero out of the division. 5 of 10 gives 0.04 + 0.04 × 5 ÷ 10 =
        // 0.06.
        return total < 1 ? 0.04 : band(0.04, 0.04, completed, total);
    case Case::enumeratingLibraryRoots:
        // A total of 0 divides by 1 instead, so 0 of 0 rests at the band's start.
        return band(0.08, 0.22, completed, std::max(total, 1));
    case Case::classifying:
        return band(0.30, 0.20, completed, std::max(total, 1));
    case Case::measuring:
        return band(0.50, 0.47, completed, std::max(total, 1));
    case Case::waitingForDiskAccess:
        return std::nullopt;
    case Case::finishing:
        return 0.98;
    }
    return std::nullopt;
}

} // namespace corvane
