/*
 * Checks that boolean properties of the application context and their stored settings stay in step
 * in both directions. Writing the property reaches the defaults file, and changing the stored
 * value updates the property, with the change signal sent only when the value read really differs.
 * Each test runs once for each stored flag and reaches the property by name through Qt's
 * meta-object system, so one set of tests serves them all.
 */
#include "app/shell/AppContext.h"
#include "platform/foundation/UserDefaults.h"
#include "selfupdate/UpdateFakes.h"
#include "support/TemporaryDirectory.h"

#include <QMetaProperty>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using namespace corvane;

namespace {

// The stored settings the context binds both ways, by property name and key.
struct StoredFlag {
    const char* property;
    const char* key;
};

// A flag added here goes through every test of the suite.
constexpr StoredFlag kStoredFlags[] = {
    {"hasCompletedOnboarding", "onboarding.completed"},
    {"sidebarFolded", "sidebar.folded"},
};

class AppContextStoredSettingsTest : public ::testing::TestWithParam<StoredFlag> {
protected:
    // The context is handed a pointer to the fixture's defaults, which therefore have to outlive
    // it; the tests keep it in a local variable. The update transport is a fake.
    std::unique_ptr<AppContext> makeContext()
    {
        AppContextSetup setup;
        setup.defaults = &defaults;
        setup.hostedByTestRunner = true;
        setup.inventory.hostedByTestRunner = true;
        setup.updates = test::testUpdateConfiguration();
        setup.makeUpdateTransport = [] { return std::make_unique<test::FakeUpdateTransport>(); };
        return std::make_unique<AppContext>(std::move(setup));
    }

    QString key() const { return QString::fromLatin1(GetParam().key); }

    static bool read(const AppContext& context) { return context.property(GetParam().property).toBool(); }

    // Looks up the property's own change signal, so that the table need not name it. The spy is a
    // QObject and cannot be copied, hence the pointer.
    static std::unique_ptr<QSignalSpy> spyOn(AppContext& context)
    {
        const QMetaObject* meta = context.metaObject();
        const QMetaProperty property = meta->property(meta->indexOfProperty(GetParam().property));
        EXPECT_TRUE(property.hasNotifySignal());
        return std::make_unique<QSignalSpy>(&context, property.notifySignal());
    }

    test::TemporaryDirectory dir;
    // Declared after the directory, so it is built once the directory exists and destroyed before
    // the directory is.
    UserDefaults defaults{dir.filePath("defaults.plist")};
};

TEST_P(AppContextStoredSettingsTest, ReadsTheStoredValueAndFalseOtherwise)
{
    struct Case {
        const char* name;
        QVariant stored;
        bool expected;
    };
    const Case cases[] = {
        {"absent", QVariant(), false},
        {"true", QVariant(true), true},
        {"false", QVariant(false), false},
        // Another type reads as absent, not as its truthiness.
        {"a string", QVariant(QStringLiteral("yes")), false},
        {"an integer", QVariant(qint64(1)), false},
    };
    for (const Case& c : cases) {
        // An invalid QVariant leaves no value under the key, which is how the "absent" row is
        // made. The context is built only afterwards, so this covers the first reading and not the
        // following of changes.
        defaults.setValue(key(), c.stored);
        const auto context = makeContext();
        EXPECT_EQ(read(*context), c.expected) << c.name;
    }
}

TEST_P(AppContextStoredSettingsTest, WritesThroughToTheStore)
{
    const auto context = makeContext();
    const auto changes = spyOn(*context);

    // setProperty returns false when the class declares no property of that name, so a misspelt
    // name in the table is caught here.
    ASSERT_TRUE(context->setProperty(GetParam().property, true));

    EXPECT_EQ(defaults.boolValue(key()), true);
    // A second object over the same file shows that the value has reached the disk and not only
    // the memory of the first.
    EXPECT_EQ(UserDefaults(defaults.filePath()).boolValue(key()), true);
    EXPECT_TRUE(read(*context));
    EXPECT_EQ(changes->count(), 1);

    // Writing the value it already holds still stores it but announces nothing.
    ASSERT_TRUE(context->setProperty(GetParam().property, true));
    EXPECT_EQ(changes->count(), 1);

    ASSERT_TRUE(context->setProperty(GetParam().property, false));
    EXPECT_EQ(defaults.boolValue(key()), false);
    EXPECT_FALSE(read(*context));
    EXPECT_EQ(changes->count(), 2);
}

TEST_P(AppContextStoredSettingsTest, FollowsChangesMadeElsewhere)
{
    struct Step {
        const char* name;
        QVariant stored;
        bool expected;
        // The running total of signals, not those of one step. Setting true twice leaves it at 1;
        // the string reads as false and raises it to 2, true again to 3, and the removal to 4.
        int changes;
    };
    const Step steps[] = {
        {"set true", QVariant(true), true, 1},
        {"set true again", QVariant(true), true, 1},
        {"replaced by another type", QVariant(QStringLiteral("yes")), false, 2},
        {"set true once more", QVariant(true), true, 3},
        {"removed", QVariant(), false, 4},
    };
    const auto context = makeContext();
    const auto changes = spyOn(*context);
    for (const Step& step : steps) {
        defaults.setValue(key(), step.stored);
        EXPECT_EQ(read(*context), step.expected) << step.name;
        EXPECT_EQ(changes->count(), step.changes) << step.name;
    }
}

TEST_P(AppContextStoredSettingsTest, OtherKeysAnnounceNothing)
{
    const auto context = makeContext();
    const auto changes = spyOn(*context);
    for (const StoredFlag& other : kStoredFlags) {
        // The flag under test is skipped, as changing it would rightly send the signal.
        if (QString::fromLatin1(other.key) != key())
            defaults.setValue(QString::fromLatin1(other.key), true);
    }
    defaults.setValue(QStringLiteral("settings.playSounds"), false);

    EXPECT_FALSE(read(*context));
    EXPECT_EQ(changes->count(), 0);
}

INSTANTIATE_TEST_SUITE_P(StoredFlags, AppContextStoredSettingsTest, ::testing::ValuesIn(kStoredFlags),
                         [](const ::testing::TestParamInfo<StoredFlag>& info) {
                             // The property name becomes part of the test's name, so it may hold
                             // only letters, digits and underscores and must be unique in the
                             // table.
                             return std::string(info.param.property);
                         });

} // namespace
