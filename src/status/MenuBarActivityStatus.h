#pragma once

#include <QString>

#include <optional>

namespace corvane {

// The tool that is working now and what it does.
struct MenuBarActivityStatus {
    QString title;
    QString detail;
    std::optional<double> progress; // 0 to 1; none when the work has no measurable progress

    bool operator==(const MenuBarActivityStatus&) const = default;
};

} // namespace corvane
