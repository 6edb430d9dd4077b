#pragma once

#include "platform/foundation/DistributionEdition.h"

namespace corvane {

// What the build's distribution channel allows.
class CapabilityProvider {
public:
    virtual ~CapabilityProvider();

    virtual DistributionEdition edition() const = 0;
    virtual bool supportsFullDiskAccess() const = 0;
    virtual bool usesSecurityScopedFolders() const = 0;
    virtual bool supportsCustomUpdates() const = 0;
};

// The capabilities of a directly distributed build. Default-constructed it holds the values the
// application always runs with: direct, Full Disk Access guidance and custom updates on, no
// security-scoped folders.
class DirectCapabilityProvider final : public CapabilityProvider {
public:
    DirectCapabilityProvider() = default;
    DirectCapabilityProvider(DistributionEdition edition, bool supportsFullDiskAccess, bool usesSecurityScopedFolders,
                             bool supportsCustomUpdates);

    DistributionEdition edition() const override { return edition_; }
    bool supportsFullDiskAccess() const override { return supportsFullDiskAccess_; }
    bool usesSecurityScopedFolders() const override { return usesSecurityScopedFolders_; }
    bool supportsCustomUpdates() const override { return supportsCustomUpdates_; }

    bool operator==(const DirectCapabilityProvider&) const = default;

private:
    DistributionEdition edition_ = DistributionEdition::direct;
    bool supportsFullDiskAccess_ = true;
    bool usesSecurityScopedFolders_ = false;
    bool supportsCustomUpdates_ = true;
};

} // namespace corvane
