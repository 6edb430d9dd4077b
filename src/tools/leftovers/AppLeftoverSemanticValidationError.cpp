/*
 * Words each reason as a sentence that opens with the bundle identifier, so the reader sees which
 * owner it concerns.
 */
#include "tools/leftovers/AppLeftoverSemanticValidationError.h"

namespace corvane {

QString AppLeftoverSemanticValidationError::description() const
{
    switch (case_) {
    case Case::ownerBecameActive:
        return bundleIdentifier_ + QStringLiteral(" is active again. Corvane stopped before moving its data.");
    case Case::findingNoLongerSelectable:
        return bundleIdentifier_ + QStringLiteral(" no longer satisfies the reviewed leftover policy. Run a new scan.");
    }
    // Both cases return above; only a value outside the enum gets here.
    return {};
}

} // namespace corvane
