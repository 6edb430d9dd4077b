#pragma once

#include <QLoggingCategory>

namespace corvane {

// The cleanup pipeline's one category, "app.corvane.Corvane.cleanup".
Q_DECLARE_LOGGING_CATEGORY(lcCleanup)

} // namespace corvane
