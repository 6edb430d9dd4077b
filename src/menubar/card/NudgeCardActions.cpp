/*
 * Binds the card's four controls to the engine. The nudge or its kind is copied into the functions
 * that need it, so they do not depend on the caller's nudge staying alive.
 */
#include "menubar/card/NudgeCardActions.h"

#include "menubar/nudges/NudgeEngine.h"

#include <QPointer>

namespace corvane {

NudgeCardActions nudgeCardActions(const Nudge& nudge, NudgeEngine* engine)
{
    const QPointer<NudgeEngine> weakEngine(engine);
    NudgeCardActions actions;
    actions.onAction = [weakEngine, nudge] {
        if (weakEngine)
            weakEngine->perform(nudge);
    };
    actions.onNotNow = [weakEngine, nudge] {
        if (!weakEngine)
            return;
        weakEngine->ledger.notNow(nudge);
        // Saved after the ledger has changed, or the back-off would be missing from what is
        // stored.
        weakEngine->saveLedger();
        weakEngine->dismissPending();
    };
    actions.onClose = [weakEngine] {
        if (weakEngine && weakEngine->hideCard)
            weakEngine->hideCard();
    };
    actions.onTurnOff = [weakEngine, kind = nudge.kind] {
        if (weakEngine)
            weakEngine->turnOff(kind);
    };
    return actions;
}

} // namespace corvane
