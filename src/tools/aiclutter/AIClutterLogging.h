#pragma once

#include <QLoggingCategory>

namespace corvane {

// How long AI clutter scans take and what they keep, at the info level.
Q_DECLARE_LOGGING_CATEGORY(aiClutterLogger)

} // namespace corvane
