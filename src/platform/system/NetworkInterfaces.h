#pragma once

#include <QString>
#include <QtGlobal>

namespace corvane {

// Bytes received and sent since the interfaces came up.
struct InterfaceByteCounts {
    quint64 received = 0;
    quint64 sent = 0;

    bool operator==(const InterfaceByteCounts&) const = default;
};

// Whether the interface is a piece of hardware: it has a "device" link in
// "<sysRoot>/class/net/<name>". Loopback, bridges, veth pairs, container bridges, tunnels and
// WireGuard have none.
bool isPhysicalNetworkInterface(const QString& name, const QString& sysRoot = QStringLiteral("/sys"));

// Whether the interface is a wireless one ("wireless" or "phy80211" in its folder).
bool isWirelessNetworkInterface(const QString& name, const QString& sysRoot = QStringLiteral("/sys"));

// The summed counters of the physical interfaces, the traffic of the machine with the world;
// (0, 0) when none can be read.
InterfaceByteCounts readPhysicalInterfaceByteCounts(const QString& sysRoot = QStringLiteral("/sys"));

} // namespace corvane
