#pragma once

class QThreadPool;

namespace corvane {

// The threads the cleanup view models block on: preflight batches, preparation, and a confirmed
// cleanup that first waits for the disk-work turn. Kept apart from the global pool, whose size
// follows the processor count, so these waits can never starve it or each other on a machine
// with one or two processors. Created on first use and kept for the life of the process.
QThreadPool* cleanupWorkPool();

} // namespace corvane
