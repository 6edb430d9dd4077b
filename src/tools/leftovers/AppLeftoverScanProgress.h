#pragma once

#include "tools/leftovers/AppLeftoverScanStage.h"

#include <functional>

namespace corvane {

// One report of a leftover scan.
struct AppLeftoverScanProgress {
    AppLeftoverScanStage stage;

    bool operator==(const AppLeftoverScanProgress&) const = default;
};

// Runs on the scanning thread; the scan goes on once it returns, so reports never overlap.
using AppLeftoverScanProgressHandler = std::function<void(const AppLeftoverScanProgress&)>;

} // namespace corvane
