/*
 * Checks the content statusSpeedCard builds from a test state, an optional peak and the tool in
 * use. The state picks between the running, result and failure faces; the peak matters while
 * running, and the tool decides the note.
 */
#include "tools/status/view/StatusSpeedCardTexts.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

using Shows = StatusSpeedCardContent::Shows;

// An idle state gives the same listening card as a running one. A known peak ends the listening
// and is shown with one decimal below ten: 9.5 stays, while 9.96 rounds to 10 and 12.4 to 12.
TEST(StatusSpeedCardTexts, RunningListensUntilAPeakIsKnown)
{
    for (const SpeedTestState& state : {SpeedTestState::idle(), SpeedTestState::running()}) {
        const StatusSpeedCardContent listening = statusSpeedCard(state, std::nullopt, SpeedTestTool::networkQuality);
        EXPECT_EQ(listening.shows, Shows::running);
        EXPECT_TRUE(listening.isListening);
    }
    const std::pair<double, const char*> peaks[] = {{9.96, "10"}, {9.5, "9.5"}, {12.4, "12"}};
    for (const auto& [peak, text] : peaks) {
        const StatusSpeedCardContent card =
            statusSpeedCard(SpeedTestState::running(), peak, SpeedTestTool::networkQuality);
        EXPECT_FALSE(card.isListening);
        EXPECT_EQ(card.peakText, QString::fromLatin1(text));
    }
}

// The data volume is part of the networkQuality sentence alone.
TEST(StatusSpeedCardTexts, TheNoteNamesTheServersOfTheToolThatRuns)
{
    EXPECT_EQ(statusSpeedCard({}, std::nullopt, SpeedTestTool::networkQuality).note,
              QStringLiteral("Takes about 20 seconds. It uses Apple’s test servers and about 150 MB of data."));
    EXPECT_EQ(statusSpeedCard({}, std::nullopt, SpeedTestTool::speedtestCli).note,
              QStringLiteral("Takes about 20 seconds. It uses speedtest.net’s test servers."));
}

TEST(StatusSpeedCardTexts, ResultAndFailure)
{
    // The peak of 99 differs from the 95.2 in the result, so a peak slipping into the finished
    // card would show.
    const StatusSpeedCardContent card =
        statusSpeedCard(SpeedTestState::done({95.2, 4.44, 650}), 99, SpeedTestTool::networkQuality);
    EXPECT_EQ(card.shows, Shows::result);
    EXPECT_EQ(card.download, QStringLiteral("↓ 95 Mbps"));
    EXPECT_EQ(card.upload, QStringLiteral("↑ 4.4 Mbps"));
    EXPECT_EQ(card.responsiveness, QStringLiteral("Responsiveness medium"));
    // The card must carry the verdict for the same two speeds unchanged.
    const SpeedVerdict verdict(95.2, 4.44);
    EXPECT_EQ(card.lead, verdict.lead);
    EXPECT_EQ(card.accent, verdict.accent);
    EXPECT_EQ(card.lines, verdict.lines);

    // A tool that measures no responsiveness leaves an empty text and not a word for zero.
    EXPECT_EQ(statusSpeedCard(SpeedTestState::done({10, 10, std::nullopt}), {}, {}).responsiveness, QString());

    // Values on both sides of each limit: 200 is the first medium and 800 the first high.
    const std::pair<int, const char*> words[] = {{199, "low"}, {200, "medium"}, {799, "medium"}, {800, "high"}};
    for (const auto& [responsiveness, word] : words)
        EXPECT_EQ(statusResponsivenessWord(responsiveness), QString::fromLatin1(word)) << responsiveness;

    const StatusSpeedCardContent failed =
        statusSpeedCard(SpeedTestState::failed("No such file or directory"), std::nullopt, {});
    EXPECT_EQ(failed.shows, Shows::failure);
    EXPECT_EQ(failed.failure, QStringLiteral("No such file or directory"));
}

} // namespace
} // namespace corvane
