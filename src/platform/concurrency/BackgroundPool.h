#pragma once

#include <QThreadPool>

namespace corvane {

// The pool the application's background work runs on, kept apart from Qt's global pool. The
// raster engine splits every larger fill of a frame into pieces of rows, hands them to the global
// pool and waits: there a piece never queues behind background work nor runs on a thread lowered
// below the GUI thread for it. Created on first use and kept for the life of the process.
QThreadPool& backgroundPool();

// Leaves Qt's global pool one thread: each larger fill then wakes one thread rather than one for
// every piece of it, which on the software renderer cost the GUI thread more than the pieces saved.
// Called at start, before the first window.
void narrowGlobalPoolToOneThread();

} // namespace corvane
