#pragma once

#include <QRectF>
#include <QString>

#include <functional>

namespace corvane {

// The application's item in the desktop's status area; installed and removed as the
// "show in menu bar" setting changes.
class MenuBarStatusItem {
public:
    virtual ~MenuBarStatusItem() = default;
    virtual void install() = 0;
    virtual void remove() = 0;
    virtual bool isInstalled() const = 0;
    // Kept for the next install too.
    virtual void setToolTip(const QString& text) = 0;
    // Where the item is on screen, read now: a tray places its icon some time after install.
    // Empty when not known.
    virtual QRectF geometry() const = 0;

    // Called when the user clicks the item.
    std::function<void()> activated;
};

} // namespace corvane
