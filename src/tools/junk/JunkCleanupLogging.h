#pragma once

#include <QLoggingCategory>

namespace corvane {

// The summary lines of junk scans ("scan complete inspected=…") and cleans
// ("cleanup complete selected=…"), at the info level.
Q_DECLARE_LOGGING_CATEGORY(junkPerformanceLogger)

} // namespace corvane
