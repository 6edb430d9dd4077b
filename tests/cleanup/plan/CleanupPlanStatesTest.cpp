/*
 * Checks the small value types a cleanup plan is shown with: the safety state of a row, the load
 * state of the whole plan, and the item that pairs a record with its safety state. Reports built
 * by the support helpers go into the state factories, and the tests compare the text, the kind and
 * the report that come out. No view model, thread or event loop takes part.
 */
#include "PlanTestSupport.h"

#include "cleanup/plan/CleanupPlanItem.h"
#include "cleanup/plan/CleanupPlanLoadState.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

// A blocked state shows the message of its first failed check in list order: passed, failed
// "second", passed, failed "fourth" gives "second". When no failed check is there to quote, a
// fixed sentence takes its place. An unavailable state shows its own message unchanged, with no
// such fallback.
TEST(CleanupPlanSafetyState, DisplayTextByCase)
{
    const auto blockedWith = [](QList<PreflightCheck> checks) {
        return CleanupPlanSafetyState::blocked(planReport(QStringLiteral("r"), std::move(checks)));
    };
    struct Case {
        const char* name;
        CleanupPlanSafetyState state;
        QString expected;
    };
    const Case cases[] = {
        {"checking", CleanupPlanSafetyState::checking(), QString::fromUtf8("Running a fresh safety check\u2026")},
        {"passed",
         CleanupPlanSafetyState::passed(planReport(QStringLiteral("r"), {passedCheck(PreflightCheckKind::rule)})),
         QStringLiteral("Ready to include in the preview.")},
        {"second of two failures shown first",
         blockedWith({passedCheck(PreflightCheckKind::rule), failedCheck(PreflightCheckKind::supportedSystem, "second"),
                      passedCheck(PreflightCheckKind::lowRisk),
                      failedCheck(PreflightCheckKind::recoverability, "fourth")}),
         QStringLiteral("second")},
        {"blocked without checks", blockedWith({}), QStringLiteral("This item did not pass preflight.")},
        {"blocked with passed checks only", blockedWith({passedCheck(PreflightCheckKind::rule)}),
         QStringLiteral("This item did not pass preflight.")},
        {"unavailable keeps its message", CleanupPlanSafetyState::unavailable(QStringLiteral("Why.")),
         QStringLiteral("Why.")},
        {"unavailable with an empty message", CleanupPlanSafetyState::unavailable(QString()), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.state.displayText(), c.expected) << c.name;
}

// A report without checks counts as blocked, so a pass takes at least one check and no failed one.
// Merely asking whether all checks passed would be true for an empty list and would let an
// unchecked item through.
TEST(CleanupPlanSafetyState, VerdictFromReport)
{
    struct Case {
        const char* name;
        QList<PreflightCheck> checks;
        CleanupPlanSafetyState::Case expected;
    };
    const Case cases[] = {
        {"no checks at all", {}, CleanupPlanSafetyState::Case::blocked},
        {"all passed",
         {passedCheck(PreflightCheckKind::rule), passedCheck(PreflightCheckKind::lowRisk)},
         CleanupPlanSafetyState::Case::passed},
        {"one failed",
         {passedCheck(PreflightCheckKind::rule), failedCheck(PreflightCheckKind::lowRisk, "no")},
         CleanupPlanSafetyState::Case::blocked},
    };
    for (const Case& c : cases) {
        const CleanupPreflightReport report = planReport(QStringLiteral("r"), c.checks);
        const CleanupPlanSafetyState state = CleanupPlanSafetyState::fromReport(report);
        EXPECT_EQ(state.kind(), c.expected) << c.name;
        // Ends the test here on a null report, before the next line would dereference it.
        ASSERT_NE(state.report(), nullptr) << c.name;
        EXPECT_EQ(*state.report(), report) << c.name;
    }
    // These two states carry no report, so a caller has to test the pointer before reading through
    // it.
    EXPECT_EQ(CleanupPlanSafetyState::checking().report(), nullptr);
    EXPECT_EQ(CleanupPlanSafetyState::unavailable(QStringLiteral("x")).report(), nullptr);
}

TEST(CleanupPlanStates, EqualityFollowsCaseAndPayload)
{
    // Both records are built from the same argument, so the inequality below has to come from the
    // safety state, while id() stays the same whatever that state is.
    const CleanupPlanItem checking{planRecord(QStringLiteral("one")), CleanupPlanSafetyState::checking()};
    const CleanupPlanItem unavailable{planRecord(QStringLiteral("one")),
                                      CleanupPlanSafetyState::unavailable(QString())};
    EXPECT_NE(checking, unavailable);
    EXPECT_EQ(checking.id(), unavailable.id());

    EXPECT_NE(CleanupPlanSafetyState::unavailable(QStringLiteral("a")),
              CleanupPlanSafetyState::unavailable(QStringLiteral("b")));
    // The reports are built alike, so the case alone must keep the two apart.
    EXPECT_NE(CleanupPlanSafetyState::passed(planReport(QStringLiteral("r"), {})),
              CleanupPlanSafetyState::blocked(planReport(QStringLiteral("r"), {})));

    EXPECT_EQ(CleanupPlanLoadState::loading(), CleanupPlanLoadState::loading());
    EXPECT_NE(CleanupPlanLoadState::failed(QStringLiteral("a")), CleanupPlanLoadState::failed(QStringLiteral("b")));
    EXPECT_NE(CleanupPlanLoadState::empty(), CleanupPlanLoadState::loaded());
}
