#pragma once

#include <QtGlobal>

#include <optional>

namespace corvane {

// One on-screen window as the desktop's window server describes it; a value it did not give
// is none.
struct DesktopWindow {
    std::optional<qint64> ownerProcessIdentifier;
    std::optional<int> layer; // 0: an ordinary application window
    std::optional<double> width;
    std::optional<double> height;

    bool operator==(const DesktopWindow&) const = default;
};

} // namespace corvane
