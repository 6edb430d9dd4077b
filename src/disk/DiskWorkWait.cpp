#include "disk/DiskWorkWait.h"

#include "disk/DiskWorkCoordinator.h"
#include "platform/concurrency/GuiThread.h"
#include "platform/foundation/AppError.h"

#include <QFuture>

namespace corvane {

void awaitDiskWork(DiskWorkCoordinator& diskWork, std::stop_token stop,
                   std::function<void(std::optional<DiskWorkTurn>)> arrived)
{
    // The answer is always handled on a later turn of the GUI thread, never from inside the call
    // that stops the wait: a stopped waiter must find its scan already replaced.
    diskWork.acquireAsync(std::move(stop))
        .then(QtFuture::Launch::Sync, [arrived = std::move(arrived)](QFuture<DiskWorkTurn> wait) {
            runOnGuiThread([arrived, wait]() mutable {
                std::optional<DiskWorkTurn> turn;
                try {
                    wait.waitForFinished();
                    if (wait.resultCount() > 0)
                        turn.emplace(wait.takeResult());
                } catch (const CancellationError&) {
                }
                arrived(std::move(turn));
            });
        });
}

} // namespace corvane
