/*
 * Runs the observer on a real tool container holding one fake tool and checks what reaches the
 * sound output, the cheer signal and the two callbacks. A test edits the fake's values, waits for
 * the container to read them, then looks at what was recorded. Values set before observe() are the
 * starting point; later ones are compared with what came before.
 */
#include "app/shell/ToolEventsObserver.h"

#include "app/AppDependencies.h"
#include "app/FakeToolViewModel.h"
#include "app/QuietInstallers.h"
#include "app/shell/ToolEvents.h"
#include "disk/DiskWorkCoordinator.h"
#include "platform/foundation/UserDefaults.h"
#include "support/TemporaryDirectory.h"
#include "support/TestConstants.h"
#include "ui/LFSound.h"
#include "ui/LFSoundOutput.h"
#include "ui/LFSoundPlayer.h"
#include "ui/SidebarFuzzleSignal.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::test;

namespace {

using corvane::test::waitMs;

// Keeps the sounds in the order they were asked for, where a real output would be heard.
class RecordingOutput final : public LFSoundOutput {
public:
    void preload(const QList<LFSound>&) override {}
    void play(LFSound sound) override { played.append(sound); }
    QList<LFSound> played;
};

// The observer over a container with one fake tool, a player whose clock stands still and
// recorders in place of the root view's two operations.
class ToolEventsObserverTest : public ::testing::Test {
protected:
    ToolEventsObserverTest()
    {
        // The setup is finished in a lambda because the installers are filled in after the other
        // fields. It holds pointers to members of this fixture, which are declared before tools
        // and so outlive it.
        tools = std::make_unique<ToolModels>([this] {
            ToolModels::Setup setup{nullptr, &dependencies, {}, std::nullopt, &diskWork, &defaults};
            setup.installers = quietInstallers(dir.path());
            return setup;
        }());
        tool = std::make_unique<FakeToolViewModel>(*tools);
    }

    // Not part of the constructor, so a test can put values or settings in place before the
    // observer starts.
    void observe()
    {
        observer = std::make_unique<ToolEventsObserver>(
            *tools, &player, cheer, [this] { ++syncs; },
            [this](const CleanupReport& report) { reports.push_back(report); });
    }

    // Sets the tool's value and waits until the container has read it.
    void change(ToolEdit edit)
    {
        // The spy must exist before the edit, or the signal could be missed. Waiting after each
        // edit also keeps two quick changes from being read as one.
        QSignalSpy read(tools.get(), &ToolModels::toolValuesChanged);
        tool->set(std::move(edit));
        ASSERT_TRUE(read.wait(waitMs));
    }

    TemporaryDirectory dir;
    UserDefaults defaults{dir.filePath(QStringLiteral("defaults.plist"))};
    RecordingOutput output;
    // The clock always answers 1000, so any repeated sound falls within the repeat window.
    LFSoundPlayer player{defaults, output, [] { return qint64(1000); }};
    // A signal of the fixture's own, not the shared one, so the spy counts this test's cheers
    // alone.
    SidebarFuzzleSignal cheer;
    QSignalSpy cheers{&cheer, &SidebarFuzzleSignal::didClean};
    AppDependencies dependencies{nullptr, nullptr};
    DiskWorkCoordinator diskWork;
    std::unique_ptr<ToolModels> tools;
    std::unique_ptr<FakeToolViewModel> tool;
    // Declared after what it refers to, and so destroyed before it.
    std::unique_ptr<ToolEventsObserver> observer;
    int syncs = 0;
    std::vector<CleanupReport> reports;
};

TEST_F(ToolEventsObserverTest, WhatIsThereWhenItStartsSetsNothingOff)
{
    // A finished clean and a running scan would both set something off if they were compared with
    // empty values.
    change([](ToolValues& t) {
        t.junk.state = {QStringLiteral("completed"), 0, {}, 0, 0, {}, 4, 400};
        t.scan.state.phase = QStringLiteral("scanning");
    });
    observe();
    tool->touch();
    QCoreApplication::processEvents();
    EXPECT_TRUE(output.played.isEmpty());
    EXPECT_EQ(cheers.count(), 0);
    EXPECT_EQ(syncs, 0);
    EXPECT_TRUE(reports.empty());
}

TEST_F(ToolEventsObserverTest, TwoQuickRemovalsAreBothReportedAndCheeredButHeardOnce)
{
    observe();
    // The two removals differ in their serial alone, 1 and then 2, and that is enough for two
    // reports.
    change([](ToolValues& t) { t.largeOldFiles.lastRemoval = {1, 3, 3000}; });
    change([](ToolValues& t) { t.largeOldFiles.lastRemoval = {2, 3, 3000}; });

    const CleanupReport expected{QStringLiteral("Large & Old Files Cleanup"), 3, 3000, std::nullopt, std::nullopt};
    EXPECT_EQ(reports, (std::vector<CleanupReport>{expected, expected}));
    EXPECT_EQ(cheers.count(), 2);
    // The player drops the same sound again within its repeat window.
    EXPECT_EQ(output.played, QList<LFSound>{LFSound::cleanDone});
    EXPECT_EQ(syncs, 0);
}

TEST_F(ToolEventsObserverTest, ASmartScanCleanCheersWithoutAReport)
{
    // Set before the observer starts, so that the step to "optimizationComplete" is the one change
    // it sees.
    change([](ToolValues& t) { t.scan.state.phase = QStringLiteral("verifying"); });
    observe();
    change([](ToolValues& t) { t.scan.state.phase = QStringLiteral("optimizationComplete"); });
    EXPECT_EQ(output.played, QList<LFSound>{LFSound::cleanDone});
    EXPECT_EQ(cheers.count(), 1);
    EXPECT_EQ(syncs, 1);
    EXPECT_TRUE(reports.empty());
}

TEST_F(ToolEventsObserverTest, SoundsOffStillCheersAndReports)
{
    // The setting silences the player; the cheer and the report do not pass through it.
    defaults.setValue(QStringLiteral("settings.playSounds"), false);
    observe();
    change([](ToolValues& t) {
        t.simulators.latestDeletionReceipt =
            SimulatorDeletionReceiptValue{QStringLiteral("iPhone 15"), QStringLiteral("iOS 18"), std::nullopt, {}};
    });
    EXPECT_TRUE(output.played.isEmpty());
    EXPECT_EQ(cheers.count(), 1);
    // The receipt names no size, so every byte figure is 0, while the simulator still counts as
    // one item.
    EXPECT_EQ(reports, (std::vector<CleanupReport>{{QStringLiteral("Simulator Deleted"), 1, 0, qint64(0), qint64(0)}}));
}

} // namespace
