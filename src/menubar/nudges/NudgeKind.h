#pragma once

#include <QHashFunctions>
#include <QString>
#include <QStringView>

#include <optional>
#include <span>

namespace corvane {

// What a nudge is about. The stored texts are part of the saved ledger and the per-kind
// switches in the settings, so they never change.
enum class NudgeKind {
    storage,
    memory,
    trash,
};

// Every kind, in declaration order: the order candidates are weighed in.
std::span<const NudgeKind> allNudgeKinds();

QString toString(NudgeKind kind);
// Exact, case-sensitive match of a stored text; anything else gives none.
std::optional<NudgeKind> nudgeKindFromString(QStringView text);

// The least time, in seconds, between two showings of one nudge key of this kind.
double nudgeBaseSpacingSeconds(NudgeKind kind);

inline size_t qHash(NudgeKind kind, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<int>(kind), seed);
}

} // namespace corvane
