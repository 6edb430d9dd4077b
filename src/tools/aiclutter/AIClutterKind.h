#pragma once

#include "tools/aiclutter/AIClutterSafety.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace corvane {

// What a piece of AI clutter is, in the order every by-kind listing follows. The stored text
// of a case is its name.
enum class AIClutterKind : std::uint8_t {
    caches,
    oldVersions,
    logs,
    tempFiles,
    sessions,
    madeFiles,
    models,
};

inline constexpr std::array<AIClutterKind, 7> allAIClutterKinds{
    AIClutterKind::caches,   AIClutterKind::oldVersions, AIClutterKind::logs,   AIClutterKind::tempFiles,
    AIClutterKind::sessions, AIClutterKind::madeFiles,   AIClutterKind::models,
};

QString toString(AIClutterKind kind);
// Exact, case-sensitive; anything else is none.
std::optional<AIClutterKind> aiClutterKindFromString(const QString& rawValue);

AIClutterSafety safety(AIClutterKind kind);

// Hashes like its stored text.
size_t qHash(AIClutterKind kind, size_t seed = 0) noexcept;

} // namespace corvane
