#include "tools/leftovers/ApplicationLeftoverScanService.h"

#include "platform/apps/ApplicationLocator.h"

namespace corvane {

AppLeftoverScanResult ApplicationLeftoverScanService::scan(std::stop_token) const
{
    return {};
}

QStringList ApplicationLeftoverScanService::noInstalledApplications(std::stop_token)
{
    return {};
}

std::optional<QString> ApplicationLeftoverScanService::installedBundlePath(const QString& bundleIdentifier)
{
    return ApplicationLocator::standard().bundlePath(bundleIdentifier);
}

AppLeftoverRemoval removeAppLeftovers(const QList<OwnedApplicationItem>&, const QList<AppLeftoverFinding>&, RemovalMode,
                                      const ApplicationLeftoverScanService&, const QString&)
{
    return {};
}

} // namespace corvane
