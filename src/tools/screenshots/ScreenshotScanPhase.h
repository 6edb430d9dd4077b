#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace corvane {

// The passes of one screenshot scan, in order; the stored text is the case's name.
enum class ScreenshotScanPhase : std::uint8_t {
    queued, // waiting for the disk-work turn
    spotlight, // asking the metadata index
    quickLocations, // the usual screenshot folders
    deepScan, // the rest of the authorized folders
    completed,
};

QString toString(ScreenshotScanPhase phase);
// Exact, case-sensitive; anything else is none.
std::optional<ScreenshotScanPhase> screenshotScanPhaseFromString(QStringView text);

} // namespace corvane
