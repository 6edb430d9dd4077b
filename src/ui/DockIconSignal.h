#pragma once

#include <QString>

class QDBusConnection;

namespace corvane {

// The connection the Dock icon signal goes out on: the session bus, or the bus at `busAddress`
// (a bus of a test's own). Not connected when there is no such bus.
QDBusConnection dockIconBus(const QString& busAddress);

// Tells the Dock icon files' readers to read them again. Without a bus nothing is told, and
// nothing is reported either: the files are what counts.
void postDockIconChanged(const QString& busAddress);

} // namespace corvane
