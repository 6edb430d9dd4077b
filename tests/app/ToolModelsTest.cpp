#include "app/shell/ToolModels.h"

#include "app/AppDependencies.h"
#include "app/FakeToolViewModel.h"
#include "cleanup/execution/PreparedCleanupExecution.h"
#include "disk/DiskWorkCoordinator.h"
#include "support/TemporaryDirectory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using namespace corvane;
using namespace corvane::test;

namespace {

constexpr int waitMs = 10000;

class ToolModelsTest : public ::testing::Test {
protected:
    ToolModels::Setup setup()
    {
        ToolModels::Setup setup;
        setup.dependencies = &dependencies;
        setup.diskWork = &diskWork;
        return setup;
    }

    // Every summary's announcement, to see which of them a change reached.
    struct Spies {
        explicit Spies(ToolModels& tools)
            : routes(&tools, &ToolModels::routesWithResultsChanged)
            , busy(&tools, &ToolModels::busyRoutesChanged)
            , roots(&tools, &ToolModels::authorizedRootsChanged)
            , installersTab(&tools, &ToolModels::showsInstallersTabChanged)
            , values(&tools, &ToolModels::toolValuesChanged)
        {
        }
        QSignalSpy routes;
        QSignalSpy busy;
        QSignalSpy roots;
        QSignalSpy installersTab;
        QSignalSpy values;
    };

    AppDependencies dependencies { nullptr, nullptr };
    DiskWorkCoordinator diskWork;
};

TEST_F(ToolModelsTest, StartsWithNothingMarkedAndTheVerifiedCleanupIdle)
{
    ToolModels tools(setup());
    ASSERT_NE(tools.cleanupPlan(), nullptr);
    ASSERT_NE(tools.cleanupExecution(), nullptr);
    EXPECT_EQ(tools.cleanupPlan()->publishedLoadState(), CleanupPlanViewModel::LoadState::Loading);
    EXPECT_EQ(tools.values(), ToolValues {});
    EXPECT_TRUE(tools.routesWithResults().isEmpty());
    EXPECT_TRUE(tools.busyRoutes().isEmpty());
    EXPECT_TRUE(tools.authorizedRoots().isEmpty());
    EXPECT_FALSE(tools.showsInstallersTab());
    EXPECT_TRUE(tools.property("routesWithResults").toStringList().isEmpty());
    EXPECT_TRUE(tools.property("busyRoutes").toMap().isEmpty());
}

TEST_F(ToolModelsTest, SummariesAnnounceOnlyWhatChanged)
{
    ToolModels tools(setup());
    FakeToolViewModel junk(tools);
    Spies spies(tools);

    junk.set([](ToolValues& t) {
        t.junk.state.phase = QStringLiteral("scanning");
        t.junk.state.scanFraction = 0.26;
    });
    // Read on the next turn, not while the tool is still storing its state.
    EXPECT_EQ(spies.values.count(), 0);
    ASSERT_TRUE(spies.values.wait(waitMs));
    EXPECT_EQ(tools.busyRoutes(), (QHash<AppRoute, int> { { AppRoute::junkCleanup, 25 } }));
    EXPECT_EQ(tools.property("busyRoutes").toMap(), (QVariantMap { { QStringLiteral("junkCleanup"), 25 } }));
    EXPECT_EQ(spies.busy.count(), 1);
    EXPECT_EQ(spies.routes.count(), 0);
    EXPECT_EQ(spies.roots.count(), 0);
    EXPECT_EQ(spies.installersTab.count(), 0);

    // New progress that rounds to the same mark: the values changed, no summary did.
    junk.set([](ToolValues& t) {
        t.junk.state.phase = QStringLiteral("scanning");
        t.junk.state.scanFraction = 0.27;
    });
    ASSERT_TRUE(spies.values.wait(waitMs));
    EXPECT_EQ(spies.values.count(), 2);
    EXPECT_EQ(spies.busy.count(), 1);

    // An announcement that changes nothing at all announces nothing.
    junk.touch();
    QCoreApplication::processEvents();
    EXPECT_EQ(spies.values.count(), 2);
    EXPECT_EQ(spies.busy.count(), 1);
    EXPECT_EQ(spies.routes.count(), 0);
}

TEST_F(ToolModelsTest, EachSummaryFollowsItsTools)
{
    ToolModels tools(setup());
    FakeToolViewModel scan(tools);
    FakeToolViewModel others(tools);
    Spies spies(tools);
    AuthorizedScanRoot root { QUuid::createUuid(), QStringLiteral("Projects"), {}, false, {} };

    scan.set([&](ToolValues& t) {
        t.scan.authorizedRoots = { root };
        t.scan.state.phase = QStringLiteral("scanComplete");
    });
    others.set([](ToolValues& t) {
        t.installers.showsTab = true;
        t.largeOldFiles.phase = QStringLiteral("loaded");
        t.backgroundItems.hasResults = true;
    });
    ASSERT_TRUE(spies.values.wait(waitMs));
    // Both tools changed in one turn: read once.
    EXPECT_EQ(spies.values.count(), 1);
    EXPECT_EQ(tools.routesWithResults(), (QSet<AppRoute> { AppRoute::smartScan, AppRoute::loginItems }));
    EXPECT_EQ(tools.property("routesWithResults").toStringList(),
        (QStringList { QStringLiteral("smartScan"), QStringLiteral("loginItems") }));
    EXPECT_EQ(tools.authorizedRoots(), QList<AuthorizedScanRoot> { root });
    EXPECT_TRUE(tools.showsInstallersTab());
    EXPECT_EQ(spies.routes.count(), 1);
    EXPECT_EQ(spies.roots.count(), 1);
    EXPECT_EQ(spies.installersTab.count(), 1);
    EXPECT_EQ(spies.busy.count(), 0);
}

TEST_F(ToolModelsTest, TheVerifiedCleanupIsFollowed)
{
    ToolModels tools(setup());
    QSignalSpy values(&tools, &ToolModels::toolValuesChanged);
    // Without a recovery store a staged cleanup fails at once.
    tools.cleanupExecution()->stage(PreparedCleanupExecution {});
    ASSERT_TRUE(values.wait(waitMs));
    EXPECT_EQ(tools.values().cleanupExecution.phase, QStringLiteral("failed"));
}

TEST_F(ToolModelsTest, SavedDuplicateResultsAreDeletedAndNothingElse)
{
    TemporaryDirectory dir;
    const AppPaths paths(AppPaths::Locations { dir.filePath("home"), dir.filePath("data"), dir.filePath("cache"), {},
        dir.filePath("tmp") });
    const QDir support(paths.applicationSupport());
    const QString saved = support.filePath(QStringLiteral("DuplicateFinderResults.json"));
    const QString other = dir.writeFile(QStringLiteral("data/Corvane/DuplicateFinderIgnore.json"), "[]");
    const QString elsewhere = dir.writeFile(QStringLiteral("DuplicateFinderResults.json"), "{}");

    enum class Kind { file, folder, link, missing };
    const struct {
        const char* name;
        Kind kind;
        bool remains;
    } cases[] = {
        { "a saved file", Kind::file, false },
        // A link is removed itself; what it points at is not the app's to delete.
        { "a link to another file", Kind::link, false },
        { "a folder of that name", Kind::folder, true },
        { "nothing saved", Kind::missing, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        switch (c.kind) {
        case Kind::file:
            dir.writeFile(QStringLiteral("data/Corvane/DuplicateFinderResults.json"), "{}");
            break;
        case Kind::folder:
            dir.makeDirectory(QStringLiteral("data/Corvane/DuplicateFinderResults.json/inner"));
            break;
        case Kind::link:
            ASSERT_TRUE(QFile::link(elsewhere, saved));
            break;
        case Kind::missing:
            break;
        }
        ToolModels::Setup withPaths = setup();
        withPaths.paths = paths;
        ToolModels tools(withPaths);
        EXPECT_EQ(QFileInfo(saved).exists() || QFileInfo(saved).isSymLink(), c.remains);
        EXPECT_TRUE(QFile::exists(other));
        EXPECT_TRUE(QFile::exists(elsewhere));
        QDir(saved).removeRecursively();
    }
}

} // namespace
