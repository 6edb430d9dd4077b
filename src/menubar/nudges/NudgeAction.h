#pragma once

#include "navigation/AppRoute.h"

#include <QString>
#include <QtGlobal>

#include <variant>

namespace corvane {

// Ask the running application with this process identifier to quit; the name is its display
// name. The identifier has the width of the statistics reading it was taken from.
struct NudgeQuitAction {
    qint64 pid = 0;
    QString name;

    bool operator==(const NudgeQuitAction&) const = default;
};

// Bring the main window forward on this page.
struct NudgeOpenAction {
    AppRoute route = AppRoute::smartScan;

    bool operator==(const NudgeOpenAction&) const = default;
};

// Bring the main window forward and start a Smart Scan.
struct NudgeRunSmartScanAction {
    bool operator==(const NudgeRunSmartScanAction&) const = default;
};

// What a nudge's button does. Two actions are equal when they are the same case with equal
// payloads.
using NudgeAction = std::variant<NudgeQuitAction, NudgeOpenAction, NudgeRunSmartScanAction>;

} // namespace corvane
