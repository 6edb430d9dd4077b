#pragma once

#include "tools/applications/ApplicationOwnershipEvidence.h"

namespace corvane {

struct ApplicationFileCandidate;
struct InstalledApplicationDescriptor;

// What ties a measured location to an application.
class ApplicationOwnershipResolving {
public:
    virtual ~ApplicationOwnershipResolving() = default;

    virtual ApplicationOwnershipEvidence evidence(const ApplicationFileCandidate& candidate,
                                                  const InstalledApplicationDescriptor& application) const = 0;
};

} // namespace corvane
