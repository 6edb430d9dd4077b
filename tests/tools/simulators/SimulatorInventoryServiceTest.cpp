#include "tools/simulators/SimulatorInventoryService.h"
#include "platform/foundation/AppError.h"
#include "platform/process/ProcessExecutionError.h"
#include "support/FakeTool.h"
#include "support/FileEntries.h"
#include "support/TemporaryDirectory.h"
#include "tools/simulators/FakeSimulatorCommands.h"
#include "tools/simulators/SimulatorInventoryDecoding.h"
#include "tools/simulators/SimulatorInventoryError.h"

#include <QDateTime>
#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>

#include <optional>

namespace corvane {
namespace {

using test::device;
using test::deviceListing;
using test::FakeSimulatorCommands;
using test::lister;
using test::runtime;
using test::setModificationDate;
using test::SimulatorCommand;
using test::utc;
using test::utf8;

const QString iPhoneUdid = QStringLiteral("6A8F0C1E-3B2D-4E5F-8A9B-0C1D2E3F4A5B");
const QString watchUdid = QStringLiteral("11111111-2222-3333-4444-555555555555");
const QString iOS17 = QStringLiteral("com.apple.CoreSimulator.SimRuntime.iOS-17-2");

QStringList names(const QList<DeveloperSimulator>& simulators)
{
    QStringList list;
    for (const DeveloperSimulator& simulator : simulators)
        list.append(simulator.name);
    return list;
}

TEST(SimulatorInventoryServiceTest, ReadsEveryDeviceField)
{
    test::TemporaryDirectory directory;
    const QString data = directory.makeDirectory(QStringLiteral("Devices/A/data"));
    setModificationDate(data, utc(2024, 3, 4));
    // The last use of a linked data folder is the link's own date, not its target's.
    const QString target = directory.makeDirectory(QStringLiteral("elsewhere"));
    setModificationDate(target, utc(2020, 1, 1));
    const QString linked = directory.filePath(QStringLiteral("Devices/B/data"));
    directory.makeDirectory(QStringLiteral("Devices/B"));
    test::placeLink(linked, target);
    setModificationDate(linked, utc(2023, 5, 6), AT_SYMLINK_NOFOLLOW);

    const QByteArray devices = "\"" + utf8(iOS17) + "\":["
        + device(iPhoneUdid.toLower(),
                 ",\"isAvailable\":true,\"dataPath\":\"" + utf8(data) + "\",\"dataPathSize\":9007199254740993")
        + "," + device(watchUdid, ",\"dataPath\":\"" + utf8(linked) + "\",\"dataPathSize\":null", "Watch") + "]";
    const FakeSimulatorCommands commands = lister(deviceListing(devices));
    const SimulatorInventory inventory = commands.service().loadInventory();

    DeveloperSimulator iPhone;
    iPhone.id = QUuid(iPhoneUdid);
    iPhone.name = QStringLiteral("iPhone 15");
    iPhone.runtimeName = QStringLiteral("iOS 17 2");
    iPhone.state = QStringLiteral("Shutdown");
    iPhone.isAvailable = true;
    iPhone.dataPath = data;
    iPhone.allocatedSize = 9'007'199'254'740'993; // beyond what a double holds exactly
    iPhone.lastUsedDate = utc(2024, 3, 4);
    DeveloperSimulator watch = iPhone;
    watch.id = QUuid(watchUdid);
    watch.name = QStringLiteral("Watch");
    watch.dataPath = linked;
    watch.allocatedSize.reset();
    watch.lastUsedDate = utc(2023, 5, 6);
    EXPECT_EQ(inventory.simulators, (QList<DeveloperSimulator>{watch, iPhone}));
}

TEST(SimulatorInventoryServiceTest, AvailabilityDatesAndUnreadableUdids)
{
    test::TemporaryDirectory directory;
    const QString missing = directory.filePath(QStringLiteral("gone"));
    struct Case {
        const char* name;
        QByteArray udid;
        QByteArray extra;
        bool listed;
        bool isAvailable;
        std::optional<QString> availabilityError;
    };
    const Case cases[] = {
        {"neither key", utf8(iPhoneUdid), "", true, true, std::nullopt},
        {"only a reason", utf8(iPhoneUdid), ",\"availabilityError\":\"runtime missing\"", true, false,
         QStringLiteral("runtime missing")},
        {"said unavailable", utf8(iPhoneUdid), ",\"isAvailable\":false", true, false, std::nullopt},
        {"said available despite a reason", utf8(iPhoneUdid), ",\"isAvailable\":true,\"availabilityError\":\"x\"", true,
         true, QStringLiteral("x")},
        {"null reason", utf8(iPhoneUdid), ",\"availabilityError\":null", true, true, std::nullopt},
        {"vanished data folder", utf8(iPhoneUdid), ",\"dataPath\":\"" + utf8(missing) + "\"", true, true, std::nullopt},
        {"braced UDID", "{" + utf8(iPhoneUdid) + "}", "", false, true, std::nullopt},
        {"UDID without hyphens", utf8(iPhoneUdid).replace("-", ""), "", false, true, std::nullopt},
        {"not a UDID", "booted", "", false, true, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray devices = "\"" + utf8(iOS17) + "\":[" + device(QString::fromLatin1(c.udid), c.extra) + "]";
        const QByteArray images = R"({"A":{"identifier":"A","runtimeIdentifier":")" + utf8(iOS17) + "\"}}";
        const SimulatorInventory inventory = lister(deviceListing(devices), images).service().loadInventory();
        // Every device counts toward its runtime's image, listed or not.
        ASSERT_EQ(inventory.runtimeImages.size(), 1);
        EXPECT_EQ(inventory.runtimeImages.first().deviceCount, 1);
        ASSERT_EQ(inventory.simulators.size(), c.listed ? 1 : 0);
        if (!c.listed)
            continue;
        EXPECT_EQ(inventory.simulators.first().isAvailable, c.isAvailable);
        EXPECT_EQ(inventory.simulators.first().availabilityError, c.availabilityError);
        EXPECT_EQ(inventory.simulators.first().lastUsedDate, std::nullopt);
    }
}

TEST(SimulatorInventoryServiceTest, AnUnreadableListingFailsWhole)
{
    const QByteArray good = "\"" + utf8(iOS17) + "\":[" + device(iPhoneUdid) + "]";
    const QByteArray goodRuntime = runtime("r", "iOS 17.2");
    const struct {
        const char* name;
        QByteArray answer;
    } cases[] = {
        {"not JSON", "xcrun: error: unable to find utility \"simctl\""},
        {"size as text", deviceListing("\"r\":[" + device(iPhoneUdid, ",\"dataPathSize\":\"12\"") + "]")},
        {"size with a fraction", deviceListing("\"r\":[" + device(iPhoneUdid, ",\"dataPathSize\":1.5") + "]")},
        {"availability as text", deviceListing("\"r\":[" + device(iPhoneUdid, ",\"isAvailable\":\"YES\"") + "]")},
        {"bad type beside a bad UDID", deviceListing("\"r\":[" + device(QStringLiteral("x"), ",\"dataPath\":3") + "]")},
        {"null name", deviceListing("\"r\":[{\"name\":null,\"udid\":\"" + utf8(iPhoneUdid) + "\",\"state\":\"s\"}]")},
        {"no state", deviceListing("\"r\":[{\"name\":\"n\",\"udid\":\"" + utf8(iPhoneUdid) + "\"}]")},
        {"devices not grouped", "{\"devices\":[],\"runtimes\":[]}"},
        {"a group that is no array", "{\"devices\":{\"r\":{}},\"runtimes\":[]}"},
        {"no runtimes", "{\"devices\":{" + good + "}}"},
        {"runtime without availability", deviceListing(good, R"({"identifier":"r","name":"n","version":"1"})")},
        {"runtime bundle path of another type", deviceListing(good, runtime("r", "n", ",\"bundlePath\":true"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            lister(c.answer).service().loadInventory();
            ADD_FAILURE() << "listed";
        } catch (const SimulatorInventoryError& error) {
            EXPECT_EQ(error.errorCase(), SimulatorInventoryError::Case::invalidResponse);
            EXPECT_EQ(error.description(), QStringLiteral("Xcode returned an unreadable simulator inventory."));
        }
    }
}

TEST(SimulatorInventoryServiceTest, DevicesAndRuntimesInDisplayOrder)
{
    test::TemporaryDirectory directory;
    const auto dated = [&](const char* folder, const QDateTime& date) {
        const QString path = directory.makeDirectory(QString::fromLatin1(folder));
        setModificationDate(path, date);
        return ",\"dataPath\":\"" + utf8(path) + "\"";
    };
    const auto udid = [](int n) {
        return QStringLiteral("00000000-0000-0000-0000-%1").arg(n, 12, 10, QLatin1Char('0'));
    };
    const QByteArray devices = "\"a\":[" + device(udid(1), dated("new", utc(2025, 1, 1)), "new") + ","
        + device(udid(2), ",\"isAvailable\":false" + dated("gone", utc(2025, 2, 1)), "unavailable") + ","
        + device(udid(3), "", "undated") + "],\"b\":[" + device(udid(4), dated("old", utc(2022, 1, 1)), "old") + "]";
    const QByteArray runtimes = runtime("17", "iOS 17.0") + "," + runtime("first", "tvOS 17.0") + ","
        + runtime("9", "iOS 9.3") + "," + runtime("10", "ios 10.0") + ","
        + runtime("second", "tvOS 17.0", ",\"bundlePath\":null");
    const SimulatorInventory inventory = lister(deviceListing(devices, runtimes)).service().loadInventory();

    EXPECT_EQ(names(inventory.simulators), (QStringList{"unavailable", "undated", "old", "new"}));
    QStringList runtimeIds;
    for (const DeveloperSimulatorRuntime& each : inventory.runtimes)
        runtimeIds.append(each.id);
    // Digits compare by value and letters without case; equal names keep the tool's order.
    EXPECT_EQ(runtimeIds, (QStringList{"9", "10", "17", "first", "second"}));
    EXPECT_EQ(inventory.runtimes.last(),
              (DeveloperSimulatorRuntime{QStringLiteral("second"), QStringLiteral("tvOS 17.0"), QStringLiteral("1"),
                                         true, std::nullopt}));
}

TEST(SimulatorInventoryServiceTest, RuntimeImagesAsListed)
{
    const QByteArray devices =
        deviceListing("\"rt.watch\":[" + device(iPhoneUdid) + "," + device(watchUdid) + "],\"rt.ios\":[]");
    const QByteArray images = R"({
        "w":{"identifier":"W-1","platformIdentifier":"com.apple.platform.watchsimulator","version":"10.2",
             "runtimeIdentifier":"rt.watch","sizeBytes":3000000000,"lastUsedAt":"2024-12-01T10:20:30Z",
             "deletable":true,"state":"Ready"},
        "x":{"identifier":"X","sizeBytes":8123456789,"lastUsedAt":"2024-12-01T10:20:30.5Z","state":null},
        "t":{"identifier":"T","platformIdentifier":"com.apple.platform.appletvsimulator","version":"17.0",
             "runtimeIdentifier":"rt.ios","lastUsedAt":"2024-12-01T12:20:30+02:00","deletable":false,
             "unknown":[1,2]},
        "unversioned":{"identifier":"WV","platformIdentifier":"com.apple.platform.watchsimulator","sizeBytes":1},
        "lower":{"identifier":"L","state":"ready"},
        "deleting":{"identifier":"D","state":"Deleting"}
    })";
    const SimulatorInventory inventory = lister(devices, images).service().loadInventory();
    const QDateTime lastUsed(QDate(2024, 12, 1), QTime(10, 20, 30), Qt::UTC);
    EXPECT_EQ(inventory.runtimeImages,
              (QList<SimulatorRuntimeImage>{
                  {QStringLiteral("X"), QStringLiteral("Simulator"), 8'123'456'789, std::nullopt, 0, false},
                  {QStringLiteral("W-1"), QStringLiteral("watchOS 10.2"), 3'000'000'000, lastUsed, 2, true},
                  {QStringLiteral("WV"), QStringLiteral("watchOS"), 1, std::nullopt, 0, false},
                  {QStringLiteral("T"), QStringLiteral("tvOS 17.0"), 0, lastUsed, 0, false},
              }));
}

TEST(SimulatorInventoryServiceTest, UnreadableRuntimeImagesLeaveTheDevicesListed)
{
    const QByteArray devices = deviceListing("\"r\":[" + device(iPhoneUdid) + "]");
    const QByteArray good = R"("good":{"identifier":"G","sizeBytes":5})";
    const struct {
        const char* name;
        QByteArray images; // empty: the command fails
    } cases[] = {
        {"the command fails", {}},
        {"not JSON", "error"},
        {"an array", "[]"},
        {"size as text", "{" + good + R"(,"bad":{"identifier":"B","sizeBytes":"5"}})"},
        {"a record not in the Ready state", "{" + good + R"(,"bad":{"identifier":"B","sizeBytes":1.5,"state":"x"}})"},
        {"no identifier", "{" + good + R"(,"bad":{"sizeBytes":5}})"},
        {"deletable as text", "{" + good + R"(,"bad":{"identifier":"B","deletable":"true"}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SimulatorInventory inventory = lister(devices, c.images).service().loadInventory();
        EXPECT_EQ(inventory.simulators.size(), 1);
        EXPECT_TRUE(inventory.runtimeImages.isEmpty());
    }
}

TEST(SimulatorInventoryServiceTest, NamesFromIdentifiers)
{
    const std::pair<const char*, const char*> labels[] = {
        {"com.apple.CoreSimulator.SimRuntime.iOS-17-2", "iOS 17 2"},
        {"com.apple.CoreSimulator.SimRuntime.watchOS-10-2.", "watchOS 10 2"},
        {"SimRuntime-tvOS", " tvOS"},
        {"...", "..."},
        {"", ""},
    };
    for (const auto& [identifier, label] : labels)
        EXPECT_EQ(simulatorRuntimeLabel(QString::fromLatin1(identifier)), QString::fromLatin1(label)) << identifier;

    const std::pair<std::optional<QString>, const char*> platforms[] = {
        {QStringLiteral("com.apple.platform.iphonesimulator"), "iOS"},
        {QStringLiteral("com.apple.platform.appletvsimulator"), "tvOS"},
        {QStringLiteral("com.apple.platform.watchsimulator"), "watchOS"},
        {QStringLiteral("com.apple.platform.xrsimulator"), "visionOS"},
        {QStringLiteral("com.apple.platform.WatchSimulator"), "Simulator"},
        {QStringLiteral("com.apple.platform.macosx"), "Simulator"},
        {std::nullopt, "Simulator"},
    };
    for (const auto& [identifier, name] : platforms)
        EXPECT_EQ(simulatorPlatformName(identifier), QString::fromLatin1(name))
            << identifier.value_or("none").toStdString();
}

TEST(SimulatorInventoryServiceTest, DeletionsRefusedWithoutRunningTheTool)
{
    DeveloperSimulator booted;
    booted.id = QUuid(iPhoneUdid);
    const SimulatorRuntimeImage deletable{QStringLiteral("ABC"), QStringLiteral("iOS 17.2"), 1, std::nullopt, 0, true};
    FakeSimulatorCommands commands([](const QStringList&) { return QByteArray(); });
    const SimulatorInventoryService service = commands.service();

    for (const char* state : {"Booted", "booted", "BOOTED"}) {
        booted.state = QString::fromLatin1(state);
        try {
            service.deleteSimulator(booted);
            ADD_FAILURE() << state;
        } catch (const SimulatorInventoryError& error) {
            EXPECT_EQ(error.description(),
                      QStringLiteral("A booted or recently used simulator cannot be removed from this list."));
        }
    }
    const struct {
        const char* name;
        SimulatorRuntimeImage image;
    } images[] = {
        {"not deletable", {deletable.id, deletable.name, 1, std::nullopt, 0, false}},
        {"used by a device", {deletable.id, deletable.name, 1, std::nullopt, 1, true}},
        {"read as an option", {QStringLiteral("-rf"), deletable.name, 1, std::nullopt, 0, true}},
        {"no identifier", {QString(), deletable.name, 1, std::nullopt, 0, true}},
    };
    for (const auto& c : images) {
        SCOPED_TRACE(c.name);
        try {
            service.deleteRuntimeImage(c.image);
            ADD_FAILURE() << "deleted";
        } catch (const SimulatorInventoryError& error) {
            EXPECT_EQ(error.errorCase(), SimulatorInventoryError::Case::unsafeDeletion);
        }
    }
    EXPECT_TRUE(commands.commands().isEmpty());
}

TEST(SimulatorInventoryServiceTest, DeletionsRunOneCommandWithTheirLimits)
{
    FakeSimulatorCommands commands([](const QStringList&) { return QByteArray("ignored output"); });
    const SimulatorInventoryService service = commands.service();
    DeveloperSimulator shutdown;
    shutdown.id = QUuid(iPhoneUdid.toLower());
    shutdown.state = QStringLiteral("Shutdown");
    service.deleteSimulator(shutdown);
    service.deleteRuntimeImage({QStringLiteral("ABC 1; rm -rf x"), {}, 1, std::nullopt, 0, true});
    const QString xcrun = QStringLiteral("/usr/bin/xcrun");
    EXPECT_EQ(commands.commands(),
              (QList<SimulatorCommand>{
                  {xcrun, {"simctl", "delete", iPhoneUdid}, 120},
                  {xcrun, {"simctl", "runtime", "delete", "ABC 1; rm -rf x"}, 600},
              }));

    // The runner's error reaches the caller as it was.
    commands.setReply([](const QStringList&) -> QByteArray { throw ProcessExecutionError::timedOut(); });
    EXPECT_THROW(service.deleteSimulator(shutdown), ProcessExecutionError);
    EXPECT_THROW(service.loadInventory(), ProcessExecutionError);
}

TEST(SimulatorInventoryServiceTest, ListsWithBothCommandsAndTheirLimits)
{
    const FakeSimulatorCommands commands = lister(deviceListing({}));
    EXPECT_EQ(commands.service().loadInventory(), SimulatorInventory{});
    const QString xcrun = QStringLiteral("/usr/bin/xcrun");
    EXPECT_EQ(commands.commands(),
              (QList<SimulatorCommand>{
                  {xcrun, {"simctl", "list", "--json"}, 30},
                  {xcrun, {"simctl", "runtime", "list", "-j"}, 30},
              }));
}

// The same service over a real process: a fake "xcrun" that records its arguments.
class SimulatorToolTest : public ::testing::Test {
protected:
    QString makeTool(const QByteArray& body)
    {
        const QByteArray folder = QFile::encodeName(directory.path());
        return test::makeFakeTool(directory, QStringLiteral("bin/xcrun"),
                                  "printf '%s|' \"$@\" >> '" + folder + "/calls'\necho >> '" + folder + "/calls'\n"
                                      + body);
    }

    QByteArray calls() const
    {
        QFile file(directory.filePath(QStringLiteral("calls")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    test::TemporaryDirectory directory;
};

TEST_F(SimulatorToolTest, RunsTheToolAndPassesItsFailures)
{
    directory.writeFile(QStringLiteral("devices.json"), deviceListing("\"r\":[" + device(iPhoneUdid) + "]"));
    const QByteArray folder = QFile::encodeName(directory.path());
    const SimulatorInventoryService service(makeTool("if [ \"$2\" = list ]; then cat '" + folder
                                                     + "/devices.json'; exit 0; fi\n"
                                                       "echo '  Unable to delete: device is busy  ' >&2; exit 3"));

    EXPECT_EQ(service.loadInventory().simulators.size(), 1);
    DeveloperSimulator simulator;
    simulator.id = QUuid(iPhoneUdid);
    try {
        service.deleteSimulator(simulator);
        ADD_FAILURE() << "deleted";
    } catch (const ProcessExecutionError& error) {
        EXPECT_EQ(error.description(), QStringLiteral("Unable to delete: device is busy"));
    }
    EXPECT_EQ(calls(), "simctl|list|--json|\nsimctl|runtime|list|-j|\nsimctl|delete|" + utf8(iPhoneUdid) + "|\n");
}

TEST_F(SimulatorToolTest, AMissingToolSaysSo)
{
    const QString tool = directory.filePath(QStringLiteral("no/xcrun"));
    const SimulatorInventoryService service(tool);
    try {
        service.loadInventory();
        ADD_FAILURE() << "listed";
    } catch (const AppError& error) {
        EXPECT_EQ(error.description(),
                  QStringLiteral("Starting \"%1\" failed: No such file or directory (ENOENT).").arg(tool));
    }
    EXPECT_TRUE(service.runtimeImages({}).isEmpty());
}

} // namespace
} // namespace corvane
