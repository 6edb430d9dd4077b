#pragma once

namespace corvane {

// The application's item in the desktop's status area; installed and removed as the
// "show in menu bar" setting changes.
class MenuBarStatusItem {
public:
    virtual ~MenuBarStatusItem() = default;
    virtual void install() = 0;
    virtual void remove() = 0;
    virtual bool isInstalled() const = 0;
};

} // namespace corvane
