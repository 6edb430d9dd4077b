/*
 * Runs the uninstall executor against real files in a temporary folder and checks what moves, in
 * which order, and what is put back when a run fails. The fixture measures items on disk, builds a
 * plan from them and supplies a mover whose hooks let a test fail or disturb a single move.
 * Related data goes first and may fail without ending the run; the application goes last, and a
 * failure there brings the earlier items back. The final test leaves the fixture aside and checks
 * that a put-back from the Trash is recorded in the removal journal, which is process-wide and has
 * to be uninstalled again.
 */
#include "UninstallerFixtures.h"

#include "cleanup/removal/HostRemoval.h"
#include "cleanup/removal/RemovalJournal.h"
#include "cleanup/removal/RemovalsUnrecordableError.h"
#include "platform/foundation/AppError.h"
#include "platform/fs/FreedesktopTrash.h"
#include "platform/fs/ItemAttributes.h"
#include "platform/fs/ResolvedItemHandle.h"
#include "support/AllocatedBytes.h"
#include "support/LogCapture.h"
#include "support/TemporaryDirectory.h"
#include "tools/applications/ApplicationUninstallExecutionError.h"
#include "tools/applications/ApplicationUninstallPlan.h"
#include "tools/applications/SafeApplicationUninstallExecutor.h"
#include "tools/applications/UninstallFileOperations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

namespace corvane {
namespace {

using namespace uninstaller_fixtures;
using Category = ApplicationDataCategory;
using Evidence = ApplicationOwnershipEvidence;
using Error = ApplicationUninstallExecutionError;
using Executor = SafeApplicationUninstallExecutor;

// The two times differ so that a receipt with its start and end mixed up is noticed: the start is
// the plan's time, the end comes from the executor's clock.
const QDateTime planDate = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC);
const QDateTime runEnd = QDateTime::fromSecsSinceEpoch(1'700'000'600, Qt::UTC);

// A home with an application and its data on disk, a Trash folder beside it, and a mover that
// renames into that folder unless a test hooks it.
class SafeUninstallExecutorTest : public ::testing::Test {
protected:
    // Declared first because trashFiles is made from it during initialization.
    test::TemporaryDirectory root;
    QString trashFiles = root.makeDirectory(QStringLiteral("Trash/files"));
    std::function<QString(const ApplicationFileCandidate&)> beforeMove; // a non-empty answer replaces the move
    std::function<void(const ApplicationFileCandidate&)> afterMove;
    std::vector<std::pair<int, int>> progress;
    // An item can be here twice: with an error when it was left, and without one when a later try
    // moved it after all.
    std::vector<std::pair<QString, bool>> leftInPlace; // id, whether with an error
    // Holds just the errors of the execution type, so it can be shorter than leftInPlace.
    std::vector<Error> leftInPlaceErrors;
    int moveCalls = 0;

    // An item measured as it is on disk now.
    OwnedApplicationItem measured(const QString& relative, Category category, bool isFolder = false)
    {
        const QString path = isFolder ? root.makeDirectory(relative) : root.writeFile(relative, "data");
        // The file inside lets later checks tell a folder that was put back whole from an empty
        // one of the same name.
        if (isFolder)
            root.writeFile(relative + QStringLiteral("/inside"), "x");
        // The 100 is an inspection figure and not the real size. The receipt is expected to count
        // what is on disk instead.
        ApplicationFileCandidate location = candidate(path, 100);
        ItemAttributes attributes;
        EXPECT_EQ(readItemAttributes(QFile::encodeName(path).constData(), &attributes), 0);
        location.volumeIdentifier = QString::fromStdString(attributes.identity.deviceText());
        location.fileResourceIdentifier = QString::fromStdString(attributes.identity.inodeText());
        return recommendedItem(location, category,
                               category == Category::application ? Evidence::applicationBundle()
                                                                 : Evidence::exactBundleIdentifier(category));
    }
    OwnedApplicationItem app() { return measured(QStringLiteral("Applications/A.app"), Category::application, true); }

    // Every plan gets a fresh id and the same creation time. Items keep the order they are given
    // in, so the removal order seen in a test is the executor's work.
    ApplicationUninstallPlan plan(QList<OwnedApplicationItem> items,
                                  ApplicationCleanupOperation operation = ApplicationCleanupOperation::uninstall)
    {
        ApplicationUninstallPlan made;
        made.id = QUuid::createUuid();
        made.application = application(QStringLiteral("com.a.app"));
        made.items = std::move(items);
        made.createdAt = planDate;
        made.operation = operation;
        return made;
    }

    // Stands in for the move to the Trash: the hook before it, then the rename, then the hook
    // after it. It returns the item's new place, or throws as a failing move would.
    QString move(const ApplicationFileCandidate& location)
    {
        // Counted before the hook runs, so a move that throws counts as an attempt too.
        ++moveCalls;
        if (beforeMove) {
            // The check is for null and not for empty. A null answer means go on with the rename;
            // any other is returned as it is, with nothing moved, which is how a test plays a move
            // that reports no place.
            if (QString answer = beforeMove(location); !answer.isNull())
                return answer;
        }
        // Numbered, as a Trash does, so that two items of one name can both be there.
        const QString place = trashFiles + QLatin1Char('/') + QFileInfo(location.url).fileName() + QLatin1Char('.')
            + QString::number(moveCalls);
        if (!QDir().rename(location.url, place))
            throw Error(Error::Case::crossVolumeMove);
        if (afterMove)
            afterMove(location);
        return place;
    }

    // By default no validator objects and stopping follows the task's cancellation. The mover and
    // both hooks belong to the fixture, so the executor must not outlive it.
    Executor executor(Executor::ItemValidator itemValidator = Executor::acceptAnyItem,
                      Executor::ShouldStop shouldStop = Executor::stopWhenTaskCancelled)
    {
        return Executor([] { return runEnd; }, std::move(shouldStop), Executor::acceptAnything,
                        std::move(itemValidator),
                        [this](const ApplicationFileCandidate& location) { return move(location); },
                        std::make_shared<HostUninstallFileOperations>());
    }

    // Runs a plan and notes both callbacks in the fixture. The lists are not cleared here, so a
    // test with several runs sees them add up.
    ApplicationUninstallReceipt run(const Executor& runner, const ApplicationUninstallPlan& thePlan)
    {
        return runner.execute(
            thePlan,
            [this](const OwnedApplicationItem& item, std::exception_ptr error) {
                leftInPlace.emplace_back(item.id(), error != nullptr);
                if (error) {
                    try {
                        // Rethrowing is the way to learn the type behind an exception_ptr. Errors
                        // of other types are dropped here; leftInPlace has already noted that
                        // there was one.
                        std::rethrow_exception(error);
                    } catch (const Error& known) {
                        leftInPlaceErrors.push_back(known);
                    } catch (...) {
                    }
                }
            },
            [this](int handled, int total) { progress.emplace_back(handled, total); });
    }

    // Hands back the execution error that ended a run. Other exception types pass through and fail
    // the test by themselves.
    Error runExpectingError(const Executor& runner, const ApplicationUninstallPlan& thePlan)
    {
        try {
            run(runner, thePlan);
        } catch (const Error& error) {
            return error;
        }
        ADD_FAILURE() << "the run did not fail with an execution error";
        // Needed just to return something; the failure is already recorded above.
        return Error(Error::Case::stillRunning);
    }

    QStringList trashContents() const { return QDir(trashFiles).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }

    // Puts another file under the item's name; made before the old one goes, so its inode differs.
    static void replace(const OwnedApplicationItem& item)
    {
        const QString other = item.candidate.url + QStringLiteral(".other");
        QFile file(other);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(item.candidate.url).constData()), 0);
    }

    // QFile::remove does not delete folders, hence the two ways.
    static void removeItem(const OwnedApplicationItem& item)
    {
        if (QFileInfo(item.candidate.url).isDir())
            ASSERT_TRUE(QDir(item.candidate.url).removeRecursively());
        else
            ASSERT_TRUE(QFile::remove(item.candidate.url));
    }
};

// The progress expected of a run that handles its items one at a time: for 3 it is (1, 3), (2, 3),
// (3, 3).
std::vector<std::pair<int, int>> countsUpTo(int total)
{
    std::vector<std::pair<int, int>> counts;
    for (int handled = 1; handled <= total; ++handled)
        counts.emplace_back(handled, total);
    return counts;
}

// The plan lists the application first and the related data out of order, so the order in the
// receipt comes from the executor.
TEST_F(SafeUninstallExecutorTest, MovesRelatedDataByPathThenTheApplication)
{
    const OwnedApplicationItem bundle = app();
    const OwnedApplicationItem prefs =
        measured(QStringLiteral("Library/Preferences/com.a.app.plist"), Category::preferences);
    const OwnedApplicationItem caches = measured(QStringLiteral("Library/Caches/com.a.app"), Category::cache, true);
    const OwnedApplicationItem support =
        measured(QStringLiteral("Library/Application Support/com.a.app"), Category::applicationSupport, true);
    const ApplicationUninstallPlan thePlan = plan({bundle, prefs, caches, support});
    // What the items hold as they go, not the inspection's figures.
    const qint64 held = test::allocatedTreeBytes(
        {bundle.candidate.url, prefs.candidate.url, caches.candidate.url, support.candidate.url});

    const ApplicationUninstallReceipt receipt = run(executor(), thePlan);

    QStringList order;
    for (const ApplicationUninstallReceiptItem& item : receipt.items) {
        order.append(item.id);
        EXPECT_TRUE(QFileInfo::exists(item.trashedURL));
        EXPECT_FALSE(QFileInfo::exists(item.originalURL));
        EXPECT_FALSE(item.isRestored);
    }
    // Application Support, Caches and Preferences follow their paths. The bundle comes last
    // although Applications sorts before Library.
    EXPECT_EQ(order, (QStringList{support.id(), caches.id(), prefs.id(), bundle.id()}));
    EXPECT_EQ(progress, countsUpTo(4));
    EXPECT_EQ(receipt.id, thePlan.id);
    EXPECT_EQ(receipt.startedAt, planDate);
    EXPECT_EQ(receipt.completedAt, runEnd);
    EXPECT_EQ(receipt.removedBytes(), held);
    EXPECT_TRUE(leftInPlace.empty());
}

// An item that is already gone counts as handled. It gives no receipt entry and no move, and even
// a missing application does not make the run fail.
TEST_F(SafeUninstallExecutorTest, ItemsGoneBeforeTheRunAreSkippedWithProgressOnly)
{
    const QList<OwnedApplicationItem> items{
        app(),
        measured(QStringLiteral("Library/Caches/com.a.app"), Category::cache, true),
        measured(QStringLiteral("Library/Logs/com.a.app"), Category::logs, true),
        measured(QStringLiteral("Library/Preferences/com.a.app.plist"), Category::preferences),
    };
    for (const OwnedApplicationItem& item : items)
        removeItem(item);

    const ApplicationUninstallReceipt receipt = run(executor(), plan(items));

    EXPECT_TRUE(receipt.items.isEmpty());
    EXPECT_EQ(progress, countsUpTo(4));
    EXPECT_EQ(receipt.completedAt, runEnd);
    EXPECT_EQ(moveCalls, 0);
}

// Changes one thing at a time in a plan that is otherwise accepted. The rules depend on the
// operation: a link inside Logs is refused for an uninstall but accepted for a leftover cleanup,
// and a Container may hold one in either test. An unknown exclusivity is accepted where a shared
// one is not.
TEST_F(SafeUninstallExecutorTest, PlanCheckRefusesWhatItsRulesForbid)
{
    using Operation = ApplicationCleanupOperation;
    struct Case {
        const char* name;
        std::function<void(QList<OwnedApplicationItem>&)> change;
        Operation operation;
        bool accepted;
    };
    // Wraps an edit of one item as an edit of the list. Index 1 is the Logs folder; index 0 is the
    // application.
    const auto second = [](std::function<void(OwnedApplicationItem&)> edit) {
        return [edit](QList<OwnedApplicationItem>& items) { edit(items[1]); };
    };
    const std::vector<Case> cases{
        {"no items", [](auto& items) { items.clear(); }, Operation::uninstall, false},
        {"uninstall without the application", [](auto& items) { items.removeFirst(); }, Operation::uninstall, false},
        {"Logs containing a link", second([](auto& item) { item.candidate.containsSymbolicLink = true; }),
         Operation::uninstall, false},
        {"an item that is a link", second([](auto& item) { item.candidate.isSymbolicLink = true; }),
         Operation::uninstall, false},
        {"no evidence", second([](auto& item) { item.evidence = Evidence::none(); }), Operation::uninstall, false},
        {"shared", second([](auto& item) { item.exclusivity = ApplicationExclusivityLevel::shared; }),
         Operation::uninstall, false},
        {"vendor flow", second([](auto& item) { item.removalSupport = ApplicationRemovalSupport::vendorFlowRequired; }),
         Operation::uninstall, false},
        {"unknown exclusivity", second([](auto& item) { item.exclusivity = ApplicationExclusivityLevel::unknown; }),
         Operation::uninstall, true},
        {"Container containing a link", second([](auto& item) {
             item.category = Category::container;
             item.candidate.containsSymbolicLink = true;
         }),
         Operation::uninstall, true},
        {"leftover containing a link", second([](auto& item) { item.candidate.containsSymbolicLink = true; }),
         Operation::leftoverCleanup, true},
        {"leftovers without an application", [](auto& items) { items.removeFirst(); }, Operation::leftoverCleanup,
         true},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so no edit reaches the next one. The link flags are set on the
        // item alone; no link is made on disk.
        QList<OwnedApplicationItem> items{app(),
                                          measured(QStringLiteral("Library/Logs/com.a.app"), Category::logs, true)};
        c.change(items);
        moveCalls = 0;
        bool refused = false;
        try {
            run(executor(), plan(items, c.operation));
        } catch (const Error& error) {
            // Just invalidPlan counts as a refusal by the plan check.
            refused = error == Error(Error::Case::invalidPlan);
        }
        EXPECT_EQ(refused, !c.accepted) << c.name;
        if (refused) {
            // The check comes before the first move, so a refused plan leaves the disk as it was.
            EXPECT_EQ(moveCalls, 0) << c.name;
        }
        // Bring the disk back for the next case.
        for (const QString& name : trashContents())
            QDir(trashFiles + QLatin1Char('/') + name).removeRecursively();
        // A refused case leaves its items here, an accepted one leaves them in the Trash, so both
        // are cleared.
        QDir(root.filePath(QStringLiteral("Applications"))).removeRecursively();
        QDir(root.filePath(QStringLiteral("Library"))).removeRecursively();
    }
}

// Without an application in the plan, a changed item ends the whole run instead of being left in
// place. The first item has already moved by then and has to come back with its contents.
TEST_F(SafeUninstallExecutorTest, LeftoverItemReplacedAfterTheScanPutsTheFirstBack)
{
    const OwnedApplicationItem first = measured(QStringLiteral("Library/Caches/com.gone.a"), Category::cache, true);
    const OwnedApplicationItem second = measured(QStringLiteral("Library/Caches/com.gone.b"), Category::cache);
    replace(second);

    EXPECT_EQ(runExpectingError(executor(), plan({first, second}, ApplicationCleanupOperation::leftoverCleanup)),
              Error(Error::Case::changedItem));

    EXPECT_TRUE(QFileInfo::exists(first.candidate.url + QStringLiteral("/inside")));
    EXPECT_TRUE(trashContents().isEmpty());
}

// The same change that ends a leftover cleanup does not stop an uninstall: the replaced
// preferences stay and the application still goes.
TEST_F(SafeUninstallExecutorTest, ReplacedRelatedItemIsLeftInPlaceAndTriedOnceMore)
{
    const OwnedApplicationItem bundle = app();
    const OwnedApplicationItem caches = measured(QStringLiteral("Library/Caches/com.a.app"), Category::cache, true);
    const OwnedApplicationItem prefs =
        measured(QStringLiteral("Library/Preferences/com.a.app.plist"), Category::preferences);
    replace(prefs);

    const ApplicationUninstallReceipt receipt = run(executor(), plan({bundle, caches, prefs}));

    ASSERT_EQ(receipt.items.size(), 2);
    EXPECT_EQ(receipt.items.at(0).id, caches.id());
    EXPECT_EQ(receipt.items.at(1).id, bundle.id());
    // The item is still changed when it is tried again, and that second failure is not reported a
    // second time.
    EXPECT_EQ(leftInPlace, (std::vector<std::pair<QString, bool>>{{prefs.id(), true}}));
    EXPECT_EQ(leftInPlaceErrors, std::vector<Error>{Error(Error::Case::changedItem)});
    EXPECT_TRUE(QFileInfo::exists(prefs.candidate.url));
    EXPECT_EQ(progress, countsUpTo(3));
}

// The order of moves is caches, which fails, then the bundle, then the caches again. The second
// try comes after the application has gone.
TEST_F(SafeUninstallExecutorTest, FinalPassMovesARelatedItemWhoseFirstMoveFailed)
{
    const OwnedApplicationItem bundle = app();
    const OwnedApplicationItem caches = measured(QStringLiteral("Library/Caches/com.a.app"), Category::cache, true);
    bool failedOnce = false;
    beforeMove = [&](const ApplicationFileCandidate& location) -> QString {
        if (location.url == caches.candidate.url && !failedOnce) {
            // The flag makes the hook fail once; without it the second try would fail as well.
            failedOnce = true;
            throw std::runtime_error("busy");
        }
        return {};
    };

    const ApplicationUninstallReceipt receipt = run(executor(), plan({bundle, caches}));

    ASSERT_EQ(receipt.items.size(), 2);
    // Index 1, behind the application, because receipt entries follow the order of successful
    // moves.
    EXPECT_EQ(receipt.items.at(1).id, caches.id());
    // The entry without an error takes back the first report: the item is no longer left in place.
    EXPECT_EQ(leftInPlace, (std::vector<std::pair<QString, bool>>{{caches.id(), true}, {caches.id(), false}}));
    // The runtime_error from the mover reaches the callback as crossVolumeMove.
    EXPECT_EQ(leftInPlaceErrors, std::vector<Error>{Error(Error::Case::crossVolumeMove)});
    // Three attempts for two items, yet progress counts items and does not go past the total.
    EXPECT_EQ(progress, countsUpTo(2));
}

// The bundle vanishes during the run: the hook deletes it once the caches have moved. The moved
// caches are not put back, as they would be after a failed application move.
TEST_F(SafeUninstallExecutorTest, ApplicationGoneAtItsTurnIsSkippedAndLeftItemsGetNoSecondTry)
{
    const OwnedApplicationItem bundle = app();
    const OwnedApplicationItem caches = measured(QStringLiteral("Library/Caches/com.a.app"), Category::cache, true);
    const OwnedApplicationItem logs = measured(QStringLiteral("Library/Logs/com.a.app"), Category::logs, true);
    beforeMove = [&](const ApplicationFileCandidate& location) -> QString {
        if (location.url == logs.candidate.url)
            throw std::runtime_error("busy");
        return {};
    };
    afterMove = [&](const ApplicationFileCandidate& location) {
        if (location.url == caches.candidate.url)
            QDir(bundle.candidate.url).removeRecursively();
    };

    const ApplicationUninstallReceipt receipt = run(executor(), plan({bundle, caches, logs}));

    ASSERT_EQ(receipt.items.size(), 1);
    EXPECT_EQ(receipt.items.at(0).id, caches.id());
    EXPECT_EQ(leftInPlace.size(), 1u);
    // The caches and the one failed try for the logs. A second try would make it 3.
    EXPECT_EQ(moveCalls, 2);
    EXPECT_EQ(progress, countsUpTo(3));
}

TEST_F(SafeUninstallExecutorTest, MoveWithoutAPlaceIsNotAMove)
{
    const OwnedApplicationItem bundle = app();
    const OwnedApplicationItem caches = measured(QStringLiteral("Library/Caches/com.a.app"), Category::cache, true);
    const OwnedApplicationItem logs = measured(QStringLiteral("Library/Logs/com.a.app"), Category::logs, true);

    // A related item: left in place with crossVolumeMove, the run goes on.
    beforeMove = [&](const ApplicationFileCandidate& location) -> QString {
        // The logs get an answer that is not null, so move() returns it without a rename. The null
        // for the others lets the real rename go ahead.
        return location.url == logs.candidate.url ? QStringLiteral("") : QString();
    };
    const ApplicationUninstallReceipt receipt = run(executor(), plan({bundle, caches, logs}));
    // The caches and the application. The logs do not count as moved, because the receipt would
    // have no place to restore them from.
    EXPECT_EQ(receipt.items.size(), 2);
    EXPECT_EQ(leftInPlaceErrors, std::vector<Error>{Error(Error::Case::crossVolumeMove)});
}

// The same answer for the application ends the run, and the caches, which moved before it, go back
// to their place.
TEST_F(SafeUninstallExecutorTest, ApplicationMoveWithoutAPlacePutsEarlierItemsBack)
{
    const OwnedApplicationItem bundle = app();
    const OwnedApplicationItem caches = measured(QStringLiteral("Library/Caches/com.a.app"), Category::cache, true);
    beforeMove = [&](const ApplicationFileCandidate& location) -> QString {
        return location.url == bundle.candidate.url ? QStringLiteral("") : QString();
    };

    EXPECT_EQ(runExpectingError(executor(), plan({bundle, caches})), Error(Error::Case::crossVolumeMove));
    EXPECT_TRUE(QFileInfo::exists(caches.candidate.url + QStringLiteral("/inside")));
    EXPECT_TRUE(trashContents().isEmpty());
}

// Not being able to record a move is not treated like other failures of a related item. The hook
// throws on the first one, the caches, and the run ends there instead of leaving it and going on.
TEST_F(SafeUninstallExecutorTest, AMoveNothingCanRecordEndsTheRunWithItsOwnSentence)
{
    const OwnedApplicationItem bundle = app();
    const OwnedApplicationItem caches = measured(QStringLiteral("Library/Caches/com.a.app"), Category::cache, true);
    const RemovalsUnrecordableError refusal(QStringLiteral("The disk is full."));
    beforeMove = [&](const ApplicationFileCandidate&) -> QString { throw refusal; };

    // Caught here by hand, because runExpectingError hands back execution errors and this is
    // checked by its own type.
    try {
        run(executor(), plan({bundle, caches}));
        ADD_FAILURE() << "the run went on";
    } catch (const RemovalsUnrecordableError& error) {
        // Said as it is, not as a move across volumes.
        EXPECT_EQ(error.description(), refusal.description());
    }
    EXPECT_TRUE(QFileInfo::exists(caches.candidate.url + QStringLiteral("/inside")));
    EXPECT_TRUE(QFileInfo::exists(bundle.candidate.url));
    EXPECT_TRUE(trashContents().isEmpty());
}

// After the bundle has moved, the hook makes a folder at its old path. The old path is taken, so
// the bundle cannot go back, and the error differs from that of a plain failed move. The caches
// are still put back.
TEST_F(SafeUninstallExecutorTest, ApplicationStillAtItsPathAfterTheMoveIsReportedAsNotPutBack)
{
    // Must exist before the run to catch what the run logs.
    test::LogCapture log;
    const OwnedApplicationItem bundle = app();
    const OwnedApplicationItem caches = measured(QStringLiteral("Library/Caches/com.a.app"), Category::cache, true);
    afterMove = [&](const ApplicationFileCandidate& location) {
        if (location.url == bundle.candidate.url)
            QDir().mkpath(bundle.candidate.url);
    };

    EXPECT_EQ(runExpectingError(executor(), plan({bundle, caches})), Error(Error::Case::persistenceFailure));

    EXPECT_TRUE(QFileInfo::exists(caches.candidate.url + QStringLiteral("/inside")));
    // The bundle was the second move after the caches, hence the number 2. Its copy stays in the
    // Trash folder, and the log has to name that place so that it can be found.
    EXPECT_EQ(trashContents(), QStringList{QStringLiteral("A.app.2")});
    EXPECT_FALSE(log.matching(trashFiles + QStringLiteral("/A.app.2")).isEmpty());
}

// Two ways to end a run at the application, after both related items have moved. They differ in
// the exception, while the state of the disk afterwards is the same: the related data is back and
// the Trash folder is empty.
TEST_F(SafeUninstallExecutorTest, ApplicationChangedOrStoppedRunPutsEverythingBack)
{
    struct Case {
        const char* name;
        bool replaceApplication;
        int stopBeforeItem; // 0: never
        bool expectCancellation;
    };
    const std::vector<Case> cases{
        {"application replaced", true, 0, false},
        {"stop after the second item", false, 3, true},
    };
    for (const Case& c : cases) {
        const OwnedApplicationItem bundle = app();
        const OwnedApplicationItem caches = measured(QStringLiteral("Library/Caches/com.a.app"), Category::cache, true);
        const OwnedApplicationItem logs = measured(QStringLiteral("Library/Logs/com.a.app"), Category::logs, true);
        if (c.replaceApplication) {
            // The new folder exists before the old one goes, so its inode differs.
            const QString other = root.makeDirectory(QStringLiteral("Applications/Other.app"));
            removeItem(bundle);
            ASSERT_TRUE(QDir().rename(other, bundle.candidate.url));
        }
        int asked = 0;
        // The counter is raised before it is compared, so it starts at 1 and never equals 0. With
        // 3, the answers are no for the caches, no for the logs and yes at the application's turn.
        const Executor runner =
            executor(Executor::acceptAnyItem, [&](const std::stop_token&) { return ++asked == c.stopBeforeItem; });
        bool cancelled = false;
        try {
            run(runner, plan({bundle, caches, logs}));
            ADD_FAILURE() << c.name;
        } catch (const CancellationError&) {
            cancelled = true;
        } catch (const Error& error) {
            EXPECT_EQ(error, Error(Error::Case::changedItem)) << c.name;
        }
        // Keeps the two endings apart, since either catch alone would let the wrong exception
        // pass.
        EXPECT_EQ(cancelled, c.expectCancellation) << c.name;
        EXPECT_TRUE(QFileInfo::exists(caches.candidate.url + QStringLiteral("/inside"))) << c.name;
        EXPECT_TRUE(QFileInfo::exists(logs.candidate.url + QStringLiteral("/inside"))) << c.name;
        EXPECT_TRUE(trashContents().isEmpty()) << c.name;
        QDir(trashFiles).removeRecursively();
        // The mover renames into this folder, so it has to be there again for the next case.
        QDir().mkpath(trashFiles);
        QDir(root.filePath(QStringLiteral("Applications"))).removeRecursively();
        QDir(root.filePath(QStringLiteral("Library"))).removeRecursively();
    }
}

// The validator is asked per item. Its error for the application comes out with its text intact,
// not turned into another case, and the caches that moved before are put back.
TEST_F(SafeUninstallExecutorTest, ValidatorErrorsPassUnchangedAndStopTheApplicationOnly)
{
    const OwnedApplicationItem bundle = app();
    const OwnedApplicationItem caches = measured(QStringLiteral("Library/Caches/com.a.app"), Category::cache, true);
    const Executor runner = executor([&](const ApplicationUninstallPlan&, const OwnedApplicationItem& item) {
        if (item.category == Category::application)
            throw Error::stillRunning(QStringLiteral("A"));
    });

    EXPECT_EQ(runExpectingError(runner, plan({bundle, caches})), Error::stillRunning(QStringLiteral("A")));
    EXPECT_TRUE(QFileInfo::exists(caches.candidate.url + QStringLiteral("/inside")));
    EXPECT_TRUE(QFileInfo::exists(bundle.candidate.url + QStringLiteral("/inside")));
}

// Compares paths without touching the disk. The application's path /a/A.app sorts before /z/1 and
// still comes after it, so the category counts before the path. Nothing precedes itself, as a
// comparison used for sorting requires.
TEST_F(SafeUninstallExecutorTest, RemovalOrderPutsRelatedDataByPathBeforeTheApplication)
{
    const OwnedApplicationItem bundle =
        recommendedItem(candidate(QStringLiteral("/a/A.app")), Category::application, Evidence::applicationBundle());
    const OwnedApplicationItem first = recommendedItem(candidate(QStringLiteral("/z/1")), Category::cache,
                                                       Evidence::exactBundleIdentifier(Category::cache));
    const OwnedApplicationItem second = recommendedItem(candidate(QStringLiteral("/z/2")), Category::logs,
                                                        Evidence::exactBundleIdentifier(Category::logs));
    EXPECT_TRUE(precedesInRemovalOrder(first, bundle));
    EXPECT_FALSE(precedesInRemovalOrder(bundle, first));
    EXPECT_FALSE(precedesInRemovalOrder(bundle, bundle));
    EXPECT_TRUE(precedesInRemovalOrder(first, second));
    EXPECT_FALSE(precedesInRemovalOrder(second, first));
    EXPECT_FALSE(precedesInRemovalOrder(first, first));
}

// Notes each put-back it is told of, and whether the Trash's record then names the place the
// item goes back to: only such a record is removed by the next launch if the process ends
// between the move back and the record's removal.
class PutBackJournal final : public RemovalJournal {
public:
    qint64 beginTrashMove(const std::string& trashFolder, const std::string& nameInTrash,
                          const std::string& originalPath, const FileIdentity&, qint64, qint64) override
    {
        // Stays false if the record cannot be read, which then shows up as a record that differs.
        bool names = false;
        FreedesktopTrash::recordNamesPath(trashFolder, nameInTrash, originalPath, &names);
        calls.push_back(std::string("put back ") + nameInTrash + (names ? ", record matches" : ", record differs"));
        // The id that finish() is expected to get back; the test looks for "finished 1".
        return 1;
    }
    // The methods that do nothing are there because the interface asks for them; a put-back is
    // seen through beginTrashMove and finish.
    void renameTrashMove(qint64, const std::string&) override {}
    qint64 beginStaging(const std::string&, const std::string&, const std::string&, const FileIdentity&, qint64,
                        qint64) override
    {
        return 0;
    }
    qint64 beginGathering(const std::string&, const std::string&, const std::string&, const FileIdentity&, qint64,
                          qint64) override
    {
        return 0;
    }
    void commitStaging(qint64) override {}
    void finish(qint64 id) override { calls.push_back("finished " + std::to_string(id)); }
    void forgetFinished() override {}
    std::vector<RemovalInProgress> leftByEarlierLaunches() override { return {}; }
    void forget(qint64) override {}

    // In the order of the calls, which is what the test compares.
    std::vector<std::string> calls;
};

// Moves a real file into a Trash of its own and puts it back through the host operations. The
// journal has to be told before the move, while the Trash's record still names the destination,
// and told again once the put-back is done.
TEST(HostUninstallFileOperations, RecordsAPutBackFromTheTrashSoAnInterruptedOneIsFinished)
{
    test::TemporaryDirectory directory;
    const QString item = directory.writeFile("Library/Caches/com.example.app/cache.db", "cache");
    const QString folder = QFileInfo(item).path();
    FreedesktopTrash trash(QFile::encodeName(directory.filePath("Trash")).toStdString());
    ItemAttributes attributes;
    ASSERT_EQ(readItemAttributes(QFile::encodeName(item).constData(), &attributes), 0);
    SafeRemovalError error;
    const auto handle =
        ResolvedItemHandle::open(QFile::encodeName(folder).toStdString(), {"cache.db"}, attributes.identity, &error);
    ASSERT_TRUE(handle);
    std::string place;
    ASSERT_EQ(trash.moveToTrash(*handle, &place), std::nullopt);
    const auto journal = std::make_shared<PutBackJournal>();
    // Installed after the move to the Trash, so that the journal sees the put-back alone.
    installRemovalJournal(journal);
    struct Uninstall {
        // Runs however the test ends. The journal is shared by the whole process, and later tests
        // must not report to this one.
        ~Uninstall() { installRemovalJournal(nullptr); }
    } uninstall;

    EXPECT_TRUE(HostUninstallFileOperations().moveBack(QFile::decodeName(place.c_str()), item));

    // One put-back and one finish with the same id, in that order; a record still open would be
    // taken for an interrupted move.
    EXPECT_EQ(journal->calls, (std::vector<std::string>{"put back cache.db, record matches", "finished 1"}));
    EXPECT_TRUE(QFileInfo::exists(item));
    // The Trash's own record must go with the item, or the Trash would list a file it no longer
    // has.
    EXPECT_FALSE(QFileInfo::exists(directory.filePath("Trash/info/cache.db.trashinfo")));
}

} // namespace
} // namespace corvane
