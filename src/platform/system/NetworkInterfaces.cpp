/*
 * Classifies network interfaces by which entries exist in their sysfs folders and sums the byte
 * counters of those backed by hardware. The two public tests check the name before building a path
 * from it, because it may come from a routing table. The counter reader lists the folder itself
 * and filters through the same hardware test, so both agree on what is physical.
 */
#include "platform/system/NetworkInterfaces.h"

#include "platform/system/KernelFile.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace corvane {

namespace {

QString networkInterfaceFolder(const QString& name, const QString& sysRoot)
{
    return sysRoot + QStringLiteral("/class/net/") + name;
}

// A name from a routing table, never a way out of the folder.
bool isNetworkInterfaceName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && name != QLatin1String(".")
        && name != QLatin1String("..");
}

bool networkEntryExists(const QString& path)
{
    struct stat status {};
    // lstat looks at the entry itself, so a "device" link counts even when its target cannot be
    // reached.
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

} // namespace

bool isPhysicalNetworkInterface(const QString& name, const QString& sysRoot)
{
    if (!isNetworkInterfaceName(name))
        return false;
    return networkEntryExists(networkInterfaceFolder(name, sysRoot) + QStringLiteral("/device"));
}

bool isWirelessNetworkInterface(const QString& name, const QString& sysRoot)
{
    if (!isNetworkInterfaceName(name))
        return false;
    const QString folder = networkInterfaceFolder(name, sysRoot);
    // Either entry is enough to make the interface wireless.
    return networkEntryExists(folder + QStringLiteral("/wireless"))
        || networkEntryExists(folder + QStringLiteral("/phy80211"));
}

InterfaceByteCounts readPhysicalInterfaceByteCounts(const QString& sysRoot)
{
    InterfaceByteCounts counts;
    const QStringList names = QDir(sysRoot + QStringLiteral("/class/net"))
                                  .entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    for (const QString& name : names) {
        if (!isPhysicalNetworkInterface(name, sysRoot))
            continue;
        const QString statistics = networkInterfaceFolder(name, sysRoot) + QStringLiteral("/statistics/");
        // A counter that cannot be read adds 0, so one failing interface does not cost the figures
        // of the others.
        counts.received += quint64(readKernelInteger(statistics + QStringLiteral("rx_bytes")).value_or(0));
        counts.sent += quint64(readKernelInteger(statistics + QStringLiteral("tx_bytes")).value_or(0));
    }
    return counts;
}

} // namespace corvane
