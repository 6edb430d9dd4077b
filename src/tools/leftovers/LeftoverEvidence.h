#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

class QJsonValue;

namespace corvane {

class OrderedJsonObject;

// The stored text of a case is its name.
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

// Ordered: a greater value is stronger evidence. Coded as the integer, not the name.
enum class LeftoverEvidenceStrength : std::uint8_t {
    none = 0,
    weak = 1,
    moderate = 2,
    strong = 3,
    verified = 4,
};

QString toString(LeftoverEvidenceKind kind);
std::optional<LeftoverEvidenceKind> leftoverEvidenceKindFromString(const QString& rawValue);
// 0 to 4; anything else names no strength.
std::optional<LeftoverEvidenceStrength> leftoverEvidenceStrengthFromInteger(qint64 rawValue);

// One fact that supports or weakens an ownership judgement.
struct LeftoverEvidence {
    LeftoverEvidenceKind kind = LeftoverEvidenceKind::filenameInference;
    LeftoverEvidenceStrength strength = LeftoverEvidenceStrength::none;
    QString detail; // shown to the user

    // The kind's text, a colon and the detail: equal facts share it.
    QString id() const;

    // "kind", "strength", "detail", all required when decoding.
    OrderedJsonObject toJson() const;
    static std::optional<LeftoverEvidence> fromJson(const QJsonValue& value);

    bool operator==(const LeftoverEvidence&) const = default;
};

size_t qHash(LeftoverEvidenceKind kind, size_t seed = 0) noexcept;
size_t qHash(LeftoverEvidenceStrength strength, size_t seed = 0) noexcept;

} // namespace corvane
