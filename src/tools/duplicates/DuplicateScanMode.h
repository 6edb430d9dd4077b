#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <optional>

namespace corvane {

// How deep a duplicate scan goes; the page shows its own titles for the two.
enum class DuplicateScanMode : std::uint8_t {
    recommended,
    deep,
};

inline constexpr std::array<DuplicateScanMode, 2> allDuplicateScanModes{
    DuplicateScanMode::recommended,
    DuplicateScanMode::deep,
};

QString toString(DuplicateScanMode mode);
// Exact, case-sensitive; anything else is none.
std::optional<DuplicateScanMode> duplicateScanModeFromString(QStringView text);

// The smallest logical size, in bytes, a scan in this mode offers.
qint64 minimumFileSize(DuplicateScanMode mode);

size_t qHash(DuplicateScanMode mode, size_t seed = 0) noexcept;

} // namespace corvane
