#pragma once

#include <QString>

namespace corvane {

// What one quick fix that a Smart Scan clean planned came to.
struct SmartCleanFixOutcome {
    enum class Kind { done, skipped, failed, notRun };

    QString title; // the fix's own, "Rebuild the “Open With” list"
    Kind kind = Kind::notRun; // notRun: the run stopped before it
    QString text; // what it did, or why it was skipped or failed; empty when it did not run

    bool operator==(const SmartCleanFixOutcome&) const = default;
};

} // namespace corvane
