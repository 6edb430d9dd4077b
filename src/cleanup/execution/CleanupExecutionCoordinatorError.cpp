/*
 * Gives each CleanupExecutionCoordinatorError case the sentence returned by description().
 */
#include "cleanup/execution/CleanupExecutionCoordinatorError.h"

namespace corvane {

QString CleanupExecutionCoordinatorError::description() const
{
    switch (case_) {
    case Case::invalidState:
        return QStringLiteral("The cleanup coordinator is not ready for that action.");
    case Case::itemSetMismatch:
        return QStringLiteral("The cleanup request does not match the prepared transaction.");
    case Case::unsafeTestLocation:
        return QStringLiteral("This cleanup coordinator is restricted to temporary test directories.");
    }
    // Reached only when case_ holds a value outside the enumerators, since each label returns; the
    // text is that of invalidState.
    return QStringLiteral("The cleanup coordinator is not ready for that action.");
}

} // namespace corvane
