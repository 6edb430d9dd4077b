/*
 * Drives the updater view model through scans, cancels, searches and hand-offs, over a scanner and
 * an opener that the tests control. The work runs on background threads and its outcome arrives
 * through the event loop of the test thread, so tests keep that loop turning until a future has
 * finished before they read the state. Gates hold a worker at a known point, so that a cancel or a
 * second call lands in the middle of the work. The fixture keeps each published state, which shows
 * states that were only passed through.
 */
#include "UpdaterFakes.h"

#include "platform/concurrency/BackgroundPool.h"
#include "platform/foundation/AppError.h"
#include "support/FutureWait.h"
#include "support/Gate.h"
#include "support/TestConstants.h"
#include "support/WaitUntil.h"
#include "tools/updates/ApplicationOpeningError.h"
#include "tools/updates/ApplicationUpdateDestinationOpening.h"
#include "tools/updates/InstalledAppUpdateScanning.h"
#include "tools/updates/InstalledAppUpdaterError.h"
#include "tools/updates/InstalledAppUpdaterViewModel.h"
#include "tools/updates/MacApplicationUpdateDestinationOpener.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace corvane {
namespace {

using State = InstalledAppUpdaterViewModel::State;
using test::candidate;
using test::finishesThroughEventLoop;
using test::fixedNow;
using test::RecordingOpener;
using test::resultOf;
using test::SteeredScanner;
using test::waitUntil;

// Numbered from 1, so three of them have the paths /Applications/Own1.app to Own3.app. The order
// is the one in which the hand-off is expected to open them.
QList<InstalledAppUpdateCandidate> ownUpdaters(int count)
{
    QList<InstalledAppUpdateCandidate> made;
    for (int index = 1; index <= count; ++index)
        made.append(candidate(QStringLiteral("Own%1").arg(index), InstalledAppUpdateSource::vivuvar));
    return made;
}

QList<InstalledAppUpdateCandidate> storeApps(int count)
{
    QList<InstalledAppUpdateCandidate> made;
    for (int index = 1; index <= count; ++index)
        made.append(candidate(QStringLiteral("Store%1").arg(index), InstalledAppUpdateSource::appStore));
    return made;
}

// Ids are bundle paths, so the list can be compared directly with what the opener recorded.
QStringList pathsOf(const QList<InstalledAppUpdateCandidate>& candidates)
{
    QStringList paths;
    for (const InstalledAppUpdateCandidate& made : candidates)
        paths.append(made.id());
    return paths;
}

QStringList cardNames(const QList<InstalledAppUpdateCandidate>& candidates)
{
    QStringList names;
    for (const InstalledAppUpdateCandidate& made : candidates)
        names.append(made.application.displayName);
    return names;
}

// A view model over a steered scanner and a recording opener, every published state kept.
class UpdaterViewModelTest : public ::testing::Test {
protected:
    ~UpdaterViewModelTest() override
    {
        // The order matters. A test that ended early may have left a worker at the gate, and
        // waitForDone() would then never return, so the gate opens first. The pool is drained
        // last, before the members that scanner bodies and hooks refer to go away.
        gate.open();
        model.reset();
        corvane::backgroundPool().waitForDone();
    }

    // Replaces any earlier model, so references from an earlier call are no longer valid. Without
    // a destination the model gets the recording opener current at this moment, so a test that
    // wants another one replaces it first.
    InstalledAppUpdaterViewModel& make(std::shared_ptr<const ApplicationUpdateDestinationOpening> destination = {})
    {
        model = std::make_unique<InstalledAppUpdaterViewModel>(scanner, destination ? destination : opener);
        // The state is read when the signal arrives. States from before this connection are not in
        // the list.
        QObject::connect(model.get(), &InstalledAppUpdaterViewModel::stateChanged,
                         [this] { published.push_back(model->stateCase()); });
        return *model;
    }

    // A scan that ends with this result.
    [[nodiscard]] bool scanTo(const InstalledAppUpdateScanResult& result)
    {
        // The result is copied into the body, which stays in place: later scans end the same way
        // until a test sets another body.
        scanner->body = [result](const auto&, std::stop_token) { return result; };
        return finishesThroughEventLoop(model->scan()) && model->stateCase() == State::ready;
    }

    test::Gate gate;
    std::shared_ptr<SteeredScanner> scanner = std::make_shared<SteeredScanner>();
    std::shared_ptr<RecordingOpener> opener = std::make_shared<RecordingOpener>();
    std::unique_ptr<InstalledAppUpdaterViewModel> model;
    // Grows over the whole life of the fixture, scans included, so tests clear it before the part
    // they want to count.
    std::vector<State> published;
};

TEST_F(UpdaterViewModelTest, ProgressNeverGoesBackAndStopsWithTheScan)
{
    InstalledAppUpdaterViewModel& vm = make();
    std::atomic<bool> reported = false;
    InstalledAppUpdateScanning::Progress keptProgress;
    scanner->body = [&](const InstalledAppUpdateScanning::Progress& progress, std::stop_token) {
        progress({5, 10});
        progress({3, 10});
        // Kept so that the test can send a report once the scan is over, as a straggling source
        // might.
        keptProgress = progress;
        // Set after both reports, so once the test sees it the lower one has been sent as well.
        reported = true;
        gate.wait();
        return resultOf({});
    };

    const QFuture<void> scanning = vm.scan();
    EXPECT_EQ(vm.stateCase(), State::scanning);
    // A new scan has no progress until its first report arrives, even though it is already in the
    // scanning state.
    EXPECT_FALSE(vm.scanProgress());
    ASSERT_TRUE(waitUntil([&] { return reported && vm.scanChecked() == 5; }));
    // Gives the report of 3 the chance to arrive if it is still queued; otherwise the check below
    // could pass merely because it came too early.
    QCoreApplication::processEvents();
    EXPECT_EQ(vm.scanProgress(), (InstalledAppUpdateScanProgress{5, 10})) << "3 after 5 is ignored";

    gate.open();
    ASSERT_TRUE(finishesThroughEventLoop(scanning));
    EXPECT_EQ(vm.stateCase(), State::ready);
    // Higher than the 5 that is shown, so only the end of the scan can be the reason for ignoring
    // it.
    keptProgress({9, 10});
    QCoreApplication::processEvents();
    EXPECT_EQ(vm.scanProgress(), (InstalledAppUpdateScanProgress{5, 10})) << "a report after the end is ignored";
}

TEST_F(UpdaterViewModelTest, AScanKeepsItsResultAndAFailureComesBackToItOnAcknowledge)
{
    InstalledAppUpdaterViewModel& vm = make();
    // With no failure and no completed hand-off to acknowledge, the call has to leave the state
    // alone.
    vm.acknowledge();
    EXPECT_EQ(vm.stateCase(), State::idle);

    ASSERT_TRUE(scanTo(resultOf({})));
    EXPECT_EQ(vm.selectedCandidateID(), std::nullopt) << "nothing found, nothing chosen";
    EXPECT_TRUE(vm.allCandidates().isEmpty());

    const InstalledAppUpdateScanResult found =
        resultOf({candidate(QStringLiteral("Notes"), InstalledAppUpdateSource::appStore),
                  candidate(QStringLiteral("Alpha"), InstalledAppUpdateSource::vivuvar)});
    // A choice that belongs to no candidate of the next result; the scan that follows has to clear
    // it.
    vm.setSelectedUpdaterIDs({QStringLiteral("/Applications/Old.app")});
    ASSERT_TRUE(scanTo(found));
    EXPECT_EQ(vm.result(), found);
    // Notes comes first in the result while Alpha would come first by name, so the two ways of
    // choosing give different answers here.
    EXPECT_EQ(vm.selectedCandidateID(), found.candidates.first().id()) << "the first of the result, not of the cards";
    EXPECT_TRUE(vm.selectedUpdaterIDs().isEmpty());

    // Waits before it throws, which keeps the model in the scanning state while the second call to
    // scan() is made.
    scanner->body = [this](const auto&, std::stop_token) -> InstalledAppUpdateScanResult {
        gate.wait();
        throw InstalledAppUpdaterError(InstalledAppUpdaterError::Case::metadataUnavailable);
    };
    const QFuture<void> failing = vm.scan();
    (void)vm.scan();
    EXPECT_EQ(vm.stateCase(), State::scanning);
    gate.open();
    ASSERT_TRUE(finishesThroughEventLoop(failing));
    // Two scans through scanTo() and the failing one make three; a fourth would mean that the
    // repeated call had reached the scanner.
    EXPECT_EQ(scanner->scans, 3) << "a scan while scanning starts nothing";
    EXPECT_EQ(vm.stateCase(), State::failed);
    EXPECT_EQ(vm.failureMessage(), QStringLiteral("Corvane could not reach any trusted update metadata source."));
    // The failure leaves the earlier result in place, which is why acknowledging it leads to ready
    // and not to idle.
    EXPECT_EQ(vm.result(), found);

    vm.acknowledge();
    EXPECT_EQ(vm.stateCase(), State::ready);
    EXPECT_EQ(vm.allCandidates(), found.candidates);
}

// The last check is known after a start-over, and a check Smart Scan made counts too; an older
// one changes nothing.
TEST_F(UpdaterViewModelTest, TheLastCheckOutlivesAStartOverAndCountsAChecksMadeElsewhere)
{
    InstalledAppUpdaterViewModel& vm = make();
    // Only real changes may signal. The check of two days ago and the scan's own time make two;
    // the start-over and the older check that follows make none.
    QSignalSpy changed(&vm, &InstalledAppUpdaterViewModel::lastCheckedAtChanged);
    EXPECT_EQ(vm.lastCheckedAt(), std::nullopt);
    vm.noteChecked(fixedNow.addDays(-2));
    EXPECT_EQ(vm.lastCheckedAt(), fixedNow.addDays(-2));

    // The result carries the fixed moment as its time of checking, which is later than the noted
    // one and so replaces it.
    ASSERT_TRUE(scanTo(resultOf({})));
    EXPECT_EQ(vm.lastCheckedAt(), fixedNow);
    vm.startOver();
    EXPECT_EQ(vm.lastCheckedAt(), fixedNow);
    vm.noteChecked(fixedNow.addDays(-1));
    EXPECT_EQ(vm.lastCheckedAt(), fixedNow);
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(UpdaterViewModelTest, ACancelledScanReturnsToTheEarlierResultAndNeverFails)
{
    InstalledAppUpdaterViewModel& vm = make();
    const InstalledAppUpdateScanResult earlier =
        resultOf({candidate(QStringLiteral("Notes"), InstalledAppUpdateSource::appStore)});
    ASSERT_TRUE(scanTo(earlier));

    // Both ways in which a stopped scan can throw. Neither may show as a failure, since the user
    // asked for the stop.
    const struct {
        const char* name;
        std::function<void()> ending;
    } endings[] = {
        {"cancellation", [] { throw CancellationError(); }},
        // Stopped loads count as failed sources, so a stopped scan may end this way.
        {"every source failed",
         [] { throw InstalledAppUpdaterError(InstalledAppUpdaterError::Case::metadataUnavailable); }},
    };
    for (const auto& ending : endings) {
        // Each row has a gate of its own, which leaves the fixture's gate closed for the last scan
        // of this test.
        test::Gate released;
        std::atomic<bool> stopped = false;
        // Holds this row's locals by reference, so the row has to wait for the scan to finish
        // before they go out of scope.
        scanner->body = [&](const auto&, std::stop_token stop) -> InstalledAppUpdateScanResult {
            released.wait();
            // Read after the gate, which the test opens only once cancel() has returned, so a stop
            // that was passed on must be visible here.
            stopped = stop.stop_requested();
            ending.ending();
            return resultOf({});
        };
        published.clear();
        const QFuture<void> scanning = vm.scan();
        vm.cancel();
        // The cancel shows at once, while the worker is still held. The return to ready and the
        // earlier result follows when the scan has ended.
        EXPECT_EQ(vm.stateCase(), State::idle) << ending.name;
        released.open();
        ASSERT_TRUE(finishesThroughEventLoop(scanning)) << ending.name;
        EXPECT_TRUE(stopped) << ending.name;
        EXPECT_EQ(vm.stateCase(), State::ready) << ending.name;
        EXPECT_EQ(vm.result(), earlier) << ending.name;
        // The final state alone would not show a failure that appeared for a moment, so the
        // published states are searched too.
        EXPECT_EQ(std::count(published.begin(), published.end(), State::failed), 0) << ending.name;
    }

    // A result that still arrives after a cancel is dropped.
    scanner->body = [this](const auto&, std::stop_token) {
        gate.wait();
        return resultOf({});
    };
    const QFuture<void> late = vm.scan();
    vm.cancel();
    gate.open();
    ASSERT_TRUE(finishesThroughEventLoop(late));
    // The exceptions above lead back to ready, but a scan that returns normally after a cancel
    // leaves the model idle. The earlier result is kept either way, and the empty late one does
    // not replace it.
    EXPECT_EQ(vm.stateCase(), State::idle);
    EXPECT_EQ(vm.result(), earlier);
}

TEST_F(UpdaterViewModelTest, TheSearchLooksAtNameIdentifierAndNewVersionAndTheSortOrdersTheCards)
{
    InstalledAppUpdaterViewModel& vm = make();
    InstalledAppUpdateCandidate viewer =
        candidate(QStringLiteral("Viewer"), InstalledAppUpdateSource::vivuvar, QStringLiteral("org.sample.viewer"));
    viewer.downloadSize = 5;
    InstalledAppUpdateCandidate notes = candidate(QStringLiteral("Notes"), InstalledAppUpdateSource::appStore,
                                                  QStringLiteral("com.example.notes"), QStringLiteral("7.1"));
    notes.downloadSize = 900;
    InstalledAppUpdateCandidate alpha = candidate(QStringLiteral("Alpha"), InstalledAppUpdateSource::appStore);
    // This order matches neither the names nor the sizes, so a sort that did nothing would be
    // noticed. Alpha has no download size and therefore comes last by size, after 900 and 5.
    ASSERT_TRUE(scanTo(resultOf({viewer, notes, alpha})));

    const struct {
        const char* search;
        InstalledAppUpdaterSort sort;
        QStringList visible;
    } cases[] = {
        {"   ", InstalledAppUpdaterSort::name, {"Alpha", "Notes", "Viewer"}},
        {"", InstalledAppUpdaterSort::updateSize, {"Notes", "Viewer", "Alpha"}},
        {" SAMPLE ", InstalledAppUpdaterSort::name, {"Viewer"}}, // the bundle identifier only
        {"7.1", InstalledAppUpdaterSort::name, {"Notes"}}, // the new version only
        {"alp", InstalledAppUpdaterSort::name, {"Alpha"}},
        {"nothing", InstalledAppUpdaterSort::name, {}},
    };
    // The search ignores case and outer blanks: " SAMPLE " finds org.sample.viewer, and blanks
    // alone hide nothing.
    for (const auto& c : cases) {
        vm.setSearchText(QString::fromUtf8(c.search));
        vm.setSort(c.sort);
        EXPECT_EQ(cardNames(vm.visibleCandidates()), c.visible) << c.search;
    }
    // The last search matched no card, yet the total is still 900 + 5, with nothing added for
    // Alpha. The total and the two groups cover the whole result, not the visible cards.
    EXPECT_EQ(vm.totalDownloadSize(), 905);
    // The groups keep the order of the result, Notes before Alpha, although the sort is by name at
    // this point.
    EXPECT_EQ(cardNames(vm.appStoreCandidates()), (QStringList{QStringLiteral("Notes"), QStringLiteral("Alpha")}));
    EXPECT_EQ(cardNames(vm.ownUpdaterCandidates()), QStringList{QStringLiteral("Viewer")});

    // Set just before the start-over, which clears the search, the selection and the result but
    // must keep this.
    vm.setSort(InstalledAppUpdaterSort::releaseDate);
    vm.setSelectedUpdaterIDs({viewer.id()});
    vm.startOver();
    EXPECT_EQ(vm.stateCase(), State::idle);
    EXPECT_FALSE(vm.result());
    EXPECT_FALSE(vm.selectedCandidateID());
    EXPECT_TRUE(vm.selectedUpdaterIDs().isEmpty());
    EXPECT_TRUE(vm.searchText().isEmpty());
    EXPECT_FALSE(vm.scanProgress());
    EXPECT_EQ(vm.sort(), InstalledAppUpdaterSort::releaseDate) << "the order stays";
    EXPECT_EQ(vm.totalDownloadSize(), 0);
}

TEST_F(UpdaterViewModelTest, UpdateAllHandsTheStoreAppsToTheUpdatesPageAndOpensTheOthersInTurn)
{
    const struct {
        const char* name;
        int store;
        int own;
        bool updatesPageOpens;
        QSet<QString> unopenable;
        // Store applications count together when the updates page opens and not at all when it
        // does not; others count one by one as they open. Without the page and with Own2 failing,
        // 2 store applications give 0 and 3 others give 2, so 2 in all.
        int completed;
    } cases[] = {
        {"three own updaters", 0, 3, true, {}, 3},
        {"two store apps and three own updaters", 2, 3, true, {}, 5},
        {"no updates page and one application that will not open",
         2,
         3,
         false,
         {QStringLiteral("/Applications/Own2.app")},
         2},
        {"store apps only", 2, 0, true, {}, 2},
        {"store apps only, no updates page", 2, 0, false, {}, 0},
    };
    for (const auto& c : cases) {
        // Comes before make(), which hands the current opener to the model. The new one also
        // starts its counts from zero for this row.
        opener = std::make_shared<RecordingOpener>();
        opener->updatesPageOpens = c.updatesPageOpens;
        opener->unopenable = c.unopenable;
        InstalledAppUpdaterViewModel& vm = make();
        ASSERT_TRUE(scanTo(resultOf(storeApps(c.store) + ownUpdaters(c.own)))) << c.name;
        vm.setSelectedUpdaterIDs({QStringLiteral("/Applications/Own1.app")});
        // Drops the states of the scan, so the count below covers the hand-off alone.
        published.clear();

        const QFuture<void> handOff = vm.updateAll();
        ASSERT_TRUE(finishesThroughEventLoop(handOff)) << c.name;

        EXPECT_EQ(vm.state(), InstalledAppUpdaterState::completed(c.completed)) << c.name;
        // One request covers all store applications, however many there are, and without any the
        // page is left alone.
        EXPECT_EQ(opener->updatesPageRequests, c.store > 0 ? 1 : 0) << c.name;
        // The full list is expected even in the row where Own2 fails, so one failure must not keep
        // Own3 from being opened.
        EXPECT_EQ(opener->started(), pathsOf(ownUpdaters(c.own))) << c.name;
        EXPECT_LE(opener->mostAtOnce(), 1) << c.name << ": one application at a time";
        // The selection is required to be empty only when there were applications to open; rows
        // with store applications alone make no demand on it.
        EXPECT_TRUE(vm.selectedUpdaterIDs().isEmpty() || c.own == 0) << c.name;
        const bool opensApplications = c.own > 0;
        // Published once for the whole run and not once per application. A hand-off of store
        // applications alone never enters this state.
        EXPECT_EQ(std::count(published.begin(), published.end(), State::openingUpdaters), opensApplications ? 1 : 0)
            << c.name;

        vm.acknowledge();
        EXPECT_EQ(vm.stateCase(), State::ready) << c.name;
    }
}

TEST_F(UpdaterViewModelTest, ACardHandsOffItsOwnApplicationOrItsStorePage)
{
    InstalledAppUpdaterViewModel& vm = make();
    const InstalledAppUpdateCandidate own = candidate(QStringLiteral("Viewer"), InstalledAppUpdateSource::vivuvar);
    const InstalledAppUpdateCandidate store = candidate(QStringLiteral("Notes"), InstalledAppUpdateSource::appStore);
    ASSERT_TRUE(scanTo(resultOf({own, store})));

    (void)vm.update(store);
    // Checked without waiting for anything: the store page is requested within the call itself,
    // and the state stays ready although the opener reports that no page opened.
    EXPECT_EQ(opener->storePages, QStringList{store.id()});
    EXPECT_EQ(vm.stateCase(), State::ready);

    ASSERT_TRUE(finishesThroughEventLoop(vm.update(own)));
    EXPECT_EQ(vm.state(), InstalledAppUpdaterState::completed(1));

    // Changed between two hand-offs, while no worker is reading it.
    opener->unopenable = {own.id()};
    vm.acknowledge();
    ASSERT_TRUE(finishesThroughEventLoop(vm.update(own)));
    // A launch that fails ends as completed with a count of zero, not in the failed state, which
    // is kept for scans.
    EXPECT_EQ(vm.state(), InstalledAppUpdaterState::completed(0)) << "an application that did not open";
}

TEST_F(UpdaterViewModelTest, AStorePageGoesToTheDesktopOnlyAsAnHttpsAddressAndElseAsksForTheUpdatesPage)
{
    QList<QUrl> handedToDesktop;
    QStringList launched;
    // The real opener, with only the steps that leave the process replaced. The first function
    // accepts any address, so a refused one must have been turned down by the opener itself. The
    // second returns a text when a launch fails.
    auto desktop = std::make_shared<MacApplicationUpdateDestinationOpener>(
        [&handedToDesktop](const QUrl& url) {
            handedToDesktop.append(url);
            return true;
        },
        [&launched](const QString& bundlePath) -> std::optional<QString> {
            launched.append(bundlePath);
            return QStringLiteral("“%1” names no executable.").arg(bundlePath);
        });
    InstalledAppUpdaterViewModel& vm = make(desktop);
    InstalledAppUpdateCandidate withoutPage = candidate(QStringLiteral("Notes"), InstalledAppUpdateSource::appStore);
    InstalledAppUpdateCandidate withPage = candidate(QStringLiteral("Pages"), InstalledAppUpdateSource::appStore);
    withPage.detailURL = QUrl(QStringLiteral("https://apps.example.com/pages"));
    InstalledAppUpdateCandidate plainWeb = candidate(QStringLiteral("Plain"), InstalledAppUpdateSource::appStore);
    // The same kind of address as the one above except for its scheme, so the scheme alone decides
    // the different outcome.
    plainWeb.detailURL = QUrl(QStringLiteral("http://apps.example.com/plain"));
    ASSERT_TRUE(scanTo(resultOf({withoutPage, withPage, plainWeb})));

    EXPECT_FALSE(desktop->openStorePage(withoutPage)) << "the updates page has no handler here";
    (void)vm.update(withoutPage);
    EXPECT_EQ(vm.stateCase(), State::ready);
    EXPECT_FALSE(desktop->openStorePage(plainWeb));
    // Covers all three attempts so far: the candidate without a page, opened directly and through
    // the model, and the plain http one.
    EXPECT_TRUE(handedToDesktop.isEmpty()) << "the store's link is not tried and plain http is refused";

    EXPECT_TRUE(desktop->openStorePage(withPage));
    EXPECT_EQ(handedToDesktop, QList<QUrl>{*withPage.detailURL});
    EXPECT_FALSE(desktop->openAppStoreUpdatesPage());
    EXPECT_EQ(MacApplicationUpdateDestinationOpener::appStoreUpdatesPage(),
              QStringLiteral("macappstore://showUpdatesPage"));

    // Caught by hand because the text matters as well as the type: the launcher's message has to
    // come through unchanged.
    try {
        desktop->openApplication(QStringLiteral("/Applications/Viewer.app"));
        ADD_FAILURE() << "a launch that failed did not throw";
    } catch (const ApplicationOpeningError& error) {
        EXPECT_EQ(error.description(), QStringLiteral("“/Applications/Viewer.app” names no executable."));
    }
    // A single launch: updating a store candidate through the model did not start any application.
    EXPECT_EQ(launched, QStringList{QStringLiteral("/Applications/Viewer.app")});
}

TEST_F(UpdaterViewModelTest, CancelWhileOpeningStopsBeforeTheNextApplication)
{
    std::atomic<int> arrivals = 0;
    // Set before the model exists. The first opening passes straight through and the second is
    // held, so the cancel arrives with one application opened, one under way and two waiting.
    opener->whileOpening = [&](int call) {
        ++arrivals;
        if (call == 2)
            gate.wait();
    };
    InstalledAppUpdaterViewModel& vm = make();
    ASSERT_TRUE(scanTo(resultOf(ownUpdaters(4))));
    published.clear();

    const QFuture<void> opening = vm.updateAll();
    // From here on the second application is known to be inside the opener, which makes the calls
    // that follow fall in the middle of the hand-off.
    ASSERT_TRUE(waitUntil([&] { return arrivals == 2; }));
    (void)vm.scan();
    vm.startOver();
    EXPECT_EQ(vm.stateCase(), State::openingUpdaters) << "neither a scan nor a start over while opening";
    vm.cancel();
    // Idle at once, although the worker is still held in the second opening; that opening cannot
    // be called back.
    EXPECT_EQ(vm.stateCase(), State::idle);
    gate.open();
    ASSERT_TRUE(finishesThroughEventLoop(opening));
    // Waits for the opener too and not just for the future, then lets queued events run, so a late
    // completion or a wrongly started third application has its chance to show.
    ASSERT_TRUE(waitUntil([&] { return opener->returned() == 2; }));
    QCoreApplication::processEvents();

    EXPECT_EQ(opener->started(), pathsOf(ownUpdaters(2))) << "the second still opens, the others do not";
    EXPECT_EQ(vm.stateCase(), State::idle);
    // The cancelled hand-off must not report a count, not even briefly before going back to idle.
    EXPECT_EQ(std::count(published.begin(), published.end(), State::completed), 0);
    // The one scan is the one from scanTo(); the call made during the opening never reached the
    // scanner.
    EXPECT_EQ(scanner->scans, 1);
}

} // namespace
} // namespace corvane
