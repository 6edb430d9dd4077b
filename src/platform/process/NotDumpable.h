#pragma once

namespace corvane {

// Marks this process not dumpable, which refuses other processes of the same user what the
// kernel lets a process do to its user's own others: attaching a debugger (ptrace), reading or
// writing its memory (/proc/<pid>/mem, process_vm_readv), taking its descriptors (pidfd_getfd),
// and a core dump. It does nothing about a tracer attached before the call or code loaded at the
// start (a preloaded library, a plug-in path); starting another program undoes it for that
// program. Call first thing in main. 0, or the errno of the failure.
int markNotDumpable();

} // namespace corvane
