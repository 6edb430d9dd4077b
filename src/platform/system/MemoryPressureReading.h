#pragma once

#include <QString>

#include <optional>

namespace corvane {

// The kernel's memory pressure as one of the levels 1 (normal), 2 (warning) or 4 (critical),
// judged from the stall figures in "<procRoot>/pressure/memory" over the last ten seconds:
// critical once every runnable task was stalled on memory for 10% of the time (the "full"
// line: the machine is thrashing), warning once some task was stalled for 10% of the time.
// None when the file is missing (a kernel without pressure stall information) or unreadable.
std::optional<int> readKernelMemoryPressureLevel(const QString& procRoot = QStringLiteral("/proc"));

} // namespace corvane
