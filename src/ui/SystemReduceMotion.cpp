/*
 * Chooses at creation between the portal's reduce-motion reader and a stub that answers false,
 * depending on the build and on a connected session bus.
 */
#include "ui/SystemReduceMotion.h"

#ifdef CORVANE_HAS_QTDBUS
#include "ui/PortalReduceMotion.h"

#include <QDBusConnection>
#endif

namespace corvane {
namespace {

class NoReduceMotion final : public SystemReduceMotion {
public:
    using SystemReduceMotion::SystemReduceMotion;
    bool reducesMotion() const override { return false; }
};

} // namespace

std::unique_ptr<SystemReduceMotion> makeDesktopReduceMotion(QObject* parent)
{
#ifdef CORVANE_HAS_QTDBUS
    if (QDBusConnection::sessionBus().isConnected())
        return std::make_unique<PortalReduceMotion>(parent);
#endif
    // Reached in builds without Qt D-Bus too; this source never emits changed().
    return std::make_unique<NoReduceMotion>(parent);
}

} // namespace corvane
