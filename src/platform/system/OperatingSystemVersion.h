#pragma once

#include <QtGlobal>

namespace corvane {

struct OperatingSystemVersion {
    qint64 majorVersion = 0;
    qint64 minorVersion = 0;
    qint64 patchVersion = 0;

    bool operator==(const OperatingSystemVersion&) const = default;
};

// The macOS release this application presents itself as running on. The rules name macOS
// majors, so the host's own release number would mean nothing to them.
inline OperatingSystemVersion hostOperatingSystemVersion()
{
    return OperatingSystemVersion{15, 0, 0};
}

} // namespace corvane
