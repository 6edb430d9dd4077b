/*
 * Finds the interfaces that carry a usable default route and names the connection after the
 * best-known kind among them. The IPv4 and IPv6 tables have different columns, so each has its own
 * parser, but both apply isUsableDefaultRoute and add to one set. readConnectionKind then asks the
 * sysfs tests of NetworkInterfaces about the names in that set. Everything is read afresh on each
 * call.
 */
#include "platform/system/NetworkConnection.h"

#include "platform/system/KernelFile.h"
#include "platform/system/NetworkInterfaces.h"

#include <QByteArray>
#include <QList>
#include <QSet>

#include <algorithm>

namespace corvane {

namespace {

// Route flags of <linux/route.h>.
constexpr quint32 routeUp = 0x0001;
// A reject route answers with an error instead of forwarding, so it does not lead out even as a
// default route.
constexpr quint32 routeReject = 0x0200;

bool isUsableDefaultRoute(bool isDefault, const QByteArray& flagsHex, const QByteArray& interfaceName)
{
    bool ok = false;
    const quint32 flags = flagsHex.toUInt(&ok, 16);
    // Flags "0003" pass, as the up bit is set and the reject bit is not; flags that do not parse
    // as hexadecimal fail.
    return isDefault && ok && (flags & routeUp) && !(flags & routeReject) && interfaceName != "lo";
}

// "Iface Destination Gateway Flags RefCnt Use Metric Mask ...", numbers in hexadecimal; a
// default route has destination and mask 0.
void addIPv4DefaultRouteInterfaces(const QByteArray& table, QSet<QString>& interfaces)
{
    const QList<QByteArray> lines = table.split('\n');
    // Starts at 1 because the first line holds the column titles.
    for (qsizetype index = 1; index < lines.size(); ++index) {
        const QList<QByteArray> fields = lines.at(index).simplified().split(' ');
        if (fields.size() < 8)
            continue;
        const bool isDefault = fields.at(1) == "00000000" && fields.at(7) == "00000000";
        if (isUsableDefaultRoute(isDefault, fields.at(3), fields.at(0)))
            interfaces.insert(QString::fromUtf8(fields.at(0)));
    }
}

// "destination prefix-length source source-length next-hop metric refcount use flags iface";
// a default route has prefix length 0.
void addIPv6DefaultRouteInterfaces(const QByteArray& table, QSet<QString>& interfaces)
{
    for (const QByteArray& line : table.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 10)
            continue;
        const bool isDefault = fields.at(1) == "00"
            && std::all_of(fields.at(0).cbegin(), fields.at(0).cend(), [](char digit) { return digit == '0'; });
        if (isUsableDefaultRoute(isDefault, fields.at(8), fields.at(9)))
            interfaces.insert(QString::fromUtf8(fields.at(9)));
    }
}

} // namespace

QString connectionText(ConnectionKind kind)
{
    switch (kind) {
    case ConnectionKind::offline:
        return QStringLiteral("Offline");
    case ConnectionKind::wifi:
        return QStringLiteral("Wi-Fi");
    case ConnectionKind::ethernet:
        return QStringLiteral("Ethernet");
    case ConnectionKind::online:
        break;
    }
    return QStringLiteral("Online");
}

ConnectionKind readConnectionKind(const QString& procRoot, const QString& sysRoot)
{
    // A set, so an interface with both an IPv4 and an IPv6 default route appears once.
    QSet<QString> interfaces;
    if (const std::optional<QByteArray> table = readKernelFile(procRoot + QStringLiteral("/net/route")))
        addIPv4DefaultRouteInterfaces(*table, interfaces);
    // A table that cannot be read adds nothing, as on a system without IPv6; if neither can be
    // read, the result is offline.
    if (const std::optional<QByteArray> table = readKernelFile(procRoot + QStringLiteral("/net/ipv6_route")))
        addIPv6DefaultRouteInterfaces(*table, interfaces);
    if (interfaces.isEmpty())
        return ConnectionKind::offline;
    const auto any = [&interfaces, &sysRoot](bool (*test)(const QString&, const QString&)) {
        return std::any_of(interfaces.cbegin(), interfaces.cend(),
                           [&](const QString& name) { return test(name, sysRoot); });
    };
    // Wireless is tested first because a wireless card usually has a "device" link as well and
    // would pass for Ethernet. With a wired and a wireless default route together, the answer is
    // Wi-Fi.
    if (any(isWirelessNetworkInterface))
        return ConnectionKind::wifi;
    if (any(isPhysicalNetworkInterface))
        return ConnectionKind::ethernet;
    return ConnectionKind::online;
}

} // namespace corvane
