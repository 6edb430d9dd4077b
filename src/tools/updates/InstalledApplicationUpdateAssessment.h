#pragma once

#include "tools/applications/InstalledApplicationDescriptor.h"

#include <QString>

#include <cstdint>

namespace corvane {

// Who keeps an installed application up to date. A payload takes part only in its own case.
struct InstalledApplicationUpdateState {
    enum class Kind : std::uint8_t {
        managedExternally, // `manager` installs the updates; `guidance` tells the user what to do
        unableToCheck, // `reason` says why the updates cannot be determined
        unsupported, // nobody known keeps it up to date
    };

    Kind kind = Kind::unsupported;
    QString manager;
    QString guidance;
    QString reason;

    static InstalledApplicationUpdateState managedExternally(QString manager, QString guidance)
    {
        return {Kind::managedExternally, std::move(manager), std::move(guidance), {}};
    }
    static InstalledApplicationUpdateState unableToCheck(QString reason)
    {
        return {Kind::unableToCheck, {}, {}, std::move(reason)};
    }
    static InstalledApplicationUpdateState unsupported() { return {}; }

    bool operator==(const InstalledApplicationUpdateState& other) const
    {
        if (kind != other.kind)
            return false;
        switch (kind) {
        case Kind::managedExternally:
            return manager == other.manager && guidance == other.guidance;
        case Kind::unableToCheck:
            return reason == other.reason;
        case Kind::unsupported:
            break;
        }
        return true;
    }
};

// One installed application and who keeps it up to date; its identity is the bundle's path.
struct InstalledApplicationUpdateAssessment {
    InstalledApplicationDescriptor application;
    InstalledApplicationUpdateState state;

    const QString& id() const { return application.bundleURL; }

    bool operator==(const InstalledApplicationUpdateAssessment&) const = default;
};

} // namespace corvane
