#pragma once

#include "tools/leftovers/LeftoverEvidence.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace corvane {

enum class LeftoverSoftwareOwnerKind : std::uint8_t {
    application,
    developerTool,
    commandLineTool,
    sdkGenerated,
    sharedService,
    package,
    system,
    unknown,
};

enum class LeftoverOwnerLifecycleState : std::uint8_t {
    active,
    removed,
    possiblyRemoved,
    unknown,
};

enum class LeftoverOwnershipExclusivity : std::uint8_t {
    exclusive,
    shared,
    unknown,
};

// Where a Library entry is sent: offered as app leftovers, or shown elsewhere.
enum class LeftoverFindingRoute : std::uint8_t {
    appLeftovers,
    developerCache,
    userCache,
    unclassifiedLibraryData,
    protected_,
};

enum class LeftoverRemovalRisk : std::uint8_t {
    low,
    medium,
    high,
    blocked,
};

// The verdict on one owner's data.
struct LeftoverFindingAssessment {
    LeftoverSoftwareOwnerKind ownerKind = LeftoverSoftwareOwnerKind::unknown;
    LeftoverOwnerLifecycleState lifecycle = LeftoverOwnerLifecycleState::unknown;
    LeftoverEvidenceStrength evidenceStrength = LeftoverEvidenceStrength::none;
    LeftoverOwnershipExclusivity exclusivity = LeftoverOwnershipExclusivity::unknown;
    LeftoverFindingRoute route = LeftoverFindingRoute::unclassifiedLibraryData;
    LeftoverRemovalRisk removalRisk = LeftoverRemovalRisk::blocked;
    QList<LeftoverEvidence> evidence; // in the order the assessment produced them
    QString explanation;

    bool operator==(const LeftoverFindingAssessment&) const = default;
};

} // namespace corvane
