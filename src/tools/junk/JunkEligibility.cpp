/*
 * Supplies the fixed sentences for findings that are held back, and the age rule: one function
 * gives a category's minimum age in seconds, the other says whether that age counts for a given
 * owner.
 */
#include "tools/junk/JunkEligibility.h"

#include <array>

namespace corvane::junk {

QString runningOwnerBlockReason()
{
    return QStringLiteral("The app is open. Quit it to clean this.");
}

QString tooYoungBlockReason()
{
    return QStringLiteral("This file is newer than Corvane\u2019s cleanup safety window.");
}

QString folderNotDeletableBlockReason()
{
    return QStringLiteral("Corvane can report this file, but cleaning it requires additional permission.");
}

qint64 minimumAgeSeconds(JunkCleanupCategory category)
{
    constexpr qint64 day = 86'400;
    // applicationCaches … crashReports, in category order; every later category has none.
    constexpr std::array<qint64, 7> ages{7 * day, day, 0, 0, 30 * day, day, 14 * day};
    // Ages are matched by the enumerator's position, so reordering JunkCleanupCategory would shift
    // them silently; position 4 gives 30 * 86,400 = 2,592,000 seconds.
    const auto index = static_cast<std::size_t>(category);
    return index < ages.size() ? ages[index] : 0;
}

bool minimumAgeApplies(JunkCleanupCategory category, const std::optional<QString>& owner)
{
    const bool ownedCache = owner.has_value()
        && (category == JunkCleanupCategory::applicationCaches || category == JunkCleanupCategory::browserCaches);
    return !ownedCache;
}

} // namespace corvane::junk
