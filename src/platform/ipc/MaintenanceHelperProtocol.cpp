/*
 * Converts the helper's requests, replies and token lists between C++ values and JSON. Writing
 * leaves out absent optional members; reading is strict and gives no value at all when any part is
 * unknown or malformed. Callers therefore get either a whole message or none, never a partly
 * filled one. Both directions share the name table and the key constants, so a change to either
 * changes the wire format.
 */
#include "platform/ipc/MaintenanceHelperProtocol.h"

#include "platform/foundation/EnumText.h"
#include "platform/foundation/JsonCoding.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <algorithm>
#include <initializer_list>
#include <utility>

namespace corvane {

namespace {

// These texts travel on the wire, so renaming one breaks an application and helper that were not
// updated together.
constexpr auto maintenanceRequestNames = enumTexts<MaintenanceRequest>({
    {MaintenanceRequest::protocolVersion, u"protocolVersion"},
    {MaintenanceRequest::flushDNSCache, u"flushDNSCache"},
    {MaintenanceRequest::rebuildSpotlightIndex, u"rebuildSpotlightIndex"},
    {MaintenanceRequest::repairUserPermissions, u"repairUserPermissions"},
    {MaintenanceRequest::thinLocalSnapshots, u"thinLocalSnapshots"},
    {MaintenanceRequest::freeMemory, u"freeMemory"},
    {MaintenanceRequest::removeLegacyBackgroundItems, u"removeLegacyBackgroundItems"},
});

const QString requestKey = QStringLiteral("request");
const QString dataKey = QStringLiteral("data");
const QString versionKey = QStringLiteral("version");
const QString okKey = QStringLiteral("ok");
const QString messageKey = QStringLiteral("message");
const QString resultKey = QStringLiteral("result");

// A reader of the other side's bytes accepts only the members it knows.
bool hasOnlyMembers(const QJsonObject& object, std::initializer_list<QString> known)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (std::find(known.begin(), known.end(), it.key()) == known.end())
            return false;
    }
    return true;
}

} // namespace

QString maintenanceRequestName(MaintenanceRequest request)
{
    return maintenanceRequestNames.text(request);
}

std::optional<MaintenanceRequest> maintenanceRequestFromName(const QString& name)
{
    return maintenanceRequestNames.value(name);
}

QJsonObject MaintenanceRequestMessage::toJson() const
{
    QJsonObject object;
    object.insert(requestKey, maintenanceRequestName(request));
    insertIfDefined(object, dataKey, encodeData(data));
    return object;
}

std::optional<MaintenanceRequestMessage> MaintenanceRequestMessage::fromJson(const QJsonObject& object)
{
    // Refuses the whole request for one unknown member, so a sender's extra field is rejected
    // rather than silently dropped.
    if (!hasOnlyMembers(object, {requestKey, dataKey}))
        return std::nullopt;
    const std::optional<QString> name = decodeString(object.value(requestKey));
    // The lookup is skipped when no name was decoded, so a bad name and an unknown one both end in
    // the return below.
    const std::optional<MaintenanceRequest> request = name ? maintenanceRequestFromName(*name) : std::nullopt;
    if (!request)
        return std::nullopt;
    MaintenanceRequestMessage message{*request, std::nullopt};
    // Tests presence apart from decoding: absent data is valid and stays empty, while data that is
    // present but undecodable voids the request.
    if (object.contains(dataKey)) {
        message.data = decodeData(object.value(dataKey));
        if (!message.data)
            return std::nullopt;
    }
    return message;
}

MaintenanceReply MaintenanceReply::versionReply(const QString& version)
{
    MaintenanceReply reply;
    reply.version = version;
    return reply;
}

MaintenanceReply MaintenanceReply::success(std::optional<QByteArray> result)
{
    MaintenanceReply reply;
    reply.ok = true;
    reply.result = std::move(result);
    return reply;
}

// Leaves ok at its default of false, which together with the message marks the failure.
MaintenanceReply MaintenanceReply::failure(const QString& message)
{
    MaintenanceReply reply;
    reply.message = message;
    return reply;
}

QJsonObject MaintenanceReply::toJson() const
{
    QJsonObject object;
    // A version excludes the other members: ok, message and result are not written even if set,
    // because fromJson refuses a mixture.
    if (version) {
        object.insert(versionKey, *version);
        return object;
    }
    object.insert(okKey, ok);
    if (message)
        object.insert(messageKey, *message);
    insertIfDefined(object, resultKey, encodeData(result));
    return object;
}

std::optional<MaintenanceReply> MaintenanceReply::fromJson(const QJsonObject& object)
{
    // The version member alone selects the form, so its presence commits the object to being a
    // version reply.
    if (object.contains(versionKey)) {
        const std::optional<QString> version = decodeString(object.value(versionKey));
        // The size test keeps the two forms apart: {"version":"3"} is read,
        // {"version":"3","ok":true} is not.
        if (!version || object.size() != 1)
            return std::nullopt;
        return versionReply(*version);
    }
    if (!hasOnlyMembers(object, {okKey, messageKey, resultKey}))
        return std::nullopt;
    // ok is the one required member of this form, so an empty object or a message alone is no
    // reply.
    const std::optional<bool> ok = decodeBool(object.value(okKey));
    if (!ok)
        return std::nullopt;
    MaintenanceReply reply;
    reply.ok = *ok;
    if (object.contains(messageKey)) {
        reply.message = decodeString(object.value(messageKey));
        if (!reply.message)
            return std::nullopt;
    }
    // As with the message, an undecodable result voids the reply instead of passing for a reply
    // without one.
    if (object.contains(resultKey)) {
        reply.result = decodeData(object.value(resultKey));
        if (!reply.result)
            return std::nullopt;
    }
    return reply;
}

QByteArray encodeBackgroundItemTokens(const QStringList& tokens)
{
    return QJsonDocument(QJsonArray::fromStringList(tokens)).toJson(QJsonDocument::Compact);
}

std::optional<QStringList> decodeBackgroundItemTokens(const QByteArray& data)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    // Empty bytes are a parse error and give none, whereas "[]" gives an empty list; callers can
    // tell the two apart.
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    QStringList tokens;
    for (const QJsonValue& value : document.array()) {
        // One element of another type voids the list. Without this test toString would turn a
        // number into an empty text.
        if (!value.isString())
            return std::nullopt;
        tokens.append(value.toString());
    }
    return tokens;
}

} // namespace corvane
