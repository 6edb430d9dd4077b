#include "platform/ipc/MaintenanceHelperProtocol.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <string_view>

namespace corvane {
namespace {

TEST(MaintenanceHelperProtocol, TheSevenRequestsAreNamedInProtocolOrder)
{
    const QStringList expected{
        "protocolVersion",    "flushDNSCache", "rebuildSpotlightIndex",      "repairUserPermissions",
        "thinLocalSnapshots", "freeMemory",    "removeLegacyBackgroundItems"};
    for (int index = 0; index < expected.size(); ++index) {
        const auto request = static_cast<MaintenanceRequest>(index);
        EXPECT_EQ(maintenanceRequestName(request), expected.at(index));
        EXPECT_EQ(maintenanceRequestFromName(expected.at(index)), request);
    }
    EXPECT_EQ(maintenanceProtocolVersion, std::u16string_view(u"3"));
}

TEST(MaintenanceHelperProtocol, ARequestReadsOnlyInItsExactForm)
{
    EXPECT_EQ(MaintenanceRequestMessage::fromJson(QJsonObject{{"request", "freeMemory"}}),
              (MaintenanceRequestMessage{MaintenanceRequest::freeMemory, std::nullopt}));
    EXPECT_EQ(MaintenanceRequestMessage::fromJson(
                  QJsonObject{{"request", "removeLegacyBackgroundItems"}, {"data", "WyJhIl0="}}),
              (MaintenanceRequestMessage{MaintenanceRequest::removeLegacyBackgroundItems, QByteArray("[\"a\"]")}));

    const QList<QJsonObject> refused{
        QJsonObject{{"request", "runShell"}},
        QJsonObject{{"request", "flushDNSCache "}},
        QJsonObject{{"request", "FlushDNSCache"}},
        QJsonObject{{"request", 2}},
        QJsonObject{},
        QJsonObject{{"request", "freeMemory"}, {"data", "not base64!"}},
        QJsonObject{{"request", "freeMemory"}, {"data", 5}},
        QJsonObject{{"request", "freeMemory"}, {"command", "rm"}},
    };
    for (const QJsonObject& object : refused)
        EXPECT_FALSE(MaintenanceRequestMessage::fromJson(object)) << QJsonDocument(object).toJson().constData();
}

TEST(MaintenanceHelperProtocol, RepliesRoundTripInTheirTwoForms)
{
    const QList<MaintenanceReply> replies{
        MaintenanceReply::versionReply("3"),
        MaintenanceReply::success(),
        MaintenanceReply::success(QByteArray("[\"userAgent|com.example.a\"]")),
        MaintenanceReply::failure("Another maintenance operation is already running."),
    };
    for (const MaintenanceReply& reply : replies)
        EXPECT_EQ(MaintenanceReply::fromJson(reply.toJson()), reply);
    EXPECT_EQ(MaintenanceReply::versionReply("3").toJson(), (QJsonObject{{"version", "3"}}));
    EXPECT_EQ(MaintenanceReply::success().toJson(), (QJsonObject{{"ok", true}}));
    EXPECT_FALSE(MaintenanceReply::fromJson(QJsonObject{{"version", "3"}, {"ok", true}}));
    EXPECT_FALSE(MaintenanceReply::fromJson(QJsonObject{{"ok", "yes"}}));
}

} // namespace
} // namespace corvane
