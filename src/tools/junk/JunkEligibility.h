#pragma once

#include "tools/junk/JunkCleanupCategory.h"

#include <QString>

#include <optional>

namespace corvane::junk {

// The sentences of findings held back by the walk.
QString runningOwnerBlockReason(); // "The app is open. Quit it to clean this."
QString tooYoungBlockReason(); // "This file is newer than Corvane’s cleanup safety window."
QString
folderNotDeletableBlockReason(); // "Corvane can report this file, but cleaning it requires additional permission."

// How old a file of the category must be before it is offered, in seconds: a week for
// application caches, a day for browser caches and system logs, 30 days for old logs, two
// weeks for crash reports, nothing otherwise.
qint64 minimumAgeSeconds(JunkCleanupCategory category);

// Whether the minimum age applies: an application or browser cache with a known owner (that is
// not running) may go at once.
bool minimumAgeApplies(JunkCleanupCategory category, const std::optional<QString>& owner);

} // namespace corvane::junk
