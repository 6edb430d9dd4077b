#pragma once

#include "tools/applications/ApplicationCleanupOperation.h"
#include "tools/applications/InstalledApplicationDescriptor.h"
#include "tools/applications/OwnedApplicationItem.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QUuid>

namespace corvane {

struct ApplicationFootprint;
class SystemLocations;

// What one removal run removes. Its identity becomes the receipt's.
struct ApplicationUninstallPlan {
    QUuid id;
    InstalledApplicationDescriptor application; // a placeholder for leftoverCleanup
    QList<OwnedApplicationItem> items; // in the maker's order; the run removes in its own
    qint64 selectedBytes = 0; // allocated, when the plan was made
    QDateTime createdAt;
    ApplicationCleanupOperation operation = ApplicationCleanupOperation::uninstall;

    // The uninstall plan of the footprint's items whose ids are selected, in the footprint's
    // order. Throws ApplicationUninstallPlanningError for an application under
    // "/System/Applications", one recorded as running, a bundle that no longer exists, a
    // selection without the bundle, or a selected item that is not safe to remove. Reads only
    // whether the bundle exists.
    static ApplicationUninstallPlan make(const ApplicationFootprint& footprint,
                                         const QSet<QString>& selectedItemIdentifiers, const QDateTime& createdAt);
    static ApplicationUninstallPlan make(const ApplicationFootprint& footprint,
                                         const QSet<QString>& selectedItemIdentifiers, const QDateTime& createdAt,
                                         const SystemLocations& systemLocations);

    bool operator==(const ApplicationUninstallPlan&) const = default;
};

} // namespace corvane
