#pragma once

#include "tools/junk/JunkCleanupCategory.h"

#include <QString>

#include <optional>

namespace corvane::junk {

// The verdict on one junk candidate.
struct Classification {
    JunkCleanupCategory category = JunkCleanupCategory::applicationCaches;
    std::optional<QString> ownerBundleIdentifier;
    QString allowedRoot; // every removal stays below it: the root of the target that holds the candidate

    bool operator==(const Classification&) const = default;
};

} // namespace corvane::junk
