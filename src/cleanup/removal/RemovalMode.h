#pragma once

namespace corvane {

// What one removal call does with every item it removes.
enum class RemovalMode { moveToTrash, deletePermanently };

} // namespace corvane
