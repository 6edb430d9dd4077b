/*
 * Checks three pure functions on literal input, without touching the file system: finding the
 * application around a path, parsing a desktop entry, and rewriting one so that it is hidden. The
 * last two meet in one test, where rewritten text is parsed again to prove that it counts as
 * hidden.
 */
#include "platform/apps/DesktopEntry.h"
#include "platform/apps/EnclosingApplication.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {

// An empty optional means that no application encloses the path.
struct EnclosingCase {
    const char* path;
    std::optional<QString> application;
};

TEST(DesktopEntryTest, TheOutermostApplicationOfAnAbsolutePathEncloses)
{
    // Paths are tidied before the search: in /opt/./tools/../Apps/Tool.app/bin/tool the "."
    // vanishes and "tools/.." cancels out, leaving /opt/Apps/Tool.app. The suffix matches in any
    // letter case, but the answer keeps the spelling given. A relative path has no answer even
    // when it contains a bundle.
    const EnclosingCase cases[] = {
        {"/Applications/Example.app/Contents/MacOS/Example", QStringLiteral("/Applications/Example.app")},
        {"/Applications/Outer.app/Contents/Library/LoginItems/Inner.app/Contents/MacOS/Inner",
         QStringLiteral("/Applications/Outer.app")},
        {"/Applications/Loud.APP/Contents/MacOS/Loud", QStringLiteral("/Applications/Loud.APP")},
        {"/opt/./tools/../Apps/Tool.app/bin/tool", QStringLiteral("/opt/Apps/Tool.app")},
        {"/Applications/Example.app", QStringLiteral("/Applications/Example.app")},
        {"/usr/bin/env", std::nullopt},
        {"/opt/application/bin", std::nullopt},
        {"Applications/Example.app/Contents/MacOS/Example", std::nullopt},
        {"", std::nullopt},
    };
    for (const EnclosingCase& enclosing : cases)
        EXPECT_EQ(enclosingApplicationPath(QString::fromUtf8(enclosing.path)), enclosing.application) << enclosing.path;
}

TEST(DesktopEntryTest, ReadsTheDesktopEntryGroupOnly)
{
    // Each line sets a trap: a translated name before the plain one, spaces around the equals
    // sign, \s standing for a space, a CRLF ending, and a second group that repeats the same keys
    // with other values.
    const QByteArray contents =
        "# made by hand\n"
        "[Desktop Entry]\n"
        "Type=Application\n"
        "Name[de]=Notizen\n"
        "Name = My\\sNotes\n"
        "Exec=\"/Applications/My Notes.app/Contents/MacOS/Notes\" --hidden %U\r\n"
        "Hidden=false\n"
        "[Desktop Action New]\n"
        "Name=New Note\n"
        "Exec=/usr/bin/other\n"
        "Hidden=true\n";
    const std::optional<DesktopEntry> entry = DesktopEntry::parse(contents);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->name, QStringLiteral("My Notes"));
    // The quotes keep the space inside the path, and the arguments after the closing quote are
    // dropped.
    EXPECT_EQ(entry->program(), QStringLiteral("/Applications/My Notes.app/Contents/MacOS/Notes"));
    EXPECT_FALSE(entry->hidden);

    EXPECT_TRUE(DesktopEntry::parse("[Desktop Entry]\nHidden=true\n")->hidden);
    // A missing Exec line leaves the program empty, but the entry still parses; a missing group
    // header, as below, does not.
    EXPECT_EQ(DesktopEntry::parse("[Desktop Entry]\n")->program(), QString());
    EXPECT_EQ(DesktopEntry::parse("Name=Loose\nExec=/usr/bin/loose\n"), std::nullopt);
    EXPECT_EQ(DesktopEntry::parse("[Other]\nName=Other\n"), std::nullopt);
}

TEST(DesktopEntryTest, HidingPutsHiddenFirstInTheGroupAndKeepsEveryOtherLine)
{
    // Hidden appears in two groups. The one in the main group is dropped in favour of the new
    // line, so the key is not given twice, and the one in the action group must survive.
    const QByteArray contents =
        "# keep me\n"
        "[Desktop Entry]\n"
        "Name=Notes\n"
        "Hidden=false\n"
        "Exec=/usr/bin/notes\n"
        "[Desktop Action New]\n"
        "Hidden=false\n";
    EXPECT_EQ(hiddenDesktopEntry(contents),
              QByteArray("# keep me\n"
                         "[Desktop Entry]\n"
                         "Hidden=true\n"
                         "Name=Notes\n"
                         "Exec=/usr/bin/notes\n"
                         "[Desktop Action New]\n"
                         "Hidden=false\n"));
    // The last line has no line break here, and the result must still parse.
    const std::optional<QByteArray> hidden = hiddenDesktopEntry("[Desktop Entry]\nName=Plain");
    ASSERT_TRUE(hidden);
    EXPECT_TRUE(DesktopEntry::parse(*hidden)->hidden);
    EXPECT_EQ(hiddenDesktopEntry("Name=No group\n"), std::nullopt);
}

} // namespace
