/*
 * Checks how the runtime service turns the simulator tool's JSON into records and how it calls the
 * tool to list and delete runtimes. The first tests feed JSON text straight to the static decoder,
 * building good and bad answers from one complete set of members. The later ones run a shell
 * script in the tool's place, which logs its arguments to a file in the test's temporary folder
 * and prints an answer file from there. A test therefore writes the answer before it lists, and
 * reads the log afterwards to see exactly which arguments arrived, or that no call was made.
 */
#include "platform/foundation/AppError.h"
#include "platform/process/ProcessExecutionError.h"
#include "support/FakeTool.h"
#include "support/TemporaryDirectory.h"
#include "tools/junk/XcodeSimulatorRuntimeCommandService.h"
#include "tools/simulators/SimulatorInventoryError.h"

#include <QDateTime>
#include <QFile>

#include <gtest/gtest.h>

#include <optional>

namespace corvane {
namespace {

using Service = XcodeSimulatorRuntimeCommandService;

// One runtime object of the tool's answer.
QByteArray runtimeJson(const QByteArray& members)
{
    return "{" + members + "}";
}

// The bare members without braces, which runtimeJson() adds. Other tests spoil single members by
// replacing exact text in here, so the spelling, quotes and order of these literals matter to them
// too.
const QByteArray completeMembers =
    R"("identifier":"ABC-123","runtimeIdentifier":"com.apple.CoreSimulator.SimRuntime.iOS-18-2",)"
    R"("platformIdentifier":"com.apple.platform.iphonesimulator","version":"18.2","build":"22C150",)"
    R"("path":"/Library/Developer/CoreSimulator/Images/ABC-123.dmg",)"
    R"("mountPath":"/Library/Developer/CoreSimulator/Volumes/iOS_22C150",)"
    R"("sizeBytes":8123456789,"lastUsedAt":"2024-12-01T10:20:30Z","deletable":true,"state":"Ready")";

TEST(XcodeSimulatorRuntimeServiceTest, DecodesEveryRuntimeOfTheAnswer)
{
    // The key "ABC" differs from the identifier member "ABC-123" on purpose: the record must take
    // its identifier from the member, not from the key.
    const QList<XcodeSimulatorRuntimeRecord> records =
        Service::decodeRuntimeList("{\"ABC\":" + runtimeJson(completeMembers) + "}");
    ASSERT_EQ(records.size(), 1);
    XcodeSimulatorRuntimeRecord expected;
    expected.identifier = QStringLiteral("ABC-123");
    expected.runtimeIdentifier = QStringLiteral("com.apple.CoreSimulator.SimRuntime.iOS-18-2");
    expected.platformName = QStringLiteral("iOS");
    expected.version = QStringLiteral("18.2");
    expected.build = QStringLiteral("22C150");
    expected.backingImageURL = QStringLiteral("/Library/Developer/CoreSimulator/Images/ABC-123.dmg");
    expected.mountURL = QStringLiteral("/Library/Developer/CoreSimulator/Volumes/iOS_22C150");
    expected.reclaimableBytes = 8'123'456'789;
    expected.lastUsedDate = QDateTime(QDate(2024, 12, 1), QTime(10, 20, 30), Qt::UTC);
    expected.isDeletable = true;
    EXPECT_EQ(records.first(), expected);

    // An answer without runtimes is a valid empty list, whereas unreadable text throws.
    EXPECT_TRUE(Service::decodeRuntimeList("{}").isEmpty());
}

TEST(XcodeSimulatorRuntimeServiceTest, OptionalMembersAndOddValues)
{
    // Ends in a comma, so each case has to append at least sizeBytes to make valid JSON.
    const QByteArray withoutOptionals =
        R"("identifier":"A","runtimeIdentifier":"r","platformIdentifier":"p","version":"1",)"
        R"("build":"b","path":"/a.dmg","deletable":false,)";
    struct Case {
        const char* name;
        QByteArray members;
        std::optional<QString> mountURL;
        std::optional<QDateTime> lastUsedDate;
        qint64 reclaimableBytes;
    };
    // An absent and a null optional give the same empty value. A date the decoder does not accept,
    // such as one with fractional seconds, leaves the date empty but keeps the runtime. An offset
    // is converted: 12:20:30+02:00 is 10:20:30 UTC. A size of -1 becomes 0.
    const Case cases[] = {
        {"absent", withoutOptionals + R"("sizeBytes":5)", std::nullopt, std::nullopt, 5},
        {"null", withoutOptionals + R"("sizeBytes":5,"mountPath":null,"lastUsedAt":null)", std::nullopt, std::nullopt,
         5},
        {"fractional seconds", withoutOptionals + R"("sizeBytes":5,"lastUsedAt":"2024-12-01T10:20:30.5Z")",
         std::nullopt, std::nullopt, 5},
        {"offset", withoutOptionals + R"("sizeBytes":5,"lastUsedAt":"2024-12-01T12:20:30+02:00")", std::nullopt,
         QDateTime(QDate(2024, 12, 1), QTime(10, 20, 30), Qt::UTC), 5},
        {"negative size", withoutOptionals + R"("sizeBytes":-1,"mountPath":"/m")", QStringLiteral("/m"), std::nullopt,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<XcodeSimulatorRuntimeRecord> records =
            Service::decodeRuntimeList("{\"A\":" + runtimeJson(c.members) + "}");
        ASSERT_EQ(records.size(), 1);
        EXPECT_EQ(records.first().mountURL, c.mountURL);
        EXPECT_EQ(records.first().lastUsedDate, c.lastUsedDate);
        EXPECT_EQ(records.first().reclaimableBytes, c.reclaimableBytes);
        EXPECT_FALSE(records.first().isDeletable);
    }
}

TEST(XcodeSimulatorRuntimeServiceTest, OneMalformedRuntimeSpoilsTheList)
{
    // replace() changes nothing when its text is absent, so a literal that no longer matches
    // completeMembers leaves a good answer, and its case then ends in the "decoded" failure.
    QByteArray withoutDeletable = completeMembers;
    withoutDeletable.replace(",\"deletable\":true", "");
    QByteArray textSize = completeMembers;
    textSize.replace("8123456789", "\"8123456789\"");
    QByteArray numericMount = completeMembers;
    numericMount.replace("\"/Library/Developer/CoreSimulator/Volumes/iOS_22C150\"", "7");
    QByteArray nullBuild = completeMembers;
    // The quotes are part of the search text, so only the build is hit; the mount path also
    // contains 22C150, but after an underscore.
    nullBuild.replace("\"22C150\"", "null");
    QByteArray fractionalSize = completeMembers;
    fractionalSize.replace("8123456789", "1.5");

    // A good runtime stands beside the bad one in several cases, to show that the decoder throws
    // for the whole answer instead of returning the part it could read.
    const QByteArray good = "\"good\":" + runtimeJson(completeMembers);
    const std::pair<const char*, QByteArray> answers[] = {
        {"not JSON", "xcrun: error: unable to find utility \"simctl\""},
        {"an array", "[" + runtimeJson(completeMembers) + "]"},
        {"a runtime that is no object", "{" + good + ",\"bad\":[]}"},
        {"no deletable", "{" + good + ",\"bad\":" + runtimeJson(withoutDeletable) + "}"},
        {"size as text", "{" + good + ",\"bad\":" + runtimeJson(textSize) + "}"},
        {"size with a fraction", "{\"bad\":" + runtimeJson(fractionalSize) + "}"},
        {"mount path of another type", "{\"bad\":" + runtimeJson(numericMount) + "}"},
        {"required member null", "{\"bad\":" + runtimeJson(nullBuild) + "}"},
    };
    for (const auto& [name, answer] : answers) {
        SCOPED_TRACE(name);
        try {
            Service::decodeRuntimeList(answer);
            // Reached only when the decoder did not throw; without it a decoded bad answer would
            // pass unnoticed.
            ADD_FAILURE() << "decoded";
        } catch (const SimulatorInventoryError& error) {
            EXPECT_EQ(error.errorCase(), SimulatorInventoryError::Case::invalidResponse);
            EXPECT_EQ(error.description(), QStringLiteral("Xcode returned an unreadable simulator inventory."));
        }
    }
}

TEST(XcodeSimulatorRuntimeServiceTest, PlatformNamesAndDisplayOrder)
{
    // The capital letters in "WatchSimulator" show that case does not matter, and the last entry
    // that an identifier matching none of the simulators gets the general name.
    const std::pair<const char*, const char*> platforms[] = {
        {"com.apple.platform.iphonesimulator", "iOS"},   {"com.apple.platform.WatchSimulator", "watchOS"},
        {"com.apple.platform.appletvsimulator", "tvOS"}, {"com.apple.platform.xrsimulator", "visionOS"},
        {"com.apple.platform.macosx", "Simulator"},
    };
    for (const auto& [identifier, name] : platforms)
        EXPECT_EQ(Service::platformName(QString::fromLatin1(identifier)), QString::fromLatin1(name)) << identifier;

    const auto runtime = [](const char* key, const char* platform, const char* version) {
        return QByteArray("\"") + key + "\":{\"identifier\":\"" + key
            + "\",\"runtimeIdentifier\":\"r\",\"platformIdentifier\":\"" + platform + "\",\"version\":\"" + version
            + "\",\"build\":\"b\",\"path\":\"/x\",\"sizeBytes\":1,\"deletable\":true}";
    };
    const QByteArray answer = "{" + runtime("w", "com.apple.platform.watchsimulator", "11.2") + ","
        + runtime("new", "com.apple.platform.iphonesimulator", "18.2") + ","
        + runtime("ten", "com.apple.platform.iphonesimulator", "10.0") + ","
        + runtime("old", "com.apple.platform.iphonesimulator", "17.5") + ","
        + runtime("nine", "com.apple.platform.iphonesimulator", "9.3") + "}";
    QStringList order;
    for (const XcodeSimulatorRuntimeRecord& record : Service::decodeRuntimeList(answer))
        order.append(record.identifier);
    // Platform comes before version, so watchOS 11.2 follows iOS 18.2. Versions compare by number:
    // as text, "10.0" would come before "9.3".
    EXPECT_EQ(order, (QStringList{"nine", "ten", "old", "new", "w"}));
}

// A fake "xcrun" that appends each call's arguments, "|"-separated, to a file and answers the
// list command with a prepared answer file.
class XcodeSimulatorRuntimeToolTest : public ::testing::Test {
protected:
    // The delete body runs for every command other than the list, and its exit code becomes the
    // tool's; by default it succeeds silently.
    QString makeTool(const QByteArray& deleteBody = "exit 0")
    {
        const QByteArray folder = QFile::encodeName(directory.path());
        // printf repeats its format for each argument, so an argument with spaces stays one
        // "|"-ended field, and echo closes the line of that call. Logging comes first, so a call
        // that then fails is recorded as well. The first argument is "simctl", hence the test on
        // the second and third.
        return test::makeFakeTool(directory, QStringLiteral("bin/xcrun"),
            "printf '%s|' \"$@\" >> '" + folder + "/calls'\necho >> '" + folder + "/calls'\n"
            "if [ \"$2 $3\" = 'runtime list' ]; then cat '" + folder + "/answer'; exit 0; fi\n" + deleteBody);
    }

    QByteArray calls() const
    {
        QFile file(directory.filePath(QStringLiteral("calls")));
        // No file means that the tool has not run, which reads as an empty log.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    test::TemporaryDirectory directory;
};

TEST_F(XcodeSimulatorRuntimeToolTest, ListsWithTheToolsJsonCommand)
{
    directory.writeFile(QStringLiteral("answer"), "{\"ABC\":" + runtimeJson(completeMembers) + "}");
    const Service service(makeTool());
    const QList<XcodeSimulatorRuntimeRecord> records = service.listRuntimes();
    EXPECT_EQ(calls(), "simctl|runtime|list|-j|\n");
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records.first().identifier, QStringLiteral("ABC-123"));

    // The script reads the answer file on each call, so overwriting it changes what the same
    // service gets next. The script still exits with 0, so the error comes from decoding and not
    // from the process.
    directory.writeFile(QStringLiteral("answer"), "Usage: simctl runtime <command>");
    try {
        service.listRuntimes();
        ADD_FAILURE() << "listed";
    } catch (const AppError& error) {
        EXPECT_EQ(error.description(), QStringLiteral("Xcode returned an unreadable simulator inventory."));
    }
}

TEST_F(XcodeSimulatorRuntimeToolTest, DeletesOneRuntimeByItsIdentifier)
{
    // The message goes to the error stream with leading spaces and a line end; the error's
    // description is expected without them.
    const Service service(makeTool("printf '  runtime busy\\n' >&2; exit 1"));
    try {
        service.deleteRuntime(QStringLiteral("ABC 123; rm -rf x"));
        ADD_FAILURE() << "deleted";
    } catch (const ProcessExecutionError& error) {
        EXPECT_EQ(error.description(), QStringLiteral("runtime busy"));
    }
    // The spaces and the semicolon arrive inside a single field, so the identifier was passed as
    // one argument and no shell split it.
    EXPECT_EQ(calls(), "simctl|runtime|delete|ABC 123; rm -rf x|\n");

    // What the tool would read as an option never reaches it.
    for (const QString& identifier : {QStringLiteral("-rf"), QString()}) {
        EXPECT_THROW(service.deleteRuntime(identifier), SimulatorInventoryError) << identifier.toStdString();
    }
    // The log still holds just the earlier call, which proves that both identifiers were refused
    // before the tool was started.
    EXPECT_EQ(calls(), "simctl|runtime|delete|ABC 123; rm -rf x|\n");
}

TEST_F(XcodeSimulatorRuntimeToolTest, MissingToolFailsBothCommands)
{
    // Nothing creates this path. The identifier below is an acceptable one, so the deletion fails
    // for want of the tool and not because of its argument.
    const Service service(directory.filePath(QStringLiteral("no/xcrun")));
    EXPECT_THROW(service.listRuntimes(), AppError);
    EXPECT_THROW(service.deleteRuntime(QStringLiteral("ABC-123")), AppError);
}

} // namespace
} // namespace corvane
