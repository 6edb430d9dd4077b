/*
 * Drives an AppUninstallerViewModel through listing and measuring installed applications, with
 * both jobs replaced by lambdas that the tests hold, fail or let run. The lambdas run away from
 * the test's thread, so gates mark the points where one side waits for the other, and a manual
 * clock closes the batching window. A load publishes the list first and then starts a measurement
 * run with a future of its own, so tests that need sizes wait for the two in that order. The last
 * test needs no view model and reads executable times from files on disk.
 */
#include "ViewModelFixtures.h"

#include "cleanup/removal/FileReadError.h"
#include "platform/apps/ApplicationLastUseReading.h"
#include "platform/concurrency/BackgroundPool.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/UserDefaults.h"
#include "support/HomeFixture.h"
#include "support/ItemModelCheck.h"
#include "tools/uninstaller/InstalledApplicationListModel.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <atomic>
#include <cerrno>
#include <mutex>

namespace corvane {
namespace {

using test::Gate;
using test::listedSummary;
using test::measuredSummary;
using test::waitFor;

using Listing = std::function<QList<InstalledApplicationSummary>(
    const InstalledApplicationInventoryService&, const std::function<void(const InstalledApplicationSummary&)>&)>;
using Measuring = std::function<std::optional<InstalledApplicationSummary>(
    const InstalledApplicationInventoryService&, const InstalledApplicationDescriptor&, const std::stop_token&)>;

// Answers from the path alone, so the view model's dates don't depend on the access times of real
// files: "/Apps/Used.app" gets a fixed date, "/Apps/B.app" gets none.
class NoLastUse final : public ApplicationLastUseReading {
public:
    std::optional<QDateTime> lastUse(const QString& path) const override
    {
        if (path.endsWith(QStringLiteral("/Used.app")))
            return QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC);
        return std::nullopt;
    }
};

// Members are built from top to bottom and destroyed from bottom to top, and the order matters:
// defaults needs a path from home, and cache is given the address of defaults. Models made here
// get the address of clock too, so a model must not outlive its fixture. The tests ensure this by
// declaring the fixture first.
struct ListFixture {
    test::HomeFixture home;
    ManualClock clock;
    UserDefaults defaults{home.path(QStringLiteral("defaults.plist"))};
    std::shared_ptr<ApplicationSizeCache> cache = std::make_shared<ApplicationSizeCache>(&defaults);
    test::PoolDrain drain; // last, so the workers end before the rest goes

    // Callers pass lambdas that capture their locals by reference and run on workers, so those
    // locals must outlive the listing and measuring jobs.
    std::unique_ptr<AppUninstallerViewModel> make(Listing list, Measuring measure = {})
    {
        AppUninstallerViewModel::Environment environment;
        environment.clock = &clock;
        environment.lastUse = std::make_shared<NoLastUse>();
        environment.sizeCache = cache;
        environment.home = home.homePath();
        environment.list = std::move(list);
        // An empty std::function tests as false, so without a measure argument each application is
        // measured as 4096.
        environment.measure = measure ? std::move(measure)
                                      : [](const auto&, const InstalledApplicationDescriptor& application,
                                           const std::stop_token&) { return measuredSummary(application, 4096); };
        return std::make_unique<AppUninstallerViewModel>(
            DistributionEdition::direct, InstalledApplicationInventoryService::make({}, {}, {}), nullptr, nullptr,
            ListReload::afterRemoval, std::move(environment));
    }
};

// Two gates split the listing into a streaming phase, held while the partial list is checked, and
// a final phase whose result replaces that list.
TEST(AppUninstallerList, StreamsNamesInBatchesThenShowsTheSortedListAndMeasuresIt)
{
    ListFixture fixture;
    Gate discovered;
    Gate finishListing;
    const InstalledApplicationSummary first = listedSummary(QStringLiteral("/Apps/B.app"), QStringLiteral("B"));
    // Once "." and the trailing slash are cleaned away, this is the path of the first find. The
    // second find is therefore dropped: two rows appear below, not three, and the row keeps the
    // name B instead of taking B2.
    const InstalledApplicationSummary again = listedSummary(QStringLiteral("/Apps/./B.app/"), QStringLiteral("B2"));
    const InstalledApplicationSummary used = listedSummary(QStringLiteral("/Apps/Used.app"), QStringLiteral("A"));
    auto model = fixture.make([&](const auto&, const auto& onDiscovered) {
        onDiscovered(first);
        onDiscovered(again);
        onDiscovered(used);
        // Tells the test that all three finds were reported. The listing then blocks, so the load
        // cannot finish while the partial list is being checked.
        discovered.open();
        finishListing.wait();
        return QList<InstalledApplicationSummary>{used, first};
    });
    test::ItemModelCheck check(model->applicationModel());
    // Attached before the load starts, so that a publication made too early is counted and fails
    // the check for zero.
    QSignalSpy published(model.get(), &AppUninstallerViewModel::installedApplicationsChanged);

    const QFuture<void> load = model->loadInstalledApplications();
    EXPECT_TRUE(model->isLoadingInstalledApplications());
    EXPECT_TRUE(model->loadInstalledApplications().isFinished()) << "a second load returns at once";
    discovered.wait();
    QCoreApplication::processEvents();
    // The batching window is a sleep on the manual clock. Waiting for the sleeper first makes sure
    // that the advance of 250 ms has something to wake. The 30000 ms below is just the limit for
    // the signal to arrive.
    ASSERT_TRUE(fixture.clock.waitForSleepers(1));
    EXPECT_EQ(published.count(), 0) << "nothing shows before the window closes";
    fixture.clock.advance(std::chrono::milliseconds(250));
    ASSERT_TRUE(published.wait(30000));

    ASSERT_EQ(model->installedApplications().size(), 2);
    // Streamed rows stand in the order of discovery, B then A, and the name reported last is the
    // one shown as being discovered. The finished listing returns A before B, so index 0 changes
    // from B to A once the gate opens.
    EXPECT_EQ(model->installedApplications()[0].application.displayName, QStringLiteral("B"));
    EXPECT_EQ(model->installedApplications()[1].application.displayName, QStringLiteral("A"));
    EXPECT_EQ(model->discoveringName(), QStringLiteral("A"));
    EXPECT_EQ(model->applicationModel()->rowCount(), 2);

    finishListing.open();
    waitFor(load);
    EXPECT_FALSE(model->isLoadingInstalledApplications());
    EXPECT_FALSE(model->discoveringName());
    EXPECT_EQ(model->installedApplications()[0].application.displayName, QStringLiteral("A"));
    // The pair reads as measured and total: 0 of 2 right after the load, then no value at all when
    // the run is over.
    EXPECT_EQ(model->sizeMeasurement(), (AppUninstallerViewModel::SizeMeasurement{0, 2}));

    waitFor(model->sizeMeasurementFinished());
    EXPECT_FALSE(model->sizeMeasurement());
    for (const InstalledApplicationSummary& summary : model->installedApplications())
        EXPECT_EQ(summary.applicationSize, 4096);
    // B.app has no last use and gets no key at all, so a missing key means "unknown" and no
    // invalid date has to be handled.
    EXPECT_EQ(model->lastUsedDates().keys(), QStringList{QStringLiteral("/Apps/Used.app")});
    EXPECT_EQ(model->applicationModel()
                  ->data(model->applicationModel()->index(0),
                         static_cast<int>(InstalledApplicationListModel::Role::hasLastUsed))
                  .toBool(),
              true);
    // QJsonObject returns its keys sorted, so the comparison doesn't depend on which application
    // was measured first. A missing entry becomes empty bytes, which parse to an empty object and
    // fail the key check instead of dereferencing nothing.
    const QJsonObject stored =
        QJsonDocument::fromJson(fixture.defaults.dataValue(ApplicationSizeCache::storageKey()).value_or(QByteArray()))
            .object();
    EXPECT_EQ(stored.keys(), (QStringList{QStringLiteral("/Apps/B.app"), QStringLiteral("/Apps/Used.app")}));
    EXPECT_TRUE(check.failures().isEmpty()) << check.text();

    // Outer blanks, the newline and upper case don't keep the query from finding its one row. Text
    // made of blanks alone counts as no filter and brings both rows back.
    model->setSearchText(QStringLiteral("  com.EXAMPLE.b \n"));
    ASSERT_EQ(model->filteredApplications().size(), 1);
    EXPECT_EQ(model->applicationModel()->rowCount(), 1);
    model->setSearchText(QStringLiteral(" \n"));
    EXPECT_EQ(model->filteredApplications().size(), 2);
    EXPECT_TRUE(check.failures().isEmpty()) << check.text();
}

// A failed load must not leave old data on show: the installed list and the ownership list are
// both filled first, so that their emptying can be seen.
TEST(AppUninstallerList, FailedListingEmptiesTheListAndTheNextLoadClearsTheError)
{
    ListFixture fixture;
    std::atomic<int> calls = 0;
    Gate lastListing;
    const InstalledApplicationSummary only = listedSummary(QStringLiteral("/Apps/A.app"), QStringLiteral("A"));
    // The list, the ownership list after it, a failing reload, then a listing held at the gate.
    auto model = fixture.make([&](const InstalledApplicationInventoryService&, const auto&) {
        // The counter is atomic because listings run on workers. Storing the new value once keeps
        // both comparisons below about the same listing, even if another one starts meanwhile.
        const int call = ++calls;
        if (call == 3)
            throw FileReadError(QStringLiteral("/Apps"), EACCES);
        if (call == 4)
            lastListing.wait();
        return QList<InstalledApplicationSummary>{only};
    });
    waitFor(model->loadInstalledApplications());
    waitFor(model->sizeMeasurementFinished());
    // Waiting for the first load before starting this one fixes the numbering: this listing is
    // call 2, which leaves call 3, the one that throws, for the reload.
    waitFor(model->loadOwnershipApplications());
    ASSERT_TRUE(model->ownershipApplications());
    ASSERT_EQ(model->installedApplications().size(), 1);

    waitFor(model->loadInstalledApplications());
    EXPECT_TRUE(model->installedApplications().isEmpty());
    EXPECT_FALSE(model->ownershipApplications());
    // The expected text comes from an equal error, so the check ties the model to the error's own
    // description and not to a copy of its wording.
    EXPECT_EQ(model->inventoryError(), FileReadError(QStringLiteral("/Apps"), EACCES).description());
    EXPECT_FALSE(model->discoveringName());
    EXPECT_FALSE(model->isLoadingInstalledApplications());

    const QFuture<void> next = model->loadInstalledApplications();
    // The fourth listing can't have returned yet, as its gate is closed. The error was therefore
    // cleared by the start of the load and not by its success.
    EXPECT_FALSE(model->inventoryError()) << "cleared before the listing runs";
    lastListing.open();
    waitFor(next);
    EXPECT_EQ(model->installedApplications().size(), 1);
}

// A CancellationError thrown by the listing itself, with no stop requested by the test, is treated
// like other errors: the load ends, the description is kept and the list is empty.
TEST(AppUninstallerList, ListingThatGivesUpWithACancellationEndsAsAFailedLoad)
{
    ListFixture fixture;
    auto model = fixture.make([](const InstalledApplicationInventoryService&,
                                 const auto&) -> QList<InstalledApplicationSummary> { throw CancellationError(); });
    waitFor(model->loadInstalledApplications());
    EXPECT_FALSE(model->isLoadingInstalledApplications()) << "the page is not left waiting";
    EXPECT_EQ(model->inventoryError(), CancellationError().description());
    EXPECT_TRUE(model->installedApplications().isEmpty());
}

TEST(AppUninstallerList, UpdateAssessmentsFollowEachLoadedList)
{
    ListFixture fixture;
    InstalledApplicationSummary store = listedSummary(QStringLiteral("/Apps/Store.app"), QStringLiteral("Store"));
    store.application.updateMechanism = ApplicationUpdateMechanism::appStore();
    InstalledApplicationSummary browser = listedSummary(QStringLiteral("/Apps/Browser.app"), QStringLiteral("Browser"));
    browser.application.updateMechanism =
        ApplicationUpdateMechanism::externallyManaged(QStringLiteral("Google Update"));
    const InstalledApplicationSummary loner = listedSummary(QStringLiteral("/Apps/Loner.app"), QStringLiteral("Loner"));
    // Guards listed, which workers read during a listing and the test replaces between loads. An
    // empty optional makes the next listing throw.
    std::mutex listMutex;
    std::optional<QList<InstalledApplicationSummary>> listed = QList<InstalledApplicationSummary>{store};
    auto model = fixture.make([&](const InstalledApplicationInventoryService&, const auto&) {
        const std::lock_guard guard(listMutex);
        if (!listed)
            throw FileReadError(QStringLiteral("/Apps"), EACCES);
        return *listed;
    });
    // Lets the load, the measurement run after it and an ownership load end before the assessments
    // are read, so that none of them is still using the old list when the next one is put in
    // place.
    const auto settle = [&](const QFuture<void>& load) {
        waitFor(load);
        waitFor(model->sizeMeasurementFinished());
        waitFor(model->loadOwnershipApplications());
    };
    const auto listNext = [&](std::optional<QList<InstalledApplicationSummary>> next) {
        const std::lock_guard guard(listMutex);
        listed = std::move(next);
    };
    QSignalSpy changed(model.get(), &AppUninstallerViewModel::updateAssessmentsChanged);
    EXPECT_TRUE(model->updateAssessments().isEmpty());

    settle(model->loadInstalledApplications());
    ASSERT_EQ(model->updateAssessments().size(), 1);
    EXPECT_EQ(model->updateAssessments()[0].application, store.application);
    EXPECT_EQ(model->updateAssessments()[0].state.manager, QStringLiteral("Mac App Store"));

    listNext(QList<InstalledApplicationSummary>{browser, loner});
    settle(model->refreshApplications());
    ASSERT_EQ(model->updateAssessments().size(), 2);
    EXPECT_EQ(model->updateAssessments()[0].state,
              InstalledApplicationUpdateState::managedExternally(
                  QStringLiteral("Google Update"), QStringLiteral("Updates are installed by Google Update.")));
    // Loner was given no update mechanism. It still gets an assessment, at its place in the list,
    // with the unsupported state.
    EXPECT_EQ(model->updateAssessments()[1].id(), QStringLiteral("/Apps/Loner.app"));
    EXPECT_EQ(model->updateAssessments()[1].state, InstalledApplicationUpdateState::unsupported());

    listNext(std::nullopt);
    waitFor(model->loadInstalledApplications());
    EXPECT_TRUE(model->updateAssessments().isEmpty()) << "a failed load leaves no list to assess";
    // One signal for each change of content: the first list, the refreshed list and the emptying
    // by the failed load. The measurements and ownership loads in between add none.
    EXPECT_EQ(changed.count(), 3);
}

TEST(AppUninstallerList, NewLoadStopsTheMeasurementRunAndNothingOfItIsStored)
{
    ListFixture fixture;
    std::atomic<bool> firstMeasurement = true;
    Gate measuring;
    const InstalledApplicationSummary listed = listedSummary(QStringLiteral("/Apps/A.app"), QStringLiteral("A"));
    auto model =
        fixture.make([&](const auto&, const auto&) { return QList<InstalledApplicationSummary>{listed}; },
                     [&](const auto&, const InstalledApplicationDescriptor& application, const std::stop_token& stop) {
                         // exchange returns the old value, so a single caller sees true even if
                         // measurements overlap. That caller reports its arrival and then waits on
                         // a gate that nobody opens; a stop request is what lets it go.
                         if (firstMeasurement.exchange(false)) {
                             measuring.open();
                             Gate never;
                             never.wait(stop);
                             // Returned after the stop, so 111 is a complete result that the model
                             // has to throw away.
                             return std::optional(measuredSummary(application, 111));
                         }
                         return std::optional(measuredSummary(application, 222));
                     });
    QSignalSpy stored(&fixture.defaults, &UserDefaults::valueChanged);

    waitFor(model->loadInstalledApplications());
    // Fetched before the second load, because the model's future then belongs to the new run and
    // the first run could no longer be awaited.
    const QFuture<void> firstRun = model->sizeMeasurementFinished();
    measuring.wait();
    waitFor(model->loadInstalledApplications());
    waitFor(firstRun);
    waitFor(model->sizeMeasurementFinished());

    // One write for two runs: the stopped run stored nothing, and both the list and the cache hold
    // 222.
    EXPECT_EQ(stored.count(), 1);
    ASSERT_EQ(model->installedApplications().size(), 1);
    EXPECT_EQ(model->installedApplications()[0].applicationSize, 222);
    EXPECT_EQ(fixture.cache->cachedSummary(listed.application)->applicationSize, 222);
}

TEST(AppUninstallerList, UnmeasurableApplicationStaysUnmeasuredAndUncounted)
{
    ListFixture fixture;
    auto model = fixture.make(
        [&](const auto&, const auto&) {
            return QList<InstalledApplicationSummary>{
                listedSummary(QStringLiteral("/Apps/A.app"), QStringLiteral("A")),
                listedSummary(QStringLiteral("/Apps/B.app"), QStringLiteral("B"))};
        },
        [](const auto&, const InstalledApplicationDescriptor& application, const std::stop_token&) {
            // An empty optional says that no size was found. It is no error: the run goes on to
            // its end.
            if (application.displayName == QStringLiteral("B"))
                return std::optional<InstalledApplicationSummary>();
            return std::optional(measuredSummary(application, 10));
        });
    QList<std::optional<AppUninstallerViewModel::SizeMeasurement>> progress;
    QObject::connect(model.get(), &AppUninstallerViewModel::sizeMeasurementChanged, model.get(),
                     [&] { progress.append(model->sizeMeasurement()); });

    waitFor(model->loadInstalledApplications());
    waitFor(model->sizeMeasurementFinished());

    using Measurement = AppUninstallerViewModel::SizeMeasurement;
    // A moves the count from 0 of 2 to 1 of 2. B yields no result, so {2, 2} doesn't appear and
    // the run closes with an empty value.
    EXPECT_EQ(progress, (QList<std::optional<Measurement>>{Measurement{0, 2}, Measurement{1, 2}, std::nullopt}));
    EXPECT_TRUE(model->installedApplications()[0].sizesAreCalculated);
    EXPECT_FALSE(model->installedApplications()[1].sizesAreCalculated);
}

TEST(AppUninstallerList, ReleasedViewModelGetsNothingAndCancelsNothing)
{
    ListFixture fixture;
    const InstalledApplicationSummary only = listedSummary(QStringLiteral("/Apps/A.app"), QStringLiteral("A"));
    Gate listing;
    auto listed = fixture.make([&](const auto&, const auto& onDiscovered) {
        onDiscovered(only);
        listing.wait();
        return QList<InstalledApplicationSummary>{only};
    });
    const QFuture<void> load = listed->loadInstalledApplications();
    // The gate is still closed, so the listing cannot have ended when the model goes. Its result
    // comes up for a model that no longer exists.
    listed.reset();
    listing.open();
    // waitForDone lets the worker end, and processEvents then handles what was posted to this
    // thread. The future is checked after both.
    corvane::backgroundPool().waitForDone();
    QCoreApplication::processEvents();
    EXPECT_TRUE(load.isFinished()) << "its waiter is let go, though the view model is gone";

    Gate measuring;
    std::atomic<bool> measurementWasStopped = false;
    auto measured =
        fixture.make([&](const auto&, const auto&) { return QList<InstalledApplicationSummary>{only}; },
                     [&](const auto&, const InstalledApplicationDescriptor& application, const std::stop_token& stop) {
                         measuring.wait();
                         // Read after the model was destroyed, since the gate opens after the
                         // reset. False shows that destruction requests no stop, unlike a new
                         // load.
                         measurementWasStopped = stop.stop_requested();
                         return std::optional(measuredSummary(application, 10));
                     });
    waitFor(measured->loadInstalledApplications());
    const QFuture<void> run = measured->sizeMeasurementFinished();
    measured.reset();
    measuring.open();
    corvane::backgroundPool().waitForDone();
    QCoreApplication::processEvents();
    EXPECT_TRUE(run.isFinished());
    EXPECT_FALSE(measurementWasStopped);
    EXPECT_FALSE(fixture.defaults.dataValue(ApplicationSizeCache::storageKey())) << "nothing stored for it";
}

// An access time later than the modification time counts as use and is returned. Equal times give
// no date, and neither does a missing bundle.
TEST(ApplicationLastUse, ExecutableReadAfterItWasWritten)
{
    test::HomeFixture home;
    const QString used =
        home.addApplication({.name = QStringLiteral("Used"), .bundleIdentifier = QStringLiteral("a.b")});
    const QString copied =
        home.addApplication({.name = QStringLiteral("Copied"), .bundleIdentifier = QStringLiteral("a.c")});
    const QDateTime written = QDateTime::fromSecsSinceEpoch(1'600'000'000, Qt::UTC);
    const QDateTime read = written.addDays(3);
    // The access time is passed before the modification time. Three days lie between them for
    // Used, while Copied gets the same time twice.
    home.setTimes(used + QStringLiteral("/Contents/MacOS/Used"), read, written);
    home.setTimes(copied + QStringLiteral("/Contents/MacOS/Copied"), written, written);

    const ExecutableAccessTimeReader reader;
    EXPECT_EQ(reader.lastUse(used), read);
    EXPECT_FALSE(reader.lastUse(copied));
    EXPECT_FALSE(reader.lastUse(home.path(QStringLiteral("Missing.app"))));
}

} // namespace
} // namespace corvane
