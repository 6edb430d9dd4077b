#pragma once

#include <QString>

#include <cstdint>

namespace corvane {

enum class LeftoverEvidenceKind : std::uint8_t {
    filenameInference,
    canonicalLocation,
    knownApplicationIdentity,
    containerMetadata,
    multipleCanonicalLocations,
    activeOwner,
    launchServicesRegistration,
    knownGeneratedArtifact,
    protectedPolicy,
    incompleteMeasurement,
};

// Ordered: a greater value is stronger evidence.
enum class LeftoverEvidenceStrength : std::uint8_t {
    none = 0,
    weak = 1,
    moderate = 2,
    strong = 3,
    verified = 4,
};

// One fact that supports or weakens an ownership judgement.
struct LeftoverEvidence {
    LeftoverEvidenceKind kind = LeftoverEvidenceKind::filenameInference;
    LeftoverEvidenceStrength strength = LeftoverEvidenceStrength::none;
    QString detail; // shown to the user

    bool operator==(const LeftoverEvidence&) const = default;
};

} // namespace corvane
