/*
 * Checks how network interfaces are sorted into hardware and virtual ones, and how the connection
 * kind follows from the default routes. The helpers build a /sys-shaped folder of interfaces and
 * compose lines of the kernel's IPv4 and IPv6 route tables. The route tests combine the two: a
 * route line names an interface, and that interface's folder tells whether it is wired, wireless
 * or neither.
 */
#include "platform/system/NetworkConnection.h"
#include "platform/system/NetworkInterfaces.h"

#include "support/TemporaryDirectory.h"

#include <QFile>

#include <gtest/gtest.h>

#include <stdexcept>

namespace corvane {
namespace {

using test::TemporaryDirectory;

enum class InterfaceKind { virtualOnly, wired, wireless };

// One interface of a /sys-shaped folder; hardware has a "device" link, Wi-Fi a "wireless" folder.
void addInterface(const TemporaryDirectory& sys, const QString& name, InterfaceKind kind, quint64 received = 0,
                  quint64 sent = 0)
{
    const QString folder = QStringLiteral("class/net/") + name;
    sys.writeFile(folder + QStringLiteral("/statistics/rx_bytes"), QByteArray::number(received) + '\n');
    sys.writeFile(folder + QStringLiteral("/statistics/tx_bytes"), QByteArray::number(sent) + '\n');
    // Virtual interfaces have counters too, but they stop here without a "device" link, the mark
    // by which hardware is known.
    if (kind == InterfaceKind::virtualOnly)
        return;
    const QString device = sys.makeDirectory(QStringLiteral("devices/") + name);
    if (!QFile::link(device, sys.filePath(folder + QStringLiteral("/device"))))
        throw std::runtime_error("cannot make the device link");
    if (kind == InterfaceKind::wireless)
        sys.makeDirectory(folder + QStringLiteral("/wireless"));
}

void addStandardInterfaces(const TemporaryDirectory& sys)
{
    addInterface(sys, QStringLiteral("lo"), InterfaceKind::virtualOnly);
    addInterface(sys, QStringLiteral("enp3s0"), InterfaceKind::wired);
    addInterface(sys, QStringLiteral("wlp2s0"), InterfaceKind::wireless);
    addInterface(sys, QStringLiteral("tun0"), InterfaceKind::virtualOnly);
    addInterface(sys, QStringLiteral("docker0"), InterfaceKind::virtualOnly);
}

const QByteArray routeHeader = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

// The destination and the mask are both zero, which is what makes a route the default. The flags
// are hexadecimal: 0003 is up (1) plus gateway (2), so "0002" gives a route that is not up.
QByteArray defaultRoute(const QByteArray& interfaceName, const QByteArray& flags = "0003")
{
    return interfaceName + "\t00000000\t0102A8C0\t" + flags + "\t0\t0\t100\t00000000\t0\t0\t0\n";
}

// This route is up, but its destination and mask are not zero, so on its own it does not mean a
// connection.
QByteArray localRoute(const QByteArray& interfaceName)
{
    return interfaceName + "\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n";
}

// The kernel's own unreachable default in ipv6_route: on lo, flags RTF_REJECT.
const QByteArray ipv6RejectRoute =
    "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
    "00000000000000000000000000000000 ffffffff 00000001 00000000 00200200       lo\n";

// Both prefix lengths are 00 and the flags, the last number before the name, are 00000003: up and
// through a gateway.
QByteArray ipv6DefaultRoute(const QByteArray& interfaceName)
{
    return "00000000000000000000000000000000 00 00000000000000000000000000000000 00 "
           "fe800000000000000000000000000001 00000400 00000004 00000000 00000003 "
        + interfaceName + '\n';
}

// Only enp3s0 and wlp2s0 have hardware behind them: 10000 + 6000 received and 100 + 200 sent. The
// virtual counters are large or odd enough to show in the sum if one were included. Traffic
// through a tunnel also passes a physical interface and would otherwise count twice.
TEST(NetworkTest, CountsOnlyPhysicalInterfaces)
{
    const TemporaryDirectory sys;
    addInterface(sys, QStringLiteral("lo"), InterfaceKind::virtualOnly, 500, 500);
    addInterface(sys, QStringLiteral("enp3s0"), InterfaceKind::wired, 10'000, 100);
    addInterface(sys, QStringLiteral("wlp2s0"), InterfaceKind::wireless, 6'000, 200);
    addInterface(sys, QStringLiteral("docker0"), InterfaceKind::virtualOnly, 1'000'000, 1'000'000);
    addInterface(sys, QStringLiteral("wg0"), InterfaceKind::virtualOnly, 70, 70);
    EXPECT_EQ(readPhysicalInterfaceByteCounts(sys.path()), (InterfaceByteCounts{16'000, 300}));

    // No interfaces give zero counts, not a failure.
    const TemporaryDirectory none;
    EXPECT_EQ(readPhysicalInterfaceByteCounts(none.path()), InterfaceByteCounts{});
}

TEST(NetworkTest, ConnectionFromTheDefaultRoutes)
{
    struct Case {
        const char* name;
        QByteArray ipv4;
        QByteArray ipv6;
        ConnectionKind kind;
        QString text;
    };
    // Hardware wins over a tunnel, even when the tunnel's route comes first in the table. A tunnel
    // alone gives "Online", as its folder does not tell what lies beneath. Either table can supply
    // the default route, but the kernel's reject entry on lo and a route that is not up do not
    // count.
    const Case cases[] = {
        {"Wi-Fi", routeHeader + defaultRoute("wlp2s0") + localRoute("wlp2s0"), ipv6RejectRoute, ConnectionKind::wifi,
         QStringLiteral("Wi-Fi")},
        {"Wi-Fi beside a VPN",
         routeHeader + defaultRoute("tun0") + defaultRoute("wlp2s0"),
         {},
         ConnectionKind::wifi,
         QStringLiteral("Wi-Fi")},
        {"wired", routeHeader + defaultRoute("enp3s0"), {}, ConnectionKind::ethernet, QStringLiteral("Ethernet")},
        {"wired by IPv6 only", routeHeader + localRoute("enp3s0"), ipv6DefaultRoute("enp3s0"), ConnectionKind::ethernet,
         QStringLiteral("Ethernet")},
        {"tunnel only", routeHeader + defaultRoute("tun0"), {}, ConnectionKind::online, QStringLiteral("Online")},
        {"no default route", routeHeader + localRoute("enp3s0"), ipv6RejectRoute, ConnectionKind::offline,
         QStringLiteral("Offline")},
        {"route down",
         routeHeader + defaultRoute("enp3s0", "0002"),
         {},
         ConnectionKind::offline,
         QStringLiteral("Offline")},
        {"empty tables", routeHeader, {}, ConnectionKind::offline, QStringLiteral("Offline")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TemporaryDirectory proc;
        const TemporaryDirectory sys;
        addStandardInterfaces(sys);
        proc.writeFile(QStringLiteral("net/route"), c.ipv4);
        // Cases without IPv6 routes still get the file, but an empty one.
        proc.writeFile(QStringLiteral("net/ipv6_route"), c.ipv6);
        EXPECT_EQ(readConnectionKind(proc.path(), sys.path()), c.kind);
        // The text is taken from the expected kind, so a wrong reading above does not also fail
        // this check.
        EXPECT_EQ(connectionText(c.kind), c.text);
    }
    // With neither route tables nor interfaces the answer is offline.
    const TemporaryDirectory nothing;
    EXPECT_EQ(readConnectionKind(nothing.path(), nothing.path()), ConnectionKind::offline);
}

TEST(NetworkTest, RouteNamesNeverLeaveTheFolder)
{
    const TemporaryDirectory sys;
    addInterface(sys, QStringLiteral("enp3s0"), InterfaceKind::wired);
    EXPECT_TRUE(isPhysicalNetworkInterface(QStringLiteral("enp3s0"), sys.path()));
    // From class/net this path leads back to the real enp3s0 folder and its "device" link, so a
    // plain look at the path would say yes. The name itself has to be turned down.
    EXPECT_FALSE(isPhysicalNetworkInterface(QStringLiteral("../net/enp3s0"), sys.path()));
    EXPECT_FALSE(isPhysicalNetworkInterface(QStringLiteral(".."), sys.path()));
    // An empty name would point at the class/net folder itself and not at an interface.
    EXPECT_FALSE(isPhysicalNetworkInterface(QString(), sys.path()));
}

} // namespace
} // namespace corvane
