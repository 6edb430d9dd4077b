/*
 * Writes a rule's origin as an object whose single key names the kind and whose value holds that
 * kind's fields, and reads it back. Reading checks shape and types only: signature and expiry are
 * carried along without being judged here.
 */
#include "cleanup/rules/CleanupRuleOrigin.h"

#include "cleanup/rules/CleanupRuleCodingError.h"
#include "cleanup/rules/RuleJsonReading.h"
#include "platform/foundation/JsonCoding.h"

#include <QJsonObject>

namespace corvane {

OrderedJsonObject CleanupRuleOrigin::toJson() const
{
    OrderedJsonObject payload;
    OrderedJsonObject object;
    // A bundled origin returns early with the payload still empty, so a signature or expiry set on
    // it is not written.
    if (kind == Kind::bundled) {
        object.insert(QStringLiteral("bundled"), payload);
        return object;
    }
    payload.insert(QStringLiteral("signature"), encodeData(signature));
    payload.insert(QStringLiteral("expiresAt"), encodeDate(expiresAt));
    object.insert(QStringLiteral("remote"), payload);
    return object;
}

CleanupRuleOrigin CleanupRuleOrigin::fromJson(const QJsonValue& value)
{
    const QJsonObject object = rule_json::object(value, QStringLiteral("origin"));
    if (object.size() != 1)
        throw CleanupRuleCodingError(QStringLiteral("Invalid number of keys found, expected one."));
    if (object.contains(QStringLiteral("bundled"))) {
        // Called for its type check alone: the value must be an object, but members inside it are
        // ignored.
        rule_json::object(object.value(QStringLiteral("bundled")), QStringLiteral("bundled"));
        return bundled();
    }
    if (!object.contains(QStringLiteral("remote")))
        throw CleanupRuleCodingError::wrongType(QStringLiteral("origin"));
    const QJsonObject payload = rule_json::object(object.value(QStringLiteral("remote")), QStringLiteral("remote"));

    std::optional<QByteArray> signature;
    const QJsonValue signatureValue = payload.value(QStringLiteral("signature"));
    // Absent and null both mean an unsigned remote origin, which still decodes; a signature that
    // is present but unreadable is an error.
    if (!signatureValue.isUndefined() && !signatureValue.isNull()) {
        signature = decodeData(signatureValue);
        if (!signature)
            throw CleanupRuleCodingError::wrongType(QStringLiteral("signature"));
    }
    const std::optional<QDateTime> expiresAt = decodeDate(rule_json::required(payload, QStringLiteral("expiresAt")));
    if (!expiresAt)
        throw CleanupRuleCodingError::wrongType(QStringLiteral("expiresAt"));
    return remote(std::move(signature), *expiresAt);
}

} // namespace corvane
