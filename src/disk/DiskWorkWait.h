#pragma once

#include <functional>
#include <optional>
#include <stop_token>

namespace corvane {

class DiskWorkCoordinator;
class DiskWorkTurn;

// Waits in line for the disk-work turn without blocking, then hands it, or none when `stop`
// ended the wait, to `arrived` on a later turn of the GUI thread.
void awaitDiskWork(DiskWorkCoordinator& diskWork, std::stop_token stop,
                   std::function<void(std::optional<DiskWorkTurn>)> arrived);

} // namespace corvane
