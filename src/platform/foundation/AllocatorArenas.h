#pragma once

namespace corvane {

// Keeps the allocator to a few arenas for the whole process. Scans run on many short-lived job
// threads; with an arena each, every thread's freed memory stays with its arena instead of
// serving the next, and the process keeps tens of megabytes it no longer uses. With a single
// one, threads that make many small values at once (a scan's result items) wait on its lock
// for most of their time. Call first thing in main.
void limitAllocatorArenas();

// Hands the pages of freed memory back to the system: for the end of a large piece of work whose
// working memory will not be needed again soon.
void releaseFreedMemory();

} // namespace corvane
