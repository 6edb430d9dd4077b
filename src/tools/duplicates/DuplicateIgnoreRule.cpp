/*
 * Translates ignore kinds to and from text, and whole rules to and from JSON objects. One table
 * serves both directions of the kind, and toJson and fromJson must use the same keys for a rule to
 * survive being stored and read.
 */
#include "tools/duplicates/DuplicateIgnoreRule.h"

#include "platform/foundation/EnumText.h"
#include "platform/foundation/JsonCoding.h"

#include <QHash>
#include <QJsonObject>
#include <QJsonValue>

namespace corvane {

namespace {

// These texts end up in stored rules: changing one makes a rule saved with it unreadable, and
// DuplicateIgnoreRuleStore::decode then rejects the whole list.
constexpr auto duplicateIgnoreKindTexts = enumTexts<DuplicateIgnoreKind>({
    {DuplicateIgnoreKind::group, u"group"},
    {DuplicateIgnoreKind::location, u"location"},
});

} // namespace

QString toString(DuplicateIgnoreKind kind)
{
    return duplicateIgnoreKindTexts.text(kind);
}

std::optional<DuplicateIgnoreKind> duplicateIgnoreKindFromString(QStringView text)
{
    return duplicateIgnoreKindTexts.value(text);
}

size_t qHash(DuplicateIgnoreKind kind, size_t seed) noexcept
{
    // The leading :: is needed, since inside corvane the plain name finds this overload, which
    // takes no integer.
    return ::qHash(static_cast<std::uint8_t>(kind), seed);
}

QJsonObject DuplicateIgnoreRule::toJson() const
{
    QJsonObject object;
    object.insert(QStringLiteral("id"), encodeUuid(id));
    object.insert(QStringLiteral("kind"), toString(kind));
    object.insert(QStringLiteral("key"), key);
    object.insert(QStringLiteral("displayName"), displayName);
    object.insert(QStringLiteral("detail"), detail);
    object.insert(QStringLiteral("createdAt"), encodeDate(createdAt));
    return object;
}

std::optional<DuplicateIgnoreRule> DuplicateIgnoreRule::fromJson(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const std::optional<QUuid> id = decodeUuid(object.value(QStringLiteral("id")));
    const std::optional<QString> kindText = decodeString(object.value(QStringLiteral("kind")));
    const std::optional<DuplicateIgnoreKind> kind =
        kindText ? duplicateIgnoreKindFromString(*kindText) : std::optional<DuplicateIgnoreKind>();
    const std::optional<QString> key = decodeString(object.value(QStringLiteral("key")));
    const std::optional<QString> displayName = decodeString(object.value(QStringLiteral("displayName")));
    const std::optional<QString> detail = decodeString(object.value(QStringLiteral("detail")));
    const std::optional<QDateTime> createdAt = decodeDate(object.value(QStringLiteral("createdAt")));
    if (!id || !kind || !key || !displayName || !detail || !createdAt)
        return std::nullopt;
    // The values are matched to the fields by position; key, displayName and detail are all
    // QString, so swapping them would still compile.
    return DuplicateIgnoreRule{*id, *kind, *key, *displayName, *detail, *createdAt};
}

} // namespace corvane
