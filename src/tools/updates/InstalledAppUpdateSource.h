#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace corvane {

// Who offers a newer version of an installed application. The text of a case is its name.
enum class InstalledAppUpdateSource : std::uint8_t {
    appStore, // the user updates through the store
    vivuvar, // the application's own appcast; the user updates through its own updater
};

inline constexpr std::array<InstalledAppUpdateSource, 2> allInstalledAppUpdateSources{
    InstalledAppUpdateSource::appStore,
    InstalledAppUpdateSource::vivuvar,
};

QString toString(InstalledAppUpdateSource source);
// Exact, case-sensitive; anything else is none.
std::optional<InstalledAppUpdateSource> installedAppUpdateSourceFromString(const QString& rawValue);

size_t qHash(InstalledAppUpdateSource source, size_t seed = 0) noexcept;

} // namespace corvane
