/*
 * Checks a boolean setting bound to one key of a defaults store: what it reads, when it writes and
 * when it announces a change. The setting works only once it has both a store and a key, which the
 * fixture gives it. An absent value, or one of another type, falls back to the default value.
 */
#include "StoredBool.h"

#include "platform/foundation/UserDefaults.h"
#include "support/TemporaryDirectory.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace corvane;

namespace {

class StoredBoolTest : public ::testing::Test {
protected:
    StoredBoolTest()
    {
        setting.setDefaults(&defaults);
        setting.setKey(QStringLiteral("sidebar.folded"));
    }

    // Declared in the order of need: the folder holds the file, the store uses the file and the
    // setting points to the store, so the setting is destroyed first.
    test::TemporaryDirectory dir;
    UserDefaults defaults{dir.filePath("defaults.plist")};
    StoredBool setting;
};

TEST_F(StoredBoolTest, ReadsTheDefaultUnlessABooleanIsStored)
{
    struct Case {
        const char* name;
        QVariant stored;
        bool defaultValue;
        bool value;
    };
    const Case cases[] = {
        {"absent, default off", QVariant(), false, false},
        {"absent, default on", QVariant(), true, true},
        {"stored off over default on", QVariant(false), true, false},
        {"stored on", QVariant(true), false, true},
        {"text reads as absent", QVariant(QStringLiteral("true")), false, false},
        {"integer reads as absent", QVariant(qint64(1)), false, false},
    };
    for (const Case& c : cases) {
        // The invalid QVariant of the absent cases stands for no stored value.
        defaults.setValue(setting.key(), c.stored);
        setting.setDefaultValue(c.defaultValue);
        EXPECT_EQ(setting.value(), c.value) << c.name;
    }
}

TEST_F(StoredBoolTest, WritesAtOnceAndFollowsChangesMadeElsewhere)
{
    QSignalSpy changes(&setting, &StoredBool::valueChanged);

    setting.toggle();
    EXPECT_EQ(defaults.boolValue(QStringLiteral("sidebar.folded")), true);
    // A second store opened on the same file already reads the new value, so the write has reached
    // the disk.
    EXPECT_EQ(UserDefaults(dir.filePath("defaults.plist")).boolValue(QStringLiteral("sidebar.folded")), true);

    defaults.setValue(QStringLiteral("sidebar.folded"), false);
    EXPECT_FALSE(setting.value());
    // Another key must stay silent: the two signals are the toggle and the outside change to this
    // key.
    defaults.setValue(QStringLiteral("settings.playSounds"), false);

    EXPECT_EQ(changes.count(), 2);
}

TEST_F(StoredBoolTest, ChangingTheKeyAnnouncesTheNewValue)
{
    defaults.setValue(QStringLiteral("settings.playSounds"), true);
    QSignalSpy changes(&setting, &StoredBool::valueChanged);

    // The old key has no value and reads false while the new one holds true, so the switch is a
    // change of value.
    setting.setKey(QStringLiteral("settings.playSounds"));

    EXPECT_TRUE(setting.value());
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(StoredBoolTest, WithoutAStoreNothingIsWritten)
{
    StoredBool detached;
    detached.setKey(QStringLiteral("sidebar.folded"));
    detached.setDefaultValue(true);

    detached.setValue(false);

    // With no store to keep the false, the value stays at its default of true.
    EXPECT_TRUE(detached.value());
    EXPECT_FALSE(defaults.contains(QStringLiteral("sidebar.folded")));
}

} // namespace
