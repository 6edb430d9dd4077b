/*
 * Checks the speed test from raw tool output to the result or error a caller gets. The parser
 * tests feed JSON text straight to the two parse functions. The run tests put shell scripts under
 * a temporary root and build the speed test on that root, so scripts stand in for the real tools
 * and no network is needed. Each script made by addSpeedTool records its arguments in a file,
 * which shows whether it ran and how. Failure, missing tools and cancellation are checked by the
 * exception that comes out.
 */
#include "tools/status/NetworkQualitySpeedTest.h"
#include "tools/status/SpeedTestOutput.h"

#include "platform/foundation/AppError.h"
#include "support/FakeTool.h"
#include "support/TemporaryDirectory.h"

#include <QFile>

#include <gtest/gtest.h>

#include <future>
#include <optional>
#include <stop_token>

namespace corvane {
namespace {

using test::FakeToolSignal;
using test::makeFakeTool;
using test::TemporaryDirectory;

// The expected values are in megabits per second, a millionth of the numbers in the JSON: 95000000
// there is 95 here. The optional return type lets the tables hold these next to std::nullopt.
std::optional<SpeedTestResult> speeds(double download, double upload, std::optional<int> responsiveness = {})
{
    return SpeedTestResult{download, upload, responsiveness};
}

TEST(SpeedTestOutput, NetworkQualityNeedsBothSpeedsAsNumbers)
{
    struct Case {
        const char* output;
        std::optional<SpeedTestResult> result;
    };
    // One speed may be 0, but two zeros give no result, and so does a speed that is missing,
    // negative or a string. Responsiveness is judged separately and never costs the speeds: 512.5
    // rounds to 513 and -2.5 to -3, halves going away from zero, while text or a number too large
    // for an int, such as 1e12, just leaves it empty.
    const Case cases[] = {
        {R"({"dl_throughput": 95000000, "ul_throughput": 4400000, "responsiveness": 512.5})", speeds(95, 4.4, 513)},
        {R"({"dl_throughput": 0, "ul_throughput": 12000000})", speeds(0, 12)},
        {R"({"dl_throughput": 0, "ul_throughput": 0, "responsiveness": 900})", std::nullopt},
        {R"({"dl_throughput": 8000000, "ul_throughput": 1000000, "responsiveness": "high"})", speeds(8, 1)},
        {R"({"dl_throughput": 8000000, "ul_throughput": 1000000, "responsiveness": -2.5})", speeds(8, 1, -3)},
        {R"({"dl_throughput": 8000000, "ul_throughput": 1000000, "responsiveness": 1e12})", speeds(8, 1)},
        {R"({"dl_throughput": 8000000})", std::nullopt},
        {R"({"dl_throughput": "8000000", "ul_throughput": 1000000})", std::nullopt},
        {R"({"dl_throughput": -8000000, "ul_throughput": 1000000})", std::nullopt},
        {R"([{"dl_throughput": 8000000, "ul_throughput": 1000000}])", std::nullopt},
        {R"({"download": 8000000, "upload": 1000000})", std::nullopt},
        {"dl_throughput: 8000000", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseNetworkQualityOutput(QByteArray(c.output)), c.result) << c.output;
}

TEST(SpeedTestOutput, SpeedtestCliGivesNoResponsiveness)
{
    struct Case {
        const char* output;
        std::optional<SpeedTestResult> result;
    };
    // The two tools use different keys, and neither parser accepts the other's: the last row here
    // is valid networkQuality output and still gives nothing.
    const Case cases[] = {
        {R"({"download": 95000000.0, "upload": 4400000.0, "ping": 12.3})", speeds(95, 4.4)},
        {R"({"download": 0.0, "upload": 0.0, "ping": 12.3})", std::nullopt},
        {R"({"download": 95000000.0})", std::nullopt},
        {R"({"dl_throughput": 95000000, "ul_throughput": 4400000})", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parseSpeedtestCliOutput(QByteArray(c.output)), c.result) << c.output;
}

// A tool under `root` that writes its arguments to "<name>.args" there, prints `output`, writes
// `error` to standard error and exits with `status`.
void addSpeedTool(const TemporaryDirectory& root, const QString& name, const QByteArray& output,
                  const QByteArray& error = {}, int status = 0)
{
    // The texts are placed inside single quotes in the script, so they must not contain a single
    // quote themselves; the double quotes of JSON pass through unchanged. printf with '%s' writes
    // them as they are, without reading percent signs or backslashes as formatting and without
    // adding a newline.
    makeFakeTool(root, QStringLiteral("usr/bin/") + name,
                 "echo \"$@\" > '" + root.filePath(name + QStringLiteral(".args")).toUtf8() + "'\nprintf '%s' '"
                     + output + "'\nprintf '%s' '" + error + "' >&2\nexit " + QByteArray::number(status) + "\n");
}

// std::nullopt means the file can't be opened, which the tests take as the tool not having run. A
// tool run without arguments would give an empty array instead, since trimmed() removes the
// newline that echo writes.
std::optional<QByteArray> speedToolArguments(const TemporaryDirectory& root, const QString& name)
{
    QFile file(root.filePath(name + QStringLiteral(".args")));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll().trimmed();
}

// A default stop token has no stop source behind it, so a run without the second argument can't be
// cancelled.
SpeedTestResult runSpeedTest(const TemporaryDirectory& root, std::stop_token stop = {})
{
    return NetworkQualitySpeedTest(SystemLocations::underRoot(root.path())).run(std::move(stop));
}

TEST(NetworkQualitySpeedTest, RunsTheNetworkQualityToolWhenItIsThere)
{
    TemporaryDirectory root;
    // Both tools are present and report different speeds, so the result also shows whose output
    // was read.
    addSpeedTool(root, QStringLiteral("networkQuality"), R"({"dl_throughput": 250000000, "ul_throughput": 20000000})");
    addSpeedTool(root, QStringLiteral("speedtest-cli"), R"({"download": 1.0, "upload": 1.0})");
    EXPECT_EQ(NetworkQualitySpeedTest(SystemLocations::underRoot(root.path())).tool(), SpeedTestTool::networkQuality);

    EXPECT_EQ(runSpeedTest(root), (SpeedTestResult{250, 20, std::nullopt}));
    EXPECT_EQ(speedToolArguments(root, QStringLiteral("networkQuality")), QByteArray("-c"));
    EXPECT_EQ(speedToolArguments(root, QStringLiteral("speedtest-cli")), std::nullopt) << "only one tool measures";
}

TEST(NetworkQualitySpeedTest, FallsBackToSpeedtestCli)
{
    TemporaryDirectory root;
    addSpeedTool(root, QStringLiteral("speedtest-cli"),
                 R"({"download": 95000000.0, "upload": 4400000.0, "ping": 12.3})");
    EXPECT_EQ(NetworkQualitySpeedTest(SystemLocations::underRoot(root.path())).tool(), SpeedTestTool::speedtestCli);

    const SpeedTestResult result = runSpeedTest(root);
    EXPECT_DOUBLE_EQ(result.downloadMbps, 95);
    EXPECT_DOUBLE_EQ(result.uploadMbps, 4.4);
    EXPECT_EQ(result.responsiveness, std::nullopt);
    EXPECT_EQ(speedToolArguments(root, QStringLiteral("speedtest-cli")), QByteArray("--json --secure"));
}

TEST(NetworkQualitySpeedTest, FailuresCarryTheSentenceToShow)
{
    struct Case {
        const char* name;
        QByteArray output;
        QByteArray error;
        int status;
        QString description;
    };
    const QString unreadable = QStringLiteral("The test finished but its result couldn't be read.");
    // An exit status of 0 isn't enough: output that gives no result is still a failure. With
    // another status the tool's standard error becomes the description, and if that is empty the
    // sentence names the status, as with 3 in the last row.
    const Case cases[] = {
        {"a JSON array", R"([{"dl_throughput": 1, "ul_throughput": 1}])", {}, 0, unreadable},
        {"both speeds 0", R"({"dl_throughput": 0, "ul_throughput": 0})", {}, 0, unreadable},
        {"its own error", {}, "no network", 1, QStringLiteral("no network")},
        {"a silent failure", {}, {}, 3, QStringLiteral("The command failed (status 3).")},
    };
    for (const Case& c : cases) {
        // A new root for each case keeps one script and its argument file from reaching the next
        // case.
        TemporaryDirectory root;
        addSpeedTool(root, QStringLiteral("networkQuality"), c.output, c.error, c.status);
        try {
            runSpeedTest(root);
            // Reached only if the run returns normally; without it, a missing exception would pass
            // unnoticed.
            ADD_FAILURE() << c.name << ": no failure";
        } catch (const AppError& error) {
            EXPECT_EQ(error.description(), c.description) << c.name;
        }
    }
}

TEST(NetworkQualitySpeedTest, WithNoToolTheAnswerNamesTheToolsThatAreMissing)
{
    TemporaryDirectory root;
    try {
        // The root is empty, so neither tool is found. ToolMissing is caught by its own type to
        // tell absent tools from a tool that ran and failed, and the paths in its text are the
        // plain /usr/bin ones, without the temporary root.
        runSpeedTest(root);
        ADD_FAILURE() << "no failure";
    } catch (const NetworkQualitySpeedTest::ToolMissing& error) {
        EXPECT_EQ(error.description(),
                  QStringLiteral("The speed test needs the networkQuality tool (/usr/bin/networkQuality) or "
                                 "speedtest-cli (/usr/bin/speedtest-cli), and neither is installed."));
    }
}

TEST(NetworkQualitySpeedTest, StoppingEndsTheTool)
{
    TemporaryDirectory root;
    FakeToolSignal started(root.filePath(QStringLiteral("started.pipe")));
    // The loop never ends by itself, so the run can finish only if the stop request ends the
    // script.
    makeFakeTool(root, QStringLiteral("usr/bin/networkQuality"),
                 "echo started > '" + started.path().toUtf8() + "'\nwhile :; do sleep 1; done\n");
    std::stop_source stop;
    // The run blocks until the tool ends, so it needs a thread of its own. The future is declared
    // after root and stop, and its destructor waits for the thread, so the captured references
    // stay valid for as long as the thread runs.
    auto running = std::async(std::launch::async, [&] { return runSpeedTest(root, stop.get_token()); });
    // Waiting for the script's line proves that the tool is running. Without it the stop could
    // arrive before the start, and ending a live tool would go untested.
    ASSERT_EQ(started.waitForLine(), QByteArray("started"));
    stop.request_stop();
    // get() rethrows here what the run threw on the other thread.
    EXPECT_THROW(running.get(), CancellationError);
}

} // namespace
} // namespace corvane
