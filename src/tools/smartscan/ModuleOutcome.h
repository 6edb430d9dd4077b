#pragma once

#include "tools/junk/JunkCleanupScanResult.h"
#include "tools/leftovers/AppLeftoverFinding.h"
#include "tools/scanning/ScanFinding.h"
#include "tools/scanning/ScanResult.h"
#include "tools/smartscan/CleanupScanResult.h"
#include "tools/smartscan/SmartScanModuleResult.h"
#include "tools/smartscan/SmartScanViewModel.h"
#include "tools/smartscan/trashfinds/TrashFindsScanner.h"

#include <QList>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <type_traits>
#include <variant>

namespace corvane {

// What one module task of a unified Smart Scan ends with. Each failure is a form of its own
// case, so no module's error reaches the run.
struct SmartScanViewModel::ModuleOutcome {
    // The cases in the order the run adds the modules.
    enum class Case : std::uint8_t { developer, junk, leftovers, trashFinds, chatMedia, health, updates };

    struct Developer {
        SmartScanModuleResult<CleanupScanResult> result;
        std::optional<ScanResult> partial; // the last partial result, for a cancelled run
    };
    struct Junk {
        std::optional<JunkCleanupScanResult> result; // none when the junk scan threw
    };
    struct Leftovers {
        QList<AppLeftoverFinding> findings; // empty when the leftover scan threw
    };
    struct TrashFinds {
        TrashFindsScanner::Output output;
    };
    struct ChatMedia {
        QList<ScanFinding> findings; // the old Telegram media, or none
    };
    struct Health {
        QStringList attentionLines;
    };
    struct Updates {
        std::optional<QStringList> appNames; // none when the check failed or ran out of time
    };

    std::variant<Developer, Junk, Leftovers, TrashFinds, ChatMedia, Health, Updates> payload;

    Case current() const { return static_cast<Case>(payload.index()); }

    static_assert(
        std::is_same_v<
            std::variant_alternative_t<std::size_t(Case::developer), decltype(payload)>,
            Developer> && std::is_same_v<std::variant_alternative_t<std::size_t(Case::updates), decltype(payload)>, Updates>,
        "the cases name the alternatives in their order");
};

} // namespace corvane
