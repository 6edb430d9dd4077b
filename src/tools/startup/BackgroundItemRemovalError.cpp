/*
 * Gives each removal error its fixed sentence for the user; the switch has no default, so a new
 * case can draw a compiler warning instead of silently showing an empty text.
 */
#include "tools/startup/BackgroundItemRemovalError.h"

namespace corvane {

QString BackgroundItemRemovalError::description() const
{
    switch (case_) {
    case Case::noSelection:
        return QStringLiteral("Select at least one background item to remove.");
    case Case::helperNotEnabled:
        return QStringLiteral("Deep Maintenance must be enabled before Corvane can safely remove background items.");
    case Case::invalidResponse:
        return QStringLiteral("The maintenance helper returned an invalid background-item result.");
    }
    return {};
}

} // namespace corvane
