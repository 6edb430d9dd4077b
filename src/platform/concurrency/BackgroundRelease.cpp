/*
 * Hands a shared reference to a utility-priority pool task that resets it; an empty pointer queues
 * nothing.
 */
#include "platform/concurrency/BackgroundRelease.h"

#include "platform/concurrency/BackgroundWork.h"

#include <utility>

namespace corvane {

void releaseInBackground(std::shared_ptr<const void> value)
{
    if (!value)
        return;
    startInBackground(WorkPriority::utility, [value = std::move(value)]() mutable { value.reset(); });
}

} // namespace corvane
