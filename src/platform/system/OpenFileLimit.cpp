/*
 * Reads this process's soft limit on open descriptors, giving the largest 64-bit value when there
 * is no limit, so callers can compare numbers directly.
 */
#include "platform/system/OpenFileLimit.h"

#include <limits>

#include <sys/resource.h>

namespace corvane {

std::optional<std::uint64_t> openFileSoftLimit()
{
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return std::nullopt;
    if (limit.rlim_cur == RLIM_INFINITY)
        return std::numeric_limits<std::uint64_t>::max();
    return static_cast<std::uint64_t>(limit.rlim_cur);
}

} // namespace corvane
