#include "cleanup/preflight/PreflightCheck.h"

#include "platform/foundation/JsonCoding.h"

#include <QJsonObject>

namespace corvane {

QString toString(PreflightCheckStatus status)
{
    return status == PreflightCheckStatus::passed ? QStringLiteral("passed") : QStringLiteral("failed");
}

std::optional<PreflightCheckStatus> preflightCheckStatusFromString(QStringView text)
{
    if (text == u"passed")
        return PreflightCheckStatus::passed;
    if (text == u"failed")
        return PreflightCheckStatus::failed;
    return std::nullopt;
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
