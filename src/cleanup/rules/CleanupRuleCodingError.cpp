/*
 * Builds the two recurring decode failures, an absent key and a value of the wrong type, each as a
 * sentence that quotes the key.
 */
#include "cleanup/rules/CleanupRuleCodingError.h"

namespace corvane {

CleanupRuleCodingError CleanupRuleCodingError::missingKey(const QString& key)
{
    return CleanupRuleCodingError(QStringLiteral("A coded cleanup rule has no value for “%1”.").arg(key));
}

CleanupRuleCodingError CleanupRuleCodingError::wrongType(const QString& key)
{
    return CleanupRuleCodingError(
        QStringLiteral("A coded cleanup rule has a value of the wrong type for “%1”.").arg(key));
}

} // namespace corvane
