/*
 * Turns a check result into ordered JSON and back, with one table supplying the status words for
 * both directions. Reading is all or nothing: a value that is not an object, a field that does not
 * decode as a string, or an unknown word gives no check at all, never one with defaults filled in.
 */
#include "cleanup/preflight/PreflightCheck.h"

#include "platform/foundation/EnumText.h"
#include "platform/foundation/JsonCoding.h"

#include <QJsonObject>

namespace corvane {

namespace {

// Both toString and the parser read this table, so a status needs a row here to survive a round
// trip; after a word is changed, JSON written with the old one no longer parses.
constexpr auto statusTexts = enumTexts<PreflightCheckStatus>({
    {PreflightCheckStatus::passed, u"passed"},
    {PreflightCheckStatus::failed, u"failed"},
});

} // namespace

QString toString(PreflightCheckStatus status)
{
    return statusTexts.text(status);
}

std::optional<PreflightCheckStatus> preflightCheckStatusFromString(QStringView text)
{
    return statusTexts.value(text);
}

OrderedJsonObject PreflightCheck::toJson() const
{
    OrderedJsonObject object;
    object.insert(QStringLiteral("kind"), toString(kind))
        .insert(QStringLiteral("status"), toString(status))
        .insert(QStringLiteral("message"), message);
    return object;
}

std::optional<PreflightCheck> PreflightCheck::fromJson(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    const std::optional<QString> kindText = decodeString(object.value(QStringLiteral("kind")));
    const std::optional<QString> statusText = decodeString(object.value(QStringLiteral("status")));
    const std::optional<QString> message = decodeString(object.value(QStringLiteral("message")));
    if (!kindText || !statusText || !message)
        return std::nullopt;
    const std::optional<PreflightCheckKind> kind = preflightCheckKindFromString(*kindText);
    const std::optional<PreflightCheckStatus> status = preflightCheckStatusFromString(*statusText);
    if (!kind || !status)
        return std::nullopt;
    return PreflightCheck{*kind, *status, *message};
}

} // namespace corvane
