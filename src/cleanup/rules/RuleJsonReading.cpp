/*
 * Reads typed values out of a coded rule and throws at the first one that does not fit. The
 * required reads fetch their member through one shared check, so absent and null both count as a
 * missing key; the optional reads turn the same two states into no value. A value that is present
 * but of the wrong type is an error in either group.
 */
#include "cleanup/rules/RuleJsonReading.h"

#include "cleanup/rules/CleanupRuleCodingError.h"
#include "platform/foundation/JsonCoding.h"

#include <QJsonArray>

namespace corvane::rule_json {

namespace {

// One bad element fails the whole list, reported under the list's key without its position. An
// empty array gives an empty list, which optionalStrings keeps distinct from no list.
QStringList stringsOf(const QJsonValue& value, const QString& key)
{
    if (!value.isArray())
        throw CleanupRuleCodingError::wrongType(key);
    QStringList texts;
    for (const QJsonValue& element : value.toArray()) {
        const std::optional<QString> text = decodeString(element);
        if (!text)
            throw CleanupRuleCodingError::wrongType(key);
        texts.append(*text);
    }
    return texts;
}

} // namespace

// Takes the value itself, not its parent, so an absent member arrives as undefined and is reported
// as a wrong type, not as a missing key.
QJsonObject object(const QJsonValue& value, const QString& what)
{
    if (!value.isObject())
        throw CleanupRuleCodingError::wrongType(what);
    return value.toObject();
}

QJsonValue required(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        throw CleanupRuleCodingError::missingKey(key);
    return value;
}

QString string(const QJsonObject& object, const QString& key)
{
    const std::optional<QString> text = decodeString(required(object, key));
    if (!text)
        throw CleanupRuleCodingError::wrongType(key);
    return *text;
}

qint64 integer(const QJsonObject& object, const QString& key)
{
    const std::optional<qint64> number = decodeInt64(required(object, key));
    if (!number)
        throw CleanupRuleCodingError::wrongType(key);
    return *number;
}

std::optional<qint64> optionalInteger(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    // A value that does not decode must not pass for an absent one: a broken "maximumMajorVersion"
    // would otherwise become a range with no upper limit.
    const std::optional<qint64> number = decodeInt64(value);
    if (!number)
        throw CleanupRuleCodingError::wrongType(key);
    return number;
}

QStringList strings(const QJsonObject& object, const QString& key)
{
    return stringsOf(required(object, key), key);
}

std::optional<QStringList> optionalStrings(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    return stringsOf(value, key);
}

} // namespace corvane::rule_json
