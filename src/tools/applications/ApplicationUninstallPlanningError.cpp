/*
 * Gives each planning error its fixed English sentence.
 */
#include "tools/applications/ApplicationUninstallPlanningError.h"

namespace corvane {

QString ApplicationUninstallPlanningError::description() const
{
    // Without a default label, a compiler that warns about unhandled enumerators points here when
    // a case is added.
    switch (case_) {
    case Case::systemApplication:
        return QStringLiteral("System applications cannot be removed by Corvane.");
    case Case::applicationRunning:
        return QStringLiteral("Quit the application before preparing its removal.");
    case Case::applicationBundleMissing:
        return QStringLiteral("The selected application bundle is unavailable.");
    case Case::applicationContainsSymbolicLinks:
        return QStringLiteral("The application bundle contains symbolic links and cannot be moved safely.");
    case Case::unsafeCandidate:
        return QStringLiteral("A selected item does not have exact ownership evidence.");
    case Case::noSelection:
        return QStringLiteral("Select at least the application bundle.");
    }
    // Reached only by a value that is none of the enumerators; the text is then empty.
    return {};
}

} // namespace corvane
