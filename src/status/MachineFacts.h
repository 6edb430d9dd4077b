#pragma once

#include <QString>

#include <optional>

namespace corvane {

// What stays fixed about the machine, shown beside the live values.
struct MachineFacts {
    QString chip; // the processor's name
    QString memory; // installed memory as text ("16 GB")
    QString system; // the system's name and version
    std::optional<int> gpuCores; // none here: no driver reports a core count

    bool operator==(const MachineFacts&) const = default;

    // Read anew on each call, on the caller's thread; callers keep the result. The roots are
    // where /proc, /sys and the system's own files are, for tests.
    static MachineFacts current(const QString& procRoot = QStringLiteral("/proc"),
                                const QString& sysRoot = QStringLiteral("/sys"),
                                const QString& root = QStringLiteral("/"));
};

} // namespace corvane
