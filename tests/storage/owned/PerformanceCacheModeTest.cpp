/*
 * Checks the three cache modes: their text form, the limits that belong to them, and how the
 * current mode is read from stored defaults. Text is matched exactly, and the reader falls back to
 * balanced, so a bad setting gives a usable mode and not an error.
 */
#include "storage/owned/PerformanceCacheMode.h"

#include "platform/foundation/UserDefaults.h"

#include "support/TemporaryDirectory.h"
#include "support/TestConstants.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {

using corvane::test::MiB;

TEST(PerformanceCacheMode, EachModeCarriesItsRawValueLimitAndBudget)
{
    // The limits are 0, 32 and 160 MiB, the budgets 64 and 256 MiB. Minimal has no budget at all,
    // which is distinct from a budget of 0.
    const struct {
        PerformanceCacheMode mode;
        const char* rawValue;
        qint64 fingerprintLimit;
        std::optional<qint64> budget;
    } cases[] = {
        {PerformanceCacheMode::minimal, "minimal", 0, std::nullopt},
        {PerformanceCacheMode::balanced, "balanced", 33554432, 67108864},
        {PerformanceCacheMode::faster, "faster", 167772160, 268435456},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rawValue);
        EXPECT_EQ(toString(c.mode), QLatin1String(c.rawValue));
        EXPECT_EQ(performanceCacheModeFromString(QLatin1String(c.rawValue)), c.mode);
        EXPECT_EQ(fingerprintCacheLimit(c.mode), c.fingerprintLimit);
        EXPECT_EQ(performanceCacheBudget(c.mode), c.budget);
    }
    EXPECT_EQ(fingerprintCacheLimit(PerformanceCacheMode::balanced), 32 * MiB);
}

TEST(PerformanceCacheMode, TheStoredValueIsReadAfreshAndAnythingUnknownMeansBalanced)
{
    test::TemporaryDirectory directory;
    UserDefaults defaults(directory.filePath(QStringLiteral("defaults.plist")));
    // The key is spelled out because renaming it would lose the choice users have already stored.
    const QString key = QStringLiteral("settings.performanceCacheMode");
    ASSERT_EQ(performanceCacheModeDefaultsKey(), key);

    const struct {
        const char* name;
        QVariant stored;
        PerformanceCacheMode expected;
    } cases[] = {
        {"nothing stored", QVariant(), PerformanceCacheMode::balanced},
        {"minimal", QStringLiteral("minimal"), PerformanceCacheMode::minimal},
        {"faster", QStringLiteral("faster"), PerformanceCacheMode::faster},
        {"balanced", QStringLiteral("balanced"), PerformanceCacheMode::balanced},
        {"wrong case", QStringLiteral("Faster"), PerformanceCacheMode::balanced},
        {"padded", QStringLiteral(" minimal"), PerformanceCacheMode::balanced},
        {"empty text", QString(), PerformanceCacheMode::balanced},
        {"another type", QVariant(qint64(0)), PerformanceCacheMode::balanced},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same defaults object is rewritten each round, so an answer remembered from the round
        // before would fail, for example when minimal is followed by faster.
        defaults.setValue(key, c.stored);
        EXPECT_EQ(currentPerformanceCacheMode(defaults), c.expected);
    }
}

} // namespace
