#pragma once

#include <cstdint>

namespace corvane {

// The kind of place an application's item lives in: the bundle itself or a folder of the
// user's Library.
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

} // namespace corvane
