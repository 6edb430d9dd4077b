/*
 * Keeps the last snapshot of the tools and, on each change signal, hands the difference to the
 * sound player, the mascot's signal and the two callbacks, in event order. An empty callback or
 * null player skips its events.
 */
#include "app/shell/ToolEventsObserver.h"

#include "app/shell/ToolEvents.h"
#include "app/shell/ToolModels.h"
#include "ui/LFSound.h"
#include "ui/LFSoundPlayer.h"
#include "ui/SidebarFuzzleSignal.h"

#include <utility>

namespace corvane {

ToolEventsObserver::ToolEventsObserver(const ToolModels& tools, LFSoundPlayer* player, SidebarFuzzleSignal& cheer,
                                       SyncMenuBarActivity syncMenuBarActivity, PresentCleanup presentCleanup,
                                       QObject* parent)
    : QObject(parent)
    , tools_(tools)
    , player_(player)
    , cheer_(cheer)
    , syncMenuBarActivity_(std::move(syncMenuBarActivity))
    , presentCleanup_(std::move(presentCleanup))
    , last_(tools.values())
{
    // `last_` was filled before this connection, so the first signal is compared with the values
    // found at construction.
    connect(&tools, &ToolModels::toolValuesChanged, this, &ToolEventsObserver::toolsChanged);
}

void ToolEventsObserver::toolsChanged()
{
    // The new snapshot is stored before any event is delivered, so a callback that leads back here
    // compares against it and does not repeat these events.
    const ToolValues before = std::exchange(last_, tools_.values());
    for (const ToolEvent& event : toolEvents(before, last_)) {
        if (const LFSound* sound = std::get_if<LFSound>(&event)) {
            // The player keeps to the user's setting and drops quick repeats itself.
            if (player_)
                player_->play(*sound);
        } else if (std::holds_alternative<CleanupCheer>(event)) {
            cheer_.postDidClean();
        } else if (std::holds_alternative<ActivitySync>(event)) {
            if (syncMenuBarActivity_)
                syncMenuBarActivity_();
        } else if (const CleanupReport* report = std::get_if<CleanupReport>(&event)) {
            if (presentCleanup_)
                presentCleanup_(*report);
        }
    }
}

} // namespace corvane
