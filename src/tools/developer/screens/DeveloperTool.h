#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace corvane {

// The developer tools a finding is shown with, in the order of every table of them. A display
// value only: never stored or sent.
enum class DeveloperTool : std::uint8_t {
    xcode,
    simulator,
    archives,
    npm,
    homebrew,
    swiftPackages,
    yarn,
    pnpm,
    cocoaPods,
    gradle,
    maven,
    pip,
    dart,
    cargo,
    bun,
    docker,
    backups,
    logs,
    browser,
    appCache,
    trash,
    system,
    generic,
};

inline constexpr std::size_t developerToolCount = 23;
const std::array<DeveloperTool, developerToolCount>& allDeveloperTools();

// How a tool looks: its name, its tile's two colours (top-leading, then the darker
// bottom-trailing one that also tints the shadow), its logo resource, the symbol drawn without
// a logo, and the application whose icon replaces the tile when it is installed.
struct DeveloperToolLook {
    QString title;
    std::uint32_t topColour = 0; // 0xRRGGBB
    std::uint32_t bottomColour = 0;
    std::optional<QString> logoName;
    QString symbolName;
    std::optional<QString> installedBundleIdentifier;

    bool operator==(const DeveloperToolLook&) const = default;
};

DeveloperToolLook look(DeveloperTool tool);
QString title(DeveloperTool tool);
// The case's own name ("swiftPackages"), how QML and tests name a tool.
QString toString(DeveloperTool tool);

// The tool a breakdown's display name belongs to; generic when none matches. Case is ignored.
DeveloperTool developerToolForBreakdownName(const QString& displayName);

} // namespace corvane
