#pragma once

#include "support/TemporaryDirectory.h"
#include "support/TestConstants.h"

#include <QProcess>
#include <QString>

namespace corvane::test {

// A D-Bus bus of the test's own, so nothing a test does reaches the desktop's or the system's
// services. Tests skip when the host has no dbus-daemon to run one.
class PrivateBus {
public:
    PrivateBus()
    {
        // The session bus's own rules, listening only in the test's folder.
        daemon_.start(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--session"), QStringLiteral("--address=unix:path=") + directory_.filePath("bus"),
                       QStringLiteral("--nofork"), QStringLiteral("--print-address")});
        if (!daemon_.waitForStarted(waitMs))
            return;
        while (!daemon_.canReadLine() && daemon_.waitForReadyRead(waitMs)) {}
        address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    }
    ~PrivateBus()
    {
        daemon_.kill();
        daemon_.waitForFinished(waitMs);
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    // Empty when no bus could be started.
    QString address() const { return address_; }

private:
    TemporaryDirectory directory_;
    QProcess daemon_;
    QString address_;
};

} // namespace corvane::test
