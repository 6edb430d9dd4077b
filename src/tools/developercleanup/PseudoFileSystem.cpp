#include "tools/developercleanup/PseudoFileSystem.h"

#include <QByteArray>

#include <linux/magic.h>
#include <sys/vfs.h>

#include <algorithm>
#include <array>

namespace corvane {

bool isKernelPseudoFileSystem(const QByteArray& folderPath)
{
    struct statfs status {};
    if (::statfs(folderPath.constData(), &status) != 0)
        return false;
    static constexpr std::array<unsigned long, 11> pseudoTypes{
        PROC_SUPER_MAGIC, SYSFS_MAGIC,    CGROUP_SUPER_MAGIC, CGROUP2_SUPER_MAGIC, DEBUGFS_MAGIC, TRACEFS_MAGIC,
        SECURITYFS_MAGIC, PSTOREFS_MAGIC, DEVPTS_SUPER_MAGIC, BPF_FS_MAGIC,        0x1373 /* devfs */};
    const auto type = static_cast<unsigned long>(status.f_type);
    return std::find(pseudoTypes.begin(), pseudoTypes.end(), type) != pseudoTypes.end();
}

} // namespace corvane
