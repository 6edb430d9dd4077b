#pragma once

#include "tools/status/SpeedTestResult.h"

#include <QByteArray>

#include <optional>

namespace corvane {

// The network-quality tool's machine-readable output: one JSON object whose "dl_throughput"
// and "ul_throughput" are numbers in bits per second, at least one above 0, and whose
// "responsiveness", when a number, is rounded. Any other shape gives none.
std::optional<SpeedTestResult> parseNetworkQualityOutput(const QByteArray& output);

// speedtest-cli's JSON: "download" and "upload" in bits per second under the same rules; it
// measures no responsiveness.
std::optional<SpeedTestResult> parseSpeedtestCliOutput(const QByteArray& output);

} // namespace corvane
