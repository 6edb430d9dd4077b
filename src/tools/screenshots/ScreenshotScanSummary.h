#pragma once

namespace corvane {

// The totals of one finished screenshot scan.
struct ScreenshotScanSummary {
    int inspectedItemCount = 0;
    int confirmedItemCount = 0;
    int likelyItemCount = 0;
    int inaccessibleLocationCount = 0; // folders that could not be read
    int protectedLocationCount = 0; // folders left unread as protected
    int cloudOnlyItemCount = 0; // found items whose content is only in the cloud

    bool operator==(const ScreenshotScanSummary&) const = default;
};

} // namespace corvane
