#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace corvane {

// The kinds of junk the System Junk engine finds, in the fixed order every scan result
// follows. The stored text of a case is its name; screens and Smart Scan key on it.
enum class JunkCleanupCategory : std::uint8_t {
    applicationCaches,
    browserCaches,
    developerCaches,
    systemCaches,
    oldLogs,
    systemLogs,
    crashReports,
    brokenLoginItems,
    languageFiles,
    universalBinaries,
    trash,
    xcodeSimulatorRuntimes,
    xcodeArchives,
    xcodeDeviceSupport,
    xcodeDerivedData,
    xcodeCaches,
};

inline constexpr std::array<JunkCleanupCategory, 16> allJunkCleanupCategories{
    JunkCleanupCategory::applicationCaches,
    JunkCleanupCategory::browserCaches,
    JunkCleanupCategory::developerCaches,
    JunkCleanupCategory::systemCaches,
    JunkCleanupCategory::oldLogs,
    JunkCleanupCategory::systemLogs,
    JunkCleanupCategory::crashReports,
    JunkCleanupCategory::brokenLoginItems,
    JunkCleanupCategory::languageFiles,
    JunkCleanupCategory::universalBinaries,
    JunkCleanupCategory::trash,
    JunkCleanupCategory::xcodeSimulatorRuntimes,
    JunkCleanupCategory::xcodeArchives,
    JunkCleanupCategory::xcodeDeviceSupport,
    JunkCleanupCategory::xcodeDerivedData,
    JunkCleanupCategory::xcodeCaches,
};

// The case name ("applicationCaches").
QString toString(JunkCleanupCategory category);
// Exact, case-sensitive; anything else is none.
std::optional<JunkCleanupCategory> junkCleanupCategoryFromString(const QString& rawValue);

QString title(JunkCleanupCategory category);
QString subtitle(JunkCleanupCategory category);
QString explanation(JunkCleanupCategory category);
QString possibleEffect(JunkCleanupCategory category);
QString systemImage(JunkCleanupCategory category);
// True from brokenLoginItems on: their groups list every item rather than the first few.
bool listsEveryItem(JunkCleanupCategory category);
// The categories that rebuild themselves: their cleanable items start ticked after a scan, and
// only their held groups may start ticked for quitting the app that holds them.
bool isTickedByDefault(JunkCleanupCategory category);

// Hashes like its stored text, so a category and its text fall in the same bucket.
size_t qHash(JunkCleanupCategory category, size_t seed = 0) noexcept;

} // namespace corvane
