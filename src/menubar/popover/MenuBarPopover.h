#pragma once

#include <QObject>
#include <QRectF>

namespace corvane {

// The popover under the status item: a window of its own that takes the keyboard while it is
// open. Every way it closes ends in one didClose.
class MenuBarPopover : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Shows it under the status item's rectangle on screen (at the pointer when the rectangle
    // is empty), kept on the screen, and gives it the keyboard. Nothing when it is shown.
    virtual void show(const QRectF& statusItem) = 0;
    // Nothing when it is not shown.
    virtual void close() = 0;
    virtual bool isShown() const = 0;

Q_SIGNALS:
    void didClose();
    // Another window took the keyboard: on this desktop, a click in another application.
    void deactivated();
};

} // namespace corvane
