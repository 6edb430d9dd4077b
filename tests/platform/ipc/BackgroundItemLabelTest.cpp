#include "platform/ipc/BackgroundItemLabel.h"
#include "platform/foundation/SystemLocations.h"
#include "platform/ipc/BackgroundItemFolders.h"
#include "platform/ipc/BackgroundItemKind.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {

struct LabelCase {
    const char* why;
    QString label;
    bool allowed;
};

TEST(BackgroundItemLabelTest, AcceptsOnlyWhatTheHelperMayRemove)
{
    const QChar unpairedSurrogate(char16_t(0xD800));
    const LabelCase cases[] = {
        {"a plain label", QStringLiteral("com.example.agent"), true},
        {"empty", QString(), false},
        {"255 bytes", QString(255, QLatin1Char('a')), true},
        {"256 bytes", QString(256, QLatin1Char('a')), false},
        {"100 accented letters are 200 bytes", QString(100, QChar(0x00E9)), true},
        {"letters beyond ASCII", QStringLiteral("com.example.caf\u00e9"), true},
        {"digits beyond ASCII", QStringLiteral("com.example.\u0661\u0662"), true},
        {"a combining mark", QStringLiteral("com.example.e\u0301"), true},
        {"underscore and dash", QStringLiteral("com.example.my_up-dater"), true},
        {"a space", QStringLiteral("com.example.my agent"), false},
        {"a blank at the end", QStringLiteral("com.example.x "), false},
        {"a vertical bar", QStringLiteral("com.example.a|b"), false},
        {"a slash", QStringLiteral("com.example/a"), false},
        {"an at sign", QStringLiteral("backup@.service"), false},
        {"an unpaired surrogate", QStringLiteral("com.example.") + unpairedSurrogate, false},
        {"Apple's in capitals", QStringLiteral("COM.APPLE.agent"), false},
        {"Apple's", QStringLiteral("com.apple.example"), false},
        {"not Apple's", QStringLiteral("com.applesauce.sync"), true},
        {"the product's prefix", QStringLiteral("app.corvane.other"), false},
        {"the helper's launchd label", QStringLiteral("APP.Corvane.Corvane.maintenance-helper"), false},
        {"the helper's unit", QStringLiteral("corvane-maintenance-helper.service"), false},
        {"the helper's unit in capitals", QStringLiteral("Corvane-Maintenance-Helper.Service"), false},
        {"the helper's unit name alone", QStringLiteral("corvane-maintenance-helper"), false},
        {"another unit of a similar name", QStringLiteral("corvane-maintenance-helpers.service"), true},
        {"a unit", QStringLiteral("sync.service"), true},
    };
    for (const LabelCase& labelCase : cases)
        EXPECT_EQ(isAllowedLabel(labelCase.label), labelCase.allowed) << labelCase.why;
}

TEST(BackgroundItemLabelTest, KindsReadBackOnlyFromTheirExactWords)
{
    QStringList words;
    for (const BackgroundItemKind kind : allBackgroundItemKinds()) {
        words.append(toString(kind));
        EXPECT_EQ(backgroundItemKindFromString(toString(kind)), kind);
    }
    EXPECT_EQ(words, (QStringList{"userAgent", "sharedAgent", "systemDaemon"}));
    EXPECT_EQ(backgroundItemKindFromString(u"UserAgent"), std::nullopt);
    EXPECT_EQ(backgroundItemKindFromString(u"user Agent"), std::nullopt);
}

TEST(BackgroundItemLabelTest, SevenFoldersEachLaunchdFolderWithItsSystemdFoldersBeside)
{
    using Format = BackgroundItemFormat;
    const QList<BackgroundItemFolder> expected = {
        {"/home/tester/Library/LaunchAgents", BackgroundItemKind::userAgent, Format::launchdPropertyList},
        {"/home/tester/.config/systemd/user", BackgroundItemKind::userAgent, Format::systemdUnit},
        {"/home/tester/.local/share/systemd/user", BackgroundItemKind::userAgent, Format::systemdUnit},
        {"/fixture/Library/LaunchAgents", BackgroundItemKind::sharedAgent, Format::launchdPropertyList},
        {"/fixture/etc/systemd/user", BackgroundItemKind::sharedAgent, Format::systemdUnit},
        {"/fixture/Library/LaunchDaemons", BackgroundItemKind::systemDaemon, Format::launchdPropertyList},
        {"/fixture/etc/systemd/system", BackgroundItemKind::systemDaemon, Format::systemdUnit},
    };
    EXPECT_EQ(backgroundItemFolders(QStringLiteral("/home/tester/"), SystemLocations::underRoot("/fixture")), expected);
    EXPECT_EQ(backgroundItemFolders(QStringLiteral("/root"), SystemLocations::production()).at(6).path,
              QStringLiteral("/etc/systemd/system"));
}

} // namespace
