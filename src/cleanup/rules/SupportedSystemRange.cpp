/*
 * Codes a version range as an object, leaving the upper bound out when there is none, and reads it
 * back.
 */
#include "cleanup/rules/SupportedSystemRange.h"

#include "cleanup/rules/RuleJsonReading.h"
#include "platform/foundation/JsonCoding.h"

namespace corvane {

OrderedJsonObject SupportedSystemRange::toJson() const
{
    OrderedJsonObject object;
    object.insert(QStringLiteral("minimumMajorVersion"), minimumMajorVersion);
    if (maximumMajorVersion)
        object.insert(QStringLiteral("maximumMajorVersion"), *maximumMajorVersion);
    return object;
}

SupportedSystemRange SupportedSystemRange::fromJson(const QJsonValue& value)
{
    const QJsonObject object = rule_json::object(value, QStringLiteral("supportedSystemVersions"));
    // The values fill the fields by position and are read left to right, so a faulty minimum is
    // reported before a faulty maximum.
    return SupportedSystemRange{
        rule_json::integer(object, QStringLiteral("minimumMajorVersion")),
        rule_json::optionalInteger(object, QStringLiteral("maximumMajorVersion")),
    };
}

} // namespace corvane
