#pragma once

#include <QObject>

#include <memory>

namespace corvane {

// The desktop's preference for less motion (animations turned off), which the interface
// honours as its Reduce Motion setting.
class SystemReduceMotion : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // false where the desktop says nothing.
    virtual bool reducesMotion() const = 0;

Q_SIGNALS:
    void changed();
};

// The desktop portal's animation settings where a session bus and the portal answer;
// otherwise a source that never asks for less motion.
std::unique_ptr<SystemReduceMotion> makeDesktopReduceMotion(QObject* parent = nullptr);

} // namespace corvane
