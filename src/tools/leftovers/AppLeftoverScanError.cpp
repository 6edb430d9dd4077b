/*
 * Words the error as a sentence with the candidate's path and the advice to scan again.
 */
#include "tools/leftovers/AppLeftoverScanError.h"

namespace corvane {

QString AppLeftoverScanError::description() const
{
    return QStringLiteral("A candidate changed into a symbolic link while it was being measured: ") + path_
        + QStringLiteral(". Run the scan again.");
}

} // namespace corvane
