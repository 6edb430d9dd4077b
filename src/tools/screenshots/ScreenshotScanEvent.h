#pragma once

#include "tools/screenshots/ScreenshotItem.h"
#include "tools/screenshots/ScreenshotScanPhase.h"
#include "tools/screenshots/ScreenshotScanProgress.h"
#include "tools/screenshots/ScreenshotScanSummary.h"

#include <QList>
#include <QUuid>

#include <variant>

namespace corvane {

// What a screenshot scan streams, tagged with the scan that sent it so that the events of a scan
// that is no longer current can be dropped.
struct ScreenshotScanEvent {
    struct Phase {
        ScreenshotScanPhase phase = ScreenshotScanPhase::queued;
        bool operator==(const Phase&) const = default;
    };
    struct Progress {
        ScreenshotScanProgress progress;
        bool operator==(const Progress&) const = default;
    };
    // Items to insert, or to replace by `id`.
    struct Upsert {
        QList<ScreenshotItem> items;
        bool operator==(const Upsert&) const = default;
    };
    struct Completed {
        ScreenshotScanSummary summary;
        bool operator==(const Completed&) const = default;
    };

    QUuid scanID;
    std::variant<Phase, Progress, Upsert, Completed> payload;

    template <typename Case>
    const Case* as() const
    {
        return std::get_if<Case>(&payload);
    }

    bool operator==(const ScreenshotScanEvent&) const = default;
};

} // namespace corvane
