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
    // Entries of the Library's data folders named after the application (its bundle or display
    // name) rather than an identifier: they may hold its data, but nothing ties them to it, so
    // the removal left them alone and they are not among the places looked at. By path.
    QStringList nameOnlyPlaces;

    bool operator==(const ApplicationResidueReport&) const = default;
};

} // namespace corvane
