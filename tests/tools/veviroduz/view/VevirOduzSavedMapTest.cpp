/*
 * Runs a table of session lists through VevirOduzSavedMap::newest and checks which session is
 * picked for vevirOduzRootID, or that none is. Small integers stand for both the ids and the
 * hours, so a row's expected number names its winner. The loop then finds that winner in the row's
 * own list and compares its id, date and start with the pick.
 */
#include "tools/veviroduz/view/VevirOduzSavedMap.h"

#include "access/AuthorizedScanRootBuiltIns.h"
#include "support/TestConstants.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

InventoryScanSession session(int id, const QUuid& root, InventoryScanStatus status, int startedHour,
                             std::optional<int> completedHour)
{
    InventoryScanSession made;
    // Only the first field of the id is filled, so the loop can rebuild the same QUuid from an
    // expected number. Numbers start at 1, as 0 would give the null QUuid.
    made.id = QUuid(id, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    made.authorizedRootIdentifier = root;
    made.status = status;
    made.startedAt = fixedNow.addSecs(startedHour * 3600);
    if (completedHour)
        made.completedAt = fixedNow.addSecs(*completedHour * 3600);
    return made;
}

TEST(VevirOduzSavedMapTest, TheNewestFinishedMapOfTheSpaceMapRootIsPicked)
{
    const QUuid other = QUuid::createUuid();
    const struct {
        const char* name;
        QList<InventoryScanSession> sessions; // as the store lists them: latest start first
        std::optional<int> expected;
    } cases[] = {
        {"no sessions", {}, std::nullopt},
        {"other roots and running scans never count",
         {session(1, other, InventoryScanStatus::completed, 5, 6),
          session(2, vevirOduzRootID, InventoryScanStatus::scanning, 4, std::nullopt)},
         std::nullopt},
        {"limited and partial scans count",
         {session(3, vevirOduzRootID, InventoryScanStatus::limited, 2, 3),
          session(4, vevirOduzRootID, InventoryScanStatus::partial, 1, 2)},
         3},
        {"the latest end wins over the latest start",
         {session(5, vevirOduzRootID, InventoryScanStatus::completed, 3, 4),
          session(6, vevirOduzRootID, InventoryScanStatus::completed, 1, 9)},
         6},
        {"no end dates a session by its start",
         {session(7, vevirOduzRootID, InventoryScanStatus::partial, 8, std::nullopt),
          session(8, vevirOduzRootID, InventoryScanStatus::completed, 1, 7)},
         7},
        {"of equal dates the one listed first",
         {session(9, vevirOduzRootID, InventoryScanStatus::completed, 2, 5),
          session(10, vevirOduzRootID, InventoryScanStatus::completed, 1, 5)},
         9},
    };
    for (const auto& c : cases) {
        const std::optional<VevirOduzSavedMap> picked = VevirOduzSavedMap::newest(c.sessions, vevirOduzRootID);
        // Ends the test on a mismatch, so a pick that exists also means an expected number exists,
        // and the lookup below may dereference it.
        ASSERT_EQ(picked.has_value(), c.expected.has_value()) << c.name;
        if (!picked)
            continue;
        const auto chosen = std::find_if(c.sessions.cbegin(), c.sessions.cend(), [&](const InventoryScanSession& s) {
            return s.id == QUuid(*c.expected, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        });
        ASSERT_NE(chosen, c.sessions.cend()) << c.name;
        EXPECT_EQ(picked->id, chosen->id) << c.name;
        // Session 7 has no end, so its date is its start at hour 8, which beats the end of session
        // 8 at hour 7.
        EXPECT_EQ(picked->date, chosen->completedAt.value_or(chosen->startedAt)) << c.name;
        EXPECT_EQ(picked->startedAt, chosen->startedAt) << c.name;
    }
}

} // namespace
