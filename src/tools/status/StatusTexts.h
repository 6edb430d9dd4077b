#pragma once

#include <QString>

namespace corvane {

// The sentence under the Status page's headline: each condition that holds as a phrase, joined
// with ", " and a last " and ", capitalised, with a full stop; "Nothing needs attention." for none.
QString attentionLine(bool cpuBusy, bool memoryTight, bool diskNearlyFull, bool runningHot);

// A transfer rate as a number and its decimal unit.
struct RateText {
    QString number; // "2.5"
    QString unit; // "B/s", "KB/s" or "MB/s"

    bool operator==(const RateText&) const = default;
};

// Below 1000 whole bytes; then kilobytes, then megabytes through speedNumberText. A negative or
// not-a-number rate reads as 0.
RateText rateText(double bytesPerSecond);

// From 10 up the nearest whole number; below, one decimal without a trailing ".0".
QString speedNumberText(double value);

// How long the system has been up: "1 minute", "45 minutes", "5 hours", "3 days".
QString uptimeText(double seconds);

} // namespace corvane
