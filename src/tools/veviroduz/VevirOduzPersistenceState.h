#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <utility>

namespace corvane {

// Whether the map on screen is kept on disk.
struct VevirOduzPersistenceState {
    enum class Case : std::uint8_t {
        none, // nothing to report
        saving,
        saved, // in a snapshot file
        sessionOnly, // in memory only, no file
        failed,
    };

    Case current = Case::none;
    std::optional<QString> failureMessage; // the sentence to show, `failed` only

    static VevirOduzPersistenceState failed(QString message) { return {Case::failed, std::move(message)}; }

    bool operator==(const VevirOduzPersistenceState&) const = default;
};

} // namespace corvane
