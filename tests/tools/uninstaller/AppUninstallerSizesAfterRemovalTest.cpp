/*
 * Checks that the uninstaller view model keeps its application sizes right when files are removed
 * elsewhere. SizesFixture swaps listing and measuring for lambdas over its own tables; a test
 * changes a size there, reports removed paths through forgetRemoved, and then compares how often a
 * bundle was measured, the total the model shows and the total a fresh size cache remembers.
 * Measuring happens on pool workers, so the tables sit behind a mutex and a test settles before it
 * reads results.
 */
#include "ViewModelFixtures.h"

#include "platform/apps/ApplicationLastUseReading.h"
#include "platform/concurrency/BackgroundPool.h"
#include "platform/foundation/UserDefaults.h"
#include "support/HomeFixture.h"
#include "support/ParameterNames.h"
#include "support/WaitUntil.h"
#include "tools/lifecycle/RemovedPaths.h"

#include <QHash>
#include <QScopeGuard>
#include <QSet>

#include <atomic>
#include <mutex>
#include <ostream>

namespace corvane {
namespace {

using test::Gate;
using test::listedSummary;
using test::waitFor;

// Gives no date for every path, so no real record of use is looked up.
class NeverOpened final : public ApplicationLastUseReading {
public:
    std::optional<QDateTime> lastUse(const QString&) const override { return std::nullopt; }
};

// Two applications measured with their Library data, whose sizes the test sets; every
// measurement is counted per application.
struct SizesFixture {
    test::HomeFixture home;
    ManualClock clock;
    // Backed by a file in the test's home; the model's cache and the one in rememberedTotal both
    // work on this object.
    UserDefaults defaults{home.path(QStringLiteral("defaults.plist"))};
    std::shared_ptr<ApplicationSizeCache> cache = std::make_shared<ApplicationSizeCache>(&defaults);
    InstalledApplicationSummary editor =
        listedSummary(home.path(QStringLiteral("Apps/Editor.app")), QStringLiteral("Editor"));
    InstalledApplicationSummary browser =
        listedSummary(home.path(QStringLiteral("Apps/Browser.app")), QStringLiteral("Browser"));
    std::mutex lock;
    QHash<QString, qint64> sizes; // what a measurement of each bundle gives now
    QHash<QString, int> measurements;
    // Runs on the measuring thread with the mutex released, so it may block. It is not guarded by
    // the mutex itself: replace it only while no measurement is running.
    std::function<void(const QString& bundle)> whileMeasuring = [](const QString&) {};
    test::PoolDrain drain; // last, so the workers end before the rest goes

    SizesFixture() { sizes = {{editor.id(), 3'600'000}, {browser.id(), 3'200'000}}; }

    InstalledApplicationInventoryService inventory() const
    {
        return InstalledApplicationInventoryService::make({}, home.libraryPath(), RelatedDataScope::withLibraryData);
    }

    // The model keeps a pointer to the clock and callbacks that hold this fixture, so the fixture
    // must be declared before the model and outlive it.
    std::unique_ptr<AppUninstallerViewModel> make()
    {
        AppUninstallerViewModel::Environment environment;
        environment.clock = &clock;
        environment.lastUse = std::make_shared<NeverOpened>();
        environment.sizeCache = cache;
        environment.home = home.homePath();
        // Both bundles come back from every listing, whatever is on disk, so only forgetRemoved
        // can take one off the shown list here.
        environment.list = [this](const auto&, const auto&) {
            return QList<InstalledApplicationSummary>{browser, editor};
        };
        environment.measure = [this](const auto&, const InstalledApplicationDescriptor& application,
                                     const std::stop_token&) {
            // This must be the same string as the summary's id(), because setSize and
            // measurementsOf use that as their key.
            const QString bundle = application.bundleURL;
            InstalledApplicationSummary summary = test::measuredSummary(application, 1'000'000);
            {
                // The lock ends with this block. Held across whileMeasuring, it would leave
                // setSize and measurementsOf stuck for as long as a test keeps a measurement
                // waiting.
                const std::lock_guard guard(lock);
                measurements[bundle] += 1;
                // The two parts then add up to the size the test set: with 1,000,000 for the
                // bundle, 3,600,000 leaves 2,600,000 of related data. Set sizes must not be below
                // the bundle's part, or the rest turns negative.
                summary.relatedDataSize = sizes.value(bundle) - summary.applicationSize;
                summary.relatedDataLocationCount = 2;
            }
            // The disk has been read; what the measurement gives is fixed now.
            whileMeasuring(bundle);
            return std::optional(summary);
        };
        return std::make_unique<AppUninstallerViewModel>(DistributionEdition::direct, inventory(), nullptr, nullptr,
                                                         ListReload::never, std::move(environment));
    }

    void setSize(const InstalledApplicationSummary& application, qint64 size)
    {
        const std::lock_guard guard(lock);
        sizes[application.id()] = size;
    }

    int measurementsOf(const InstalledApplicationSummary& application)
    {
        const std::lock_guard guard(lock);
        return measurements.value(application.id());
    }

    static qint64 shownTotal(const AppUninstallerViewModel& model, const InstalledApplicationSummary& application)
    {
        for (const InstalledApplicationSummary& summary : model.installedApplications()) {
            if (summary.id() == application.id())
                return summary.applicationSize + summary.relatedDataSize;
        }
        // No real total is negative, so -1 tells "not listed" apart from a size of 0.
        return -1;
    }

    // What a relaunch would show before measuring.
    std::optional<qint64> rememberedTotal(const InstalledApplicationSummary& application)
    {
        // A new cache object over the same defaults can only answer from what was stored, not from
        // what the model's own cache holds in memory.
        const std::optional<InstalledApplicationSummary> cached =
            ApplicationSizeCache(&defaults).cachedSummary(application.application);
        if (!cached)
            return std::nullopt;
        return cached->applicationSize + cached->relatedDataSize;
    }

    // Every worker done and what it handed back delivered, twice: a measurement hands its sizes
    // to the cache on a worker of its own.
    static void settle()
    {
        // Do not call this while a closed gate holds a worker: waitForDone would never return.
        for (int round = 0; round < 2; ++round) {
            corvane::backgroundPool().waitForDone();
            QCoreApplication::processEvents();
        }
    }
};

// One removal and which applications it should touch. An application that is not touched must keep
// its old total even though the test changes its size in the table.
struct SizesRemovalCase {
    const char* name;
    QStringList removed; // relative to the home
    // Folders that stay while their contents go; they are reported through addContentsOf instead
    // of add.
    QStringList emptied;
    bool editorTouched;
    bool browserTouched;
};

// GoogleTest finds this by its name and prints the case's name in a failure instead of its raw
// bytes.
void PrintTo(const SizesRemovalCase& removal, std::ostream* out)
{
    *out << removal.name;
}

// The parameterised tests register as "Removals/SizesAfterRemovalElsewhere", so the plain tests
// below can share the name without sharing this class.
class SizesAfterRemovalElsewhere : public ::testing::TestWithParam<SizesRemovalCase> {};

TEST_P(SizesAfterRemovalElsewhere, TheApplicationsWhoseMeasuredPlacesLostSomethingAreMeasuredAgain)
{
    const SizesRemovalCase& removal = GetParam();
    SizesFixture fixture;
    auto model = fixture.make();
    waitFor(model->loadInstalledApplications());
    waitFor(model->sizeMeasurementFinished());
    SizesFixture::settle();
    ASSERT_EQ(SizesFixture::shownTotal(*model, fixture.editor), 3'600'000);
    // Taken as a baseline, so the checks below count only what the removal caused.
    const int editorMeasured = fixture.measurementsOf(fixture.editor);
    const int browserMeasured = fixture.measurementsOf(fixture.browser);
    // Both sizes change, even where a case touches one application or none. A needless measurement
    // of the browser would then also show, as 2,000,000 in place of 3,200,000.
    fixture.setSize(fixture.editor, 2'300'000);
    fixture.setSize(fixture.browser, 2'000'000);

    RemovedPaths removed;
    for (const QString& path : removal.removed)
        removed.add(fixture.home.path(path));
    for (const QString& folder : removal.emptied)
        removed.addContentsOf(fixture.home.path(folder));
    model->forgetRemoved(removed);
    SizesFixture::settle();

    // Exactly one more: a second measurement would give the same total and only the count reveals
    // it.
    EXPECT_EQ(fixture.measurementsOf(fixture.editor), editorMeasured + (removal.editorTouched ? 1 : 0));
    EXPECT_EQ(fixture.measurementsOf(fixture.browser), browserMeasured + (removal.browserTouched ? 1 : 0));
    const qint64 editorNow = removal.editorTouched ? 2'300'000 : 3'600'000;
    const qint64 browserNow = removal.browserTouched ? 2'000'000 : 3'200'000;
    EXPECT_EQ(SizesFixture::shownTotal(*model, fixture.editor), editorNow);
    EXPECT_EQ(SizesFixture::shownTotal(*model, fixture.browser), browserNow);
    EXPECT_EQ(model->installedApplicationCount(), 2);
    // A relaunch shows what the disk holds now, not the sizes from before.
    EXPECT_EQ(fixture.rememberedTotal(fixture.editor), editorNow);
    EXPECT_EQ(fixture.rememberedTotal(fixture.browser), browserNow);
}

// A removal counts when it lies inside a measured place, is that place, or contains it:
// blob.cache, the editor's cache folder and Library/Caches all touch the editor. Paths must match
// by whole components, since "com.example.editorial" begins with "com.example.editor" and is still
// a different folder.
const SizesRemovalCase removalCases[] = {
    {"a file in its cache folder", {"Library/Caches/com.example.editor/blob.cache"}, {}, true, false},
    {"its Application Support folder", {"Library/Application Support/com.example.editor"}, {}, true, false},
    {"its preferences file", {"Library/Preferences/com.example.editor.plist"}, {}, true, false},
    {"its cache folder emptied", {}, {"Library/Caches/com.example.editor"}, true, false},
    {"the Caches folder that holds both", {"Library/Caches"}, {}, true, true},
    {"the Caches folder emptied", {}, {"Library/Caches"}, true, true},
    {"a file inside its bundle", {"Apps/Editor.app/Contents/Resources/intro.mov"}, {}, true, false},
    {"a cache whose name only begins like its own", {"Library/Caches/com.example.editorial"}, {}, false, false},
    {"the data of another application", {"Library/Logs/com.example.other/today.log"}, {}, false, false},
    {"the folder beside the bundles", {"Apps/Readme.txt"}, {}, false, false},
};

INSTANTIATE_TEST_SUITE_P(Removals, SizesAfterRemovalElsewhere, ::testing::ValuesIn(removalCases),
                         [](const ::testing::TestParamInfo<SizesRemovalCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and needs each to be unique, so the spaced text is converted
                             // first.
                             return test::parameterName(info.param.name);
                         });

TEST(SizesAfterRemovalElsewhere, ARemovedBundleLeavesTheListAndIsNotMeasured)
{
    SizesFixture fixture;
    auto model = fixture.make();
    waitFor(model->loadInstalledApplications());
    waitFor(model->sizeMeasurementFinished());
    SizesFixture::settle();
    const int editorMeasured = fixture.measurementsOf(fixture.editor);

    // The id doubles as the bundle's path, so this reports the application itself as removed, not
    // a place with its data.
    model->forgetRemoved(RemovedPaths({fixture.editor.id()}));
    SizesFixture::settle();

    EXPECT_EQ(model->installedApplicationCount(), 1);
    EXPECT_EQ(SizesFixture::shownTotal(*model, fixture.editor), -1);
    EXPECT_EQ(fixture.measurementsOf(fixture.editor), editorMeasured);
    EXPECT_EQ(SizesFixture::shownTotal(*model, fixture.browser), 3'200'000);
}

// While the new measurement runs, the old sizes are no longer remembered; a measurement that a
// reload's run made before the removal, handed over late, neither shows nor is stored.
TEST(SizesAfterRemovalElsewhere, OldSizesAreForgottenAtOnceAndALateMeasurementFromBeforeIsDropped)
{
    // The reload's run reads the editor as it was, then waits; the measurement after the
    // removal reads it as it is, then waits too.
    Gate runMayHandOver;
    Gate againMayHandOver;
    // Counted on the measuring threads and polled from the test's thread, hence atomic.
    std::atomic<int> editorCalls = 0;
    // Declared after the gates and the counter so that it is destroyed before them; its workers
    // may still use them until then.
    SizesFixture fixture;
    // Opened on every way out, before the fixture waits for its workers.
    const auto openGates = qScopeGuard([&] {
        againMayHandOver.open();
        runMayHandOver.open();
    });
    auto model = fixture.make();
    waitFor(model->loadInstalledApplications());
    waitFor(model->sizeMeasurementFinished());
    SizesFixture::settle();
    ASSERT_EQ(fixture.rememberedTotal(fixture.editor), 3'600'000);

    // Set after settle, when no measurement is running, so the first editor call counted is the
    // reload's and the second is the one after the removal.
    fixture.whileMeasuring = [&](const QString& bundle) {
        if (bundle != fixture.editor.id())
            return;
        if (++editorCalls == 1)
            runMayHandOver.wait();
        else
            againMayHandOver.wait();
    };
    // Only the list is awaited. Waiting for sizeMeasurementFinished here would hang, as the
    // editor's measurement stands at its closed gate.
    waitFor(model->loadInstalledApplications());
    ASSERT_TRUE(test::waitUntil([&] { return editorCalls == 1; }));

    // The first measurement has already read 3,600,000, so this change reaches only the second
    // one.
    fixture.setSize(fixture.editor, 2'300'000);
    model->forgetRemoved(RemovedPaths({fixture.home.path(QStringLiteral("Library/Caches/com.example.editor"))}));
    ASSERT_TRUE(test::waitUntil([&] { return editorCalls == 2; })) << "measured again";
    // Both measurements are still held at their gates, so an empty answer can only come from the
    // removal itself.
    EXPECT_TRUE(test::waitUntil([&] { return !fixture.rememberedTotal(fixture.editor); }))
        << "the old sizes are forgotten before the new ones are known";

    // The newer result is let through first. The older one then arrives last and would put
    // 3,600,000 back if it were accepted.
    againMayHandOver.open();
    EXPECT_TRUE(test::waitUntil([&] { return SizesFixture::shownTotal(*model, fixture.editor) == 2'300'000; }));
    runMayHandOver.open();
    waitFor(model->sizeMeasurementFinished());
    SizesFixture::settle();

    EXPECT_EQ(SizesFixture::shownTotal(*model, fixture.editor), 2'300'000);
    EXPECT_EQ(fixture.rememberedTotal(fixture.editor), 2'300'000);
    EXPECT_EQ(SizesFixture::shownTotal(*model, fixture.browser), 3'200'000);
}

} // namespace
} // namespace corvane
