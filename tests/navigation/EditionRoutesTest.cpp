/*
 * Walks every route through both editions: direct leaves none out, while appStore leaves out
 * exactly the six in the set below.
 */
#include "navigation/EditionRoutes.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace corvane;

namespace {

TEST(EditionRoutesTest, OnlyTheStoreEditionLeavesRoutesOut)
{
    const QSet<AppRoute> heldBackInStore{AppRoute::tuneUp,          AppRoute::loginItems,
                                         AppRoute::backgroundItems, AppRoute::applicationPermissions,
                                         AppRoute::appUpdater,      AppRoute::performance};
    // Comparing with contains() tests both sides, so a newly added route that the store edition
    // leaves out fails until it is listed.
    for (const AppRoute route : allAppRoutes()) {
        EXPECT_FALSE(isLeftOut(route, DistributionEdition::direct)) << toString(route).toStdString();
        EXPECT_EQ(isLeftOut(route, DistributionEdition::appStore), heldBackInStore.contains(route))
            << toString(route).toStdString();
    }
}

} // namespace
