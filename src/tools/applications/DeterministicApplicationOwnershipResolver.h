#pragma once

#include "tools/applications/ApplicationOwnershipResolving.h"

namespace corvane {

// Ownership from names alone: the bundle itself, or a Library place named exactly by one of the
// application's bundle identifiers or group identifiers, judged after the last "Library"
// component of the path. Exact and case-sensitive; touches no file.
class DeterministicApplicationOwnershipResolver final : public ApplicationOwnershipResolving {
public:
    ApplicationOwnershipEvidence evidence(const ApplicationFileCandidate& candidate,
                                          const InstalledApplicationDescriptor& application) const override;
};

} // namespace corvane
