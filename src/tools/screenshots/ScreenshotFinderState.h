#pragma once

#include "tools/screenshots/ScreenshotScanProgress.h"

#include <QString>

#include <variant>

namespace corvane {

// What the Screenshots page shows. Two states are equal when they are the same case with equal
// values.
struct ScreenshotFinderState {
    struct Scanning {
        ScreenshotScanProgress progress;
        bool operator==(const Scanning&) const = default;
    };
    // A removal finished.
    struct Completed {
        int itemCount = 0; // items removed
        qint64 vaultedBytes = 0; // the byte total reported for them
        bool operator==(const Completed&) const = default;
    };
    struct Failed {
        QString message; // the sentence shown
        bool operator==(const Failed&) const = default;
    };
    struct Idle {
        bool operator==(const Idle&) const = default;
    };
    struct Loaded {
        bool operator==(const Loaded&) const = default;
    };
    // A removal runs.
    struct Moving {
        bool operator==(const Moving&) const = default;
    };

    std::variant<Scanning, Completed, Failed, Idle, Loaded, Moving> current = Idle{};

    template <typename Case>
    bool is() const
    {
        return std::holds_alternative<Case>(current);
    }
    // The case's values, or null in another case.
    template <typename Case>
    const Case* as() const
    {
        return std::get_if<Case>(&current);
    }

    bool operator==(const ScreenshotFinderState&) const = default;
};

} // namespace corvane
