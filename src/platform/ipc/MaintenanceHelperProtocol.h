#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class QJsonObject;

namespace corvane {

// The one wire contract between the application and its maintenance helper. Every request
// travels on a connection of its own as one message frame, and gets one reply frame.

// The helper's identifier: its log subsystem and the stem of its installed names.
inline constexpr char16_t maintenanceHelperIdentifier[] = u"app.corvane.Corvane.maintenance-helper";
// The only version both sides speak; compared as text.
inline constexpr char16_t maintenanceProtocolVersion[] = u"3";
// Where the system's socket unit listens for the application.
inline constexpr char16_t maintenanceHelperSocketPath[] = u"/run/corvane/maintenance-helper.sock";

// The requests in their protocol order.
enum class MaintenanceRequest {
    protocolVersion,
    flushDNSCache,
    rebuildSpotlightIndex,
    repairUserPermissions,
    thinLocalSnapshots,
    freeMemory,
    removeLegacyBackgroundItems,
};

QString maintenanceRequestName(MaintenanceRequest request);
// Exact, case-sensitive; anything else is no request.
std::optional<MaintenanceRequest> maintenanceRequestFromName(const QString& name);

// {"request": name, "data": Base64}; data only where the request carries some.
struct MaintenanceRequestMessage {
    MaintenanceRequest request = MaintenanceRequest::protocolVersion;
    std::optional<QByteArray> data;

    bool operator==(const MaintenanceRequestMessage&) const = default;

    QJsonObject toJson() const;
    // None for an unknown name, a member of another type or of another name, or data that is not Base64.
    static std::optional<MaintenanceRequestMessage> fromJson(const QJsonObject& object);
};

// {"version": text} for the version request; {"ok", "message", "result": Base64} for the others.
struct MaintenanceReply {
    std::optional<QString> version;
    bool ok = false;
    std::optional<QString> message;
    std::optional<QByteArray> result;

    bool operator==(const MaintenanceReply&) const = default;

    static MaintenanceReply versionReply(const QString& version);
    static MaintenanceReply success(std::optional<QByteArray> result = std::nullopt);
    static MaintenanceReply failure(const QString& message);

    bool isVersionReply() const { return version.has_value(); }

    QJsonObject toJson() const;
    // None for an object that is neither form, or that mixes them.
    static std::optional<MaintenanceReply> fromJson(const QJsonObject& object);
};

// The payload of a background-item removal and of its answer: the tokens as a compact JSON array
// of texts.
QByteArray encodeBackgroundItemTokens(const QStringList& tokens);
// None for anything but a JSON array of texts.
std::optional<QStringList> decodeBackgroundItemTokens(const QByteArray& data);

} // namespace corvane
