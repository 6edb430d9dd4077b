/*
 * Checks the stored text of the distribution editions in both directions and the capabilities that
 * DirectCapabilityProvider reports. Decoding is strict: a text that is merely close to a stored
 * value gives nullopt, so a caller has to handle an unknown edition.
 */
#include "platform/foundation/DistributionEdition.h"
#include "platform/foundation/CapabilityProvider.h"

#include <gtest/gtest.h>

using namespace corvane;

namespace {

TEST(DistributionEdition, StoredValuesRoundTrip)
{
    const struct {
        DistributionEdition edition;
        const char* storedValue;
    } cases[] = {
        {DistributionEdition::direct, "Direct"},
        {DistributionEdition::appStore, "AppStore"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.storedValue);
        EXPECT_EQ(toString(c.edition), QLatin1String(c.storedValue));
        EXPECT_EQ(distributionEditionFromString(QLatin1String(c.storedValue)), c.edition);
    }
}

TEST(DistributionEdition, OnlyTheExactStoredValueDecodes)
{
    // These miss a stored value by letter case or by a space or line break at either end, or are
    // empty. Decoding must therefore neither fold case nor trim.
    for (const char* text : {"appStore", "direct", "DIRECT", "Direct ", " AppStore", "AppStore\n", ""}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(distributionEditionFromString(QLatin1String(text)), std::nullopt);
    }
}

TEST(DirectCapabilityProvider, ApplicationRunsAsTheDirectEdition)
{
    const DirectCapabilityProvider provider;
    // The queries go through the base class, as they would in code that knows nothing of the
    // concrete provider.
    const CapabilityProvider& capabilities = provider;

    EXPECT_EQ(capabilities.edition(), DistributionEdition::direct);
    EXPECT_TRUE(capabilities.supportsFullDiskAccess());
    EXPECT_FALSE(capabilities.usesSecurityScopedFolders());
    EXPECT_TRUE(capabilities.supportsCustomUpdates());
}

} // namespace
