/*
 * Words the missing pkexec as one fixed sentence, ending with what the user can do.
 */
#include "tools/maintenance/PolkitMissingError.h"

namespace corvane {

QString PolkitMissingError::description() const
{
    return QStringLiteral(
        "Turning on the helper needs polkit, and its pkexec program isn\u2019t installed on this "
        "computer. Install polkit, then try again.");
}

} // namespace corvane
