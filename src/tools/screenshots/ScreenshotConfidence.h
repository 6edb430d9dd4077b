#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>

namespace corvane {

// How sure the tool is that a file is a screenshot; the stored text is also the filter's title.
enum class ScreenshotConfidence : std::uint8_t {
    confirmed, // macOS marks it, names its capture type, or a recognised program made it
    likely, // its name, folder and lack of camera metadata all look like a screenshot's
};

inline constexpr std::array<ScreenshotConfidence, 2> allScreenshotConfidences{
    ScreenshotConfidence::confirmed,
    ScreenshotConfidence::likely,
};

QString toString(ScreenshotConfidence confidence);
// Exact, case-sensitive; anything else is none.
std::optional<ScreenshotConfidence> screenshotConfidenceFromString(QStringView text);

} // namespace corvane
