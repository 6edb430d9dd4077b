#include "ui/DockIconSignal.h"

#include "platform/foundation/DockIconFiles.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace corvane {

QDBusConnection dockIconBus(const QString& busAddress)
{
    if (busAddress.isEmpty())
        return QDBusConnection::sessionBus();
    // One connection per address, kept by name, so signals to one bus leave in the order posted.
    return QDBusConnection::connectToBus(busAddress, QStringLiteral("corvane-dock-icon ") + busAddress);
}

void postDockIconChanged(const QString& busAddress)
{
    QDBusConnection bus = dockIconBus(busAddress);
    if (!bus.isConnected())
        return;
    bus.send(QDBusMessage::createSignal(DockIconFiles::signalPath(), DockIconFiles::signalInterface(),
                                        DockIconFiles::signalMember()));
}

} // namespace corvane
