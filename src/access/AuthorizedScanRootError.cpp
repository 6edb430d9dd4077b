/*
 * Supplies the user-facing sentence for each way AuthorizedScanRoot::resolve reports failure.
 */
#include "access/AuthorizedScanRootError.h"

namespace corvane {

QString AuthorizedRootError::description() const
{
    switch (case_) {
    case Case::bookmarkCouldNotBeResolved:
        return QStringLiteral("The saved folder authorization could not be resolved. Choose the folder again.");
    case Case::permissionUnavailable:
        return QStringLiteral("Corvane no longer has permission to inspect this folder.");
    case Case::locationUnavailable:
        return QStringLiteral("The selected folder is not currently available.");
    }
    // Reached only if case_ holds a value outside the enumeration, as a cast could produce.
    return {};
}

} // namespace corvane
