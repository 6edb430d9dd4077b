#pragma once

#include <QString>

namespace corvane {

// One installed application, as far as other tools name it.
struct InstalledApplicationDescriptor {
    QString displayName;

    bool operator==(const InstalledApplicationDescriptor&) const = default;
};

} // namespace corvane
