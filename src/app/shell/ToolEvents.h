#pragma once

#include <QString>

#include <optional>
#include <variant>
#include <vector>

namespace corvane {

enum class LFSound;
struct ToolValues;

// A finished cleanup as the root view is told of it. Absent byte figures are left for the
// notice to decide.
struct CleanupReport {
    QString title;
    qint64 itemCount = 0;
    qint64 bytes = 0;
    std::optional<qint64> permanentlyDeletedBytes;
    std::optional<qint64> recoveryVaultBytes;
    // A tool that shows its own receipt has its bytes tallied without the notice.
    bool showsNotice = true;

    bool operator==(const CleanupReport&) const = default;
};

// The mascot's cheer after a cleanup.
struct CleanupCheer {
    bool operator==(const CleanupCheer&) const = default;
};

// The menu bar's activity line must be worked out again.
struct ActivitySync {
    bool operator==(const ActivitySync&) const = default;
};

using ToolEvent = std::variant<LFSound, CleanupCheer, ActivitySync, CleanupReport>;

// What a change of the tools' values sets off, in the order it happens: phase sounds, the
// personal-scan and tune-up sounds, activity syncs, and for each finished cleanup its sound
// and cheer followed by its report. Equal values set off nothing.
std::vector<ToolEvent> toolEvents(const ToolValues& before, const ToolValues& after);

} // namespace corvane
