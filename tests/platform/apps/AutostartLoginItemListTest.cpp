/*
 * Runs AutostartLoginItemList over a user folder and a system folder inside a fixture home, so the
 * machine's real autostart entries play no part. Entries are written as files, snapshot() merges
 * the two folders by file name, and remove() is judged by the files it leaves behind and by a
 * second snapshot. The user folder takes precedence, which is also how a system entry gets
 * removed: a hidden entry of the same name is put in the user folder.
 */
#include "platform/apps/AutostartLoginItemList.h"

#include "platform/foundation/SystemLocations.h"
#include "support/FileEntries.h"
#include "support/HomeFixture.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>

using namespace corvane;
using namespace corvane::test;

namespace {

// The extra text follows the Exec line untouched, so each line in it must bring its own line
// break.
QByteArray autostartEntry(const QString& name, const QString& exec, const char* extra = "")
{
    return "[Desktop Entry]\nType=Application\nName=" + name.toUtf8() + "\nExec=" + exec.toUtf8() + "\n" + extra;
}

class AutostartLoginItemListTest : public ::testing::Test {
protected:
    QString userFolder() const { return fixture.path(".config/autostart"); }
    QString systemFolder() const { return fixture.rootPath() + QStringLiteral("/etc/xdg/autostart"); }
    // Builds a new list for each call, so a snapshot after a removal reflects the files and not
    // something remembered. Without a writer the list writes entries itself; passing one lets a
    // test make the writing fail.
    AutostartLoginItemList list(AutostartLoginItemList::WriteEntry write = {}) const
    {
        return AutostartLoginItemList(userFolder(), systemFolder(), std::move(write));
    }

    HomeFixture fixture;
};

TEST_F(AutostartLoginItemListTest, UserEntriesHideTheSystemsOfTheirNameAndEachResolvesToItsApplication)
{
    const QString notes = fixture.addApplication({QStringLiteral("Notes"), QStringLiteral("com.example.notes")});
    const QString notesProgram = notes + QStringLiteral("/Contents/MacOS/Notes");
    // Two names exist in both folders. The hidden user entry removes its name from the result
    // instead of letting the system's entry show through, while the other user entry simply takes
    // the system's place.
    fixture.addFile(systemFolder() + "/hidden-by-user.desktop", autostartEntry("System", "/usr/bin/system"));
    fixture.addFile(userFolder() + "/hidden-by-user.desktop", autostartEntry("User", "/usr/bin/user", "Hidden=true\n"));
    fixture.addFile(systemFolder() + "/replaced.desktop", autostartEntry("System", "/usr/bin/system"));
    // The quoted program and its argument have to be taken apart before the path can be traced to
    // the Notes bundle around it.
    fixture.addFile(userFolder() + "/replaced.desktop", autostartEntry("User", '"' + notesProgram + "\" --quiet"));
    // A bare program name lies in no application bundle, so the entry resolves to its own file.
    fixture.addFile(systemFolder() + "/tray.desktop", autostartEntry("Tray", "tray-applet --start"));
    // This and the next two files must be skipped: a dot file, a file without the .desktop suffix,
    // and an entry lacking its group header.
    fixture.addFile(systemFolder() + "/.hidden.desktop", autostartEntry("Dot", "/usr/bin/dot"));
    fixture.addFile(systemFolder() + "/notes.txt", autostartEntry("Text", "/usr/bin/text"));
    fixture.addFile(systemFolder() + "/broken.desktop", "Name=No group\n");
    fixture.addFile(fixture.rootPath() + "/elsewhere/linked.desktop", autostartEntry("Linked", notesProgram));
    // The link is followed for its contents, yet the item's entryPath stays the link's own place
    // in the user folder.
    fixture.addSymlink(userFolder() + "/linked.desktop", fixture.rootPath() + "/elsewhere/linked.desktop");

    const std::optional<QList<AutostartLoginItemList::Item>> items = list().snapshot();
    ASSERT_TRUE(items);
    QStringList seen;
    for (const AutostartLoginItemList::Item& item : *items)
        seen.append(item.fileName + QLatin1Char(' ') + item.entryPath + QLatin1Char(' ') + item.resolvedPath);
    // Comparing the whole list checks the order of the items as well as their fields.
    EXPECT_EQ(seen,
              (QStringList{
                  "linked.desktop " + userFolder() + "/linked.desktop " + notes,
                  "replaced.desktop " + userFolder() + "/replaced.desktop " + notes,
                  "tray.desktop " + systemFolder() + "/tray.desktop " + systemFolder() + "/tray.desktop",
              }));
    EXPECT_EQ(items->at(2).contents, autostartEntry("Tray", "tray-applet --start"));
}

TEST_F(AutostartLoginItemListTest, MissingFoldersListNothingAndAnUnlistableOneMakesTheListUnavailable)
{
    // A folder that is missing counts as empty and gives an empty list; below, one that cannot be
    // listed gives no list, so callers can tell "nothing there" from "unknown".
    const std::optional<QList<AutostartLoginItemList::Item>> none = list().snapshot();
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->isEmpty());

    // Root lists any folder, so a file stands in the folder's place.
    fixture.addFile(userFolder(), "not a folder");
    EXPECT_EQ(list().snapshot(), std::nullopt);
}

TEST_F(AutostartLoginItemListTest, RemovingWritesAHiddenUserEntryInPlaceOfALinkWithoutWritingThroughIt)
{
    const QByteArray outside = autostartEntry("Outside", "/usr/bin/outside");
    const QString outsidePath = fixture.addFile(fixture.rootPath() + "/elsewhere/outside.desktop", outside);
    fixture.addSymlink(userFolder() + "/outside.desktop", outsidePath);
    fixture.addFile(systemFolder() + "/system.desktop", autostartEntry("System", "/usr/bin/system"));
    const std::optional<QList<AutostartLoginItemList::Item>> items = list().snapshot();
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 2);

    // Both kinds of item go through the same call: one is a link in the user folder, the other
    // exists only in the system folder.
    for (const AutostartLoginItemList::Item& item : *items)
        EXPECT_EQ(list().remove(item), 0);
    EXPECT_EQ(test::fileContents(outsidePath), outside);
    // The link has been replaced by a regular file, which is why its target above kept every byte.
    EXPECT_FALSE(QFileInfo(userFolder() + "/outside.desktop").isSymLink());
    // The new user entry is the system's text with Hidden=true placed right after the group
    // header; the system's own file stays as it was.
    EXPECT_EQ(test::fileContents(userFolder() + "/system.desktop"),
              "[Desktop Entry]\nHidden=true\nType=Application\nName=System\nExec=/usr/bin/system\n");
    EXPECT_EQ(test::fileContents(systemFolder() + "/system.desktop"), autostartEntry("System", "/usr/bin/system"));
    const std::optional<QList<AutostartLoginItemList::Item>> after = list().snapshot();
    ASSERT_TRUE(after);
    EXPECT_TRUE(after->isEmpty());

    // The writer's error number becomes the result of remove(), where 0 stands for success.
    const AutostartLoginItemList refusing = list([](const QString&, const QByteArray&) { return EACCES; });
    EXPECT_EQ(refusing.remove(items->first()), EACCES);
}

TEST_F(AutostartLoginItemListTest, TheHostListReadsTheConfigurationHomeAndTheSystemPlace)
{
    const SystemLocations system = SystemLocations::underRoot(fixture.rootPath());
    {
        // The block ends this override before the second one below begins.
        const ScopedEnvironmentVariable configHome("XDG_CONFIG_HOME", QByteArray("/somewhere/config"));
        const AutostartLoginItemList host = AutostartLoginItemList::host(fixture.homePath(), system);
        EXPECT_EQ(host.userFolder(), QStringLiteral("/somewhere/config/autostart"));
        EXPECT_EQ(host.systemFolder(), systemFolder());
    }
    // A relative configuration home is ignored, as the desktop's base-folder rules say.
    const ScopedEnvironmentVariable configHome("XDG_CONFIG_HOME", QByteArray("relative/config"));
    // The expected folder is .config/autostart in the fixture's home, the same as if the variable
    // gave nothing usable.
    EXPECT_EQ(AutostartLoginItemList::host(fixture.homePath(), system).userFolder(), userFolder());
}

} // namespace
