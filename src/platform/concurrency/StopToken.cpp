/*
 * Turns a pending stop request into an exception that unwinds the caller.
 */
#include "platform/concurrency/StopToken.h"

#include "platform/foundation/AppError.h"

namespace corvane {

void throwIfStopped(const std::stop_token& stop)
{
    if (stop.stop_requested())
        throw CancellationError();
}

} // namespace corvane
