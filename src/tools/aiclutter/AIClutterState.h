/*
 * Pairs the page's phase with the one payload that belongs to it. The constructor taking both is
 * private, so the factories decide the pairing: progress with scanning, a receipt with completed,
 * an empty payload for the rest.
 */
#pragma once

#include "tools/aiclutter/AIClutterReceipt.h"
#include "tools/aiclutter/AIClutterScanProgress.h"

#include <cstdint>
#include <variant>

namespace corvane {

// Where the AI Clutter page stands; two states are equal when case and payload are.
class AIClutterState {
public:
    // AIClutterViewModel casts these numerically to its published State, so a change of order has
    // to be made in both.
    enum class Case : std::uint8_t { idle, scanning, ready, cleaning, completed };

    AIClutterState() = default; // idle

    static AIClutterState idle() { return {}; }
    static AIClutterState scanning(AIClutterScanProgress progress)
    {
        return AIClutterState(Case::scanning, std::move(progress));
    }
    static AIClutterState ready() { return AIClutterState(Case::ready, std::monostate{}); }
    static AIClutterState cleaning() { return AIClutterState(Case::cleaning, std::monostate{}); }
    static AIClutterState completed(AIClutterReceipt receipt)
    {
        return AIClutterState(Case::completed, std::move(receipt));
    }

    Case current() const { return case_; }

    // Each is present only in its own case.
    const AIClutterScanProgress* scanProgress() const { return std::get_if<AIClutterScanProgress>(&payload_); }
    // Null outside completed. The pointer leads into this object's payload and must not be kept
    // across an assignment of another state.
    const AIClutterReceipt* receipt() const { return std::get_if<AIClutterReceipt>(&payload_); }

    bool operator==(const AIClutterState&) const = default;

private:
    using Payload = std::variant<std::monostate, AIClutterScanProgress, AIClutterReceipt>;

    AIClutterState(Case state, Payload payload)
        : case_(state)
        , payload_(std::move(payload))
    {
    }

    Case case_ = Case::idle;
    Payload payload_;
};

} // namespace corvane
