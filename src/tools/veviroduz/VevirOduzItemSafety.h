#pragma once

#include "navigation/AppRoute.h"
#include "storage/CleanupRisk.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace corvane {

// How an item of the map may be treated: its risk, the sentence shown with it and the tool
// that clears it safely instead, if any. Only `moderate` items can be ticked.
struct VevirOduzItemSafety {
    CleanupRisk risk = CleanupRisk::protected_;
    QString detail;
    std::optional<AppRoute> handoff;

    bool operator==(const VevirOduzItemSafety&) const = default;
};

// A folder below the home folder whose contents a dedicated tool clears.
struct VevirOduzDedicatedToolLocation {
    QStringList components; // below the home folder
    AppRoute handoff = AppRoute::junkCleanup;
    QString toolName; // as the sentence names it

    bool operator==(const VevirOduzDedicatedToolLocation&) const = default;
};

} // namespace corvane
