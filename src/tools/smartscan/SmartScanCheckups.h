#pragma once

#include <QStringList>

#include <optional>

namespace corvane {

// The other things worth a look that a Smart Scan brings back.
struct SmartScanCheckups {
    QStringList healthIssues; // from Mac Health
    std::optional<QStringList> appsWithUpdates; // none when the update check gave no list

    bool operator==(const SmartScanCheckups&) const = default;
};

} // namespace corvane
