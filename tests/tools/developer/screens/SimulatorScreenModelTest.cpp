/*
 * Drives a screen model on top of a view model, mostly with canned tool replies, and checks the
 * state, rows, texts, dialog and receipt that a page would show. Tests build the service first,
 * then the view model over it, then the screen, which reads the view model it is given through
 * setViewModel. Loads and deletions finish later than the call that starts them, so a test waits
 * on a future or polls a condition before it reads the outcome. The fixture supplies the reply
 * function and the clock, fixes the locale, and drains the shared background pool at the end.
 */
#include "tools/developer/screens/SimulatorScreenModel.h"
#include "platform/concurrency/BackgroundPool.h"
#include "platform/concurrency/ManualClock.h"
#include "platform/process/ProcessExecutionError.h"
#include "support/ItemModelCheck.h"
#include "support/TemporaryDirectory.h"
#include "support/TestConstants.h"
#include "tools/simulators/FakeSimulatorCommands.h"

#include <QAbstractItemModel>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace corvane {
namespace {

using test::device;
using test::deviceListing;
using test::FakeSimulatorCommands;
using test::utf8;
using Role = SimulatorScreenModel::DeviceRole;

using corvane::test::waitMs;

// Pads n with zeros to twelve decimal digits, so 1 gives a last group of 000000000001. The text
// must stay a parsable UUID, because the deletion test looks errors up by QUuid. An int has at
// most ten digits, so a positive n cannot overflow the group.
QString screenUdid(int n)
{
    return QStringLiteral("00000000-0000-0000-0000-%1").arg(n, 12, 10, QLatin1Char('0'));
}

// Keeps the event loop running while it waits, so work queued to this thread can still be
// delivered; a blocking wait here would hold it up. Returns false once waitMs has passed, which is
// why callers wrap it in ASSERT_TRUE.
bool finishes(const QFuture<void>& future)
{
    return QTest::qWaitFor([&] { return future.isFinished(); }, waitMs);
}

// Hands back the raw QVariant, so a caller can compare it with a literal or convert it first.
// Callers assert the row count beforehand.
QVariant cell(const QAbstractItemModel* model, int row, Role role)
{
    return model->data(model->index(row, 0), static_cast<int>(role));
}

// A fragment without enclosing brackets, passed to deviceListing as its second argument. One
// runtime is unavailable, yet the state test expects a count of 2, so unavailable runtimes are
// counted too.
const QByteArray screenTwoRuntimes = R"(
    {"identifier":"rt.ios","name":"iOS 17.2","version":"17.2","isAvailable":true},
    {"identifier":"rt.watch","name":"watchOS 10.2","version":"10.2","isAvailable":false})";

// Both images are deletable, and their sizes add up to 7,000,000,000 bytes, which the removable
// total shows as "7 GB".
const QByteArray screenTwoImages = R"({
    "w":{"identifier":"W","platformIdentifier":"com.apple.platform.watchsimulator","version":"10.2",
         "runtimeIdentifier":"rt.none","sizeBytes":2000000000,"deletable":true},
    "i":{"identifier":"I","platformIdentifier":"com.apple.platform.iphonesimulator","version":"17.2",
         "runtimeIdentifier":"rt.none2","sizeBytes":5000000000,"deletable":true}
})";

class SimulatorScreenModelTest : public ::testing::Test {
protected:
    // Expected texts such as "2 GB" are written for US English, so the default locale is pinned
    // before each test. The setting is process-wide and stays in place afterwards.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // Runs after the locals of the test body are gone but before the clock member is destroyed, so
    // background work still in the pool ends while the clock exists.
    ~SimulatorScreenModelTest() override { corvane::backgroundPool().waitForDone(); }

    // Answers the listings with `devices` and `images`; deleting a UDID in `busy` fails.
    FakeSimulatorCommands::Reply reply(QByteArray devices, QByteArray images, QSet<QString> busy = {})
    {
        // Captures by value because the function outlives this call and its parameters.
        return [devices, images, busy](const QStringList& arguments) -> QByteArray {
            if (test::isDeviceList(arguments))
                return devices;
            if (test::isRuntimeImageList(arguments))
                return images;
            // Reached by commands that are neither listing. The last argument is taken as the
            // target, so the argument list must not be empty.
            if (busy.contains(arguments.last()))
                throw ProcessExecutionError::failed(1, QStringLiteral("device busy"));
            // Empty output stands for success, as when a UDID outside `busy` is deleted.
            return {};
        };
    }

    ManualClock clock;
};

// Runtimes alone are enough for the List state; Empty needs both devices and runtimes to be
// absent.
TEST_F(SimulatorScreenModelTest, ChoosesItsStateFromTheViewModel)
{
    struct Row {
        const char* label;
        QByteArray devices;
        SimulatorScreenModel::State state;
        bool hasDevices;
        int runtimes;
    };
    const Row rows[] = {
        {"runtimes and no devices", deviceListing({}, screenTwoRuntimes), SimulatorScreenModel::State::List, false, 2},
        {"nothing at all", deviceListing({}), SimulatorScreenModel::State::Empty, false, 0},
        {"devices", deviceListing("\"rt.ios\":[" + device(screenUdid(1)) + "]", screenTwoRuntimes),
         SimulatorScreenModel::State::List, true, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // The image listing is an empty object in each row, so only devices and runtimes vary.
        FakeSimulatorCommands commands(reply(row.devices, "{}"));
        SimulatorManagementViewModel viewModel(commands.service(), clock);
        SimulatorScreenModel screen;
        screen.setViewModel(&viewModel);
        // A view model that has not loaded yet reads as Empty. Loading must then show directly
        // after appear(), before the event loop runs again.
        EXPECT_EQ(screen.state(), SimulatorScreenModel::State::Empty);
        screen.appear();
        EXPECT_EQ(screen.state(), SimulatorScreenModel::State::Loading);
        // There is no future at hand after appear(), so the loading flag is polled. A timeout ends
        // the whole test, and the trace label tells which row it was.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !viewModel.isLoading(); }, waitMs));
        EXPECT_EQ(screen.state(), row.state);
        EXPECT_EQ(screen.hasDevices(), row.hasDevices);
        EXPECT_EQ(screen.runtimeCount(), row.runtimes);
        EXPECT_EQ(screen.runtimes()->rowCount(), row.runtimes);
    }
}

TEST_F(SimulatorScreenModelTest, AppearingLoadsOnlyWithoutDevices)
{
    FakeSimulatorCommands commands(reply(deviceListing("\"rt.ios\":[" + device(screenUdid(1)) + "]"), "{}"));
    SimulatorManagementViewModel viewModel(commands.service(), clock);
    ASSERT_TRUE(finishes(viewModel.load()));
    // Baseline taken after the explicit load. An unchanged count after appear() shows that no
    // command was issued, not even a listing.
    const qsizetype listed = commands.commands().size();
    SimulatorScreenModel screen;
    screen.setViewModel(&viewModel);
    screen.appear();
    EXPECT_FALSE(viewModel.isLoading());
    EXPECT_EQ(commands.commands().size(), listed);
}

TEST_F(SimulatorScreenModelTest, AMissingToolShowsTheFailedStateWithTheRunnersSentence)
{
    test::TemporaryDirectory dir;
    // The path lies in a new temporary directory where nothing is created, so there is no tool to
    // start and the load has to fail.
    SimulatorManagementViewModel viewModel(SimulatorInventoryService(dir.filePath("xcrun")), clock);
    SimulatorScreenModel screen;
    screen.setViewModel(&viewModel);
    ASSERT_TRUE(finishes(viewModel.load()));
    EXPECT_EQ(screen.state(), SimulatorScreenModel::State::Failed);
    // Checked apart from the comparison below, which two empty texts would also satisfy.
    EXPECT_FALSE(screen.errorMessage().isEmpty());
    EXPECT_EQ(screen.errorMessage(), viewModel.errorMessageText());
}

TEST_F(SimulatorScreenModelTest, ShowsDevicesInTheirGroupsWithTheirTexts)
{
    // The first device has a size and an upper-case state, the second has no size. Booted must be
    // recognised whatever the letter case, while the detail text keeps the spelling "BOOTED" as
    // received.
    const QByteArray devices =
        deviceListing("\"com.apple.CoreSimulator.SimRuntime.iOS-17-2\":["
                      + device(screenUdid(1), ",\"dataPathSize\":2000000000", "iPhone 15", "BOOTED") + ","
                      + device(screenUdid(2), {}, "iPhone SE") + "]");
    FakeSimulatorCommands commands(reply(devices, "{}"));
    SimulatorManagementViewModel viewModel(commands.service(), clock);
    SimulatorScreenModel screen;
    // Attached before the view model is set, so the changes that the load makes to the rows fall
    // under the check; the result is read after the cell checks.
    test::ItemModelCheck check(screen.activeDevices());
    screen.setViewModel(&viewModel);
    ASSERT_TRUE(finishes(viewModel.load()));

    const QAbstractItemModel* active = screen.activeDevices();
    // The sum over the three groups catches a device that is dropped or listed twice, whichever
    // group it lands in.
    ASSERT_EQ(active->rowCount() + screen.oldDevices()->rowCount() + screen.unavailableDevices()->rowCount(), 2);
    // Without a data folder no device has a last use, so both count as active.
    ASSERT_EQ(active->rowCount(), 2);
    EXPECT_EQ(cell(active, 0, Role::name), "iPhone 15");
    EXPECT_TRUE(cell(active, 0, Role::booted).toBool());
    // Sizes use decimal units: 2,000,000,000 bytes is "2 GB". A device without a size gets a
    // sentence instead of a zero.
    EXPECT_EQ(cell(active, 0, Role::sizeText), "2 GB");
    EXPECT_EQ(cell(active, 0, Role::detailText).toString(), viewModel.simulators()[0].runtimeName + " · BOOTED");
    EXPECT_FALSE(cell(active, 1, Role::booted).toBool());
    EXPECT_EQ(cell(active, 1, Role::sizeText), "Size unavailable");
    EXPECT_TRUE(check.failures().isEmpty()) << check.text();

    // A booted device is never offered for deletion.
    screen.requestDeletion(screenUdid(1));
    EXPECT_FALSE(screen.removal()->isPresented());
}

TEST_F(SimulatorScreenModelTest, DeletesAfterThePermanentConfirmationAndRetriesWithoutIt)
{
    const QByteArray devices =
        deviceListing("\"rt.ios\":[" + device(screenUdid(1), ",\"dataPathSize\":3000000", "Old Pad") + ","
                      + device(screenUdid(2), {}, "Busy Phone") + "]");
    // Only the second UDID is busy, so one fixture covers a deletion that succeeds and one that
    // fails.
    FakeSimulatorCommands commands(reply(devices, "{}", {screenUdid(2)}));
    SimulatorManagementViewModel viewModel(commands.service(), clock);
    SimulatorScreenModel screen;
    screen.setViewModel(&viewModel);
    ASSERT_TRUE(finishes(viewModel.load()));

    screen.requestDeletion(screenUdid(1));
    ASSERT_TRUE(screen.removal()->isPresented());
    const LFRemoveDialog* dialog = screen.removal()->dialog();
    EXPECT_EQ(dialog->content().title, "Delete Old Pad?");
    EXPECT_EQ(dialog->content().detail, "Its apps and data go with it");
    EXPECT_EQ(dialog->content().bytes, 3'000'000);
    EXPECT_EQ(dialog->content().deleteNowDetail,
              "Xcode removes it right away. You can add a fresh simulator any time from Xcode.");
    EXPECT_TRUE(dialog->isDeleting());

    // Cancelled: nothing deleted, nothing pending.
    screen.removal()->dismiss();
    EXPECT_FALSE(screen.pendingDeletion());
    // Counts afresh from the recorded commands on each call, so it can be compared before and
    // after a step. Listings do not contain the "delete" argument and add nothing.
    const auto deletions = [&] {
        int count = 0;
        for (const auto& command : commands.commands())
            count += command.arguments.contains(QStringLiteral("delete")) ? 1 : 0;
        return count;
    };
    EXPECT_EQ(deletions(), 0);

    screen.requestDeletion(screenUdid(1));
    screen.removal()->dialog()->confirm();
    // Confirming clears the pending device at once, while the deletion itself is still to finish;
    // hence the wait for the receipt.
    EXPECT_FALSE(screen.pendingDeletion());
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.hasReceipt(); }, waitMs));
    // The receipt still has the name and size of a device that is already deleted: 3,000,000 bytes
    // reads "3 MB".
    EXPECT_EQ(screen.receiptLine(), "Old Pad · " + viewModel.latestDeletionReceipt()->runtimeName + " · 3 MB");
    screen.dismissReceipt();
    EXPECT_FALSE(screen.hasReceipt());

    // A failed deletion shows its error; Retry deletes again at once, without the dialog.
    screen.requestDeletion(screenUdid(2));
    screen.removal()->dialog()->confirm();
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewModel.deletionErrors().contains(QUuid(screenUdid(2))); }, waitMs));
    const QAbstractItemModel* active = screen.activeDevices();
    // The canned listing still holds both devices, so a single row means the deleted one was taken
    // out of the model. The busy device is now row 0.
    ASSERT_EQ(active->rowCount(), 1);
    EXPECT_FALSE(cell(active, 0, Role::errorText).toString().isEmpty());
    const int before = deletions();
    screen.retryDeletion(screenUdid(2));
    EXPECT_FALSE(screen.removal()->isPresented());
    // Waits for the new command and also for the end of the deletion, so the retry is not left
    // running when the locals go out of scope. The device is still busy, so success is not
    // expected.
    ASSERT_TRUE(QTest::qWaitFor([&] { return deletions() == before + 1 && viewModel.deletingIdentifiers().isEmpty(); },
                                waitMs));
}

TEST_F(SimulatorScreenModelTest, ListsTheRemovableRuntimesAndWhichOneIsRemoved)
{
    FakeSimulatorCommands commands(reply(deviceListing({}), screenTwoImages));
    SimulatorManagementViewModel viewModel(commands.service(), clock);
    SimulatorScreenModel screen;
    test::ItemModelCheck check(screen.removableImages());
    screen.setViewModel(&viewModel);
    EXPECT_EQ(screen.removableCountText(), "0 runtimes");
    EXPECT_EQ(screen.removableTotalText(), "Zero KB");
    ASSERT_TRUE(finishes(viewModel.load()));
    EXPECT_EQ(screen.removableCountText(), "2 runtimes");
    EXPECT_EQ(screen.removableTotalText(), "7 GB");
    EXPECT_EQ(screen.deviceCountWord(), "devices");
    ASSERT_EQ(screen.removableImages()->rowCount(), 2);

    // Takes the identifier from the row and looks the image up by it, the way back from a row to
    // its image. Qt::UserRole + 1 must remain the identifier's role for this to work.
    const std::optional<SimulatorRuntimeImage> first =
        screen.removableImage(screen.removableImages()->index(0, 0).data(Qt::UserRole + 1).toString());
    ASSERT_TRUE(first);
    const QFuture<void> removal = viewModel.deleteRuntimeImage(*first);
    // The flag must be set as soon as the call returns, before the event loop runs; the per-row
    // checks below rely on the same moment.
    EXPECT_TRUE(screen.isRemovingRuntime());
    const auto removing = [&](int row) {
        return screen.removableImages()
            ->index(row, 0)
            .data(static_cast<int>(SimulatorScreenModel::ImageRole::removing))
            .toBool();
    };
    EXPECT_TRUE(removing(0));
    EXPECT_FALSE(removing(1));
    ASSERT_TRUE(finishes(removal));
    EXPECT_FALSE(screen.isRemovingRuntime());
    // The canned image listing never shrinks, so a count of 1 has to come from dropping the
    // removed image. One is also the case that needs the singular word.
    EXPECT_EQ(screen.removableCountText(), "1 runtime");
    EXPECT_TRUE(check.failures().isEmpty()) << check.text();
}

} // namespace
} // namespace corvane
