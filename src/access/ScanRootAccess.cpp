/*
 * Supplies the host's pair of access functions, forwarding to the root's resolve and to
 * stopSecurityScopedAccess.
 */
#include "access/ScanRootAccess.h"

namespace corvane {

ScanRootAccess ScanRootAccess::host()
{
    return ScanRootAccess{
        [](const AuthorizedScanRoot& root) { return root.resolve(); },
        [](const ResolvedScanRoot& resolved) { stopSecurityScopedAccess(resolved); },
    };
}

} // namespace corvane
