/*
 * Declares the lcUpdates logging category so that several source files can share it.
 */
#pragma once

#include <QLoggingCategory>

namespace corvane {

Q_DECLARE_LOGGING_CATEGORY(lcUpdates)

} // namespace corvane
