/*
 * Checks how login items and background helpers are gathered into one group per application. Small
 * builders make the records, and each test passes both lists to the grouping and reads back the
 * groups' order, names, ids and helpers. Helpers with no application share one group at the end.
 */
#include "tools/startup/StartupItemGrouping.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {

// The label also decides the plist path, so distinct labels give distinct files. Without an
// application the record's URL stays unset, which sends it to the group of helpers with no app.
BackgroundItemRecord helper(const char* label, BackgroundItemKind kind, std::optional<QString> application,
                            const char* displayName = "Helper", std::optional<QString> bundleIdentifier = {})
{
    BackgroundItemRecord record;
    record.label = QString::fromLatin1(label);
    record.plistURL = QUrl::fromLocalFile(QStringLiteral("/Library/LaunchAgents/%1.plist").arg(record.label));
    record.displayName = QString::fromLatin1(displayName);
    record.kind = kind;
    if (application)
        record.applicationURL = QUrl::fromLocalFile(*application);
    record.bundleIdentifier = std::move(bundleIdentifier);
    return record;
}

LoginItemRecord loginItem(const QString& application, const char* displayName,
                          std::optional<QString> bundleIdentifier = {})
{
    return {QUrl::fromLocalFile(application), QString::fromLatin1(displayName), std::move(bundleIdentifier)};
}

// Keeps the group's order, so a comparison with a list also checks the sorting.
QStringList labelsOf(const StartupAppGroup& group)
{
    QStringList labels;
    for (const BackgroundItemRecord& record : group.helpers)
        labels.append(record.label);
    return labels;
}

// The login item counts as a contributor before any helper. Among helpers the first in the input
// counts, not the first after sorting: Backup is named by its daemon, though the daemon is listed
// last.
TEST(StartupItemGroupingTest, TheFirstContributorNamesAnAppsGroupAndHelpersGoAgentsFirst)
{
    const QString sync = QStringLiteral("/Applications/Sync.app");
    const QString backup = QStringLiteral("/Applications/Backup.app");
    // Sync's path is written three ways, plain, with a trailing slash and with "Tools/..", and all
    // must land in one group. Sync also comes first in the input, yet Backup is expected first, so
    // the groups are ordered by name.
    const QList<StartupAppGroup> groups = StartupItemGrouping::groups(
        {loginItem(sync, "Sync Login")},
        {
            helper("com.sync.b", BackgroundItemKind::userAgent, sync + "/", "Sync Agent", "com.sync"),
            helper("com.backup.daemon", BackgroundItemKind::systemDaemon, backup, "Backup Daemon"),
            helper("com.sync.a10", BackgroundItemKind::userAgent, "/Applications/Tools/../Sync.app", "Other"),
            helper("com.backup.shared", BackgroundItemKind::sharedAgent, backup, "Backup Agent", "com.backup"),
            helper("com.sync.a2", BackgroundItemKind::userAgent, sync),
        });
    ASSERT_EQ(groups.size(), 2);

    const StartupAppGroup& backupGroup = groups.at(0);
    EXPECT_EQ(backupGroup.id, backup);
    EXPECT_EQ(backupGroup.name, QStringLiteral("Backup Daemon"));
    // The first contributor had no identifier; a later one does not add its own.
    EXPECT_EQ(backupGroup.bundleIdentifier, std::nullopt);
    EXPECT_EQ(labelsOf(backupGroup), (QStringList{"com.backup.shared", "com.backup.daemon"}));
    EXPECT_EQ(backupGroup.itemCount(), 2);

    const StartupAppGroup& syncGroup = groups.at(1);
    EXPECT_EQ(syncGroup.id, sync);
    EXPECT_EQ(syncGroup.name, QStringLiteral("Sync Login"));
    EXPECT_EQ(syncGroup.applicationURL, QUrl::fromLocalFile(sync));
    // The login item's absent identifier stays, though a helper knows one.
    EXPECT_EQ(syncGroup.bundleIdentifier, std::nullopt);
    EXPECT_EQ(syncGroup.loginItem, loginItem(sync, "Sync Login"));
    // Numbers in labels compare by value: a2 comes before a10, where a plain text sort would put
    // a10 first.
    EXPECT_EQ(labelsOf(syncGroup), (QStringList{"com.sync.a2", "com.sync.a10", "com.sync.b"}));
    // Three helpers and the login item make four.
    EXPECT_EQ(syncGroup.itemCount(), 4);
}

TEST(StartupItemGroupingTest, SameNamedAppsStayApartAndItemsOfNoAppComeLast)
{
    // The display names of the two loose helpers run against the expected order: sorting by them
    // would put the daemon, "aaa", first.
    const QList<StartupAppGroup> groups = StartupItemGrouping::groups(
        {loginItem("/Applications/Notes.app", "Notes", "com.example.notes"),
         loginItem("/Users/tester/Applications/Notes.app", "Notes")},
        {
            helper("com.zzz.daemon", BackgroundItemKind::systemDaemon, std::nullopt, "aaa"),
            helper("com.aaa.agent", BackgroundItemKind::userAgent, std::nullopt, "zzz"),
            helper("com.notes.agent", BackgroundItemKind::userAgent, "/Applications/Notes.app"),
        });
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(groups.at(0).name, QStringLiteral("Notes"));
    EXPECT_EQ(groups.at(1).name, QStringLiteral("Notes"));
    // The id is the application's path, which keeps two apps with the same name apart.
    EXPECT_NE(groups.at(0).id, groups.at(1).id);
    const StartupAppGroup& unlinked = groups.at(2);
    EXPECT_EQ(unlinked.id, QStringLiteral("startup-unlinked"));
    EXPECT_EQ(unlinked.name, QStringLiteral("No app found"));
    EXPECT_EQ(unlinked.applicationURL, std::nullopt);
    EXPECT_EQ(labelsOf(unlinked), (QStringList{"com.aaa.agent", "com.zzz.daemon"}));

    // With no loose helper there is no "No app found" group either, so empty input gives an empty
    // list.
    EXPECT_TRUE(StartupItemGrouping::groups({}, {}).isEmpty());
    const QList<StartupAppGroup> linkedOnly =
        StartupItemGrouping::groups({}, {helper("com.a", BackgroundItemKind::userAgent, "/Applications/A.app")});
    ASSERT_EQ(linkedOnly.size(), 1);
    EXPECT_EQ(linkedOnly.first().id, QStringLiteral("/Applications/A.app"));
}

} // namespace
