#pragma once

#include "platform/concurrency/Clock.h"
#include "tools/aiclutter/AIClutterScanProgress.h"

#include <QString>

#include <functional>
#include <mutex>
#include <optional>

namespace corvane {

// The running byte total of one AI clutter scan, shared by the scan loop and the measuring
// code, turned into throttled progress reports. The lock is held only for a few assignments,
// never while a report is handed on.
class AIClutterSizeTally {
public:
    using Progress = std::function<void(const AIClutterScanProgress&)>;

    struct State {
        qint64 bytes = 0; // everything measured so far in this scan
        QString tool; // display name of the tool being scanned
        double fraction = 0;
        std::optional<Clock::TimePoint> lastReport;

        bool operator==(const State&) const = default;
    };

    // Reports at most this often while bytes are added.
    static constexpr Clock::Duration reportInterval = std::chrono::milliseconds(150);

    // `progress` may be empty and may be called from any thread; `clock` must outlive the tally.
    explicit AIClutterSizeTally(Progress progress, const Clock& clock = Clock::system());

    AIClutterSizeTally(const AIClutterSizeTally&) = delete;
    AIClutterSizeTally& operator=(const AIClutterSizeTally&) = delete;

    // Starts a tool; always reports.
    void begin(const QString& tool, double fraction);
    // Adds measured bytes; reports the first bytes of a scan at once and later ones at most
    // once per interval. Nothing for 0 or less.
    void add(qint64 bytes);

    State state() const;

private:
    mutable std::mutex mutex_;
    State state_;
    Progress progress_;
    const Clock& clock_;
};

} // namespace corvane
