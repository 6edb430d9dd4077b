#pragma once

#include "tools/status/SpeedTesting.h"
#include "tools/status/SpeedVerdict.h"
#include "tools/status/view/SpeedTestState.h"

#include <QList>
#include <QString>

#include <optional>

namespace corvane {

// What the speed test card shows for the model's state and peak.
struct StatusSpeedCardContent {
    enum class Shows { running, result, failure };

    Shows shows = Shows::running;
    // Running: the listening row until a peak is known, then the figure.
    bool isListening = true;
    QString peakText;
    QString note; // the line under the live area, naming the test's servers
    // Result.
    QString lead;
    QString accent;
    QString download; // "↓ 95 Mbps"
    QString upload;
    QString responsiveness; // "Responsiveness medium"; empty when the tool gave none
    QList<SpeedVerdict::Line> lines;
    // Failure.
    QString failure;

    bool operator==(const StatusSpeedCardContent&) const = default;
};

StatusSpeedCardContent statusSpeedCard(const SpeedTestState& state, std::optional<double> peakMbps, SpeedTestTool tool);

// "low" below 200, "medium" to 799, "high" from 800.
QString statusResponsivenessWord(int responsiveness);

} // namespace corvane
