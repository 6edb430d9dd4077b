#pragma once

#include <QLoggingCategory>

namespace corvane {

// "app.corvane.Corvane.DiskIndex": the home index, its snapshot file and its watcher.
Q_DECLARE_LOGGING_CATEGORY(lcDiskIndex)

} // namespace corvane
