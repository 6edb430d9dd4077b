#pragma once

#include "tools/applications/ApplicationFootprint.h"
#include "tools/applications/ApplicationUninstallReceipt.h"

#include <QObject>
#include <QString>

namespace corvane {

// Where App Uninstaller is: the list, an inspection, a footprint under review, a removal, its
// receipt, or a failure sentence. A payload takes part only in its own case.
struct AppUninstallerState {
    Q_GADGET

public:
    enum class Kind { ready, completed, failed, idle, inspecting, executing };
    Q_ENUM(Kind)

    Kind kind = Kind::idle;
    ApplicationFootprint footprint; // ready
    ApplicationUninstallReceipt receipt; // completed
    QString failureMessage; // failed

    static AppUninstallerState idle() { return {}; }
    static AppUninstallerState inspecting() { return {Kind::inspecting, {}, {}, {}}; }
    static AppUninstallerState executing() { return {Kind::executing, {}, {}, {}}; }
    static AppUninstallerState ready(ApplicationFootprint footprint)
    {
        return {Kind::ready, std::move(footprint), {}, {}};
    }
    static AppUninstallerState completed(ApplicationUninstallReceipt receipt)
    {
        return {Kind::completed, {}, std::move(receipt), {}};
    }
    static AppUninstallerState failed(QString message) { return {Kind::failed, {}, {}, std::move(message)}; }

    bool operator==(const AppUninstallerState& other) const
    {
        if (kind != other.kind)
            return false;
        switch (kind) {
        case Kind::ready:
            return footprint == other.footprint;
        case Kind::completed:
            return receipt == other.receipt;
        case Kind::failed:
            return failureMessage == other.failureMessage;
        case Kind::idle:
        case Kind::inspecting:
        case Kind::executing:
            break;
        }
        return true;
    }
};

} // namespace corvane
