#pragma once

#include "platform/apps/DesktopWindow.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace corvane {

// The desktop's windows as an X11 window manager publishes them on the root window (the
// extended window-manager hints): the active window, the managed windows in stacking order,
// each one's process and size. Calls block on the X server's answers; one connection, usable
// from one thread at a time.
class X11DesktopWindows {
public:
    // None when no X11 display answers at that name (empty: $DISPLAY).
    static std::unique_ptr<X11DesktopWindows> connect(const QByteArray& displayName = {});
    // This session's display; none in a Wayland session, where X11 sees only some windows.
    static std::unique_ptr<X11DesktopWindows> connectToSession();

    ~X11DesktopWindows();
    X11DesktopWindows(const X11DesktopWindows&) = delete;
    X11DesktopWindows& operator=(const X11DesktopWindows&) = delete;

    // The process of the active window; none without one or when it names no process.
    std::optional<qint64> activeWindowProcess() const;
    // The visible managed windows, front to back, desktop backgrounds and panels left out; a
    // window of an ordinary type is in layer 0, any other in layer 1. None when the window
    // manager keeps no stacking list.
    std::optional<QList<DesktopWindow>> onScreenWindows() const;

private:
    struct Connection;
    explicit X11DesktopWindows(std::unique_ptr<Connection> connection);

    std::unique_ptr<Connection> connection_;
};

// The application bundle the process runs, found from its executable or script; none when it
// runs none or cannot be read.
std::optional<QString> applicationBundleOfProcess(qint64 processIdentifier);

} // namespace corvane
