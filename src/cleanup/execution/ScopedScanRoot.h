#pragma once

#include "access/ScanRootAccess.h"
#include "cleanup/StandardizedPath.h"

#include <QSet>

#include <functional>
#include <vector>

namespace corvane {

// A folder grant resolved for the length of one step; the access it started is given back
// however the step ends.
class ScopedScanRoot {
public:
    ScopedScanRoot(const ScanRootAccess& access, const AuthorizedScanRoot& root)
        : access_(access)
        , resolved_(access.resolve(root))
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

// Resolves each distinct grant of the list once, in list order, and hands its folder to `check`;
// the access is given back however `check` ends.
inline void forEachDistinctScanRoot(const std::vector<AuthorizedScanRoot>& roots, const ScanRootAccess& access,
                                    const std::function<void(const QString& folder)>& check)
{
    QSet<QUuid> seen;
    for (const AuthorizedScanRoot& root : roots) {
        if (seen.contains(root.id))
            continue;
        seen.insert(root.id);
        const ScopedScanRoot resolved(access, root);
        check(resolved.path());
    }
}

} // namespace corvane
