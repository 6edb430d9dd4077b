/*
 * Checks cleanup rules, singly or as a list, and converts a rule to and from JSON. Reading and
 * validating are separate steps: fromJson() looks at the presence and type of fields but does not
 * call validate(), so a rule it returns may still break the rules checked there. Broken content is
 * reported as CleanupRuleValidationError and unsuitable JSON as CleanupRuleCodingError, both
 * thrown at the first problem found.
 */
#include "cleanup/rules/CleanupRule.h"

#include "cleanup/rules/CleanupRuleCodingError.h"
#include "cleanup/rules/CleanupRuleValidationError.h"
#include "cleanup/rules/RuleJsonReading.h"
#include "platform/foundation/JsonCoding.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

namespace corvane {

namespace {

using RuleCase = CleanupRuleValidationError::Case;

OrderedJsonArray stringArray(const QStringList& texts)
{
    OrderedJsonArray array;
    for (const QString& text : texts)
        array.append(text);
    return array;
}

OrderedJsonArray patternArray(const QList<CleanupPathPattern>& patterns)
{
    OrderedJsonArray array;
    for (const CleanupPathPattern& pattern : patterns)
        array.append(pattern.toJson());
    return array;
}

// Reads all patterns or none: a single bad element rejects the list, and the error names the key
// rather than the element. An empty array is accepted here; only for allowedRootPatterns does
// validate() refuse it later.
QList<CleanupPathPattern> patternsOf(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = rule_json::required(object, key);
    if (!value.isArray())
        throw CleanupRuleCodingError::wrongType(key);
    QList<CleanupPathPattern> patterns;
    for (const QJsonValue& element : value.toArray()) {
        const std::optional<CleanupPathPattern> pattern = CleanupPathPattern::fromJson(element);
        if (!pattern)
            throw CleanupRuleCodingError::wrongType(key);
        patterns.append(*pattern);
    }
    return patterns;
}

// The order decides which error is seen: an unsigned rule is reported as unsigned even if it has
// also expired or remote rules are not allowed at all. Rules of another origin pass without a look
// at the date.
void validateRemoteOrigin(const CleanupRuleOrigin& origin, const QDateTime& now, bool allowingRemoteRules)
{
    if (origin.kind != CleanupRuleOrigin::Kind::remote)
        return;
    if (!origin.signature || origin.signature->isEmpty())
        throw CleanupRuleValidationError(RuleCase::unsignedRemoteRule);
    // The expiry must lie strictly after now; a rule that expires at exactly this moment is
    // already refused.
    if (!(origin.expiresAt > now))
        throw CleanupRuleValidationError(RuleCase::expiredRemoteRule);
    if (!allowingRemoteRules)
        throw CleanupRuleValidationError(RuleCase::unverifiedRemoteRule);
}

} // namespace

// Stops at the first failure, so a rule with several problems reports only the earliest in this
// order. Texts are trimmed before the test, which makes one of blanks alone count as missing.
// Owners, relative patterns and disallowed patterns are not examined.
void CleanupRule::validate(const QDateTime& now, bool allowingRemoteRules) const
{
    if (ruleIdentifier.trimmed().isEmpty())
        throw CleanupRuleValidationError(RuleCase::missingIdentifier);
    if (version < 1)
        throw CleanupRuleValidationError(RuleCase::invalidVersion);
    if (allowedRootPatterns.isEmpty())
        throw CleanupRuleValidationError(RuleCase::missingAllowedRoot);
    // A pattern without components, such as one made from "///", matches nothing and so could not
    // allow any path. It is reported like a missing root.
    for (const CleanupPathPattern& pattern : allowedRootPatterns) {
        if (pattern.components().isEmpty())
            throw CleanupRuleValidationError(RuleCase::missingAllowedRoot);
    }
    if (explanation.trimmed().isEmpty() || possibleEffect.trimmed().isEmpty())
        throw CleanupRuleValidationError(RuleCase::emptyExplanation);
    // Zero is valid, and an unset age skips the check.
    if (minimumAgeDays && *minimumAgeDays < 0)
        throw CleanupRuleValidationError(RuleCase::invalidMinimumAge);
    // Unset and empty differ: an unset list passes, while a list that is present must name at
    // least one extension.
    if (allowedFileExtensions) {
        if (allowedFileExtensions->isEmpty())
            throw CleanupRuleValidationError(RuleCase::invalidAllowedFileExtension);
        for (const QString& extension : *allowedFileExtensions) {
            const QString trimmed = extension.trimmed();
            // Extensions are given without their dot: "log" passes, ".log" fails, and so does "
            // .log", because the blanks are trimmed first.
            if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('.')))
                throw CleanupRuleValidationError(RuleCase::invalidAllowedFileExtension);
        }
    }
    validateRemoteOrigin(origin, now, allowingRemoteRules);
}

// An empty list passes. Each rule is validated before its identifier is looked up, so a duplicate
// that is itself invalid reports its own error. Identifiers are compared as written, so "a" and
// "A" count as two.
void validateCleanupRules(const QList<CleanupRule>& rules, const QDateTime& now, bool allowingRemoteRules)
{
    QSet<QString> seen;
    for (const CleanupRule& rule : rules) {
        rule.validate(now, allowingRemoteRules);
        if (seen.contains(rule.ruleIdentifier))
            throw CleanupRuleValidationError::duplicateIdentifier(rule.ruleIdentifier);
        seen.insert(rule.ruleIdentifier);
    }
}

// The keys here have to stay in step with those read in fromJson().
QByteArray CleanupRule::toJson() const
{
    OrderedJsonObject object;
    object.insert(QStringLiteral("ruleIdentifier"), ruleIdentifier)
        .insert(QStringLiteral("version"), version)
        .insert(QStringLiteral("supportedSystemVersions"), supportedSystemVersions.toJson())
        .insert(QStringLiteral("ownerBundleIdentifiers"), stringArray(ownerBundleIdentifiers))
        .insert(QStringLiteral("allowedRootPatterns"), patternArray(allowedRootPatterns))
        .insert(QStringLiteral("allowedRelativePatterns"), patternArray(allowedRelativePatterns))
        .insert(QStringLiteral("disallowedPatterns"), patternArray(disallowedPatterns))
        .insert(QStringLiteral("expectedContentTypes"), stringArray(expectedContentTypes));
    // The key is left out when unset, because an empty array would read back as a list that is
    // present but empty, which validate() refuses.
    if (allowedFileExtensions)
        object.insert(QStringLiteral("allowedFileExtensions"), stringArray(*allowedFileExtensions));
    if (minimumAgeDays)
        object.insert(QStringLiteral("minimumAgeDays"), *minimumAgeDays);
    object.insert(QStringLiteral("processConflictBundleIdentifiers"), stringArray(processConflictBundleIdentifiers))
        .insert(QStringLiteral("recoverability"), toString(recoverability))
        .insert(QStringLiteral("risk"), toString(risk))
        .insert(QStringLiteral("explanation"), explanation)
        .insert(QStringLiteral("possibleEffect"), possibleEffect)
        .insert(QStringLiteral("origin"), origin.toJson());
    return object.toJson();
}

// Fields are read one after another, so JSON with several faults reports the first one met in this
// order, not in the order of the text.
CleanupRule CleanupRule::fromJson(const QByteArray& json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json);
    // Bytes that cannot be parsed give a null document, so they end here too, with the same error
    // as valid JSON whose top level is an array.
    if (!document.isObject())
        throw CleanupRuleCodingError::wrongType(QStringLiteral("rule"));
    const QJsonObject object = document.object();

    CleanupRule rule;
    rule.ruleIdentifier = rule_json::string(object, QStringLiteral("ruleIdentifier"));
    rule.version = rule_json::integer(object, QStringLiteral("version"));
    rule.supportedSystemVersions =
        SupportedSystemRange::fromJson(rule_json::required(object, QStringLiteral("supportedSystemVersions")));
    rule.ownerBundleIdentifiers = rule_json::strings(object, QStringLiteral("ownerBundleIdentifiers"));
    rule.allowedRootPatterns = patternsOf(object, QStringLiteral("allowedRootPatterns"));
    rule.allowedRelativePatterns = patternsOf(object, QStringLiteral("allowedRelativePatterns"));
    rule.disallowedPatterns = patternsOf(object, QStringLiteral("disallowedPatterns"));
    rule.expectedContentTypes = rule_json::strings(object, QStringLiteral("expectedContentTypes"));
    rule.allowedFileExtensions = rule_json::optionalStrings(object, QStringLiteral("allowedFileExtensions"));
    rule.minimumAgeDays = rule_json::optionalInteger(object, QStringLiteral("minimumAgeDays"));
    rule.processConflictBundleIdentifiers =
        rule_json::strings(object, QStringLiteral("processConflictBundleIdentifiers"));

    const std::optional<CleanupRecoverability> recoverability =
        cleanupRecoverabilityFromString(rule_json::string(object, QStringLiteral("recoverability")));
    // An unknown text is an error and does not fall back to a default; as the comparison is
    // case-sensitive, "Trash" is refused where "trash" is accepted.
    if (!recoverability)
        throw CleanupRuleCodingError::wrongType(QStringLiteral("recoverability"));
    rule.recoverability = *recoverability;
    const std::optional<CleanupRisk> risk = cleanupRiskFromString(rule_json::string(object, QStringLiteral("risk")));
    if (!risk)
        throw CleanupRuleCodingError::wrongType(QStringLiteral("risk"));
    rule.risk = *risk;

    rule.explanation = rule_json::string(object, QStringLiteral("explanation"));
    rule.possibleEffect = rule_json::string(object, QStringLiteral("possibleEffect"));
    rule.origin = CleanupRuleOrigin::fromJson(rule_json::required(object, QStringLiteral("origin")));
    return rule;
}

} // namespace corvane
