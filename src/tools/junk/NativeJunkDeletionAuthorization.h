#pragma once

#include "tools/junk/JunkCleanupItem.h"
#include "tools/junk/NativeJunkIdentity.h"

#include <QString>
#include <QUuid>

#include <cstdint>

namespace corvane {

// The only rules the native deleter knows; an authorization made under other rules is refused.
inline constexpr std::uint32_t nativeJunkPolicyVersion = 1;

// One plain file approved by the fresh check for removal by the native deleter: where it lies
// below its approved root, and what it looked like when it was approved.
struct NativeJunkDeletionAuthorization {
    QUuid sessionIdentifier; // of the clean that approved it
    std::uint32_t policyVersion = nativeJunkPolicyVersion;
    qsizetype originalIndex = 0; // the item's position in the clean's list
    JunkCleanupItem item; // as reviewed
    QString allowedRootPath; // absolute, standardized
    NativeJunkDirectoryIdentity allowedRootIdentity; // of the root when it was approved
    QString relativeParentPath; // below the root, components joined with "/"; empty: the root itself
    QString leafName;
    NativeJunkFileFingerprint fingerprint;

    bool operator==(const NativeJunkDeletionAuthorization&) const = default;
};

} // namespace corvane

// Relocatable like the item it holds: a clean approves tens of thousands of these, and growing
// a list must not copy each one.
Q_DECLARE_TYPEINFO(corvane::NativeJunkDeletionAuthorization, Q_RELOCATABLE_TYPE);
