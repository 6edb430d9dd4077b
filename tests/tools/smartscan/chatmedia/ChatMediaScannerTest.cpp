/*
 * Builds small Telegram home folders on disk and checks each stage by which cached chat media
 * turns into a finding. mediaFolders picks the folders, mediaFiles lists their files with an age
 * and the bytes on disk, findings adds up the old ones, and scan goes from the home folder to the
 * finished ScanFinding. Ages are measured from the fixed TelegramHome::now(), so file times are
 * set relative to that moment and the results do not depend on the day the tests run.
 */
#include "ChatMediaTestSupport.h"

#include "support/FileEntries.h"
#include "tools/scanning/ScanFinding.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using test::HomeFixture;
using test::TelegramHome;

TEST(ChatMediaAge, RuleIdentifiersAndTextsMatchExactly)
{
    // Near misses must give no age at all: a capital letter, a trailing space or a missing ending
    // is not corrected to the closest rule.
    const std::pair<const char*, std::optional<ChatMediaAge>> identifiers[] = {
        {"chat.telegram.recent", ChatMediaAge::recent},
        {"chat.telegram.old", ChatMediaAge::old},
        {"Chat.telegram.old", std::nullopt},
        {"chat.telegram.OLD", std::nullopt},
        {"chat.telegram.old ", std::nullopt},
        {"chat.telegram.", std::nullopt},
        {"chatapp.ru.keepcoder.Telegram", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [identifier, age] : identifiers)
        EXPECT_EQ(chatMediaAgeFromRuleIdentifier(QString::fromLatin1(identifier)), age) << identifier;

    // Stops the test before the list is indexed. It also fails when an age is added, a reminder to
    // extend the expectations here.
    ASSERT_EQ(allChatMediaAges.size(), 2u);
    EXPECT_EQ(allChatMediaAges[0], ChatMediaAge::old);
    for (const ChatMediaAge age : allChatMediaAges) {
        EXPECT_EQ(chatMediaAgeFromString(toString(age)), age);
        EXPECT_EQ(chatMediaAgeFromRuleIdentifier(chatMediaRuleIdentifier(age)), age);
    }
    EXPECT_EQ(chatMediaRuleIdentifier(ChatMediaAge::old), QStringLiteral("chat.telegram.old"));
    EXPECT_EQ(chatMediaAgeFromString(u"Recent"), std::nullopt);
}

TEST(ChatMediaScanner, ChatAppsAreRecognisedByOwnerButNamedByExactIdentifier)
{
    // chatApp ignores case and accepts a helper's longer identifier, but answers with the one
    // canonical spelling. appName and mediaDescription below know just that spelling, so an owner
    // has to pass through chatApp before it is looked up there.
    EXPECT_EQ(ChatMediaScanner::chatApp(QStringLiteral("com.hnc.discord.helper")), QStringLiteral("com.hnc.Discord"));
    EXPECT_EQ(ChatMediaScanner::chatApp(QStringLiteral("com.hnc.discord")), QStringLiteral("com.hnc.Discord"));
    EXPECT_EQ(ChatMediaScanner::chatApp(std::nullopt), std::nullopt);
    EXPECT_EQ(ChatMediaScanner::chatApp(QStringLiteral("com.example.chat")), std::nullopt);

    const std::tuple<const char*, std::optional<QString>, std::optional<QString>> lookups[] = {
        {"com.hnc.Discord", QStringLiteral("Discord"), QStringLiteral("Images and videos from your servers")},
        {"com.hnc.discord", std::nullopt, std::nullopt},
        {"com.hnc.Discord.helper", std::nullopt, std::nullopt},
        {"ru.keepcoder.Telegram", QStringLiteral("Telegram"),
         QStringLiteral("Photos and videos not opened in 30 days")},
        {"net.whatsapp.WhatsApp", QStringLiteral("WhatsApp"), QStringLiteral("Cached images from your chats")},
        {"", std::nullopt, std::nullopt},
    };
    for (const auto& [identifier, name, description] : lookups) {
        EXPECT_EQ(ChatMediaScanner::appName(QString::fromLatin1(identifier)), name) << identifier;
        EXPECT_EQ(ChatMediaScanner::mediaDescription(QString::fromLatin1(identifier)), description) << identifier;
    }
}

TEST(ChatMediaScanner, MediaFoldersAreOnlyWhereTelegramKeepsThemAndNeverBehindALink)
{
    TelegramHome fixture;
    const HomeFixture& home = fixture.home;
    const QString groups = QStringLiteral("Library/Group Containers/");
    const QString team = groups + QStringLiteral("T1.ru.keepcoder.Telegram");
    // The first four folders are the ones to find, added out of order so that the sorted result
    // means something. The others each break the pattern container/any visible
    // folder/account-N/postbox/media in one place. "Media" matters on a volume that ignores case,
    // where a plain existence check for "media" would succeed.
    for (const QString& folder : {
             team + QStringLiteral("/stable/account-2/postbox/media"),
             team + QStringLiteral("/stable/account-1/postbox/media"),
             team + QStringLiteral("/beta/account-9/postbox/media"),
             groups + QStringLiteral("T0.ru.keepcoder.Telegram/x/account-1/postbox/media"),
             // Not searched:
             team + QStringLiteral("/.hidden/account-1/postbox/media"),
             team + QStringLiteral("/stable/.account-7/postbox/media"),
             team + QStringLiteral("/stable/other-1/postbox/media"),
             team + QStringLiteral("/stable/account-5/postbox/Media"),
             team + QStringLiteral("/account-6/postbox/media"),
             groups + QStringLiteral("ru.keepcoder.Telegram/stable/account-1/postbox/media"),
             groups + QStringLiteral(".ru.keepcoder.Telegram/stable/account-1/postbox/media"),
             groups + QStringLiteral("T3.ru.keepcoder.Telegram.backup/stable/account-1/postbox/media"),
             QStringLiteral("elsewhere/postbox/media"),
             QStringLiteral("elsewhere/account-1/postbox/media"),
         })
        home.addDirectory(folder);
    // From here a link replaces one level at a time: postbox, media, the account, the folder above
    // it and the whole container. Each target has a real media folder below it, so following any
    // of the links would add an entry to the result.
    home.addDirectory(team + QStringLiteral("/stable/account-3"));
    home.addSymlink(team + QStringLiteral("/stable/account-3/postbox"), home.path(QStringLiteral("elsewhere/postbox")));
    home.addDirectory(team + QStringLiteral("/stable/account-4/postbox"));
    home.addSymlink(team + QStringLiteral("/stable/account-4/postbox/media"),
                    home.path(QStringLiteral("elsewhere/postbox/media")));
    home.addSymlink(team + QStringLiteral("/stable/account-8"), home.path(QStringLiteral("elsewhere/account-1")));
    home.addSymlink(team + QStringLiteral("/linked"), home.path(QStringLiteral("elsewhere")));
    home.addSymlink(groups + QStringLiteral("T2.ru.keepcoder.Telegram"), home.path(team));
    // A plain file named like an account must be passed over, not descended into.
    home.addFile(team + QStringLiteral("/stable/account-10"));

    const QString root = home.path(groups);
    EXPECT_EQ(fixture.scanner().mediaFolders(),
              (QStringList{root + QStringLiteral("T0.ru.keepcoder.Telegram/x/account-1/postbox/media"),
                           root + QStringLiteral("T1.ru.keepcoder.Telegram/beta/account-9/postbox/media"),
                           root + QStringLiteral("T1.ru.keepcoder.Telegram/stable/account-1/postbox/media"),
                           root + QStringLiteral("T1.ru.keepcoder.Telegram/stable/account-2/postbox/media")}));

    // subdirectories gives visible, real directories in sorted order and does not judge their
    // names, so other-1 is listed. The hidden .account-7, the linked account-8 and the file
    // account-10 are missing. account-3 and account-4 stay because their links are further down.
    EXPECT_EQ(ChatMediaScanner::subdirectories(home.path(team + QStringLiteral("/stable"))),
              (QStringList{home.path(team + QStringLiteral("/stable/account-1")),
                           home.path(team + QStringLiteral("/stable/account-2")),
                           home.path(team + QStringLiteral("/stable/account-3")),
                           home.path(team + QStringLiteral("/stable/account-4")),
                           home.path(team + QStringLiteral("/stable/account-5")),
                           home.path(team + QStringLiteral("/stable/other-1"))}));

    // A home folder that does not exist gives empty lists, not an error.
    const ChatMediaScanner missing{home.path(QStringLiteral("nobody")), TelegramHome::now()};
    EXPECT_TRUE(missing.mediaFolders().isEmpty());
    EXPECT_TRUE(ChatMediaScanner::subdirectories(home.path(QStringLiteral("nobody"))).isEmpty());
}

TEST(ChatMediaScanner, MediaFilesAreRegularFilesWithTelegramsDownloadNames)
{
    TelegramHome fixture;
    const HomeFixture& home = fixture.home;
    // A name must start with "telegram-cloud-" or "telegram-peer-photo-", hyphen included and in
    // lower case. So "telegram-cloudy" is out, while the bare prefix "telegram-cloud-" is enough.
    for (const char* name : {"telegram-cloud-1", "telegram-peer-photo-9", "Telegram-cloud-1", "telegram-cloudy",
                             "TELEGRAM-PEER-PHOTO-2", "other-telegram-cloud-2", "telegram-cloud-"})
        fixture.addMedia(QString::fromLatin1(name), 40);
    const QString media = TelegramHome::media();
    // The link, the folder and the fifo all have an accepted name, so nothing but their type can
    // keep them out. Opening the fifo for reading would block, as nobody writes to it.
    home.addSymlink(media + QStringLiteral("/telegram-cloud-link"),
                    home.path(media + QStringLiteral("/telegram-cloud-1")));
    home.addDirectory(media + QStringLiteral("/telegram-cloud-folder"));
    test::placeOddEntry(test::OddEntry::fifo, home.path(media + QStringLiteral("/telegram-cloud-fifo")));

    QStringList names;
    for (const ChatMediaScanner::File& file : fixture.scanner().mediaFiles(home.path(media)))
        names.append(file.url.section(QLatin1Char('/'), -1));
    // Sorted here because this test does not hold mediaFiles to an order.
    names.sort();
    EXPECT_EQ(names,
              (QStringList{QStringLiteral("telegram-cloud-"), QStringLiteral("telegram-cloud-1"),
                           QStringLiteral("telegram-peer-photo-9")}));
    // Without an argument mediaFiles goes through the folders that mediaFolders finds, here the
    // single account-1.
    EXPECT_EQ(fixture.scanner().mediaFiles().size(), 3);
}

// Times are in days before TelegramHome::now(); fractions are allowed and a negative number lies
// in the future. The name becomes the end of the file name and is searched for with endsWith, so
// no name may be the ending of another.
struct AgeCase {
    const char* name;
    double accessedDaysAgo;
    double modifiedDaysAgo;
    ChatMediaAge age;
};

TEST(ChatMediaScanner, AgeIsFromTheLaterOfLastOpenedAndLastChanged)
{
    // The smaller number of days decides, and 30 is the limit. Opened 29 and changed 40 days ago
    // counts as 29, so recent; 40 and 31 counts as 31, so old. With the fraction dropped, thirty
    // days before 12:00:00.5 is stored as 12:00:00, which is 30 days and half a second ago: old.
    // One second later is stored as 12:00:01, still half a second short: recent.
    const AgeCase cases[] = {
        {"openedRecentlyChangedLongAgo", 29, 40, ChatMediaAge::recent},
        {"openedLongAgoChangedLongAgo", 40, 31, ChatMediaAge::old},
        {"changedRecentlyOpenedLongAgo", 40, 2, ChatMediaAge::recent},
        {"inTheFuture", -3, -3, ChatMediaAge::recent},
        // The moment has half a second beyond whole seconds; file times are whole seconds.
        {"thirtyDaysToTheSecond", 30, 30, ChatMediaAge::old},
        {"aSecondShortOfThirtyDays", 30 - 1.0 / 86'400, 30 - 1.0 / 86'400, ChatMediaAge::recent},
    };
    TelegramHome fixture;
    const QString media = TelegramHome::media();
    for (const AgeCase& example : cases) {
        const QString relative = media + QStringLiteral("/telegram-cloud-") + QString::fromLatin1(example.name);
        fixture.home.addFile(relative, QByteArray("x"));
        // Set after the content is written, because writing stamps the file with the real clock.
        fixture.home.setTimes(relative, TelegramHome::daysBefore(example.accessedDaysAgo),
                              TelegramHome::daysBefore(example.modifiedDaysAgo));
    }
    const QList<ChatMediaScanner::File> files = fixture.scanner().mediaFiles();
    ASSERT_EQ(files.size(), static_cast<qsizetype>(std::size(cases)));
    for (const AgeCase& example : cases) {
        const auto file = std::find_if(files.begin(), files.end(), [&](const ChatMediaScanner::File& each) {
            return each.url.endsWith(QString::fromLatin1(example.name));
        });
        // Must be an ASSERT: file is dereferenced on the next line.
        ASSERT_NE(file, files.end()) << example.name;
        EXPECT_EQ(file->age, example.age) << example.name;
    }
}

TEST(ChatMediaScanner, BytesAreTheBlocksOnDiskNotTheLength)
{
    TelegramHome fixture;
    const QString media = TelegramHome::media();
    const QString sparse = fixture.home.addFile(media + QStringLiteral("/telegram-cloud-sparse"), 3'000'000,
                                                HomeFixture::Allocation::Sparse);
    const QString written = fixture.addMedia(QStringLiteral("telegram-cloud-written"), 40, 3000);
    // Proves that the volume really left a hole in the file. If it had stored all 3,000,000 bytes,
    // length and blocks would agree and the test could not tell them apart.
    ASSERT_LT(test::blockBytes(sparse), 3'000'000);

    QHash<QString, qint64> bytes;
    for (const ChatMediaScanner::File& file : fixture.scanner().mediaFiles())
        bytes.insert(file.url, file.bytes);
    // The default of -1 separates a file that was not listed from one that takes no blocks.
    EXPECT_EQ(bytes.value(sparse, -1), test::blockBytes(sparse));
    EXPECT_EQ(bytes.value(written, -1), test::blockBytes(written));
    // The 3,000 bytes written need at least six blocks of 512, or 3,072 bytes; a volume with
    // larger units takes more, so no exact number is expected.
    EXPECT_EQ(bytes.value(written) % 512, 0);
    EXPECT_GE(bytes.value(written), 3000);
}

// All entries share one path, so the cases below also show that findings counts entries and does
// not merge them by path.
ChatMediaScanner::File mediaFile(qint64 bytes, ChatMediaAge age)
{
    return {QStringLiteral("/m/telegram-cloud-x"), bytes, age};
}

TEST(ChatMediaScanner, OldMediaOfAMillionBytesOrMoreMakesOneFinding)
{
    // Each case gives the files, then the expected bytes and count, where a count of 0 stands for
    // no finding. 1953 blocks are 999,936 bytes and fall short; 1954 are 1,000,448 and pass.
    // 600,000 + 400,000 is exactly 1,000,000, so the limit itself is included. The 50,000,000
    // recent bytes neither help to reach the limit nor show up in the sum.
    const std::tuple<const char*, QList<ChatMediaScanner::File>, qint64, qint64> cases[] = {
        {"justUnder", {mediaFile(1953 * 512, ChatMediaAge::old)}, 0, 0},
        {"justOver", {mediaFile(1954 * 512, ChatMediaAge::old)}, 1954 * 512, 1},
        {"recentNeverCounts",
         {mediaFile(50'000'000, ChatMediaAge::recent), mediaFile(999'000, ChatMediaAge::old)},
         0,
         0},
        {"oldOnesAdd",
         {mediaFile(600'000, ChatMediaAge::old), mediaFile(50'000'000, ChatMediaAge::recent),
          mediaFile(400'000, ChatMediaAge::old)},
         1'000'000,
         2},
        {"none", {}, 0, 0},
    };
    for (const auto& [name, files, bytes, count] : cases) {
        const QList<ScanFinding> findings = ChatMediaScanner::findings(files);
        ASSERT_EQ(findings.size(), count == 0 ? 0 : 1) << name;
        if (count == 0)
            continue;
        EXPECT_EQ(findings[0].bytes, bytes) << name;
        EXPECT_EQ(findings[0].itemCount, count) << name;
    }
}

TEST(ChatMediaScanner, ScanReportsTheOldMediaOnDisk)
{
    TelegramHome fixture;
    const QString old = fixture.addMedia(QStringLiteral("telegram-cloud-old"), 45, 2'000'000);
    fixture.addMedia(QStringLiteral("telegram-cloud-recent"), 3, 4'000'000);
    // At 3,000 bytes this file is far below the limit by itself. It counts because the old files
    // of all accounts are added up before the limit is applied.
    fixture.addMedia(QStringLiteral("telegram-peer-photo-1"), 60, 3000,
                     TelegramHome::media(QStringLiteral("account-2")));

    const QList<ScanFinding> findings = fixture.scanner().scan();
    ASSERT_EQ(findings.size(), 1);
    const ScanFinding& finding = findings[0];
    EXPECT_EQ(finding.name, QStringLiteral("Telegram"));
    EXPECT_EQ(finding.category, QStringLiteral("System Junk"));
    // The text from mediaDescription followed by the number of old files; the recent one is not
    // counted.
    EXPECT_EQ(finding.explanation, QStringLiteral("Photos and videos not opened in 30 days \u00B7 2 files"));
    EXPECT_EQ(finding.possibleEffect, QStringLiteral("Telegram downloads them again when you open the chat."));
    // Compared with the blocks on disk, since the volume may round both files up beyond the
    // 2,003,000 bytes written.
    EXPECT_EQ(finding.bytes,
              test::blockBytes(old)
                  + test::blockBytes(fixture.home.path(TelegramHome::media(QStringLiteral("account-2"))
                                                       + QStringLiteral("/telegram-peer-photo-1"))));
    EXPECT_EQ(finding.itemCount, 2);
    EXPECT_EQ(finding.risk, CleanupRisk::low);
    EXPECT_FALSE(finding.isRecoverable);
    EXPECT_EQ(finding.ruleIdentifier, QStringLiteral("chat.telegram.old"));
    EXPECT_TRUE(finding.breakdowns.isEmpty());
    EXPECT_EQ(finding.opens, std::nullopt);

    // Scanning reads times without opening a file, so it never makes old media recent.
    EXPECT_EQ(fixture.scanner().scan().size(), 1);
}

} // namespace
} // namespace corvane
