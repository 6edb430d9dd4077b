#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace corvane {

// How the Duplicates page shows a result: as folder pairs or group by group. Kept in the user
// defaults under duplicateViewModeKey.
enum class DuplicateViewMode : std::uint8_t {
    folders,
    files,
};

inline constexpr const char* duplicateViewModeKey = "duplicates.viewMode";

QString toString(DuplicateViewMode mode);
// Exact, case-sensitive; anything else is none.
std::optional<DuplicateViewMode> duplicateViewModeFromString(QStringView text);
// The stored mode: folders when nothing or another text is stored.
DuplicateViewMode storedDuplicateViewMode(const std::optional<QString>& stored);

} // namespace corvane
