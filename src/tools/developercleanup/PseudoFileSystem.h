#pragma once

class QByteArray;

namespace corvane {

// Whether the folder is the root of a kernel pseudo file system (proc, sysfs, cgroup, debugfs,
// tracefs, securityfs, pstore, devpts, bpf): sizes there are no disk usage and some files never
// end, so a walk passes them over. False when the folder cannot be asked.
bool isKernelPseudoFileSystem(const QByteArray& folderPath);

} // namespace corvane
