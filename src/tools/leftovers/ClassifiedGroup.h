#pragma once

#include "tools/leftovers/LeftoverFindingAssessment.h"
#include "tools/leftovers/LibraryCandidate.h"

#include <QList>
#include <QString>

namespace corvane {

// The Library locations of one identifier that no present software owns, with the verdict on
// them; measuring turns it into a finding.
struct ClassifiedGroup {
    QString identifier;
    QString displayName;
    QList<LibraryCandidate> candidates; // in the order classification kept them
    LeftoverFindingAssessment assessment;

    bool operator==(const ClassifiedGroup&) const = default;
};

} // namespace corvane
