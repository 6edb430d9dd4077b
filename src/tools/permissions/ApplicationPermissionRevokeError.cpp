/*
 * Carries the reason a take-back failed and words it for the user. Callers build an error through
 * the static factories, since the constructor is private, and description() later picks the
 * sentence by case. A service and a bundle identifier are filled in for resetFailed alone.
 */
#include "tools/permissions/ApplicationPermissionRevokeError.h"

#include <utility>

namespace corvane {

ApplicationPermissionRevokeError::ApplicationPermissionRevokeError(Case errorCase, QString service,
                                                                   QString bundleIdentifier)
    : case_(errorCase)
    , service_(std::move(service))
    , bundleIdentifier_(std::move(bundleIdentifier))
{
}

ApplicationPermissionRevokeError ApplicationPermissionRevokeError::resetFailed(QString service,
                                                                               QString bundleIdentifier)
{
    return ApplicationPermissionRevokeError(Case::resetFailed, std::move(service), std::move(bundleIdentifier));
}

ApplicationPermissionRevokeError ApplicationPermissionRevokeError::unsupportedClient()
{
    // Both strings stay empty here, so the sentence for this case must not rely on them.
    return ApplicationPermissionRevokeError(Case::unsupportedClient, {}, {});
}

ApplicationPermissionRevokeError ApplicationPermissionRevokeError::toolMissing()
{
    return ApplicationPermissionRevokeError(Case::toolMissing, {}, {});
}

QString ApplicationPermissionRevokeError::description() const
{
    switch (case_) {
    case Case::resetFailed:
        return QStringLiteral("macOS could not reset ") + service_ + QStringLiteral(" for ") + bundleIdentifier_
            + QLatin1Char('.');
    case Case::unsupportedClient:
        return QStringLiteral("One or more selected permission records cannot be reset safely by bundle identifier.");
    case Case::toolMissing:
        return QStringLiteral("The macOS tool that resets permissions, tccutil, isn\u2019t on this computer.");
    }
    // Reached only when case_ holds no listed value; a new case needs its own sentence above, or
    // it ends up here as empty text.
    return {};
}

bool ApplicationPermissionRevokeError::operator==(const ApplicationPermissionRevokeError& other) const
{
    // The strings count too: resetFailed for two different apps compares unequal.
    return case_ == other.case_ && service_ == other.service_ && bundleIdentifier_ == other.bundleIdentifier_;
}

} // namespace corvane
