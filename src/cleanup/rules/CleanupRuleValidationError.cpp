/*
 * Gives every validation failure its sentence for the user; the duplicate case alone adds data,
 * the repeated identifier.
 */
#include "cleanup/rules/CleanupRuleValidationError.h"

namespace corvane {

QString CleanupRuleValidationError::description() const
{
    // There is no default label, so a compiler that warns about unhandled enumerators can point to
    // a case added without a sentence. The empty text after the switch is reached only by a value
    // outside the enumeration.
    switch (case_) {
    case Case::duplicateIdentifier:
        // A repeated "general.trash.v1" reads "More than one cleanup rule uses general.trash.v1."
        return QStringLiteral("More than one cleanup rule uses ") + identifier_ + QLatin1Char('.');
    case Case::missingIdentifier:
        return QStringLiteral("A cleanup rule is missing its identifier.");
    case Case::invalidVersion:
        return QStringLiteral("A cleanup rule has an invalid version.");
    case Case::missingAllowedRoot:
        return QStringLiteral("A cleanup rule does not define an allowed root.");
    case Case::emptyExplanation:
        return QStringLiteral("A cleanup rule does not explain its behavior.");
    case Case::invalidMinimumAge:
        return QStringLiteral("A cleanup rule has an invalid age condition.");
    case Case::invalidAllowedFileExtension:
        return QStringLiteral("A cleanup rule has an invalid file extension condition.");
    case Case::unsignedRemoteRule:
        return QStringLiteral("An unsigned remote cleanup rule was rejected.");
    case Case::expiredRemoteRule:
        return QStringLiteral("An expired remote cleanup rule was rejected.");
    case Case::unverifiedRemoteRule:
        return QStringLiteral("Remote cleanup rules are disabled until cryptographic verification is available.");
    }
    return {};
}

} // namespace corvane
