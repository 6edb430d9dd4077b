#pragma once

#include "tools/applications/ApplicationDataCategory.h"
#include "tools/applications/ApplicationUninstallAdvisory.h"
#include "tools/applications/InstalledApplicationDescriptor.h"
#include "tools/applications/OwnedApplicationItem.h"

#include <QList>
#include <QMap>

namespace corvane {

// Everything one application owns, as one inspection measured it.
struct ApplicationFootprint {
    InstalledApplicationDescriptor application;
    QList<OwnedApplicationItem> items; // the bundle included, in standard order of their paths
    qint64 logicalSize = 0;
    qint64 allocatedSize = 0;
    QMap<ApplicationDataCategory, qint64> bytesByCategory; // allocated; only categories with items
    QList<ApplicationUninstallAdvisory> advisories; // filled by the inspection

    bool operator==(const ApplicationFootprint&) const = default;
};

} // namespace corvane
