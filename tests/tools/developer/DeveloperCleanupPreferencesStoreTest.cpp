/*
 * Checks how pinned path prefixes are read back from user defaults. Each case writes a value to a
 * defaults file in its own temporary directory, builds the store on it and asks for the list or
 * for one path.
 */
#include "tools/developer/DeveloperCleanupPreferencesStore.h"

#include "platform/foundation/UserDefaults.h"
#include "support/TemporaryDirectory.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {

TEST(DeveloperCleanupPreferencesStoreTest, LoadsTheStoredListOfTextsOnly)
{
    struct Case {
        const char* name;
        QVariant stored;
        QStringList pinned;
    };
    // One element that is not a text voids the whole list, and b, a, b comes back as a, b.
    const Case cases[] = {
        {"nothing stored", QVariant(), {}},
        {"a single text", QVariant(QStringLiteral("Library/Caches")), {}},
        {"a list with a number", QVariantList{QStringLiteral("a"), qint64(1)}, {}},
        {"duplicates collapse",
         QVariantList{QStringLiteral("b"), QStringLiteral("a"), QStringLiteral("b")},
         {QStringLiteral("a"), QStringLiteral("b")}},
    };
    for (const Case& c : cases) {
        test::TemporaryDirectory dir;
        UserDefaults defaults(dir.filePath("defaults.plist"));
        // The key is spelled out here rather than taken from key(), so renaming it in the store
        // fails this test.
        defaults.setValue(QStringLiteral("DeveloperCleanupPinnedRelativePathPrefixes"), c.stored);
        const DeveloperCleanupPreferencesStore store(defaults);
        EXPECT_EQ(store.pinnedPrefixList(), c.pinned) << c.name;
    }
}

TEST(DeveloperCleanupPreferencesStoreTest, PinsAreExactTexts)
{
    test::TemporaryDirectory dir;
    UserDefaults defaults(dir.filePath("defaults.plist"));
    defaults.setValue(DeveloperCleanupPreferencesStore::key(), QStringList{QStringLiteral("Library/Caches")});
    const DeveloperCleanupPreferencesStore store(defaults);

    EXPECT_TRUE(store.isPinned(QStringLiteral("Library/Caches")));
    // A pin covers neither the folders below it nor another letter case.
    EXPECT_FALSE(store.isPinned(QStringLiteral("Library/Caches/Homebrew")));
    EXPECT_FALSE(store.isPinned(QStringLiteral("library/caches")));
}

} // namespace
