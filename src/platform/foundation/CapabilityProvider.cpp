/*
 * Holds the out-of-line members of the capability classes; the getters are inline in the header.
 */
#include "platform/foundation/CapabilityProvider.h"

namespace corvane {

CapabilityProvider::~CapabilityProvider() = default;

// Stores the four values as given; no combination is rejected.
DirectCapabilityProvider::DirectCapabilityProvider(DistributionEdition edition, bool supportsFullDiskAccess,
                                                   bool usesSecurityScopedFolders, bool supportsCustomUpdates)
    : edition_(edition)
    , supportsFullDiskAccess_(supportsFullDiskAccess)
    , usesSecurityScopedFolders_(usesSecurityScopedFolders)
    , supportsCustomUpdates_(supportsCustomUpdates)
{
}

} // namespace corvane
