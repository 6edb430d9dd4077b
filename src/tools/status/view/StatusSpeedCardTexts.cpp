/*
 * Builds the speed card's content from the test's state, the peak so far and the tool in use,
 * without keeping anything between calls. Fields that do not belong to the current state keep
 * their defaults, so shows tells which of them to read.
 */
#include "tools/status/view/StatusSpeedCardTexts.h"

#include "tools/status/StatusTexts.h"

namespace corvane {

StatusSpeedCardContent statusSpeedCard(const SpeedTestState& state, std::optional<double> peakMbps, SpeedTestTool tool)
{
    StatusSpeedCardContent card;
    // speedtest-cli measures against other servers with its own amount of data, so the
    // network-quality tool's sentence would not be true of it.
    card.note = tool == SpeedTestTool::speedtestCli
        ? QStringLiteral("Takes about 20 seconds. It uses speedtest.net’s test servers.")
        : QStringLiteral("Takes about 20 seconds. It uses Apple’s test servers and about 150 MB of data.");
    // The result is read only when done and the text only when failed. The note above is set
    // before the switch and so is present in every state.
    switch (state.current) {
    case SpeedTestState::Case::idle:
    case SpeedTestState::Case::running:
        card.shows = StatusSpeedCardContent::Shows::running;
        // Listening and a peak text exclude each other: without a peak the text stays empty, and a
        // peak of 0 still counts as known.
        card.isListening = !peakMbps.has_value();
        if (peakMbps)
            card.peakText = speedNumberText(*peakMbps);
        break;
    case SpeedTestState::Case::done: {
        card.shows = StatusSpeedCardContent::Shows::result;
        const SpeedTestResult& result = state.result;
        const SpeedVerdict verdict(result.downloadMbps, result.uploadMbps);
        card.lead = verdict.lead;
        card.accent = verdict.accent;
        card.lines = verdict.lines;
        card.download = QStringLiteral("↓ ") + speedNumberText(result.downloadMbps) + QStringLiteral(" Mbps");
        card.upload = QStringLiteral("↑ ") + speedNumberText(result.uploadMbps) + QStringLiteral(" Mbps");
        // Tested for presence, not for zero: a responsiveness of 0 gives the word low, while a
        // missing one leaves the text empty.
        if (result.responsiveness)
            card.responsiveness = QStringLiteral("Responsiveness ") + statusResponsivenessWord(*result.responsiveness);
        break;
    }
    case SpeedTestState::Case::failed:
        card.shows = StatusSpeedCardContent::Shows::failure;
        card.failure = state.text;
        break;
    }
    return card;
}

QString statusResponsivenessWord(int responsiveness)
{
    // The bounds are tested in rising order and belong to the higher word: 199 is low, 200 medium,
    // 800 high.
    if (responsiveness < 200)
        return QStringLiteral("low");
    if (responsiveness < 800)
        return QStringLiteral("medium");
    return QStringLiteral("high");
}

} // namespace corvane
