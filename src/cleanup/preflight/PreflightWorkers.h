#pragma once

#include <memory>

namespace corvane {

class CleanupPreflightService;
class LocalCleanupPreflightService;

// A new preflight service built like the application's: the built-in rules, the host's
// sources and empty caches of its own.
std::shared_ptr<LocalCleanupPreflightService> makeApplicationPreflightService();

// How many fresh services check records side by side in place of `service`: one fewer than
// the active processors, at most eight, when `service` is the local kind and that makes two
// or more. Otherwise none, and `service` checks alone: another kind may hold state its owner
// relies on, so it is never replaced.
int sideBySidePreflightWorkerCount(const CleanupPreflightService& service, int activeProcessors);

} // namespace corvane
