/*
 * Runs the supplied launch steps in a fixed order, skipping each one that was left empty.
 */
#include "app/LaunchActions.h"

#include "ui/LFSound.h"
#include "ui/LFSoundOutput.h"
#include "ui/LFSoundPlayer.h"

#include <QList>

namespace corvane {

void performLaunchActions(const LaunchActionSteps& steps, bool hostedByTestRunner)
{
    if (hostedByTestRunner)
        return;
    if (steps.centerMainWindow)
        steps.centerMainWindow();
    if (steps.configureMenuBar)
        steps.configureMenuBar();
    if (steps.refreshMacHealthIfStale)
        steps.refreshMacHealthIfStale(kMacHealthLaunchMaximumAgeSeconds);
    // With no player, or with sounds switched off, nothing is preloaded; otherwise the whole set
    // is copied into the list that preload takes.
    if (steps.soundPlayer && steps.soundPlayer->isEnabled()) {
        const auto sounds = allSounds();
        steps.soundPlayer->output().preload(QList<LFSound>(sounds.begin(), sounds.end()));
    }
}

} // namespace corvane
