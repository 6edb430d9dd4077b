#pragma once

#include "tools/applications/ApplicationUninstallAdvisory.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <stop_token>

namespace corvane {

class SystemLocations;
struct InstalledApplicationDescriptor;

// Finds what moving an application's files to the Trash cannot undo: installer receipts,
// declared privileged helpers, launchd jobs and system extensions. Reports, never removes;
// every failure only leaves out what it would have found.
struct ApplicationUninstallAdvisoryCollector {
    QStringList launchdRoots; // in this order; a job found in an earlier one wins
    QString homePath; // jobs below it need no administrator
    QString packageTool; // "/usr/sbin/pkgutil"
    // The package tool runs while the inspection holds the app-wide disk turn, so a hung tool
    // must not hold every disk tool with it.
    double packageToolTimeLimitSeconds = 30;

    // "~/Library/LaunchAgents", "/Library/LaunchAgents", "/Library/LaunchDaemons".
    static QStringList defaultLaunchdRoots(const QString& homePath, const SystemLocations& system);
    static ApplicationUninstallAdvisoryCollector make(const QString& homePath, const SystemLocations& system);

    // De-duplicated by kind and identifier (the first wins), ordered by kind name then identifier.
    QList<ApplicationUninstallAdvisory> collect(const InstalledApplicationDescriptor& application,
                                                const std::stop_token& stop = {}) const;

    QList<ApplicationUninstallAdvisory> packageReceiptAdvisories(const InstalledApplicationDescriptor& application,
                                                                 const std::stop_token& stop = {}) const;
    static QList<ApplicationUninstallAdvisory> privilegedHelperAdvisories(const QSet<QString>& labels);
    QList<ApplicationUninstallAdvisory> launchdJobAdvisories(const InstalledApplicationDescriptor& application) const;
    static QList<ApplicationUninstallAdvisory>
    systemExtensionAdvisories(const InstalledApplicationDescriptor& application);

    // Tied by "AssociatedBundleIdentifiers", or its program lies inside the bundle.
    static bool launchdJobMatches(const QVariantMap& job, const InstalledApplicationDescriptor& application);
    static bool precedesInAdvisoryOrder(const ApplicationUninstallAdvisory& first,
                                        const ApplicationUninstallAdvisory& second);
};

} // namespace corvane
