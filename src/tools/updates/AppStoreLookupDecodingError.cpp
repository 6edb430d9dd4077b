/*
 * Puts the stored problem, a bare clause, into one full sentence.
 */
#include "tools/updates/AppStoreLookupDecodingError.h"

namespace corvane {

QString AppStoreLookupDecodingError::description() const
{
    return QStringLiteral("The App Store's lookup response could not be read: %1.").arg(problem_);
}

} // namespace corvane
