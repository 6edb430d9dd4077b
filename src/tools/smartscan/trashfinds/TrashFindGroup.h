#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace corvane {

// The finder that found a trash find, in the order the scan runs them. The stored text of a
// case is its name.
enum class TrashFindGroup : std::uint8_t {
    projectBuild,
    installer,
    editorExtension,
    deviceSupport,
    androidNDK,
    toolLeftover,
};

inline constexpr std::array<TrashFindGroup, 6> allTrashFindGroups{
    TrashFindGroup::projectBuild,  TrashFindGroup::installer,  TrashFindGroup::editorExtension,
    TrashFindGroup::deviceSupport, TrashFindGroup::androidNDK, TrashFindGroup::toolLeftover,
};

QString toString(TrashFindGroup group);
// The place a Smart Scan report shows the group's finds under ("Project Builds", "Installers",
// "Developer Tools", "Xcode").
QString placeTitle(TrashFindGroup group);
// Exact, case-sensitive; anything else is none.
std::optional<TrashFindGroup> trashFindGroupFromString(const QString& rawValue);

// Hashes like its stored text.
size_t qHash(TrashFindGroup group, size_t seed = 0) noexcept;

} // namespace corvane
