#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace corvane {

// The kind of place an application's item lives in: the bundle itself or a folder of the
// user's Library. The stored text of a case is its name.
enum class ApplicationDataCategory : std::uint8_t {
    application,
    applicationSupport,
    cache,
    container,
    groupContainer,
    preferences,
    savedState,
    webKit,
    httpStorage,
    cookies,
    logs,
    applicationScripts,
    launchAgent,
};

inline constexpr std::array<ApplicationDataCategory, 13> allApplicationDataCategories{
    ApplicationDataCategory::application,    ApplicationDataCategory::applicationSupport,
    ApplicationDataCategory::cache,          ApplicationDataCategory::container,
    ApplicationDataCategory::groupContainer, ApplicationDataCategory::preferences,
    ApplicationDataCategory::savedState,     ApplicationDataCategory::webKit,
    ApplicationDataCategory::httpStorage,    ApplicationDataCategory::cookies,
    ApplicationDataCategory::logs,           ApplicationDataCategory::applicationScripts,
    ApplicationDataCategory::launchAgent,
};

QString toString(ApplicationDataCategory category);
// Exact, case-sensitive; anything else is none.
std::optional<ApplicationDataCategory> applicationDataCategoryFromString(const QString& rawValue);
// The name shown to people ("Web Data").
QString displayName(ApplicationDataCategory category);

// Hashes like its stored text.
size_t qHash(ApplicationDataCategory category, size_t seed = 0) noexcept;

} // namespace corvane
