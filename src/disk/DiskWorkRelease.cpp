#include "disk/DiskWorkRelease.h"

#include "disk/DiskWorkCoordinator.h"
#include "platform/concurrency/GuiThread.h"

#include <QCoreApplication>

#include <memory>

namespace corvane {

void releaseDiskWorkOnMainActor(DiskWorkTurn turn)
{
    if (!turn.isHeld())
        return;
    if (!QCoreApplication::instance()) {
        turn.release();
        return;
    }
    // Shared, as queued calls are copied; whichever copy goes last gives the turn back.
    auto held = std::make_shared<DiskWorkTurn>(std::move(turn));
    runOnGuiThread([held] { held->release(); });
}

} // namespace corvane
