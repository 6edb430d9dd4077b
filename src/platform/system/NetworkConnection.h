#pragma once

#include <QString>

namespace corvane {

// How the machine reaches the world, as the live views name it.
enum class ConnectionKind { offline, wifi, ethernet, online };

// "Offline", "Wi-Fi", "Ethernet" or "Online".
QString connectionText(ConnectionKind kind);

// From the interfaces that hold a default route ("<procRoot>/net/route" and "ipv6_route"): none
// is offline; a wireless one is Wi-Fi; else a wired piece of hardware is Ethernet; else (a
// tunnel, a bridge) online.
ConnectionKind readConnectionKind(const QString& procRoot = QStringLiteral("/proc"),
                                  const QString& sysRoot = QStringLiteral("/sys"));

} // namespace corvane
