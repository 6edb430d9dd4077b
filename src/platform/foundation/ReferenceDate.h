#pragma once

#include <QtGlobal>

namespace corvane {

// 2001-01-01T00:00:00Z, the epoch of stored dates, in milliseconds since 1970.
inline constexpr qint64 referenceDateMilliseconds = 978307200000LL;

} // namespace corvane
