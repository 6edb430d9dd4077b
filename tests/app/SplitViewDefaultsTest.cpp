/*
 * Fills a settings file with keys near to and far from the split view prefix, clears the frames,
 * then checks each key in the live object and in one read afresh.
 */
#include "app/SplitViewDefaults.h"

#include "platform/foundation/UserDefaults.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {

TEST(SplitViewDefaults, RemovesOnlyKeysThatBeginWithThePrefix)
{
    struct Case {
        const char* key;
        bool removed;
    };
    // The match is case-sensitive and starts at the first character. "Frames0" goes because no
    // separator is needed after the prefix, while "NSSplitView Subview" stays because it is
    // shorter than the prefix.
    const Case cases[] = {
        {"NSSplitView Subview Frames", true},
        {"NSSplitView Subview Frames Main Window, SidebarNavigationSplitView", true},
        {"NSSplitView Subview Frames0", true},
        {"Old NSSplitView Subview Frames", false},
        {"nssplitview subview frames sidebar", false},
        {"NSSplitView Subview", false},
        {"sidebar.folded", false},
    };
    test::TemporaryDirectory dir;
    UserDefaults defaults(dir.filePath("defaults.plist"));
    // One value for every key, so the name alone can decide.
    for (const Case& c : cases)
        defaults.setValue(QString::fromUtf8(c.key), QStringLiteral("{{0, 0}, {240, 900}}"));

    clearSplitViewFrames(defaults);

    // What was removed is gone from the file too, not only from memory.
    const UserDefaults reread(dir.filePath("defaults.plist"));
    for (const Case& c : cases) {
        EXPECT_EQ(defaults.contains(QString::fromUtf8(c.key)), !c.removed) << c.key;
        EXPECT_EQ(reread.contains(QString::fromUtf8(c.key)), !c.removed) << c.key;
    }
}

} // namespace
