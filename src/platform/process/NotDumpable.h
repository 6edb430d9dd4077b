#pragma once

namespace corvane {

// Marks this process not dumpable, which refuses other processes of the same user what the
// kernel lets a process do to its user's own others: attaching a debugger (ptrace), reading or
// writing its memory (/proc/<pid>/mem, process_vm_readv), taking its descriptors (pidfd_getfd),
// and a core dump. Only a process with CAP_SYS_PTRACE in this process's user namespace still
// may, and a namespace's owner has it there, from inside and from the namespace it was made
// from: a process the user started inside their own `unshare -Ur` gains nothing from the call.
// It does nothing about a tracer attached before the call or code loaded at the start (a
// preloaded library, a plug-in path); starting another program undoes it for that program.
// Call first thing in main. 0, or the errno of the failure.
int markNotDumpable();

} // namespace corvane
