#pragma once

#include "tools/developer/screens/DeveloperTool.h"
#include "tools/scanning/DeveloperCleanupBreakdown.h"
#include "tools/scanning/ScanFinding.h"

#include <QList>

#include <optional>

namespace corvane {

// What a place row of a finding's detail works on: the finding, the tool it stands for (the page
// gives none) and the places of the finding it covers.
struct DeveloperResultCard {
    ScanFinding finding;
    std::optional<DeveloperTool> tool;
    QList<DeveloperCleanupBreakdown> parts;

    bool operator==(const DeveloperResultCard&) const = default;
};

} // namespace corvane
