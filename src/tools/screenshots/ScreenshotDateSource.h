#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace corvane {

// Where a found screenshot's date came from; the stored text is the case's name.
enum class ScreenshotDateSource : std::uint8_t {
    spotlightContentCreation,
    parsedFilename, // declared for the stored form; nothing reads dates out of names
    fileCreation,
    modification,
};

QString toString(ScreenshotDateSource source);
// Exact, case-sensitive; anything else is none.
std::optional<ScreenshotDateSource> screenshotDateSourceFromString(QStringView text);

} // namespace corvane
