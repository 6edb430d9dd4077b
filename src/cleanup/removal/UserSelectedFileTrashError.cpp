/*
 * Gives each cause the sentence shown to the user.
 */
#include "cleanup/removal/UserSelectedFileTrashError.h"

namespace corvane {

QString UserSelectedFileTrashError::description() const
{
    // Without a default label, a compiler can warn about a new case that has no sentence. The
    // empty return below serves values outside the enumerators.
    switch (case_) {
    case Case::noSelection:
        return QStringLiteral("Select at least one file to move to the Trash.");
    case Case::authorizationUnavailable:
        return QStringLiteral("A selected file no longer has its exact folder authorization.");
    case Case::pathMismatch:
        return QStringLiteral("A selected file no longer matches its authorized scan location.");
    case Case::unsafeSymbolicLink:
        return QStringLiteral("A selected file contains a symbolic link and cannot be moved safely.");
    case Case::fileUnavailable:
        return QStringLiteral("A selected file is no longer available. Scan again and review the results.");
    }
    return {};
}

} // namespace corvane
