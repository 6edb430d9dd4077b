#pragma once

#include "tools/leftovers/LeftoverEvidence.h"

#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

class QByteArray;

namespace corvane {

// Every enumeration below is stored as the name of its case.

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
    protected_, // stored as "protected"
};

inline constexpr std::array<LeftoverFindingRoute, 5> allLeftoverFindingRoutes{
    LeftoverFindingRoute::appLeftovers, LeftoverFindingRoute::developerCache,
    LeftoverFindingRoute::userCache,    LeftoverFindingRoute::unclassifiedLibraryData,
    LeftoverFindingRoute::protected_,
};

enum class LeftoverRemovalRisk : std::uint8_t {
    low,
    medium,
    high,
    blocked,
};

QString toString(LeftoverSoftwareOwnerKind kind);
QString toString(LeftoverOwnerLifecycleState lifecycle);
QString toString(LeftoverOwnershipExclusivity exclusivity);
QString toString(LeftoverFindingRoute route);
QString toString(LeftoverRemovalRisk risk);
std::optional<LeftoverSoftwareOwnerKind> leftoverSoftwareOwnerKindFromString(const QString& rawValue);
std::optional<LeftoverOwnerLifecycleState> leftoverOwnerLifecycleStateFromString(const QString& rawValue);
std::optional<LeftoverOwnershipExclusivity> leftoverOwnershipExclusivityFromString(const QString& rawValue);
std::optional<LeftoverFindingRoute> leftoverFindingRouteFromString(const QString& rawValue);
std::optional<LeftoverRemovalRisk> leftoverRemovalRiskFromString(const QString& rawValue);

size_t qHash(LeftoverSoftwareOwnerKind value, size_t seed = 0) noexcept;
size_t qHash(LeftoverOwnerLifecycleState value, size_t seed = 0) noexcept;
size_t qHash(LeftoverOwnershipExclusivity value, size_t seed = 0) noexcept;
size_t qHash(LeftoverFindingRoute value, size_t seed = 0) noexcept;
size_t qHash(LeftoverRemovalRisk value, size_t seed = 0) noexcept;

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

    // Whether a finding with this verdict may be offered for removal and removed: the one rule
    // the App Leftovers page, Smart Scan and the removal all apply.
    bool isSelectable() const;

    // Compact JSON with the members "ownerKind", "lifecycle", "evidenceStrength",
    // "exclusivity", "route", "removalRisk", "evidence", "explanation" in that order.
    QByteArray toJson() const;
    // Every member required; none when one is missing or names no case.
    static std::optional<LeftoverFindingAssessment> fromJson(const QByteArray& json);

    bool operator==(const LeftoverFindingAssessment&) const = default;
};

} // namespace corvane
