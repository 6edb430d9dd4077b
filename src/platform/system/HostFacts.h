#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace corvane {

// The processor's name as "<procRoot>/cpuinfo" gives it (the first "model name"); none when
// the kernel writes none (many ARM machines).
std::optional<QString> readProcessorModelName(const QString& procRoot = QStringLiteral("/proc"));

// Seconds since the system started, from "<procRoot>/uptime".
std::optional<double> readSystemUptime(const QString& procRoot = QStringLiteral("/proc"));

// How many processors are online, from "<sysRoot>/devices/system/cpu/online" ("0-3,6,8-9").
std::optional<int> readActiveProcessorCount(const QString& sysRoot = QStringLiteral("/sys"));

// The memory installed: the memory blocks of "<sysRoot>/devices/system/memory" times their size.
// MemTotal leaves out what firmware and the kernel keep, so it reads "15.5 GB" on a 16 GB
// machine. None where the kernel does not list memory blocks.
std::optional<quint64> readInstalledMemoryBytes(const QString& sysRoot = QStringLiteral("/sys"));

// The system's own name and version as people know it: PRETTY_NAME of "<root>/etc/os-release"
// (or "<root>/usr/lib/os-release"), else NAME, with VERSION_ID after it when the name does not
// hold it; "Linux" without either.
QString hostSystemName(const QString& root = QStringLiteral("/"));

} // namespace corvane
