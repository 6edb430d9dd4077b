#pragma once

#include "tools/applications/ApplicationDataCategory.h"
#include "tools/applications/ApplicationExclusivityLevel.h"
#include "tools/applications/InstalledApplicationOwnershipIndex.h"

#include <QSet>
#include <QString>

#include <optional>

namespace corvane {

struct ApplicationFileCandidate;
struct ApplicationOwnershipEvidence;
struct InstalledApplicationDescriptor;

// Whether one item belongs to the application alone, and which other installed applications
// claim it when not.
struct ApplicationExclusivity {
    ApplicationExclusivityLevel level = ApplicationExclusivityLevel::unknown;
    QSet<QString> otherOwners; // empty unless shared

    bool operator==(const ApplicationExclusivity&) const = default;
};

// Decides exclusivity from the index of installed applications. Without an index (no listing
// of installed applications) group evidence cannot be decided and bundle-identifier evidence
// counts as exclusive.
struct ApplicationExclusivityResolver {
    std::optional<InstalledApplicationOwnershipIndex> ownershipIndex;

    ApplicationExclusivity resolve(const ApplicationFileCandidate& candidate,
                                   const ApplicationOwnershipEvidence& evidence,
                                   const InstalledApplicationDescriptor& application) const;

    // The component after the last "Group Containers" or "Application Scripts" of the
    // standardized path; none when that is the last component or neither occurs.
    static std::optional<QString> applicationGroupIdentifier(const QString& url);
    // The identifier a name stands for in a place of this category: the name less ".plist"
    // (preferences, launch agents) or ".savedState" (saved state), which it must end in; less
    // ".binarycookies" when present (HTTP storage, cookies); else the name itself.
    static std::optional<QString> bundleIdentifier(const QString& url, ApplicationDataCategory category);

    bool operator==(const ApplicationExclusivityResolver&) const = default;
};

} // namespace corvane
