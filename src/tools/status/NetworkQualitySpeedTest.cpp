/*
 * Picks one of two command-line tools, runs it under a time limit and turns its standard output
 * into a speed result. tool() and run() share one preference: networkQuality wins whenever it is
 * runnable. The paths go through locations_ and are looked up afresh on each call, so nothing is
 * remembered between runs.
 */
#include "tools/status/NetworkQualitySpeedTest.h"

#include "platform/process/RunProcess.h"
#include "tools/status/SpeedTestOutput.h"

#include <QFileInfo>

namespace corvane {

namespace {

bool isRunnableSpeedTool(const QString& path)
{
    // QFileInfo follows symbolic links, so a link to an executable file counts. A directory does
    // not, although its execute bit is usually set.
    const QFileInfo file(path);
    return file.isFile() && file.isExecutable();
}

} // namespace

QString NetworkQualitySpeedTest::Unreadable::description() const
{
    return QStringLiteral("The test finished but its result couldn't be read.");
}

QString NetworkQualitySpeedTest::ToolMissing::description() const
{
    return QStringLiteral(
        "The speed test needs the networkQuality tool (/usr/bin/networkQuality) or speedtest-cli "
        "(/usr/bin/speedtest-cli), and neither is installed.");
}

NetworkQualitySpeedTest::NetworkQualitySpeedTest(SystemLocations locations)
    : locations_(std::move(locations))
{
}

SpeedTestTool NetworkQualitySpeedTest::tool() const
{
    if (!isRunnableSpeedTool(locations_.path(u"/usr/bin/networkQuality"))
        && isRunnableSpeedTool(locations_.path(u"/usr/bin/speedtest-cli")))
        return SpeedTestTool::speedtestCli;
    // Also the answer when neither tool is runnable, so this value alone does not tell that a test
    // can start; run() rules that case out first.
    return SpeedTestTool::networkQuality;
}

SpeedTestResult NetworkQualitySpeedTest::run(std::stop_token stop) const
{
    const QString networkQuality = locations_.path(u"/usr/bin/networkQuality");
    const QString speedtestCli = locations_.path(u"/usr/bin/speedtest-cli");
    // Said as what is missing, not as a program that failed to start.
    if (!isRunnableSpeedTool(networkQuality) && !isRunnableSpeedTool(speedtestCli))
        throw ToolMissing();
    std::optional<SpeedTestResult> result;
    if (tool() == SpeedTestTool::speedtestCli) {
        const ProcessOutput output = runProcess(speedtestCli, {QStringLiteral("--json"), QStringLiteral("--secure")},
                                                timeLimitSeconds, std::move(stop));
        result = parseSpeedtestCliOutput(output.standardOutput);
    } else {
        const ProcessOutput output =
            runProcess(networkQuality, {QStringLiteral("-c")}, timeLimitSeconds, std::move(stop));
        result = parseNetworkQualityOutput(output.standardOutput);
    }
    // Both parsers return an empty optional for output without usable speeds, for instance when
    // both are 0.
    if (!result)
        throw Unreadable();
    return *result;
}

} // namespace corvane
