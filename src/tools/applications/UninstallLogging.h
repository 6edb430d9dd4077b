#pragma once

#include <QLoggingCategory>

namespace corvane {

// The removal of applications and their data, "app.corvane.Corvane.uninstall".
Q_DECLARE_LOGGING_CATEGORY(lcUninstall)

} // namespace corvane
