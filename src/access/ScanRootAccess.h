#pragma once

#include "access/AuthorizedScanRoot.h"

#include <functional>

namespace corvane {

// How the cleanup services resolve a folder grant and give its access back: the host's way
// unless a test watches the pairing.
struct ScanRootAccess {
    std::function<ResolvedScanRoot(const AuthorizedScanRoot&)> resolve; // throws AuthorizedRootError
    std::function<void(const ResolvedScanRoot&)> stop; // only called when access was started

    static ScanRootAccess host();
};

} // namespace corvane
