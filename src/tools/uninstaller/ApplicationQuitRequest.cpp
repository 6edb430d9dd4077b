/*
 * Asks the running applications with the given bundle identifiers to quit and waits for them off
 * the GUI thread. ask sets the flags first, then leaves the terminate calls and the polling to
 * background work, which posts its result back to the GUI thread. The flags belong to that thread
 * and so need no lock, and changed fires only when a value really differs.
 */
#include "tools/uninstaller/ApplicationQuitRequest.h"

#include "platform/concurrency/BackgroundWork.h"
#include "platform/concurrency/Clock.h"
#include "platform/concurrency/GuiThread.h"
#include "tools/uninstaller/UninstallerFutures.h"

#include <QPointer>

#include <chrono>

namespace corvane {

using namespace std::chrono_literals;

namespace {

// 40 checks with a 250 ms sleep wait about 10 seconds for an application that stays open.
constexpr auto quitCheckInterval = 250ms;
constexpr int quitChecks = 40;

} // namespace

ApplicationQuitRequest::ApplicationQuitRequest(ListRunning listRunning, Clock* clock, QObject* parent)
    : QObject(parent)
    , listRunning_(std::move(listRunning))
    , clock_(clock)
{
}

void ApplicationQuitRequest::setDidNotFinish(bool value)
{
    if (value == didNotFinish_)
        return;
    didNotFinish_ = value;
    Q_EMIT changed();
}

void ApplicationQuitRequest::setQuitting(bool value)
{
    if (value == isQuitting_)
        return;
    isQuitting_ = value;
    Q_EMIT changed();
}

QFuture<void> ApplicationQuitRequest::ask(QSet<QString> identifiers, std::function<void(bool stillRunning)> ended)
{
    setQuitting(true);
    setDidNotFinish(false);

    auto finished = startedPromise();
    // Holds its own copy of the listing function and the identifiers, so the background work reads
    // no member of a request that may be destroyed meanwhile.
    const auto matching = [list = listRunning_, identifiers = std::move(identifiers)] {
        RunningApplicationInstances found;
        for (const RunningApplicationInstancePtr& instance : list()) {
            const std::optional<QString> identifier = instance->bundleIdentifier();
            if (identifier && identifiers.contains(*identifier))
                found.append(instance);
        }
        return found;
    };
    // Not on a ToolRunLifecycle: an ask is never stopped, and one that outlives the page still
    // waits for the application to go.
    const QPointer<ApplicationQuitRequest> self(this);
    startInBackground(WorkPriority::userInitiated,
                      [self, finished, matching, ended = std::move(ended), clock = clock_] {
                          for (const RunningApplicationInstancePtr& instance : matching())
                              instance->terminate();
                          for (int check = 0; check < quitChecks; ++check) {
                              if (!matching().isEmpty())
                                  clock->sleepFor(quitCheckInterval, {});
                          }
                          // Looks once more after the last sleep, so an application that went
                          // during it counts as gone.
                          const bool stillRunning = !matching().isEmpty();
                          runOnGuiThread([self, finished, ended, stillRunning] {
                              if (self) {
                                  ended(stillRunning);
                                  self->setQuitting(false);
                              }
                              // Finished even when the request is gone, or a waiter on the future
                              // would never be released.
                              finished->finish();
                          });
                      });
    return finished->future();
}

} // namespace corvane
