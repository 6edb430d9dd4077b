#pragma once

#include <QLoggingCategory>

namespace corvane {

// How many candidates each stage of a duplicate detection keeps, at the debug level.
Q_DECLARE_LOGGING_CATEGORY(duplicatesLogger)

} // namespace corvane
