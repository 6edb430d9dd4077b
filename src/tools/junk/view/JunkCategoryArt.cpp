/*
 * Resolves a junk category to the colours and symbol of its tile. The gradient takes two table
 * steps: the category's position picks a tint, and the tint's position picks a pair of colours.
 * The QML methods first turn the page's category into the engine's, so C++ and QML callers go
 * through the same lookup, and no state is kept.
 */
#include "JunkCategoryArt.h"
#include "tools/junk/view/JunkEngineCategory.h"

#include <array>

namespace corvane {

namespace {

// The enumerators index kGradients, so the two must keep the same order. Orange is zero, which is
// also what a missing trailing entry of kTints would become.
enum class Tint : std::uint8_t { orange, blue, purple, graphite, red, teal };

constexpr std::array<JunkTileGradient, 6> kGradients{{
    {0xFFDA6516, 0xFFC2530B}, // orange
    {0xFF3470E4, 0xFF2459C8}, // blue
    {0xFF8650DE, 0xFF6F3BC8}, // purple
    {0xFF6B6B72, 0xFF4A4A50}, // graphite
    {0xFFDE513A, 0xFFC2402B}, // red
    {0xFF138C8A, 0xFF0D7474}, // teal
}};

// By category, in the enumeration's order.
constexpr std::array<Tint, allJunkCleanupCategories.size()> kTints{
    Tint::orange, // applicationCaches
    Tint::blue, // browserCaches
    Tint::purple, // developerCaches
    Tint::graphite, // systemCaches
    Tint::graphite, // oldLogs
    Tint::graphite, // systemLogs
    Tint::graphite, // crashReports
    Tint::red, // brokenLoginItems
    Tint::teal, // languageFiles
    Tint::graphite, // universalBinaries
    Tint::graphite, // trash
    Tint::graphite, // xcodeSimulatorRuntimes
    Tint::red, // xcodeArchives
    Tint::graphite, // xcodeDeviceSupport
    Tint::blue, // xcodeDerivedData
    Tint::blue, // xcodeCaches
};

} // namespace

JunkTileGradient junkTileGradient(JunkCleanupCategory category)
{
    // xcodeArchives is value 12, whose tint is red, value 4, which gives 0xFFDE513A and
    // 0xFFC2402B. Neither index is checked, so the category must be one of the enumeration's.
    return kGradients[static_cast<std::size_t>(kTints[static_cast<std::size_t>(category)])];
}

JunkCategoryArt::JunkCategoryArt(QObject* parent)
    : QObject(parent)
{
}

QColor JunkCategoryArt::top(JunkCleanupViewModel::Category category) const
{
    return QColor::fromRgb(junkTileGradient(engineCategory(category)).top);
}

QColor JunkCategoryArt::bottom(JunkCleanupViewModel::Category category) const
{
    return QColor::fromRgb(junkTileGradient(engineCategory(category)).bottom);
}

QString JunkCategoryArt::symbol(JunkCleanupViewModel::Category category) const
{
    return systemImage(engineCategory(category));
}

} // namespace corvane
