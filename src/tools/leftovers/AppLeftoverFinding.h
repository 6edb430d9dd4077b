#pragma once

#include "tools/applications/OwnedApplicationItem.h"
#include "tools/leftovers/LeftoverFindingAssessment.h"

#include <QList>
#include <QSet>
#include <QString>

namespace corvane {

// The leftovers of one owner that is gone, offered for review. Its identity is the bundle
// identifier.
struct AppLeftoverFinding {
    QString bundleIdentifier;
    QString displayName;
    QList<OwnedApplicationItem> items; // one per Library location, in grouping order
    LeftoverFindingAssessment assessment;
    bool measurementIsComplete = true; // false when a location could not be measured completely
    QSet<QString> nameOnlyItemIDs; // the items that carry the app's name, not its identifier

    const QString& id() const { return bundleIdentifier; }

    bool operator==(const AppLeftoverFinding&) const = default;
};

} // namespace corvane
