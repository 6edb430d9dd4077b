#pragma once

#include <optional>

namespace corvane {

// How much an app was granted, stored as the privacy database's authorization value.
enum class ApplicationPermissionGrant { allowed = 2, limited = 3 };

// 2 gives allowed, 3 limited; any other value no grant.
std::optional<ApplicationPermissionGrant> applicationPermissionGrantFromValue(int value);

} // namespace corvane
