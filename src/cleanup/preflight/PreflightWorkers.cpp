#include "cleanup/preflight/PreflightWorkers.h"

#include "cleanup/preflight/LocalCleanupPreflightService.h"
#include "cleanup/rules/BundledRuleProvider.h"

#include <algorithm>

namespace corvane {

std::shared_ptr<LocalCleanupPreflightService> makeApplicationPreflightService()
{
    return std::make_shared<LocalCleanupPreflightService>(std::make_shared<BundledRuleProvider>());
}

int sideBySidePreflightWorkerCount(const CleanupPreflightService& service, int activeProcessors)
{
    // One processor stays free for the interface; past eight, workers only contend for the disk.
    if (dynamic_cast<const LocalCleanupPreflightService*>(&service) == nullptr)
        return 0;
    const int count = std::min(activeProcessors - 1, 8);
    return count >= 2 ? count : 0;
}

} // namespace corvane
