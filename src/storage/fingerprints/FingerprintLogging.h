/*
 * Declares one logging category for use from several source files.
 */
#pragma once

#include <QLoggingCategory>

namespace corvane {

Q_DECLARE_LOGGING_CATEGORY(lcFingerprints)

} // namespace corvane
