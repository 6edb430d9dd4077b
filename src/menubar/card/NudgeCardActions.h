#pragma once

#include <functional>

namespace corvane {

struct Nudge;
class NudgeEngine;

// What the floating card's four controls do. Each holds the engine weakly and does nothing
// once it is gone; the card itself never touches the engine.
struct NudgeCardActions {
    std::function<void()> onAction; // the engine carries out the nudge's action
    std::function<void()> onNotNow; // the ledger backs off, is saved, the nudge is dismissed
    std::function<void()> onClose; // the engine's hideCard alone: the nudge stays pending
    std::function<void()> onTurnOff; // the nudge's kind is switched off
};

NudgeCardActions nudgeCardActions(const Nudge& nudge, NudgeEngine* engine);

} // namespace corvane
