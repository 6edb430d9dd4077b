/*
 * Converts leftover evidence to and from JSON and supplies its identity text and hashes. A kind
 * travels as text through one table used in both directions, a strength as its integer value.
 * Decoding checks each field's form first and its meaning second, and yields either a complete
 * value or none.
 */
#include "tools/leftovers/LeftoverEvidence.h"

#include "platform/foundation/EnumText.h"
#include "platform/foundation/JsonCoding.h"

#include <QHashFunctions>
#include <QJsonObject>
#include <QJsonValue>

namespace corvane {

namespace {

// These texts are what toJson writes and part of each id, so changing one stops earlier JSON from
// decoding. A new kind needs a row here to be converted.
constexpr auto kindTexts = enumTexts<LeftoverEvidenceKind>({
    {LeftoverEvidenceKind::filenameInference, u"filenameInference"},
    {LeftoverEvidenceKind::canonicalLocation, u"canonicalLocation"},
    {LeftoverEvidenceKind::knownApplicationIdentity, u"knownApplicationIdentity"},
    {LeftoverEvidenceKind::containerMetadata, u"containerMetadata"},
    {LeftoverEvidenceKind::multipleCanonicalLocations, u"multipleCanonicalLocations"},
    {LeftoverEvidenceKind::activeOwner, u"activeOwner"},
    {LeftoverEvidenceKind::launchServicesRegistration, u"launchServicesRegistration"},
    {LeftoverEvidenceKind::knownGeneratedArtifact, u"knownGeneratedArtifact"},
    {LeftoverEvidenceKind::protectedPolicy, u"protectedPolicy"},
    {LeftoverEvidenceKind::incompleteMeasurement, u"incompleteMeasurement"},
});

} // namespace

QString toString(LeftoverEvidenceKind kind)
{
    return kindTexts.text(kind);
}

std::optional<LeftoverEvidenceKind> leftoverEvidenceKindFromString(const QString& rawValue)
{
    return kindTexts.value(rawValue);
}

std::optional<LeftoverEvidenceStrength> leftoverEvidenceStrengthFromInteger(qint64 rawValue)
{
    // The range check comes before the cast, so a negative or too large number never becomes an
    // enumerator. It relies on `verified` being the highest strength and on the values running
    // from 0 without gaps.
    if (rawValue < 0 || rawValue > static_cast<qint64>(LeftoverEvidenceStrength::verified))
        return std::nullopt;
    return static_cast<LeftoverEvidenceStrength>(rawValue);
}

QString LeftoverEvidence::id() const
{
    // The strength is left out, so two pieces of evidence with equal kind and detail share an id
    // even when their strengths differ. An example is "activeOwner:com.example.app".
    return toString(kind) + QLatin1Char(':') + detail;
}

OrderedJsonObject LeftoverEvidence::toJson() const
{
    OrderedJsonObject object;
    object.insert(QStringLiteral("kind"), toString(kind));
    object.insert(QStringLiteral("strength"), static_cast<int>(strength));
    object.insert(QStringLiteral("detail"), detail);
    return object;
}

std::optional<LeftoverEvidence> LeftoverEvidence::fromJson(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const std::optional<QString> kindText = decodeString(object.value(QStringLiteral("kind")));
    const std::optional<qint64> strengthValue = decodeInt64(object.value(QStringLiteral("strength")));
    const std::optional<QString> detail = decodeString(object.value(QStringLiteral("detail")));
    if (!kindText || !strengthValue || !detail)
        return std::nullopt;
    const std::optional<LeftoverEvidenceKind> kind = leftoverEvidenceKindFromString(*kindText);
    const std::optional<LeftoverEvidenceStrength> strength = leftoverEvidenceStrengthFromInteger(*strengthValue);
    // An unknown kind or a strength out of range rejects the whole object; no default is put in
    // its place.
    if (!kind || !strength)
        return std::nullopt;
    return LeftoverEvidence{*kind, *strength, *detail};
}

size_t qHash(LeftoverEvidenceKind kind, size_t seed) noexcept
{
    return ::qHash(toString(kind), seed);
}

size_t qHash(LeftoverEvidenceStrength strength, size_t seed) noexcept
{
    // The leading "::" reaches Qt's overload for int, which the qHash functions of this namespace
    // would otherwise hide.
    return ::qHash(static_cast<int>(strength), seed);
}

} // namespace corvane
