#include "ViewModelFixtures.h"

#include "disk/DiskWorkCoordinator.h"
#include "platform/apps/ApplicationLastUseReading.h"
#include "platform/apps/RunningApplicationInstance.h"
#include "support/HomeFixture.h"
#include "tools/uninstaller/ApplicationUninstallPlanningError.h"

#include <QDir>
#include <QUrl>

#include <atomic>

namespace corvane {
namespace {

using namespace std::chrono_literals;
using test::waitFor;

class NoLastUse final : public ApplicationLastUseReading {
public:
    std::optional<QDateTime> lastUse(const QString&) const override { return std::nullopt; }
};

// A running copy of an application that quits once it has been checked for a given number of times.
class FakeInstance final : public RunningApplicationInstance {
public:
    explicit FakeInstance(QString identifier)
        : identifier_(std::move(identifier))
    {
    }
    qint64 processIdentifier() const override { return 4242; }
    std::optional<QString> bundlePath() const override { return std::nullopt; }
    std::optional<QString> bundleIdentifier() const override { return identifier_; }
    QString localizedName() const override { return identifier_; }
    ActivationPolicy activationPolicy() const override { return ActivationPolicy::regular; }
    bool isTerminated() const override { return false; }
    bool terminate() override
    {
        ++terminateRequests;
        return true;
    }

    std::atomic<int> terminateRequests = 0;

private:
    QString identifier_;
};

struct ReviewFixture {
    test::HomeFixture home;
    ManualClock clock;
    DiskWorkCoordinator coordinator;
    std::shared_ptr<FakeInstance> instance = std::make_shared<FakeInstance>(QStringLiteral("com.example.viewer"));
    // How many listings still show the instance; negative: always.
    std::atomic<int> listingsWhileRunning = -1;
    std::optional<QUrl> panelAnswer;
    std::optional<FolderPickerRequest> panelRequest;
    QString bundle = home.addApplication(
        {.name = QStringLiteral("Viewer"), .bundleIdentifier = QStringLiteral("com.example.viewer")});
    test::PoolDrain drain;

    ReviewFixture()
    {
        home.addFile(QStringLiteral("Library/Preferences/com.example.viewer.plist"), QByteArray(3000, 'p'));
        home.addFile(QStringLiteral("Library/Caches/com.example.viewer/data"), QByteArray(9000, 'c'));
    }

    std::unique_ptr<AppUninstallerViewModel> make()
    {
        AppUninstallerEnvironment environment;
        environment.clock = &clock;
        environment.lastUse = std::make_shared<NoLastUse>();
        environment.system = SystemLocations::underRoot(home.rootPath());
        environment.home = home.homePath();
        environment.coordinator = &coordinator;
        environment.runningApplications = [this] {
            const int left = listingsWhileRunning.load();
            if (left == 0)
                return RunningApplicationInstances{};
            if (left > 0)
                --listingsWhileRunning;
            return RunningApplicationInstances{instance};
        };
        environment.chooseApplicationPanel = [this](const FolderPickerRequest& request,
                                                    FolderPickerCompletion completion) {
            panelRequest = request;
            completion(panelAnswer);
        };
        return std::make_unique<AppUninstallerViewModel>(
            DistributionEdition::direct,
            InstalledApplicationInventoryService::make({home.applicationsPath()}, home.libraryPath(),
                                                       RelatedDataScope::withLibraryData),
            nullptr, nullptr, ListReload::afterRemoval, std::move(environment));
    }
};

TEST(AppUninstallerReview, InspectsWithProgressAndTicksTheRecommendedItems)
{
    ReviewFixture fixture;
    auto model = fixture.make();
    QList<ApplicationInspectionProgress> reports;
    QObject::connect(model.get(), &AppUninstallerViewModel::inspectionProgressChanged, model.get(), [&] {
        if (model->inspectionProgress())
            reports.append(*model->inspectionProgress());
    });

    const QFuture<void> review = model->reviewApplication(fixture.bundle + QStringLiteral("/"));
    EXPECT_EQ(model->stateKind(), AppUninstallerState::Kind::inspecting);
    waitFor(review);

    ASSERT_EQ(model->stateKind(), AppUninstallerState::Kind::ready) << model->failureMessage().toStdString();
    const ApplicationFootprint footprint = *model->footprint();
    EXPECT_EQ(footprint.application.bundleURL, fixture.bundle);
    EXPECT_TRUE(footprint.application.isRunning);
    ASSERT_GE(reports.size(), 4);
    EXPECT_EQ(reports.first().applicationName, QStringLiteral("Viewer"));
    EXPECT_EQ(reports.first().totalPlaces, 0);
    EXPECT_EQ(reports[1].totalPlaces, 3);
    EXPECT_EQ(reports[1].currentPlace, QStringLiteral("Application"));
    EXPECT_EQ(reports.last().checkedPlaces, 3);
    EXPECT_FALSE(reports.last().currentPlace);
    EXPECT_FALSE(model->inspectionProgress());
    EXPECT_FALSE(fixture.coordinator.isOccupied()) << "the turn went back";

    QSet<QString> recommended;
    qint64 recommendedBytes = 0;
    for (const OwnedApplicationItem& item : footprint.items) {
        if (item.reviewStatus() == ApplicationItemReviewStatus::recommended) {
            recommended.insert(item.candidate.id);
            recommendedBytes += item.candidate.allocatedSize;
        }
    }
    ASSERT_FALSE(recommended.isEmpty());
    EXPECT_EQ(model->selectedItemIdentifiers(), recommended);
    EXPECT_EQ(model->selectedBytes(), recommendedBytes);

    const QString some = *recommended.cbegin();
    model->toggleItem(QStringLiteral("unknown"));
    EXPECT_EQ(model->selectedItemIdentifiers(), recommended);
    model->toggleItem(some);
    EXPECT_FALSE(model->selectedItemIdentifiers().contains(some));
    model->toggleItem(some);
    EXPECT_TRUE(model->selectedItemIdentifiers().contains(some));
    model->toggleItem(some);
    model->selectRecommendedItems();
    EXPECT_EQ(model->selectedItemIdentifiers(), recommended);

    model->reset();
    EXPECT_EQ(model->stateKind(), AppUninstallerState::Kind::idle);
    EXPECT_TRUE(model->selectedItemIdentifiers().isEmpty());
    EXPECT_EQ(model->selectedBytes(), 0);
    model->toggleItem(some);
    EXPECT_TRUE(model->selectedItemIdentifiers().isEmpty());
}

TEST(AppUninstallerReview, BundleReachedThroughALinkFailsAndTheTurnGoesOn)
{
    ReviewFixture fixture;
    const QString link = fixture.home.addSymlink(QStringLiteral("Linked.app"), fixture.bundle);
    auto model = fixture.make();

    waitFor(model->inspectApplication(link));
    EXPECT_EQ(model->state(),
              AppUninstallerState::failed(
                  QStringLiteral("The application bundle contains symbolic links and cannot be moved safely.")));
    EXPECT_FALSE(model->inspectionProgress());
    QCoreApplication::processEvents();
    QFuture<DiskWorkTurn> other = fixture.coordinator.acquireAsync();
    ASSERT_TRUE(other.isFinished()) << "another tool gets the turn right after";
    other.takeResult().release();

    fixture.home.addDirectory(QStringLiteral("Empty.app"));
    waitFor(model->inspectApplication(fixture.home.path(QStringLiteral("Empty.app"))));
    EXPECT_EQ(model->state(),
              AppUninstallerState::failed(QStringLiteral("A selected item does not have exact ownership evidence.")));
    QCoreApplication::processEvents();
    EXPECT_FALSE(fixture.coordinator.isOccupied());
}

TEST(AppUninstallerReview, OpenPanelCancelledChangesNothingChosenInspectsThePathAsGiven)
{
    ReviewFixture fixture;
    auto model = fixture.make();
    QSignalSpy states(model.get(), &AppUninstallerViewModel::stateChanged);

    fixture.panelAnswer = QUrl::fromLocalFile(fixture.home.path(QStringLiteral("Documents")));
    waitFor(model->chooseApplication());
    EXPECT_EQ(states.count(), 0);
    EXPECT_EQ(fixture.panelRequest->title, QStringLiteral("Choose an application to review"));
    EXPECT_EQ(fixture.panelRequest->prompt, QStringLiteral("Review Application"));

    const QString given = fixture.home.applicationsPath() + QStringLiteral("/./Viewer.app");
    fixture.panelAnswer = QUrl::fromLocalFile(given);
    const QFuture<void> chosen = model->chooseApplication();
    EXPECT_EQ(model->stateKind(), AppUninstallerState::Kind::inspecting);
    EXPECT_EQ(model->inspectionProgress()->bundleURL, given);
    waitFor(chosen);
    ASSERT_EQ(model->stateKind(), AppUninstallerState::Kind::ready);
    EXPECT_EQ(model->footprint()->application.bundleURL, fixture.bundle);
}

TEST(AppUninstallerReview, QuitWaitsForTheApplicationToGo)
{
    ReviewFixture fixture;
    auto model = fixture.make();
    waitFor(model->loadInstalledApplications());
    waitFor(model->reviewApplication(fixture.bundle));
    ASSERT_EQ(model->stateKind(), AppUninstallerState::Kind::ready);
    const QSet<QString> ticks = model->selectedItemIdentifiers();

    // The first listing finds it to send the request, the first three checks still see it.
    fixture.listingsWhileRunning = 4;
    const QFuture<void> quit = model->quitApplication();
    EXPECT_TRUE(model->isQuittingApplication());
    for (int sleep = 0; sleep < 3; ++sleep) {
        ASSERT_TRUE(fixture.clock.waitForSleepers(1));
        fixture.clock.advance(250ms);
    }
    waitFor(quit);
    EXPECT_EQ(fixture.instance->terminateRequests, 1);
    ASSERT_EQ(model->stateKind(), AppUninstallerState::Kind::ready);
    EXPECT_FALSE(model->footprint()->application.isRunning);
    EXPECT_FALSE(model->installedApplications()[0].application.isRunning);
    EXPECT_EQ(model->selectedItemIdentifiers(), ticks);
    EXPECT_FALSE(model->isQuittingApplication());
    EXPECT_FALSE(model->quitDidNotFinish());
}

TEST(AppUninstallerReview, QuitThatNeverFinishesAndQuitAfterLeavingTheReview)
{
    ReviewFixture fixture;
    auto model = fixture.make();
    waitFor(model->reviewApplication(fixture.bundle));
    ASSERT_EQ(model->stateKind(), AppUninstallerState::Kind::ready);

    const QFuture<void> quit = model->quitApplication();
    for (int sleep = 0; sleep < 40; ++sleep) {
        ASSERT_TRUE(fixture.clock.waitForSleepers(1));
        fixture.clock.advance(250ms);
    }
    waitFor(quit);
    EXPECT_TRUE(model->quitDidNotFinish());
    EXPECT_FALSE(model->isQuittingApplication());
    EXPECT_TRUE(model->footprint()->application.isRunning);

    const QFuture<void> again = model->quitApplication();
    EXPECT_FALSE(model->quitDidNotFinish());
    model->reset();
    for (int sleep = 0; sleep < 40; ++sleep) {
        ASSERT_TRUE(fixture.clock.waitForSleepers(1));
        fixture.clock.advance(250ms);
    }
    waitFor(again);
    EXPECT_FALSE(model->isQuittingApplication());
    EXPECT_FALSE(model->quitDidNotFinish());
    EXPECT_EQ(model->stateKind(), AppUninstallerState::Kind::idle);
}

TEST(AppUninstallerReview, RefreshLeavesAReviewWhoseBundleWasDeleted)
{
    ReviewFixture fixture;
    auto model = fixture.make();
    waitFor(model->reviewApplication(fixture.bundle));
    ASSERT_EQ(model->stateKind(), AppUninstallerState::Kind::ready);

    waitFor(model->refreshApplications());
    EXPECT_EQ(model->stateKind(), AppUninstallerState::Kind::ready);
    EXPECT_FALSE(model->isCheckingUpdateSources());

    ASSERT_TRUE(QDir(fixture.bundle).removeRecursively());
    waitFor(model->refreshApplications());
    EXPECT_EQ(model->stateKind(), AppUninstallerState::Kind::idle);
    EXPECT_TRUE(model->selectedItemIdentifiers().isEmpty());
}

} // namespace
} // namespace corvane
