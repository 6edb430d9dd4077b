#pragma once

#include "cleanup/ScanRootAccess.h"
#include "cleanup/StandardizedPath.h"

namespace corvane {

// A folder grant resolved for the length of one step; the access it started is given back
// however the step ends.
class ScopedScanRoot {
public:
    ScopedScanRoot(const ScanRootAccess& access, const AuthorizedScanRoot& root)
        : access_(access), resolved_(access.resolve(root))
    {
    }
    ~ScopedScanRoot()
    {
        if (resolved_.didStartSecurityScopedAccess && access_.stop)
            access_.stop(resolved_);
    }
    ScopedScanRoot(const ScopedScanRoot&) = delete;
    ScopedScanRoot& operator=(const ScopedScanRoot&) = delete;

    QString path() const { return standardizedPath(resolved_.url); }

private:
    const ScanRootAccess& access_;
    ResolvedScanRoot resolved_;
};

} // namespace corvane
