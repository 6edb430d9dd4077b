#pragma once

#include <QLoggingCategory>

namespace corvane {

// The helper's two areas: taking connections, and the maintenance work they ask for.
Q_DECLARE_LOGGING_CATEGORY(lcHelperXpc)
Q_DECLARE_LOGGING_CATEGORY(lcHelperMaintenance)

} // namespace corvane
