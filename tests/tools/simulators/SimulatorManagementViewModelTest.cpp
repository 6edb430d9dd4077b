/*
 * Drives SimulatorManagementViewModel through loading, sorting devices by last use, and deleting
 * devices and runtime images. Faked commands answer in place of the simulator tools, and a manual
 * clock fixes the time. Work started by the view model is awaited by running the Qt event loop, so
 * a test can look at the state between a call and its completion. Where a command must stay
 * unfinished for such a look, it blocks on a gate that the test opens later. The fixture opens
 * that gate and drains the background pool before its members go, since the faked replies read
 * them.
 */
#include "tools/simulators/SimulatorManagementViewModel.h"
#include "platform/concurrency/BackgroundPool.h"
#include "platform/concurrency/ManualClock.h"
#include "platform/foundation/AppError.h"
#include "platform/process/ProcessExecutionError.h"
#include "support/TemporaryDirectory.h"
#include "support/TestConstants.h"
#include "tools/simulators/FakeSimulatorCommands.h"
#include "tools/simulators/SimulatorInventoryError.h"

#include <QCoreApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <optional>

namespace corvane {
namespace {

using test::device;
using test::deviceListing;
using test::FakeSimulatorCommands;
using test::utf8;

using corvane::test::waitMs;
// The message for a listing that is valid JSON but holds no device inventory, such as "{}". An
// image listing of "{}" is accepted, as SplitsDevicesByTheirLastUse shows, so it is the device
// listing that leads here.
const QString unreadable = QStringLiteral("Xcode returned an unreadable simulator inventory.");

// Pads the number with zeros to the twelve digits of a UUID's last group, so udid(3) ends in
// 000000000003. The result must parse as a UUID, because the view model keys its devices by QUuid.
QString udid(int n)
{
    return QStringLiteral("00000000-0000-0000-0000-%1").arg(n, 12, 10, QLatin1Char('0'));
}

// Polls while running the event loop, for at most waitMs, and returns false when the time is up.
// Blocking on the future instead would keep events from being handled on the test's thread.
bool finishes(const QFuture<void>& future)
{
    return QTest::qWaitFor([&] { return future.isFinished(); }, waitMs);
}

// Keeps the order of the list, so a comparison of names also checks how the view model sorted the
// devices.
QStringList simulatorNames(const QList<DeveloperSimulator>& simulators)
{
    QStringList list;
    for (const DeveloperSimulator& simulator : simulators)
        list.append(simulator.name);
    return list;
}

// Holds the commands that wait on it until the test opens it, and opens itself at the end
// so no worker is left waiting.
class Gate {
public:
    ~Gate() { open(); }
    // May be called repeatedly: tests open the gate, then the fixture's destructor and the gate's
    // own do so again. Without the flag the second set_value() would throw. The flag is a plain
    // bool, so opening belongs to the test's thread alone.
    void open()
    {
        if (!opened_) {
            opened_ = true;
            promise_.set_value();
        }
    }
    // Returns at once when the gate is already open. A gate can't be closed again, so commands
    // that come after open() run straight through.
    void wait() const { future_.wait(); }

private:
    std::promise<void> promise_;
    // Initialized from promise_, which therefore has to be declared above it. A shared future lets
    // several held commands wait for the same opening.
    std::shared_future<void> future_ = promise_.get_future().share();
    bool opened_ = false;
};

const QByteArray images = R"({
    "w":{"identifier":"W","platformIdentifier":"com.apple.platform.watchsimulator","version":"10.2",
         "runtimeIdentifier":"rt.watch","sizeBytes":2000,"deletable":true},
    "i":{"identifier":"I","platformIdentifier":"com.apple.platform.iphonesimulator","version":"17.2",
         "runtimeIdentifier":"rt.ios","sizeBytes":5000,"deletable":true},
    "zero":{"identifier":"Z","runtimeIdentifier":"none","sizeBytes":0,"deletable":true},
    "kept":{"identifier":"K","runtimeIdentifier":"none","sizeBytes":9000,"deletable":false}
})";

class SimulatorManagementViewModelTest : public ::testing::Test {
protected:
    ~SimulatorManagementViewModelTest() override
    {
        // The order matters: a worker still held at the gate would keep waitForDone() from
        // returning. Draining the pool here, before any member is destroyed, keeps late commands
        // from reading a listing or gate that is gone.
        gate.open();
        corvane::backgroundPool().waitForDone();
    }

    // Two shutdown iPhones under "rt.ios" and a booted watch under "rt.watch"; deletions fail with
    // "device busy" for the UDIDs in `busy`, and wait for the gate when `gated`.
    FakeSimulatorCommands::Reply reply(QSet<QString> busy = {}, bool gated = false)
    {
        return [this, busy, gated](const QStringList& arguments) -> QByteArray {
            // Both listings are answered ahead of the gate, so a load goes through even with a
            // gated reply. What reaches the lines below is a deletion.
            if (test::isDeviceList(arguments))
                return listing;
            if (test::isRuntimeImageList(arguments))
                return images;
            if (gated)
                gate.wait();
            // The last argument names what is to be deleted. That is a UDID for a device, but an
            // image identifier works in `busy` as well, and DeletesOneRuntimeImageAtATime passes
            // "I".
            if (busy.contains(arguments.last()))
                throw ProcessExecutionError::failed(1, QStringLiteral("device busy"));
            return {};
        };
    }

    // Expects a reply that hands out the fixture's own listing, hence the three devices. Tests
    // with another listing call load() themselves.
    void loadWith(SimulatorManagementViewModel& viewModel)
    {
        ASSERT_TRUE(finishes(viewModel.load()));
        ASSERT_EQ(viewModel.simulators().size(), 3);
    }

    // The first iPhone alone has a data size, 2,000,000,000 bytes, which its deletion receipt has
    // to repeat. Loaded, the devices come out as iPhone 15, iPhone SE, Watch, and tests pick them
    // by that position.
    const QByteArray listing = deviceListing(
        "\"rt.ios\":[" + device(udid(1), ",\"dataPathSize\":2000000000", "iPhone 15") + ","
        + device(udid(2), {}, "iPhone SE") + "],\"rt.watch\":[" + device(udid(3), {}, "Watch", "Booted") + "]");
    ManualClock clock;
    Gate gate;
    FakeSimulatorCommands commands{reply()};
};

TEST_F(SimulatorManagementViewModelTest, LoadsAndReportsFailedLoads)
{
    SimulatorManagementViewModel viewModel(commands.service(), clock);
    QSignalSpy loading(&viewModel, &SimulatorManagementViewModel::isLoadingChanged);
    const QFuture<void> first = viewModel.load();
    // Holds without any waiting, because load() raises the flag before it returns.
    EXPECT_TRUE(viewModel.isLoading());
    ASSERT_TRUE(finishes(first));
    EXPECT_FALSE(viewModel.isLoading());
    // One change to true as the load starts and one back to false as it ends.
    EXPECT_EQ(loading.count(), 2);
    EXPECT_EQ(simulatorNames(viewModel.simulators()), (QStringList{"iPhone 15", "iPhone SE", "Watch"}));
    EXPECT_EQ(viewModel.runtimeImages().size(), 4);
    EXPECT_EQ(viewModel.errorMessage(), std::nullopt);

    const struct {
        const char* name;
        FakeSimulatorCommands::Reply reply;
        // When the tool gives no text, the sentence falls back to the exit status, as with status
        // 72 here. When it does give text, that text is the message, as with "device busy" in the
        // deletion tests.
        QString message;
    } failures[] = {
        {"unreadable", [](const QStringList&) { return QByteArray("{}"); }, unreadable},
        {"the tool fails", [](const QStringList&) -> QByteArray { throw ProcessExecutionError::failed(72, QString()); },
         QStringLiteral("The command failed (status 72).")},
    };
    // The same view model is used again on purpose. The first failure meets the full lists of the
    // good load above, so finding them empty shows that a failed load drops old data instead of
    // leaving it on display.
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.name);
        commands.setReply(failure.reply);
        ASSERT_TRUE(finishes(viewModel.load()));
        EXPECT_TRUE(viewModel.simulators().isEmpty());
        EXPECT_TRUE(viewModel.runtimes().isEmpty());
        EXPECT_TRUE(viewModel.runtimeImages().isEmpty());
        EXPECT_EQ(viewModel.errorMessage(), failure.message);
        // Reads the message by property name too, the way bindings do, where the optional has to
        // arrive as a plain string.
        EXPECT_EQ(viewModel.property("errorMessage").toString(), failure.message);
        EXPECT_FALSE(viewModel.isLoading());
    }

    // A good load after a failure has to clear the message as well as fill the lists again.
    commands.setReply(reply());
    ASSERT_TRUE(finishes(viewModel.load()));
    EXPECT_EQ(viewModel.errorMessage(), std::nullopt);
    EXPECT_EQ(viewModel.simulators().size(), 3);
}

TEST_F(SimulatorManagementViewModelTest, ALoadWhileLoadingDoesNothing)
{
    // The gate is put in front of the listings here, since reply() with `gated` set would let them
    // pass and the first load could end too early.
    commands.setReply([this](const QStringList& arguments) {
        gate.wait();
        return reply()(arguments);
    });
    SimulatorManagementViewModel viewModel(commands.service(), clock);
    const QFuture<void> first = viewModel.load();
    const QFuture<void> second = viewModel.load();
    // The second call gets a finished future of its own rather than sharing the first one, which
    // is still held at the gate.
    EXPECT_TRUE(second.isFinished());
    EXPECT_FALSE(first.isFinished());
    gate.open();
    ASSERT_TRUE(finishes(first));
    // One listing and one image listing.
    EXPECT_EQ(commands.commands().size(), 2);
}

TEST_F(SimulatorManagementViewModelTest, AMissingToolLeavesTheListsEmpty)
{
    test::TemporaryDirectory directory;
    const QString tool = directory.filePath(QStringLiteral("xcrun"));
    // Uses a real service instead of the fake. The path lies in a new temporary directory where no
    // such file was made, so starting the process fails with ENOENT and the message names the full
    // path.
    SimulatorManagementViewModel viewModel(SimulatorInventoryService(tool), clock);
    ASSERT_TRUE(finishes(viewModel.load()));
    EXPECT_TRUE(viewModel.simulators().isEmpty());
    EXPECT_EQ(viewModel.errorMessage(),
              QStringLiteral("Starting \"%1\" failed: No such file or directory (ENOENT).").arg(tool));
}

TEST_F(SimulatorManagementViewModelTest, SplitsDevicesByTheirLastUse)
{
    test::TemporaryDirectory directory;
    const QDateTime now = clock.now();
    // A device's last use is read from the modification date of its data folder, so this makes a
    // real folder and dates it. The returned JSON begins with a comma because device() appends it
    // to the fields it already has.
    const auto dated = [&](const char* folder, std::optional<QDateTime> date) -> QByteArray {
        if (!date)
            return {};
        const QString path = directory.makeDirectory(QString::fromLatin1(folder));
        test::setModificationDate(path, *date);
        return ",\"dataPath\":\"" + utf8(path) + "\"";
    };
    // The limit itself still counts as active: a folder dated exactly at the cutoff stays, and one
    // dated a second earlier is old.
    const QDateTime cutoff = now.addSecs(-SimulatorManagementViewModel::oldAfterSeconds);
    const QByteArray devices =
        deviceListing("\"r\":[" + device(udid(1), dated("atCutoff", cutoff), "at the cutoff") + ","
                      + device(udid(2), dated("justBefore", cutoff.addSecs(-1)), "a second older") + ","
                      + device(udid(3), {}, "undated") + ","
                      + device(udid(4), dated("bootedOld", test::utc(2019, 1, 1)), "booted long ago", "booted") + ","
                      + device(udid(5), ",\"isAvailable\":false" + dated("gone", test::utc(2019, 1, 1)), "unavailable")
                      + "," + device(udid(6), dated("recent", now), "recent") + "]");
    // The image listing is an empty object, so the load succeeds with devices alone.
    commands.setReply([devices](const QStringList& arguments) -> QByteArray {
        return test::isDeviceList(arguments) ? devices : QByteArray("{}");
    });
    SimulatorManagementViewModel viewModel(commands.service(), clock);
    ASSERT_TRUE(finishes(viewModel.load()));

    // The device that is unavailable also dates from 2019, yet it appears here and not among the
    // old ones: being unavailable outranks age. The six devices split into one, one and four, with
    // none listed twice.
    EXPECT_EQ(simulatorNames(viewModel.unavailableSimulators()), (QStringList{"unavailable"}));
    EXPECT_EQ(simulatorNames(viewModel.oldSimulators()), (QStringList{"a second older"}));
    // The order is oldest first, with an undated device ahead of the dated ones. "booted long ago"
    // has a 2019 folder and would be old by date, but a booted device counts as active whatever
    // its age.
    EXPECT_EQ(simulatorNames(viewModel.activeSimulators()),
              (QStringList{"undated", "booted long ago", "at the cutoff", "recent"}));

    // The cutoff moves with the clock.
    clock.advance(std::chrono::seconds(1));
    // No load happens in between, so the split is worked out from the clock at the time of asking.
    // One second later the device at the cutoff is a second past it and changes lists.
    EXPECT_EQ(simulatorNames(viewModel.oldSimulators()), (QStringList{"a second older", "at the cutoff"}));

    // A booted device is not deleted, and nothing is published for it.
    QSignalSpy deleting(&viewModel, &SimulatorManagementViewModel::deletingIdentifiersChanged);
    // Position 1 in the order checked above is "booted long ago".
    const DeveloperSimulator booted = viewModel.activeSimulators().at(1);
    EXPECT_TRUE(viewModel.deleteSimulator(booted).isFinished());
    EXPECT_EQ(deleting.count(), 0);
    // These two are the device and image listings of the load, so the refused deletion ran no
    // command.
    EXPECT_EQ(commands.commands().size(), 2);
}

TEST_F(SimulatorManagementViewModelTest, RemovableRuntimeImages)
{
    SimulatorManagementViewModel viewModel(commands.service(), clock);
    loadWith(viewModel);
    // Both platform images are in use, one image is empty and one may not be deleted.
    QStringList removable;
    for (const SimulatorRuntimeImage& image : viewModel.removableRuntimeImages())
        removable.append(image.id);
    EXPECT_EQ(removable, QStringList{});
    // Position 1 is image I. Its count comes from the two iPhones listed under "rt.ios", the
    // runtime identifier the image carries.
    EXPECT_EQ(viewModel.runtimeImages().at(1).deviceCount, 2);

    commands.setReply([this](const QStringList& arguments) {
        return test::isDeviceList(arguments) ? deviceListing("\"rt.watch\":[]") : reply()(arguments);
    });
    ASSERT_TRUE(finishes(viewModel.load()));
    removable.clear();
    for (const SimulatorRuntimeImage& image : viewModel.removableRuntimeImages())
        removable.append(image.id);
    EXPECT_EQ(removable, (QStringList{"I", "W"}));
}

TEST_F(SimulatorManagementViewModelTest, DeletesADeviceWithAReceipt)
{
    SimulatorManagementViewModel viewModel(commands.service(), clock);
    loadWith(viewModel);
    // Copied before the deletion, because the device will be gone from the list when its name and
    // id are compared.
    const DeveloperSimulator iPhone = viewModel.simulators().first();
    const QList<SimulatorRuntimeImage> imagesBefore = viewModel.runtimeImages();
    QSignalSpy receipts(&viewModel, &SimulatorManagementViewModel::latestDeletionReceiptChanged);

    const QFuture<void> deletion = viewModel.deleteSimulator(iPhone);
    // The device is marked as deleting before deleteSimulator() returns. This is checked before
    // finishes() runs the event loop, while the deletion is still pending for the view model.
    EXPECT_EQ(viewModel.deletingIdentifiers(), QSet<QUuid>{iPhone.id});
    EXPECT_EQ(viewModel.deletingSimulatorName(), QStringLiteral("iPhone 15"));
    ASSERT_TRUE(finishes(deletion));

    EXPECT_EQ(simulatorNames(viewModel.simulators()), (QStringList{"iPhone SE", "Watch"}));
    EXPECT_TRUE(viewModel.deletingIdentifiers().isEmpty());
    EXPECT_EQ(viewModel.deletingSimulatorName(), std::nullopt);
    // The size is the dataPathSize from the listing. The manual clock has not moved, so the
    // receipt's time can be compared for equality.
    EXPECT_EQ(
        viewModel.latestDeletionReceipt(),
        (SimulatorDeletionReceipt{QStringLiteral("iPhone 15"), QStringLiteral("ios"), 2'000'000'000, clock.now()}));
    EXPECT_EQ(receipts.count(), 1);
    // Image device counts wait for the next load.
    EXPECT_EQ(viewModel.runtimeImages(), imagesBefore);
    // The delete is still the last command on record: the view model takes the device off its list
    // itself and does not load again.
    EXPECT_EQ(commands.commands().last().arguments, (QStringList{"simctl", "delete", udid(1)}));
}

// Other tools let go of a deleted device's data folder, but only of one the tool truly took away.
TEST_F(SimulatorManagementViewModelTest, ADeletionAnnouncesTheDataFolderItTookOffTheDisk)
{
    test::TemporaryDirectory directory;
    const QString gone = directory.makeDirectory(QStringLiteral("Devices/gone"));
    const QString stays = directory.makeDirectory(QStringLiteral("Devices/stays"));
    const QByteArray devices = deviceListing("\"r\":[" + device(udid(1), ",\"dataPath\":\"" + utf8(gone) + "\"", "Gone")
                                             + "," + device(udid(2), ",\"dataPath\":\"" + utf8(stays) + "\"", "Stays")
                                             + "," + device(udid(3), {}, "No folder") + "]");
    // Captures locals by reference, which works because they are declared before the view model
    // and each deletion is awaited inside the test.
    commands.setReply([&](const QStringList& arguments) -> QByteArray {
        if (test::isDeviceList(arguments))
            return devices;
        if (test::isRuntimeImageList(arguments))
            return images;
        // The tool deletes the first device's folder and says it deleted the others too.
        if (arguments.last() == udid(1))
            QDir(gone).removeRecursively();
        return {};
    });
    SimulatorManagementViewModel viewModel(commands.service(), clock);
    ASSERT_TRUE(finishes(viewModel.load()));
    ASSERT_EQ(viewModel.simulators().size(), 3);
    // A copy to loop over, since simulators() gets shorter with each deletion.
    const QList<DeveloperSimulator> listed = viewModel.simulators();
    QSignalSpy announced(&viewModel, &SimulatorManagementViewModel::removedFromDisk);

    for (const DeveloperSimulator& simulator : listed)
        ASSERT_TRUE(finishes(viewModel.deleteSimulator(simulator))) << simulator.name.toStdString();

    EXPECT_TRUE(viewModel.simulators().isEmpty());
    // Three deletions succeed but one is announced. The folder of "Stays" is still on the disk
    // after its command, and "No folder" never had a path to report.
    ASSERT_EQ(announced.count(), 1);
    EXPECT_EQ(announced.first().first().value<RemovedPaths>(), RemovedPaths({gone}));
}

TEST_F(SimulatorManagementViewModelTest, AFailedDeletionKeepsTheDeviceWithItsSentence)
{
    // Makes the deletion of udid(2), the iPhone SE, fail while loads and other deletions work.
    commands.setReply(reply({udid(2)}));
    SimulatorManagementViewModel viewModel(commands.service(), clock);
    loadWith(viewModel);
    const DeveloperSimulator se = viewModel.simulators().at(1);

    ASSERT_TRUE(finishes(viewModel.deleteSimulator(se)));
    EXPECT_EQ(viewModel.simulators().size(), 3);
    // Errors are kept by device id, so the failure of one device does not hide that of another.
    // The text is the tool's own, with nothing put in front.
    EXPECT_EQ(viewModel.deletionErrors(), (QHash<QUuid, QString>{{se.id, QStringLiteral("device busy")}}));
    EXPECT_TRUE(viewModel.deletingIdentifiers().isEmpty());
    EXPECT_EQ(viewModel.latestDeletionReceipt(), std::nullopt);

    // A retry clears the old sentence as it starts.
    commands.setReply(reply({}, true));
    // The gate holds the retry, so the error's disappearance below can't come from the deletion
    // having succeeded.
    const QFuture<void> retry = viewModel.deleteSimulator(se);
    EXPECT_TRUE(viewModel.deletionErrors().isEmpty());
    gate.open();
    ASSERT_TRUE(finishes(retry));
    EXPECT_EQ(simulatorNames(viewModel.simulators()), (QStringList{"iPhone 15", "Watch"}));
}

TEST_F(SimulatorManagementViewModelTest, DeletionsOfTwoDevicesOverlap)
{
    commands.setReply(reply({}, true));
    SimulatorManagementViewModel viewModel(commands.service(), clock);
    loadWith(viewModel);
    const DeveloperSimulator first = viewModel.simulators().at(0);
    const DeveloperSimulator second = viewModel.simulators().at(1);
    QSignalSpy nameChanges(&viewModel, &SimulatorManagementViewModel::deletingSimulatorNameChanged);

    // Started in reverse of the list order, to show that the displayed name follows the list and
    // not the order of the requests.
    const QFuture<void> later = viewModel.deleteSimulator(second);
    const QFuture<void> earlier = viewModel.deleteSimulator(first);
    // The same device again while it is being deleted is not asked twice.
    EXPECT_TRUE(viewModel.deleteSimulator(first).isFinished());
    EXPECT_EQ(viewModel.deletingIdentifiers(), (QSet<QUuid>{first.id, second.id}));
    EXPECT_EQ(viewModel.deletingSimulatorName(), QStringLiteral("iPhone 15"));
    EXPECT_EQ(viewModel.property("deletingSimulatorName").toString(), QStringLiteral("iPhone 15"));
    // The name went from none to "iPhone SE" and then to "iPhone 15", as the device higher in the
    // list took over. The repeated request changed nothing.
    EXPECT_EQ(nameChanges.count(), 2);

    gate.open();
    ASSERT_TRUE(finishes(later));
    ASSERT_TRUE(finishes(earlier));
    EXPECT_EQ(viewModel.simulators().size(), 1);
    EXPECT_TRUE(viewModel.deletingIdentifiers().isEmpty());
    EXPECT_EQ(viewModel.deletingSimulatorName(), std::nullopt);
}

TEST_F(SimulatorManagementViewModelTest, DeletingSimulatorNameNeedsAListedDevice)
{
    commands.setReply(reply({}, true));
    SimulatorManagementViewModel viewModel(commands.service(), clock);
    loadWith(viewModel);
    const DeveloperSimulator iPhone = viewModel.simulators().first();
    const QFuture<void> deletion = viewModel.deleteSimulator(iPhone);
    // A load that no longer lists the device leaves it deleting, but unnamed.
    commands.setReply([this](const QStringList& arguments) {
        // Deletions are gated in this reply too, so it makes no difference whether the pending
        // command gets the old reply or the new one: it waits either way.
        return test::isDeviceList(arguments) ? deviceListing({}) : reply({}, true)(arguments);
    });
    // The load completes while the deletion is still held, so the two don't wait for each other.
    ASSERT_TRUE(finishes(viewModel.load()));
    EXPECT_EQ(viewModel.deletingIdentifiers(), QSet<QUuid>{iPhone.id});
    EXPECT_EQ(viewModel.deletingSimulatorName(), std::nullopt);
    gate.open();
    ASSERT_TRUE(finishes(deletion));
}

TEST_F(SimulatorManagementViewModelTest, DeletesOneRuntimeImageAtATime)
{
    // No devices, so no image is in use.
    commands.setReply([this](const QStringList& arguments) {
        return test::isDeviceList(arguments) ? deviceListing({}) : reply({QStringLiteral("I")}, true)(arguments);
    });
    SimulatorManagementViewModel viewModel(commands.service(), clock);
    ASSERT_TRUE(finishes(viewModel.load()));
    const SimulatorRuntimeImage iOS = viewModel.runtimeImages().at(1);
    const SimulatorRuntimeImage empty = viewModel.runtimeImages().at(3);
    ASSERT_EQ(iOS.id, QStringLiteral("I"));

    const QFuture<void> deletion = viewModel.deleteRuntimeImage(iOS);
    EXPECT_EQ(viewModel.deletingRuntimeImageID(), QStringLiteral("I"));
    // While one image is being deleted, a request for another is dropped, not queued: it returns
    // finished and Z is still listed afterwards.
    EXPECT_TRUE(viewModel.deleteRuntimeImage(empty).isFinished());
    gate.open();
    ASSERT_TRUE(finishes(deletion));
    EXPECT_EQ(viewModel.deletingRuntimeImageID(), std::nullopt);
    // The sentence names the platform and version from the image's entry, then adds the tool's
    // text. K has neither field, so its sentence further down says "The Simulator runtime"
    // instead.
    EXPECT_EQ(viewModel.runtimeImageError(),
              QStringLiteral("The iOS 17.2 runtime couldn\u2019t be removed. device busy"));
    EXPECT_EQ(viewModel.runtimeImages().size(), 4);

    // Only the refused image's command ran; the second request asked nothing.
    int deletions = 0;
    for (const test::SimulatorCommand& command : commands.commands())
        deletions += command.arguments.contains(QStringLiteral("delete")) ? 1 : 0;
    EXPECT_EQ(deletions, 1);

    // A refusal by the service reads the same way, and success drops the image.
    const SimulatorRuntimeImage kept = viewModel.runtimeImages().first();
    ASSERT_TRUE(finishes(viewModel.deleteRuntimeImage(kept)));
    EXPECT_EQ(viewModel.runtimeImageError(),
              QStringLiteral("The Simulator runtime couldn\u2019t be removed. A booted or recently used simulator "
                             "cannot be removed from this list."));
    // The gate is open by now, so this runs straight through. An image of 0 bytes is left out of
    // removableRuntimeImages(), but a direct request to delete it is carried out. Success also
    // clears the error left by K.
    ASSERT_TRUE(finishes(viewModel.deleteRuntimeImage(empty)));
    EXPECT_EQ(viewModel.runtimeImageError(), std::nullopt);
    EXPECT_EQ(viewModel.runtimeImages().size(), 3);
}

// Stands outside the fixture because it needs a runner that sees the stop token, to show that
// destroying the view model asks a running command to stop.
TEST(SimulatorManagementViewModelEndTest, ARunningCommandIsStoppedWithTheViewModel)
{
    std::promise<void> started;
    std::promise<void> stopped;
    const SimulatorInventoryService service(
        [&](const QString&, const QStringList&, double, std::stop_token stop) -> ProcessOutput {
            // Tells the test that the command is running. A promise takes one value, so a second
            // call of this runner would throw here.
            started.set_value();
            std::promise<void> asked;
            // Runs its callback at once if the stop was requested already, so an early request
            // isn't missed. Declared after `asked`, it is destroyed first, and its destructor
            // waits for a running callback, so the callback never touches a dead promise.
            const std::stop_callback onStop(stop, [&] { asked.set_value(); });
            // The bound only keeps a broken build from hanging the run.
            if (asked.get_future().wait_for(std::chrono::seconds(30)) == std::future_status::ready)
                stopped.set_value();
            throw CancellationError();
        });
    ManualClock clock;
    std::future<void> wasStopped = stopped.get_future();
    {
        SimulatorManagementViewModel viewModel(service, clock);
        (void)viewModel.load();
        // The view model may go only after the command has begun. Otherwise the stop could come
        // before there was anything to stop, and the test would show nothing.
        started.get_future().wait();
    }
    // The runner refers to locals of this test, so it has to end before they do. It also makes the
    // wait of zero seconds below enough: by then the promise has been set or never will be.
    corvane::backgroundPool().waitForDone();
    EXPECT_EQ(wasStopped.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    // What the stopped command left is dropped with the view model.
    QCoreApplication::processEvents();
}

} // namespace
} // namespace corvane
