/*
 * Checks how pinned path prefixes are loaded from user defaults, looked up and written back. Each
 * case opens its own plist in a temporary directory, so no pin carries over from one to the next.
 * The order matters: a value is put into the defaults first, then the store is built on them, and
 * later writes are read back through the same defaults.
 */
#include "tools/developercleanup/DeveloperCleanupPreferencesStore.h"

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
    // One element that is not a text makes the whole list count as empty; the good ones are not
    // picked out. A valid list comes back sorted, so b, a, b loads as a, b.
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
        // The key is spelled out here instead of taken from key(), so renaming it fails this test;
        // pins saved under the old name would no longer be found.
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

TEST(DeveloperCleanupPreferencesStoreTest, EveryToggleWritesTheWholeSortedList)
{
    test::TemporaryDirectory dir;
    UserDefaults defaults(dir.filePath("defaults.plist"));
    const QString key = DeveloperCleanupPreferencesStore::key();
    // The duplicate B must collapse on loading: otherwise the toggle of B further down could leave
    // one behind and the final list would not be empty.
    defaults.setValue(key, QVariantList{QStringLiteral("B"), QStringLiteral("B")});
    DeveloperCleanupPreferencesStore store(defaults);
    int changes = 0;
    QObject::connect(&store, &DeveloperCleanupPreferencesStore::pinnedRelativePathPrefixesChanged, [&] { ++changes; });

    store.togglePin(QStringLiteral("A"));
    EXPECT_EQ(defaults.stringListValue(key), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    store.togglePin(QStringLiteral("B"));
    store.togglePin(QStringLiteral("A"));
    EXPECT_EQ(defaults.stringListValue(key), QStringList());
    // Removing the last pin stores an empty list and does not delete the key.
    EXPECT_TRUE(defaults.contains(key));
    EXPECT_EQ(changes, 3);

    // A single text stored in its place is replaced by a list at the first toggle.
    defaults.setValue(key, QStringLiteral("Library/Caches"));
    DeveloperCleanupPreferencesStore fresh(defaults);
    EXPECT_TRUE(fresh.pinnedRelativePathPrefixes().isEmpty());
    fresh.togglePin(QStringLiteral("Library/Caches/Homebrew"));
    EXPECT_EQ(defaults.stringListValue(key), QStringList{QStringLiteral("Library/Caches/Homebrew")});
}

} // namespace
