/*
 * Runs a dbus-daemon on a socket in the object's own folder and takes the bus address from the
 * first line the daemon prints.
 */
#include "support/PrivateBus.h"

#include "support/TestConstants.h"

namespace corvane::test {

PrivateBus::PrivateBus()
{
    daemon_.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--session"), QStringLiteral("--address=unix:path=") + directory_.filePath("bus"),
                   QStringLiteral("--nofork"), QStringLiteral("--print-address")});
    if (!daemon_.waitForStarted(waitMs))
        return;
    // The line can arrive in pieces, so this reads on until it is whole; a wait that fails or
    // times out ends the loop.
    while (!daemon_.canReadLine() && daemon_.waitForReadyRead(waitMs)) {}
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
}

PrivateBus::~PrivateBus()
{
    daemon_.kill();
    daemon_.waitForFinished(waitMs);
}

} // namespace corvane::test
