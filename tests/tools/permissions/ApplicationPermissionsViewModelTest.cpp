/*
 * Drives ApplicationPermissionsViewModel through reading, filtering, ticking and taking back
 * permission records, with fakes in place of the system. A test sets the scanner's or revoker's
 * `next` to the result or error it wants, starts the work, lets the event loop turn until it ends,
 * then checks state, records and ticks. `next` has to be set before the call that uses it, since
 * the fakes run it when the work reaches them. The minimum moment of a read is measured on a
 * manual clock, and a gate holds a read open while a test acts on it.
 */
#include "PermissionFakes.h"
#include "PermissionFixtures.h"
#include "platform/concurrency/BackgroundPool.h"

#include "platform/concurrency/ManualClock.h"
#include "platform/foundation/AppError.h"
#include "support/FutureWait.h"
#include "support/Gate.h"
#include "support/TestConstants.h"
#include "support/WaitUntil.h"
#include "tools/permissions/ApplicationPermissionRevokeError.h"
#include "tools/permissions/ApplicationPermissionRevoking.h"
#include "tools/permissions/ApplicationPermissionScanError.h"
#include "tools/permissions/ApplicationPermissionScanning.h"
#include "tools/permissions/ApplicationPermissionsViewModel.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>

using namespace corvane;
using namespace corvane::test;

namespace {

using Kind = ApplicationPermissionKind;
using State = ApplicationPermissionsState;

// Replaces the display name bundlePermission derives from the identifier, so that sorting and
// searching can tell the two apart. `changed` is in seconds since the epoch; without it the record
// stays undated.
ApplicationPermissionRecord named(Kind kind, const QString& identifier, const QString& name,
                                  std::optional<qint64> changed = std::nullopt)
{
    ApplicationPermissionRecord record = bundlePermission(kind, identifier);
    record.displayName = name;
    if (changed)
        record.lastModified = QDateTime::fromSecsSinceEpoch(*changed, Qt::UTC);
    return record;
}

QStringList namesOf(const QList<ApplicationPermissionRecord>& records)
{
    QStringList names;
    for (const ApplicationPermissionRecord& record : records)
        names.append(record.displayName);
    return names;
}

class ApplicationPermissionsViewModelTest : public ::testing::Test {
protected:
    // Runs before any member is destroyed, so a worker still inside the scanner or revoker finds
    // them alive.
    ~ApplicationPermissionsViewModelTest() override
    {
        // The gate opens first: a failed assertion can leave a test early with a read still
        // blocked on it, and waiting for the pool would then never end.
        gate.open();
        corvane::backgroundPool().waitForDone();
    }

    // Reads these records to the end of the minimum moment, which is none here.
    void read(const QList<ApplicationPermissionRecord>& records)
    {
        // The records are captured by value because `next` stays installed after this helper has
        // returned.
        scanner->next = [records] { return records; };
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(finishesThroughEventLoop(viewModel.startScan()));
        ASSERT_EQ(viewModel.state(), State::ready());
    }

    Gate gate;
    ManualClock clock;
    std::shared_ptr<FakePermissionScanner> scanner = std::make_shared<FakePermissionScanner>();
    std::shared_ptr<FakePermissionRevoker> revoker = std::make_shared<FakePermissionRevoker>();
    std::shared_ptr<SwitchedFullDiskAccess> access = std::make_shared<SwitchedFullDiskAccess>();
    // Declared last because it is built from the members above; it is also destroyed before them.
    // The zero duration lets a read finish without the clock being advanced.
    ApplicationPermissionsViewModel viewModel{
        scanner, revoker, access, std::make_shared<UnusedSettingsOpener>(), Clock::Duration::zero(), clock};
};

TEST_F(ApplicationPermissionsViewModelTest, WithoutFullDiskAccessNothingIsReadAndEarlierRecordsStay)
{
    read({named(Kind::camera, QStringLiteral("com.a"), QStringLiteral("Alpha"))});
    access->granted = false;
    // The refusal is decided within the call: the future is already finished and the state set
    // before any event is processed.
    EXPECT_TRUE(viewModel.startScan().isFinished());
    EXPECT_EQ(viewModel.state(), State::needsFullDiskAccess());
    EXPECT_EQ(viewModel.stateCase(), ApplicationPermissionsViewModel::State::NeedsFullDiskAccess);
    // The one scan is that of the read at the start of the test.
    EXPECT_EQ(scanner->scans, 1);
    EXPECT_EQ(namesOf(viewModel.records()), QStringList{QStringLiteral("Alpha")});

    // The reader's own refusal empties the list.
    access->granted = true;
    // The return type is spelled out because a lambda that only throws would be deduced as void,
    // which does not fit the type of `next`.
    scanner->next = []() -> QList<ApplicationPermissionRecord> {
        throw ApplicationPermissionScanError(ApplicationPermissionScanError::Case::fullDiskAccessRequired);
    };
    ASSERT_TRUE(finishesThroughEventLoop(viewModel.startScan()));
    // The same state as before by another route: access now counts as granted, and the error
    // thrown by the scanner leads here.
    EXPECT_EQ(viewModel.state(), State::needsFullDiskAccess());
    EXPECT_TRUE(viewModel.records().isEmpty());

    scanner->next = []() -> QList<ApplicationPermissionRecord> {
        throw ApplicationPermissionScanError(ApplicationPermissionScanError::Case::queryFailed);
    };
    ASSERT_TRUE(finishesThroughEventLoop(viewModel.startScan()));
    EXPECT_EQ(viewModel.state(), State::failed(QStringLiteral("The macOS permission records could not be read.")));
}

TEST_F(ApplicationPermissionsViewModelTest, ASuccessfulReadWaitsOutTheMinimumMomentAFailureDoesNot)
{
    // A second view model with a real minimum moment; it shares the fixture's scanner, so `scans`
    // counts its reads, and the fixture's clock.
    ApplicationPermissionsViewModel paced{
        scanner, revoker, access, std::make_shared<UnusedSettingsOpener>(), std::chrono::milliseconds(2400), clock};
    scanner->next = [] { return QList<ApplicationPermissionRecord>{named(Kind::photos, "com.p", "Pics")}; };
    const QFuture<void> scan = paced.startScan();
    // The read has to be sleeping on the clock before the clock is moved, or the advances below
    // would not measure its wait.
    ASSERT_TRUE(clock.waitForSleepers(1));
    // Delivers whatever is already queued, so that a result published too early would show in the
    // next check.
    QCoreApplication::processEvents();
    EXPECT_EQ(paced.state(), State::scanning());
    EXPECT_TRUE(paced.startScan().isFinished()); // ignored while scanning
    // Stops one millisecond short of the 2400; the single millisecond further down completes it,
    // which pins the exact boundary.
    clock.advance(std::chrono::milliseconds(2399));
    QCoreApplication::processEvents();
    EXPECT_EQ(paced.state(), State::scanning());
    clock.advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(finishesThroughEventLoop(scan));
    EXPECT_EQ(paced.state(), State::ready());
    // Still one, so the second startScan above never reached the scanner.
    EXPECT_EQ(scanner->scans, 1);
    // No accessibility grant: the first kind that has one is shown.
    EXPECT_EQ(paced.selectedKind(), Kind::photos);

    scanner->next = []() -> QList<ApplicationPermissionRecord> {
        throw ApplicationPermissionScanError(ApplicationPermissionScanError::Case::invalidDatabase);
    };
    // The clock is not advanced here, so this read can finish only if a failure skips the minimum
    // moment.
    ASSERT_TRUE(finishesThroughEventLoop(paced.startScan()));
    EXPECT_EQ(paced.state(),
              State::failed(QStringLiteral("The macOS permission database could not be opened safely.")));
    EXPECT_EQ(clock.sleeperCount(), 0);
}

TEST_F(ApplicationPermissionsViewModelTest, AReadThatWasStoppedOrReplacedPublishesNothing)
{
    read({named(Kind::camera, QStringLiteral("com.a"), QStringLiteral("Alpha"))});
    // Held at the gate, the read cannot end before it is cancelled. It then throws, because a
    // published failure would be plain to see in the state.
    scanner->next = [this]() -> QList<ApplicationPermissionRecord> {
        gate.wait();
        throw ApplicationPermissionScanError(ApplicationPermissionScanError::Case::queryFailed);
    };
    const QFuture<void> stopped = viewModel.startScan();
    viewModel.cancelScan();
    EXPECT_EQ(viewModel.state(), State::idle());
    gate.open();
    // Waits for the cancelled read to end, so the checks below come after its late error had its
    // chance to be published.
    ASSERT_TRUE(finishesThroughEventLoop(stopped));
    EXPECT_EQ(viewModel.state(), State::idle());
    EXPECT_EQ(namesOf(viewModel.records()), QStringList{QStringLiteral("Alpha")});

    // With no accessibility grant and an empty result the kind stays and the list is ready.
    scanner->next = [] { return QList<ApplicationPermissionRecord>{}; };
    ASSERT_TRUE(finishesThroughEventLoop(viewModel.startScan()));
    EXPECT_EQ(viewModel.state(), State::ready());
    // Camera was selected by the first read, whose only record was of that kind.
    EXPECT_EQ(viewModel.selectedKind(), Kind::camera);
}

TEST_F(ApplicationPermissionsViewModelTest, TheListShowsTheKindFilteredAndSorted)
{
    // Beta is listed before Alpha so that input order cannot pass for sorting, and Mic has the
    // latest date, so it would lead the recent list if the kind filter let it through.
    read({
        named(Kind::camera, QStringLiteral("com.zoom.us"), QStringLiteral("zoom"), 300),
        named(Kind::camera, QStringLiteral("com.b.undated"), QStringLiteral("Beta")),
        named(Kind::camera, QStringLiteral("com.a.undated"), QStringLiteral("Alpha")),
        named(Kind::camera, QStringLiteral("com.c.old"), QStringLiteral("Cam"), 100),
        named(Kind::camera, QStringLiteral("com.d.tied"), QStringLiteral("Dial"), 100),
        named(Kind::microphone, QStringLiteral("com.m.mic"), QStringLiteral("Mic"), 999),
    });
    viewModel.setSelectedKind(Kind::camera);
    EXPECT_EQ(namesOf(viewModel.visibleRecords()),
              (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Cam"),
                           QStringLiteral("Dial"), QStringLiteral("zoom")}));
    // Newest first: zoom at 300, then Cam and Dial tied at 100 and ordered by name, then the
    // undated two, also by name.
    viewModel.setSort(ApplicationPermissionSort::recentlyChanged);
    EXPECT_EQ(namesOf(viewModel.visibleRecords()),
              (QStringList{QStringLiteral("zoom"), QStringLiteral("Cam"), QStringLiteral("Dial"),
                           QStringLiteral("Alpha"), QStringLiteral("Beta")}));

    // These run with the recent sort still set. A search of nothing but white space filters
    // nothing, and " ca " finds Cam only if its outer spaces are dropped.
    const struct {
        const char* search;
        QStringList names;
    } searches[] = {
        {" \t\n ", {"zoom", "Cam", "Dial", "Alpha", "Beta"}},
        {"UNDATED", {"Alpha", "Beta"}}, // in the client identifier only
        {" ca ", {"Cam"}},
        {"mic", {}}, // another kind's
    };
    for (const auto& c : searches) {
        SCOPED_TRACE(c.search);
        viewModel.setSearchText(QString::fromLatin1(c.search));
        EXPECT_EQ(namesOf(viewModel.visibleRecords()), c.names);
    }
}

TEST_F(ApplicationPermissionsViewModelTest, OnlyResettableRecordsAreTicked)
{
    const ApplicationPermissionRecord good = named(Kind::camera, QStringLiteral("com.good"), QStringLiteral("Good"));
    const ApplicationPermissionRecord option = named(Kind::camera, QStringLiteral("-help"), QStringLiteral("Help"));
    // The identifier ends in a control character, which is enough to keep the record from being
    // ticked.
    const ApplicationPermissionRecord bell =
        named(Kind::camera, QStringLiteral("com.bell\u0007"), QStringLiteral("Bell"));
    ApplicationPermissionRecord path = named(Kind::camera, QStringLiteral("/usr/bin/tool"), QStringLiteral("Tool"));
    // The fixture makes clients of type 0; this one is a path.
    path.clientType = 1;
    read({good, option, bell, path});
    // Toggling `good` three times goes on, off, on, so it ends ticked; a toggle that only ever
    // added would pass here too, but an even count would end with nothing.
    for (const ApplicationPermissionRecord& record : {option, bell, path, good, good, good})
        viewModel.toggleSelection(record);
    EXPECT_EQ(viewModel.selectedRecordIDs(), QSet<QString>{good.id()});
    EXPECT_EQ(viewModel.selectedRecords(), QList<ApplicationPermissionRecord>{good});
}

TEST_F(ApplicationPermissionsViewModelTest, ATakeBackRemovesWhatItTookAndAFailedOneKeepsEverythingForARetry)
{
    // Each client holds two kinds, so removal has to match kind and client together: com.two loses
    // its camera record below but keeps photos.
    const ApplicationPermissionRecord camera = named(Kind::camera, QStringLiteral("com.one"), QStringLiteral("One"));
    const ApplicationPermissionRecord microphone =
        named(Kind::microphone, QStringLiteral("com.one"), QStringLiteral("One"));
    const ApplicationPermissionRecord otherCamera =
        named(Kind::camera, QStringLiteral("com.two"), QStringLiteral("Two"));
    const ApplicationPermissionRecord photos = named(Kind::photos, QStringLiteral("com.two"), QStringLiteral("Two"));
    read({camera, otherCamera, microphone, photos});
    for (const ApplicationPermissionRecord& record : {microphone, otherCamera, camera})
        viewModel.toggleSelection(record);
    // The order in which the records were read, although they are ticked in reverse.
    const QList<ApplicationPermissionRecord> selection{camera, otherCamera, microphone};

    revoker->next = [](const auto&) {
        throw ApplicationPermissionRevokeError::resetFailed(QStringLiteral("Microphone"), QStringLiteral("com.one"));
    };
    const QFuture<void> failing = viewModel.revokeSelected();
    // The state changes within the call itself, before any event is processed, so the two ignored
    // calls below meet a take-back in progress.
    EXPECT_EQ(viewModel.state(), State::revoking());
    EXPECT_TRUE(viewModel.revokeSelected().isFinished()); // ignored while revoking
    viewModel.reset(); // likewise
    EXPECT_EQ(viewModel.state(), State::revoking());
    ASSERT_TRUE(finishesThroughEventLoop(failing));
    EXPECT_EQ(viewModel.state(), State::revokeFailed(QStringLiteral("macOS could not reset Microphone for com.one.")));
    EXPECT_EQ(viewModel.stateCase(), ApplicationPermissionsViewModel::State::RevokeFailed);
    EXPECT_EQ(viewModel.failureMessage(), QStringLiteral("macOS could not reset Microphone for com.one."));
    EXPECT_EQ(viewModel.records(), (QList<ApplicationPermissionRecord>{camera, otherCamera, microphone, photos}));
    // The ticks survive the failure, so the retry below needs no new ticking.
    EXPECT_EQ(viewModel.selectedRecords(), selection);

    revoker->next = [](const auto&) {};
    ASSERT_TRUE(finishesThroughEventLoop(viewModel.revokeSelected()));
    // The fake notes each request before running `next`, so the failed attempt is listed too, with
    // the same records as the retry.
    EXPECT_EQ(revoker->asked, (QList<QList<ApplicationPermissionRecord>>{selection, selection}));
    EXPECT_EQ(viewModel.state(), State::completed(3));
    EXPECT_EQ(viewModel.records(), QList<ApplicationPermissionRecord>{photos});
    EXPECT_TRUE(viewModel.selectedRecordIDs().isEmpty());

    // Nothing ticked: nothing to take back.
    EXPECT_TRUE(viewModel.revokeSelected().isFinished());
    EXPECT_EQ(revoker->asked.size(), 2);
    // Unlike the reset during the take-back, this one is obeyed and also drops the photos record
    // that was left.
    viewModel.reset();
    EXPECT_EQ(viewModel.state(), State::idle());
    EXPECT_TRUE(viewModel.records().isEmpty());
}

// The page ticks by id and closes the card of a take-back; both leave every other state alone.
TEST_F(ApplicationPermissionsViewModelTest, ThePageTicksByIdAndClosesOnlyAFinishedTakeBack)
{
    const ApplicationPermissionRecord camera = named(Kind::camera, QStringLiteral("com.one"), QStringLiteral("One"));
    ApplicationPermissionRecord path = named(Kind::camera, QStringLiteral("/usr/bin/tool"), QStringLiteral("Tool"));
    path.clientType = 1;
    read({camera, path});
    // Attached after the read, so signals sent by the read itself are not counted.
    QSignalSpy ticks(&viewModel, &ApplicationPermissionsViewModel::selectionChanged);
    viewModel.toggleSelectionOf(QStringLiteral("camera|0|com.unknown"));
    viewModel.toggleSelectionOf(path.id());
    // Neither an id that matches no record nor one whose record cannot be reset announces a
    // change.
    EXPECT_EQ(ticks.count(), 0);
    viewModel.toggleSelectionOf(camera.id());
    EXPECT_EQ(viewModel.selectedCount(), 1);
    EXPECT_EQ(viewModel.selectedRecordIDs(), QSet<QString>{camera.id()});

    viewModel.acknowledgeCompletion();
    EXPECT_EQ(viewModel.state(), State::ready());
    viewModel.requestRevoke();
    EXPECT_EQ(viewModel.state(), State::revoking());
    viewModel.acknowledgeCompletion();
    EXPECT_EQ(viewModel.state(), State::revoking());
    // The test holds no future for this take-back, so it polls the state instead.
    ASSERT_TRUE(waitUntil([&] { return viewModel.state() == State::completed(1); }));
    EXPECT_EQ(viewModel.selectedCount(), 0);
    viewModel.acknowledgeCompletion();
    EXPECT_EQ(viewModel.state(), State::ready());
    EXPECT_EQ(viewModel.records(), QList<ApplicationPermissionRecord>{path});

    // A failed take-back closes the same way, to the results it left as they were.
    read({camera, path});
    // The completed take-back had removed this record and its tick; the new read brings back only
    // the record.
    viewModel.toggleSelectionOf(camera.id());
    revoker->next = [](const auto&) { throw ApplicationPermissionRevokeError::toolMissing(); };
    viewModel.requestRevoke();
    // Compares the case alone, leaving the failure's message out of the check.
    ASSERT_TRUE(waitUntil([&] { return viewModel.state().current() == State::Case::revokeFailed; }));
    viewModel.acknowledgeCompletion();
    EXPECT_EQ(viewModel.state(), State::ready());
    EXPECT_EQ(viewModel.records(), (QList<ApplicationPermissionRecord>{camera, path}));
    EXPECT_EQ(viewModel.selectedRecordIDs(), QSet<QString>{camera.id()});
}

} // namespace
