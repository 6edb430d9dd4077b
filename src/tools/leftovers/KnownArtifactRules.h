#pragma once

#include "tools/applications/ApplicationDataCategory.h"
#include "tools/leftovers/LeftoverFindingAssessment.h"
#include "tools/leftovers/LibraryCandidate.h"

#include <QList>
#include <QSet>
#include <QString>

namespace corvane {

// Data that particular tools or libraries generate, sent away from app leftovers.
struct KnownArtifactRule {
    enum class Match { exact, prefix }; // both case-sensitive

    Match match = Match::exact;
    QString text;
    QSet<ApplicationDataCategory> categories; // the rule applies only to these locations
    LeftoverSoftwareOwnerKind ownerKind = LeftoverSoftwareOwnerKind::unknown;
    LeftoverFindingRoute route = LeftoverFindingRoute::unclassifiedLibraryData;
    LeftoverRemovalRisk risk = LeftoverRemovalRisk::high;
    QString explanation;
};

// The rules in the order they are tried.
const QList<KnownArtifactRule>& knownArtifactRules();

bool ruleClaims(const KnownArtifactRule& rule, const LibraryCandidate& candidate);

// An active owner with strong evidence; exclusivity shared for generated SDK data.
LeftoverFindingAssessment knownArtifactAssessment(const KnownArtifactRule& rule);

} // namespace corvane
