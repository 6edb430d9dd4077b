#pragma once

#include "tools/applications/ApplicationResidueCoverage.h"

#include <QStringList>

namespace corvane {

// What is left of an application after a removal.
struct ApplicationResidueReport {
    qint64 inspectedLocationCount = 0; // distinct places looked at
    QStringList remainingVerifiedURLs; // looked-at places where something still exists, by path
    qint64 sharedItemCount = 0; // items left out because other applications share them
    ApplicationResidueCoverage userLibraryCoverage = ApplicationResidueCoverage::inspected;
    ApplicationResidueCoverage systemLibraryCoverage = ApplicationResidueCoverage::unavailable;
    ApplicationResidueCoverage cloudDataCoverage = ApplicationResidueCoverage::excluded;
    // The folders the application shares with others of its maker, named by group identifiers:
    // `unavailable` when none is known (they come from a code signature, not read here) while
    // the Library holds group containers, so some could be its own and were not looked at.
    ApplicationResidueCoverage groupContainerCoverage = ApplicationResidueCoverage::inspected;

    bool operator==(const ApplicationResidueReport&) const = default;
};

} // namespace corvane
