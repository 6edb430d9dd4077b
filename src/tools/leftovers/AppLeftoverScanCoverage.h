#pragma once

namespace corvane {

// What one leftover scan reached.
struct AppLeftoverScanCoverage {
    int inspectedApplicationRootCount = 0;
    int deniedApplicationRootCount = 0;
    int inspectedLibraryRootCount = 0; // Library locations listed
    int deniedLibraryRootCount = 0; // listing failed, or something else stands in the location's place
    int enumeratedCandidateCount = 0; // before any owner test took a candidate away
    int measuredCandidateCount = 0;
    int incompleteMeasurementCount = 0;

    bool operator==(const AppLeftoverScanCoverage&) const = default;
};

} // namespace corvane
