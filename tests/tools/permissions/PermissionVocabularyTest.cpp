/*
 * Checks the small vocabulary the permission tools share: how a database service name becomes a
 * kind, how a kind becomes the name the reset command takes, which records can be reset, and what
 * makes two records the same. The scan merges records by id and the reset refuses those whose
 * canReset() is false, so a change to either rule reaches both. The tests work on values alone,
 * with no database or process.
 */
#include "PermissionFixtures.h"

#include "tools/permissions/ApplicationPermissionKind.h"
#include "tools/permissions/ApplicationPermissionRecord.h"
#include "tools/permissions/ApplicationPermissionRevokeError.h"

#include <gtest/gtest.h>

using namespace corvane;
using corvane::test::bundlePermission;

namespace {

using Kind = ApplicationPermissionKind;

TEST(ApplicationPermissionKind, DatabaseServicesNameTheirKindExactly)
{
    // Matching is exact: a trailing blank or different letter case gives no kind, and neither does
    // a service outside the supported ones, such as the address book. The two photos services
    // share one kind, which is why their records can later collapse into one.
    const struct {
        const char* service;
        std::optional<Kind> kind;
    } cases[] = {
        {"kTCCServicePhotos", Kind::photos},
        {"kTCCServicePhotosAdd", Kind::photos},
        {"kTCCServiceAppleEvents", Kind::automation},
        {"kTCCServiceSystemPolicyAllFiles", Kind::fullDiskAccess},
        {"kTCCServiceMicrophone", Kind::microphone},
        {"kTCCServiceMicrophone ", std::nullopt},
        {"ktccservicemicrophone", std::nullopt},
        {"kTCCServiceAddressBook", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.service);
        EXPECT_EQ(applicationPermissionKindFromTCCService(QString::fromLatin1(c.service)), c.kind);
    }

    // Every service the reader asks for names a kind, and photos resets under one name.
    EXPECT_EQ(scannedServices().size(), 12);
    // A scanned service without a kind would yield rows that belong to no tile, so each name in
    // the list has to map to one.
    for (const QString& service : scannedServices())
        EXPECT_TRUE(applicationPermissionKindFromTCCService(service)) << qPrintable(service);
    EXPECT_EQ(scannedServices().indexOf(QStringLiteral("kTCCServicePhotos")) + 1,
              scannedServices().indexOf(QStringLiteral("kTCCServicePhotosAdd")));
    EXPECT_EQ(resetServiceName(Kind::photos), QStringLiteral("Photos"));
    EXPECT_EQ(resetServiceName(Kind::automation), QStringLiteral("AppleEvents"));
    EXPECT_EQ(resetServiceName(Kind::screenRecording), QStringLiteral("ScreenCapture"));
    // The text form of a kind has to read back to the same kind, because tiles and record ids
    // carry it as a string.
    for (const Kind kind : allApplicationPermissionKinds())
        EXPECT_EQ(applicationPermissionKindFromString(toString(kind)), kind);
}

TEST(ApplicationPermissionRecord, OnlyAUsableBundleIdentifierCanBeReset)
{
    // A record can be reset when its client type is 0 and its identifier has something besides
    // blanks, does not begin with a dash and holds no control characters. A leading dash would be
    // read as an option on the command line; a dash inside is fine. A trailing blank is part of
    // the identifier and is accepted.
    const struct {
        const char* name;
        qint64 clientType;
        std::optional<QString> bundleIdentifier;
        bool canReset;
    } cases[] = {
        {"bundle identifier", 0, QStringLiteral("com.example.app"), true},
        {"trailing blank is kept", 0, QStringLiteral("com.example.app "), true},
        {"path client", 1, QStringLiteral("com.example.app"), false},
        {"no identifier", 0, std::nullopt, false},
        {"empty", 0, QString(), false},
        {"only blanks and a line break", 0, QStringLiteral("  \n "), false},
        {"reads as an option", 0, QStringLiteral("-help"), false},
        {"holds a bell", 0, QStringLiteral("com.example\u0007app"), false},
        {"holds a line break", 0, QStringLiteral("com.example\napp"), false},
        {"dash inside", 0, QStringLiteral("com.example.my-app"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ApplicationPermissionRecord record = bundlePermission(Kind::camera, QStringLiteral("x"));
        record.clientType = c.clientType;
        record.bundleIdentifier = c.bundleIdentifier;
        EXPECT_EQ(record.canReset(), c.canReset);
        // The grant has no say: limited access can be taken away under the same conditions as full
        // access.
        record.grant = ApplicationPermissionGrant::limited;
        EXPECT_EQ(record.canReset(), c.canReset);
    }
}

TEST(ApplicationPermissionRecord, OneAppAndKindShareAnIdWhateverTheGrant)
{
    const ApplicationPermissionRecord allowed = bundlePermission(Kind::camera, QStringLiteral("com.example.app"));
    ApplicationPermissionRecord limited = allowed;
    limited.grant = ApplicationPermissionGrant::limited;
    limited.tccService = QStringLiteral("other");
    // The id joins kind, client type and client identifier with bars. Service and grant stay out
    // of it, so two rows for one app and kind share an id, while operator== still tells the
    // records apart.
    EXPECT_EQ(allowed.id(), QStringLiteral("camera|0|com.example.app"));
    EXPECT_EQ(limited.id(), allowed.id());
    EXPECT_NE(limited, allowed);

    // The client type is part of the id, so a path client and a bundle client with the same text
    // remain two records.
    ApplicationPermissionRecord pathClient = allowed;
    pathClient.clientType = 1;
    EXPECT_EQ(pathClient.id(), QStringLiteral("camera|1|com.example.app"));
}

TEST(ApplicationPermissionRevokeError, SentencesNameTheServiceAndIdentifier)
{
    // The identifier's trailing blank shows up before the full stop: the sentence quotes the
    // identifier as stored, without trimming.
    EXPECT_EQ(
        ApplicationPermissionRevokeError::resetFailed(QStringLiteral("Camera"), QStringLiteral("com.example.app "))
            .description(),
        QStringLiteral("macOS could not reset Camera for com.example.app ."));
    EXPECT_EQ(ApplicationPermissionRevokeError::unsupportedClient().description(),
              QStringLiteral("One or more selected permission records cannot be reset safely by bundle identifier."));
}

} // namespace
