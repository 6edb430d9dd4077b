/*
 * Drives the installers view model through its states: idle, scanning, ready, cleaning and
 * completed. Scans and removals are lambdas, mostly those of Host, that run in the background and
 * answer through the event loop. Tests therefore start an action, check the state it sets at once,
 * and then wait with reaches, finishes or settleBackground before they look at the outcome. With
 * Full Disk Access the view model also takes a quiet look when it is constructed and on
 * activation, which most tests wait out or switch off first. The last two tests cover the real
 * scan on a fixture home and the page's texts.
 */
#include "tools/smartscan/installers/InstallersViewModel.h"

#include "cleanup/removal/RemovalProgress.h"
#include "platform/concurrency/BackgroundPool.h"
#include "support/Gate.h"
#include "support/HomeFixture.h"
#include "support/ItemModelCheck.h"
#include "tools/smartscan/installers/InstallerRowListModel.h"
#include "tools/smartscan/installers/InstallersPageText.h"
#include "tools/smartscan/installers/InstallersTestSupport.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>

using namespace corvane;
using namespace corvane::test;

namespace {

using State = InstallersViewModel::State;

constexpr int waitMs = test::installersWaitMs;
const QString home = test::installersHome();

// Handed to the view model as its clock. installer() dates files to 7 June and this is 10 June,
// hence "added 3 days ago" in the rows.
QDateTime now()
{
    return test::installersNow();
}

// Three installers largest first, two of them for installed apps.
QList<InstallerFile> threeInstallers()
{
    // An installed app is what gets an installer ticked by a scan, so Slack and Inkwell start
    // ticked with 400 of the 600 MB. The page shows them before Other.pkg, so index 1 of this list
    // is row 2 of the model.
    return {installer(QStringLiteral("Downloads/Slack-4.41.dmg"), 300'000'000, QStringLiteral("Slack")),
            installer(QStringLiteral("Desktop/Other.pkg"), 200'000'000),
            installer(QStringLiteral("Downloads/Inkwell-2.3.dmg"), 100'000'000, QStringLiteral("Inkwell"))};
}

// A result in which exactly these ids went. The bytes are given separately and not added up from
// the files, so a test can tell whether the view model reports the result's figure or its own sum.
UserSelectedFileTrashResult moved(const QStringList& ids, qint64 bytes, qint64 leftInTrash = 0)
{
    UserSelectedFileTrashResult result;
    result.movedItemIdentifiers = QSet<QString>(ids.cbegin(), ids.cend());
    result.trashedBytes = bytes;
    result.leftInTrashCount = leftInTrash;
    return result;
}

// The view model's host: scans answer with `found` (or wait for a gate the test opens), the
// removal with `outcome`, or either throws when told to; every call is counted and Full Disk
// Access is a switch.
class Host {
public:
    // Read by scans on a background thread under the mutex. A test that changes it while a look
    // may be running has to take the lock as well.
    QList<InstallerFile> found;
    // Empty stands for a removal that could not run at all, which differs from a result that moved
    // nothing. Set it before the removal starts.
    std::optional<UserSelectedFileTrashResult> outcome;
    // Atomic because the test switches it while background threads may read it.
    std::atomic<bool> scanThrows = false;
    std::atomic<bool> removalThrows = false;
    // Asked for through a lambda and not copied at construction, so a test can change the access
    // of a view model that already exists.
    bool fullDiskAccess = false;
    std::atomic<int> scans = 0;
    // Filled when the view model made by make() registers its handler; calling it plays the app
    // coming to the front. A later make() replaces it.
    std::function<void()> activate;
    // The finds and method each removal was given.
    QList<QList<TrashFind>> removals;
    // Grows in step with removals, so the same index in both belongs to one call.
    QList<LFRemovalMethod> methods;

    // The lambdas hold a pointer to this host, so it has to outlive the view model and any
    // background call still running.
    std::unique_ptr<InstallersViewModel> make()
    {
        InstallersViewModel::Environment environment;
        environment.observeActivation = [this](QObject*, std::function<void()> handler) {
            activate = std::move(handler);
        };
        environment.now = &now;
        return std::make_unique<InstallersViewModel>(
            home,
            [this](const QString& at) {
                // EXPECT and not ASSERT, because ASSERT returns without a value and does not
                // compile in a function that returns a list.
                EXPECT_EQ(at, home);
                // Counted before the throw, so failed scans are included.
                ++scans;
                if (scanThrows)
                    throw std::runtime_error("The Downloads folder could not be read.");
                // The returned copy is made before the lock is released, so a test that replaces
                // the list cannot disturb it.
                const std::lock_guard lock(mutex);
                return found;
            },
            [this](const QList<TrashFind>& finds, LFRemovalMethod method) {
                const std::lock_guard lock(mutex);
                // Recorded before the throw, so a test can still see what a failing removal was
                // asked to do.
                removals.append(finds);
                methods.append(method);
                if (removalThrows)
                    throw std::runtime_error("The Trash could not be reached.");
                return outcome;
            },
            [this] { return fullDiskAccess; }, std::move(environment));
    }

    std::mutex mutex;
};

// Waits until the view model's state is `state`.
::testing::AssertionResult reaches(InstallersViewModel& viewModel, State state)
{
    // The spy's wait runs the event loop, which is what lets a background answer arrive. The loop
    // is needed because a change may lead to some other state first; the time limit applies to
    // each change, not to the whole wait. A state already reached returns at once.
    QSignalSpy changes(&viewModel, &InstallersViewModel::stateChanged);
    while (viewModel.state() != state) {
        if (!changes.wait(waitMs))
            return ::testing::AssertionFailure() << "still " << int(viewModel.state());
    }
    return ::testing::AssertionSuccess();
}

// Lets every background call end and its answer reach the view model.
void settleBackground()
{
    // The order matters: when the pool is idle the answers have been posted, and only then can one
    // pass of the event loop deliver them. The other way round, an answer posted late would still
    // be pending.
    corvane::backgroundPool().waitForDone();
    QCoreApplication::processEvents();
}

QStringList rowIds(const InstallerRowListModel& rows)
{
    QStringList ids;
    for (const InstallerRow& row : rows.rows())
        ids.append(row.file.id());
    return ids;
}

class InstallersViewModelTest : public ::testing::Test {
protected:
    // Scans still running when a test ends call into its host.
    void TearDown() override { corvane::backgroundPool().waitForDone(); }

    // A view model scanned once, with Full Disk Access so nothing runs behind the test's back.
    std::unique_ptr<InstallersViewModel> ready(QList<InstallerFile> found = threeInstallers())
    {
        // Has to be set before make(), since the view model takes its quiet look at construction
        // and only with this access.
        host.fullDiskAccess = true;
        {
            const std::lock_guard lock(host.mutex);
            host.found = std::move(found);
        }
        // Made after the list is in place, because the quiet look may read it straight away.
        auto viewModel = host.make();
        // Without this wait the quiet look could answer in the middle of the test and add signals
        // or scan counts of its own.
        waitForQuietLook(*viewModel);
        viewModel->scan();
        EXPECT_TRUE(reaches(*viewModel, State::ready));
        return viewModel;
    }

    void waitForQuietLook(InstallersViewModel& viewModel)
    {
        // The quiet look answers through the event loop; its end is announced only on a change.
        QSignalSpy has(&viewModel, &InstallersViewModel::hasInstallersChanged);
        // The answer needs the event loop, which has not run since make(), so the spy cannot have
        // missed it. With an empty list hasInstallers stays false and no signal would come, so
        // waiting would just run into the time limit.
        if (!host.found.isEmpty()) {
            EXPECT_TRUE(has.wait(waitMs));
        }
    }

    Host host;
};

TEST_F(InstallersViewModelTest, AScanListsLargestFirstAndTicksTheInstallersOfInstalledApps)
{
    host.fullDiskAccess = true;
    auto viewModel = host.make();
    // Attached before the first rows arrive, so the check sees the whole filling of the model.
    ItemModelCheck check(viewModel->installerModel());
    EXPECT_EQ(viewModel->state(), State::idle);

    {
        // The quiet look started by make() may be reading the list on its own thread at this
        // moment.
        const std::lock_guard lock(host.mutex);
        host.found = threeInstallers();
    }
    viewModel->scan();
    // scan() changes the state before it returns. The answer cannot overtake this check, because
    // it needs the event loop.
    EXPECT_EQ(viewModel->state(), State::scanning);
    ASSERT_TRUE(reaches(*viewModel, State::ready));

    EXPECT_EQ(viewModel->installers(), threeInstallers());
    EXPECT_EQ(viewModel->selected(),
              (QSet<QString>{QStringLiteral("Downloads/Slack-4.41.dmg"), QStringLiteral("Downloads/Inkwell-2.3.dmg")}));
    EXPECT_EQ(viewModel->selectedBytes(), 400'000'000);
    EXPECT_EQ(viewModel->totalBytes(), 600'000'000);
    EXPECT_TRUE(viewModel->hasInstallers());
    EXPECT_TRUE(viewModel->showsTab());
    // Two installers are ticked, so there is no single file name to give.
    EXPECT_EQ(viewModel->selectedFileName(), QString());
    // The page lists the installed apps' part first, each part largest first.
    EXPECT_EQ(rowIds(*viewModel->installerModel()),
              (QStringList{QStringLiteral("Downloads/Slack-4.41.dmg"), QStringLiteral("Downloads/Inkwell-2.3.dmg"),
                           QStringLiteral("Desktop/Other.pkg")}));
    EXPECT_TRUE(check.failures().isEmpty()) << check.text();
}

TEST_F(InstallersViewModelTest, RowsReadTheirTextsAndFollowTicksAndRemovalsInPlace)
{
    QList<InstallerFile> found = threeInstallers();
    // Same file name as the Desktop one in another folder. The id is the path below the home
    // folder, so the two stay separate rows.
    found.append(installer(QStringLiteral("Documents/Old/Other.pkg"), 50'000'000, std::nullopt, 2));
    found[1].copies = 2;
    // Sizes run 300, 200, 100 and 50 MB in the list, but the rows put the installed apps first:
    // Slack, Inkwell, Desktop/Other.pkg, Documents/Old/Other.pkg. So found[1], given two copies
    // above, is checked as row 2.
    auto viewModel = ready(found);
    InstallerRowListModel& rows = *viewModel->installerModel();
    ItemModelCheck check(&rows);
    using Role = InstallerRowListModel::Role;
    const auto at = [&](int row, Role role) { return rows.data(rows.index(row), int(role)); };

    struct Case {
        int row;
        const char* fileName;
        const char* detail;
        const char* tag;
        const char* section;
        const char* heading; // only a part's first row has one
        const char* size;
        bool selected;
    };
    // Every row carries its section, but the heading appears just where a section starts, in rows
    // 0 and 2. Rows 2 and 3 share a file name and are told apart by the folder in their detail.
    const QList<Case> cases{
        {0, "Slack-4.41.dmg", "in Downloads \u00B7 added 3 days ago", "Slack is installed", "The app is already here",
         "The app is already here", "300 MB", true},
        {1, "Inkwell-2.3.dmg", "in Downloads \u00B7 added 3 days ago", "Inkwell is installed",
         "The app is already here", "", "100 MB", true},
        {2, "Other.pkg", "in Desktop \u00B7 added 3 days ago", "Not installed \u00B7 2 copies", "Your call",
         "Your call", "200 MB", false},
        {3, "Other.pkg", "in Documents/Old \u00B7 added 3 days ago", "Not installed \u00B7 2 copies", "Your call", "",
         "50 MB", false},
    };
    ASSERT_EQ(rows.rowCount(), cases.size());
    for (const Case& c : cases) {
        EXPECT_EQ(at(c.row, Role::fileName).toString(), QString::fromUtf8(c.fileName)) << c.row;
        EXPECT_EQ(at(c.row, Role::detail).toString(), QString::fromUtf8(c.detail)) << c.row;
        EXPECT_EQ(at(c.row, Role::tag).toString(), QString::fromUtf8(c.tag)) << c.row;
        EXPECT_EQ(at(c.row, Role::section).toString(), QString::fromUtf8(c.section)) << c.row;
        EXPECT_EQ(at(c.row, Role::heading).toString(), QString::fromUtf8(c.heading)) << c.row;
        EXPECT_EQ(at(c.row, Role::sizeText).toString(), QString::fromUtf8(c.size)) << c.row;
        EXPECT_EQ(at(c.row, Role::isSelected).toBool(), c.selected) << c.row;
    }
    // Delegates refer to a role by this name, so renaming it breaks the page without a compile
    // error.
    EXPECT_EQ(rows.roleNames().value(int(Role::installerId)), QByteArray("installerId"));

    // A tick changes its row in place.
    QSignalSpy changed(&rows, &QAbstractItemModel::dataChanged);
    // A reset makes a view rebuild all its rows, so the count must still be 0 after the tick and
    // the removal.
    QSignalSpy reset(&rows, &QAbstractItemModel::modelReset);
    viewModel->toggle(QStringLiteral("Desktop/Other.pkg"));
    // No wait is needed, since toggle emits the signal before it returns. Arguments 0 and 1 are
    // the first and last changed index, both row 2.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.first().at(0).toModelIndex().row(), 2);
    EXPECT_EQ(changed.first().at(1).toModelIndex().row(), 2);
    EXPECT_TRUE(at(2, Role::isSelected).toBool());

    // A removal takes its rows out as ranges, leaving the others where they were.
    QSignalSpy removed(&rows, &QAbstractItemModel::rowsRemoved);
    // All three of Slack, Inkwell and Desktop/Other.pkg are ticked by now, but the result names
    // two. Rows leave according to the result and not the ticks, so Desktop/Other.pkg stays.
    host.outcome =
        moved({QStringLiteral("Downloads/Slack-4.41.dmg"), QStringLiteral("Downloads/Inkwell-2.3.dmg")}, 400'000'000);
    ASSERT_TRUE(finishes(viewModel->removeSelected(LFRemovalMethod::moveToTrash)));
    ASSERT_TRUE(reaches(*viewModel, State::completed));
    // Arguments 1 and 2 are the first and last row taken out. Rows 0 and 1 are neighbours, so they
    // must go in one signal and not in two.
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.first().at(1).toInt(), 0);
    EXPECT_EQ(removed.first().at(2).toInt(), 1);
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(rowIds(rows),
              (QStringList{QStringLiteral("Desktop/Other.pkg"), QStringLiteral("Documents/Old/Other.pkg")}));
    // The first row left keeps its heading.
    EXPECT_EQ(at(0, Role::heading).toString(), QStringLiteral("Your call"));
    EXPECT_EQ(at(1, Role::heading).toString(), QString());
    EXPECT_TRUE(check.failures().isEmpty()) << check.text();
}

TEST_F(InstallersViewModelTest, TicksChangeOnlyWhileReady)
{
    host.fullDiskAccess = true;
    host.found = threeInstallers();
    auto viewModel = host.make();
    waitForQuietLook(*viewModel);
    const QString other = QStringLiteral("Desktop/Other.pkg");

    // Scanning: nothing to tick yet.
    host.outcome = moved({QStringLiteral("Downloads/Slack-4.41.dmg")}, 300'000'000);
    viewModel->scan();
    // No scan has answered yet, so the tick has no row to apply to and is dropped; it is not
    // remembered for when the list arrives.
    viewModel->toggle(other);
    EXPECT_TRUE(viewModel->selected().isEmpty());
    ASSERT_TRUE(reaches(*viewModel, State::ready));

    viewModel->toggle(other);
    EXPECT_TRUE(viewModel->selected().contains(other));
    // The second toggle restores the ticks the scan made, Slack and Inkwell, which is why two are
    // expected below.
    viewModel->toggle(other);
    EXPECT_FALSE(viewModel->selected().contains(other));
    // A name that is not listed is not ticked.
    viewModel->toggle(QStringLiteral("Downloads/unknown.dmg"));
    EXPECT_EQ(viewModel->selected().size(), 2);

    const QSet<QString> before = viewModel->selected();
    QFuture<void> removal = viewModel->removeSelected(LFRemovalMethod::moveToTrash);
    // The state changes before removeSelected returns, so there is no gap in which a tick could
    // alter what is being removed.
    EXPECT_EQ(viewModel->state(), State::cleaning);
    viewModel->toggle(other);
    EXPECT_EQ(viewModel->selected(), before);
    ASSERT_TRUE(finishes(removal));
    ASSERT_TRUE(reaches(*viewModel, State::completed));
    // Only Slack was moved, so Other.pkg is still listed. It is the completed state that refuses
    // the tick, not a missing row.
    viewModel->toggle(other);
    EXPECT_FALSE(viewModel->selected().contains(other));
}

TEST_F(InstallersViewModelTest, NothingTickedOrNotReadyRemovesNothing)
{
    // No installed app belongs to this file, so the scan leaves it unticked and there is nothing
    // to remove.
    auto viewModel = ready({installer(QStringLiteral("Desktop/Other.pkg"), 200'000'000)});
    QSignalSpy state(viewModel.get(), &InstallersViewModel::stateChanged);
    QSignalSpy message(viewModel.get(), &InstallersViewModel::cleanupErrorMessageChanged);

    QFuture<void> none = viewModel->removeSelected(LFRemovalMethod::deletePermanently);
    // A refused removal returns a finished future, so a caller can wait for it like for any other.
    EXPECT_TRUE(none.isFinished());
    EXPECT_EQ(viewModel->state(), State::ready);

    // Ticked before the scan starts, so that the next refusal is due to the scanning state and not
    // to an empty selection.
    viewModel->toggle(QStringLiteral("Desktop/Other.pkg"));
    viewModel->scan();
    // Drops the change to scanning, so the count below shows just what removeSelected did.
    state.clear();
    EXPECT_TRUE(viewModel->removeSelected(LFRemovalMethod::moveToTrash).isFinished());
    EXPECT_EQ(viewModel->state(), State::scanning);
    EXPECT_EQ(state.count(), 0);
    EXPECT_EQ(message.count(), 0);
    // The first refused call asked for a permanent deletion. It leaves no trace, because the
    // method is noted only for a removal that goes ahead.
    EXPECT_FALSE(viewModel->lastRemovalWasPermanent());
    EXPECT_TRUE(host.removals.isEmpty());
}

TEST_F(InstallersViewModelTest, ARemovalThatTookNothingExplainsWhyAndKeepsRowsAndTicks)
{
    struct Case {
        const char* name;
        std::optional<UserSelectedFileTrashResult> outcome;
        QString message;
        bool throws = false;
    };
    // Two failures, of which the page shows the first sentence. The silent result below has
    // neither moved items nor failures, so a general sentence has to take its place.
    UserSelectedFileTrashResult failed;
    failed.skippedItemCount = 2;
    failed.failures = {QStringLiteral("Slack-4.41.dmg: changed while it was being removed"),
                       QStringLiteral("Inkwell-2.3.dmg: no longer available; scan again")};
    UserSelectedFileTrashResult silent;
    // A removal that could not run and one that threw give the same message; one that ran without
    // effect gives a shorter one.
    const QList<Case> cases{
        {"could not run", std::nullopt,
         QStringLiteral("Corvane couldn\u2019t move these installers. Nothing was removed.")},
        {"every item failed", failed, failed.failures.first()},
        {"moved nothing without a sentence", silent, QStringLiteral("Nothing was removed.")},
        {"threw", silent, QStringLiteral("Corvane couldn\u2019t move these installers. Nothing was removed."), true},
    };
    for (const Case& c : cases) {
        auto viewModel = ready();
        const QSet<QString> ticked = viewModel->selected();
        // Both switches are set in every round, because the host is shared by all cases and would
        // otherwise keep the previous ones.
        host.outcome = c.outcome;
        host.removalThrows = c.throws;
        ASSERT_TRUE(finishes(viewModel->removeSelected(LFRemovalMethod::deletePermanently)));
        EXPECT_EQ(viewModel->state(), State::ready) << c.name;
        EXPECT_TRUE(viewModel->hasCleanupErrorMessage()) << c.name;
        EXPECT_EQ(viewModel->cleanupErrorMessageText(), c.message) << c.name;
        EXPECT_EQ(viewModel->installers(), threeInstallers()) << c.name;
        EXPECT_EQ(viewModel->selected(), ticked) << c.name;
        // The method counts as the last removal's even though nothing was removed, unlike for a
        // call that is refused at the start.
        EXPECT_TRUE(viewModel->lastRemovalWasPermanent()) << c.name;
        // The host collects calls over all rounds, so the current one is the last entry.
        EXPECT_EQ(host.methods.last(), LFRemovalMethod::deletePermanently) << c.name;
        // The ticked finds, in list order.
        ASSERT_EQ(host.removals.last().size(), 2) << c.name;
        EXPECT_EQ(host.removals.last().first().id, QStringLiteral("Downloads/Slack-4.41.dmg")) << c.name;

        // The page's dismissal clears the message; the view model never does on its own.
        viewModel->dismissCleanupError();
        EXPECT_FALSE(viewModel->hasCleanupErrorMessage()) << c.name;
    }
}

TEST_F(InstallersViewModelTest, APartialRemovalCompletesWithWhatWentAndKeepsTheRestTicked)
{
    QList<InstallerFile> found = threeInstallers();
    // Gives the second installer an app as well, so the scan ticks all three.
    found[1].installedApp = QStringLiteral("Other");
    auto viewModel = ready(found);
    ASSERT_EQ(viewModel->selected().size(), 3);
    // The two files add up to 500,000,000 bytes, but the result says 480,000,000. completedBytes
    // must repeat the result's figure.
    UserSelectedFileTrashResult outcome =
        moved({QStringLiteral("Downloads/Slack-4.41.dmg"), QStringLiteral("Desktop/Other.pkg")}, 480'000'000, 1);
    outcome.failures = {QStringLiteral("Inkwell-2.3.dmg: changed while it was being removed")};
    host.outcome = outcome;

    ASSERT_TRUE(finishes(viewModel->removeSelected(LFRemovalMethod::moveToTrash)));
    // One item gone is enough for completed. The failure of the third sets no error message; its
    // row and tick stay, so it can be tried again.
    EXPECT_EQ(viewModel->state(), State::completed);
    EXPECT_EQ(viewModel->completedCount(), 2);
    EXPECT_EQ(viewModel->completedBytes(), 480'000'000);
    EXPECT_EQ(viewModel->itemsLeftInTrash(), 1);
    EXPECT_FALSE(viewModel->lastRemovalWasPermanent());
    EXPECT_FALSE(viewModel->hasCleanupErrorMessage());
    EXPECT_EQ(viewModel->installers(), QList<InstallerFile>{found[2]});
    EXPECT_EQ(viewModel->selected(), QSet<QString>{QStringLiteral("Downloads/Inkwell-2.3.dmg")});
    EXPECT_TRUE(viewModel->hasInstallers());

    // Review what's left, then start over: an empty list until the new scan answers.
    viewModel->reviewRemaining();
    EXPECT_EQ(viewModel->state(), State::ready);
    viewModel->startOver();
    // startOver empties the list and the ticks at once, whereas a plain scan() still has them if
    // it fails.
    EXPECT_EQ(viewModel->state(), State::scanning);
    EXPECT_TRUE(viewModel->installers().isEmpty());
    EXPECT_TRUE(viewModel->selected().isEmpty());
    ASSERT_TRUE(reaches(*viewModel, State::ready));
    // The host's list is not changed by a removal, so the new scan finds all three again.
    EXPECT_EQ(viewModel->installers(), found);
}

TEST_F(InstallersViewModelTest, RemovingEveryRowWithdrawsTheTabOnlyWithFullDiskAccess)
{
    for (const bool fullDiskAccess : {true, false}) {
        host.fullDiskAccess = true;
        const QList<InstallerFile> found{
            installer(QStringLiteral("Downloads/Inkwell-2.3.dmg"), 100'000'000, QStringLiteral("Inkwell"))};
        auto viewModel = ready(found);
        // Switched off only now, because ready() needs the access for its quiet look.
        host.fullDiskAccess = fullDiskAccess;
        EXPECT_TRUE(viewModel->showsTab());
        host.outcome = moved({found[0].id()}, 100'000'000);
        ASSERT_TRUE(finishes(viewModel->removeSelected(LFRemovalMethod::moveToTrash)));
        EXPECT_EQ(viewModel->state(), State::completed) << fullDiskAccess;
        EXPECT_FALSE(viewModel->hasInstallers()) << fullDiskAccess;
        // With access an empty list is reason enough to hide the tab. Without it the view model
        // does not look by itself, so the tab stays as the way to start a scan.
        EXPECT_EQ(viewModel->showsTab(), !fullDiskAccess) << fullDiskAccess;
        // Nothing is left to review.
        EXPECT_EQ(viewModel->installerCount(), 0);
    }
}

TEST_F(InstallersViewModelTest, WithoutFullDiskAccessTheTabIsOfferedAndNothingIsScannedUnasked)
{
    // There is something to find, so an unasked scan would show in hasInstallers as well as in the
    // count.
    host.found = threeInstallers();
    auto viewModel = host.make();
    EXPECT_TRUE(viewModel->showsTab());
    // Calling an empty std::function would throw, so the test stops here if no handler was
    // registered.
    ASSERT_TRUE(host.activate);
    host.activate();
    settleBackground();
    // Checked after the background has settled, so 0 means that no scan was started and not that
    // one is still on its way.
    EXPECT_EQ(host.scans, 0);
    EXPECT_EQ(viewModel->state(), State::idle);
    EXPECT_FALSE(viewModel->hasInstallers());
}

TEST_F(InstallersViewModelTest, WithFullDiskAccessTheTabFollowsWhatTheQuietLookFinds)
{
    host.fullDiskAccess = true;
    auto viewModel = host.make();
    QSignalSpy tab(viewModel.get(), &InstallersViewModel::showsTabChanged);
    // The first look finds nothing: the tab stays away.
    settleBackground();
    // The look at construction is the one scan so far.
    EXPECT_EQ(host.scans, 1);
    EXPECT_FALSE(viewModel->showsTab());
    // The tab was hidden from the start, so finding nothing is no change and gives no signal.
    EXPECT_EQ(tab.count(), 0);

    // An installer arrives in Downloads; the next activation looks again.
    {
        const std::lock_guard lock(host.mutex);
        host.found = threeInstallers();
    }
    host.activate();
    ASSERT_TRUE(tab.wait(waitMs));
    EXPECT_TRUE(viewModel->showsTab());
    EXPECT_TRUE(viewModel->hasInstallers());
    // The quiet look fills nothing in.
    EXPECT_EQ(viewModel->state(), State::idle);
    EXPECT_TRUE(viewModel->installers().isEmpty());

    // While scanning it does not look.
    const int scans = host.scans;
    // Looks at construction and on activation make two scans, and this one is the third. The
    // activation that follows must not add a fourth, as the scan already under way will answer the
    // same question.
    viewModel->scan();
    host.activate();
    ASSERT_TRUE(reaches(*viewModel, State::ready));
    EXPECT_EQ(host.scans, scans + 1);
}

TEST_F(InstallersViewModelTest, AScanReplacedBeforeItAnswersIsNeverApplied)
{
    host.fullDiskAccess = true;
    // Holds the first scan back until the test releases it, so that the later scan is sure to
    // answer first.
    std::promise<void> releaseFirst;
    std::shared_future<void> firstReleased = releaseFirst.get_future().share();
    std::atomic<int> calls = 0;
    const QList<InstallerFile> first{installer(QStringLiteral("Downloads/First.dmg"), 10)};
    const QList<InstallerFile> second{installer(QStringLiteral("Downloads/Second.dmg"), 20)};
    InstallersViewModel::Environment environment;
    // No activation handler is kept, so no extra look can shift the call numbers that the scan
    // lambda relies on.
    environment.observeActivation = [](QObject*, std::function<void()>) {};
    InstallersViewModel viewModel(
        home,
        [&](const QString&) {
            // The quiet look at construction is call 0; the first scan waits for the test.
            const int call = calls++;
            // This call blocks its background thread, so the scan that replaces it has to run on
            // another one.
            if (call == 1) {
                firstReleased.wait();
                return first;
            }
            return call == 0 ? QList<InstallerFile>() : second;
        },
        [](const QList<TrashFind>&, LFRemovalMethod) { return std::optional<UserSelectedFileTrashResult>(); },
        [] { return true; }, environment);
    // The quiet look must have taken call 0 before the scan starts; otherwise the scan could take
    // that number and would not be held.
    ASSERT_TRUE(QTest::qWaitFor([&] { return calls == 1; }, waitMs));

    viewModel.scan();
    // For the same reason the first scan must be inside its call before the second begins.
    ASSERT_TRUE(QTest::qWaitFor([&] { return calls == 2; }, waitMs));
    viewModel.scan();
    ASSERT_TRUE(reaches(viewModel, State::ready));
    EXPECT_EQ(viewModel.installers(), second);

    // Attached after the second answer was applied, so any signal it counts would come from the
    // late first one.
    QSignalSpy changes(&viewModel, &InstallersViewModel::installersChanged);
    // Has to come before settleBackground, which waits for the pool and would not return while the
    // first scan is held.
    releaseFirst.set_value();
    // The first scan's answer arrives through the event loop and is dropped there.
    settleBackground();
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(viewModel.installers(), second);
    EXPECT_EQ(viewModel.state(), State::ready);
}

TEST_F(InstallersViewModelTest, AScanThatFailsEndsReadyWithTheListAndTicksItHad)
{
    auto viewModel = ready();
    const QSet<QString> ticked = viewModel->selected();
    // Set after ready(), whose own quiet look and scan have to succeed to fill the list.
    host.scanThrows = true;
    viewModel->scan();
    // A failing scan passes through scanning like any other and must not stay there, or the page
    // could neither tick nor remove.
    EXPECT_EQ(viewModel->state(), State::scanning);
    ASSERT_TRUE(reaches(*viewModel, State::ready));
    EXPECT_EQ(viewModel->installers(), threeInstallers());
    EXPECT_EQ(viewModel->selected(), ticked);
}

TEST_F(InstallersViewModelTest, StartOverWaitsWhileARemovalRuns)
{
    // Keeps the removal running until the test lets it go, so startOver is sure to arrive in the
    // middle of it.
    std::promise<void> gate;
    std::shared_future<void> open = gate.get_future().share();
    InstallersViewModel::Environment environment;
    environment.observeActivation = [](QObject*, std::function<void()>) {};
    InstallersViewModel slow(
        home, [](const QString&) { return threeInstallers(); },
        [open](const QList<TrashFind>& finds, LFRemovalMethod) {
            open.wait();
            return std::optional<UserSelectedFileTrashResult>(moved({finds.first().id}, finds.first().bytes));
        },
        [] { return false; }, environment);
    slow.scan();
    ASSERT_TRUE(reaches(slow, State::ready));
    QFuture<void> removal = slow.removeSelected(LFRemovalMethod::moveToTrash);
    // The request is ignored, not queued: the state stays cleaning, the three rows stay, and the
    // removal later ends in completed and not in a new scan.
    slow.startOver();
    EXPECT_EQ(slow.state(), State::cleaning);
    EXPECT_EQ(slow.installerCount(), 3);
    gate.set_value();
    ASSERT_TRUE(finishes(removal));
    EXPECT_EQ(slow.state(), State::completed);
    // The lambda reports just the first of the two ticked finds as moved, hence one.
    EXPECT_EQ(slow.completedCount(), 1);
}

// Held at one installer, the line that says the removal runs counts those the remover is
// through; the line goes with the removal.
TEST_F(InstallersViewModelTest, ARemovalHeldAtAnInstallerSaysHowManyOfTheTickedWent)
{
    struct Case {
        int heldAt; // the installer, counted from 1, whose move waits
        QString line;
    };
    // The lambda reports before each item, so the line counts those already done. Held at item 1
    // it has reported index 0, "0 of 3"; held at item 3 it has reported index 2, "2 of 3".
    for (const Case& held : {Case{1, QStringLiteral("Removing 0 of 3 installers\u2026")},
                             Case{3, QStringLiteral("Removing 2 of 3 installers\u2026")}}) {
        SCOPED_TRACE(held.heldAt);
        // Declared before the view model, whose removal lambda refers to it, so it is destroyed
        // later.
        test::Gate release;
        std::atomic<bool> holding = false;
        InstallersViewModel::Environment environment;
        environment.observeActivation = [](QObject*, std::function<void()>) {};
        // Tells its progress as the shared remover does, item after item.
        InstallersViewModel viewModel(
            home, [](const QString&) { return threeInstallers(); },
            [&](const QList<TrashFind>& finds, LFRemovalMethod) {
                const int total = static_cast<int>(finds.size());
                QStringList ids;
                for (int index = 0; index < total; ++index) {
                    RemovalProgress::report({index, total});
                    if (index + 1 == held.heldAt) {
                        // Set after the report, so once the test sees it the expected progress has
                        // been sent.
                        holding = true;
                        release.wait();
                    }
                    ids.append(finds[index].id);
                }
                RemovalProgress::report({total, total});
                return std::optional<UserSelectedFileTrashResult>(moved(ids, 1));
            },
            [] { return false; }, environment);
        viewModel.scan();
        ASSERT_TRUE(reaches(viewModel, State::ready));
        // The scan ticks only Slack and Inkwell; this adds the third, so the total in the line is
        // 3.
        viewModel.toggle(QStringLiteral("Desktop/Other.pkg"));
        ASSERT_EQ(viewModel.selectedCount(), 3);
        QStringList lines;
        QObject::connect(&viewModel, &InstallersViewModel::removalProgressLineChanged,
                         [&] { lines.append(viewModel.removalProgressLine()); });

        QFuture<void> removal = viewModel.removeSelected(LFRemovalMethod::moveToTrash);
        ASSERT_TRUE(QTest::qWaitFor([&] { return holding.load(); }, waitMs));
        // The removal thread has reported, but the line changes only when the event loop delivers
        // that report, so it needs a wait of its own.
        EXPECT_TRUE(QTest::qWaitFor([&] { return viewModel.removalProgressLine() == held.line; }, waitMs))
            << viewModel.removalProgressLine().toStdString();
        EXPECT_EQ(viewModel.state(), State::cleaning);
        release.open();
        ASSERT_TRUE(finishes(removal));
        EXPECT_EQ(viewModel.state(), State::completed);
        EXPECT_TRUE(viewModel.removalProgressLine().isEmpty());
        ASSERT_FALSE(lines.isEmpty());
        // The lambda's last report says 3 of 3. It must not bring a line back after the removal
        // has cleared it.
        EXPECT_TRUE(lines.last().isEmpty());
    }
}

TEST(InstallersProduction, TheScanFindsDownloadedInstallersBesideTheAppsTheyBelongTo)
{
    HomeFixture fixture;
    AppBundleDescription inkwell;
    inkwell.name = QStringLiteral("Inkwell");
    inkwell.bundleIdentifier = QStringLiteral("com.example.inkwell");
    inkwell.parentFolder = fixture.path(QStringLiteral("Applications"));
    fixture.addApplication(inkwell);
    fixture.addFile(QStringLiteral("Downloads/Inkwell-2.3.dmg"), 3'000'000, HomeFixture::Allocation::Real);
    fixture.addFile(QStringLiteral("Desktop/Other.pkg"), 1'000'000, HomeFixture::Allocation::Real);
    fixture.addFile(QStringLiteral("Downloads/notes.txt"), QByteArray("not an installer"));

    // The system locations are placed under the fixture's root too, so the applications of the
    // machine running the test do not affect the match.
    const QList<InstallerFile> found = InstallersViewModel::scanDownloadedInstallers(
        fixture.homePath(), SystemLocations::underRoot(fixture.rootPath()));
    // The text file in Downloads is left out. The other two come largest first, 3,000,000 bytes
    // before 1,000,000, though they lie in different folders.
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found[0].id(), QStringLiteral("Downloads/Inkwell-2.3.dmg"));
    EXPECT_EQ(found[0].installedApp, QStringLiteral("Inkwell"));
    EXPECT_EQ(found[0].folder(fixture.homePath()), QStringLiteral("Downloads"));
    EXPECT_EQ(found[1].id(), QStringLiteral("Desktop/Other.pkg"));
    EXPECT_EQ(found[1].installedApp, std::nullopt);
}

TEST(InstallersPageText, CountsSizesAndSentences)
{
    using namespace installers_text;
    struct Case {
        QString text;
        const char* expected;
    };
    // Sizes use decimal units: 1,200,000,000 bytes read 1.2 GB, where steps of 1024 would give
    // 1.1. Zero is written as "Zero KB", but the remove button drops the size altogether. The
    // dialog names the file for a single installer and counts them otherwise.
    const QList<Case> cases{
        {foundCaption(1), "in 1 installer"},
        {foundCaption(0), "in 0 installers"},
        {selectionSuffix(0), " selected \u00B7 0 installers"},
        {size(0), "Zero KB"},
        {removeButtonTitle(0, 0), "Remove"},
        {removeButtonTitle(2, 1'200'000'000), "Remove 1.2 GB"},
        {removeDialogTitle(1, QStringLiteral("Inkwell-2.3.dmg")), "Remove Inkwell-2.3.dmg?"},
        {removeDialogTitle(3, QString()), "Remove 3 installers?"},
        {removeDialogTitle(0, QString()), "Remove 0 installers?"},
        {doneSentence(2, true, 1),
         "2 installers deleted for good 1 couldn\u2019t be deleted and are still in the Trash."},
        {doneSentence(1, false, 0), "1 installer moved to the Trash. Empty the Trash to get the space back."},
        {rowTag(QStringLiteral("Inkwell"), 1), "Inkwell is installed"},
        {rowTag(std::nullopt, 2), "Not installed \u00B7 2 copies"},
        {rowDetail(QStringLiteral("Desktop"), QStringLiteral("added today")), "in Desktop \u00B7 added today"},
        {removedLabel(0), "Zero KB of installers removed"},
        {removedLabel(1'200'000'000), "1.2 GB of installers removed"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, QString::fromUtf8(c.expected));
    // Nothing found gives no note at all, not an empty text, so the page can leave the line out.
    EXPECT_EQ(foundNote(0), std::nullopt);
    EXPECT_EQ(foundNote(2'000'000), QStringLiteral("2 MB in one click"));
}

} // namespace
