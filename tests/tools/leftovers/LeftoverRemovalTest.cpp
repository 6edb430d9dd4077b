/*
 * Runs leftover removal against a temporary home: the fixture writes the data of two removed apps,
 * scans it, and each test then changes the lists, the disk or the environment's callbacks before
 * calling `remove`. The removal checks the selection, waits for the disk-work turn, asks for a
 * fresh snapshot of installed apps and moves the items to the Trash, deleting them there in
 * permanent mode. A refusal, a stop or a failed check must leave every item at its path and the
 * turn given back. Turns return through the event queue, so events have to be processed before a
 * test asks whether the coordinator is free.
 */
#include "LeftoverTestSupport.h"

#include "cleanup/removal/HostRemoval.h"
#include "cleanup/removal/RemovalProgress.h"
#include "disk/DiskWorkCoordinator.h"
#include "disk/FallbackDirectoryReader.h"
#include "platform/foundation/AppError.h"
#include "platform/foundation/SystemLocations.h"
#include "platform/fs/FreedesktopTrash.h"
#include "support/FileEntries.h"
#include "support/HomeFixture.h"
#include "tools/applications/ApplicationTrashMover.h"
#include "tools/applications/ApplicationUninstallExecutionError.h"
#include "tools/applications/ApplicationUninstallReceiptItem.h"
#include "tools/applications/TrashedItemDeletion.h"
#include "tools/leftovers/AppLeftoverSemanticValidationError.h"
#include "tools/leftovers/LeftoverRemoval.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

#include <future>

namespace corvane {
namespace {

using test::text;

// The Trash's record of the item at `trashedPath` ("<Trash>/files/<name>").
QString recordOf(const QString& trashedPath)
{
    // For "/T/files/com.acme.gone" the first `path()` gives "/T/files" and the second "/T", so the
    // result is "/T/info/com.acme.gone.trashinfo". `fileName()` keeps the dots in the name, which
    // `baseName()` would cut at the first one.
    const QFileInfo item(trashedPath);
    return QFileInfo(item.path()).path() + text("/info/") + item.fileName() + text(".trashinfo");
}

// A Mac-shaped home whose Library holds the data of two removed apps, scanned as the page does,
// with the removal's disk-work turn on a coordinator of the test's own.
class LeftoverRemovalTest : public ::testing::Test {
protected:
    LeftoverRemovalTest()
    {
        // The files must exist before the scan below. They give two findings with three items:
        // "com.acme.gone" owns two folders and "com.acme.other" one.
        home.addFile(text("Library/Application Support/com.acme.gone/state.json"), QByteArray(3000, 'x'));
        home.addFile(text("Library/Caches/com.acme.gone/cache.db"), QByteArray(5000, 'x'));
        home.addFile(text("Library/Saved Application State/com.acme.other.savedState/window.data"), "w");
        service = ApplicationLeftoverScanService::standard(home.homePath());
        // Reads `snapshot` on each call, so a test can install an app after the scan just by
        // changing that field. Only calls that ask for a refresh are counted, which lets tests
        // tell the removal's own check from the scan made here.
        service.installedApplicationSnapshot = [this](bool refresh, const ApplicationDiscoveryProgress&,
                                                      std::stop_token) {
            if (refresh)
                ++freshSnapshots;
            return snapshot;
        };
        service.registeredApplicationURL = [](const QString&) { return std::optional<QString>(); };
        service.readApplicationGroups = {};
        const AppLeftoverScanResult result = service.scanLeftovers();
        findings = result.findings;
        // Items are appended finding by finding, so the last item belongs to the last finding.
        // Tests that cut both lists down to their last entry rely on this.
        for (const AppLeftoverFinding& finding : findings)
            items += finding.items;
        // The removal takes its turn on this coordinator, so a test can hold the turn itself and
        // watch who waits.
        environment.diskWork = &diskWork;
    }

    // A turn given back through the event queue must reach this test's coordinator.
    ~LeftoverRemovalTest() override { QCoreApplication::processEvents(); }

    // Uses the fixture's current lists, service and environment, so a test changes those first.
    // When the removal throws, the event processing below is skipped, and the test has to do it
    // before checking that the turn is free.
    AppLeftoverRemoval remove(RemovalMode mode = RemovalMode::moveToTrash, std::stop_token stop = {})
    {
        AppLeftoverRemoval removal =
            removeAppLeftovers(items, findings, mode, service, service.libraryRoot, std::move(stop), environment);
        QCoreApplication::processEvents(); // the turn goes back through this thread's queue
        return removal;
    }

    QString trashed(const QString& name) const { return home.path(text(".local/share/Trash/files/") + name); }

    // Looks at paths only, not at contents, so a replacement at the same path counts as in place.
    // It is also true for an empty list.
    bool inPlace() const
    {
        for (const OwnedApplicationItem& item : items) {
            if (!QFileInfo::exists(item.candidate.url))
                return false;
        }
        return true;
    }

    // Order matters in these fields: `scopedHome` takes its path from `home`, and `environment`
    // points at `diskWork`. Members are destroyed in reverse, so each goes before what it depends
    // on.
    test::HomeFixture home;
    test::ScopedHome scopedHome{home.homePath()};
    ApplicationLeftoverScanService service;
    InstalledApplicationIdentitySnapshot snapshot;
    int freshSnapshots = 0;
    QList<AppLeftoverFinding> findings;
    QList<OwnedApplicationItem> items;
    DiskWorkCoordinator diskWork;
    LeftoverRemovalEnvironment environment;
};

TEST_F(LeftoverRemovalTest, ItemsGoToTheHomeTrashUnderTheirNamesAfterAFreshCheck)
{
    ASSERT_EQ(findings.size(), 2);
    ASSERT_EQ(items.size(), 3);
    const AppLeftoverRemoval removal = remove();
    // One refresh belongs to the removal; the scan in the constructor did not ask for one.
    EXPECT_EQ(freshSnapshots, 1);
    EXPECT_EQ(removal.removedItemIdentifiers.size(), 3);
    qint64 bytes = 0;
    for (const OwnedApplicationItem& item : items)
        bytes += item.candidate.allocatedSize;
    EXPECT_EQ(removal.removedBytes, bytes);
    // Zero although three items now lie in the Trash: the number counts permanent deletions that
    // failed, not moves.
    EXPECT_EQ(removal.itemsLeftInTrash, 0);
    EXPECT_TRUE(QFileInfo::exists(trashed(text("com.acme.other.savedState"))));
    // Two of the items are both called "com.acme.gone", and one Trash folder cannot hold both
    // under that name. The check therefore asks only that the name is taken.
    EXPECT_TRUE(QFileInfo::exists(trashed(text("com.acme.gone"))));
    EXPECT_FALSE(QFileInfo::exists(home.libraryPath(text("Caches/com.acme.gone"))));
    EXPECT_FALSE(diskWork.isOccupied());
}

TEST_F(LeftoverRemovalTest, DeletingFromTheTrashCountsWhatStays)
{
    int asked = 0;
    environment.deleteFromTrash = [&](const ApplicationUninstallReceiptItem& moved, const OwnedApplicationItem&) {
        // The second call returns false before it reaches the deletion, so items one and three are
        // deleted and item two stays. That gives three removed and one left in the Trash.
        return ++asked != 2 && QDir(moved.trashedURL).removeRecursively();
    };
    const AppLeftoverRemoval removal = remove(RemovalMode::deletePermanently);
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(removal.removedItemIdentifiers.size(), 3) << "an item left in the Trash is still removed";
    EXPECT_EQ(removal.itemsLeftInTrash, 1);
}

TEST_F(LeftoverRemovalTest, TheProductionDeletionRemovesTheMovedItemAndItsRecord)
{
    // No callback is replaced here, so the environment's own deletion runs. Both Trash folders
    // must end up empty, since a record without its item would still describe something that is
    // gone.
    const AppLeftoverRemoval removal = remove(RemovalMode::deletePermanently);
    EXPECT_EQ(removal.itemsLeftInTrash, 0);
    EXPECT_EQ(QDir(home.path(text(".local/share/Trash/files"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList());
    EXPECT_EQ(QDir(home.path(text(".local/share/Trash/info"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList());
}

TEST_F(LeftoverRemovalTest, OnlyTheMovedItemItselfIsDeletedFromTheTrash)
{
    ApplicationUninstallReceiptItem moved;
    // Reports failure on purpose, which keeps the item in the Trash and hands its location to the
    // test.
    environment.deleteFromTrash = [&](const ApplicationUninstallReceiptItem& item, const OwnedApplicationItem&) {
        moved = item;
        return false;
    };
    // With one item the callback runs once, so `moved` is certain to describe the item whose
    // identity is read below.
    items = {items.last()};
    findings = {findings.last()};
    ASSERT_EQ(remove(RemovalMode::deletePermanently).itemsLeftInTrash, 1);
    ASSERT_TRUE(QFileInfo::exists(moved.trashedURL));

    // The identity comes from the scan, before the move. A rename within one file system keeps the
    // device and inode numbers, so the numbers still name the item after it reached the Trash.
    const FileIdentity identity{items.first().candidate.volumeIdentifier->toULongLong(),
                                items.first().candidate.fileResourceIdentifier->toULongLong()};
    // Something else now under the moved item's name stays, and so does a link to the item.
    const QString aside = home.path(text("aside"));
    ASSERT_TRUE(QFile::rename(moved.trashedURL, aside));
    // The link stands at the expected path and leads to the right item. Following it would match
    // the identity and delete the item outside the Trash, so the link itself has to be judged.
    ASSERT_TRUE(QFile::link(aside, moved.trashedURL));
    EXPECT_FALSE(deleteTrashedItemPermanently(moved.trashedURL, identity, 0));
    EXPECT_TRUE(QFileInfo::exists(aside));
    // Removes the link and not its target, then a folder with other contents takes the name. The
    // path matches now but the identity does not.
    ASSERT_TRUE(QFile::remove(moved.trashedURL));
    home.addFile(moved.trashedURL + text("/other"), "other");
    EXPECT_FALSE(deleteTrashedItemPermanently(moved.trashedURL, identity, 0));
    EXPECT_TRUE(QFileInfo::exists(moved.trashedURL + text("/other")));
    // Its record stays while anything is there under the item's name.
    EXPECT_TRUE(QFileInfo::exists(recordOf(moved.trashedURL)));

    // With the original back under its name, path and identity agree again, and the same call that
    // was refused twice succeeds.
    ASSERT_TRUE(QDir(moved.trashedURL).removeRecursively());
    ASSERT_TRUE(QFile::rename(aside, moved.trashedURL));
    EXPECT_TRUE(deleteTrashedItemPermanently(moved.trashedURL, identity, 0));
    EXPECT_FALSE(QFileInfo::exists(moved.trashedURL));
}

TEST_F(LeftoverRemovalTest, AMovedItemFoundGoneFromTheTrashLeavesNoRecord)
{
    ApplicationUninstallReceiptItem moved;
    environment.deleteFromTrash = [&](const ApplicationUninstallReceiptItem& item, const OwnedApplicationItem&) {
        moved = item;
        return false;
    };
    items = {items.last()};
    findings = {findings.last()};
    ASSERT_EQ(remove(RemovalMode::deletePermanently).itemsLeftInTrash, 1);
    ASSERT_TRUE(QFileInfo::exists(recordOf(moved.trashedURL)));
    const FileIdentity identity{items.first().candidate.volumeIdentifier->toULongLong(),
                                items.first().candidate.fileResourceIdentifier->toULongLong()};
    const QFileInfo item(moved.trashedURL);
    // The item may be a folder or a single file, and the two need different calls to remove.
    ASSERT_TRUE(item.isDir() ? QDir(moved.trashedURL).removeRecursively() : QFile::remove(moved.trashedURL));

    // False because this call deleted nothing, yet the record still goes: with no item under the
    // name, it describes nothing.
    EXPECT_FALSE(deleteTrashedItemPermanently(moved.trashedURL, identity, 0));
    EXPECT_FALSE(QFileInfo::exists(recordOf(moved.trashedURL)));
}

TEST_F(LeftoverRemovalTest, NothingHappensUnlessEveryFindingMayBeSelected)
{
    // The active finding owns none of the items passed, as the list is cut to those of the first
    // finding. The call is refused all the same, because the findings are judged as a set.
    findings.last().assessment.lifecycle = LeftoverOwnerLifecycleState::active;
    items = findings.first().items;
    // Held by this same thread, so a removal that waited for the turn would hang here. The zero
    // refresh count below shows that the refusal also comes before the fresh check.
    const DiskWorkTurn held(diskWork, {});
    EXPECT_EQ(remove(), AppLeftoverRemoval{}) << "returns without waiting for the held turn";
    EXPECT_TRUE(inPlace());
    EXPECT_EQ(freshSnapshots, 0);
    items.clear();
    EXPECT_EQ(remove(), AppLeftoverRemoval{});
}

TEST_F(LeftoverRemovalTest, TheRemovalWaitsForTheTurnAndAStopWhileWaitingChangesNothing)
{
    // Kept in an optional so that the turn can be given back in the middle of the test with
    // `reset()`.
    std::optional<DiskWorkTurn> held(std::in_place, diskWork, std::stop_token());
    std::stop_source stop;
    // `std::launch::async` forces a real thread. A deferred task would not start before `get()`,
    // and the loop below would wait for its waiter forever.
    auto waiting = std::async(std::launch::async, [&] {
        return removeAppLeftovers(items, findings, RemovalMode::moveToTrash, service, service.libraryRoot,
                                  stop.get_token(), environment);
    });
    // Makes sure that the stop arrives while the removal is queued, and not before it has asked
    // for the turn.
    while (diskWork.waiterCount() == 0)
        QThread::yieldCurrentThread();
    stop.request_stop();
    // `get()` throws the worker's exception again on this thread. The abandoned wait must also
    // leave the queue, or the coordinator would keep counting a waiter that is gone.
    EXPECT_THROW(waiting.get(), CancellationError);
    EXPECT_TRUE(inPlace());
    EXPECT_EQ(diskWork.waiterCount(), 0);

    auto proceeding = std::async(std::launch::async, [&] {
        return removeAppLeftovers(items, findings, RemovalMode::moveToTrash, service, service.libraryRoot, {},
                                  environment);
    });
    while (diskWork.waiterCount() == 0)
        QThread::yieldCurrentThread();
    EXPECT_TRUE(inPlace()) << "nothing moves while another task holds the turn";
    held.reset();
    EXPECT_EQ(proceeding.get().removedItemIdentifiers.size(), 3);
    // The worker's turn comes back through this thread's queue, so the coordinator counts as
    // occupied until the events have run.
    QCoreApplication::processEvents();
    EXPECT_FALSE(diskWork.isOccupied());
}

TEST_F(LeftoverRemovalTest, ALinkInTheListIsAnInvalidPlanAndTheTurnGoesBack)
{
    OwnedApplicationItem link = items.first();
    // Only the flag is changed; the path is still that of the first item. The bad entry comes
    // last, behind valid ones, and must still stop the whole plan.
    link.candidate.isSymbolicLink = true;
    items.append(link);
    try {
        remove();
        FAIL() << "the plan was carried out";
    } catch (const ApplicationUninstallExecutionError& error) {
        EXPECT_EQ(error.errorCase(), ApplicationUninstallExecutionError::Case::invalidPlan);
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(inPlace());
    EXPECT_FALSE(diskWork.isOccupied());
}

TEST_F(LeftoverRemovalTest, AnItemReplacedAfterTheScanPutsTheMovedOnesBack)
{
    // The original stays elsewhere, so the new folder cannot reuse its inode.
    const QString last = items.last().candidate.url;
    // The last item is the one replaced, so those before it are valid and may already have moved
    // when the change is found. The path check below then shows that they are back.
    ASSERT_TRUE(QFile::rename(last, home.path(text("kept-aside"))));
    home.addFile(last + text("/other.bin"), "replacement");
    try {
        remove();
        FAIL() << "a changed item was moved";
    } catch (const ApplicationUninstallExecutionError& error) {
        EXPECT_EQ(error.errorCase(), ApplicationUninstallExecutionError::Case::changedItem);
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(inPlace());
    EXPECT_FALSE(diskWork.isOccupied());
}

TEST_F(LeftoverRemovalTest, AStopDuringTheMovesPutsThemBack)
{
    std::stop_source stop;
    const ApplicationTrashMover mover(std::static_pointer_cast<FreedesktopTrash>(makeHomeTrash()),
                                      SystemLocations::production());
    int moves = 0;
    environment.moveToTrash = [&](const ApplicationFileCandidate& candidate) {
        ++moves;
        const QString place = mover.moveItemToTrash(candidate);
        // The stop is requested after the first move is complete, so it is noticed before the
        // second. One item is in the Trash by then and has to be brought back.
        stop.request_stop();
        return place;
    };
    EXPECT_THROW(remove(RemovalMode::moveToTrash, stop.get_token()), CancellationError);
    QCoreApplication::processEvents();
    EXPECT_EQ(moves, 1);
    EXPECT_TRUE(inPlace());
    EXPECT_FALSE(diskWork.isOccupied());
}

// The page's line reads the count: as each place moves, those before it are told done.
TEST_F(LeftoverRemovalTest, EachMoveFindsThePlacesBeforeItCountedForTheWatchedProgress)
{
    const auto progress = std::make_shared<RemovalProgress>();
    // Progress is reported while this object lives, so it has to be in place before `remove` runs.
    const RemovalProgress::Watched watched(progress);
    const ApplicationTrashMover mover(std::static_pointer_cast<FreedesktopTrash>(makeHomeTrash()),
                                      SystemLocations::production());
    QList<RemovalProgress::Count> atEachMove;
    environment.moveToTrash = [&](const ApplicationFileCandidate& candidate) {
        // Read before the move, so the three moves see 0, 1 and 2 of 3. The last step to 3 of 3
        // shows only after the removal.
        atEachMove.append(progress->count());
        return mover.moveItemToTrash(candidate);
    };
    EXPECT_EQ(remove().removedItemIdentifiers.size(), 3);
    EXPECT_EQ(atEachMove, (QList<RemovalProgress::Count>{{0, 3}, {1, 3}, {2, 3}}));
    EXPECT_EQ(progress->count(), (RemovalProgress::Count{3, 3}));
}

TEST_F(LeftoverRemovalTest, AnOwnerBackSinceTheScanStopsEverything)
{
    // The fixture's callback hands this out at the fresh check. One owner is back, yet the items
    // of the other finding must stay too.
    snapshot.identifiers = {text("com.acme.other")};
    using Error = AppLeftoverSemanticValidationError;
    try {
        remove();
        FAIL() << "the data of an active owner was moved";
    } catch (const Error& error) {
        EXPECT_EQ(error, Error(Error::Case::ownerBecameActive, text("com.acme.other")));
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(inPlace());
    EXPECT_FALSE(diskWork.isOccupied());
}

QStringList identifiersOf(const QList<AppLeftoverFinding>& findings)
{
    QStringList identifiers;
    for (const AppLeftoverFinding& finding : findings)
        identifiers.append(finding.bundleIdentifier);
    // Sorted so that comparisons do not depend on the order in which the scan finds owners.
    identifiers.sort();
    return identifiers;
}

TEST_F(LeftoverRemovalTest, DataNamedAfterAnInstalledAppIsNeitherOfferedNorRemoved)
{
    // Folders named by an app's file name, display name or executable name, not its identifier.
    home.addFile(text("Library/Application Support/zoom.us/data.db"), QByteArray(4000, 'z'));
    home.addFile(text("Library/Logs/zoom.us/zoom.log"), "log");
    home.addFile(text("Library/Caches/writer.PRO/index"), "w");
    home.addFile(text("Library/Preferences/mixer.bin.plist"), "m");
    home.addFile(text("Library/Application Support/mixer.bin/presets"), "m");
    // No app is installed yet, so these folders pass for the data of removed owners. The check
    // that follows proves that the names would be offered, which gives the later absence its
    // meaning.
    const AppLeftoverScanResult before = service.scanLeftovers();
    ASSERT_TRUE(identifiersOf(before.findings).contains(text("zoom.us")));

    // Each app matches its folders by another name: "zoom.us" by file name, "writer.PRO" by
    // display name despite the different case, and "mixer.bin" by executable. None of the three
    // identifiers equals a folder name.
    home.addApplication({.name = text("zoom.us"),
                         .bundleIdentifier = text("us.zoom.xos"),
                         .executable = text("ZoomLauncher"),
                         .extraInfo = {{text("CFBundleDisplayName"), text("Zoom")}}});
    home.addApplication({.name = text("Writer"),
                         .bundleIdentifier = text("com.acme.writer"),
                         .extraInfo = {{text("CFBundleDisplayName"), text("writer.pro")}}});
    home.addApplication(
        {.name = text("Mixer"), .bundleIdentifier = text("com.acme.mixer"), .executable = text("mixer.bin")});
    snapshot =
        collectInstalledApplicationIdentities({home.applicationsPath()}, {}, {}, {}, *makeStandardDirectoryReader());

    // What the earlier scan offered is refused as a whole once the apps are there.
    findings.clear();
    for (const AppLeftoverFinding& finding : before.findings) {
        // One finding that may not be selected would make the removal return an empty result at
        // once, and the fresh check would never be reached.
        if (finding.assessment.isSelectable())
            findings.append(finding);
    }
    ASSERT_TRUE(identifiersOf(findings).contains(text("mixer.bin")));
    items.clear();
    for (const AppLeftoverFinding& finding : findings)
        items += finding.items;
    const QStringList untouched = test::entriesBelow(home.rootPath());
    using Error = AppLeftoverSemanticValidationError;
    try {
        remove();
        FAIL() << "the data of an installed app was moved";
    } catch (const Error& error) {
        // Several owners are back, so only the case is compared, not which owner is named.
        EXPECT_EQ(error.errorCase(), Error::Case::ownerBecameActive);
    }
    QCoreApplication::processEvents(); // the turn goes back
    EXPECT_EQ(test::listing(test::entriesBelow(home.rootPath())), test::listing(untouched));

    const AppLeftoverScanResult after = service.scanLeftovers();
    EXPECT_EQ(identifiersOf(after.findings), (QStringList{text("com.acme.gone"), text("com.acme.other")}));
    findings = after.findings;
    items.clear();
    for (const AppLeftoverFinding& finding : findings)
        items += finding.items;
    QStringList expected = untouched;
    const QString library = text("Users/tester/Library/");
    // Drops what lies below the three folders of the removed apps. The closing slash keeps folders
    // whose names merely begin the same way.
    expected.removeIf([&](const QString& entry) {
        return entry.startsWith(library + text("Application Support/com.acme.gone/"))
            || entry.startsWith(library + text("Caches/com.acme.gone/"))
            || entry.startsWith(library + text("Saved Application State/com.acme.other.savedState/"));
    });
    remove();
    QStringList left = test::entriesBelow(home.rootPath());
    // The moved items now lie in the Trash below ".local", so that part is left out of the
    // comparison.
    left.removeIf([](const QString& entry) { return entry.startsWith(text("Users/tester/.local/")); });
    EXPECT_EQ(test::listing(left), test::listing(expected))
        << "only the removed apps' data went; every installed app's folder stayed";
}

TEST(LeftoverPlanTest, ThePlanNamesThePlaceholderAndKeepsTheGivenOrder)
{
    OwnedApplicationItem first;
    // The identifiers run "b", then "a", so a plan that sorted its items would fail the order
    // check. The sizes 7 and 5 make the expected 12 bytes.
    first.candidate.id = text("b");
    first.candidate.allocatedSize = 7;
    OwnedApplicationItem second;
    second.candidate.id = text("a");
    second.candidate.allocatedSize = 5;
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC);
    // The time is passed in, so `createdAt` can be compared exactly. The "." in the library path
    // must be gone from `bundleURL`.
    const ApplicationUninstallPlan plan = leftoverCleanupPlan({first, second}, text("/home/u/./Library"), now);
    EXPECT_EQ(plan.operation, ApplicationCleanupOperation::leftoverCleanup);
    EXPECT_EQ(plan.items, (QList<OwnedApplicationItem>{first, second}));
    EXPECT_EQ(plan.selectedBytes, 12);
    EXPECT_EQ(plan.createdAt, now);
    EXPECT_FALSE(plan.id.isNull());
    EXPECT_EQ(plan.application.bundleIdentifier, text("app.corvane.app-leftovers"));
    EXPECT_EQ(plan.application.displayName, text("App Leftovers"));
    EXPECT_EQ(plan.application.version, text("1.0"));
    EXPECT_EQ(plan.application.bundleURL, text("/home/u/Library"));
    EXPECT_FALSE(plan.application.isRunning);
    EXPECT_EQ(plan.application.codeSignatureStatus, ApplicationCodeSignatureStatus::unavailable);
}

} // namespace
} // namespace corvane
