/*
 * Checks which single status menuBarActivity reports when several tools are busy at once. Each row
 * of the table pairs an edit of the tool values with the title, detail and progress expected from
 * it, or with nullopt when the menu bar should show nothing. The loop builds fresh values from
 * each edit, so rows share no state and can be reordered or added freely. Rows about precedence
 * make two or more tools busy and expect only the winner's words and progress.
 */
#include "app/shell/MenuBarActivity.h"

#include "app/ToolValuesFixture.h"

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

// The verified cleanup stopping after its item, with or without knowing how far it came.
void stoppingCleanup(ToolValues& t, bool knowsProgress)
{
    // Here 1 of 4 gives 0.25. The counts are set whether or not the progress is known, so
    // hasProgress alone separates the two rows that use this.
    t.cleanupExecution.phase = QStringLiteral("stoppingAfterCurrentItem");
    t.cleanupExecution.hasProgress = knowsProgress;
    t.cleanupExecution.completedItemCount = 1;
    t.cleanupExecution.totalItemCount = 4;
}

void duplicatesScanning(ToolValues& t)
{
    // The file name and 0.4 differ from the junk scan's location and 0.7, so a wrong winner shows
    // up in the detail and the progress as well as in the title.
    t.duplicates.state.phase = QStringLiteral("scanning");
    t.duplicates.state.progress = 0.4;
    t.duplicates.state.currentFile = QStringLiteral("IMG_1.jpg");
}

void junkScanning(ToolValues& t)
{
    t.junk.state.phase = QStringLiteral("scanning");
    t.junk.state.scanFraction = 0.7;
    t.junk.state.currentLocation = QStringLiteral("~/Library/Caches");
}

TEST(MenuBarActivity, TheFirstBusyToolInOrderOfPrecedence)
{
    // Simulator deletion, verified cleanup and the developer scan all report under this title, so
    // in their rows the detail is what tells them apart.
    const QString developer = QStringLiteral("Developer Cleanup");
    const struct {
        const char* name;
        ToolEdit edit;
        std::optional<MenuBarActivityStatus> expected;
    } cases[] = {
        {"nothing busy", {}, std::nullopt},
        {"simulator deletion wins over a scan",
         [](ToolValues& t) {
             // The deleted one is second in the list, so taking the first simulator's name instead
             // of matching the identifier would fail. The next row has no match and expects the
             // generic word.
             t.simulators.simulators = {{QStringLiteral("A"), QStringLiteral("iPhone 15")},
                                        {QStringLiteral("B"), QStringLiteral("iPad Air")}};
             t.simulators.deletingIdentifiers = {QStringLiteral("B")};
             // The scan's 0.4 must not leak into the result: a deletion reports no progress.
             duplicatesScanning(t);
         },
         MenuBarActivityStatus{developer, QStringLiteral("Deleting iPad Air\u2026"), std::nullopt}},
        {"a deleted simulator not in the list",
         [](ToolValues& t) { t.simulators.deletingIdentifiers = {QStringLiteral("gone")}; },
         MenuBarActivityStatus{developer, QStringLiteral("Deleting simulator\u2026"), std::nullopt}},
        {"verified cleanup wins over every scan",
         [](ToolValues& t) {
             // 3 of 4 items gives 0.75, and the current item's name becomes the detail.
             t.cleanupExecution.phase = QStringLiteral("cleaning");
             t.cleanupExecution.hasProgress = true;
             t.cleanupExecution.completedItemCount = 3;
             t.cleanupExecution.totalItemCount = 4;
             t.cleanupExecution.currentItemName = QStringLiteral("DerivedData");
             t.scan.state.phase = QStringLiteral("scanning");
             junkScanning(t);
         },
         MenuBarActivityStatus{developer, QStringLiteral("DerivedData"), 0.75}},
        {"verified cleanup with nothing to do is full",
         [](ToolValues& t) {
             // The counts and the item name stay as the fixture leaves them. The expected progress
             // is full, while junk cleaning with nothing to do expects 0.0, so the two tools must
             // not share one rule for an empty total.
             t.cleanupExecution.phase = QStringLiteral("cleaning");
             t.cleanupExecution.hasProgress = true;
         },
         MenuBarActivityStatus{developer, QStringLiteral("Cleaning verified items\u2026"), 1.0}},
        {"stopping with a progress", [](ToolValues& t) { stoppingCleanup(t, true); },
         MenuBarActivityStatus{developer, QStringLiteral("Cleaning verified items\u2026"), 0.25}},
        {"stopping without a progress hides no scan",
         [](ToolValues& t) {
             // The counts still say 1 of 4, but without hasProgress the stopping cleanup is passed
             // over and the scan below it is reported.
             stoppingCleanup(t, false);
             duplicatesScanning(t);
         },
         MenuBarActivityStatus{QStringLiteral("Duplicate Finder"), QStringLiteral("IMG_1.jpg"), 0.4}},
        {"smart scan preparing",
         [](ToolValues& t) {
             // The kind picks the title: the next row leaves it alone and gets the developer title
             // for the same phase.
             t.scan.scanKind = SmartScanKind::smartScan;
             t.scan.state.phase = QStringLiteral("preparing");
         },
         MenuBarActivityStatus{QStringLiteral("Smart Scan"), QStringLiteral("Preparing scan\u2026"), std::nullopt}},
        {"developer scan preparing", [](ToolValues& t) { t.scan.state.phase = QStringLiteral("preparing"); },
         MenuBarActivityStatus{developer, QStringLiteral("Preparing scan\u2026"), std::nullopt}},
        {"developer scan with its category",
         [](ToolValues& t) {
             t.scan.state.phase = QStringLiteral("scanning");
             t.scan.state.currentCategory = QStringLiteral("Xcode");
             t.scan.state.fraction = 0.3;
         },
         MenuBarActivityStatus{developer, QStringLiteral("Xcode"), 0.3}},
        {"a whole smart scan pass is not named",
         [](ToolValues& t) {
             // This phase yields no status of its own, so the tool that is scanning at that moment
             // is named instead.
             t.scan.state.phase = QStringLiteral("scanningAll");
             junkScanning(t);
         },
         MenuBarActivityStatus{QStringLiteral("Junk Cleanup"), QStringLiteral("~/Library/Caches"), 0.7}},
        {"similar photos",
         [](ToolValues& t) {
             t.similarPhotos.state.phase = QStringLiteral("scanning");
             t.similarPhotos.state.progress = 0.2;
             t.similarPhotos.state.currentFile = QStringLiteral("beach.heic");
         },
         MenuBarActivityStatus{QStringLiteral("Similar Photos"), QStringLiteral("beach.heic"), 0.2}},
        {"screenshots with a progress",
         [](ToolValues& t) {
             t.screenshots.phase = QStringLiteral("scanning");
             // The location is what makes the scan reportable: the next row sets the same phase
             // without one and expects nothing. No fraction is reported either way.
             t.screenshots.currentLocation = QStringLiteral("Desktop");
         },
         MenuBarActivityStatus{QStringLiteral("Screenshot Finder"), QStringLiteral("Desktop"), std::nullopt}},
        {"screenshots without a progress", [](ToolValues& t) { t.screenshots.phase = QStringLiteral("scanning"); },
         std::nullopt},
        {"uninstaller moving while junk scans",
         [](ToolValues& t) {
             t.appUninstaller.phase = QStringLiteral("executing");
             junkScanning(t);
         },
         MenuBarActivityStatus{QStringLiteral("Applications"),
                               QStringLiteral("Moving verified items to the Trash\u2026"), std::nullopt}},
        {"junk cleaning three of twelve",
         [](ToolValues& t) {
             // 3 of 12 items gives 0.25.
             t.junk.state.phase = QStringLiteral("cleaning");
             t.junk.state.completedItemCount = 3;
             t.junk.state.totalItemCount = 12;
             t.junk.state.currentItemName = QStringLiteral("x.cache");
         },
         MenuBarActivityStatus{QStringLiteral("Junk Cleanup"), QStringLiteral("x.cache"), 0.25}},
        {"junk cleaning with nothing to do is empty",
         [](ToolValues& t) { t.junk.state.phase = QStringLiteral("cleaning"); },
         MenuBarActivityStatus{QStringLiteral("Junk Cleanup"), QString(), 0.0}},
        {"junk cleaning past its total is held at full",
         [](ToolValues& t) {
             t.junk.state.phase = QStringLiteral("cleaning");
             // 15 of 12 would be 1.25, which must be capped at 1.0. With no item name the detail
             // stays empty, unlike verified cleanup, which falls back to a sentence.
             t.junk.state.completedItemCount = 15;
             t.junk.state.totalItemCount = 12;
         },
         MenuBarActivityStatus{QStringLiteral("Junk Cleanup"), QString(), 1.0}},
        {"finished tools are not busy",
         [](ToolValues& t) {
             t.cleanupExecution.phase = QStringLiteral("completed");
             t.duplicates.state.phase = QStringLiteral("completed");
             t.junk.state.phase = QStringLiteral("completed");
             // A paused scan counts as not busy, just like the completed phases above.
             t.scan.state.phase = QStringLiteral("paused");
         },
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<MenuBarActivityStatus> activity = menuBarActivity(toolValues(c.edit));
        // Fatal on purpose: once both sides agree, a present activity means expected is present
        // too, so the dereferences below are valid. A mismatch ends the whole test and later rows
        // do not run.
        ASSERT_EQ(activity.has_value(), c.expected.has_value());
        if (activity) {
            EXPECT_EQ(activity->title, c.expected->title);
            EXPECT_EQ(activity->detail, c.expected->detail);
            // Compared exactly, without a tolerance. That holds because the fractions are either
            // passed through unchanged or quotients such as 3/4 that a double stores exactly.
            EXPECT_EQ(activity->progress, c.expected->progress);
        }
    }
}

} // namespace
