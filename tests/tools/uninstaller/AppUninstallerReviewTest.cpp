#include "ReviewFixture.h"

#include "tools/applications/ApplicationUninstallExecutionError.h"
#include "tools/applications/ApplicationUninstallPlanningError.h"

#include "support/FileEntries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <stop_token>

namespace corvane {
namespace {

using namespace std::chrono_literals;
using test::waitFor;

TEST(AppUninstallerReview, InspectsWithProgressAndTicksTheRecommendedItems)
{
    ReviewFixture fixture;
    auto model = fixture.make();
    QList<ApplicationInspectionProgress> reports;
    // The progress has no value once the inspection is over, so the optional is tested before it
    // is read and reports holds just the real steps.
    QObject::connect(model.get(), &AppUninstallerViewModel::inspectionProgressChanged, model.get(), [&] {
        if (model->inspectionProgress())
            reports.append(*model->inspectionProgress());
    });

    // The path is given with a trailing slash, yet the footprint below carries the bundle path
    // without it.
    const QFuture<void> review = model->reviewApplication(fixture.bundle + QStringLiteral("/"));
    EXPECT_EQ(model->stateKind(), AppUninstallerState::Kind::inspecting);
    waitFor(review);

    ASSERT_EQ(model->stateKind(), AppUninstallerState::Kind::ready) << model->failureMessage().toStdString();
    const ApplicationFootprint footprint = *model->footprint();
    EXPECT_EQ(footprint.application.bundleURL, fixture.bundle);
    EXPECT_TRUE(footprint.application.isRunning);
    ASSERT_GE(reports.size(), 4);
    // The first report comes before the places are counted, so its total is 0. The second knows
    // the total of 3 and names the place being looked at. The last has checked 3 of 3 and has no
    // current place left.
    EXPECT_EQ(reports.first().applicationName, QStringLiteral("Viewer"));
    EXPECT_EQ(reports.first().totalPlaces, 0);
    EXPECT_EQ(reports[1].totalPlaces, 3);
    EXPECT_EQ(reports[1].currentPlace, QStringLiteral("Application"));
    EXPECT_EQ(reports.last().checkedPlaces, 3);
    EXPECT_FALSE(reports.last().currentPlace);
    EXPECT_FALSE(model->inspectionProgress());
    EXPECT_FALSE(fixture.coordinator.isOccupied()) << "the turn went back";

    // The expected ticks and bytes are worked out from the footprint itself, so the checks don't
    // depend on how many items the fixture yields.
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

    // QSet keeps no fixed order, so this may be a different item from run to run. The checks below
    // hold for whichever it is.
    const QString some = *recommended.cbegin();
    // An identifier that isn't in the footprint is ignored, so toggling can't tick something that
    // was not reviewed.
    model->toggleItem(QStringLiteral("unknown"));
    EXPECT_EQ(model->selectedItemIdentifiers(), recommended);
    model->toggleItem(some);
    EXPECT_FALSE(model->selectedItemIdentifiers().contains(some));
    model->toggleItem(some);
    EXPECT_TRUE(model->selectedItemIdentifiers().contains(some));
    // Leaves one recommended item unticked, so that selectRecommendedItems has something to
    // restore.
    model->toggleItem(some);
    model->selectRecommendedItems();
    EXPECT_EQ(model->selectedItemIdentifiers(), recommended);

    model->reset();
    EXPECT_EQ(model->stateKind(), AppUninstallerState::Kind::idle);
    EXPECT_TRUE(model->selectedItemIdentifiers().isEmpty());
    EXPECT_EQ(model->selectedBytes(), 0);
    // After the reset there is no footprint, so even an identifier that was valid a moment ago
    // can't be ticked.
    model->toggleItem(some);
    EXPECT_TRUE(model->selectedItemIdentifiers().isEmpty());
}

// Both failures must give the turn back; if one kept it, later work that needs a turn would go on
// waiting.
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
    // The turn goes back through the event loop, so events are handled before another caller asks.
    // The new request is then finished at once, without queueing.
    QCoreApplication::processEvents();
    QFuture<DiskWorkTurn> other = fixture.coordinator.acquireAsync();
    ASSERT_TRUE(other.isFinished()) << "another tool gets the turn right after";
    // Given back here, or the next inspection would wait for a turn that the test itself holds.
    other.takeResult().release();

    // An .app directory with nothing inside has no links to complain about. It fails later, for
    // lack of ownership evidence, and so takes another way out of the inspection.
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

    // The answer is a plain folder and not an application. The panel was asked, as its recorded
    // request shows, but no state change follows.
    fixture.panelAnswer = QUrl::fromLocalFile(fixture.home.path(QStringLiteral("Documents")));
    waitFor(model->chooseApplication());
    EXPECT_EQ(states.count(), 0);
    EXPECT_EQ(fixture.panelRequest->title, QStringLiteral("Choose an application to review"));
    EXPECT_EQ(fixture.panelRequest->prompt, QStringLiteral("Review Application"));

    // The "/./" shows where the path is cleaned: the progress repeats it as given while the
    // inspection runs, and the finished footprint has the plain bundle path.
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
    // Loaded so that there is a list row whose running mark can be checked after the quit, next to
    // the one in the footprint.
    waitFor(model->loadInstalledApplications());
    waitFor(model->reviewApplication(fixture.bundle));
    ASSERT_EQ(model->stateKind(), AppUninstallerState::Kind::ready);
    const QSet<QString> ticks = model->selectedItemIdentifiers();

    // The first listing finds it to send the request, the first three checks still see it.
    fixture.listingsWhileRunning = 4;
    const QFuture<void> quit = model->quitApplication();
    EXPECT_TRUE(model->isQuittingApplication());
    // Three checks still see the application, so three sleeps of 250 ms, 750 ms in all, lead to
    // the check that no longer finds it. Waiting for a sleeper before each advance keeps the clock
    // from moving while nobody sleeps on it.
    for (int sleep = 0; sleep < 3; ++sleep) {
        ASSERT_TRUE(fixture.clock.waitForSleepers(1));
        fixture.clock.advance(250ms);
    }
    waitFor(quit);
    // The model asks once and then just looks again; the later checks send no further request.
    EXPECT_EQ(fixture.instance->terminateRequests, 1);
    ASSERT_EQ(model->stateKind(), AppUninstallerState::Kind::ready);
    EXPECT_FALSE(model->footprint()->application.isRunning);
    EXPECT_FALSE(model->installedApplications()[0].application.isRunning);
    // The quit updates the running mark without resetting the user's choice of items.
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
    // Forty sleeps of 250 ms make 10 seconds. The quit is then given up: the flag is set, the
    // review stays open and the application still counts as running.
    for (int sleep = 0; sleep < 40; ++sleep) {
        ASSERT_TRUE(fixture.clock.waitForSleepers(1));
        fixture.clock.advance(250ms);
    }
    waitFor(quit);
    EXPECT_TRUE(model->quitDidNotFinish());
    EXPECT_FALSE(model->isQuittingApplication());
    EXPECT_TRUE(model->footprint()->application.isRunning);

    // A new attempt clears the flag of the earlier one at once, before the clock has moved.
    const QFuture<void> again = model->quitApplication();
    EXPECT_FALSE(model->quitDidNotFinish());
    // Leaving the review doesn't end the polling, so another forty sleeps have to run out. The
    // result then has no review to belong to: quitDidNotFinish stays false and the state stays
    // idle.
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

    // The bundle is still on disk here, so the review survives. This shows that the later return
    // to idle comes from the missing bundle and not from refreshing as such.
    waitFor(model->refreshApplications());
    EXPECT_EQ(model->stateKind(), AppUninstallerState::Kind::ready);
    EXPECT_FALSE(model->isCheckingUpdateSources());

    ASSERT_TRUE(QDir(fixture.bundle).removeRecursively());
    waitFor(model->refreshApplications());
    EXPECT_EQ(model->stateKind(), AppUninstallerState::Kind::idle);
    EXPECT_TRUE(model->selectedItemIdentifiers().isEmpty());
}

// The name goes into failure messages, to tell which mode was running.
struct RemovalCase {
    const char* name;
    RemovalMode mode;
};

TEST(AppUninstallerRemoval, RemovesTheTickedItemsOnceAndReloadsTheList)
{
    for (const RemovalCase& c : {RemovalCase{"to the Trash", RemovalMode::moveToTrash},
                                 RemovalCase{"for good", RemovalMode::deletePermanently}}) {
        // Each mode gets a new fixture, because a removal takes away the bundle that the next pass
        // needs.
        ReviewFixture fixture;
        fixture.listingsWhileRunning = 0;
        auto model = fixture.make();
        EXPECT_TRUE(model->removeSelectedItems(c.mode).isFinished()) << "idle: nothing happens";
        EXPECT_EQ(model->stateKind(), AppUninstallerState::Kind::idle);
        waitFor(model->reviewApplication(fixture.bundle));
        ASSERT_EQ(model->stateKind(), AppUninstallerState::Kind::ready) << c.name;
        // Counted now, because a completed removal clears the ticks and the receipt is compared
        // with this number.
        const qsizetype ticked = model->selectedItemIdentifiers().size();
        QSignalSpy progress(model.get(), &AppUninstallerViewModel::removalProgressChanged);

        const QFuture<void> removal = model->removeSelectedItems(c.mode);
        // The state is already executing when the call returns, so the second call finds a removal
        // under way and gets a finished future.
        EXPECT_EQ(model->stateKind(), AppUninstallerState::Kind::executing);
        EXPECT_TRUE(model->removeSelectedItems(c.mode).isFinished()) << "a second call runs no second removal";
        waitFor(removal);

        ASSERT_EQ(model->stateKind(), AppUninstallerState::Kind::completed) << model->failureMessage().toStdString();
        EXPECT_EQ(model->state().receipt.items.size(), ticked) << c.name;
        EXPECT_TRUE(model->selectedItemIdentifiers().isEmpty());
        EXPECT_FALSE(model->removalProgress());
        EXPECT_GE(progress.count(), 3);
        EXPECT_FALSE(QFileInfo::exists(fixture.bundle));
        EXPECT_TRUE(model->residueReport().has_value());
        EXPECT_TRUE(model->installedApplications().isEmpty()) << "the list was loaded again";
        EXPECT_FALSE(model->removalFailed());
        EXPECT_EQ(model->lastRemovalWasPermanent(), c.mode == RemovalMode::deletePermanently);
        EXPECT_EQ(model->itemsLeftInTrash(), 0);
        // entryList returns nothing both for an empty folder and for one that doesn't exist, so
        // the permanent mode passes whether or not a Trash folder was made.
        const QStringList inTrash = QDir(fixture.home.path(QStringLiteral(".local/share/Trash/files")))
                                        .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
        EXPECT_EQ(inTrash.isEmpty(), c.mode == RemovalMode::deletePermanently) << c.name;
        QCoreApplication::processEvents();
        EXPECT_FALSE(fixture.coordinator.isOccupied());
    }
}

TEST(AppUninstallerRemoval, TheListIsLoadedAgainOnlyWhenAsked)
{
    // Without a reload the removed Viewer stays in the list, although its bundle is gone; with one
    // the list becomes empty.
    struct Case {
        ListReload reload;
        bool viewerListed;
    };
    for (const Case& c : {Case{ListReload::never, true}, Case{ListReload::afterRemoval, false}}) {
        ReviewFixture fixture;
        fixture.listingsWhileRunning = 0;
        fixture.reload = c.reload;
        auto model = fixture.make();
        waitFor(model->loadInstalledApplications());
        // The sizes measured after the listing change the list too: they come in first.
        waitFor(model->sizeMeasurementFinished());
        ASSERT_EQ(model->installedApplications().size(), 1);
        waitFor(model->reviewApplication(fixture.bundle));
        ASSERT_EQ(model->stateKind(), AppUninstallerState::Kind::ready);

        // Whenever the list changes, the removal's progress is still there.
        bool progressWhenListed = false;
        // Overwritten at each change of the list. With ListReload::never nothing changes the list
        // and the flag stays false. With afterRemoval the reload happens before the progress is
        // cleared, so the flag becomes true.
        QObject::connect(model.get(), &AppUninstallerViewModel::installedApplicationsChanged, model.get(),
                         [&] { progressWhenListed = model->removalProgress().has_value(); });
        waitFor(model->removeSelectedItems(RemovalMode::moveToTrash));

        ASSERT_EQ(model->stateKind(), AppUninstallerState::Kind::completed) << model->failureMessage().toStdString();
        EXPECT_EQ(model->installedApplications().size() == 1, c.viewerListed) << int(c.reload);
        EXPECT_EQ(progressWhenListed, c.reload == ListReload::afterRemoval) << int(c.reload);
        EXPECT_FALSE(model->removalProgress());
    }
}

TEST(AppUninstallerRemoval, WaitsForTheTurnAndRemovesTheTicksOfThatMoment)
{
    ReviewFixture fixture;
    fixture.listingsWhileRunning = 0;
    auto model = fixture.make();
    waitFor(model->reviewApplication(fixture.bundle));
    ASSERT_EQ(model->stateKind(), AppUninstallerState::Kind::ready);
    const ApplicationFootprint footprint = *model->footprint();
    const auto cache = std::find_if(footprint.items.cbegin(), footprint.items.cend(),
                                    [](const auto& item) { return item.category == ApplicationDataCategory::cache; });
    ASSERT_NE(cache, footprint.items.cend());
    // If the cache item were not ticked, taking it out of the ticks below would change nothing and
    // its survival would prove nothing.
    ASSERT_TRUE(model->selectedItemIdentifiers().contains(cache->candidate.id));

    // The test takes the turn itself, as another tool would, and so holds the removal up: the
    // state is executing, but there is no progress because the work has not begun.
    QFuture<DiskWorkTurn> held = fixture.coordinator.acquireAsync();
    ASSERT_TRUE(held.isFinished());
    DiskWorkTurn otherTool = held.takeResult();
    const QFuture<void> removal = model->removeSelectedItems(RemovalMode::moveToTrash);
    QCoreApplication::processEvents();
    EXPECT_EQ(model->stateKind(), AppUninstallerState::Kind::executing);
    EXPECT_FALSE(model->removalProgress());

    EXPECT_TRUE(model->reviewApplication(fixture.bundle).isFinished());
    EXPECT_EQ(model->stateKind(), AppUninstallerState::Kind::executing) << "no review while removing";

    // Ticks can still change during the wait, and the removal reads them when its turn comes. With
    // n ticks at the start, the receipt has n - 1 items and the cache stays on disk.
    QSet<QString> ticks = model->selectedItemIdentifiers();
    ticks.remove(cache->candidate.id);
    model->setSelectedItemIdentifiers(ticks);
    otherTool.release();
    waitFor(removal);

    ASSERT_EQ(model->stateKind(), AppUninstallerState::Kind::completed) << model->failureMessage().toStdString();
    EXPECT_EQ(model->state().receipt.items.size(), ticks.size());
    EXPECT_TRUE(QFileInfo::exists(cache->candidate.url));
    EXPECT_FALSE(QFileInfo::exists(fixture.bundle));
}

TEST(AppUninstallerRemoval, AnItemTheUserDeletedAfterTheReviewIsLeftOutWithoutAReason)
{
    ReviewFixture fixture;
    fixture.listingsWhileRunning = 0;
    auto model = fixture.make();
    waitFor(model->reviewApplication(fixture.bundle));
    ASSERT_EQ(model->stateKind(), AppUninstallerState::Kind::ready);
    const QString cache = fixture.home.path(QStringLiteral("Library/Caches/com.example.viewer"));
    const ApplicationFootprint footprint = *model->footprint();
    ASSERT_TRUE(std::any_of(footprint.items.cbegin(), footprint.items.cend(),
                            [&](const auto& item) { return item.candidate.url == cache; }));

    // Deleted between review and removal, so the ticks still name an item that is no longer there.
    ASSERT_TRUE(QDir(cache).removeRecursively());
    waitFor(model->removeSelectedItems(RemovalMode::moveToTrash));

    ASSERT_EQ(model->stateKind(), AppUninstallerState::Kind::completed) << model->failureMessage().toStdString();
    // An item that is already gone needs no explanation: this removal didn't take it, so it has no
    // receipt entry, and nothing was left in place, so it has no reason either.
    for (const ApplicationUninstallReceiptItem& item : model->state().receipt.items)
        EXPECT_NE(item.originalURL, cache);
    EXPECT_TRUE(model->leftInPlaceReasons().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(fixture.bundle));
}

TEST(AppUninstallerRemoval, BundleSignedByAnotherTeamSinceTheReviewIsNotRemoved)
{
    ReviewFixture fixture;
    fixture.listingsWhileRunning = 0;
    // Set before the review, so that T1 is the team the reviewed bundle belongs to.
    fixture.signatures->set(fixture.bundle, test::FakeCodeSignatures::signedBy(QStringLiteral("T1")));
    auto model = fixture.make();
    waitFor(model->reviewApplication(fixture.bundle));
    ASSERT_EQ(model->stateKind(), AppUninstallerState::Kind::ready);

    // The files are untouched and just the signer changes, which is enough to fail the whole
    // removal.
    fixture.signatures->set(fixture.bundle, test::FakeCodeSignatures::signedBy(QStringLiteral("T2")));
    waitFor(model->removeSelectedItems(RemovalMode::moveToTrash));
    EXPECT_EQ(model->state(),
              AppUninstallerState::failed(
                  QStringLiteral("An application item changed after review. The app is still installed; anything "
                                 "already moved was put back.")));
    EXPECT_TRUE(model->removalFailed());
    EXPECT_FALSE(model->removalProgress());
    // The cache is checked as well as the bundle: refusing the bundle must not cost the user the
    // application's data.
    EXPECT_TRUE(QFileInfo::exists(fixture.bundle));
    EXPECT_TRUE(QFileInfo::exists(fixture.home.path(QStringLiteral("Library/Caches/com.example.viewer"))));
}

TEST(AppUninstallerRemoval, ANewerBuildSignedTheSameWayIsRemoved)
{
    ReviewFixture fixture;
    fixture.listingsWhileRunning = 0;
    fixture.signatures->set(fixture.bundle, test::FakeCodeSignatures::signedBy(QStringLiteral("T1")));
    auto model = fixture.make();
    waitFor(model->reviewApplication(fixture.bundle));
    ASSERT_EQ(model->stateKind(), AppUninstallerState::Kind::ready);

    // An update replaces the whole bundle: same identifier and team, a new version and new inodes.
    ASSERT_TRUE(QDir(fixture.bundle).removeRecursively());
    // The signature isn't set again, so the path keeps team T1. The returned path is compared
    // because the new build has to stand exactly where the reviewed one stood.
    ASSERT_EQ(fixture.home.addApplication({.name = QStringLiteral("Viewer"),
                                           .bundleIdentifier = QStringLiteral("com.example.viewer"),
                                           .shortVersion = QStringLiteral("2.0"),
                                           .version = QStringLiteral("2")}),
              fixture.bundle);
    waitFor(model->removeSelectedItems(RemovalMode::moveToTrash));

    ASSERT_EQ(model->stateKind(), AppUninstallerState::Kind::completed) << model->failureMessage().toStdString();
    EXPECT_FALSE(QFileInfo::exists(fixture.bundle));
    EXPECT_FALSE(QFileInfo::exists(fixture.home.path(QStringLiteral("Library/Caches/com.example.viewer"))));
}

// Everything in the fixture's root but the Trash and the folders made for it.
QStringList entriesOutsideTheTrash(const test::HomeFixture& home)
{
    // The entries are relative to the root, so the folder to leave out is made relative too before
    // the prefixes are compared.
    QStringList entries = test::entriesBelow(home.rootPath());
    const QString trash = QDir(home.rootPath()).relativeFilePath(home.path(QStringLiteral(".local")));
    entries.removeIf([&](const QString& entry) { return entry.startsWith(trash); });
    return entries;
}

TEST(AppUninstallerRemoval, AFolderReplacedSinceTheReviewIsLeftAloneWithItsReason)
{
    ReviewFixture fixture;
    fixture.listingsWhileRunning = 0;
    auto model = fixture.make();
    waitFor(model->reviewApplication(fixture.bundle));
    ASSERT_EQ(model->stateKind(), AppUninstallerState::Kind::ready);
    const QString cache = fixture.home.path(QStringLiteral("Library/Caches/com.example.viewer"));
    // The cache must be both found and ticked. An unticked folder would stay in any case and show
    // nothing about the replacement.
    ASSERT_TRUE(std::any_of(
        model->footprint()->items.cbegin(), model->footprint()->items.cend(), [&](const OwnedApplicationItem& item) {
            return item.candidate.url == cache && model->selectedItemIdentifiers().contains(item.id());
        }));

    // The reviewed folder is renamed aside and a new one takes its name: the user reviewed neither.
    ASSERT_TRUE(QDir().rename(cache, cache + QStringLiteral(".old")));
    fixture.home.addFile(QStringLiteral("Library/Caches/com.example.viewer/fresh"), QByteArray(500, 'f'));
    const QString root = fixture.home.rootPath() + QLatin1Char('/');
    const auto relative = [&](const QString& path) { return QDir(root).relativeFilePath(path); };
    // Taken after the swap and before the removal, so it holds both the renamed folder and the new
    // file. The entries the removal is meant to take are then struck out, and the rest has to
    // match afterwards.
    QStringList expected = entriesOutsideTheTrash(fixture.home);
    expected.removeIf([&](const QString& entry) {
        // The added slash limits the match to entries inside the bundle and spares names that
        // merely begin the same way.
        return entry.startsWith(relative(fixture.bundle) + QLatin1Char('/'))
            || entry == relative(fixture.home.path(QStringLiteral("Library/Preferences/com.example.viewer.plist")));
    });

    waitFor(model->removeSelectedItems(RemovalMode::moveToTrash));

    ASSERT_EQ(model->stateKind(), AppUninstallerState::Kind::completed) << model->failureMessage().toStdString();
    EXPECT_EQ(test::listing(entriesOutsideTheTrash(fixture.home)), test::listing(expected))
        << "only the bundle and the reviewed preferences went";
    // Both folders are looked at: the new one under the reviewed name and the reviewed one under
    // its new name.
    EXPECT_TRUE(QFileInfo::exists(cache + QStringLiteral("/fresh")));
    EXPECT_TRUE(QFileInfo::exists(cache + QStringLiteral(".old/data")));
    // The hash has this one entry, so the items that were removed carry no reason.
    EXPECT_EQ(model->leftInPlaceReasons(),
              (QHash<QString, QString>{
                  {cache, QStringLiteral("It changed while the app was being removed, so it was left alone.")}}));
    for (const ApplicationUninstallReceiptItem& item : model->state().receipt.items)
        EXPECT_NE(item.originalURL, cache);
}

TEST(AppUninstallerRemoval, CompanionThatKeepsRunningStopsTheRemoval)
{
    ReviewFixture fixture;
    fixture.listingsWhileRunning = 0;
    auto model = fixture.make();
    waitFor(model->reviewApplication(fixture.bundle));
    ASSERT_EQ(model->stateKind(), AppUninstallerState::Kind::ready);

    // The review saw nothing running; from here on the instance stays listed through all the
    // checks that the removal makes.
    fixture.listingsWhileRunning = -1;
    const QFuture<void> removal = model->removeSelectedItems(RemovalMode::moveToTrash);
    QCoreApplication::processEvents(); // the turn arrives from the event loop
    // Twenty sleeps of 250 ms make 5 seconds, half of what a quit from the review waits before it
    // gives up.
    for (int sleep = 0; sleep < 20; ++sleep) {
        ASSERT_TRUE(fixture.clock.waitForSleepers(1));
        fixture.clock.advance(250ms);
    }
    waitFor(removal);
    // The helper is asked to quit once, and no file is moved while it runs, so the bundle is still
    // in place.
    EXPECT_EQ(fixture.instance->terminateRequests, 1);
    EXPECT_EQ(model->state(),
              AppUninstallerState::failed(
                  QStringLiteral("Viewer or one of its helpers is still open. Quit it and try again. The app is "
                                 "still installed; anything already moved was put back.")));
    EXPECT_TRUE(QFileInfo::exists(fixture.bundle));
}

TEST(AppUninstallerRemoval, StoppedDuringTheMovesPutsEverythingBack)
{
    ReviewFixture fixture;
    fixture.listingsWhileRunning = 0;
    auto model = fixture.make();
    waitFor(model->reviewApplication(fixture.bundle));
    ASSERT_EQ(model->stateKind(), AppUninstallerState::Kind::ready);
    // With a single item the stop would come after the last move, with no further move left to cut
    // short.
    ASSERT_GE(model->selectedItemIdentifiers().size(), 2);

    std::stop_source stop;
    // The stop is requested once a move has been made, so there is something to put back. Repeated
    // requests on the same stop source change nothing.
    fixture.afterMove = [&stop] { stop.request_stop(); };
    waitFor(model->removeSelectedItems(RemovalMode::moveToTrash, stop.get_token()));

    EXPECT_EQ(model->stateKind(), AppUninstallerState::Kind::failed);
    // Just the closing sentence is compared, since that is the promise the file checks below
    // confirm; the cause named before it is left open.
    EXPECT_TRUE(model->failureMessage().endsWith(
        QStringLiteral("The app is still installed; anything already moved was put back.")))
        << model->failureMessage().toStdString();
    EXPECT_TRUE(model->removalFailed());
    EXPECT_TRUE(QFileInfo::exists(fixture.bundle));
    EXPECT_TRUE(QFileInfo::exists(fixture.home.path(QStringLiteral("Library/Caches/com.example.viewer/data"))));
    EXPECT_TRUE(QFileInfo::exists(fixture.home.path(QStringLiteral("Library/Preferences/com.example.viewer.plist"))));
}

TEST(AppUninstallerRemoval, AFolderMovedInTheFinalPassLosesItsReasonAndMark)
{
    ReviewFixture fixture;
    fixture.listingsWhileRunning = 0;
    auto model = fixture.make();
    waitFor(model->reviewApplication(fixture.bundle));
    ASSERT_EQ(model->stateKind(), AppUninstallerState::Kind::ready);
    const QString cache = fixture.home.path(QStringLiteral("Library/Caches/com.example.viewer"));
    std::atomic<int> refusals = 0;
    // The path is compared first, so the counter moves for the cache alone. Its first attempt
    // finds 0 and throws, the second finds 1 and goes through.
    fixture.beforeMove = [&](const ApplicationFileCandidate& candidate) {
        if (candidate.url == cache && refusals++ == 0)
            throw std::runtime_error("busy");
    };
    bool marked = false;
    bool markedLast = false;
    // marked remembers whether the folder was ever shown as left in place, and markedLast follows
    // the latest progress. The signal may also come with no progress, which is skipped so that
    // markedLast keeps the last real value.
    QObject::connect(model.get(), &AppUninstallerViewModel::removalProgressChanged, model.get(), [&] {
        if (const auto& progress = model->removalProgress()) {
            markedLast = !progress->leftInPlace.isEmpty();
            marked = marked || markedLast;
        }
    });
    waitFor(model->removeSelectedItems(RemovalMode::moveToTrash));

    ASSERT_EQ(model->stateKind(), AppUninstallerState::Kind::completed) << model->failureMessage().toStdString();
    // Two attempts: the refused one and the one in the final pass that worked. The mark was
    // therefore shown for a while and then taken back, together with its reason.
    EXPECT_EQ(refusals, 2);
    EXPECT_TRUE(marked);
    EXPECT_FALSE(markedLast);
    EXPECT_TRUE(model->leftInPlaceReasons().isEmpty());
    EXPECT_TRUE(model->selectedItemIdentifiers().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(cache));
}

// Calls the mapping from error to text directly, without a fixture, so cases that are hard to
// bring about on disk can be checked too.
TEST(AppUninstallerRemoval, LeftInPlaceReasons)
{
    using Error = ApplicationUninstallExecutionError;
    // The function takes an exception_ptr, the form in which a caught error can be handed on. The
    // second argument tells whether the application has Full Disk Access.
    const auto reason = [](Error error, bool access) {
        return AppUninstallerViewModel::leftInPlaceReason(std::make_exception_ptr(error), access);
    };
    EXPECT_EQ(reason(Error(Error::Case::changedItem), false),
              QStringLiteral("It changed while the app was being removed, so it was left alone."));
    // The same error gives two texts. With access granted, the folder may be in use or protected;
    // without it, the missing permission is named and the user is told how to turn it on.
    EXPECT_EQ(reason(Error(Error::Case::crossVolumeMove), true),
              QStringLiteral("macOS wouldn\u2019t let it be moved; it may be in use or protected."));
    EXPECT_EQ(reason(Error(Error::Case::crossVolumeMove), false),
              QStringLiteral("macOS protects this folder from apps without Full Disk Access. Turn it on in Settings, "
                             "then clear it from App Leftovers."));
    // Other errors get a general opening followed by further text. Just the opening is compared,
    // so a change in the wording after it doesn't break the check.
    EXPECT_TRUE(
        reason(Error(Error::Case::invalidPlan), true).startsWith(QStringLiteral("It couldn\u2019t be checked: ")));
}

} // namespace
} // namespace corvane
