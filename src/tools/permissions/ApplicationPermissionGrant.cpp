/*
 * Matches the number against the enum's own values instead of casting it, so no grant outside the
 * enum can come out.
 */
#include "tools/permissions/ApplicationPermissionGrant.h"

namespace corvane {

std::optional<ApplicationPermissionGrant> applicationPermissionGrantFromValue(int value)
{
    switch (value) {
    case static_cast<int>(ApplicationPermissionGrant::allowed):
        return ApplicationPermissionGrant::allowed;
    case static_cast<int>(ApplicationPermissionGrant::limited):
        return ApplicationPermissionGrant::limited;
    default:
        return std::nullopt;
    }
}

} // namespace corvane
