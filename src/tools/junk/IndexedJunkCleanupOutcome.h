#pragma once

#include "tools/junk/JunkCleanupOutcome.h"

#include <QString>

namespace corvane {

// One outcome of a clean, tagged with the item's position in the clean's list: every road of
// the clean reports through these, and the position decides where the outcome lands.
struct IndexedJunkCleanupOutcome {
    qsizetype originalIndex = 0;
    QString itemName; // the item's display name, shown as the current item
    JunkCleanupOutcome outcome;

    bool operator==(const IndexedJunkCleanupOutcome&) const = default;
};

} // namespace corvane

Q_DECLARE_TYPEINFO(corvane::IndexedJunkCleanupOutcome, Q_RELOCATABLE_TYPE);
