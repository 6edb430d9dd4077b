#pragma once

#include <QString>

namespace corvane {

// A Smart Scan clean under way, as the cleaning screen shows it.
struct SmartCleanProgress {
    qint64 totalBytes = 0; // the confirmation's total
    qint64 freedBytes = 0; // by the steps that report bytes
    QString step; // the text of the step under way
    double fraction = 0; // finished steps of all steps
    bool isFixing = false; // the quick fixes run

    bool operator==(const SmartCleanProgress&) const = default;
};

} // namespace corvane
