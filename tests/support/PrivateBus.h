#pragma once

#include "support/TemporaryDirectory.h"

#include <QProcess>
#include <QString>

namespace corvane::test {

// A D-Bus daemon of the test's own, with the session bus's rules, listening only in the test's
// folder, so nothing a test sends reaches the user's session or the system.
class PrivateBus {
public:
    PrivateBus();
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    // Empty when no bus could be started (no dbus-daemon here).
    QString address() const { return address_; }

private:
    TemporaryDirectory directory_;
    QProcess daemon_;
    QString address_;
};

} // namespace corvane::test
