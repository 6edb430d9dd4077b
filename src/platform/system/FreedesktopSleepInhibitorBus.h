#pragma once

#include "platform/system/DisplaySleepInhibitor.h"

#include <QString>

namespace corvane {

// The screen saver and logind over D-Bus. With no addresses, the session and system buses of
// this host; tests give the address of a bus of their own. Each call waits at most 3 seconds.
class FreedesktopSleepInhibitorBus final : public SleepInhibitorBus {
public:
    FreedesktopSleepInhibitorBus() = default;
    FreedesktopSleepInhibitorBus(QString sessionBusAddress, QString systemBusAddress);
    ~FreedesktopSleepInhibitorBus() override;

    FreedesktopSleepInhibitorBus(const FreedesktopSleepInhibitorBus&) = delete;
    FreedesktopSleepInhibitorBus& operator=(const FreedesktopSleepInhibitorBus&) = delete;

    ScreenSaverInhibition screenSaverInhibit(const QString& application, const QString& reason) override;
    void screenSaverUnInhibit(quint32 cookie) override;
    UniqueDescriptor loginManagerInhibit(const QString& what, const QString& who, const QString& why,
                                         const QString& mode) override;

private:
    QString sessionBusAddress_;
    QString systemBusAddress_;
    // Names of the connections opened to the given addresses, closed with this object.
    QString sessionConnectionName_;
    QString systemConnectionName_;
};

} // namespace corvane
