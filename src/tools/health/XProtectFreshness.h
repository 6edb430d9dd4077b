#pragma once

#include "tools/health/SecurityCheck.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace corvane {

class SystemLocations;

// What the XProtect bundle says of the malware definitions.
struct XProtectBundle {
    std::optional<QString> version;
    // When the bundle's list last changed.
    std::optional<QDateTime> updated;

    bool operator==(const XProtectBundle&) const = default;
};

// The first of the two bundle lists that holds a version text, with that same file's date;
// neither when no list qualifies.
XProtectBundle readXProtectBundle(const SystemLocations& locations);

// Up to date unless the definitions are more than 60 whole days old at `now`; unreadable without
// a version or a date.
SecurityCheck judgeXProtect(const XProtectBundle& bundle, const QDateTime& now);

} // namespace corvane
