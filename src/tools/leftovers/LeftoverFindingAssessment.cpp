/*
 * Turns the parts of a leftover verdict into stored text and back, writes and reads a whole
 * verdict as JSON, and decides whether the verdict allows removal. One constant table per
 * enumeration serves toString, the parse from text and the JSON decoder, so both directions agree.
 * Decoding is all or nothing: the first problem ends it with no verdict rather than a partly
 * filled one. The selection rule reads only the stored fields, so a decoded verdict answers as the
 * encoded one did.
 */
#include "tools/leftovers/LeftoverFindingAssessment.h"

#include "platform/foundation/EnumText.h"
#include "platform/foundation/JsonCoding.h"

#include <QByteArray>
#include <QHashFunctions>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace corvane {

namespace {

// These texts are a storage format as well as a lookup. Changing one makes JSON written with the
// old text fail to decode, because fromJson rejects a verdict with an unknown case.
constexpr auto ownerKindTexts = enumTexts<LeftoverSoftwareOwnerKind>({
    {LeftoverSoftwareOwnerKind::application, u"application"},
    {LeftoverSoftwareOwnerKind::developerTool, u"developerTool"},
    {LeftoverSoftwareOwnerKind::commandLineTool, u"commandLineTool"},
    {LeftoverSoftwareOwnerKind::sdkGenerated, u"sdkGenerated"},
    {LeftoverSoftwareOwnerKind::sharedService, u"sharedService"},
    {LeftoverSoftwareOwnerKind::package, u"package"},
    {LeftoverSoftwareOwnerKind::system, u"system"},
    {LeftoverSoftwareOwnerKind::unknown, u"unknown"},
});

constexpr auto lifecycleTexts = enumTexts<LeftoverOwnerLifecycleState>({
    {LeftoverOwnerLifecycleState::active, u"active"},
    {LeftoverOwnerLifecycleState::removed, u"removed"},
    {LeftoverOwnerLifecycleState::possiblyRemoved, u"possiblyRemoved"},
    {LeftoverOwnerLifecycleState::unknown, u"unknown"},
});

constexpr auto exclusivityTexts = enumTexts<LeftoverOwnershipExclusivity>({
    {LeftoverOwnershipExclusivity::exclusive, u"exclusive"},
    {LeftoverOwnershipExclusivity::shared, u"shared"},
    {LeftoverOwnershipExclusivity::unknown, u"unknown"},
});

// The enumerator ends in an underscore because "protected" is a C++ keyword; the text does not
// carry it.
constexpr auto routeTexts = enumTexts<LeftoverFindingRoute>({
    {LeftoverFindingRoute::appLeftovers, u"appLeftovers"},
    {LeftoverFindingRoute::developerCache, u"developerCache"},
    {LeftoverFindingRoute::userCache, u"userCache"},
    {LeftoverFindingRoute::unclassifiedLibraryData, u"unclassifiedLibraryData"},
    {LeftoverFindingRoute::protected_, u"protected"},
});

constexpr auto riskTexts = enumTexts<LeftoverRemovalRisk>({
    {LeftoverRemovalRisk::low, u"low"},
    {LeftoverRemovalRisk::medium, u"medium"},
    {LeftoverRemovalRisk::high, u"high"},
    {LeftoverRemovalRisk::blocked, u"blocked"},
});

// The return type is taken from the table's own value(), so one template yields an optional of the
// right enumeration for each of the five tables.
template <typename Table>
auto decodeCase(const QJsonObject& object, const char* key, const Table& table) -> decltype(table.value(QStringView()))
{
    const std::optional<QString> text = decodeString(object.value(QLatin1String(key)));
    // A member that holds no text and a text that names no case both come back as an empty
    // optional, so the caller needs just one test per member.
    if (!text)
        return std::nullopt;
    return table.value(*text);
}

} // namespace

QString toString(LeftoverSoftwareOwnerKind kind)
{
    return ownerKindTexts.text(kind);
}

QString toString(LeftoverOwnerLifecycleState lifecycle)
{
    return lifecycleTexts.text(lifecycle);
}

QString toString(LeftoverOwnershipExclusivity exclusivity)
{
    return exclusivityTexts.text(exclusivity);
}

QString toString(LeftoverFindingRoute route)
{
    return routeTexts.text(route);
}

QString toString(LeftoverRemovalRisk risk)
{
    return riskTexts.text(risk);
}

std::optional<LeftoverSoftwareOwnerKind> leftoverSoftwareOwnerKindFromString(const QString& rawValue)
{
    return ownerKindTexts.value(rawValue);
}

std::optional<LeftoverOwnerLifecycleState> leftoverOwnerLifecycleStateFromString(const QString& rawValue)
{
    return lifecycleTexts.value(rawValue);
}

std::optional<LeftoverOwnershipExclusivity> leftoverOwnershipExclusivityFromString(const QString& rawValue)
{
    return exclusivityTexts.value(rawValue);
}

std::optional<LeftoverFindingRoute> leftoverFindingRouteFromString(const QString& rawValue)
{
    return routeTexts.value(rawValue);
}

std::optional<LeftoverRemovalRisk> leftoverRemovalRiskFromString(const QString& rawValue)
{
    return riskTexts.value(rawValue);
}

// The five hashes go through the case's text and pass the seed on. Equal values have equal texts,
// so they agree with operator== as QHash and QSet require.
size_t qHash(LeftoverSoftwareOwnerKind value, size_t seed) noexcept
{
    return ::qHash(toString(value), seed);
}

size_t qHash(LeftoverOwnerLifecycleState value, size_t seed) noexcept
{
    return ::qHash(toString(value), seed);
}

size_t qHash(LeftoverOwnershipExclusivity value, size_t seed) noexcept
{
    return ::qHash(toString(value), seed);
}

size_t qHash(LeftoverFindingRoute value, size_t seed) noexcept
{
    return ::qHash(toString(value), seed);
}

size_t qHash(LeftoverRemovalRisk value, size_t seed) noexcept
{
    return ::qHash(toString(value), seed);
}

// A default-constructed verdict fails, so a finding nobody assessed is not offered. A removed
// owner with moderate evidence, unknown exclusivity and low risk passes on the appLeftovers route:
// unknown exclusivity is accepted, only shared is refused.
bool LeftoverFindingAssessment::isSelectable() const
{
    // The >= relies on the numeric order of the strengths: weak (1) fails, moderate (2), strong
    // (3) and verified (4) pass. The risks are named one by one, so a risk added later is refused
    // until it is listed here.
    return route == LeftoverFindingRoute::appLeftovers
        && (lifecycle == LeftoverOwnerLifecycleState::removed
            || lifecycle == LeftoverOwnerLifecycleState::possiblyRemoved)
        && evidenceStrength >= LeftoverEvidenceStrength::moderate && exclusivity != LeftoverOwnershipExclusivity::shared
        && (removalRisk == LeftoverRemovalRisk::low || removalRisk == LeftoverRemovalRisk::medium);
}

QByteArray LeftoverFindingAssessment::toJson() const
{
    OrderedJsonArray evidenceArray;
    for (const LeftoverEvidence& entry : evidence)
        evidenceArray.append(entry.toJson());
    OrderedJsonObject object;
    // The strength is the one enumeration written as a number, for example 2 for moderate, and
    // fromJson expects an integer there. The other five are written as text.
    object.insert(QStringLiteral("ownerKind"), toString(ownerKind))
        .insert(QStringLiteral("lifecycle"), toString(lifecycle))
        .insert(QStringLiteral("evidenceStrength"), static_cast<int>(evidenceStrength))
        .insert(QStringLiteral("exclusivity"), toString(exclusivity))
        .insert(QStringLiteral("route"), toString(route))
        .insert(QStringLiteral("removalRisk"), toString(removalRisk))
        .insert(QStringLiteral("evidence"), evidenceArray)
        .insert(QStringLiteral("explanation"), explanation);
    return object.toJson();
}

std::optional<LeftoverFindingAssessment> LeftoverFindingAssessment::fromJson(const QByteArray& json)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    // Well-formed JSON whose top level is an array is refused too, since the members are looked up
    // by name.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();

    // Members are looked up by key, so their order in the input does not matter and unknown extra
    // members are ignored.
    const auto ownerKind = decodeCase(object, "ownerKind", ownerKindTexts);
    const auto lifecycle = decodeCase(object, "lifecycle", lifecycleTexts);
    const auto exclusivity = decodeCase(object, "exclusivity", exclusivityTexts);
    const auto route = decodeCase(object, "route", routeTexts);
    const auto risk = decodeCase(object, "removalRisk", riskTexts);
    const std::optional<qint64> strengthValue = decodeInt64(object.value(QStringLiteral("evidenceStrength")));
    const std::optional<QString> explanation = decodeString(object.value(QStringLiteral("explanation")));
    // A missing member gives an undefined value, which is not an array, so it is refused below. An
    // empty array is accepted and gives a verdict without evidence.
    const QJsonValue evidenceValue = object.value(QStringLiteral("evidence"));
    if (!ownerKind || !lifecycle || !exclusivity || !route || !risk || !strengthValue || !explanation
        || !evidenceValue.isArray())
        return std::nullopt;
    // The range is checked on the full 64-bit number before it becomes an enumerator. A plain cast
    // to the 8-bit type would turn 260 into 4 and read it as verified.
    const std::optional<LeftoverEvidenceStrength> strength = leftoverEvidenceStrengthFromInteger(*strengthValue);
    if (!strength)
        return std::nullopt;

    // The values are matched by position, so they must follow the declaration order of the struct:
    // strength comes before exclusivity, and the empty braces are the evidence list filled below.
    LeftoverFindingAssessment assessment{*ownerKind, *lifecycle, *strength, *exclusivity,
                                         *route,     *risk,      {},        *explanation};
    for (const QJsonValue& element : evidenceValue.toArray()) {
        std::optional<LeftoverEvidence> entry = LeftoverEvidence::fromJson(element);
        // One bad entry rejects the whole verdict; dropping it would hide a fact the verdict was
        // based on.
        if (!entry)
            return std::nullopt;
        assessment.evidence.append(std::move(*entry));
    }
    return assessment;
}

} // namespace corvane
